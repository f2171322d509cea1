// The steps as they flow and are heard: the first step told when the user comes to the
// drawing's window, each step told wherever the focus is in that window, the end said
// once, the speed said when changed, the steps held back behind a failure's box, and the
// view fitted after a command. What reaches the accessibility bus is checked again there
// (tests/a11y_check.py); here, what the drawing gives screen readers.
#include "helpers.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <numeric>
#include <random>

#include "samples.h"
#include "widgets/drawing/treedrawingview.h"
#include "widgets/steps/treestepsbar.h"
#include "window/drawingsteps.h"
#include "window/drawingwindow.h"

namespace {

DrawingWindow* Drawing(Window& w) { return w->findChild<DrawingWindow*>(); }

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// What a screen reader finds as the drawing's current node: its name and description
// (before Qt 6.8 a step is told as the node's description; from 6.8 it is announced).
QString Heard(const DrawingWindow* d)
{
    QAccessibleInterface* drawing = QAccessible::queryAccessibleInterface(d->view());
    QAccessibleInterface* node = drawing ? drawing->child(0) : nullptr;
    if (!node)
        return QStringLiteral("(nothing)");
    const QString description = node->text(QAccessible::Description);
    return node->text(QAccessible::Name) + (description.isEmpty() ? QString() : QStringLiteral(". ") + description);
}
#endif

// The nodes of the layout whose boxes lie wholly in the viewport.
int NodesInSight(const TreeDrawingView* v)
{
    const QRectF view = v->viewport()->rect();
    int n = 0;
    for (int i = 0; i < v->layout().size(); ++i)
        n += view.contains(v->nodeRect(i));
    return n;
}

}  // namespace

class StepsHeardTest : public QObject {
    Q_OBJECT

private:
    // A shown main window with keys set and the drawing open and active.
    void open(Window& w, const std::vector<int>& keys = SevenKeys) { QVERIFY(OpenDrawing(w, keys)); }
    // Makes window the active one (the drawing, the main window's transient, counts as
    // active with it to Qt's own wait).
    void activate(QWidget* window)
    {
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window);
    }
    // Runs Find, Add or Delete from the main window, as a user does: it is the active one.
    void runFromMain(Window& w, TButton* button, const QString& key)
    {
        activate(w.form.get());
        w.Type(key);
        w.Click(button);
    }

