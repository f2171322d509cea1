/*
 * Shows a line-based text in wrapped rows and carries out edits, cursor moves and scrolling on it.
 * The store holds the text, the layout cuts its lines into rows, and the view is fixed by one row,
 * top, from which screen heights are counted downwards. A change goes to the store first, then to
 * the layout and accessibility, then to the scroll bar, and textChanged follows when these agree;
 * the cursor's own signals come out of moveTo. Code that uses top must have run syncLayout since
 * the last edit or resize, or top may name a row that is gone.
 */
#include "linetextedit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <climits>

#include "linetextedit_p.h"

namespace {

// Scroll bars and accessibility events take int while the store counts in qsizetype. Larger values
// stop at the limit instead of wrapping to a negative number: 3000000000 becomes 2147483647.
int ClampToInt(qsizetype value)
{
    return static_cast<int>(std::clamp<qsizetype>(value, 0, INT_MAX));
}

}  // namespace

// ---- layout and geometry

int LineTextEditPrivate::wrapWidth() const
{
    // At least 1, so a viewport narrower than its two margins still gives the layout a positive
    // width.
    return std::max(1, q->viewport()->width() - 2 * Margin);
}

int LineTextEditPrivate::viewHeight() const
{
    return std::max(1, q->viewport()->height() - 2 * Margin);
}

void LineTextEditPrivate::syncLayout()
{
    // The width comes first, because the row counts used below depend on it.
    layout.setWidth(wrapWidth());
    layout.trim();
    // An edit or a new width can leave the top row past its line's rows.
    top.line = std::clamp<qsizetype>(top.line, 0, store.lineCount() - 1);
    // The line is clamped before its rows are counted. If top was row 4 of a line that now wraps
    // into 3 rows, sub becomes 2.
    top.sub = std::clamp(top.sub, 0, layout.rowCount(top.line) - 1);
}

// The x is measured from the row's left edge; callers add Margin to get a viewport coordinate.
qreal LineTextEditPrivate::xOf(TextPos p)
{
    const TextRow row = rowOf(p);
    int col = static_cast<int>(p.col - layout.rowStart(row));
    // At the cursor the row's layout also holds the preedit text, so the column moves on by the
    // input method's cursor within it.
    if (row.line == cursor.line && p.col == cursor.col && !preedit.isEmpty())
        col += preeditCursor;
    return layout.rowLayout(row).lineAt(0).cursorToX(&col);
}

// Takes x without Margin, the inverse of xOf. The clamp brings a column past the line's end back
// into the line.
TextPos LineTextEditPrivate::posInRow(TextRow row, qreal x)
{
    const int col = layout.rowLayout(row).lineAt(0).xToCursor(x);
    return store.clamp({row.line, layout.rowStart(row) + col});
}

// Counts down from top, so the third visible row gives Margin + 2 * rowHeight. A row above top, or
// one starting below the viewport, gives no value, and the walk ends there however far away the
// row is.
std::optional<int> LineTextEditPrivate::rowY(TextRow row)
{
    if (row < top)
        return std::nullopt;
    int y = Margin;
    for (TextRow r = top; r < row;) {
        y += layout.rowHeight();
        if (y > q->viewport()->height() || !layout.nextRow(r))
            return std::nullopt;
    }
    return y;
}

// Points outside the viewport count too: above it means the row before top, and below it the walk
// goes on past the last visible row. A selection dragged out of the view can therefore keep
// growing.
TextPos LineTextEditPrivate::posAtPoint(QPoint point)
{
    syncLayout();
    TextRow row = top;
    if (point.y() < 0) {
        layout.previousRow(row);
    } else {
        // Here y is the bottom of the current row. With rows 20 high, a point 45 below the margin
        // passes the bottoms at 20 and 40 and lands in the third row.
        for (int y = Margin + layout.rowHeight(); y <= point.y(); y += layout.rowHeight())
            if (!layout.nextRow(row))
                return store.end();
    }
    return posInRow(row, point.x() - Margin);
}

