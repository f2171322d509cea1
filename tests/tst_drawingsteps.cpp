// The steps in the drawing window as a learner meets them: the steps bar's keys and
// buttons, the speed, "Show steps" off, a new command while one plays, long commands
// opening on their result, a closed drawing and an unreadable key, the controls' names and
// the Tab order, and what screen readers are given. What each step shows is
// tst_drawingstepsdrawn's; the steps' agreement with the routines is tst_treesteps's.
#include "drawingstepshelpers.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <map>
#include <climits>

#include "samples.h"
#include "steps/steprecord.h"
#include "widgets/steps/treestepscode.h"

class DrawingStepsTest : public QObject {
    Q_OBJECT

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
        OpenSteps(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        RunCommand(w, w->Button2, QStringLiteral("45"));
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
        OpenSteps(w);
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
        RunCommand(w, w->Button2, QStringLiteral("45"));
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
        OpenSteps(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        RunCommand(w, w->Button7, QStringLiteral("50"));
        QVERIFY(s->playing());
        QCOMPARE(Drawn(d), QStringLiteral("50(30(20,40),70(60,80))"));
        // Turned off while playing: the drawing jumps to the result.
        s->bar()->showStepsBox()->setChecked(false);
        QVERIFY(!s->playing());
        QCOMPARE(Drawn(d), Rooted(Root));
        QCOMPARE(s->bar()->positionText(), QStringLiteral("No steps"));
        QVERIFY(s->sentenceLabel()->text().isEmpty());
        RunCommand(w, w->Button9, QStringLiteral("45"));
        QCOMPARE(Drawn(d), Rooted(Root));
        QCOMPARE(PathKeys(d), QList<int>({40, 70, 60, 45}));
        QCOMPARE(s->bar()->positionText(), QStringLiteral("No steps"));
        QTest::keyClick(d->view(), Qt::Key_Comma);
        QCOMPARE(Drawn(d), Rooted(Root));
        // On again, the next command has its steps.
        s->bar()->showStepsBox()->setChecked(true);
        RunCommand(w, w->Button2, QStringLiteral("60"));
        QCOMPARE(s->bar()->positionText(), QStringLiteral("Find 60: step 1 of 4"));
    }

    void aNewCommandEndsThePlayingOneAtItsResult()
    {
        Window w;
        OpenSteps(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        RunCommand(w, w->Button7, QStringLiteral("50"));
        QTest::keyClick(d->view(), Qt::Key_Space);
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(d->view(), Qt::Key_Period);
        QCOMPARE(s->model().current(), 7);
        QCOMPARE(Drawn(d), Modelled(s->model(), s->model().root()));
        // Add 45 starts from the tree Delete 50 left, whatever step was shown.
        RunCommand(w, w->Button9, QStringLiteral("45"));
        QCOMPARE(s->model().title(), QStringLiteral("Add 45"));
        QCOMPARE(s->model().current(), 0);
        QVERIFY(s->playing());
        QCOMPARE(Drawn(d), QStringLiteral("40(30(20,-),70(60,80))"));
        QTest::keyClick(d->view(), Qt::Key_End, Qt::ControlModifier);
        QVERIFY(!s->playing());
        QCOMPARE(Drawn(d), QStringLiteral("40(30(20,-),70(60(45,-),80))"));
        QCOMPARE(Drawn(d), Rooted(Root));
    }

    void longCommandsOpenOnTheirResult()
    {
        Window w;
        OpenSteps(w);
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
        RunCommand(w, w->Button2, QStringLiteral("79"));
        QVERIFY(!s->playing());
        QCOMPARE(m.current(), m.count() - 1);
        QCOMPARE(s->bar()->positionText(), QStringLiteral("Find 79: step 81 of 81"));
        QCOMPARE(PathKeys(d).size(), 80);
    }

    void aLongCommandsStepsAreMadeOnceIdleAndANewCommandWins()
    {
        Window w;
        OpenSteps(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        const TreeSteps& m = s->model();
        std::vector<int> rows, others;
        for (int i = 0; i < 100; ++i) {
            rows.push_back((i * 37) % 101);
            others.push_back(1000 + (i * 41) % 103);
        }
        // Made a moment after the command; the window then stands on the last step, the
        // last row hung: its path lit from the first row, the current node, its depth.
        w.SetGrid(rows);
        w.Click(w->Button1);
        QCOMPARE(s->bar()->positionText(), QStringLiteral("Set: the result"));
        QCOMPARE(s->code()->litText(), QString());
        QTRY_COMPARE(m.count(), 102);
        QCOMPARE(m.current(), 101);
        QCOMPARE(s->bar()->positionText(), QStringLiteral("Set: step 102 of 102"));
        QCOMPARE(Drawn(d), Rooted(Root));
        QList<int> lastPath;  // the last row's way down, as inserting the rows in turn goes
        for (std::map<int, std::pair<int, int>> below; const int row : rows) {
            lastPath.clear();
            for (int at = rows.front(); !below.empty();) {
                lastPath << at;
                int& next = row < at ? below[at].first : below[at].second;
                if (next < 0) {
                    next = row;
                    break;
                }
                at = next;
            }
            below.emplace(row, std::pair(-1, -1));
        }
        lastPath << rows.back();
        QCOMPARE(PathKeys(d), lastPath);
        QCOMPARE(CurrentKey(d), rows.back());
        QVERIFY(!s->code()->litText().isEmpty());
        QVERIFY2(s->code()->countersText().endsWith(QStringLiteral("Depth: %1").arg(lastPath.size() - 1)),
                 qPrintable(s->code()->countersText()));
        QTest::keyClick(d->view(), Qt::Key_Comma);
        QCOMPARE(s->bar()->positionText(), QStringLiteral("Set: step 101 of 102"));
        QVERIFY(d->view()->layout().find(rows.back()) < 0);
        QCOMPARE(d->view()->layout().size(), 99);

        // A command run before the event loop comes back: its own steps, not Set's.
        w.SetGrid(others);
        w.Click(w->Button1);
        RunCommand(w, w->Button2, QStringLiteral("1000"));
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
        OpenSteps(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        QVERIFY(StepRecorder::current() != nullptr);
        QTest::keyClick(d->view(), Qt::Key_Escape);
        QVERIFY(!d->isVisible());
        QVERIFY(StepRecorder::current() == nullptr);
        RunCommand(w, w->Button2, QStringLiteral("45"));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QTest::keyClick(w->Edit1, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(d->isVisible());
        QCOMPARE(s->bar()->positionText(), QStringLiteral("No steps"));
        QCOMPARE(PathKeys(d), QList<int>({50, 30, 40}));
        // A key the command cannot read: the error box, and no steps.
        for (const QString& bad : {QStringLiteral("x"), QStringLiteral("<b>1</b>"), QString(1000000, u'9')}) {
            const std::size_t before = BoxesShown(w);
            RunCommand(w, w->Button7, bad);
            QCOMPARE(BoxesShown(w), before + 1);
            QCOMPARE(s->bar()->positionText(), QStringLiteral("No steps"));
            QCOMPARE(Drawn(d), Rooted(Root));
            QVERIFY(d->view()->marks().path.empty());
        }
    }

    void theControlsAreNamedAndReachedByTab()
    {
        Window w;
        OpenSteps(w);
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
        RunCommand(w, w->Button2, QStringLiteral("45"));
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
        OpenSteps(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        RunCommand(w, w->Button2, QStringLiteral("45"));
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
};

BSTREE_TEST_MAIN(DrawingStepsTest)
#include "tst_drawingsteps.moc"
