// What LineTextEdit drags, pastes and takes from a drop: plain text, moved when it is
// dropped back into the field it came from. The drag's source tells where it came from,
// as in Qt's own text fields: nothing in the data can, for another program may carry
// anything there.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include "linetextedit_p.h"

QMimeData* LineTextEdit::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(selectedText());
    return data;
}

bool LineTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText() && !source->text().isEmpty();
}

void LineTextEdit::insertFromMimeData(const QMimeData* source)
{
    d->replaceSelection(source->text());
}


void LineTextEdit::dragEnterEvent(QDragEnterEvent* event)
{
    if (d->readOnly || !canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void LineTextEdit::dragMoveEvent(QDragMoveEvent* event)
{
    if (d->readOnly || !canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    d->dropPoint = event->position().toPoint();
    d->dropPos = d->posAtPoint(d->dropPoint);
    if (!d->dropScroll.isActive())
        d->dropScroll.start(100, this);
    viewport()->update();
    event->acceptProposedAction();
}

void LineTextEdit::dragLeaveEvent(QDragLeaveEvent*)
{
    d->dropPos.reset();
    d->dropScroll.stop();
    viewport()->update();
}

// One row up or down while the drag is within a few pixels of the top or bottom edge.
void LineTextEditPrivate::scrollForDrop()
{
    if (!dropPos) {
        dropScroll.stop();
        return;
    }
    const QRect inner = q->viewport()->rect().adjusted(0, DropScrollEdge, 0, -DropScrollEdge);
    syncLayout();
    TextRow row = top;
    if (dropPoint.y() < inner.top())
        layout.previousRow(row);
    else if (dropPoint.y() > inner.bottom() && row < maxTop())
        layout.nextRow(row);
    if (row == top)
        return;
    setTop(row);
    dropPos = posAtPoint(dropPoint);
}

void LineTextEdit::dropEvent(QDropEvent* event)
{
    d->dropPos.reset();
    d->dropScroll.stop();
    viewport()->update();
    if (d->readOnly || !canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    d->drop(event->mimeData(), event->position().toPoint(), event->dropAction(), event->source() == this);
}

void LineTextEditPrivate::drop(const QMimeData* data, QPoint point, Qt::DropAction action, bool fromHere)
{
    const TextPos at = posAtPoint(point);
    if (fromHere && action == Qt::MoveAction && hasSelection()) {
        const TextPos from = selectionStart(), to = selectionEnd();
        // Dropped on itself, the text stays where it is.
        if (from <= at && at <= to)
            return;
        // The move is one step to undo: out, then in where the text after it now is.
        const QString text = store.text(from, to);
        qsizetype offset = store.offset(at);
        if (at > to)
            offset -= store.offset(to) - store.offset(from);
        edit(from, to, QString());
        const TextPos target = store.posAtOffset(offset);
        edit(target, target, text, false, true);
        // The moved text selected, exactly: its end may be inside a character it made.
        placeCursor(cursor, target);
        return;
    }
    moveTo(at, false);
    q->insertFromMimeData(data);
}