QRect LineTextEditPrivate::characterRect(TextPos p)
{
    syncLayout();
    const TextRow row = rowOf(p);
    const std::optional<int> y = rowY(row);
    if (!y)
        return {};
    // Both edges from the character's own row: the next character may start the next row.
    const QTextLine line = layout.rowLayout(row).lineAt(0);
    const qsizetype start = layout.rowStart(row);
    // At the line's end there is no character, so both edges fall together and the width becomes
    // the minimum of 1 below.
    const qsizetype next = p.col < store.line(p.line).size() ? charStep(p, 1).col : p.col;
    const qreal a = line.cursorToX(static_cast<int>(p.col - start));
    const qreal b = line.cursorToX(static_cast<int>(std::min(next, layout.rowEnd(row)) - start));
    // In right-to-left text the next edge lies to the left, hence the absolute value here and the
    // smaller edge as the rectangle's x.
    const qreal width = std::max<qreal>(1, std::abs(b - a));
    return QRect(static_cast<int>(Margin + std::min(a, b)), *y, static_cast<int>(width), layout.rowHeight());
}

QRect LineTextEditPrivate::cursorRect()
{
    syncLayout();
    const std::optional<int> y = rowY(rowOf(cursor));
    if (!y)
        return {};
    return QRect(Margin + static_cast<int>(xOf(cursor)), *y, 1, layout.rowHeight());
}

// ---- scrolling

// The first row that can be at the top: the last whole line that still shows all of
// what follows it, or a row inside the last line when that alone is taller than the view.
TextRow LineTextEditPrivate::maxTop()
{
    TextRow row{store.lineCount() - 1, 0};
    row.sub = layout.rowCount(row.line) - 1;
    TextRow first = row;
    // Here first trails row and moves up only after a row has been found to fit. With a view of
    // 100 and rows of 20, five rows fill it; the sixth makes used 120 and ends the loop with first
    // on the fifth row from the end.
    for (int used = layout.rowHeight(); layout.previousRow(row); first = row) {
        used += layout.rowHeight();
        if (used > viewHeight())
            break;
    }
    if (first.sub > 0 && first.line + 1 < store.lineCount())
        first = {first.line + 1, 0};
    return first;
}

void LineTextEditPrivate::updateScrollBar()
{
    syncLayout();
    QScrollBar* bar = q->verticalScrollBar();
    // Setting the range or value can call scrollContentsBy, which would put top back to the first
    // row of its line. The flag keeps it from touching top.
    syncingScrollBar = true;
    bar->setRange(0, ClampToInt(maxTop().line));
    bar->setSingleStep(1);
    bar->setPageStep(std::max(1, viewHeight() / layout.rowHeight()));
    bar->setValue(ClampToInt(top.line));
    syncingScrollBar = false;
}

void LineTextEditPrivate::setTop(TextRow row)
{
    top = row;
    syncingScrollBar = true;
    q->verticalScrollBar()->setValue(ClampToInt(row.line));
    syncingScrollBar = false;
    // Moving between rows of one wrapped line leaves the bar's value unchanged, so the bar causes
    // no repaint; it is asked for here.
    q->viewport()->update();
}

// Scrolls no further than needed: a row above the view becomes the top one, a row below it the
// last whole one.
void LineTextEditPrivate::ensureVisible(TextPos p)
{
    syncLayout();
    const TextRow target = rowOf(p);
    if (target < top) {
        setTop(target);
        return;
    }
    // Rows from the top down to the target's bottom; past a screenful it is below.
    const int rows = std::max(1, viewHeight() / layout.rowHeight());
    // Counts the rows from top to the target, both included. With 5 rows in view, a target 4 below
    // top gives 5 and is visible; one 5 below gives 6. Counting stops there, so a far jump costs
    // no more than a screenful.
    int seen = 1;
    for (TextRow r = top; r < target && seen <= rows; ++seen)
        if (!layout.nextRow(r))
            break;
    if (seen <= rows)
        return;
    TextRow first = target;
    // Goes back rows - 1 rows from the target, or fewer if the text starts earlier.
    for (int i = 1; i < rows && layout.previousRow(first);)
        ++i;
    setTop(first);
}

