// LineTextEdit's cursor: moving it by characters, words, rows and lines, selecting by
// units from the mouse, its blinking, and the input method's text shown at it.
#include <QApplication>
#include <QClipboard>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "linetextedit_p.h"

namespace {

// The characters Qt's fields move over by words as runs of their own.
bool IsWordSeparator(QChar c)
{
    return QStringView(u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\").contains(c);
}

}  // namespace

qsizetype CharacterBoundary(const QString& text, qsizetype col, int direction, bool strict)
{
    col = std::clamp<qsizetype>(col, 0, text.size());
    // Boundaries from a window round the position, which keeps a step in a long line
    // short; a boundary found at a cut edge of the window may be none, so it widens.
    for (qsizetype reach = 64;; reach *= 2) {
        const qsizetype from = std::max<qsizetype>(0, col - reach);
        const qsizetype to = std::min<qsizetype>(text.size(), col + reach);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + from, static_cast<int>(to - from));
        finder.setPosition(static_cast<int>(col - from));
        qsizetype at = -1;
        if (!strict && finder.isAtBoundary())
            at = col - from;
        else
            at = direction < 0 ? finder.toPreviousBoundary() : finder.toNextBoundary();
        const bool whole = from == 0 && to == text.size();
        if (at < 0) {
            if (whole)
                return direction < 0 ? 0 : text.size();
            continue;
        }
        at += from;
        if (whole || !((at == from && from > 0) || (at == to && to < text.size())))
            return at;
    }
}

// ---- the cursor

TextPos LineTextEditPrivate::snapped(TextPos p, int direction) const
{
    p = store.clamp(p);
    return {p.line, CharacterBoundary(store.line(p.line), p.col, direction, false)};
}

void LineTextEditPrivate::moveTo(TextPos p, bool select, bool keepGoal)
{
    // Whoever moves it (a key, a click, an input method, a screen reader), the cursor
    // lands on a character's edge. An anchor an insertion left inside a character takes
    // that whole character into the selection, on whichever side of the cursor it is.
    const TextPos to = snapped(p, -1);
    placeCursor(to, select ? snapped(anchor, anchor < to ? -1 : 1) : to, keepGoal);
}

void LineTextEditPrivate::placeCursor(TextPos to, TextPos from, bool keepGoal)
{
    const TextPos oldCursor = cursor, oldAnchor = anchor;
    cursor = store.clamp(to);
    anchor = store.clamp(from);
    if (!keepGoal)
        goalX = -1;
    showPreedit();
    ensureVisible(cursor);
    restartBlink();
    q->viewport()->update();
    tellCursor(oldCursor, oldAnchor);
}

void LineTextEditPrivate::moveRows(int rows, bool select)
{
    syncLayout();
    if (goalX < 0)
        goalX = xOf(cursor);
    TextRow row = rowOf(cursor);
    bool moved = false;
    for (int i = 0; i < std::abs(rows); ++i)
        moved |= rows < 0 ? layout.previousRow(row) : layout.nextRow(row);
    // On the first or last row the cursor stays, or with Shift and a row's step selects to
    // the start or the end, as in Qt's fields.
    if (moved)
        moveTo(posInRow(row, goalX), select, true);
    else if (select && std::abs(rows) == 1)
        moveTo(rows < 0 ? TextPos{} : store.end(), true, true);
}

TextPos LineTextEditPrivate::rowStartPos(TextPos p)
{
    return {p.line, layout.rowStart(rowOf(p))};
}

TextPos LineTextEditPrivate::rowEndPos(TextPos p)
{
    const TextRow row = rowOf(p);
    if (row.sub + 1 == layout.rowCount(p.line))
        return {p.line, store.lineLength(p.line)};
    // A wrapped row ends before the spaces it broke at.
    const QString& text = store.line(p.line);
    qsizetype end = layout.rowEnd(row);
    while (end > layout.rowStart(row) + 1 && text[end - 1].isSpace())
        --end;
    return {p.line, end};
}

TextPos LineTextEditPrivate::charStep(TextPos p, int direction) const
{
    const QString& text = store.line(p.line);
    if (direction < 0 ? p.col == 0 : p.col == text.size()) {
        if (direction < 0)
            return p.line > 0 ? TextPos{p.line - 1, store.lineLength(p.line - 1)} : p;
        return p.line + 1 < store.lineCount() ? TextPos{p.line + 1, 0} : p;
    }
    return {p.line, CharacterBoundary(text, p.col, direction, true)};
}

