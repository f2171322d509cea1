// The drawing window as a user meets it: how it opens, closes and comes back, that it
// follows every command on the tree, the last command's path, the keys, the link with the
// outline, and what a screen reader is told. What it has in sight is tst_drawingzoom's,
// the images it writes tst_drawingimages's.
#include "drawinghelpers.h"

#include <QAccessible>
#include <QAction>
#include <QPushButton>
#include <functional>

#include "window/treechanges.h"

namespace {

// The events a screen reader is sent about the drawing: the focused child's name.
QStringList& Heard()
{
    // Record is installed as a plain function pointer and has no object to keep results in, so the
    // list is a function static that it shares with the test that reads it.
    static QStringList heard;
    return heard;
}
// Turns an accessibility event into one line of text in Heard(): an announcement gives its
// message, a focus event the name of the child it points at, and other types are dropped so that
// they don't upset the comparison of the list.
void Record(QAccessibleEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Headers before Qt 6.8 have no announcement event, so this branch must be compiled out there.
    // The event carries its own text, so no child is looked up.
    if (event->type() == QAccessible::Announcement) {
        Heard() << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
        return;
    }
#endif
    if (event->type() != QAccessible::Focus)
        return;
    // Nothing else may claim the focus meanwhile: the outline follows without a word.
    if (!qobject_cast<TreeDrawingView*>(event->object())) {
        // The class name goes into the list instead of a node's name, so a focus event from
        // another widget makes the comparison fail and shows which widget sent it. An event
        // without an object ends here too, as "?", since the cast of a null pointer gives null.
        Heard() << QStringLiteral("focus on a %1").arg(event->object() ? event->object()->metaObject()->className() : "?");
        return;
    }
    // The name is read while the event is handled, not after the keys have been sent: by then the
    // current node is another one. An event whose child can't be found is kept as "?" rather than
    // lost.
    QAccessibleInterface* drawing = QAccessible::queryAccessibleInterface(event->object());
    QAccessibleInterface* child = drawing ? drawing->child(event->child()) : nullptr;
    Heard() << (child ? child->text(QAccessible::Name) : QStringLiteral("?"));
}

}  // namespace

