// The text of a line-based editor without any widget: its lines, character offsets, the
// user's edits with their undo and redo, and the lines a program appends.
//
// Invariants: there is always at least one line; no line holds '\n'. A position is a line
// and a column in it (UTF-16 units); offsets count one character for each line break.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "linetextline.h"

struct TextPos {
    qsizetype line = 0;
    qsizetype col = 0;
    auto operator<=>(const TextPos&) const = default;
};

// What one change did, for the views and screen readers: the text between from and the
// old end was replaced by inserted, which now ends at end.
struct TextChange {
    TextPos from;
    TextPos end;
    qsizetype offset = 0;
    QString removed;
    QString inserted;
    bool singleLine() const { return !removed.contains(QLatin1Char('\n')) && !inserted.contains(QLatin1Char('\n')); }
};

class LineTextStore {
public:
    LineTextStore();

    qsizetype lineCount() const { return qsizetype(m_lines.size()); }
    // A line's text, made here for a line kept as a number.
    QString line(qsizetype index) const;
    qsizetype lineLength(qsizetype index) const
    {
        const StoredLine line = m_lines[index];
        return line.isNumber() ? line.numberSize() : line.textIndex() < 0 ? 0 : m_texts[line.textIndex()].size();
    }
    TextPos end() const { return {lineCount() - 1, lineLength(lineCount() - 1)}; }
    TextPos clamp(TextPos p) const;
    // Characters in the whole text; constant time.
    qsizetype length() const { return m_length; }
    qsizetype lineStart(qsizetype line) const;
    qsizetype offset(TextPos p) const { return lineStart(p.line) + p.col; }
    TextPos posAtOffset(qsizetype offset) const;
    QString text(TextPos from, TextPos to) const;
    QString toPlainText() const { return text({}, end()); }

    // Replaces the whole text; what could be undone or redone is forgotten. Line breaks
    // of any platform part lines.
    void setPlainText(const QString& text);
    // A user's edit, undoable. Typing right after typing joins the same undo step (not
    // across an undo or a redo); joined makes the edit one step with the one before it
    // (a move by drag and drop).
    TextChange edit(TextPos from, TextPos to, const QString& text, bool typing = false, bool joined = false);
    // The next typing starts an undo step of its own (an input method's commit does).
    void endTyping();
    // The program's lines, after the last one (a text the user emptied takes the first in
    // place of its one empty line; an empty line the program wrote stays a line). They are not the user's, so undo never takes them back. The
    // change's inserted text is left empty, for a listing would be copied whole into it:
    // it is text(change.from, change.end).
    TextChange appendLines(QStringList lines);
    // The same for one line, without a list of its own; the change it makes is the one
    // appendLines would report, from end() and length() as they were before it.
    void appendLine(QString line);
    // The same for a line of levels * 4 spaces and then number in signed decimal, which is
    // kept as the two numbers until it is edited.
    void appendIndentedNumber(qint32 levels, qint32 number);

    bool isUndoAvailable() const { return m_applied > 0; }
    bool isRedoAvailable() const { return m_applied < m_steps.size(); }
    // Takes back or does again one step; the changes made, in order (empty if none).
    std::vector<TextChange> undo() { return replay(false); }
    std::vector<TextChange> redo() { return replay(true); }

    // Line breaks of any platform as '\n'.
    static QString normalized(QString text);

private:
    struct Step {
        TextPos from;
        QString removed;
        QString inserted;
        TextPos insertedEnd;
        bool typing = false;
        bool joined = false;
    };
    TextChange replace(TextPos from, TextPos to, const QString& text);
    std::vector<TextChange> replay(bool forward);
    TextChange replayOne(size_t index, bool forward);
    void markFill();
    // Before the program's first line goes into an emptied text, whose one empty line it
    // takes the place of: clears the text and marks the fill. False when the text is not
    // such a text.
    bool takeEmptyText();
    void appendStored(StoredLine line);
    // The part [from, to) of a line's text, both within it, after out.
    void appendTo(QString& out, qsizetype line, qsizetype from, qsizetype to) const;
    // A line for text: the empty text takes no place among the texts, place() gives it one.
    StoredLine keep(QString text);
    StoredLine place(QString text);
    // A line's place among the texts freed, for the next text to take.
    void release(StoredLine line);
    // A line's text to change in place; a number line becomes its text first.
    QString& editableText(qsizetype line);
    static TextPos endOf(TextPos from, const QString& text);

    std::vector<StoredLine> m_lines;
    // The texts of the text lines, and the places in it that no line has.
    std::vector<QString> m_texts;
    std::vector<qsizetype> m_freeTexts;
    qsizetype m_length = 0;
    std::vector<Step> m_steps;
    size_t m_applied = 0;  // m_steps[0, m_applied) are done; the rest can be redone
    // Where in the history the program's first line took the place of an emptied text's
    // only line, one mark for each such fill: m_steps[0, mark) were done then. The text
    // starts with the program's line in that state; the two steps the mark separates
    // carry a line break after what they put back at the start, so that line stays a
    // line of its own whichever way the history goes. At most one a state.
    std::vector<size_t> m_fills;
    // Offset of the start of every BlockLines-th line, valid for the blocks below
    // m_blocksValid: a line's start is its block's and the lengths of the lines before it
    // in the block, which a number line gives without its text.
    static constexpr qsizetype BlockLines = 32;
    void updateBlocks(qsizetype block) const;
    mutable std::vector<qsizetype> m_blockStarts;
    mutable qsizetype m_blocksValid = 0;
};
