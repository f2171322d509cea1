// The log's widget and the mouse: selecting by lines, dragging and dropping text, and
// scrolling while a selection or a drag is held past an edge.
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <memory>

#include "linetextfields.h"
#include "widgets/linetext/linetextedit_p.h"

class LineTextMouseTest : public QObject {
    Q_OBJECT

private slots:
    // A click puts the cursor under the pointer; a press and a drag select by characters,
    // across lines.
    void theMouseMovesTheCursorAndSelects()
    {
        Field field(QStringLiteral("first line\nsecond line\nthird"));
        QWidget* view = field.edit.viewport();
        const int second = 11;
        QTest::mouseClick(view, Qt::LeftButton, {}, field.CharRect(second + 3).topLeft() + QPoint(1, 2));
        QCOMPARE(field.Cursor(), second + 3);

        QTest::mousePress(view, Qt::LeftButton, {}, field.CharRect(2).topLeft() + QPoint(1, 2));
        QMouseEvent move(QEvent::MouseMove, QPointF(field.CharRect(second + 2).topLeft() + QPoint(1, 2)),
                         view->mapToGlobal(QPointF(field.CharRect(second + 2).topLeft() + QPoint(1, 2))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, field.CharRect(second + 2).topLeft() + QPoint(1, 2));
        QCOMPARE(field.edit.selectedText(), QStringLiteral("rst line\nse"));

    }

    void aThirdClickSelectsTheLine()
    {
        Field field(QStringLiteral("first line\nsecond line here\nthird"));
        QWidget* view = field.edit.viewport();
        const QPoint at = field.CharRect(14).center();
        QTest::mouseDClick(view, Qt::LeftButton, {}, at);
        QCOMPARE(field.edit.selectedText(), QStringLiteral("second"));
        QTest::mousePress(view, Qt::LeftButton, {}, at);
        QCOMPARE(field.edit.selectedText(), QStringLiteral("second line here"));
        // Dragging on goes by whole lines.
        QMouseEvent move(QEvent::MouseMove, QPointF(field.CharRect(30).center()),
                         view->mapToGlobal(QPointF(field.CharRect(30).center())), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, field.CharRect(30).center());
        QCOMPARE(field.edit.selectedText(), QStringLiteral("second line here\nthird"));
        // After the interval a press is a plain click again.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(view, Qt::LeftButton, {}, field.CharRect(2).center());
        QCOMPARE(field.edit.selectedText(), QString());
    }

    // Dragging itself is hard to drive offscreen; what is dragged and what is taken are
    // the MIME data the field makes and accepts.
    void dragAndDropMovesAndCopiesText()
    {
        Field field(QStringLiteral("one two three"));
        field.Text()->setSelection(0, 4, 8);
        QCOMPARE(field.edit.selectedText(), QStringLiteral("two "));
        const std::unique_ptr<QMimeData> dragged(field.edit.createMimeDataFromSelection());
        QCOMPARE(dragged->text(), QStringLiteral("two "));
        // Plain text alone: nothing of the field's own goes to other programs or the clipboard.
        QCOMPARE(dragged->formats(), QStringList{QStringLiteral("text/plain")});

        // Moved within the field: out of its place and in at the drop, one step to undo.
        // The offscreen platform runs no drag, so the drop is handed over as the field's own.
        LineTextEditPrivate::get(&field.edit)->drop(dragged.get(), field.CharRect(13).topRight() + QPoint(2, 2),
                                                    Qt::MoveAction, true);
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("one threetwo "));
        QCOMPARE(field.edit.selectedText(), QStringLiteral("two "));
        field.edit.undo();
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("one two three"));