// Each test builds its own Window and, where it needs a tree, starts from OpenSeven's keys 50, 30,
// 70, 20, 40, 60 and 80, so tests can run alone or in another order. Qt Test runs a slot once for
// each row of the _data slot of the same name, and QFETCH reads the row's columns by name.
class DrawingTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithCtrlTFromAnyControlAndClosesWithEscapeOrCtrlW_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("ctrlW");
        // The first value is an object name, which the test hands to findChild, so renaming a
        // control in the form breaks its row here.
        QTest::newRow("key field, Escape") << "Edit1" << false;
        QTest::newRow("log, Ctrl+W") << "Memo1" << true;
        QTest::newRow("outline, Escape") << "TreeView1" << false;
        QTest::newRow("grid, Ctrl+W") << "StringGrid1" << true;
    }
    void opensWithCtrlTFromAnyControlAndClosesWithEscapeOrCtrlW()
    {
        QFETCH(QString, control);
        QFETCH(bool, ctrlW);
        Window w;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        // The drawing window is there before it is first opened, only hidden: the pointer is
        // checked first, then that it isn't visible.
        DrawingWindow* d = Drawing(w);
        QVERIFY(d);
        QVERIFY2(!d->isVisible(), "the drawing is open at start");
        auto* target = w->findChild<QWidget*>(control);
        QVERIFY(target);
        target->setFocus();
        // Caption and geometry are taken before the first Ctrl+T, so the comparisons further down
        // cover both key presses.
        const QString caption = w->windowTitle();
        const QRect geometry = w->geometry();
        // The key goes to the control itself, not to the form, so a control that kept Ctrl+T for
        // itself would fail its row.
        QTest::keyClick(target, Qt::Key_T, Qt::ControlModifier);
        QVERIFY2(d->isVisible(), qPrintable("Ctrl+T in " + control + " did not open the drawing"));
        QVERIFY(d->isWindow());
        QCOMPARE(d->windowTitle(), QStringLiteral("Drawing"));
        // The drawing is a window of its own and still a child of the form in Qt's sense, so the
        // form owns it and deletes it.
        QCOMPARE(d->parentWidget(), w.form.get());
        QVERIFY(!d->isModal());
        // Ctrl+T again leaves it open, and the main window is as it was.
        QTest::keyClick(target, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(d->isVisible());
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->geometry(), geometry);
        // QWidget::focusWidget() is the child the form itself remembers as focused, which can be
        // asked for even while the drawing has the keyboard.
        QCOMPARE(w->focusWidget(), target);
        if (ctrlW)
            QTest::keyClick(d->view(), Qt::Key_W, Qt::ControlModifier);
        else
            QTest::keyClick(d->view(), Qt::Key_Escape);
        QVERIFY(!d->isVisible());
    }

    void opensFromTheOutlinesMenuAndClosesWithTheMainWindow()
    {
        Window w;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        QAction* draw = nullptr;
        for (QAction* a : w->TreeView1->actions())
            if (a->text() == QStringLiteral("Draw the tree"))
                draw = a;
        QVERIFY2(draw, "the outline's menu has no \"Draw the tree\"");
        // Under this policy Qt builds the context menu from the widget's own actions, so an action
        // found in actions() is in the menu, and the test needn't pop the menu up.
        QCOMPARE(w->TreeView1->contextMenuPolicy(), Qt::ActionsContextMenu);
        draw->trigger();
        QVERIFY(Drawing(w)->isVisible());
        w->close();
        QVERIFY(!Drawing(w)->isVisible());
    }

    void followsEveryCommand()
    {
        Window w;
        OpenSeven(w);
        DrawingWindow* d = Drawing(w);
        QCOMPARE(DrawnAsRoot(d), QString());
        // Only the start is compared, because a command's report may follow the counts in the same
        // text.
        QVERIFY2(d->statusText().startsWith("7 keys, height 3"), qPrintable(d->statusText()));
        // The steps run in order on one tree, each from what the one before it left, so moving one
        // changes what the later ones test. After each, DrawnAsRoot compares the drawing with the
        // tree under Root and gives back a fault's text, or an empty string when they agree.
        const struct {
            const char* what;
            std::function<void()> run;
        } steps[] = {
            {"Add", [&] { w.Type("45"); w.Click(w->Button9); }},
            {"Delete", [&] { w.Type("30"); w.Click(w->Button7); }},
            {"Balance", [&] { w.Click(w->Button4); }},
            {"a failed Set", [&] { w.SetGrid(QStringList{"5", "3", "x", "9"}); w.Click(w->Button1); }},
            {"Set", [&] { w.SetGrid(QStringList{"1", "2", "3", "4"}); w.Click(w->Button1); }},
            {"DeleteAll", [&] { w.Click(w->Button8); }},
        };
        for (const auto& step : steps) {
            step.run();
            const QString fault = DrawnAsRoot(d);
            QVERIFY2(fault.isEmpty(), qPrintable(QString(step.what) + ": " + fault));
        }
        QCOMPARE(TreeKeys(Root), std::vector<int>{});
        QCOMPARE(d->statusText(), QStringLiteral("The tree is empty"));
        QCOMPARE(w.recorder.boxes.size(), size_t(1));  // the failed Set's error box, nothing else
    }

    // The notice comes once the outline is rebuilt: the drawing's current node has an item.
    void afterACommandTheOutlineAndTheDrawingShareTheCurrentKey()
    {
        Window w;
        OpenSeven(w);
        DrawingWindow* d = Drawing(w);
        // The steps build on each other: 45 has to be added first to stay current through the
        // deletion of 30 and through Balance, and the last step deletes the current key itself.
        const struct {
            const char* what;
            std::function<void()> run;
            int current;
        } steps[] = {
            {"Add 45", [&] { w.Type("45"); w.Click(w->Button9); }, 45},
            {"Delete 30 (45 stays current)", [&] { w.Type("30"); w.Click(w->Button7); }, 45},
            {"Balance", [&] { w.Click(w->Button4); }, 45},
            {"Delete 45 (the root becomes current)", [&] { w.Type("45"); w.Click(w->Button7); }, -1},
        };
        for (const auto& step : steps) {
            step.run();
            // -1 stands for the root. Its key is read after the step has run, since Balance and
            // the deletions may have put another node there.
            const int expected = step.current >= 0 ? step.current : Root->Key;
            QCOMPARE(CurrentKey(d), expected);
            QVERIFY2(OutlineCurrent(w) == QString::number(expected), qPrintable(QString(step.what) + ": " + OutlineCurrent(w)));
        }
    }

    void theListingsAreToldWhichListing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("status");
        QTest::newRow("pre-order") << "Button3" << int(TreeCommand::ListPreOrder) << "Listed the keys in pre-order";
        QTest::newRow("in-order") << "Button10" << int(TreeCommand::ListInOrder) << "Listed the keys in in-order";
        QTest::newRow("post-order") << "Button11" << int(TreeCommand::ListPostOrder) << "Listed the keys in post-order";
    }
    void theListingsAreToldWhichListing()
    {
        QFETCH(QString, button);
        QFETCH(int, command);
        QFETCH(QString, status);
        Window w;
        OpenSeven(w);
        // A Find comes first so that the drawing has a path to lose: looking for 45 passes 50, 30
        // and 40. The empty path checked at the end then shows that the listing cleared it.
        w.Type("45");
        w.Click(w->Button2);
        QList<int> told;
        // Connected after the Find, so told holds what the listing alone sends. The lambda writes
        // to a local list, hence the disconnect before the checks.
        const auto connection = QObject::connect(&TreeChanges::instance(), &TreeChanges::commandRan,
                                                 [&](TreeCommand c, bool, std::int32_t) { told << int(c); });
        // Qt 6.8 finds children only by a class that declares Q_OBJECT, which TButton does not.
        auto* listing = static_cast<TButton*>(w->findChild<QPushButton*>(button));
        QVERIFY2(listing, qPrintable(button));
        w.Click(listing);
        QObject::disconnect(connection);
        // The whole list is compared, so a listing that is reported twice fails as well as one
        // reported under another command.
        QCOMPARE(told, QList<int>{command});
        QVERIFY2(Drawing(w)->statusText().endsWith(status), qPrintable(Drawing(w)->statusText()));
        QVERIFY(Drawing(w)->view()->marks().path.empty());
    }

    void closedItCostsNothingAndOpeningLaysOutTheTree()
    {
        Window w;
        OpenSeven(w);
        DrawingWindow* d = Drawing(w);
        d->close();
        w.SetGrid(QStringList{"1", "2"});
        w.Click(w->Button1);
        w.Type("2");
        w.Click(w->Button2);
        QCOMPARE(d->view()->layout().size(), 0);  // given back on closing, and nothing laid out while closed
        QTest::keyClick(w->Edit1, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(DrawnAsRoot(d), QString());
        // The last command's path shows on opening.
        QCOMPARE(PathKeys(d), QList<int>({1, 2}));
    }

    // Closed, the window holds neither the tree's layout nor a command's steps, and opened
    // again it shows the tree and the last command's path as it did; hidden only with the
    // main window, it keeps them.
    void closingGivesBackTheLayoutAndTheSteps()
    {
        Window w;
        OpenSeven(w);
        DrawingWindow* d = Drawing(w);
        std::vector<int> rows;
        // 211 is prime and i stays below it, so the 200 keys are distinct and come out of order:
        // 0, 37, 74, 111, 148, 185, 11 and so on. The node count of 200 checked at the end rests
        // on this.
        for (int i = 0; i < 200; ++i)
            rows.push_back((i * 37) % 211);
        d->steps()->bar()->showStepsBox()->setChecked(true);
        w.SetGrid(rows);
        w.Click(w->Button1);
        QTest::keyClick(d->view(), Qt::Key_Comma);  // into Set's steps, made now
        QVERIFY(d->steps()->model().count() > 200);
        QVERIFY(d->view()->layout().bytes() > 0);
        // The window system activates windows in its own time, so the main window is waited for
        // before Ctrl+T is sent to its key field.
        const auto reopen = [&] {
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
            QTest::keyClick(w->Edit1, Qt::Key_T, Qt::ControlModifier);
            QVERIFY(d->isVisible());
        };
        // What must hold after closing by either way used below, close() and Escape. Bytes are
        // checked beside the size because an emptied container can report no elements and still
        // hold its memory.
        const auto closed = [&] {
            QVERIFY(!d->isVisible());
            QCOMPARE(d->view()->layout().bytes(), std::size_t(0));
            QCOMPARE(d->view()->layout().size(), 0);
            QVERIFY(d->view()->marks().path.empty());
            QCOMPARE(d->steps()->model().count(), 0);
            // The steps' model is measured against a newly made TreeSteps rather than against
            // zero, so whatever an empty one counts for itself is allowed.
            QCOMPARE(d->steps()->model().bytes(), TreeSteps().bytes());
            QVERIFY(!d->steps()->hasSteps());
        };
        d->close();
        closed();
        reopen();
        QCOMPARE(DrawnAsRoot(d), QString());
        // The path of a command run while it was open comes back with it.
        d->steps()->bar()->showStepsBox()->setChecked(false);
        w.Type("37");
        w.Click(w->Button2);
        const QList<int> path = PathKeys(d);
        // 37 is the second key of the rows, hung directly under the root 0, so its path is 0, 37.
        QCOMPARE(path.size(), 2);
        QTest::keyClick(d->view(), Qt::Key_Escape);
        closed();
        reopen();
        QCOMPARE(DrawnAsRoot(d), QString());
        QCOMPARE(PathKeys(d), path);
        // Here the drawing is hidden along with the main window and not closed, so the same layout
        // and path must still be there. The hiding arrives through the window system, hence the
        // wait.
        w->showMinimized();
        QTRY_VERIFY(!d->isVisible());
        QCOMPARE(d->view()->layout().size(), 200);
        QCOMPARE(PathKeys(d), path);
    }

    void highlightsTheLastCommandsPath_data()
    {
        // path holds the keys passed from the root down, and missing tells whether the command's
        // key is absent from the tree once the command has run. That makes it true for a Delete
        // that worked: 20 is gone, and the path 50, 30 ends at its former parent.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<int>>("path");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QString>("status");
        QTest::newRow("Find, found") << "Find" << "40" << QList<int>{50, 30, 40} << false
                                     << "Find 40: path of 3 nodes, ends at 40";
        QTest::newRow("Find, missing") << "Find" << "45" << QList<int>{50, 30, 40} << true
                                       << "Find 45: path of 3 nodes, 45 is not in the tree";
        QTest::newRow("Add, a duplicate") << "Add" << "30" << QList<int>{50, 30} << false
                                          << "Add 30: path of 2 nodes, ends at 30";
        // The $ marks hexadecimal: 2D is 2 * 16 + 13 = 45. The report gives the key in decimal,
        // however it was typed.
        QTest::newRow("Add, new, written in hex") << "Add" << "$2D" << QList<int>{50, 30, 40, 45} << false
                                                  << "Add 45: path of 4 nodes, ends at 45";
        QTest::newRow("Delete: where it was") << "Delete" << "20" << QList<int>{50, 30} << true
                                              << "Delete 20: path of 2 nodes, 20 is not in the tree";
        // From here on the rows hold text that gives no key. Their empty status doesn't mean an
        // empty status line: the test takes it as "no command reported", which it sees by the
        // missing colon.
        QTest::newRow("an unreadable key") << "Find" << "<b>x</b>" << QList<int>{} << false << "";
        QTest::newRow("a million digits") << "Add" << QString(1000000, u'7') << QList<int>{} << false << "";
        QTest::newRow("direction controls and NUL") << "Delete" << (QString(QChar(0x202e)) + "40" + QChar(0)) << QList<int>{}
                                                    << false << "";
    }
    void highlightsTheLastCommandsPath()
    {
        QFETCH(QString, command);
        QFETCH(QString, key);
        QFETCH(QList<int>, path);
        QFETCH(bool, missing);
        QFETCH(QString, status);
        Window w;
        OpenSeven(w);
        DrawingWindow* d = Drawing(w);
        QVERIFY(d->view()->marks().path.empty());
        w.Type(key);
        // Button2 is Find, Button9 Add and Button7 Delete. A command name other than the first two
        // falls through to Delete, so a new kind of row needs its own case here.
        w.Click(command == "Find" ? w->Button2 : command == "Add" ? w->Button9 : w->Button7);
        QCOMPARE(PathKeys(d), path);
        QCOMPARE(d->view()->marks().missing, missing);
        if (status.isEmpty())
            QVERIFY2(!d->statusText().contains(':'), qPrintable(d->statusText()));
        else
            QVERIFY2(d->statusText().endsWith(status), qPrintable(d->statusText()));
        // Set, Balance and DeleteAll highlight nothing.
        w.Click(w->Button4);
        QVERIFY(d->view()->marks().path.empty());
    }

    void keysMoveTheCurrentNodeAndTheOutlineFollows()
    {
        Window w;
        OpenSeven(w);
        DrawingWindow* d = Drawing(w);
        TreeDrawingView* v = d->view();
        v->setFocus();
        QCOMPARE(CurrentKey(d), 50);  // the root, when the outline has no current item
        // The third and sixth moves go nowhere: 40 has no left child and 50 has no parent, so the
        // current node stays. The others walk 50, 30, 40, back up to 50, then 70, 60 and home to
        // the root.
        const struct {
            Qt::Key key;
            int current;
        } moves[] = {{Qt::Key_Left, 30}, {Qt::Key_Right, 40}, {Qt::Key_Left, 40},
                     {Qt::Key_Up, 30},   {Qt::Key_Up, 50},   {Qt::Key_Up, 50},    {Qt::Key_Right, 70},
                     {Qt::Key_Left, 60}, {Qt::Key_Home, 50}};
        for (const auto& m : moves) {
            QTest::keyClick(v, m.key);
            QCOMPARE(CurrentKey(d), m.current);
            // The outline's current item is the same key.
            QCOMPARE(w->TreeView1->ItemAt(w->TreeView1->currentIndex())->Text(), QString::number(m.current));
        }
        // And the other way: the outline's current item becomes the drawing's.
        for (const char* key : {"20", "80", "50"}) {
            // Looks through the top-level rows of the outline's model for the one whose text is
            // the key. The keys tried are a leaf on either side of the tree and the root.
            QModelIndex at;
            for (int row = 0; row < w->TreeView1->model()->rowCount(); ++row)
                if (w->TreeView1->model()->index(row, 0).data().toString() == key)
                    at = w->TreeView1->model()->index(row, 0);
            w->TreeView1->setCurrentIndex(at);
            QCOMPARE(CurrentKey(d), QString(key).toInt());
        }
        // A click on a node makes it current.
        v->showStart();
        // find() turns a key into the node's index, which is what nodeRect() takes. The rectangle
        // is in the viewport's coordinates, so the click is sent to the viewport and not to the
        // view.
        const int sixty = v->layout().find(60);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->nodeRect(sixty).center().toPoint());
        QCOMPARE(CurrentKey(d), 60);
    }

    void screenReadersReadTheDrawingAndItsCurrentNode()
    {
        Window w;
        OpenSeven(w);
        TreeDrawingView* v = Drawing(w)->view();
        // The interface is asked for directly, so this test needs neither a screen reader nor an
        // accessibility bus, unlike the next one, which waits for events.
        QAccessibleInterface* drawing = QAccessible::queryAccessibleInterface(v);
        QVERIFY(drawing);
        QCOMPARE(drawing->text(QAccessible::Name), QStringLiteral("Tree drawing"));
        QCOMPARE(drawing->text(QAccessible::Description), QStringLiteral("7 keys, height 3"));
        Drawing(w)->activateWindow();
        v->setFocus();
        QTRY_VERIFY(v->hasFocus());
        const struct {
            Qt::Key key;
            const char* name;
        } moves[] = {{Qt::Key_Left, "30, depth 1, left child 20, right child 40"},
                     {Qt::Key_Left, "20, depth 2, no children"},
                     {Qt::Key_Home, "50, depth 0, left child 30, right child 70"}};
        for (const auto& m : moves) {
            QTest::keyClick(v, m.key);
            QAccessibleInterface* node = drawing->focusChild();
            QVERIFY(node);
            QCOMPARE(node->role(), QAccessible::TreeItem);
            QVERIFY(node->state().focused);
            QCOMPARE(node->text(QAccessible::Name), QString::fromUtf8(m.name));
            // Three different nodes are reached and each is child 0 while it is current: the index
            // follows the current node, not a place in the tree.
            QCOMPARE(drawing->indexOfChild(node), 0);
        }
        // 7 goes below 50, 30 and 20, to depth 3, which makes the height 4. The second click adds
        // the same text again and must leave the count at 8.
        w.Type("7");
        w.Click(w->Button9);
        w.Click(w->Button9);  // a duplicate changes nothing
        QCOMPARE(drawing->text(QAccessible::Description), QStringLiteral("8 keys, height 4"));
    }

    // Run by tests/a11y_check.py, where the accessibility bus makes events go out.
    void screenReadersHearEachNodeAsItBecomesCurrent()
    {
        Window w;
        OpenSeven(w);
        // The platform is tested first, so an offscreen run is skipped at once instead of waiting
        // ten seconds for a bus.
        if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
            !QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            QSKIP("events go out only with the accessibility bus (tests/a11y_check.py runs this)");
        TreeDrawingView* v = Drawing(w)->view();
        Drawing(w)->activateWindow();
        v->setFocus();
        QTRY_VERIFY(v->hasFocus());
        // The list is cleared and the handler installed once the view has the focus, so the events
        // of opening and activating the window stay out of the list.
        Heard().clear();
        const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&Record);
        QTest::keyClick(v, Qt::Key_Right);
        QTest::keyClick(v, Qt::Key_Left);
        QTest::keyClick(v, Qt::Key_Left);  // 60 has no left child
        QTest::keyClick(v, Qt::Key_Up);
        // Put back before the comparison, because a failing QCOMPARE returns from the test and
        // would leave Record installed for the tests after it.
        QAccessible::installUpdateHandler(previous);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        const QString noLeft = QStringLiteral("no left child");