// Left and Right, as in Qt's fields: a character on in the order of the text, backward in
// a right-to-left line (which is to the right on the screen there).
TextPos LineTextEditPrivate::visualStep(TextPos p, int direction)
{
    syncLayout();
    return charStep(p, (direction < 0) != layout.isRightToLeft(p.line) ? -1 : 1);
}

TextPos LineTextEditPrivate::wordStep(TextPos p, int direction) const
{
    const QString& text = store.line(p.line);
    if ((direction < 0 && p.col == 0) || (direction > 0 && p.col == text.size()))
        return charStep(p, direction);
    // As Qt's fields move by words: over a run of punctuation or a run of anything else
    // but spaces, and over the spaces after it; back, over spaces and then such a run.
    const qsizetype n = text.size();
    const auto space = [&text](qsizetype i) { return text[i].isSpace(); };
    const auto separator = [&text](qsizetype i) { return IsWordSeparator(text[i]); };
    const auto word = [&](qsizetype i) { return !space(i) && !separator(i); };
    qsizetype at = p.col;
    if (direction > 0) {
        const bool punctuation = separator(at);
        while (at < n && (punctuation ? separator(at) : word(at)))
            ++at;
        while (at < n && space(at))
            ++at;
    } else {
        while (at > 0 && space(at - 1))
            --at;
        const bool punctuation = at > 0 && separator(at - 1);
        while (at > 0 && (punctuation ? separator(at - 1) : word(at - 1)))
            --at;
    }
    // A run may end inside a character (a space with an accent on it): the step takes the
    // whole character.
    return {p.line, CharacterBoundary(text, at, direction, false)};
}

std::pair<TextPos, TextPos> LineTextEditPrivate::wordAt(TextPos p) const
{
    const QString& text = store.line(p.line);
    if (p.col > 0 && p.col == text.size()) {
        // At a line's end (a click past it), the word it ends with, as in Qt's fields: a
        // run of neither spaces nor the separators they stop words at; none after those.
        const auto inWord = [&](qsizetype at) {
            static const QString separators = QStringLiteral(".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\");
            return !text[at].isSpace() && !separators.contains(text[at]);
        };
        qsizetype from = p.col;
        while (from > 0 && inWord(from - 1))
            --from;
        return {{p.line, from}, p};
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    finder.setPosition(p.col);
    qsizetype from = finder.isAtBoundary() ? p.col : finder.toPreviousBoundary();
    finder.setPosition(p.col);
    qsizetype to = finder.toNextBoundary();
    from = std::max<qsizetype>(0, from);
    to = to < 0 ? text.size() : to;
    return {{p.line, from}, {p.line, to}};
}

std::pair<TextPos, TextPos> LineTextEditPrivate::lineAt(TextPos p) const
{
    return {{p.line, 0}, {p.line, store.lineLength(p.line)}};
}

void LineTextEditPrivate::selectUnit(Unit u, TextPos p)
{
    unit = u;
    std::tie(originStart, originEnd) = u == Unit::Word ? wordAt(p) : u == Unit::Line ? lineAt(p) : std::pair{p, p};
    anchor = originStart;
    moveTo(originEnd, true);
}

// Dragging after a double or triple click selects whole words or lines from the origin.
void LineTextEditPrivate::extendSelection(TextPos p)
{
    if (unit == Unit::Char) {
        moveTo(p, true);
        return;
    }
    const auto [from, to] = unit == Unit::Word ? wordAt(p) : lineAt(p);
    if (p < originStart) {
        anchor = originEnd;
        moveTo(from, true);
    } else {
        anchor = originStart;
        moveTo(std::max(to, originEnd), true);
    }
}

void LineTextEditPrivate::restartBlink()
{
    cursorShown = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (q->hasFocus() && flash > 0)
        blink.start(flash / 2, q);
    else
        blink.stop();
}

void LineTextEditPrivate::offerSelection() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(store.text(selectionStart(), selectionEnd()), QClipboard::Selection);
}

void LineTextEditPrivate::showPreedit()
{
    if (preedit.isEmpty()) {
        layout.setPreedit({-1, 0}, 0, {}, {});
        return;
    }
    syncLayout();
    const TextRow row = rowOf(cursor);
    const qsizetype at = cursor.col - layout.rowStart(row);
    QList<QTextLayout::FormatRange> formats = preeditFormats;
    for (QTextLayout::FormatRange& range : formats)
        range.start += static_cast<int>(at);
    layout.setPreedit(row, cursor.col, preedit, formats);
}
