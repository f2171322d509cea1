// The drawing window as a user meets it: how it opens and closes, that it follows every
// command on the tree, the last command's path, the keys, the link with the outline, what a
// screen reader is told, and the images it writes.
#include "helpers.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <climits>
#include <random>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include "fullstorage.h"
#include "platform/comctrls.h"
#include "samples.h"
#include "widgets/drawing/treedrawingview.h"
#include "widgets/steps/treestepsbar.h"
#include "window/drawingsteps.h"
#include "window/drawingwindow.h"
#include "window/treechanges.h"

namespace {

const std::vector<int>& Seven = SevenKeys;

// The drawing as these tests meet it: each command shown at once, as with "Show steps" off
// (the steps have tests of their own).
DrawingWindow* Drawing(Window& w)
{
    auto* d = w->findChild<DrawingWindow*>();
    if (d)
        d->steps()->bar()->showStepsBox()->setChecked(false);
    return d;
}

// The layout's keys in order and its rows, against the tree Root holds now.
QString DrawnAsRoot(const DrawingWindow* d)
{
    const TreeDrawingLayout& l = d->view()->layout();
    std::vector<int> keys;
    for (int i = 0; i < l.size(); ++i)
        keys.push_back(l.at(i).key);
    if (keys != TreeKeys(Root))
        return QStringLiteral("the drawing holds %1 keys, the tree %2").arg(keys.size()).arg(TreeKeys(Root).size());
    if (l.height() != TreeHeight(Root))
        return QStringLiteral("the drawing has %1 rows, the tree %2 levels").arg(l.height()).arg(TreeHeight(Root));
    if ((l.root() < 0) != (Root == nullptr) || (Root && l.at(l.root()).key != Root->Key))
        return QStringLiteral("the drawing's root is not the tree's");
    return {};
}

QList<int> PathKeys(const DrawingWindow* d)
{
    QList<int> keys;
    for (int i : d->view()->marks().path)
        keys << d->view()->layout().at(i).key;
    return keys;
}

int CurrentKey(const DrawingWindow* d)
{
    const int c = d->view()->current();
    return c < 0 ? INT_MIN : d->view()->layout().at(c).key;
}

QString OutlineCurrent(Window& w)
{
    const TTreeNode* item = w->TreeView1->ItemAt(w->TreeView1->currentIndex());
    return item ? item->Text() : QStringLiteral("(none)");
}

// The events a screen reader is sent about the drawing: the focused child's name.
QStringList& Heard()
{
    static QStringList heard;
    return heard;
}
void Record(QAccessibleEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        Heard() << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
        return;
    }
#endif
    if (event->type() != QAccessible::Focus)
        return;
    // Nothing else may claim the focus meanwhile: the outline follows without a word.
    if (!qobject_cast<TreeDrawingView*>(event->object())) {
        Heard() << QStringLiteral("focus on a %1").arg(event->object() ? event->object()->metaObject()->className() : "?");
        return;
    }
    QAccessibleInterface* drawing = QAccessible::queryAccessibleInterface(event->object());
    QAccessibleInterface* child = drawing ? drawing->child(event->child()) : nullptr;
    Heard() << (child ? child->text(QAccessible::Name) : QStringLiteral("?"));
}

}  // namespace

class DrawingTest : public QObject {
    Q_OBJECT

private:
    // A shown main window with the seven keys set and the drawing open.
    void openSeven(Window& w)
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        w.SetGrid(Seven);
        w.Click(w->Button1);
        // Shortcuts go to the active window (on a real X server this takes a moment).
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QTest::keyClick(w->Edit1, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(Drawing(w)->isVisible());
        Drawing(w)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Drawing(w)));
    }

