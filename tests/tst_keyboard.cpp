// The window without a mouse: Tab walks every control in the designed order and leaves
// each one, Space, Return and Enter press the focused button, and every control has a
// name to speak.
#include <QAccessible>
#include <QLineEdit>

#include "helpers.h"

namespace {

// The controls in tab order.
std::vector<QWidget*> TabOrder(const Window& w)
{
    return {w->TreeView1, w->Button1, w->StringGrid1, w->Memo1,  w->Button2,
            w->Edit1,     w->Button3, w->Button4,     w->Button5, w->Button6,
            w->Button7,   w->Button8, w->Button9,     w->Button10, w->Button11};
}

QString Name(QWidget* widget)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
    return a ? a->text(QAccessible::Name) : QStringLiteral("<none>");
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void tabWalksEveryControlInOrder_data()
    {
        QTest::addColumn<bool>("backward");
        QTest::newRow("tab") << false;
        QTest::newRow("shift+tab") << true;
    }
    void tabWalksEveryControlInOrder()
    {
        QFETCH(bool, backward);
        Window w;
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        const std::vector<QWidget*> order = TabOrder(w);
        const int n = static_cast<int>(order.size());
        // Typing in the log, moving in the grid and the outline before leaving them must
        // not keep Tab there.
        w->Edit1->SetText(QStringLiteral("5"));
        w.Click(w->Button9);
        QCOMPARE(QApplication::focusWidget(), order[0]);
        for (int step = 1; step <= n; ++step) {
            QWidget* from = QApplication::focusWidget();
            if (from == w->Memo1)
                QTest::keyClicks(from, QStringLiteral("typed"));
            if (from == w->StringGrid1 || from == w->TreeView1)
                QTest::keyClick(from, Qt::Key_Down);
            QTest::keyClick(from, Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier);
            const int expected = backward ? (n - step) % n : step % n;
            QVERIFY2(QApplication::focusWidget() == order[expected],
                     qPrintable(QStringLiteral("after %1 the focus is on %2, not %3")
                                    .arg(from->objectName(), QApplication::focusWidget()->objectName(),
                                         order[expected]->objectName())));
        }
        // Tab moved the focus; it typed nothing.
        QVERIFY(!w->Memo1->toPlainText().contains(QLatin1Char('\t')));
        QVERIFY(w->Memo1->toPlainText().contains(QStringLiteral("typed")));
    }

    void spacePressesTheFocusedButton()
    {
        Window w;
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        w->Button5->setFocus();
        QTest::keyClick(w->Button5, Qt::Key_Space);
        QCOMPARE(w->StringGrid1->RowCount(), 13);
        w->Edit1->SetText(QStringLiteral("7"));
        w->Button2->setFocus();
        QCOMPARE(w.LogCount(), 1);
        QTest::keyClick(w->Button2, Qt::Key_Space);
        QCOMPARE(w.LogFrom(1), QStringList{QString::fromUtf8("Элемента 7 нет!")});
    }

    // The keys that press a button, each from the keyboard's main block and the keypad.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        const auto press = [&](QWidget* widget) {
            QTest::keyClick(widget, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        };
        Window w;
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));

        // Type 3, Shift+Tab back to "Find", press the key: it finds.
        w->Edit1->setFocus();
        QTest::keyClicks(w->Edit1, QStringLiteral("3"));
        QTest::keyClick(w->Edit1, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), w->Button2);
        press(w->Button2);
        QCOMPARE(w.LogFrom(1), QStringList{QString::fromUtf8("Элемента 3 нет!")});
        // And "+" adds a row.
        w->Button5->setFocus();
        press(w->Button5);
        QCOMPARE(w->StringGrid1->RowCount(), 13);

        // No button is a default that the key presses from elsewhere: in the key field it
        // runs nothing,
        const int logged = w.LogCount();
        w->Edit1->setFocus();
        press(w->Edit1);
        QCOMPARE(w.LogCount(), logged);
        QVERIFY(w.recorder.boxes.empty());
        // in the grid it ends the editing of a cell and stores it, and nothing more,
        w->StringGrid1->setFocus();
        w->StringGrid1->setCurrentIndex(w->StringGrid1->model()->index(0, 0));
        w->StringGrid1->edit(w->StringGrid1->currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText(QStringLiteral("41"));
        press(editor);
        QTRY_COMPARE(QString(w->StringGrid1->Cells[0][0]), QStringLiteral("41"));
        QCOMPARE(QApplication::focusWidget(), w->StringGrid1);
        QCOMPARE(w.LogCount(), logged);
        QCOMPARE(Root, nullptr);
        // and in the log it starts a new line.
        w->Memo1->setFocus();
        const qsizetype breaks = w->Memo1->toPlainText().count(QLatin1Char('\n'));
        press(w->Memo1);
        QCOMPARE(w->Memo1->toPlainText().count(QLatin1Char('\n')), breaks + 1);
        QVERIFY(w.recorder.boxes.empty());
    }

    void everyControlHasAName()
    {
        Window w;
        const char* names[] = {"Tree",   "Set",    "Numbers", "Log",       "Find",
                               "Key",    "Прямой", "Balance", "+",         "-",
                               "Delete", "DeleteAll", "Add", "Возрастание", "Обратный"};
        const std::vector<QWidget*> order = TabOrder(w);
        for (size_t i = 0; i < order.size(); ++i)
            QCOMPARE(Name(order[i]), QString::fromUtf8(names[i]));
        // The window itself is announced as one, with its caption.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w.form.get());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Form1"));
        // The row buttons' symbols say little on their own.
        for (QWidget* b : {static_cast<QWidget*>(w->Button5), static_cast<QWidget*>(w->Button6)})
            QVERIFY(!QAccessible::queryAccessibleInterface(b)->text(QAccessible::Description).isEmpty());
    }
};

BSTREE_TEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