private slots:
    void init()
    {
        // Played steps are a screen reader's only when one is active: none may be.
        QVERIFY(!QAccessible::isActive());
    }

    // Run from the main window, the first step waits for the drawing's window, and is what
    // the user hears on coming to it, the node named by its key with the sentence; not
    // the plain node.
    void theFirstStepIsToldWhenTheDrawingIsReached()
    {
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        runFromMain(w, w->Button2, QStringLiteral("45"));
        QCOMPARE(d->steps()->model().current(), 0);
        QCOMPARE(d->view()->stepNote(), QStringLiteral("Find 45: start at the root, 50"));
        QVERIFY(d->view()->stepWaiting());
        QTest::keyClick(w->Edit1, Qt::Key_T, Qt::ControlModifier);  // brings the drawing to the front
        activate(d);
        QTRY_VERIFY(d->view()->hasFocus());
        QTRY_VERIFY(!d->view()->stepWaiting());
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        QCOMPARE(Heard(d), QStringLiteral("50. Find 45: start at the root, 50"));
#endif
        // The same with the focus on a control of the bar when the window comes back.
        d->steps()->bar()->showCodeBox()->setFocus();
        runFromMain(w, w->Button9, QStringLiteral("45"));
        QVERIFY(d->view()->stepWaiting());
        activate(d);
        QTRY_VERIFY(!d->view()->stepWaiting());
        QVERIFY(d->steps()->bar()->showCodeBox()->hasFocus());
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        QCOMPARE(Heard(d), QStringLiteral("50. Add 45: start at the root, 50"));
#endif
    }

    // Whatever control of the window has the focus, each step is told: on a button of
    // the steps bar pressed with Space, as from the drawing with ".".
    void eachStepIsToldWhereverTheFocusIs()
    {
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        runFromMain(w, w->Button2, QStringLiteral("45"));
        activate(d);
        QTest::keyClick(d->view(), Qt::Key_Space);  // paused
        QVERIFY(!s->playing());
        QAbstractButton* forward = s->bar()->button(TreeStepsBar::Action::Forward);
        forward->setFocus();
        QTRY_VERIFY(forward->hasFocus());
        QTest::keyClick(forward, Qt::Key_Space);
        QCOMPARE(s->model().current(), 1);
        QCOMPARE(d->view()->stepNote(), QStringLiteral("Compare 45 with 50: smaller, go left"));
        QVERIFY(forward->hasFocus());
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        QCOMPARE(Heard(d), QStringLiteral("50. Compare 45 with 50: smaller, go left"));
        QTest::keyClick(forward, Qt::Key_Space);
        QCOMPARE(Heard(d), QStringLiteral("30. Compare 45 with 30: greater, go right"));
#endif
    }

    // The last step says that the steps are over, once: "." past it tells nothing again.
    // "[" and "]" say the speed they set.
    void theEndIsSaidOnceAndTheSpeedWhenChanged()
    {
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        runFromMain(w, w->Button7, QStringLiteral("50"));
        activate(d);
        QTest::keyClick(d->view(), Qt::Key_Space);
        QTest::keyClick(d->view(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(d->view()->stepNote(), QStringLiteral("Release 50. Last step of Delete 50"));
        QTest::keyClick(d->view(), Qt::Key_BracketRight);
        QCOMPARE(d->view()->stepNote(), QStringLiteral("Speed 2x"));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(d->view(), Qt::Key_Period);
        QCOMPARE(d->view()->stepNote(), QStringLiteral("Speed 2x"));
        QTest::keyClick(d->view(), Qt::Key_BracketLeft);
        QTest::keyClick(d->view(), Qt::Key_BracketLeft);
        QCOMPARE(d->view()->stepNote(), QStringLiteral("Speed 0.5x"));
        // Reached one step at a time, or by playing, the end is said the same way.
        QTest::keyClick(d->view(), Qt::Key_Comma);
        QTest::keyClick(d->view(), Qt::Key_Period);
        QCOMPARE(d->view()->stepNote(), QStringLiteral("Release 50. Last step of Delete 50"));
        QCOMPARE(s->model().current(), s->model().count() - 1);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        // Released, 50 is not in the tree: the frame ends the path of 50 in the result.
        QCOMPARE(Heard(d), QStringLiteral("60. Release 50. Last step of Delete 50"));
#endif
    }

    // A Set stopped by a bad row shows the error box once it has unwound; its steps wait
    // for the box to be dismissed, as Delete's "NOT Key!" box, shown by the command itself,
    // comes before its steps.
    void stepsWaitForTheFailuresBox()
    {
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        // The real box, closed by a timer; while it is up the steps are looked at twice
        // as long as a step takes at 1x.
        const TMessageBoxHook recorder = SetMessageBoxHook({});
        int stepWhileBox = -1;
        bool playingWhileBox = true;
        QString boxText;
        QTimer::singleShot(2200, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            boxText = box->text();
            stepWhileBox = s->model().current();
            playingWhileBox = s->playing();
            box->accept();
        });
        activate(w.form.get());
        w.SetGrid(QStringList{"5", "3", "8", "3", "1x", "9"});
        w.Click(w->Button1);
        SetMessageBoxHook(recorder);
        QVERIFY2(boxText.endsWith(QStringLiteral(" is not a valid integer value.")), qPrintable(boxText));
        QCOMPARE(stepWhileBox, 0);
        QVERIFY(!playingWhileBox);
        // Dismissed, the steps begin: they play from the first.
        QTRY_VERIFY(s->playing());
        QCOMPARE(s->model().current(), 0);
        QCOMPARE(d->view()->stepNote(), QStringLiteral("Set: build a new tree from the grid's rows, the top row first"));
    }

    // After a command the whole tree is in sight while it is legible so, the tree the
    // steps end on too; a tree too large for that keeps the node shown in sight, never a
    // blank part of the drawing.
    void theViewIsFittedAfterACommand()
    {
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        TreeDrawingView* v = d->view();
        // Zoomed in, the tree runs past the window.
        for (int i = 0; i < 6; ++i)
            v->zoomIn();
        QVERIFY(NodesInSight(v) < 7);
        runFromMain(w, w->Button9, QStringLiteral("45"));
        QCOMPARE(NodesInSight(v), 7);
        activate(d);
        QTest::keyClick(v, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(v->layout().size(), 8);
        QCOMPARE(NodesInSight(v), 8);
    }

    void aLargeTreeKeepsItsNodeInSight_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Set") << "Set";
        QTest::newRow("Balance") << "Balance";
    }
    void aLargeTreeKeepsItsNodeInSight()
    {
        QFETCH(QString, command);
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        TreeDrawingView* v = d->view();
        std::vector<int> keys(3000);
        std::iota(keys.begin(), keys.end(), 1);
        std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
        activate(w.form.get());
        w.SetGrid(keys);
        if (command == QLatin1String("Balance")) {
            w.Click(w->Button1);
            // Looked at far from the root, in a corner of the drawing.
            v->setCurrent(v->layout().size() - 1);
            v->zoomActual();
            v->horizontalScrollBar()->setValue(0);
            v->verticalScrollBar()->setValue(0);
        }
        w.Click(command == QLatin1String("Set") ? w->Button1 : w->Button4);
        QVERIFY(v->layout().size() == 3000);
        QVERIFY2(NodesInSight(v) > 0, qPrintable(command));
        QVERIFY2(QRectF(v->viewport()->rect()).contains(v->nodeRect(v->current())), qPrintable(command));
        // The same at its last step, reached again after going back into the steps.
        activate(d);
        QTest::keyClick(v, Qt::Key_Comma);
        v->horizontalScrollBar()->setValue(0);
        v->verticalScrollBar()->setValue(0);
        QTest::keyClick(v, Qt::Key_End, Qt::ControlModifier);
        QVERIFY2(QRectF(v->viewport()->rect()).contains(v->nodeRect(v->current())), qPrintable(command));
    }
};

BSTREE_TEST_MAIN(StepsHeardTest)
#include "tst_stepsheard.moc"