private slots:
    void opensWithCtrlTFromAnyControlAndClosesWithEscapeOrCtrlW_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("ctrlW");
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
        DrawingWindow* d = Drawing(w);
        QVERIFY(d);
        QVERIFY2(!d->isVisible(), "the drawing is open at start");
        auto* target = w->findChild<QWidget*>(control);
        QVERIFY(target);
        target->setFocus();
        const QString caption = w->windowTitle();
        const QRect geometry = w->geometry();
        QTest::keyClick(target, Qt::Key_T, Qt::ControlModifier);
        QVERIFY2(d->isVisible(), qPrintable("Ctrl+T in " + control + " did not open the drawing"));
        QVERIFY(d->isWindow());
        QCOMPARE(d->windowTitle(), QStringLiteral("Drawing"));
        QCOMPARE(d->parentWidget(), w.form.get());
        QVERIFY(!d->isModal());
        // Ctrl+T again leaves it open, and the main window is as it was.
        QTest::keyClick(target, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(d->isVisible());
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->geometry(), geometry);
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
        QCOMPARE(w->TreeView1->contextMenuPolicy(), Qt::ActionsContextMenu);
        draw->trigger();
        QVERIFY(Drawing(w)->isVisible());
        w->close();
        QVERIFY(!Drawing(w)->isVisible());
    }

    void followsEveryCommand()
    {
        Window w;
        openSeven(w);
        DrawingWindow* d = Drawing(w);
        QCOMPARE(DrawnAsRoot(d), QString());
        QVERIFY2(d->statusText().startsWith("7 keys, height 3"), qPrintable(d->statusText()));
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
        openSeven(w);
        DrawingWindow* d = Drawing(w);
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
        openSeven(w);
        w.Type("45");
        w.Click(w->Button2);
        QList<int> told;
        const auto connection = QObject::connect(&TreeChanges::instance(), &TreeChanges::commandRan,
                                                 [&](TreeCommand c, bool, std::int32_t) { told << int(c); });
        // Qt 6.8 finds children only by a class that declares Q_OBJECT, which TButton does not.
        auto* listing = static_cast<TButton*>(w->findChild<QPushButton*>(button));
        QVERIFY2(listing, qPrintable(button));
        w.Click(listing);
        QObject::disconnect(connection);
        QCOMPARE(told, QList<int>{command});
        QVERIFY2(Drawing(w)->statusText().endsWith(status), qPrintable(Drawing(w)->statusText()));
        QVERIFY(Drawing(w)->view()->marks().path.empty());
    }

    void closedItCostsNothingAndOpeningLaysOutTheTree()
    {
        Window w;
        openSeven(w);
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
        openSeven(w);
        DrawingWindow* d = Drawing(w);
        std::vector<int> rows;
        for (int i = 0; i < 200; ++i)
            rows.push_back((i * 37) % 211);
        d->steps()->bar()->showStepsBox()->setChecked(true);
        w.SetGrid(rows);
        w.Click(w->Button1);
        QTest::keyClick(d->view(), Qt::Key_Comma);  // into Set's steps, made now
        QVERIFY(d->steps()->model().count() > 200);
        QVERIFY(d->view()->layout().bytes() > 0);
        const auto reopen = [&] {
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
            QTest::keyClick(w->Edit1, Qt::Key_T, Qt::ControlModifier);
            QVERIFY(d->isVisible());
        };
        const auto closed = [&] {
            QVERIFY(!d->isVisible());
            QCOMPARE(d->view()->layout().bytes(), std::size_t(0));
            QCOMPARE(d->view()->layout().size(), 0);
            QVERIFY(d->view()->marks().path.empty());
            QCOMPARE(d->steps()->model().count(), 0);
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
        QCOMPARE(path.size(), 2);
        QTest::keyClick(d->view(), Qt::Key_Escape);
        closed();
        reopen();
        QCOMPARE(DrawnAsRoot(d), QString());
        QCOMPARE(PathKeys(d), path);
        w->showMinimized();
        QTRY_VERIFY(!d->isVisible());
        QCOMPARE(d->view()->layout().size(), 200);
        QCOMPARE(PathKeys(d), path);
    }

    void highlightsTheLastCommandsPath_data()
    {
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
        QTest::newRow("Add, new, written in hex") << "Add" << "$2D" << QList<int>{50, 30, 40, 45} << false
                                                  << "Add 45: path of 4 nodes, ends at 45";
        QTest::newRow("Delete: where it was") << "Delete" << "20" << QList<int>{50, 30} << true
                                              << "Delete 20: path of 2 nodes, 20 is not in the tree";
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
        openSeven(w);
        DrawingWindow* d = Drawing(w);
        QVERIFY(d->view()->marks().path.empty());
        w.Type(key);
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
        openSeven(w);
        DrawingWindow* d = Drawing(w);
        TreeDrawingView* v = d->view();
        v->setFocus();
        QCOMPARE(CurrentKey(d), 50);  // the root, when the outline has no current item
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
            QModelIndex at;
            for (int row = 0; row < w->TreeView1->model()->rowCount(); ++row)
                if (w->TreeView1->model()->index(row, 0).data().toString() == key)
                    at = w->TreeView1->model()->index(row, 0);
            w->TreeView1->setCurrentIndex(at);
            QCOMPARE(CurrentKey(d), QString(key).toInt());
        }
        // A click on a node makes it current.
        v->showStart();
        const int sixty = v->layout().find(60);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->nodeRect(sixty).center().toPoint());
        QCOMPARE(CurrentKey(d), 60);
    }

    void screenReadersReadTheDrawingAndItsCurrentNode()
    {
        Window w;
        openSeven(w);
        TreeDrawingView* v = Drawing(w)->view();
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
            QCOMPARE(drawing->indexOfChild(node), 0);
        }
        w.Type("7");
        w.Click(w->Button9);
        w.Click(w->Button9);  // a duplicate changes nothing
        QCOMPARE(drawing->text(QAccessible::Description), QStringLiteral("8 keys, height 4"));
    }

    // Run by tests/a11y_check.py, where the accessibility bus makes events go out.
    void screenReadersHearEachNodeAsItBecomesCurrent()
    {
        Window w;
        openSeven(w);
        if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
            !QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            QSKIP("events go out only with the accessibility bus (tests/a11y_check.py runs this)");
        TreeDrawingView* v = Drawing(w)->view();
        Drawing(w)->activateWindow();
        v->setFocus();
        QTRY_VERIFY(v->hasFocus());
        Heard().clear();
        const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&Record);
        QTest::keyClick(v, Qt::Key_Right);
        QTest::keyClick(v, Qt::Key_Left);
        QTest::keyClick(v, Qt::Key_Left);  // 60 has no left child
        QTest::keyClick(v, Qt::Key_Up);
        QAccessible::installUpdateHandler(previous);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        const QString noLeft = QStringLiteral("no left child");