// ---- changing the text

void LineTextEditPrivate::changed(const TextChange& change)
{
    // A change without line breaks leaves the numbering of lines alone, so the layout hears of one
    // line only. Otherwise lines may have shifted, and everything from the first changed line on
    // is reported.
    if (change.singleLine())
        layout.lineEdited(change.from.line, change.from.col, change.removed.size(), change.inserted.size());
    else
        layout.linesChanged(change.from.line);
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(q, ClampToInt(change.offset), change.removed, change.inserted);
        QAccessible::updateAccessibility(&event);
    }
}

void LineTextEditPrivate::edit(TextPos from, TextPos to, const QString& text, bool typing, bool joined)
{
    if (readOnly)
        return;
    q->flushPending();
    // Taken before the store changes, because tellAvailability compares them with the state
    // afterwards.
    const bool couldUndo = store.isUndoAvailable(), couldRedo = store.isRedoAvailable();
    const TextChange change = store.edit(from, to, text, typing, joined);
    if (change.removed.isEmpty() && change.inserted.isEmpty())
        return;
    changed(change);
    moveTo(change.end, false);
    // moveTo may already have scrolled while the bar still had its old range, which limits its
    // value. This sets the new range and then the value from top again.
    updateScrollBar();
    ensureVisible(cursor);
    emit q->textChanged();
    tellAvailability(couldUndo, couldRedo);
}

void LineTextEditPrivate::replaceSelection(const QString& text, bool typing)
{
    edit(selectionStart(), selectionEnd(), text, typing);
}

void LineTextEditPrivate::replay(bool forward)
{
    if (readOnly)
        return;
    q->flushPending();
    const bool couldUndo = store.isUndoAvailable(), couldRedo = store.isRedoAvailable();
    const std::vector<TextChange> changes = forward ? store.redo() : store.undo();
    if (changes.empty())
        return;
    // The changes must be passed on in order, for the positions in each hold for the text as the
    // ones before it left it.
    for (const TextChange& change : changes)
        changed(change);
    // When a drag and drop move is undone, the insertion goes first and the deletion last, so the
    // cursor ends after the text put back at its old place.
    moveTo(changes.back().end, false);
    updateScrollBar();
    ensureVisible(cursor);
    emit q->textChanged();
    tellAvailability(couldUndo, couldRedo);
}

void LineTextEditPrivate::append(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    // Read before the append raises the maximum. Only a view that was at the bottom follows the
    // new lines; a user who scrolled up stays there.
    const bool atEnd = q->verticalScrollBar()->value() >= q->verticalScrollBar()->maximum();
    const bool wasEmpty = store.length() == 0;
    const TextChange change = store.appendLines(lines);
    layout.linesChanged(wasEmpty ? 0 : change.from.line);
    if (QAccessible::isActive()) {
        QAccessibleTextInsertEvent event(q, ClampToInt(change.offset), change.inserted);
        QAccessible::updateAccessibility(&event);
    }
    updateScrollBar();
    if (atEnd)
        setTop(maxTop());
    q->viewport()->update();
    // Appended lines make no undo step, so there is no change of availability to tell. The cursor
    // and the selection stay where they were.
    emit q->textChanged();
}

void LineTextEditPrivate::setText(const QString& text)
{
    // Copying the whole text is costly, so it is done only when accessibility needs the old text
    // for its event.
    const QString old = QAccessible::isActive() ? store.toPlainText() : QString();
    const bool couldUndo = store.isUndoAvailable(), couldRedo = store.isRedoAvailable();
    store.setPlainText(text);
    layout.clear();
    // Old positions could lie beyond the new text, so they are reset before updateScrollBar uses
    // them. A goalX of -1 means that no goal is kept.
    cursor = anchor = {};
    top = {};
    goalX = -1;
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(q, 0, old, store.toPlainText());
        QAccessible::updateAccessibility(&event);
    }
    updateScrollBar();
    q->viewport()->update();
    emit q->textChanged();
    tellAvailability(couldUndo, couldRedo);
}

// ---- the cursor

