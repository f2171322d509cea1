// Shared by the tests of the log's widget: its font and size in the window, the widget
// and Qt's own QPlainTextEdit set up alike.
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include "widgets/linetextaccessible.h"
#include "testmain.h"
#include "widgets/linetextedit.h"

// The log's font and size in the window.
inline QFont LogFont()
{
    return QFont(QStringLiteral("Liberation Sans"), 8);
}

// The widget with its protected clipboard and drag-and-drop hooks reachable.
class Edit : public LineTextEdit {
public:
    using LineTextEdit::canInsertFromMimeData;
    using LineTextEdit::createMimeDataFromSelection;
};

// A field of the log's size, shown and focused, holding text with the cursor at its start.
struct Field {
    Edit edit;
    explicit Field(const QString& text = QString(), QSize size = {273, 305})
    {
        edit.setFont(LogFont());
        edit.resize(size);
        edit.setPlainText(text);
        edit.show();
        edit.activateWindow();
        edit.setFocus();
        QApplication::processEvents();
    }
    QAccessibleTextInterface* Text() const
    {
        return QAccessible::queryAccessibleInterface(const_cast<Edit*>(&edit))->textInterface();
    }
    int Cursor() const { return Text()->cursorPosition(); }
    void SetCursor(int offset) { Text()->setCursorPosition(offset); }
    // Where a character is drawn, in the viewport; empty when it is not on screen.
    QRect CharRect(int offset) const
    {
        const QRect global = Text()->characterRect(offset);
        if (global.isEmpty())
            return {};
        return QRect(edit.viewport()->mapFromGlobal(global.topLeft()), global.size());
    }
    QRect ImCursor() const { return edit.inputMethodQuery(Qt::ImCursorRectangle).toRect(); }
    // A drag entering the field and dropped at a point, as the platform sends them.
    void Drop(const QMimeData* data, QPoint at, Qt::DropAction action)
    {
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit.viewport(), &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        drop.setDropAction(action);
        QApplication::sendEvent(edit.viewport(), &drop);
    }
};

// Qt's own text field, set up like the log.
struct StockField {
    QPlainTextEdit edit;
    explicit StockField(const QString& text = QString(), QSize size = {273, 305})
    {
        edit.setFont(LogFont());
        edit.resize(size);
        edit.setPlainText(text);
        edit.show();
        edit.setFocus();
        QApplication::processEvents();
    }
};