#else
        const QString noLeft = QStringLiteral("60, depth 2, no children");  // said again
#endif
        QCOMPARE(Heard(), QStringList({"70, depth 1, left child 60, right child 80", "60, depth 2, no children", noLeft,
                                       "70, depth 1, left child 60, right child 80"}));
    }

    void savesPngAndSvgAndAFailureLeavesNothing()
    {
        Window w;
        openSeven(w);
        DrawingWindow* d = Drawing(w);
        QTemporaryDir dir;
        const TreeDrawingLayout& l = d->view()->layout();
        bool partial = true;
        QCOMPARE(d->saveTo(dir.filePath("tree.png"), false, &partial), QString());
        QVERIFY(!partial);
        QImage png(dir.filePath("tree.png"));
        QVERIFY(!png.isNull());
        // At the window's pixel density.
        const qreal ratio = d->devicePixelRatioF();
        QCOMPARE(png.size(), QSize(int(l.width()), int(l.fullHeight())) * ratio);
        // The root's box is drawn where the layout puts it: its border differs from the background.
        const QPoint corner(l.at(l.root()).x, l.rowTop(0) + l.metrics().boxHeight / 2);
        QVERIFY(png.pixel(corner * ratio) != png.pixel(QPoint(1, 1)));

        QCOMPARE(d->saveTo(dir.filePath("tree.svg"), true), QString());
        QFile svg(dir.filePath("tree.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray text = svg.readAll();
        QVERIFY(text.contains("<svg"));
        for (int key : Seven)
            QVERIFY2(text.contains(">" + QByteArray::number(key) + "<"), qPrintable(QString::number(key)));

        // A folder that is not there, and a folder where the file should go.
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        for (const QString& bad : {dir.filePath("missing/tree.png"), dir.filePath("folder")}) {
            const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            QVERIFY2(!d->saveTo(bad, false).isEmpty(), qPrintable(bad));
            QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
            QVERIFY(QDir(dir.filePath("folder")).isEmpty());
        }
    }

    void aSaveTheDeviceRefusesFails_data()
    {
        QTest::addColumn<bool>("svg");
        QTest::addColumn<int>("limit");
        QTest::newRow("PNG, nothing taken") << false << 0;
        QTest::newRow("PNG, cut short") << false << 300;
        QTest::newRow("SVG, nothing taken") << true << 0;
        QTest::newRow("SVG, cut short") << true << 300;
    }
    void aSaveTheDeviceRefusesFails()
    {
        QFETCH(bool, svg);
        QFETCH(int, limit);
        Window w;
        openSeven(w);
        DrawingWindow* d = Drawing(w);
        bool whole = false;
        const TreeDrawingFrame frame = d->view()->exportFrame(1, &whole);
        FullDevice full(limit);
        QVERIFY(!d->writeImage(full, svg, frame).isEmpty());
        FullDevice roomy(1 << 24);
        QCOMPARE(d->writeImage(roomy, svg, frame), QString());
    }

    // The same on a real full file system, where the last buffered write is the one refused.
    void aSaveOntoAFullDiskLeavesNoFile()
    {
        QTemporaryDir dir;
        const QString full = FullFileSystem(dir.path());
        if (full.isEmpty())
            QSKIP("needs root to mount a small file system");
        Window w;
        openSeven(w);
        DrawingWindow* d = Drawing(w);
        for (const char* name : {"tree.svg", "tree.png"}) {
            const QString path = full + QLatin1Char('/') + QLatin1String(name);
            QVERIFY2(!d->saveTo(path, QByteArray(name).endsWith("svg")).isEmpty(), name);
            QVERIFY2(!QFile::exists(path), name);
        }
        umount(full.toLocal8Bit().constData());
    }

    void everyOpeningStartsAfresh_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<bool>("fitted");
        QTest::newRow("nine keys: the whole tree") << 9 << true;
        QTest::newRow("a chain of 3000: the root at 100%") << 3000 << false;
    }
    void everyOpeningStartsAfresh()
    {
        QFETCH(int, keys);
        QFETCH(bool, fitted);
        Window w;
        openSeven(w);
        DrawingWindow* d = Drawing(w);
        TreeDrawingView* v = d->view();
        v->setZoom(3);
        v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->maximum());
        d->close();
        std::vector<int> grid;
        for (int k = 0; k < keys; ++k)
            grid.push_back(keys == 9 ? (k * 37) % 100 : k);
        w.SetGrid(grid);
        w.Click(w->Button1);
        QTest::keyClick(w->Edit1, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(d->isVisible());
        const QRect view = v->viewport()->rect();
        const QRectF current = v->nodeRect(v->current());
        QVERIFY(view.contains(current.toAlignedRect()));
        if (fitted) {
            QCOMPARE(v->zoom(), v->fittingZoom());
            for (int i = 0; i < v->layout().size(); ++i)
                QVERIFY2(view.contains(v->nodeRect(i).toAlignedRect()), qPrintable(QString::number(v->layout().at(i).key)));
        } else {
            QCOMPARE(v->zoom(), 1.0);
        }
    }

    // The dashed place of a key smaller or greater than every other, and below the deepest row.
    void theDashedPlaceIsInsideTheDrawing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("below every key") << "-2147483648";
        QTest::newRow("above every key") << "2147483647";
    }
    void theDashedPlaceIsInsideTheDrawing()
    {
        QFETCH(QString, key);
        Window w;
        openSeven(w);
        DrawingWindow* d = Drawing(w);
        TreeDrawingView* v = d->view();
        w.Type(key);
        w.Click(w->Button2);
        QVERIFY(v->marks().missing);
        const QRectF place = TreeDrawingMissingPlace(v->layout(), v->marks());
        v->fitAll();
        QVERIFY(QRectF(v->viewport()->rect()).contains(v->viewFrame().map(place)));
        bool whole = false;
        const TreeDrawingFrame out = v->exportFrame(1, &whole);
        QVERIFY(whole);
        QVERIFY(QRectF(QPointF(0, 0), QSizeF(out.size)).contains(out.map(place)));
        // And the image holds its dashes: ink where the place's border runs.
        QImage image(out.size, QImage::Format_RGB32);
        {
            QPainter p(&image);
            v->paintFrame(p, out, false);
        }
        const QRectF at = out.map(place);
        int inked = 0;
        for (int x = int(at.left()); x < int(at.right()); ++x)
            inked += image.pixel(x, int(at.top())) != image.pixel(0, 0);
        QVERIFY2(inked > 0, "the dashed place is not in the image");
    }

    void keyboardZoomKeepsTheCurrentNodeWhereItIs()
    {
        Window w;
        openSeven(w);
        TreeDrawingView* v = Drawing(w)->view();
        v->setFocus();
        QTest::keyClick(v, Qt::Key_Right);
        QTest::keyClick(v, Qt::Key_Right);
        QCOMPARE(CurrentKey(Drawing(w)), 80);
        // Zoomed in far enough for the drawing to overflow the window (a smaller one sits
        // in the middle).
        v->setZoom(3);
        v->ensureVisible(v->current());
        const QPointF before = v->nodeRect(v->current()).center();
        for (const Qt::Key key : {Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Minus}) {
            const double zoom = v->zoom();
            QTest::keyClick(v, key, Qt::ControlModifier);
            QCOMPARE(v->zoom(), key == Qt::Key_Plus ? zoom * TreeDrawingView::ZoomStep : zoom / TreeDrawingView::ZoomStep);
            const QPointF now = v->nodeRect(v->current()).center();
            QVERIFY2(std::abs(now.x() - before.x()) <= 1 && std::abs(now.y() - before.y()) <= 1,
                     qPrintable(QStringLiteral("%1,%2 moved to %3,%4").arg(before.x()).arg(before.y()).arg(now.x()).arg(now.y())));
        }
    }

    void fKeyFitsTheTreeInEitherLayout_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("F") << int(Qt::Key_F);
        QTest::newRow("the same key in a Russian layout") << 0x410;
    }
    void fKeyFitsTheTreeInEitherLayout()
    {
        QFETCH(int, key);
        Window w;
        openSeven(w);
        TreeDrawingView* v = Drawing(w)->view();
        v->setFocus();
        v->setZoom(0.5);
        // Qt Test types only Latin keys: the Cyrillic one is sent as X11 gives it.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(char16_t(key))).toLower());
        QApplication::sendEvent(v, &press);
        QCOMPARE(v->zoom(), v->fittingZoom());
        QVERIFY(v->fittingZoom() != 0.5);
    }

    void theCurrentNodeIsDrawnWithoutTheFocus()
    {
        Window w;
        openSeven(w);
        TreeDrawingView* v = Drawing(w)->view();
        w->activateWindow();
        w->TreeView1->setFocus();
        QTRY_VERIFY(!v->hasFocus());
        const auto paint = [v](bool showCurrent) {
            QImage image(v->viewport()->size(), QImage::Format_RGB32);
            QPainter p(&image);
            v->paintFrame(p, v->viewFrame(), showCurrent);
            return image;
        };
        const QImage with = paint(true), without = paint(false);
        const QRect around = v->nodeRect(v->current()).toAlignedRect().adjusted(-4, -4, 4, 4);
        QVERIFY(with.copy(around) != without.copy(around));
        QCOMPARE(with.copy(around.translated(around.width() * 3, 0)), without.copy(around.translated(around.width() * 3, 0)));
    }

    void minimisingTheMainWindowHidesTheDrawingTillItComesBack()
    {
        Window w;
        openSeven(w);
        DrawingWindow* d = Drawing(w);
        w->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(!d->isVisible());
        w->setWindowState(Qt::WindowNoState);
        w->show();
        QTRY_VERIFY(d->isVisible());
        QCOMPARE(DrawnAsRoot(d), QString());
        w->close();
        QVERIFY(!d->isVisible());
    }

    // The limit is on device pixels: at twice the density half the logical size fits.
    void theImageLimitIsInDevicePixels()
    {
        Window w;
        openSeven(w);
        std::vector<int> grid(300);
        for (int k = 0; k < 300; ++k)
            grid[size_t(k)] = k;
        w.SetGrid(grid);
        w.Click(w->Button1);
        w.Click(w->Button4);
        TreeDrawingView* v = Drawing(w)->view();
        const double wide = TreeDrawingBounds(v->layout(), v->marks()).width();
        QVERIFY2(wide > TreeDrawingView::MaxImageSide / 2 && wide <= TreeDrawingView::MaxImageSide, qPrintable(QString::number(wide)));
        bool whole = false;
        QCOMPARE(v->exportFrame(1, &whole).size.width(), int(std::ceil(wide)));
        QVERIFY(whole);
        QCOMPARE(v->exportFrame(2, &whole).size, v->viewport()->size());
        QVERIFY(!whole);
    }

    void smallerPoints()
    {
        Window w;
        openSeven(w);
        DrawingWindow* d = Drawing(w);
        TreeDrawingView* v = d->view();
        // Fit enlarges a small tree, up to 400%.
        d->resize(2000, 1400);
        QTRY_VERIFY(v->viewport()->width() > 1400);
        v->fitAll();
        QVERIFY2(v->zoom() > 1 && v->zoom() <= TreeDrawingView::MaxFit, qPrintable(QString::number(v->zoom())));
        // The SVG's keys are as large as the screen's.
        QTemporaryDir dir;
        QCOMPARE(d->saveTo(dir.filePath("tree.svg"), true), QString());
        QFile svg(dir.filePath("tree.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(svg.readAll());
        const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("font-size=\"([0-9.]+)\"")).match(text);
        QVERIFY2(size.hasMatch(), "no font size in the SVG");
        QCOMPARE(qRound(size.captured(1).toDouble()), QFontInfo(v->font()).pixelSize());
        // At the smallest size the status line's longest account is not cut.
        w.Type("-2147483648");
        w.Click(w->Button2);
        d->resize(d->minimumSize());
        auto* status = d->findChild<QLabel*>();
        QTRY_COMPARE(d->size(), d->minimumSize());
        QVERIFY2(status->height() >= status->heightForWidth(status->width()),
                 qPrintable(QStringLiteral("%1 < %2").arg(status->height()).arg(status->heightForWidth(status->width()))));
    }

    void reopensWhereItWasLeft()
    {
        Window w;
        openSeven(w);
        DrawingWindow* d = Drawing(w);
        const QPoint moved = d->pos() + QPoint(37, 41);
        d->move(moved);
        d->close();
        QTest::keyClick(w->Edit1, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(d->isVisible());
        QCOMPARE(d->pos(), moved);
    }

    void copiesTheWholeTreeOrWhatIsOnScreen_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<bool>("whole");
        QTest::newRow("seven keys: the whole tree") << 7 << true;
        QTest::newRow("a chain of 3000: the screen") << 3000 << false;
    }
    void copiesTheWholeTreeOrWhatIsOnScreen()
    {
        QFETCH(int, keys);
        QFETCH(bool, whole);
        Window w;
        openSeven(w);
        std::vector<int> grid;
        for (int k = 0; k < keys; ++k)
            grid.push_back(keys == 7 ? Seven[static_cast<size_t>(k)] : k);
        w.SetGrid(grid);
        w.Click(w->Button1);
        DrawingWindow* d = Drawing(w);
        const TreeDrawingLayout& l = d->view()->layout();
        const qreal ratio = d->devicePixelRatioF();
        const QSize expected = whole ? QSize(int(l.width()), int(l.fullHeight())) : d->view()->viewport()->size();

        QTest::keyClick(d->view(), Qt::Key_C, Qt::ControlModifier);
        const QImage copied = QApplication::clipboard()->image();
        QCOMPARE(copied.size(), expected * ratio);
        QVERIFY2(d->statusText().contains(whole ? "Copied the whole tree" : "copied what is on screen"),
                 qPrintable(d->statusText()));

        QTemporaryDir dir;
        bool partial = whole;
        QCOMPARE(d->saveTo(dir.filePath("tree.png"), false, &partial), QString());
        QCOMPARE(partial, !whole);
        QCOMPARE(QImage(dir.filePath("tree.png")).size(), expected * ratio);
    }

    void aLargeTreeFittedShowsItsShape()
    {
        Window w;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        std::vector<int> keys;
        std::mt19937 rng(5);
        std::set<int> seen;
        while (keys.size() < 100000)
            if (const int k = int(rng() % 10000000); seen.insert(k).second)
                keys.push_back(k);
        w.SetGrid(keys);
        w.Click(w->Button1);
        QTest::keyClick(w->Edit1, Qt::Key_T, Qt::ControlModifier);
        TreeDrawingView* v = Drawing(w)->view();
        v->fitAll();
        QCOMPARE(v->detail(), TreeDrawingDetail::Silhouette);
        QImage frame(v->viewport()->size(), QImage::Format_RGB32);
        {
            QPainter p(&frame);
            v->paintFrame(p, v->viewFrame(), false);
        }
        // Ink in most columns across the tree's width, and rows of different depths.
        const QRgb base = v->palette().color(QPalette::Base).rgb();
        int inked = 0, lowest = 0;
        for (int x = 0; x < frame.width(); ++x)
            for (int y = frame.height() - 1; y >= 0; --y)
                if (frame.pixel(x, y) != base) {
                    ++inked;
                    lowest = std::max(lowest, y);
                    break;
                }
        QVERIFY2(inked > frame.width() * 3 / 4, qPrintable(QString::number(inked)));
        QVERIFY(lowest > frame.height() / 2);
        // The start shows the root at 100% when the whole is not legible.
        v->showStart();
        QCOMPARE(v->zoom(), 1.0);
        QVERIFY(v->viewport()->rect().contains(v->nodeRect(v->layout().root()).toAlignedRect()));
    }
};

BSTREE_TEST_MAIN(DrawingTest)
#include "tst_drawing.moc"
