/*
 * Changes the text of a LineTextEdit and keeps the layout, cursor, scroll bar, screen readers and
 * signals in step with it. Edits go through edit(), undo and redo through replay(), and both hand
 * their changes to changed(). Appended lines enter the store at once but are announced together by
 * showAppended(), which edit(), replay() and setText() call before they touch the text. The
 * widget's own functions mostly pass on to the private class, and painting draws row after row
 * from the top one.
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
#include <algorithm>
#include <climits>

#include "linetextedit_p.h"

// ---- changing the text

void LineTextEditPrivate::changed(const TextChange& change)
{
    // The layout is told before the cursor is placed, which asks it for rows. A change inside one
    // line concerns that line alone; any other may shift the lines after it.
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
    // Appended lines noted at offset 100 would be announced ten too far if ten characters before
    // them were removed first.
    showAppended();
    const bool couldUndo = store.isUndoAvailable(), couldRedo = store.isRedoAvailable();
    const TextPos oldCursor = cursor;
    const TextChange change = store.edit(from, to, text, typing, joined);
    if (change.removed.isEmpty() && change.inserted.isEmpty())
        return;
    changed(change);
    // Right after what went in, even inside a character it made with the text after it
    // (a letter before an accent, a thumbs up before a skin tone): what is typed next
    // follows it, as in Qt's fields. The next move takes the cursor to an edge.
    placeCursor(change.end, change.end);
    // Text before the cursor changed: it moved in the text even if it is back at the same
    // line and column, and Qt's fields say so.
    if (cursor == oldCursor && change.from < oldCursor)
        emit q->cursorPositionChanged();
    updateScrollBar();
    emit q->textChanged();
    tellAvailability(couldUndo, couldRedo);
}

// With nothing selected both ends are the cursor, so this inserts there.
void LineTextEditPrivate::replaceSelection(const QString& text, bool typing)
{
    edit(selectionStart(), selectionEnd(), text, typing);
}

void LineTextEditPrivate::replay(bool forward)
{
    if (readOnly)
        return;
    showAppended();
    const bool couldUndo = store.isUndoAvailable(), couldRedo = store.isRedoAvailable();
    // One step can hold several changes, as a dragged move does: the text taken out, then put in
    // elsewhere. The layout and screen readers hear of each; the cursor goes to the end of the
    // last.
    const std::vector<TextChange> changes = forward ? store.redo() : store.undo();
    if (changes.empty())
        return;
    for (const TextChange& change : changes)
        changed(change);
    placeCursor(changes.back().end, changes.back().end);
    updateScrollBar();
    emit q->textChanged();
    tellAvailability(couldUndo, couldRedo);
}

void LineTextEditPrivate::append(QStringList lines)
{
    if (lines.isEmpty())
        return;
    // willAppend() has to run before the store grows, as it notes the old end of the text;
    // appended() comes after.
    const bool wasEmpty = willAppend();
    store.appendLines(std::move(lines));
    appended(wasEmpty);
}

void LineTextEditPrivate::append(QString line)
{
    const bool wasEmpty = willAppend();
    store.appendLine(std::move(line));
    appended(wasEmpty);
}

void LineTextEditPrivate::append(qint32 levels, qint32 number)
{
    const bool wasEmpty = willAppend();
    store.appendIndentedNumber(levels, number);
    appended(wasEmpty);
}

// Notes where the first append of a batch begins and whether the view was at the bottom, which
// cannot be told once the text has grown. Later appends leave the note alone, so a thousand
// appendLine() calls in a row queue one showAppended() and send one textChanged. Returns whether
// the text was empty before the append.
bool LineTextEditPrivate::willAppend()
{
    if (!pendingAppend) {
        const QScrollBar* bar = q->verticalScrollBar();
        pendingAppend = Appended{store.end(), store.length(), bar->value() >= bar->maximum()};
        QMetaObject::invokeMethod(q, &LineTextEdit::showAppended, Qt::QueuedConnection);
    }
    return store.length() == 0;
}

void LineTextEditPrivate::appended(bool wasEmpty)
{
    // The lines before the new ones keep their rows: a line wraps by its own text alone.
    // An emptied text's one line was replaced.
    if (wasEmpty)
        layout.linesChanged(0);
}

void LineTextEditPrivate::showAppended()
{
    // The queued call comes even if a direct one has shown the batch already, and then finds
    // nothing to do.
    if (!pendingAppend)
        return;
    const Appended news = *pendingAppend;
    // Cleared before anyone is told, so that a slot that appends starts a batch of its own.
    pendingAppend.reset();
    if (QAccessible::isActive()) {
        // In pieces of whole lines, each about InsertEventReach long: the lines of a
        // picture of 10^8 characters are made a piece at a time, never all at once.
        TextPos from = news.from;
        qsizetype offset = news.offset;
        do {
            qsizetype line = from.line;
            // The 1 is the break before each further line. With lines "c" and "d" appended to
            // "ab", and both within one piece, the piece starts at the old end, offset 2, and is
            // "\nc\nd", 4 characters.
            for (qsizetype length = store.lineLength(line) - from.col; length < InsertEventReach && line + 1 < store.lineCount();)
                length += store.lineLength(++line) + 1;
            const TextPos to = line + 1 < store.lineCount() ? TextPos{line + 1, 0} : store.end();
            const QString piece = store.text(from, to);
            QAccessibleTextInsertEvent event(q, ClampToInt(offset), piece);
            QAccessible::updateAccessibility(&event);
            offset += piece.size();
            from = to;
        } while (from < store.end());
    }
    updateScrollBar();
    // Only a view that was at the bottom follows the new lines; a reader who has scrolled up is
    // not pulled away.
    if (news.atEnd)
        setTop(maxTop());
    q->viewport()->update();
    emit q->textChanged();
}

void LineTextEditPrivate::setText(const QString& text)
{
    showAppended();
    // The old text is made only for a screen reader, since it costs a copy of the whole, and it
    // must be taken before the store loses it.
    const QString old = QAccessible::isActive() ? store.toPlainText() : QString();
    const bool couldUndo = store.isUndoAvailable(), couldRedo = store.isRedoAvailable();
    store.setPlainText(text);
    layout.clear();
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

// ---- telling others

void LineTextEditPrivate::tellCursor(TextPos oldCursor, TextPos oldAnchor)
{
    const bool hadSelection = oldCursor != oldAnchor;
    // The ends are compared in text order: turning a selection of 2 to 5 round, so that the cursor
    // goes from 5 to 2, moves the cursor but not the selection. With no selection before or after,
    // none has moved.
    const bool selectionMoved = (hadSelection || hasSelection()) &&
                                (std::min(oldCursor, oldAnchor) != selectionStart() ||
                                 std::max(oldCursor, oldAnchor) != selectionEnd());
    if (QAccessible::isActive()) {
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
    // Always shown, because a bar that came and went would change the viewport's width and so the
    // wrapping of the lines.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    d->layout.setFont(font());
    d->updateScrollBar();
}

// Defined here, where LineTextEditPrivate is complete, as the unique_ptr needs to delete it.
LineTextEdit::~LineTextEdit() = default;

QString LineTextEdit::toPlainText() const
{
    return d->store.toPlainText();
}

void LineTextEdit::setPlainText(const QString& text)
{
    d->setText(text);
}

void LineTextEdit::appendLines(QStringList lines)
{
    d->append(std::move(lines));
    // Shown at once, while appendLine() and appendIndentedNumber() leave it to the event loop or
    // the next edit.
    d->showAppended();
}

void LineTextEdit::appendLine(QString line)
{
    d->append(std::move(line));
}

void LineTextEdit::appendIndentedNumber(int levels, qint32 number)
{
    d->append(levels, number);
}

void LineTextEdit::showAppended()
{
    d->showAppended();
}

int LineTextEdit::lineCount() const
{
    return ClampToInt(d->store.lineCount());
}

QString LineTextEdit::line(int index) const
{
    return index >= 0 && index < d->store.lineCount() ? d->store.line(index) : QString();
}

bool LineTextEdit::isReadOnly() const
{
    return d->readOnly;
}

void LineTextEdit::setReadOnly(bool readOnly)
{
    // These are the widget's own answers, which count read-only, not the store's: with steps to
    // undo in the store, turning read-only on sends undoAvailable(false).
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
    if (d->readOnly || !d->hasSelection())
        return;
    copy();
    d->replaceSelection(QString());
}

void LineTextEdit::paste()
{
    // The clipboard may have no data to give. A read-only field is turned down further on, in
    // edit().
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
        if (y + height >= clip.top()) {
            QTextLayout& layout = m.layout.rowLayout(row);
            const qsizetype start = m.layout.rowStart(row);
            const qsizetype end = m.layout.rowEnd(row);
            const bool lastRow = row.sub + 1 == m.layout.rowCount(row.line);
            QList<QTextLayout::FormatRange> selections;
            // As in the platform's own fields, the selection shows only while the field
            // has the focus.
            if (focused && from != to && from.line <= row.line && row.line <= to.line) {
                // The selection is cut to this row, then counted from the row's start. For a row
                // of columns 40 to 80 and a selection from column 50 into a later line, a is 50
                // and b is 80, which gives start 10 and length 30.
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
                // The column where a line wraps ends one row and starts the next; it is drawn on
                // the next, so that one cursor shows, not two. With rows 0 to 40 and 40 to 80,
                // column 40 is on the second.
                if (p.line == row.line && p.col >= start && (p.col < end || lastRow))
                    layout.drawCursor(&painter, origin, static_cast<int>(p.col - start) + extra, 1);
            };
            // While an input method composes, the cursor stands preeditCursor characters into its
            // text.
            if (focused && m.cursorShown && !m.readOnly)
                drawCursorAt(m.cursor, m.preedit.isEmpty() ? 0 : m.preeditCursor);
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
    // At another width the line may have fewer rows, so the old row number may not exist; its
    // first row does.
    d->top.sub = 0;
    d->updateScrollBar();
}

void LineTextEdit::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        d->layout.setFont(font());
        d->top.sub = 0;
        d->updateScrollBar();
        viewport()->update();
    }
}

void LineTextEdit::scrollContentsBy(int, int)
{
    // The bar's value is a line number, with no row in it. When the field moves the bar itself,
    // top is already set, and taking it from the bar would lose the row within the line.
    if (!d->syncingScrollBar)
        d->top = {verticalScrollBar()->value(), 0};
    viewport()->update();
}
