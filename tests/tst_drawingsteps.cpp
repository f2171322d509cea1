// The steps in the drawing window as a learner meets them: the steps bar's keys and
// buttons, the speed, "Show steps" off, a new command while one plays, the code panel's lit
// line and the sentence at each kind of step, each step's tree forward and back, long
// commands opening on their result, what stands apart in Delete, and what screen readers
// are given. The steps' agreement with the routines is tst_treesteps's.
#include "helpers.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <climits>

#include "samples.h"
#include "steps/steprecord.h"
#include "widgets/drawing/treedrawingview.h"
#include "widgets/steps/treestepsbar.h"
#include "widgets/steps/treestepscode.h"
#include "window/drawingsteps.h"
#include "window/drawingwindow.h"

namespace {

using Action = TreeStepsBar::Action;

DrawingWindow* Drawing(Window& w) { return w->findChild<DrawingWindow*>(); }

// The tree the drawing shows, as "key(left,right)" from its layout: the tree of the step.
QString Drawn(const TreeDrawingLayout& l, int i)
{
    if (i < 0)
        return QStringLiteral("-");
    const TreeDrawingLayout::Place& p = l.at(i);
    if (p.left < 0 && p.right < 0)
        return QString::number(p.key);
    return QStringLiteral("%1(%2,%3)").arg(p.key).arg(Drawn(l, p.left), Drawn(l, p.right));
}
QString Drawn(const DrawingWindow* d) { return Drawn(d->view()->layout(), d->view()->layout().root()); }

// The same of the tree the model stands on.
QString Modelled(const TreeSteps& s, const TreeSteps::Node* n)
{
    if (!n)
        return QStringLiteral("-");
    if (!s.left(n) && !s.right(n))
        return QString::number(n->key);
    return QStringLiteral("%1(%2,%3)").arg(n->key).arg(Modelled(s, s.left(n)), Modelled(s, s.right(n)));
}

// The same of the tree Root holds.
QString Rooted(const Node* n)
{
    if (!n)
        return QStringLiteral("-");
    if (!n->Left && !n->Right)
        return QString::number(n->Key);
    return QStringLiteral("%1(%2,%3)").arg(n->Key).arg(Rooted(n->Left), Rooted(n->Right));
}

int CurrentKey(const DrawingWindow* d)
{
    const int c = d->view()->current();
    return c < 0 ? INT_MIN : d->view()->layout().at(c).key;
}

QList<int> PathKeys(const DrawingWindow* d)
{
    QList<int> keys;
    for (int i : d->view()->marks().path)
        keys << d->view()->layout().at(i).key;
    return keys;
}

// What a step shows beside its tree: the framed node ("apart 40" for the node standing
// apart), the lit path, and whether the path ends at a dashed place.
QString Marked(const DrawingWindow* d)
{
    const TreeDrawingView* v = d->view();
    const QString framed = v->stepOverlay().apartLit ? QStringLiteral("apart %1").arg(v->stepOverlay().apartKey)
                                                      : QString::number(CurrentKey(d));
    QStringList path;
    for (int key : PathKeys(d))
        path << QString::number(key);
    return framed + QStringLiteral(" [") + path.join(u' ') + (v->marks().missing ? QStringLiteral(" ...]") : QStringLiteral("]"));
}

}  // namespace

class DrawingStepsTest : public QObject {
    Q_OBJECT

private:
    // A shown main window with keys set and the drawing open and active.
    void open(Window& w, const std::vector<int>& keys = SevenKeys) { QVERIFY(OpenDrawing(w, keys)); }
    // Runs a command with key in the key field, as its button does.
    void run(Window& w, TButton* button, const QString& key = QString())
    {
        if (!key.isNull())
            w.Type(key);
        w.Click(button);
    }

private slots:
    void init()
    {
        // Played steps are a screen reader's only when one is active: these tests expect
        // the steps to play, so none may be.
        QVERIFY(!QAccessible::isActive());
    }