void LineTextEditPrivate::moveTo(TextPos p, bool select, bool keepGoal)
{
    const TextPos oldCursor = cursor, oldAnchor = anchor;
    // Callers may pass a position outside the text. Without select the anchor follows, which drops
    // the selection.
    cursor = store.clamp(p);
    if (!select)
        anchor = cursor;
    if (!keepGoal)
        goalX = -1;
    // The preedit text is shown at the cursor, so it has to move along with it.
    showPreedit();
    ensureVisible(cursor);
    restartBlink();
    q->viewport()->update();
    // Last, so that slots called by these signals find the cursor, the anchor and the view in
    // their new state.
    tellCursor(oldCursor, oldAnchor);
}

void LineTextEditPrivate::moveRows(int rows, bool select)
{
    syncLayout();
    // The x is remembered over successive row moves. From x 200 through a row only 50 wide, the
    // cursor returns to 200 on the next long row.
    if (goalX < 0)
        goalX = xOf(cursor);
    TextRow row = rowOf(cursor);
    bool moved = false;
    for (int i = 0; i < std::abs(rows); ++i)
        moved |= rows < 0 ? layout.previousRow(row) : layout.nextRow(row);
    // With 3 rows left, a move by 20 stops after 3 in the last row at the goal. Only when no row
    // could be passed does the cursor go to the very start or end of the text.
    const TextPos target = moved ? posInRow(row, goalX) : (rows < 0 ? TextPos{} : store.end());
    moveTo(target, select, true);
}

TextPos LineTextEditPrivate::rowStartPos(TextPos p)
{
    return {p.line, layout.rowStart(rowOf(p))};
}

TextPos LineTextEditPrivate::rowEndPos(TextPos p)
{
    const TextRow row = rowOf(p);
    // The last row keeps its trailing spaces, since the line really ends there.
    if (row.sub + 1 == layout.rowCount(p.line))
        return {p.line, store.line(p.line).size()};
    // A wrapped row ends before the spaces it broke at.
    const QString& text = store.line(p.line);
    qsizetype end = layout.rowEnd(row);
    // At least one column stays, so a row of nothing but spaces does not shrink to its start. For
    // a row "hello " ending at column 6, the result is 5.
    while (end > layout.rowStart(row) + 1 && text[end - 1].isSpace())
        --end;
    return {p.line, end};
}

TextPos LineTextEditPrivate::charStep(TextPos p, int direction) const
{
    // The store returns the string by value; the reference keeps it alive until the function ends.
    const QString& text = store.line(p.line);
    // At a line's edge the step crosses the line break and counts as one character. At the start
    // or end of the whole text, p comes back unchanged.
    if (direction < 0 ? p.col == 0 : p.col == text.size()) {
        if (direction < 0)
            return p.line > 0 ? TextPos{p.line - 1, store.line(p.line - 1).size()} : p;
        return p.line + 1 < store.lineCount() ? TextPos{p.line + 1, 0} : p;
    }
    // Grapheme boundaries near the position: a window keeps a step in a long line short.
    const qsizetype from = std::max<qsizetype>(0, p.col - 64);
    // At column 1000 of a line of 5000, the window starts at 936 and is 128 long. Boundaries found
    // in it are relative to from.
    const qsizetype length = std::min<qsizetype>(text.size(), p.col + 64) - from;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + from, static_cast<int>(length));
    finder.setPosition(p.col - from);
    const qsizetype to = direction < 0 ? finder.toPreviousBoundary() : finder.toNextBoundary();
    if (to < 0)
        return {p.line, direction < 0 ? from : from + length};
    return {p.line, from + to};
}

