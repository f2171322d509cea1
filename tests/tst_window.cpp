// The main window as it opens: layout, captions, tab order, start values and the row
// buttons.
#include <QHeaderView>
#include <QScrollBar>

#include "helpers.h"

// Checks the main form from outside, by building it, reading its controls' properties and clicking
// two of its buttons. Each slot makes its own form, so none depends on what another left behind.
// Slots that need real visibility, focus or scroll ranges show the window and wait for it first;
// the others read the form straight after construction. The random start values are tested by
// comparing forms built under different clock values.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void layoutMatchesTheDesign()
    {
        Window w;
        // The order of the rows matters as well as their contents, because the tab order check
        // below walks them in sequence. A caption marks a row as a button: only those rows are
        // cast to QPushButton, so a control of another kind must keep nullptr here.
        const struct {
            QWidget* control;
            const char* name;
            QRect geometry;
            const char* caption;
        } table[] = {
            {w->TreeView1, "TreeView1", {448, 8, 193, 265}, nullptr},
            {w->Button1, "Button1", {16, 392, 75, 25}, "Set"},
            {w->StringGrid1, "StringGrid1", {8, 8, 89, 321}, nullptr},
            {w->Memo1, "Memo1", {168, 136, 273, 305}, nullptr},
            {w->Button2, "Button2", {272, 64, 65, 25}, "Find"},
            {w->Edit1, "Edit1", {200, 32, 217, 21}, nullptr},
            {w->Button3, "Button3", {456, 288, 57, 25}, "Прямой"},
            {w->Button4, "Button4", {520, 328, 75, 25}, "Balance"},
            {w->Button5, "Button5", {16, 344, 33, 25}, "+"},
            {w->Button6, "Button6", {56, 344, 33, 25}, "-"},
            {w->Button7, "Button7", {352, 64, 57, 25}, "Delete"},
            {w->Button8, "Button8", {520, 368, 75, 25}, "DeleteAll"},
            {w->Button9, "Button9", {200, 64, 57, 25}, "Add"},
            {w->Button10, "Button10", {520, 288, 75, 25}, "Возрастание"},
            {w->Button11, "Button11", {608, 288, 65, 25}, "Обратный"},
        };
        // isVisible() is true only once the window holding the control is shown, so this must come
        // before the loop.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        for (const auto& row : table) {
            QCOMPARE(row.control->objectName(), QString::fromLatin1(row.name));
            QVERIFY2(row.control->geometry() == row.geometry, row.name);
            QVERIFY2(row.control->isVisible(), row.name);
            if (row.caption)
                QCOMPARE(static_cast<QPushButton*>(row.control)->text(), QString::fromUtf8(row.caption));
            // Every caption fits its button in the window's font.
            if (row.caption) {
                const auto* b = static_cast<QPushButton*>(row.control);
                // Four pixels of the width are kept free: a 57-pixel button leaves 53 for its
                // text.
                QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= b->width() - 4, row.name);
            }
        }
        // Tab order: the table's order, then round again.
        for (size_t i = 0; i < std::size(table); ++i) {
            // The remainder closes the ring: for the last row, i = 14, (14 + 1) % 15 is 0, so
            // Button11 must lead back to TreeView1.
            QWidget* next = table[(i + 1) % std::size(table)].control;
            // Qt's focus chain also holds widgets that Tab passes over, so the walk skips those
            // without Qt::TabFocus. It stops at the first one Tab would reach, and an unexpected
            // tab stop between two rows therefore fails the check.
            QWidget* w2 = table[i].control->nextInFocusChain();
            while (w2 != next && !(w2->focusPolicy() & Qt::TabFocus))
                w2 = w2->nextInFocusChain();
            QVERIFY2(w2 == next, table[i].name);
        }
        QCOMPARE(w->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(w->ClientArea()->size(), QSize(688, 453));
        QCOMPARE(w->size(), QSize(688, 453));
        QCOMPARE(w->pos(), QPoint(192, 114));
    }

    void controlsStartAsDesigned()
    {
        Window w;
        QCOMPARE(w->StringGrid1->RowCount(), 12);
        QCOMPARE(w->StringGrid1->ColCount(), 1);
        QCOMPARE(w->StringGrid1->columnWidth(0), 64);
        for (int r = 0; r < 12; ++r)
            QCOMPARE(w->StringGrid1->rowHeight(r), 24);
        QVERIFY(w->StringGrid1->horizontalHeader()->isHidden());
        QVERIFY(w->StringGrid1->verticalHeader()->isHidden());
        QCOMPARE(w.LogFrom(0), QStringList{QStringLiteral("Memo1")});
        QCOMPARE(w->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(w->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(!w->Memo1->isReadOnly());
        QCOMPARE(w->Edit1->Text(), QString());
        QCOMPARE(w->TreeView1->Items->Count(), 0);
        QCOMPARE(w->TreeView1->Indent(), 19);
        QVERIFY(w->TreeView1->HideSelection());
        QVERIFY(w->TreeView1->editTriggers() & QAbstractItemView::EditKeyPressed);
        QCOMPARE(Root, nullptr);
    }

    void firstFocusIsTheOutline()
    {
        Window w;
        w->show();
        w->activateWindow();
        // QApplication::focusWidget() is null while no window of the program has the focus, so
        // activation has to be complete before it is read.
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->TreeView1));
    }

    void smallerWindowScrolls()
    {
        Window w;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        w->resize(300, 200);
        // Runs the event loop for a moment, so that the scroll bar ranges can follow the new size.
        QTest::qWait(20);
        QVERIFY(w->horizontalScrollBar()->maximum() > 0);
        QVERIFY(w->verticalScrollBar()->maximum() > 0);
        // The button ends at x = 608 + 65 = 673, well beyond the 300-pixel window: it must be
        // reached by scrolling, not moved or shrunk to fit.
        QCOMPARE(w->Button11->geometry(), QRect(608, 288, 65, 25));
    }

    void startValuesAreRandomTwoDigitNumbers()
    {
        QStringList first;
        {
            Window w;
            for (int r = 0; r < 12; ++r) {
                const QString cell = w->StringGrid1->Cells[0][r];
                bool ok = false;
                const int v = cell.toInt(&ok);
                // Comparing with the number written back rejects text that toInt() accepts in
                // another form, such as "07" or "+7".
                QVERIFY2(ok && v >= 0 && v <= 99 && cell == QString::number(v), qPrintable(cell));
                first << cell;
            }
        }
        // The same second gives the same numbers; another second other numbers.
        Window same;
        QStringList again;
        for (int r = 0; r < 12; ++r)
            again << QString(same->StringGrid1->Cells[0][r]);
        QCOMPARE(again, first);
        // The clock has to change before the next form is constructed, since its cells are read
        // with no further step.
        SetRandomizeClock([] { return Window::FixedTime + 1; });
        TForm1 other;
        QStringList different;
        for (int r = 0; r < 12; ++r)
            different << QString(other.StringGrid1->Cells[0][r]);
        // One differing cell is enough; single cells may coincide by chance.
        QVERIFY(different != first);
    }

    void rowButtons()
    {
        Window w;
        // Copied now, because the clicks below remove this row before its text is compared.
        const QString row11 = w->StringGrid1->Cells[0][11];
        w.Click(w->Button5);
        QCOMPARE(w->StringGrid1->RowCount(), 13);
        QCOMPARE(QString(w->StringGrid1->Cells[0][12]), QString());
        QCOMPARE(w->StringGrid1->rowHeight(12), 24);
        // Twelve clicks take the 13 rows down to one; the other eight must leave that last row in
        // place.
        for (int i = 0; i < 20; ++i)
            w.Click(w->Button6);
        QCOMPARE(w->StringGrid1->RowCount(), 1);
        // 1 + 11 gives 12 rows again, so row 11 is back and must show the text it had before it
        // was removed.
        for (int i = 0; i < 11; ++i)
            w.Click(w->Button5);
        QCOMPARE(QString(w->StringGrid1->Cells[0][11]), row11);
        QCOMPARE(w.LogFrom(0), QStringList{QStringLiteral("Memo1")});
    }
};

BSTREE_TEST_MAIN(WindowTest)
#include "tst_window.moc"