#else
        const QString noLeft = QStringLiteral("60, depth 2, no children");  // said again
#endif
        // From the root 50, Right goes to 70 and Left to 60. The second Left finds no child and is
        // the entry that differs between Qt versions, and Up returns to 70. Four keys must give
        // exactly four entries.
        QCOMPARE(Heard(), QStringList({"70, depth 1, left child 60, right child 80", "60, depth 2, no children", noLeft,
                                       "70, depth 1, left child 60, right child 80"}));
    }

    void minimisingTheMainWindowHidesTheDrawingTillItComesBack()
    {
        Window w;
        OpenSeven(w);
        DrawingWindow* d = Drawing(w);
        w->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(!d->isVisible());
        w->setWindowState(Qt::WindowNoState);
        w->show();
        // Ctrl+T isn't sent again: the drawing has to come back by itself with the main window,
        // showing the same tree as Root.
        QTRY_VERIFY(d->isVisible());
        QCOMPARE(DrawnAsRoot(d), QString());
        w->close();
        // Closing the main window must hide the drawing before close() returns, so this is checked
        // at once, where the minimising above is waited for.
        QVERIFY(!d->isVisible());
    }

    void reopensWhereItWasLeft()
    {
        Window w;
        OpenSeven(w);
        DrawingWindow* d = Drawing(w);
        // The move is relative to where the window stands and differs in x and y, so neither the
        // old place nor swapped coordinates would pass.
        const QPoint moved = d->pos() + QPoint(37, 41);
        d->move(moved);
        d->close();
        QTest::keyClick(w->Edit1, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(d->isVisible());
        QCOMPARE(d->pos(), moved);
    }
};

// The class has Q_OBJECT inside a .cpp, so moc's output is included after it, where the class is
// fully declared.
BSTREE_TEST_MAIN(DrawingTest)
#include "tst_drawing.moc"