TextPos LineTextEditPrivate::visualStep(TextPos p, int direction)
{
    syncLayout();
    const TextRow row = rowOf(p);
    QTextLayout& rowLayout = layout.rowLayout(row);
    const int col = static_cast<int>(p.col - layout.rowStart(row));
    // Left and right are meant as seen on screen, so in mixed-direction text the column may go
    // down on a step to the right.
    const int to = direction < 0 ? rowLayout.leftCursorPosition(col) : rowLayout.rightCursorPosition(col);
    if (to != col)
        return {p.line, layout.rowStart(row) + to};
    // At the row's visual edge the cursor goes on to the next row or line, which lies on
    // the left of a right-to-left line.
    const bool backward = (direction < 0) != layout.isRightToLeft(p.line);
    // The right key in a right-to-left line gives backward, and so a step towards the line's
    // start.
    return charStep(p, backward ? -1 : 1);
}

TextPos LineTextEditPrivate::wordStep(TextPos p, int direction) const
{
    const QString& text = store.line(p.line);
    if ((direction < 0 && p.col == 0) || (direction > 0 && p.col == text.size()))
        return charStep(p, direction);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    finder.setPosition(p.col);
    // In "one two" a step right from column 0 passes the boundary at 3, where a word only ends,
    // and stops at 4. A step left from 7 also stops at 4.
    for (;;) {
        const qsizetype at = direction < 0 ? finder.toPreviousBoundary() : finder.toNextBoundary();
        if (at < 0)
            return {p.line, direction < 0 ? 0 : text.size()};
        // Either way the cursor stops where a word starts, as in the platform's fields.
        if (at == 0 || at == text.size() || finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
            return {p.line, at};
    }
}

std::pair<TextPos, TextPos> LineTextEditPrivate::wordAt(TextPos p) const
{
    const QString& text = store.line(p.line);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    finder.setPosition(p.col);
    // A position on a boundary belongs to what follows it: column 3 of "one two" selects the
    // space, not "one".
    qsizetype from = finder.isAtBoundary() ? p.col : finder.toPreviousBoundary();
    // Searching backwards moved the finder, so it is set again before the search forwards.
    finder.setPosition(p.col);
    qsizetype to = finder.toNextBoundary();
    from = std::max<qsizetype>(0, from);
    to = to < 0 ? text.size() : to;
    return {{p.line, from}, {p.line, to}};
}

std::pair<TextPos, TextPos> LineTextEditPrivate::lineAt(TextPos p) const
{
    return {{p.line, 0}, {p.line, store.line(p.line).size()}};
}

void LineTextEditPrivate::selectUnit(Unit u, TextPos p)
{
    unit = u;
    // The origin unit is kept for extendSelection. For single characters it is p twice, so nothing
    // is selected yet.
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
    // The anchor goes to the far side of the origin, so the unit first clicked stays selected.
    // With "two" double-clicked in "one two three", a drag onto "one" selects from 7 back to 0.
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
    // The cursor is shown at once after a move, not left in the dark half of its blink.
    cursorShown = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    // The flash time covers a whole cycle of on and off, so the timer runs at half: 1000 ms gives
    // 500. Zero or less means a steady cursor.
    if (q->hasFocus() && flash > 0)
        blink.start(flash / 2, q);
    else
        blink.stop();
}

void LineTextEditPrivate::offerSelection() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Only some platforms, such as X11, have a separate selection clipboard; elsewhere this does
    // nothing.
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
    // The formats are relative to the preedit text, the layout wants columns of the row: a range
    // at 2 with the cursor 10 columns into the row starts at 12. A copy is shifted, because this
    // runs on every move and the shifts would add up.
    QList<QTextLayout::FormatRange> formats = preeditFormats;
    for (QTextLayout::FormatRange& range : formats)
        range.start += static_cast<int>(at);
    layout.setPreedit(row, cursor.col, preedit, formats);
}

// ---- telling others

void LineTextEditPrivate::tellCursor(TextPos oldCursor, TextPos oldAnchor)
{
    const bool hadSelection = oldCursor != oldAnchor;
    // The ends are compared in order, so swapping anchor and cursor over the same text is no
    // change of selection.
    const bool selectionMoved = (hadSelection || hasSelection()) &&
                                (std::min(oldCursor, oldAnchor) != selectionStart() ||
                                 std::max(oldCursor, oldAnchor) != selectionEnd());
    if (QAccessible::isActive()) {
        // A selection that has just gone is also told as a selection event, now with an empty
        // range.
        if (hasSelection() || hadSelection) {
            QAccessibleTextSelectionEvent event(q, ClampToInt(store.offset(selectionStart())),
                                                ClampToInt(store.offset(selectionEnd())));
            event.setCursorPosition(ClampToInt(store.offset(cursor)));
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextCursorEvent event(q, ClampToInt(store.offset(cursor)));
            QAccessible::updateAccessibility(&event);
        }
    }
    if (oldCursor != cursor)
        emit q->cursorPositionChanged();
    if (selectionMoved)
        emit q->selectionChanged();
}