        // From another program: text goes in at the drop, and nothing leaves.
        QMimeData outside;
        outside.setText(QStringLiteral("[x]\r\n"));
        field.Drop(&outside, field.CharRect(0).topLeft() + QPoint(1, 2), Qt::MoveAction);
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("[x]\none two three"));

        // Only text is taken, and not by a read-only field.
        QMimeData picture;
        picture.setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
        QVERIFY(!field.edit.canInsertFromMimeData(&picture));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &picture, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field.edit.viewport(), &enter);
        QVERIFY(!enter.isAccepted());
        field.Drop(&picture, QPoint(5, 5), Qt::CopyAction);
        field.edit.setReadOnly(true);
        field.Drop(&outside, QPoint(5, 5), Qt::CopyAction);
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("[x]\none two three"));
    }

    // Data from another program that looks like the field's own (even the marker this
    // field once put in its drags, with its address) is still dropped as a copy.
    void aForeignDragIsNeverAMove()
    {
        Field field(QStringLiteral("one two three"));
        field.Text()->setSelection(0, 4, 8);
        QMimeData foreign;
        foreign.setText(QStringLiteral("two "));
        foreign.setData(QStringLiteral("application/x-linetextedit-source"),
                        QByteArray::number(quintptr(&field.edit)));
        field.Drop(&foreign, field.CharRect(13).topRight() + QPoint(2, 2), Qt::MoveAction);
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("one two threetwo "));
        field.edit.undo();
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("one two three"));
    }

    // A drag held near the bottom edge scrolls down, one near the top scrolls back, and
    // one in the middle or gone leaves the field where it is, as in Qt's fields.
    void aDragNearAnEdgeScrolls()
    {
        QStringList lines;
        for (int i = 0; i < 1000; ++i)
            lines << QString::number(i);
        Field field(lines.join(QLatin1Char('\n')));
        QWidget* view = field.edit.viewport();
        QScrollBar* bar = field.edit.verticalScrollBar();
        QMimeData data;
        data.setText(QStringLiteral("x"));
        const auto hover = [&](QPoint at) {
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
        };
        QDragEnterEvent enter(QPoint(10, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        hover(QPoint(10, view->height() - 3));
        QTRY_VERIFY2(bar->value() >= 3, qPrintable(QString::number(bar->value())));
        hover(QPoint(10, view->height() / 2));
        const int held = bar->value();
        QTest::qWait(300);
        QCOMPARE(bar->value(), held);
        hover(QPoint(10, 2));
        QTRY_VERIFY(bar->value() < held);
        QDragLeaveEvent leave;
        QApplication::sendEvent(view, &leave);
        const int left = bar->value();
        QTest::qWait(300);
        QCOMPARE(bar->value(), left);
    }

    // Dragging past the bottom scrolls faster the farther the pointer is, as in Qt's fields.
    void dragScrollingSpeedsUpWithTheDistance()
    {
        QStringList lines;
        for (int i = 0; i < 100000; ++i)
            lines << QString::number(i);
        const auto rowsIn = [&](int below) {
            Field field;
            field.edit.appendLines(lines);
            field.SetCursor(0);
            QWidget* view = field.edit.viewport();
            QTest::mousePress(view, Qt::LeftButton, {}, QPoint(10, 10));
            const QPoint outside(10, view->height() + below);
            QMouseEvent move(QEvent::MouseMove, QPointF(outside), view->mapToGlobal(QPointF(outside)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
            QTest::qWait(400);
            QTest::mouseRelease(view, Qt::LeftButton, {}, outside);
            return field.edit.selectedText().count(QLatin1Char('\n'));
        };
        const qsizetype near = rowsIn(5);
        const qsizetype far = rowsIn(200);
        QVERIFY2(near >= 1 && far > 4 * near, qPrintable(QStringLiteral("5 px: %1 rows, 200 px: %2").arg(near).arg(far)));
    }

    // A double click past the end of a line selects what Qt's field selects there: the
    // word the line ends with, or nothing after a space or a separator.
    void doubleClicksPastALinesEndAsInQtsField_data()
    {
        QTest::addColumn<QString>("text");
        for (const char* text : {"hello world", "    -42", "a b.", "end  ", "x (y)", "ab😀", "שלום עולם", "e\u0301e\u0301", ""})
            QTest::newRow(text) << QString::fromUtf8(text);
    }
    void doubleClicksPastALinesEndAsInQtsField()
    {
        QFETCH(QString, text);
        Field field(text + QStringLiteral("\nnext"));
        StockField stock(text + QStringLiteral("\nnext"));
        const int at = LogSize().width() - 40;
        QTest::mouseDClick(field.edit.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(at, field.CharRect(0).center().y()));
        const QRect first = stock.edit.cursorRect(QTextCursor(stock.edit.document()->firstBlock()));
        QTest::mouseDClick(stock.edit.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(at, first.center().y()));
        const QTextCursor theirs = stock.edit.textCursor();
        int from = 0, to = 0;
        field.Text()->selection(0, &from, &to);
        if (!field.Text()->selectionCount())
            from = to = field.Cursor();
        QCOMPARE(std::pair(from, to), std::pair(theirs.selectionStart(), theirs.selectionEnd()));
        QCOMPARE(field.Cursor(), theirs.position());
    }

};

BSTREE_TEST_MAIN(LineTextMouseTest)
#include "tst_linetextmouse.moc"
