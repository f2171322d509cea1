// "Your turn" in the drawing window as a learner meets it: a command's decisions asked
// where the step's sentence is, answered by keys and by clicks, the feedback, a wrong
// answer leaving the tree as it was, both modes, the score in the status line, and what
// screen readers are told. What is asked and graded is tst_stepquiz's.
#include "drawingstepshelpers.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "samples.h"
#include "widgets/drawing/treedrawingview.h"
#include "window/drawingpractice.h"
#include "window/drawingquiz.h"
#include "window/drawingsteps.h"
#include "window/drawingwindow.h"

class YourTurnTest : public QObject {
    Q_OBJECT

    void open(Window& w, const std::vector<int>& keys = SevenKeys) { QVERIFY(OpenDrawing(w, keys)); }

    // Runs command (a button) on key with "Your turn" on in mode, and answers by the keys
    // of answers, one token a key press: L, R, E (Enter), 1, 2, 3, or a number typed and
    // Enter. Returns, a line a token, what the sentence line and the feedback line show.
    struct Step {
        QString tree;  // as drawn
        int step;      // the model's
    };
    QStringList play(Window& w, TButton* button, int key, QuizMode mode, const QStringList& answers,
                     std::vector<Step>* steps = nullptr)
    {
        DrawingWindow* d = Drawing(w);
        DrawingQuiz* q = d->steps()->quiz();
        q->modeBox()->setCurrentIndex(mode == QuizMode::TryAgain ? 1 : 0);
        if (!q->on())
            QTest::keyClick(d->view(), Qt::Key_Y);
        w.Type(QString::number(key));
        w.Click(button);
        d->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(d)); }();
        d->view()->setFocus();
        QStringList seen{d->steps()->sentenceLabel()->text()};
        for (const QString& a : answers) {
            bool number = false;
            a.toInt(&number);
            if (number && a.size() > 1) {
                for (QChar c : a)
                    QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
            } else {
                const Qt::Key k = a == "L" ? Qt::Key_Left : a == "R" ? Qt::Key_Right : a == "E" ? Qt::Key_Enter
                                                                                            : Qt::Key(a.at(0).unicode());
                QTest::keyClick(QApplication::focusWidget(), k);
            }
            seen << d->steps()->sentenceLabel()->text() + QStringLiteral(" | ") + q->feedbackLabel()->text();
            if (steps)
                steps->push_back({Drawn(d), d->steps()->model().current()});
        }
        return seen;
    }

