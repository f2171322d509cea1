/*
 * Lets assistive tools read, select and edit a LineTextEdit through Qt's accessibility interfaces.
 * Callers speak in flat character offsets, in which a line break counts as one character; the
 * store turns these into line and column positions and back. Nothing is cached here: text, cursor
 * and selection are read from the field's private data when they are asked for. Changes go through
 * the private class too, which does the repainting and the telling of others.
 */
#include "linetextaccessible.h"

#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <climits>

#include "linetextedit_p.h"

namespace {

// Boundaries are looked for in this much text on either side of an offset in a long line.
constexpr qsizetype BoundaryReach = 4096;
// The longest text given whole as the field's value.
constexpr qsizetype ValueReach = 1 << 20;

}  // namespace

// Offsets leave through ClampToInt because these interfaces count in int and the store in
// qsizetype.
class LineTextEditAccessible : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
public:
    explicit LineTextEditAccessible(LineTextEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    LineTextEdit* edit() const { return static_cast<LineTextEdit*>(widget()); }
    LineTextEditPrivate& d() const { return *edit()->d; }
    const LineTextStore& store() const { return d().store; }

    // The caller gets a bare void* and casts it to the interface it asked for, so the pointer has
    // to be adjusted to that base first; a plain this would point at another base's part.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiLine = true;
        state.selectableText = true;
        state.editable = !d().readOnly;
        state.readOnly = d().readOnly;
        return state;
    }
    QString text(QAccessible::Text kind) const override
    {
        // The whole text, as Qt's fields give it, up to a length a reader would take as a
        // value; past it a reader reads the text through the text interface, in pieces.
        if (kind == QAccessible::Value)
            return store().length() <= ValueReach ? edit()->toPlainText() : QString();
        return QAccessibleWidget::text(kind);
    }

    // ---- selection and cursor
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index == 0 && d().hasSelection()) {
            *start = ClampToInt(store().offset(d().selectionStart()));
            *end = ClampToInt(store().offset(d().selectionEnd()));
        }
    }
    int selectionCount() const override { return d().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    // Only the selection goes: the cursor stays, even inside a character.
    void removeSelection(int) override { d().placeCursor(d().cursor, d().cursor); }
    // The start becomes the anchor and the end the cursor, so a start after the end selects
    // backwards. The anchor is set first because moveTo() reads it when it is told to select.
    void setSelection(int, int start, int end) override
    {
        d().anchor = store().posAtOffset(start);
        d().moveTo(store().posAtOffset(end), true);
    }
    int cursorPosition() const override { return ClampToInt(store().offset(d().cursor)); }
    void setCursorPosition(int position) override { d().moveTo(store().posAtOffset(position), false); }

    // ---- text
    QString text(int start, int end) const override
    {
        // A negative end means the end of the text. A start past the end gives an empty string,
        // not a swapped range.
        if (end < 0)
            end = characterCount();
        return store().text(store().posAtOffset(start), store().posAtOffset(std::max(start, end)));
    }
    int characterCount() const override { return ClampToInt(store().length()); }

    // The item of a kind at an offset, found in the offset's line alone (with its line
    // break), so that a screen reader's question costs the same in any length of text.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        *start = *end = -1;
        const qsizetype count = store().length();
        if (offset == -1)
            offset = ClampToInt(count);
        if (offset < 0 || offset > count)
            return {};
        if (type == QAccessible::NoBoundary) {
            *start = 0;
            *end = ClampToInt(count);
            return text(0, *end);
        }
        const TextPos p = store().posAtOffset(offset);
        const qsizetype lineStart = store().lineStart(p.line);
        const QString& line = store().line(p.line);
        const bool last = p.line + 1 == store().lineCount();
        // The break belongs to the line it ends: in "ab\ncd", offset 1 gives 0 to 3 and offset 4
        // gives 3 to 5, the last line having no break.
        if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) {
            *start = ClampToInt(lineStart);
            *end = ClampToInt(lineStart + line.size() + (last ? 0 : 1));
            return last ? line : line + QLatin1Char('\n');
        }
        // The stretch of the line around the offset, with the line break after it.
        const qsizetype from = std::max<qsizetype>(0, p.col - BoundaryReach);
        // In a line of 50000 characters, column 10000 looks at columns 5904 to 14096.
        const qsizetype to = std::min<qsizetype>(line.size(), p.col + BoundaryReach);
        QString part = line.mid(from, to - from);
        if (to == line.size() && !last)
            part += QLatin1Char('\n');
        // Only an empty last line leaves nothing here; the offsets stay -1.
        if (part.isEmpty())
            return {};
        const QTextBoundaryFinder::BoundaryType kind = type == QAccessible::CharBoundary ? QTextBoundaryFinder::Grapheme
                                                       : type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                                           : QTextBoundaryFinder::Sentence;
        QTextBoundaryFinder finder(kind, part);
        // At the very end of the text the position is past the last character, so that character's
        // item is taken: in "ab cd", offset 5 gives the word "cd", 3 to 5.
        const qsizetype at = std::min<qsizetype>(p.col - from, part.size() - 1);
        finder.setPosition(at);
        if (!finder.isAtBoundary())
            finder.toPreviousBoundary();
        const qsizetype itemStart = std::max<qsizetype>(0, finder.position());
        // The search backward may have moved the finder, so the end is looked for from the same
        // place again. From a boundary this gives the next one, never the start itself.
        finder.setPosition(at);
        qsizetype itemEnd = finder.toNextBoundary();
        if (itemEnd < 0)
            itemEnd = part.size();
        *start = ClampToInt(lineStart + from + itemStart);
        *end = ClampToInt(lineStart + from + itemEnd);
        return part.mid(itemStart, itemEnd - itemStart);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        int s = -1, e = -1;
        textAtOffset(offset, type, &s, &e);
        *start = *end = -1;
        // An item that starts at 0 has none before it, and -1 means no item was found. Otherwise
        // the character before the start lies in the item wanted: for lines in "ab\ncd", offset 4
        // has its start at 3, and offset 2 then gives 0 to 3.
        if (s <= 0)
            return {};
        return textAtOffset(s - 1, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        int s = -1, e = -1;
        textAtOffset(offset, type, &s, &e);
        *start = *end = -1;
        // The end is exclusive, so it is itself the first offset of the next item, unless the text
        // stops there.
        if (e < 0 || e >= characterCount())
            return {};
        return textAtOffset(e, type, start, end);
    }

    // ---- geometry
    QRect characterRect(int offset) const override
    {
        const QRect local = d().characterRect(store().posAtOffset(offset));
        if (local.isEmpty())
            return {};
        return QRect(edit()->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = edit()->viewport()->mapFromGlobal(point);
        if (!edit()->viewport()->rect().contains(local))
            return -1;
        return ClampToInt(store().offset(d().posAtPoint(local)));
    }
    void scrollToSubstring(int start, int end) override
    {
        // The start comes last, so that it is what stays in view when the two do not fit together.
        d().ensureVisible(store().posAtOffset(end));
        d().ensureVisible(store().posAtOffset(start));
    }
    // The field's font for a line, or for a line break alone, as Qt's fields tell it.
    QString attributes(int offset, int* start, int* end) const override
    {
        const int count = characterCount();
        // -2 stands for the cursor, and -1 or the length for the last character. In an empty text
        // that leaves -1, which the check below turns down.
        if (offset == -2)
            offset = cursorPosition();
        if (offset == -1 || offset == count)
            offset = count - 1;
        if (offset < 0 || offset > count) {
            *start = *end = -1;
            return {};
        }
        const TextPos p = store().posAtOffset(offset);
        const qsizetype lineStart = store().lineStart(p.line);
        const qsizetype lineEnd = lineStart + store().lineLength(p.line);
        // In "ab\ncd", offset 0 gives the run 0 to 2, and offset 2, the break, a run of its own, 2
        // to 3.
        if (offset >= lineEnd) {
            *start = offset;
            *end = offset + 1;
        } else {
            *start = ClampToInt(lineStart);
            *end = ClampToInt(lineEnd);
        }
        const QFont font = edit()->font();
        QString attributes;
        if (const QString family = font.families().value(0); !family.isEmpty())
            attributes += QStringLiteral("font-family:\"%1\";").arg(family);
        // A font sized in pixels has a point size of -1, and no size is told for it.
        if (font.pointSize() > 0)
            attributes += QStringLiteral("font-size:%1pt;").arg(font.pointSize());
        const QString weight = font.weight() == QFont::Normal ? QStringLiteral("normal")
                               : font.weight() == QFont::Bold ? QStringLiteral("bold")
                                                              : QString::number(font.weight());
        attributes += QStringLiteral("font-weight:%1;font-style:%2;")
                          .arg(weight, font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Qt's own fields tell whether the text is struck out from 6.8 on.
        attributes += QStringLiteral("text-line-through-type:%1;")
                          .arg(font.strikeOut() ? QStringLiteral("single") : QStringLiteral("none"));
#endif
        attributes += QStringLiteral("text-position:baseline;text-align:left;");
        return attributes;
    }

    // ---- editing
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        // An empty range inserts and an empty text deletes, so all three calls end here; edit()
        // itself ignores them in a read-only field.
        d().edit(store().posAtOffset(start), store().posAtOffset(end), text);
    }
};

// The object's type decides, not the class name, so a subclass is served too. Null leaves the
// object to Qt's other factories.
QAccessibleInterface* LineTextEditAccessibleFactory(const QString&, QObject* object)
{
    if (auto* edit = qobject_cast<LineTextEdit*>(object))
        return new LineTextEditAccessible(edit);
    return nullptr;
}
