// What LineTextEdit drags, pastes and takes from a drop: plain text, moved when it is
// dropped back into the field it came from.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include "linetextedit_p.h"

namespace {

// Marks the text this field drags, so that dropping it back here moves it.
const char* const DragSourceFormat = "application/x-linetextedit-source";

}  // namespace

QMimeData* LineTextEdit::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(selectedText());
    data->setData(QString::fromLatin1(DragSourceFormat), QByteArray::number(quintptr(this)));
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
    LineTextEditPrivate& m = *d;
    m.dropPos.reset();
    m.dropScroll.stop();
    viewport()->update();
    const QMimeData* data = event->mimeData();
    if (m.readOnly || !canInsertFromMimeData(data)) {
        event->ignore();
        return;
    }
    const TextPos at = m.posAtPoint(event->position().toPoint());
    const bool ours = data->data(QString::fromLatin1(DragSourceFormat)) == QByteArray::number(quintptr(this));
    if (ours && event->dropAction() == Qt::MoveAction && m.hasSelection()) {
        event->acceptProposedAction();
        const TextPos from = m.selectionStart(), to = m.selectionEnd();
        // Dropped on itself, the text stays where it is.
        if (from <= at && at <= to)
            return;
        // The move is one step to undo: out, then in where the text after it now is.
        const QString text = m.store.text(from, to);
        qsizetype offset = m.store.offset(at);
        if (at > to)
            offset -= m.store.offset(to) - m.store.offset(from);
        m.edit(from, to, QString());
        const TextPos target = m.store.posAtOffset(offset);
        m.edit(target, target, text, false, true);
        m.anchor = target;
        m.moveTo(m.cursor, true);
        return;
    }
    event->acceptProposedAction();
    m.moveTo(at, false);
    insertFromMimeData(data);
}