private slots:
    void init() { QVERIFY(!QAccessible::isActive()); }

    // Find 45 and Delete 50 of the seven keys, by keys alone, one answer wrong, in both
    // modes: what is asked, what is said of each answer, the score, the tree at the end.
    void keysAnswerACommand_data()
    {
        QTest::addColumn<bool>("find");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("wrong");  // the answer that is wrong
        QTest::addColumn<QStringList>("seen");
        const QString findAt50 = "Find 45, at 50: left, right, or here?", findAt30 = "Find 45, at 30: left, right, or here?",
                      findAt40 = "Find 45, at 40: left, right, or here?";
        const QString left = "Right: 45 is smaller than 50, so Find goes left",
                      notLeft = "Not this time: 45 is greater than 30, so Find goes right, not left",
                      right30 = "Right: 45 is greater than 30, so Find goes right",
                      right40 = "Right: 45 is greater than 40, so Find goes right";
        const QString findEnd = "45 is not in the tree: it would hang right of 40. Find 45: 2 of 3 right; today 2 of 3 right | " + right40;
        const QString compare40 = "Compare 45 with 40: greater, go right. Enter to go on | " + right40;
        QTest::newRow("Find 45, show me") << true << 0 << QStringList{"L", "L", "R", "E"} << 1
                                          << QStringList{findAt50, findAt30 + " | " + left, findAt40 + " | " + notLeft,
                                                         compare40, findEnd};
        QTest::newRow("Find 45, try again") << true << 1 << QStringList{"L", "L", "R", "R", "E"} << 1
                                            << QStringList{findAt50, findAt30 + " | " + left, findAt30 + " | " + notLeft,
                                                           findAt40 + " | " + right30, compare40, findEnd};
        const QString at50 = "Delete 50, at 50: left, right, or here?",
                      which = "Delete 50: is 50 a leaf, or does it have one child or two?",
                      takes = "Delete 50: which node takes the place of 50?";
        const QString here = "Right: 50 is here, so this is the node Delete removes",
                      notLeaf = "Not this time: 50 has a left and a right child, so it has two children, not a leaf",
                      two = "Right: 50 has a left and a right child, so it has two children",
                      forty = "Right: 40 is the largest key in the left subtree of 50, so 40 takes its place";
        QStringList links;
        for (const char* step : {"Go left once, to 30", "Go right, to 40", "40 has no right child: it is the predecessor",
                                 "Set the right link of 40 to 70, the right child of 50",
                                 "Set the right link of 30 to none, as 40 has no left child: 40 leaves the tree",
                                 "Set the left link of 40 to 30, the left child of 50", "40 becomes the root in place of 50"})
            links << QString::fromLatin1(step) + ". Enter to go on | " + forty;
        const QString deleteEnd = "Release 50. Delete 50: 2 of 3 right; today 2 of 3 right | " + forty;
        const QStringList sevenOn(7, QStringLiteral("E"));
        QTest::newRow("Delete 50, show me") << false << 0 << QStringList{"E", "1", "40"} + sevenOn << 1
                                            << QStringList{at50, which + " | " + here, takes + " | " + notLeaf} + links
                                                   + QStringList{deleteEnd};
        QTest::newRow("Delete 50, try again") << false << 1 << QStringList{"E", "1", "T", "40"} + sevenOn << 1
                                              << QStringList{at50, which + " | " + here, which + " | " + notLeaf,
                                                             takes + " | " + two} + links + QStringList{deleteEnd};
    }
    void keysAnswerACommand()
    {
        QFETCH(bool, find);
        QFETCH(int, mode);
        QFETCH(QStringList, answers);
        QFETCH(int, wrong);
        QFETCH(QStringList, seen);
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        const QString before = Drawn(d);
        std::vector<Step> steps;
        const QStringList shown = play(w, find ? w->Button2 : w->Button7, find ? 45 : 50, QuizMode(mode), answers, &steps);
        QCOMPARE(shown, seen);
        // The wrong answer moves nothing; in "show me" the routine's next step shows.
        const Step& w0 = wrong == 0 ? Step{before, 0} : steps[static_cast<std::size_t>(wrong - 1)];
        const Step& w1 = steps[static_cast<std::size_t>(wrong)];
        QCOMPARE(w1.tree, w0.tree);
        QCOMPARE(w1.step, w0.step + (mode == 0 ? 1 : 0));
        // The end: the routine's tree, the score on the status line.
        const QString result = find ? QStringLiteral("50(30(20,40),70(60,80))") : QStringLiteral("40(30(20,-),70(60,80))");
        QCOMPARE(Drawn(d), result);
        QCOMPARE(Rooted(Root), result);
        const QString score = QStringLiteral(". %1: 2 of 3 right; today 2 of 3 right").arg(find ? "Find 45" : "Delete 50");
        QVERIFY2(d->statusText().endsWith(score), qPrintable(d->statusText()));
    }

    // A click answers: a child for its way, the node for here, a node for a key; a case
    // by its button. Today's score gathers the commands.
    void clicksAnswer()
    {
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        DrawingQuiz* q = d->steps()->quiz();
        const auto click = [d](int key) {
            const int i = d->view()->layout().find(key);
            QVERIFY(i >= 0);
            QTest::mouseClick(d->view()->viewport(), Qt::LeftButton, {}, d->view()->nodeRect(i).center().toPoint());
            QTest::qWait(1);
        };
        play(w, w->Button2, 45, QuizMode::TryAgain, {});
        click(30);
        QCOMPARE(q->feedbackLabel()->text(), "Right: 45 is smaller than 50, so Find goes left");
        click(30);
        QCOMPARE(q->feedbackLabel()->text(), "Not this time: 45 is greater than 30, so Find goes right, not here");
        click(40);
        click(40);
        QCOMPARE(q->feedbackLabel()->text(), "Not this time: 45 is greater than 40, so Find goes right, not here");
        QCOMPARE(q->current()->score().right, 1);

        play(w, w->Button7, 50, QuizMode::ShowMe, {});
        click(50);
        QCOMPARE(q->feedbackLabel()->text(), "Right: 50 is here, so this is the node Delete removes");
        QVERIFY(q->caseButton(QuizAnswer::Kind::TwoChildren)->isVisible());
        q->caseButton(QuizAnswer::Kind::TwoChildren)->click();
        QVERIFY(!q->caseButton(QuizAnswer::Kind::TwoChildren)->isVisible());
        click(40);
        QCOMPARE(q->feedbackLabel()->text(), "Right: 40 is the largest key in the left subtree of 50, so 40 takes its place");
        QCOMPARE(q->current()->score().right, 3);
        // Find 1 of 3, Delete 3 of 3.
        QCOMPARE(q->session().right, 4);
        QCOMPARE(q->session().asked, 6);
    }

    // A screen reader is told each question where it is asked and each answer's
    // feedback: from Qt 6.8 as an announcement, before as the node asked at told anew,
    // its description the sentence.
    void eachQuestionAndAnswerIsTold()
    {
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        play(w, w->Button2, 45, QuizMode::ShowMe, {});
        const struct {
            Qt::Key key;
            int node;
            const char* told;
        } said[] = {
            {Qt::Key_unknown, 50, "Your turn: Find 45. Find 45, at 50: left, right, or here?"},
            {Qt::Key_Left, 30, "Right: 45 is smaller than 50, so Find goes left. Find 45, at 30: left, right, or here?"},
            {Qt::Key_Enter, 40,
             "Not this time: 45 is greater than 30, so Find goes right, not here. Find 45, at 40: left, right, or here?"},
            {Qt::Key_Right, 40,
             "Right: 45 is greater than 40, so Find goes right. Compare 45 with 40: greater, go right. Enter to go on"},
            {Qt::Key_Space, 40,
             "45 is not in the tree: it would hang right of 40. Find 45: 2 of 3 right; today 2 of 3 right"},
        };
        for (const auto& s : said) {
            if (s.key != Qt::Key_unknown)
                QTest::keyClick(d->view(), s.key);
            QCOMPARE(d->view()->stepNote(), QString::fromLatin1(s.told));
            QCOMPARE(d->view()->layout().at(d->view()->current()).key, s.node);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
            QAccessibleInterface* drawing = QAccessible::queryAccessibleInterface(d->view());
            QVERIFY(drawing && drawing->child(0));
            QCOMPARE(drawing->child(0)->text(QAccessible::Name), QString::number(s.node));
            QCOMPARE(drawing->child(0)->text(QAccessible::Description), QString::fromLatin1(s.told));
#endif
        }
    }

    // An exercise from its number: the same tree and command each time, asked as the
    // program's commands are; the main window's tree, log and outline stay as they were,
    // through the exercise and back; a command of the main window's ends the exercise.
    void practiceFromASeed()
    {
        Window w;
        // 57 is in both trees: the outline must not follow the exercise's 57.
        open(w, {50, 30, 70, 20, 40, 60, 80, 57});
        DrawingWindow* d = Drawing(w);
        DrawingPractice* p = d->steps()->practice();
        DrawingQuiz* q = d->steps()->quiz();
        q->setOn(true);
        const QString mine = Drawn(d), tree = Rooted(Root), outline = OutlineText(w->TreeView1->Items);
        const QStringList log = w.LogFrom(0);
        const QModelIndex current = w->TreeView1->currentIndex();
        const QString exercise7 =
            "59(57(2(-,27(8(5,25),54(36(28,43),56))),58),71(61,87(76(-,80),96(91,98(-,99)))))";
        for (int round = 0; round < 2; ++round) {
            p->seedBox()->setFocus();
            p->seedBox()->selectAll();
            QTest::keyClicks(p->seedBox(), "7");
            QTest::keyClick(p->seedBox(), Qt::Key_Enter);
            QVERIFY(p->active());
            QCOMPARE(Drawn(d), exercise7);
            QCOMPARE(p->titleLabel()->text(), "exercise 7: Delete 5");
            QCOMPARE(d->steps()->sentenceLabel()->text(), "Delete 5, at 59: left, right, or here?");
            d->view()->setFocus();
            QTest::keyClick(d->view(), Qt::Key_Left);
            QCOMPARE(q->feedbackLabel()->text(), "Right: 5 is smaller than 59, so Delete goes left");
            QCOMPARE(d->view()->layout().at(d->view()->current()).key, 57);
            QCOMPARE(Rooted(Root), tree);
            QCOMPARE(OutlineText(w->TreeView1->Items), outline);
            QCOMPARE(w->TreeView1->currentIndex(), current);
            QCOMPARE(w.LogFrom(0), log);
            if (round == 0) {
                p->backButton()->click();
                QVERIFY(!p->active());
                QCOMPARE(Drawn(d), mine);
            }
        }
        // Find 45 in the main window: its tree drawn again, its steps asked.
        w.Type("45");
        w.Click(w->Button2);
        QVERIFY(!p->active());
        QCOMPARE(Drawn(d), mine);
        QCOMPARE(d->steps()->sentenceLabel()->text(), "Find 45, at 50: left, right, or here?");
        QCOMPARE(Rooted(Root), tree);
        QCOMPARE(OutlineText(w->TreeView1->Items), outline);
        QCOMPARE(w.LogFrom(0).mid(0, log.size()), log);
    }

    // A Russian layout answers on the same keys: Н for Y, Е for T (two children).
    void russianLayoutKeys()
    {
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        DrawingQuiz* q = d->steps()->quiz();
        const auto press = [d](int key) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(key)));
            QApplication::sendEvent(d->view(), &press);
        };
        press(0x41D);
        QVERIFY(q->on());
        w.Type("50");
        w.Click(w->Button7);
        d->view()->setFocus();
        QTest::keyClick(d->view(), Qt::Key_Enter);
        press(0x415);
        QCOMPARE(q->feedbackLabel()->text(), "Right: 50 has a left and a right child, so it has two children");
        press(0x41D);
        QVERIFY(!q->on());
        QVERIFY(!q->active());
        QCOMPARE(d->steps()->sentenceLabel()->text(), d->steps()->model().sentence());
    }

    // A command of more than 60 decisions asks 60, then offers the rest, which Enter shows.
    void sixtyDecisionsThenTheRest()
    {
        Window w;
        open(w);
        DrawingWindow* d = Drawing(w);
        DrawingQuiz* q = d->steps()->quiz();
        q->setOn(true);
        std::vector<int> chain;
        for (int k = 1; k <= 13; ++k)
            chain.push_back(k);
        w.SetGrid(chain);
        w.Click(w->Button1);
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        d->view()->setFocus();
        for (int i = 0; i < 200 && q->current()->state() != StepQuiz::State::Capped; ++i)
            QTest::keyClick(d->view(), Qt::Key_Enter);
        QCOMPARE(q->current()->score().asked, 60);
        QCOMPARE(d->steps()->sentenceLabel()->text(), "60 decisions asked: show the rest of the steps?");
        QVERIFY(q->restButton()->isVisible());
        QVERIFY(d->steps()->model().current() < d->steps()->model().count() - 1);
        QTest::keyClick(d->view(), Qt::Key_Enter);
        for (int i = 0; i < 200 && q->current()->state() != StepQuiz::State::Finished; ++i)
            QTest::keyClick(d->view(), Qt::Key_Enter);
        QCOMPARE(q->current()->score().asked, 60);
        QCOMPARE(Drawn(d), Rooted(Root));
        QVERIFY(d->statusText().endsWith(QStringLiteral("of 60 right; today ") + QString::number(q->session().right) +
                                         QStringLiteral(" of 60 right")));
    }
};

BSTREE_TEST_MAIN(YourTurnTest)
#include "tst_yourturn.moc"
