// Bringing a column of numbers into the grid through the clipboard, and taking one out.
#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>

#include "helpers.h"
#include "platform/grids.h"

namespace {

QStringList Column(const TStringGrid& grid)
{
    QStringList cells;
    for (int r = 0; r < grid.RowCount(); ++r)
        cells << grid.Cell(0, r);
    return cells;
}

void Fill(TStringGrid& grid, const QStringList& cells)
{
    grid.SetRowCount(static_cast<int>(cells.size()));
    for (int r = 0; r < cells.size(); ++r)
        grid.SetCell(0, r, cells[r]);
}

void SetCurrentRow(TStringGrid& grid, int row) { grid.setCurrentIndex(grid.model()->index(row, 0)); }

// Shows the grid and opens the editor on a row's cell; null when no line editor took the focus.
QLineEdit* EditCell(TStringGrid& grid, int row)
{
    grid.show();
    if (!QTest::qWaitForWindowExposed(&grid))
        return nullptr;
    SetCurrentRow(grid, row);
    grid.edit(grid.currentIndex());
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

}  // namespace

class PasteTest : public QObject {
    Q_OBJECT

private slots:
    void pasteFillsTheColumn_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QStringList>("after");

        const QStringList abcd{"a", "b", "c", "d"};
        QTest::newRow("fits") << abcd << 0 << "1\n2" << QStringList{"1", "2", "c", "d"};
        QTest::newRow("grows") << QStringList{"a", "b"} << 0 << "1\n2\n3\n4\n5" << QStringList{"1", "2", "3", "4", "5"};
        QTest::newRow("crlf") << abcd << 0 << "10\r\n20\r\n30\r\n" << QStringList{"10", "20", "30", "d"};
        QTest::newRow("crlf grows") << QStringList{"a"} << 0 << "10\r\n20\r\n30" << QStringList{"10", "20", "30"};
        QTest::newRow("cr") << abcd << 0 << "7\r8\r" << QStringList{"7", "8", "c", "d"};
        QTest::newRow("mixed endings") << abcd << 0 << "1\r\n2\n3\r4" << QStringList{"1", "2", "3", "4"};
        QTest::newRow("one trailing ending ignored") << abcd << 0 << "5\n" << QStringList{"5", "b", "c", "d"};
        QTest::newRow("second trailing ending is a line") << abcd << 0 << "5\n\n" << QStringList{"5", "", "c", "d"};
        QTest::newRow("cr then crlf") << abcd << 0 << "5\r\r\n" << QStringList{"5", "", "c", "d"};
        QTest::newRow("lf cr is two endings") << abcd << 0 << "5\n\r6" << QStringList{"5", "", "6", "d"};
        QTest::newRow("empty lines in the middle") << abcd << 0 << "1\n\n\n2" << QStringList{"1", "", "", "2"};
        QTest::newRow("only an ending") << abcd << 1 << "\n" << QStringList{"a", "", "c", "d"};
        QTest::newRow("from a middle row") << abcd << 2 << "x\ny\nz" << QStringList{"a", "b", "x", "y", "z"};
        QTest::newRow("from the last row") << abcd << 3 << "x\ny" << QStringList{"a", "b", "c", "x", "y"};
        QTest::newRow("empty clipboard") << abcd << 1 << "" << abcd;
        // Stored as typed: the number reading judges them when Set runs.
        QTest::newRow("nothing trimmed or converted")
            << abcd << 0 << QString::fromUtf8("  42 \n\t7\n$FF\nкот\n-0")
            << QStringList{"  42 ", "\t7", "$FF", QString::fromUtf8("кот"), "-0"};
    }
    void pasteFillsTheColumn()
    {
        QFETCH(QStringList, before);
        QFETCH(int, current);
        QFETCH(QString, clipboard);
        QFETCH(QStringList, after);
        TStringGrid grid;
        Fill(grid, before);
        SetCurrentRow(grid, current);
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Column(grid), after);
        // The view sees the rows the grid says it has, with their new texts.
        QCOMPARE(grid.model()->rowCount(), after.size());
        QCOMPARE(grid.model()->index(int(after.size()) - 1, 0).data().toString(), after.back());
        // Nothing moves the current cell; new rows have the designed height.
        QCOMPARE(grid.currentIndex().row(), current);
        QCOMPARE(grid.rowHeight(grid.RowCount() - 1), grid.DefaultRowHeight());
    }

    // A cell holding a key's decimal is kept as the key; every other text, however much it
    // looks like a number, must come back exactly as written, from every way of writing it
    // and to everyone who reads it.
    void cellTextsComeBackExactly_data()
    {
        QTest::addColumn<QString>("text");
        for (const char* text : {"0", "7", "-1", "2147483647", "-2147483648", "1000000", "007", "+7", "-0", " 5",
                                 "5 ", "x10", "$1F", "2147483648", "-2147483649", "12345678901", "00", "-", "",
                                 "1e3", "4 2", "-07", "--1"})
            QTest::newRow(*text ? text : "empty") << QString::fromLatin1(text);
        // Digits of other scripts are digits to Qt, but no key is written with them.
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0663\u0664");
        QTest::newRow("fullwidth digit") << QString::fromUtf8("\uFF17");
    }
    void cellTextsComeBackExactly()
    {
        QFETCH(QString, text);
        TStringGrid grid;
        grid.SetRowCount(4);
        grid.SetCell(0, 0, text);
        QVERIFY(grid.model()->setData(grid.model()->index(1, 0), text, Qt::EditRole));
        SetCurrentRow(grid, 2);
        QGuiApplication::clipboard()->setText(text + QStringLiteral("\n") + text + QStringLiteral("\n"));
        QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Column(grid), QStringList(4, text));
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
        QVERIFY(table && table->tableInterface());
        for (int r = 0; r < 4; ++r) {
            const QModelIndex cell = grid.model()->index(r, 0);
            QCOMPARE(cell.data(Qt::DisplayRole).toString(), text);
            QCOMPARE(cell.data(Qt::EditRole).toString(), text);
            QCOMPARE(table->tableInterface()->cellAt(r, 0)->text(QAccessible::Name), text);
        }
    }

    // A key's cell written over with a text, and back: no text of the one is left in the other.
    void cellChangesBetweenKeyAndText()
    {
        TStringGrid grid;
        Fill(grid, {"5", "x", "6"});
        const QStringList writes{"007", "7", "", "-3", "abc", "abc ", "8"};
        for (const QString& text : writes) {
            grid.SetCell(0, 1, text);
            QCOMPARE(grid.Cell(0, 1), text);
            QCOMPARE(grid.Cell(0, 0), QStringLiteral("5"));
            QCOMPARE(grid.Cell(0, 2), QStringLiteral("6"));
        }
        // Typed over in the editor, a key's cell becomes the text typed.
        QLineEdit* editor = EditCell(grid, 1);
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("8"));
        editor->setText(QStringLiteral("08"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(grid.Cell(0, 1), QStringLiteral("08"));
        // Removed and added back, each row keeps what it held.
        grid.SetRowCount(1);
        grid.SetRowCount(3);
        QCOMPARE(Column(grid), QStringList({"5", "08", "6"}));
    }

    void pasteAndCopyKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("ctrl+v") << int(Qt::Key_V) << int(Qt::ControlModifier);
        QTest::newRow("shift+insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier);
    }
    void pasteAndCopyKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TStringGrid grid;
        Fill(grid, {"a", "b"});
        QGuiApplication::clipboard()->setText(QStringLiteral("1\n2\n3"));
        QTest::keyClick(&grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Column(grid), QStringList({"1", "2", "3"}));

        // Copy takes the current cell only, as it is.
        grid.SetCell(0, 2, QStringLiteral(" 3 "));
        SetCurrentRow(grid, 2);
        QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" 3 "));
        // ...and pasting it back changes nothing.
        QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Column(grid), QStringList({"1", "2", " 3 "}));
    }

    void otherControlKeysDoNotPaste()
    {
        TStringGrid grid;
        Fill(grid, {"a", "b"});
        QGuiApplication::clipboard()->setText(QStringLiteral("1\n2\n3"));
        QTest::keyClick(&grid, Qt::Key_B, Qt::ControlModifier);
        QTest::keyClick(&grid, Qt::Key_V);  // a plain "v" starts editing; the clipboard stays out
        QCOMPARE(grid.RowCount(), 2);
        QCOMPARE(grid.Cell(0, 1), QStringLiteral("b"));
    }

    void cellBeingEditedPastesIntoItsEditor()
    {
        TStringGrid grid;
        Fill(grid, {"a", "b", "c"});
        QLineEdit* editor = EditCell(grid, 1);
        QVERIFY(editor);
        editor->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("77"));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor->text(), QStringLiteral("77"));
        // Only the edited cell changes, and only when the edit ends.
        QCOMPARE(Column(grid), QStringList({"a", "b", "c"}));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(Column(grid), QStringList({"a", "77", "c"}));
    }

    void editingALongCellKeepsItWhole()
    {
        TStringGrid grid;
        const QString longText = QString(40000, u'7') + u'x';
        Fill(grid, {"1", longText});
        QLineEdit* editor = EditCell(grid, 1);
        QVERIFY(editor);
        QCOMPARE(editor->text(), longText);
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_Y);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(grid.Cell(0, 1), longText + u'y');
    }

    void largePasteIsOneChange()
    {
        TStringGrid grid;
        Fill(grid, QStringList(12, QStringLiteral("0")));
        SetCurrentRow(grid, 1);
        const int n = 100000;
        QStringList lines;
        for (int i = 0; i < n; ++i)
            lines << QString::number(i - n / 2);
        QGuiApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

        QAbstractItemModel* model = grid.model();
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);

        QCOMPARE(grid.RowCount(), n + 1);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(reset.size(), 0);
        // The one change covers exactly the rows that were already shown.
        QCOMPARE(changed[0][0].toModelIndex().row(), 1);
        QCOMPARE(changed[0][1].toModelIndex().row(), 11);
        QCOMPARE(grid.Cell(0, 0), QStringLiteral("0"));
        QCOMPARE(grid.Cell(0, 1), lines.front());
        QCOMPARE(grid.Cell(0, n), lines.back());
        QCOMPARE(grid.model()->index(n / 2, 0).data().toString(), lines[n / 2 - 1]);
    }

    void pasteOverwritesTheKeptTextOfRemovedRows()
    {
        TStringGrid grid;
        Fill(grid, {"a", "b", "c", "d"});
        grid.SetRowCount(2);
        SetCurrentRow(grid, 1);
        QGuiApplication::clipboard()->setText(QStringLiteral("x\ny"));
        QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Column(grid), QStringList({"a", "x", "y"}));
        // The row past the paste still comes back with the text it kept.
        grid.SetRowCount(4);
        QCOMPARE(grid.Cell(0, 3), QStringLiteral("d"));
    }

    void pastedColumnFeedsSet()
    {
        Window w;
        w.SetGrid(QStringList{"junk"});
        QGuiApplication::clipboard()->setText(QStringLiteral("50\r\n30\r\n70\r\n20\r\n40\r\n60\r\n80\r\n"));
        QTest::keyClick(w->StringGrid1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->StringGrid1->RowCount(), 7);
        QCOMPARE(w.Logged(w->Button1),
                 QStringList({"        80", "    70", "        60", "50", "        40", "    30", "        20"}));
        QCOMPARE(OutlineText(w->TreeView1->Items), QStringLiteral("50(70(80,60),30(40,20))"));

        // A pasted line that the number reading rejects is shown as it was pasted.
        SetCurrentRow(*w->StringGrid1, 3);
        QGuiApplication::clipboard()->setText(QStringLiteral(" 25 \n"));
        QTest::keyClick(w->StringGrid1, Qt::Key_V, Qt::ControlModifier);
        w.Click(w->Button1);
        QCOMPARE(w.recorder.boxes.size(), size_t(1));
        QCOMPARE(w.recorder.boxes[0].Text, QStringLiteral("' 25 ' is not a valid integer value."));
    }
};

BSTREE_TEST_MAIN(PasteTest)
#include "tst_paste.moc"