    void barKeysAndButtonsMoveThroughTheSteps_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("from the drawing") << "drawing";
        QTest::newRow("from a check box of the bar") << "showCode";
        QTest::newRow("from the code panel") << "code";
    }
    void barKeysAndButtonsMoveThroughTheSteps()
    {
        QFETCH(QString, focus);
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        run(w, w->Button2, QStringLiteral("45"));
        // Five steps: the start, three comparisons, the end; played from the first.
        QVERIFY(s->playing());
        QCOMPARE(s->model().current(), 0);
        QCOMPARE(s->bar()->positionText(), QStringLiteral("Find 45: step 1 of 5"));
        QWidget* target = focus == QLatin1String("drawing")    ? static_cast<QWidget*>(d->view())
                          : focus == QLatin1String("showCode") ? static_cast<QWidget*>(s->bar()->showCodeBox())
                                                               : static_cast<QWidget*>(s->code()->lines());
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());
        struct Press {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            int step;
            bool playing;
        };
        const Press presses[] = {
            {Qt::Key_Space, Qt::NoModifier, 0, false}, {Qt::Key_Period, Qt::NoModifier, 1, false},
            {Qt::Key_Period, Qt::NoModifier, 2, false}, {Qt::Key_Comma, Qt::NoModifier, 1, false},
            {Qt::Key_End, Qt::ControlModifier, 4, false}, {Qt::Key_Period, Qt::NoModifier, 4, false},
            {Qt::Key_Home, Qt::ControlModifier, 0, false}, {Qt::Key_Comma, Qt::NoModifier, 0, false},
            {Qt::Key_Space, Qt::NoModifier, 0, true}, {Qt::Key_Period, Qt::NoModifier, 1, false},
            // The same keys in a Russian layout: Ю and Б.
            {Qt::Key(0x42E), Qt::NoModifier, 2, false}, {Qt::Key(0x411), Qt::NoModifier, 1, false},
        };
        for (const Press& p : presses) {
            if (p.key == Qt::Key_Space && focus != QLatin1String("drawing"))
                continue;  // Space is the check box's and the list's own
            if (p.key > 0xff) {
                // Qt Test types only Latin keys: the Cyrillic one is sent as X11 gives it.
                QKeyEvent press(QEvent::KeyPress, p.key, p.mods, QString(QChar(char16_t(p.key)).toLower()));
                QApplication::sendEvent(target, &press);
            } else {
                QTest::keyClick(target, p.key, p.mods);
            }
            const QString what = QStringLiteral("key %1").arg(QKeySequence(p.key | p.mods).toString());
            QVERIFY2(s->model().current() == p.step || (p.key == Qt::Key_Space && p.playing),
                     qPrintable(what + QStringLiteral(": step %1").arg(s->model().current())));
            QVERIFY2(s->playing() == p.playing, qPrintable(what));
            QCOMPARE(s->bar()->positionText(),
                     QStringLiteral("Find 45: step %1 of 5").arg(s->model().current() + 1));
            QVERIFY(target->hasFocus());
        }
        // The buttons do the same, and leave the focus where it was.
        const std::pair<Action, int> clicks[] = {
            {Action::Forward, 2}, {Action::Last, 4}, {Action::Back, 3}, {Action::First, 0}};
        for (const auto& [action, step] : clicks) {
            QTest::mouseClick(s->bar()->button(action), Qt::LeftButton);
            QCOMPARE(s->model().current(), step);
            QVERIFY(target->hasFocus());
        }
        QVERIFY(!s->bar()->button(Action::First)->isEnabled());
        QVERIFY(!s->bar()->button(Action::Back)->isEnabled());
        QVERIFY(s->bar()->button(Action::Forward)->isEnabled());
        QTest::mouseClick(s->bar()->button(Action::PlayPause), Qt::LeftButton);
        QVERIFY(s->playing());
        QCOMPARE(s->bar()->button(Action::PlayPause)->accessibleName(), QStringLiteral("Pause"));
        QTest::mouseClick(s->bar()->button(Action::PlayPause), Qt::LeftButton);
        QVERIFY(!s->playing());
        QCOMPARE(s->bar()->button(Action::PlayPause)->accessibleName(), QStringLiteral("Play"));
        // Up, Left, Right and Home keep their meanings in the drawing.
        d->view()->setFocus();
        QTest::keyClick(d->view(), Qt::Key_Home);
        QCOMPARE(CurrentKey(d), 50);
        QTest::keyClick(d->view(), Qt::Key_Right);
        QCOMPARE(CurrentKey(d), 70);
        QCOMPARE(s->model().current(), 0);
    }

    void theSpeedIsSetByItsKeysAndPlaysThroughToTheResult()
    {
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        TreeStepsBar* bar = s->bar();
        QCOMPARE(bar->speed(), 1.0);
        QCOMPARE(bar->speedBox()->currentText(), QStringLiteral("1x"));
        const std::pair<Qt::Key, double> presses[] = {
            {Qt::Key_BracketRight, 2}, {Qt::Key_BracketRight, 4}, {Qt::Key_BracketRight, 4},
            {Qt::Key_BracketLeft, 2},  {Qt::Key_BracketLeft, 1},  {Qt::Key_BracketLeft, 0.5},
            {Qt::Key_BracketLeft, 0.25}, {Qt::Key_BracketLeft, 0.25}};
        for (const auto& [key, speed] : presses) {
            QTest::keyClick(d->view(), key);
            QCOMPARE(bar->speed(), speed);
        }
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(d->view(), Qt::Key_BracketRight);
        QCOMPARE(bar->speedBox()->currentText(), QStringLiteral("4x"));
        // At 4x the five steps of Find 45 take a second; it ends on the result, as the
        // drawing shows it without steps.
        run(w, w->Button2, QStringLiteral("45"));
        QVERIFY(s->playing());
        QTRY_COMPARE_WITH_TIMEOUT(s->model().current(), 4, 5000);
        QTRY_VERIFY(!s->playing());
        QCOMPARE(Drawn(d), Rooted(Root));
        QCOMPARE(PathKeys(d), QList<int>({50, 30, 40}));
        QVERIFY(d->view()->marks().missing);
        QVERIFY2(d->statusText().endsWith(QStringLiteral(". Find 45: path of 3 nodes, 45 is not in the tree")),
                 qPrintable(d->statusText()));
        // Played again from the end, it starts from the first step.
        QTest::keyClick(d->view(), Qt::Key_Space);
        QCOMPARE(s->model().current(), 0);
        QVERIFY(s->playing());
    }

    void showStepsOffShowsEachResultAtOnce()
    {
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        run(w, w->Button7, QStringLiteral("50"));
        QVERIFY(s->playing());
        QCOMPARE(Drawn(d), QStringLiteral("50(30(20,40),70(60,80))"));
        // Turned off while playing: the drawing jumps to the result.
        s->bar()->showStepsBox()->setChecked(false);
        QVERIFY(!s->playing());
        QCOMPARE(Drawn(d), Rooted(Root));
        QCOMPARE(s->bar()->positionText(), QStringLiteral("No steps"));
        QVERIFY(s->sentenceLabel()->text().isEmpty());
        run(w, w->Button9, QStringLiteral("45"));
        QCOMPARE(Drawn(d), Rooted(Root));
        QCOMPARE(PathKeys(d), QList<int>({40, 70, 60, 45}));
        QCOMPARE(s->bar()->positionText(), QStringLiteral("No steps"));
        QTest::keyClick(d->view(), Qt::Key_Comma);
        QCOMPARE(Drawn(d), Rooted(Root));
        // On again, the next command has its steps.
        s->bar()->showStepsBox()->setChecked(true);
        run(w, w->Button2, QStringLiteral("60"));
        QCOMPARE(s->bar()->positionText(), QStringLiteral("Find 60: step 1 of 4"));
    }

    void aNewCommandEndsThePlayingOneAtItsResult()
    {
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        run(w, w->Button7, QStringLiteral("50"));
        QTest::keyClick(d->view(), Qt::Key_Space);
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(d->view(), Qt::Key_Period);
        QCOMPARE(s->model().current(), 7);
        QCOMPARE(Drawn(d), Modelled(s->model(), s->model().root()));
        // Add 45 starts from the tree Delete 50 left, whatever step was shown.
        run(w, w->Button9, QStringLiteral("45"));
        QCOMPARE(s->model().title(), QStringLiteral("Add 45"));
        QCOMPARE(s->model().current(), 0);
        QVERIFY(s->playing());
        QCOMPARE(Drawn(d), QStringLiteral("40(30(20,-),70(60,80))"));
        QTest::keyClick(d->view(), Qt::Key_End, Qt::ControlModifier);
        QVERIFY(!s->playing());
        QCOMPARE(Drawn(d), QStringLiteral("40(30(20,-),70(60(45,-),80))"));
        QCOMPARE(Drawn(d), Rooted(Root));
    }

    // Each kind of step: the code panel shows the routine with the step's line lit and the
    // counters, the sentence is under the bar, and the drawing shows the step's tree and
    // current node; going back, each step's tree comes back exactly.
    void eachStepShowsItsTreeItsLineAndItsSentence_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        const QStringList seven = NumberTexts(SevenKeys);
        QTest::newRow("Find, found") << seven << "Button2" << "60";
        QTest::newRow("Find, missing") << seven << "Button2" << "45";
        QTest::newRow("Add") << seven << "Button9" << "45";
        QTest::newRow("Add, a duplicate") << seven << "Button9" << "40";
        QTest::newRow("Delete, a leaf") << seven << "Button7" << "20";
        QTest::newRow("Delete, one child") << QStringList{"50", "30", "20", "70"} << "Button7" << "30";
        QTest::newRow("Delete, two children") << seven << "Button7" << "50";
        QTest::newRow("Delete, two children, a deeper predecessor")
            << QStringList{"50", "30", "70", "20", "40", "45", "42"} << "Button7" << "50";
        QTest::newRow("Delete, missing") << seven << "Button7" << "45";
        QTest::newRow("Set, a duplicate and a bad row") << QStringList{"5", "3", "8", "3", "1x", "9"} << "Button1" << "";
        QTest::newRow("pre-order") << seven << "Button3" << "";
        QTest::newRow("in-order") << seven << "Button10" << "";
        QTest::newRow("post-order") << seven << "Button11" << "";
        QTest::newRow("Balance") << QStringList{"1", "2", "3", "4", "5"} << "Button4" << "";
        QTest::newRow("DeleteAll") << seven << "Button8" << "";
    }
    void eachStepShowsItsTreeItsLineAndItsSentence()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, button);
        QFETCH(QString, key);
        Window w;
        BoxRecorder boxes;
        open(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        w.SetGrid(rows);
        if (button != QLatin1String("Button1"))
            w.Click(w->Button1);
        QTest::keyClick(d->view(), Qt::Key_Space);  // the steps of Set, paused
        if (!key.isEmpty())
            w.Type(key);
        // Qt 6.8 finds children only by a class that declares Q_OBJECT, which TButton does not.
        auto* pressed = static_cast<TButton*>(w->findChild<QPushButton*>(button));
        QVERIFY2(pressed, qPrintable(button));
        w.Click(pressed);
        QTest::keyClick(d->view(), Qt::Key_Space);
        QVERIFY(!s->playing());
        const TreeSteps& m = s->model();
        QVERIFY(m.count() > 1);
        QCOMPARE(m.current(), 0);
        const QListWidget* code = s->code()->lines();
        std::vector<QString> trees, marked;
        for (int k = 0; k < m.count(); ++k) {
            if (k > 0)
                QTest::keyClick(d->view(), Qt::Key_Period);
            const QString at = QStringLiteral("step %1: %2").arg(k).arg(m.sentence(k));
            QVERIFY2(m.current() == k, qPrintable(at));
            QCOMPARE(s->sentenceLabel()->text(), m.sentence(k));
            QCOMPARE(code->count(), m.code().size());
            for (int i = 0; i < code->count(); ++i)
                QCOMPARE(code->item(i)->text(), m.code().at(i));
            QCOMPARE(s->code()->litLine(), m.codeLine(k));
            QVERIFY2(m.codeLine(k) >= 0 && m.codeLine(k) < code->count(), qPrintable(at));
            // The lit line, and it alone, in the highlight colour.
            for (int i = 0; i < code->count(); ++i)
                QVERIFY2((code->item(i)->background() == code->palette().brush(QPalette::Active, QPalette::Highlight)) ==
                             (i == m.codeLine(k)),
                         qPrintable(at + QStringLiteral(", line %1").arg(i)));
            // Comparisons are counted where the routine compares keys, and only there.
            const bool compares = button == QLatin1String("Button1") || button == QLatin1String("Button2") ||
                                  button == QLatin1String("Button7") || button == QLatin1String("Button9");
            QVERIFY2(compares ? s->code()->countersText().startsWith(QStringLiteral("Comparisons so far: %1\n").arg(m.comparisons()))
                              : s->code()->countersText().startsWith(QStringLiteral("Depth: ")),
                     qPrintable(s->code()->countersText()));
            QCOMPARE(Drawn(d), Modelled(m, m.root()));
            // The step's node framed, the last step's too, and the path from the root to it;
            // or, standing apart, the node framed there.
            if (const TreeSteps::Node* n = m.currentNode(); n && m.depth() >= 0) {
                QVERIFY2(CurrentKey(d) == n->key, qPrintable(at + QStringLiteral(": %1 framed").arg(CurrentKey(d))));
                QList<int> path;
                for (const TreeSteps::Node* p : m.path())
                    path << p->key;
                QVERIFY2(PathKeys(d) == path, qPrintable(at + QStringLiteral(": ") + Marked(d)));
                QVERIFY2(d->view()->marks().missing == m.offTree(), qPrintable(at));
            } else if (n && m.apartNode() == n) {
                QVERIFY2(d->view()->stepOverlay().apartLit, qPrintable(at));
            }
            trees.push_back(Drawn(d));
            marked.push_back(Marked(d));
        }
        // The last step is the result, drawn as without steps.
        QCOMPARE(trees.back(), Rooted(Root));
        QCOMPARE(s->bar()->positionText(), m.title() + QStringLiteral(": step %1 of %1").arg(m.count()));
        // Back, each step shows what it showed forward: its tree, its frame, its path.
        for (int k = m.count() - 1; k-- > 0;) {
            QTest::keyClick(d->view(), Qt::Key_Comma);
            QCOMPARE(m.current(), k);
            QCOMPARE(Drawn(d), trees[static_cast<std::size_t>(k)]);
            QCOMPARE(Marked(d), marked[static_cast<std::size_t>(k)]);
            QCOMPARE(s->sentenceLabel()->text(), m.sentence(k));
        }
        // Reached at once from the first, the last step is as reached one step at a time.
        QTest::keyClick(d->view(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(Marked(d), marked.back());
        QTest::keyClick(d->view(), Qt::Key_Home, Qt::ControlModifier);
        // The listings and Balance write their strip: the keys so far, the newest lit.
        if (m.stripSize() > 0 || button == QLatin1String("Button4") || button == QLatin1String("Button3") ||
            button == QLatin1String("Button10") || button == QLatin1String("Button11")) {
            QTest::keyClick(d->view(), Qt::Key_Period);
            QVERIFY(s->strip()->isVisible());
            QVERIFY2(s->strip()->text().contains(QStringLiteral(">&nbsp;%1&nbsp;<").arg(m.stripKey(m.stripLit()))),
                     qPrintable(s->strip()->text()));
        } else {
            QVERIFY(!s->strip()->isVisible());
        }
    }

    void deleteShowsTheNodeApartAndTheLinksPending()
    {
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        run(w, w->Button7, QStringLiteral("50"));
        QTest::keyClick(d->view(), Qt::Key_Space);
        QStringList seen;
        for (int k = 0; k < s->model().count(); ++k) {
            s->go(k);
            const TreeDrawingView::StepOverlay& o = d->view()->stepOverlay();
            QString links;
            for (const TreeDrawingView::StepOverlay::Link& l : o.links)
                links += QStringLiteral(" %1>%2")
                             .arg(l.from < 0 ? QStringLiteral("apart") : QString::number(d->view()->layout().at(l.from).key),
                                  l.to < 0 ? QStringLiteral("apart") : QString::number(d->view()->layout().at(l.to).key));
            seen << (o.hasApart ? QString::number(o.apartKey) : QStringLiteral("-")) + links;
        }
        // 40 leaves the tree when 30 lets go of it and stands apart, holding the links it
        // was given, until it takes 50's place; then 50 stands apart until it is released.
        QCOMPARE(seen, QStringList({"-", "-", "-", "-", "-", "-", "- 40>70", "40 apart>70", "40 apart>70 apart>30",
                                    "50 apart>30 apart>70", "-"}));
        QVERIFY(d->view()->apartRect().isNull());
        s->go(7);
        QVERIFY(d->view()->apartRect().isValid());
        // The step that works on the node apart frames it there: the ring just outside its
        // box is drawn, as it is not while another node is the step's.
        const auto ring = [d] {
            const QImage image = d->view()->viewport()->grab().toImage();
            const qreal ratio = image.devicePixelRatio();
            const QRect outer = d->view()->apartRect().adjusted(-3, -3, 3, 3).toAlignedRect();
            const QRect inner = d->view()->apartRect().adjusted(-1, -1, 1, 1).toAlignedRect();
            const QRgb base = d->view()->palette().color(QPalette::Base).rgb();
            int drawn = 0;
            for (int y = outer.top(); y <= outer.bottom(); ++y)
                for (int x = outer.left(); x <= outer.right(); ++x)
                    if (!inner.contains(x, y) && image.pixel(QPoint(x, y) * ratio) != base)
                        ++drawn;
            return drawn;
        };
        // (The dashed links cross the ring: a few pixels, one link more at the next step.)
        QVERIFY(!d->view()->stepOverlay().apartLit);
        const int unframed = ring();
        s->go(8);
        QVERIFY2(s->model().sentence().startsWith(QStringLiteral("Set the left link of 40")), qPrintable(s->model().sentence()));
        QVERIFY(d->view()->stepOverlay().apartLit);
        QVERIFY2(ring() >= unframed + 40, qPrintable(QStringLiteral("the ring round 40 apart has %1 pixels drawn, %2 "
                                                                    "while unframed").arg(ring()).arg(unframed)));
    }

    void anOutlineItemMeetsTheDrawingByItsPlaceBetweenTheSteps()
    {
        // The item's text is edited to another key of the tree: the drawing still takes the
        // node the item stands for, between the steps and at their end, and back.
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        run(w, w->Button2, QStringLiteral("45"));
        QTest::keyClick(d->view(), Qt::Key_Space);
        s->go(1);
        QVERIFY(s->between());
        // The outline: 50, under it 70 (80, 60) then 30 (40, 20).
        TTreeNode* thirty = w->TreeView1->Items->GetFirstNode()->Item(1);
        QCOMPARE(thirty->Text(), QStringLiteral("30"));
        thirty->SetText(QStringLiteral("80"));
        for (const bool between : {true, false}) {
            if (!between)
                s->last();
            QCOMPARE(s->between(), between);
            w->TreeView1->setCurrentIndex(w->TreeView1->indexOf(w->TreeView1->Items->GetFirstNode()));
            QCOMPARE(CurrentKey(d), 50);
            w->TreeView1->setCurrentIndex(w->TreeView1->indexOf(thirty));
            QCOMPARE(CurrentKey(d), 30);
            d->view()->setCurrent(d->view()->layout().find(50));
            d->view()->setCurrent(d->view()->layout().find(30));
            QCOMPARE(w->TreeView1->ItemAt(w->TreeView1->currentIndex()), thirty);
        }
    }

    void longCommandsOpenOnTheirResult()
    {
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        std::vector<int> rows;
        for (int i = 0; i < 100; ++i)
            rows.push_back((i * 37) % 101);
        w.SetGrid(rows);
        w.Click(w->Button1);
        QVERIFY(!s->playing());
        QCOMPARE(s->bar()->positionText(), QStringLiteral("Set: the result"));
        QCOMPARE(Drawn(d), Rooted(Root));
        // Its steps are made on the first step back: the last row not hung yet.
        const QString result = Rooted(Root);
        w.SetGrid(QStringList{"1"});  // the grid changed since: the steps are of the rows Set read
        QTest::keyClick(d->view(), Qt::Key_Comma);
        const TreeSteps& m = s->model();
        QCOMPARE(m.count(), 102);  // the start, the old tree dropped, a row each
        QCOMPARE(m.current(), 100);
        QCOMPARE(s->bar()->positionText(), QStringLiteral("Set: step 101 of 102"));
        QVERIFY(d->view()->layout().find(rows.back()) < 0);
        QCOMPARE(d->view()->layout().size(), 99);
        QTest::keyClick(d->view(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(Drawn(d), result);
        // A search of more steps than that opens on its result too.
        std::vector<int> chain;
        for (int i = 0; i < 80; ++i)
            chain.push_back(i);
        w.SetGrid(chain);
        w.Click(w->Button1);
        run(w, w->Button2, QStringLiteral("79"));
        QVERIFY(!s->playing());
        QCOMPARE(m.current(), m.count() - 1);
        QCOMPARE(s->bar()->positionText(), QStringLiteral("Find 79: step 81 of 81"));
        QCOMPARE(PathKeys(d).size(), 80);
    }

    void aLongCommandsStepsAreMadeOnceIdleAndANewCommandWins()
    {
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        const TreeSteps& m = s->model();
        std::vector<int> rows, others;
        for (int i = 0; i < 100; ++i) {
            rows.push_back((i * 37) % 101);
            others.push_back(1000 + (i * 41) % 103);
        }
        // Made a moment after the command, while the bar still offers the result.
        w.SetGrid(rows);
        w.Click(w->Button1);
        QTRY_COMPARE(m.count(), 102);
        QCOMPARE(m.current(), 101);
        QCOMPARE(s->bar()->positionText(), QStringLiteral("Set: the result"));
        QCOMPARE(Drawn(d), Rooted(Root));
        QTest::keyClick(d->view(), Qt::Key_Comma);
        QCOMPARE(s->bar()->positionText(), QStringLiteral("Set: step 101 of 102"));
        QVERIFY(d->view()->layout().find(rows.back()) < 0);
        QCOMPARE(d->view()->layout().size(), 99);

        // A command run before the event loop comes back: its own steps, not Set's.
        w.SetGrid(others);
        w.Click(w->Button1);
        run(w, w->Button2, QStringLiteral("1000"));
        QCoreApplication::processEvents();
        QCOMPARE(m.command(), TreeCommand::Find);
        QCOMPARE(m.commandKey(), 1000);
        QCOMPARE(m.kindOf(m.count() - 1), StepKind::Found);

        // Set after Set before the event loop comes back: the steps are of the second.
        w.SetGrid(rows);
        w.Click(w->Button1);
        w.SetGrid(others);
        w.Click(w->Button1);
        QTRY_COMPARE(m.count(), 102);
        QTest::keyClick(d->view(), Qt::Key_Comma);
        QVERIFY(d->view()->layout().find(others.back()) < 0);
        QVERIFY(d->view()->layout().find(others.front()) >= 0);
        QCOMPARE(d->view()->layout().size(), 99);
        QTest::keyClick(d->view(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(Drawn(d), Rooted(Root));
    }

    void aClosedDrawingRecordsNothingAndAnUnreadableKeyHasNoSteps()
    {
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        QVERIFY(StepRecorder::current() != nullptr);
        QTest::keyClick(d->view(), Qt::Key_Escape);
        QVERIFY(!d->isVisible());
        QVERIFY(StepRecorder::current() == nullptr);
        run(w, w->Button2, QStringLiteral("45"));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QTest::keyClick(w->Edit1, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(d->isVisible());
        QCOMPARE(s->bar()->positionText(), QStringLiteral("No steps"));
        QCOMPARE(PathKeys(d), QList<int>({50, 30, 40}));
        // A key the command cannot read: the error box, and no steps.
        for (const QString& bad : {QStringLiteral("x"), QStringLiteral("<b>1</b>"), QString(1000000, u'9')}) {
            const std::size_t before = boxesShown(w);
            run(w, w->Button7, bad);
            QCOMPARE(boxesShown(w), before + 1);
            QCOMPARE(s->bar()->positionText(), QStringLiteral("No steps"));
            QCOMPARE(Drawn(d), Rooted(Root));
            QVERIFY(d->view()->marks().path.empty());
        }
    }

    void theControlsAreNamedAndReachedByTab()
    {
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        const auto chain = [d] {
            QStringList names;
            QWidget* at = d->view();
            for (int i = 0; i < 40; ++i) {
                at = at->nextInFocusChain();
                if (at == d->view())
                    break;
                // A spin box and its field stand for each other (one is the other's focus
                // proxy): Tab stops at the two once.
                const bool proxy = at->focusProxy() || (at->parentWidget() && at->parentWidget()->focusProxy() == at);
                if (!proxy && at->isVisible() && at->isEnabled() && (at->focusPolicy() & Qt::TabFocus) && at->window() == d) {
                    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(at);
                    names << (a ? a->text(QAccessible::Name) : QStringLiteral("?"));
                }
            }
            return names.join(u'|');
        };
        // With no steps the bar's buttons are disabled, and out of the chain. The exercise's
        // number box holds a text field of its own, unnamed, as every spin box does.
        QCOMPARE(chain(), QStringLiteral("Code|1x|Show steps|Show code|Your turn|Show me|Fit|100%|Save as...|New exercise|Exercise number"));
        run(w, w->Button2, QStringLiteral("45"));
        QTest::keyClick(d->view(), Qt::Key_Period);
        QCOMPARE(chain(), QStringLiteral("Code|Step|Go to step|First step|Step back|Play|Step forward|Last step|1x|Show "
                                         "steps|Show code|Your turn|Show me|Fit|100%|Save as...|Save all steps...|New "
                                         "exercise|Exercise number"));
        const TreeStepsBar* bar = d->steps()->bar();
        QCOMPARE(bar->button(Action::First)->accessibleName(), QStringLiteral("First step"));
        QCOMPARE(bar->button(Action::Back)->accessibleName(), QStringLiteral("Step back"));
        QCOMPARE(bar->button(Action::Forward)->accessibleName(), QStringLiteral("Step forward"));
        QCOMPARE(bar->button(Action::Last)->accessibleName(), QStringLiteral("Last step"));
        QCOMPARE(bar->speedBox()->accessibleName(), QStringLiteral("Speed"));
        for (Action a : {Action::First, Action::Back, Action::PlayPause, Action::Forward, Action::Last})
            QVERIFY(bar->button(a)->isEnabled());
    }

    // What a screen reader is given for a step, without the bus: the sentence, as the
    // current node's description before Qt 6.8 (an announcement after, which the bus
    // check hears); Ctrl+L gives the lit code line the same way.
    void eachStepGivesItsSentenceToScreenReaders()
    {
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        run(w, w->Button2, QStringLiteral("45"));
        QTest::keyClick(d->view(), Qt::Key_Space);
        QTest::keyClick(d->view(), Qt::Key_Period);
        QCOMPARE(d->view()->stepNote(), QStringLiteral("Compare 45 with 50: smaller, go left"));
        QVERIFY(d->view()->hasFocus());
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        QAccessibleInterface* drawing = QAccessible::queryAccessibleInterface(d->view());
        QVERIFY(drawing && drawing->child(0));
        QCOMPARE(drawing->child(0)->text(QAccessible::Name), QStringLiteral("50"));
        QCOMPARE(drawing->child(0)->text(QAccessible::Description), QStringLiteral("Compare 45 with 50: smaller, go left"));
        // Moved by the keys, the node is told in full again.
        QTest::keyClick(d->view(), Qt::Key_Left);
        QCOMPARE(drawing->child(0)->text(QAccessible::Name), QStringLiteral("30, depth 1, left child 20, right child 40"));
        QVERIFY(drawing->child(0)->text(QAccessible::Description).isEmpty());
#endif
        QTest::keyClick(d->view(), Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(d->view()->stepNote(), s->code()->litText());
        QCOMPARE(d->view()->stepNote(), s->model().code().at(s->model().codeLine()).trimmed());
    }

private:
    static std::size_t boxesShown(Window& w) { return w.recorder.boxes.size(); }

private slots:
    // A step that moves nodes glides them to their places: a frame mid-way is neither the
    // step before nor the step landed, the frames change as the nodes go, and the step's
    // marks go with them. The marks are what the drawing paints in the highlight colour
    // (the path, the current node's frame, the links pending), so a frame mid-way has
    // about as many pixels of it as the landed step: at least half (the dashed links
    // lengthen and shorten as their ends move).
    void aGlideShowsThePlacesBetweenAndKeepsTheMarks()
    {
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        // The slowest speed, so that a loaded machine still paints several frames mid-way.
        while (s->bar()->speed() > 0.25)
            QTest::keyClick(d->view(), Qt::Key_BracketLeft);
        run(w, w->Button7, QStringLiteral("50"));
        QTest::keyClick(d->view(), Qt::Key_Space);
        QVERIFY(!s->playing());
        QWidget* viewport = d->view()->viewport();
        const QRgb lit = d->view()->palette().color(QPalette::Highlight).rgb();
        const auto litPixels = [lit](const QImage& image) {
            int n = 0;
            for (int y = 0; y < image.height(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    n += qRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])) == qRgb(qRed(lit), qGreen(lit), qBlue(lit));
            }
            return n;
        };
        QStringList glided;
        for (int k = 1; k < s->model().count(); ++k) {
            const QString tree = Drawn(d);
            const QImage before = viewport->grab().toImage();
            QTest::keyClick(d->view(), Qt::Key_Period);
            QCOMPARE(s->model().current(), k);
            const QString at = QStringLiteral("step %1: %2").arg(k).arg(s->model().sentence(k));
            // Where the step changes the tree, its nodes in sight move: it glides.
            if (Drawn(d) == tree) {
                QVERIFY2(!d->view()->gliding(), qPrintable(at));
                continue;
            }
            QVERIFY2(d->view()->gliding(), qPrintable(at));
            glided << QString::number(k);
            std::vector<QImage> between;
            while (d->view()->gliding()) {
                QTest::qWait(40);
                if (d->view()->gliding())
                    between.push_back(viewport->grab().toImage());
            }
            const QImage after = viewport->grab().toImage();
            QVERIFY2(between.size() >= 2, qPrintable(at));
            int inBetween = 0;
            for (const QImage& frame : between)
                inBetween += frame != before && frame != after;
            QVERIFY2(inBetween >= 2, qPrintable(at + QStringLiteral(": %1 frames mid-way").arg(inBetween)));
            QVERIFY2(between.front() != between.back(), qPrintable(at));
            const int landed = litPixels(after);
            QVERIFY2(landed > 0, qPrintable(at));
            for (const QImage& frame : between)
                QVERIFY2(2 * litPixels(frame) >= landed,
                         qPrintable(at + QStringLiteral(": %1 pixels of the marks mid-way, %2 landed").arg(litPixels(frame)).arg(landed)));
        }
        // 40 leaves the tree, and takes 50's place.
        QCOMPARE(glided, QStringList({"7", "9"}));
    }

    // Set of a fixture worked by hand: a duplicate row is told and skipped, the first row
    // that is not a number stops Set with the error box (the rows after it are not read),
    // and the counter adds each row's descent from the root: 3 against 5 (1), 8 against 5
    // (1), 3 against 5 and 3 (2).
    void setCountsEachDescentAndStopsAtTheFirstBadRow()
    {
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        QTest::keyClick(d->view(), Qt::Key_Space);
        w.SetGrid(QStringList{"5", "3", "8", "3", "1x", "9"});
        const std::size_t boxes = boxesShown(w);
        w.Click(w->Button1);
        QCOMPARE(boxesShown(w), boxes + 1);
        QCOMPARE(w.recorder.boxes.back().Text, QStringLiteral("'1x' is not a valid integer value."));
        QCOMPARE(Rooted(Root), QStringLiteral("5(3,8)"));
        QTest::keyClick(d->view(), Qt::Key_Space);
        QVERIFY(!s->playing());
        struct Step {
            const char* sentence;
            const char* tree;
            int comparisons;
            const char* depth;
        };
        const Step expected[] = {
            {"Set: build a new tree from the grid's rows, the top row first", "50(30(20,40),70(60,80))", 0, "0"},
            {"Release the old tree", "-", 0, "-"},
            {"Row 0: 5 becomes the root", "5", 0, "0"},
            {"Row 1: 3 goes down from the root to depth 1 and hangs as the left child of 5", "5(3,-)", 1, "1"},
            {"Row 2: 8 goes down from the root to depth 1 and hangs as the right child of 5", "5(3,8)", 2, "1"},
            {"Row 3: 3 is there already: Duplicate Key!", "5(3,8)", 4, "1"},
            {"Row 4: \"\u20681x\u2069\" is not a number: Set stops, and the tree keeps the rows before it", "5(3,8)", 4,
             "-"},
        };
        const TreeSteps& m = s->model();
        QCOMPARE(m.count(), int(std::size(expected)));
        for (int k = 0; k < m.count(); ++k) {
            s->go(k);
            const Step& e = expected[k];
            QCOMPARE(s->sentenceLabel()->text(), QString::fromUtf8(e.sentence));
            QCOMPARE(Drawn(d), QString::fromUtf8(e.tree));
            QCOMPARE(s->code()->countersText(),
                     QStringLiteral("Comparisons so far: %1\nDepth: %2").arg(e.comparisons).arg(QLatin1String(e.depth)));
        }
    }
};

BSTREE_TEST_MAIN(DrawingStepsTest)
#include "tst_drawingsteps.moc"