// Signals only a flip: the first undoable edit tells true, and further ones tell nothing.
void LineTextEditPrivate::tellAvailability(bool couldUndo, bool couldRedo)
{
    if (couldUndo != q->isUndoAvailable())
        emit q->undoAvailable(q->isUndoAvailable());
    if (couldRedo != q->isRedoAvailable())
        emit q->redoAvailable(q->isRedoAvailable());
}

// ---- LineTextEdit

LineTextEdit::LineTextEdit(QWidget* parent) : QAbstractScrollArea(parent), d(std::make_unique<LineTextEditPrivate>(this))
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the bar permanently there, the wrap width does not depend on whether the text needs
    // scrolling, which in turn depends on the wrapping.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // The font goes in before the scroll bar is set up, since its range and page step are counted
    // in rows of that font.
    d->layout.setFont(font());
    d->updateScrollBar();
}

// Defined here, where LineTextEditPrivate is a complete type, as unique_ptr needs to delete it.
LineTextEdit::~LineTextEdit() = default;

QString LineTextEdit::toPlainText() const
{
    // Runs before the text is read here, in lineCount and in line, so that whatever it changes is
    // part of the answer.
    flushPending();
    return d->store.toPlainText();
}

void LineTextEdit::setPlainText(const QString& text)
{
    flushPending();
    d->setText(text);
}

void LineTextEdit::appendLines(const QStringList& lines)
{
    d->append(lines);
}

int LineTextEdit::lineCount() const
{
    flushPending();
    return ClampToInt(d->store.lineCount());
}

QString LineTextEdit::line(int index) const
{
    flushPending();
    // An index out of range gives an empty string, which looks the same as an empty line.
    return index >= 0 && index < d->store.lineCount() ? d->store.line(index) : QString();
}

bool LineTextEdit::isReadOnly() const
{
    return d->readOnly;
}

void LineTextEdit::setReadOnly(bool readOnly)
{
    // Read-only mode hides undo and redo without forgetting them, so switching it can change what
    // is available though the history is untouched.
    const bool couldUndo = isUndoAvailable(), couldRedo = isRedoAvailable();
    d->readOnly = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    viewport()->update();
    d->tellAvailability(couldUndo, couldRedo);
}

QString LineTextEdit::selectedText() const
{
    return d->store.text(d->selectionStart(), d->selectionEnd());
}

void LineTextEdit::selectAll()
{
    d->anchor = {};
    d->moveTo(d->store.end(), true);
    d->offerSelection();
}

void LineTextEdit::copy() const
{
    if (d->hasSelection())
        QGuiApplication::clipboard()->setMimeData(createMimeDataFromSelection());
}

void LineTextEdit::cut()
{
    // Read-only is tested before copying, so a refused cut leaves the clipboard alone too.
    if (d->readOnly || !d->hasSelection())
        return;
    copy();
    d->replaceSelection(QString());
}

void LineTextEdit::paste()
{
    // The clipboard may have no data to give. Read-only needs no test here, because edit refuses
    // the insertion.
    if (const QMimeData* source = QGuiApplication::clipboard()->mimeData(); source && canInsertFromMimeData(source))
        insertFromMimeData(source);
}

void LineTextEdit::undo()
{
    d->replay(false);
}

void LineTextEdit::redo()
{
    d->replay(true);
}

bool LineTextEdit::isUndoAvailable() const
{
    return !d->readOnly && d->store.isUndoAvailable();
}

bool LineTextEdit::isRedoAvailable() const
{
    return !d->readOnly && d->store.isRedoAvailable();
}

void LineTextEdit::paintEvent(QPaintEvent* event)
{
    LineTextEditPrivate& m = *d;
    m.syncLayout();
    QPainter painter(viewport());
    const QRect clip = event->rect();
    const bool focused = hasFocus();
    const TextPos from = m.selectionStart();
    const TextPos to = m.selectionEnd();
    QTextCharFormat selected;
    selected.setBackground(palette().brush(QPalette::Highlight));
    selected.setForeground(palette().brush(QPalette::HighlightedText));
    painter.setPen(palette().color(QPalette::Text));
    const int height = m.layout.rowHeight();

    TextRow row = m.top;
    for (int y = LineTextEditPrivate::Margin; y < viewport()->height(); y += height) {
        // Rows above the area to repaint are not drawn but still walked over, since each row is
        // found from the one before.
        if (y + height >= clip.top()) {
            QTextLayout& layout = m.layout.rowLayout(row);
            const qsizetype start = m.layout.rowStart(row);
            const qsizetype end = m.layout.rowEnd(row);
            const bool lastRow = row.sub + 1 == m.layout.rowCount(row.line);
            QList<QTextLayout::FormatRange> selections;
            // As in the platform's own fields, the selection shows only while the field
            // has the focus.
            if (focused && from != to && from.line <= row.line && row.line <= to.line) {
                // The selection is cut to this row and made relative to its start. In a row of
                // columns 40 to 80, a selection from column 50 to a later line gives a = 50 and b
                // = 80: a range at 10, 30 long.
                const qsizetype a = std::max(start, row.line == from.line ? from.col : 0);
                const qsizetype b = std::min(end, row.line == to.line ? to.col : end);
                if (b > a)
                    selections.append({static_cast<int>(a - start), static_cast<int>(b - a), selected});
                if (lastRow && row.line < to.line) {
                    // The line's end is selected too: a space's width past the last row.
                    const QTextLine line = layout.lineAt(0);
                    const qreal x = m.layout.isRightToLeft(row.line) ? line.x() - fontMetrics().horizontalAdvance(QLatin1Char(' '))
                                                                    : line.x() + line.naturalTextWidth();
                    painter.fillRect(QRectF(LineTextEditPrivate::Margin + x, y, fontMetrics().horizontalAdvance(QLatin1Char(' ')), height),
                                     palette().brush(QPalette::Highlight));
                }
            }
            const QPointF origin(LineTextEditPrivate::Margin, y);
            layout.draw(&painter, origin, selections, clip);
            const auto drawCursorAt = [&](TextPos p, int extra) {
                // The end of a wrapped row is also the start of the next and is drawn there. Only
                // a line's last row shows the cursor at its end, so it never appears twice.
                if (p.line == row.line && p.col >= start && (p.col < end || lastRow))
                    layout.drawCursor(&painter, origin, static_cast<int>(p.col - start) + extra, 1);
            };
            if (focused && m.cursorShown && !m.readOnly)
                drawCursorAt(m.cursor, m.preedit.isEmpty() ? 0 : m.preeditCursor);
            // The drop position is drawn without regard to focus, as the drag may come from
            // another window.
            if (m.dropPos)
                drawCursorAt(*m.dropPos, 0);
        }
        if (!m.layout.nextRow(row))
            break;
    }
}

void LineTextEdit::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    d->syncLayout();
    // At a new width the old row number means other text, so the view goes to the start of the
    // line it was in.
    d->top.sub = 0;
    d->updateScrollBar();
}

void LineTextEdit::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        d->layout.setFont(font());
        // A new font wraps lines differently, as a new width does.
        d->top.sub = 0;
        d->updateScrollBar();
        viewport()->update();
    }
}

void LineTextEdit::scrollContentsBy(int, int)
{
    // A bar moved from outside gives only a line, so the view starts at its first row. During
    // setTop and updateScrollBar, top is already right and may lie inside a line.
    if (!d->syncingScrollBar)
        d->top = {verticalScrollBar()->value(), 0};
    viewport()->update();
}
