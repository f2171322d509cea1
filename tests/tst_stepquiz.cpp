// "Your turn" against what the program's routines do: over random trees, every command run
// through the real window and quizzed, each question's right answer is the one read here
// off the routine's record, its log or the tree it left (not off the steps); answered so,
// the quiz gives full marks and shows every step of watching, in order, to the routine's
// tree; a wrong answer moves nothing, and "show me" then shows the right step while "try
// again" keeps the question; at most 60 questions are asked of a command. The sentences,
// in English and Russian. Practice is tst_practice.cpp.
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>
#include <array>
#include <functional>
#include <numeric>
#include <random>
#include <set>

#include "helpers.h"
#include "stepshapes.h"
#include "steps/stepquiz.h"
#include "window/commandsteps.h"
#include "window/treechanges.h"

namespace {

using Command = TreeCommand;
using Kind = StepKind;
using A = QuizAnswer;

// The names are picked by the numeric value of the kind, so their order must follow the
// enumerators of A::Kind. A key answer is printed as its number before the array is reached.
QString Said(const A& a)
{
    static const char* const names[] = {"left", "right", "here", "leaf", "one child", "two children", "key"};
    return a.kind == A::Kind::Key ? QString::number(a.key) : QString::fromLatin1(names[int(a.kind)]);
}

// An answer of the same kind that is not a.
A WrongFor(const A& a)
{
    // The wrong answer stays within its group: the three directions rotate among themselves and so
    // do the three cases, because the quiz refuses a case offered for a direction instead of
    // marking it wrong. A key is moved out of the tests' range, so 40 becomes 1040.
    switch (a.kind) {
    case A::Kind::Left: return A::right();
    case A::Kind::Right: return A::here();
    case A::Kind::Here: return A::left();
    case A::Kind::Leaf: return A::oneChild();
    case A::Kind::OneChild: return A::twoChildren();
    case A::Kind::TwoChildren: return A::leaf();
    case A::Kind::Key: return A::ofKey(a.key + 1000);
    }
    return a;
}

// The decisions of a command, as the routine took them: from its record (the comparisons,
// Delete's case and predecessor, Balance's placing, the releasing), from what a listing
// logged, and for Set from the tree it left (each row's key down from the root).
std::vector<A> Decisions(Command c, const std::vector<StepEvent>& record, const QStringList& logged,
                         const QStringList& rows, const Node* after)
{
    // The answers stand in the order the quiz must ask its questions, so a caller can use the
    // number of questions already asked as an index into them.
    std::vector<A> answers;
    switch (c) {
    case Command::Find:
    case Command::Add:
    case Command::Delete:
        // Events of other kinds in the record add no answer, since they are steps the quiz shows
        // without a question.
        for (const StepEvent& e : record) {
            // An Attach rewrites the last answer instead of adding one, because the comparison
            // that found the empty place and the hanging are one question. Add 45 in the seven
            // keys compares at 50, 30 and 40, giving left, right, right, and the Attach turns the
            // last into here. With noOther set nothing is replaced. In a Case, a is 0 for a leaf
            // and 3 for two children, and the other values count as one child.
            if (e.kind == Kind::Less || e.kind == Kind::Greater)
                answers.push_back(e.kind == Kind::Less ? A::left() : A::right());
            else if (e.kind == Kind::Found || e.kind == Kind::Duplicate || e.kind == Kind::Target)
                answers.push_back(A::here());
            else if (e.kind == Kind::Attach && !e.noOther)
                answers.back() = A::here();  // where it hangs
            else if (e.kind == Kind::Case)
                answers.push_back(e.a == 0 ? A::leaf() : e.a == 3 ? A::twoChildren() : A::oneChild());
            else if (e.kind == Kind::Predecessor)
                answers.push_back(A::ofKey(e.node));
        }
        break;
    case Command::ListPreOrder:
    case Command::ListInOrder:
    case Command::ListPostOrder:
        // A listing logs one key to a line, and each line is the answer to one question about
        // which key comes next.
        for (const QString& line : logged)
            answers.push_back(A::ofKey(line.toInt()));
        break;
    case Command::Balance:
    case Command::DeleteAll:
        // Balance contributes its Place events and DeleteAll its Free events, and in both the key
        // of the node is the answer. One loop serves the two commands.
        for (const StepEvent& e : record)
            if (e.kind == Kind::Place || e.kind == Kind::Free)
                answers.push_back(A::ofKey(e.node));
        break;
    // The path of each key can be read off the finished tree because insertion hangs every new key
    // as a leaf and moves no node: the ancestors a key met on its way down are still its ancestors
    // at the end.
    case Command::Set: {
        // Keys of the rows read so far, which tell a first insertion from a repeated key. The two
        // end their walk at different nodes.
        std::set<std::int32_t> placed;
        for (int r = 0; r < rows.size(); ++r) {
            bool ok = false;
            const std::int32_t key = rows[r].toInt(&ok);
            // The first row that is not a number ends the reading, so the rows after it give no
            // decisions.
            if (!ok)
                break;
            // The insertion must come before the skip of row 0, or a later row repeating the
            // root's key would be taken for a new one.
            const bool again = !placed.insert(key).second;
            // The first key becomes the root with nothing to compare it with, so it has no
            // question.
            if (r == 0)
                continue;
            // For rows 50, 30, 70, 20 the walk gives here for 30 at 50, here for 70 at 50, then
            // left at 50 and here at 30 for 20. A second 20 would give left, left, and here at 20
            // itself.
            for (const Node* n = after; n; n = key < n->Key ? n->Left : n->Right) {
                const Node* next = key < n->Key ? n->Left : n->Right;
                // A new key stops at its parent, where it was hung, and a repeated key goes on to
                // the node that already holds it. Without the test of again, a duplicate would
                // stop one node too early.
                if (n->Key == key || (!again && next && next->Key == key)) {
                    answers.push_back(A::here());
                    break;
                }
                answers.push_back(key < n->Key ? A::left() : A::right());
            }
        }
        break;
    }
    case Command::None:
        break;
    }
    return answers;
}

// What a quiz went through.
struct Drive {
    std::vector<int> visited;  // the steps shown, in order
    // asked counts the questions done with, so a question tried again counts once. wrong counts
    // the wrong answers given, at most one to a question.
    int asked = 0, wrong = 0;
    QuizScore score;
};

}  // namespace

// Run fills recorder, recorded, logged and steps for one command, and the quizzes then move
// through steps, so a test must call Run before it makes a StepQuiz. The window and its tree
// outlive a single test function, which is why tests that depend on a certain tree set it first.
class TestStepQuiz : public QObject {
    Q_OBJECT

    Window w;
    StepRecorder recorder;
    // The events of the last command, copied before the steps are made from the recorder, so that
    // the expected answers come from the routine's own record.
    std::vector<StepEvent> recorded;
    // The lines the window logged during the last command, from which the answers for the three
    // listings are read.
    QStringList logged;
    TreeSteps steps;
    // The running score behind the "today" part of the score sentence. It adds up over the quizzes
    // that are given its address.
    QuizScore session;

    // Each command is run by clicking its real button. None has no button and gives a null
    // pointer, so it must not be passed to Run.
    TButton* ButtonOf(Command c) const
    {
        switch (c) {
        case Command::Set: return w->Button1;
        case Command::Find: return w->Button2;
        case Command::Add: return w->Button9;
        case Command::Delete: return w->Button7;
        case Command::ListPreOrder: return w->Button3;
        case Command::ListInOrder: return w->Button10;
        case Command::ListPostOrder: return w->Button11;
        case Command::Balance: return w->Button4;
        case Command::DeleteAll: return w->Button8;
        case Command::None: break;
        }
        return nullptr;
    }

    // Runs the command through the window and makes its steps, as the drawing does.
    void Run(Command c, std::int32_t key = 0)
    {
        // The key is typed for every command, also for those that take none, where it stays at 0.
        w.Type(QString::number(key));
        // Without this the events of the previous command would stand in front of this one's and
        // be read as its decisions.
        recorder.clear();
        // The steps need the tree as it was before the routine changes it, so Root is taken from
        // within the click, on the starting signal. The connection has to exist before the button
        // is pressed.
        const auto starting = QObject::connect(&TreeChanges::instance(), &TreeChanges::commandStarting,
                                               [this] { SetStepsBefore(steps, Root); });
        logged = w.Logged(ButtonOf(c));
        // The connection lasts for one command. Left in place, each further Run would add another
        // handler to the same signal.
        QObject::disconnect(starting);
        recorded = recorder.events;
        MakeCommandSteps(steps, c, key, recorder);
    }

    // Goes through the steps with the quiz, answering each question with answers in turn,
    // first wrongly when wrongly says so; checks that a wrong answer moves nothing.
    Drive Quiz(QuizMode mode, const std::vector<A>& answers, const std::function<bool(int)>& wrongly,
               const QString& what)
    {
        // Any failure below returns an empty Drive after a warning. Its empty list of visited
        // steps then fails the comparison in CheckQuizzes, which is how the failure reaches the
        // test.
        Drive d;
        StepQuiz quiz(steps, mode, &session);
        // The step on show before the first question counts as visited, so a full run lists the
        // steps from 0.
        d.visited.push_back(steps.current());
        // The bound ends the loop should a quiz stop making progress, and the test then fails on
        // the missing steps instead of hanging.
        for (int guard = 0; quiz.state() != StepQuiz::State::Finished && guard < 100000; ++guard) {
            // At the cap the remaining steps have to be asked for. After showRest the loop goes on
            // by watching, with no more questions.
            if (quiz.state() == StepQuiz::State::Capped) {
                quiz.showRest();
                continue;
            }
            if (quiz.state() == StepQuiz::State::Watching) {
                quiz.next();
            } else {
                // A question past the last decision means the quiz asks something the routine did
                // not decide, and indexing further would run off the vector.
                if (d.asked >= static_cast<int>(answers.size())) {
                    qWarning("%s: question %d (%s) beyond the routine's decisions", qPrintable(what), d.asked + 1,
                             qPrintable(quiz.question().text));
                    return {};
                }
                const A right = answers[static_cast<std::size_t>(d.asked)];
                if (wrongly(d.asked)) {
                    // Shape, question and step are saved before answering, since afterwards the
                    // quiz may hold no question to compare with.
                    const QString shape = ShapeOf(steps), question = quiz.question().text;
                    const int step = steps.current();
                    const QuizGrade grade = quiz.answer(WrongFor(right));
                    ++d.wrong;
                    if (grade.outcome != QuizGrade::Outcome::Wrong || ShapeOf(steps) != shape ||
                        steps.current() != step || !grade.feedback.startsWith(QLatin1String("Not this time: "))) {
                        qWarning("%s: the wrong answer %s to \"%s\" was taken (%s)", qPrintable(what),
                                 qPrintable(Said(WrongFor(right))), qPrintable(question), qPrintable(grade.feedback));
                        return {};
                    }
                    // In this mode the same question must still be open. The code then falls
                    // through to give the right answer in the same round.
                    if (mode == QuizMode::TryAgain &&
                        (quiz.state() != StepQuiz::State::Asking || quiz.question().text != question)) {
                        qWarning("%s: try again did not keep \"%s\"", qPrintable(what), qPrintable(question));
                        return {};
                    }
                    // Here the wrong answer closes the question, so the right one must not be
                    // given as well: next() makes the step, the question is counted, and the round
                    // ends.
                    if (mode == QuizMode::ShowMe) {
                        if (quiz.state() != StepQuiz::State::Watching)
                            return {};
                        quiz.next();  // the right step
                        ++d.asked;
                        if (steps.current() != d.visited.back())
                            d.visited.push_back(steps.current());
                        continue;
                    }
                }
                const QuizGrade grade = quiz.answer(right);
                if (grade.outcome != QuizGrade::Outcome::Right || !grade.feedback.startsWith(QLatin1String("Right: "))) {
                    qWarning("%s: question %d \"%s\": %s was not right (%s)", qPrintable(what), d.asked + 1,
                             qPrintable(quiz.question().text), qPrintable(Said(right)), qPrintable(grade.feedback));
                    return {};
                }
                ++d.asked;
            }
            // A round does not have to move the steps, for example the next() that only finishes
            // the quiz. Comparing with the last entry keeps a step from being listed twice.
            if (steps.current() != d.visited.back())
                d.visited.push_back(steps.current());
        }
        d.score = quiz.score();
        return d;
    }

    // Every way of answering: all right, and with wrong answers in both modes.
    void CheckQuizzes(Command c, const QStringList& rows, const QString& what)
    {
        // Root is the tree after the command, which Set's decisions are read from, so this must
        // follow Run with no other command in between.
        const std::vector<A> answers = Decisions(c, recorded, logged, rows, Root);
        // A Find with 100 decisions, for instance, is expected to ask 60.
        const int expected = std::min<int>(static_cast<int>(answers.size()), StepQuiz::MostQuestions);
        // The step numbers from 0 to count - 1, the exact sequence each drive must visit.
        std::vector<int> all(static_cast<std::size_t>(steps.count()));
        std::iota(all.begin(), all.end(), 0);
        // The three passes give no wrong answer, then wrong ones at questions 1, 4, 7 and so on
        // with "show me", then at 0, 2, 4 and so on with "try again". They share the same steps,
        // so each new quiz has to begin again at step 0.
        for (const auto& [mode, wrongly] : {std::pair<QuizMode, std::function<bool(int)>>{QuizMode::ShowMe, [](int) { return false; }},
                                            {QuizMode::ShowMe, [](int q) { return q % 3 == 1; }},
                                            {QuizMode::TryAgain, [](int q) { return q % 2 == 0; }}}) {
            // The session keeps adding up over all passes and runs, so what this quiz added is
            // found as a difference.
            const QuizScore before = session;
            const Drive d = Quiz(mode, answers, wrongly, what);
            QVERIFY2(d.visited == all, qPrintable(what + ": not every step shown, in order"));
            QVERIFY2(d.asked == expected, qPrintable(what + QStringLiteral(": %1 asked of %2").arg(d.asked).arg(expected)));
            QCOMPARE(d.score.asked, expected);
            // A wrong first try costs the point in both modes: getting it right on the second try
            // does not win it back.
            QCOMPARE(d.score.right, expected - d.wrong);
            QCOMPARE(session.asked - before.asked, expected);
            // Once the quiz is finished, the tree drawn by the last step must have the shape of
            // the tree the routine really left.
            QCOMPARE(ShapeOf(steps), ShapeOf(Root));
        }
    }

    // The seven keys, and a quiz over the command run on them.
    void SevenKeys()
    {
        // Inserted in this order the keys make a full tree of three levels: 50 on top, 30 and 70
        // below it, then 20, 40, 60 and 80.
        w.SetGrid(std::vector<int>{50, 30, 70, 20, 40, 60, 80});
        Run(Command::Set);
    }

private slots:
    void init()
    {
        QCoreApplication::setApplicationName(QStringLiteral("tst_stepquiz"));
        // The session starts from zero for every test function and every data row, so the "today"
        // figures do not depend on what ran before.
        session = {};
    }

    void routinesAnswersGiveFullMarksAndTheStepsOfWatching_data()
    {
        QTest::addColumn<unsigned>("seed");
        // The seeds are fixed, so a failing run can be repeated exactly with the same row.
        for (unsigned seed : {1u, 2u, 3u, 4u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void routinesAnswersGiveFullMarksAndTheStepsOfWatching()
    {
        QFETCH(unsigned, seed);
        std::mt19937 random(seed);
        // Gives 0 to n - 1, and n must be above zero. Taking the remainder of the generator's
        // output keeps the sequence the same with every standard library, which the distribution
        // classes do not promise.
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        std::set<int> cases;  // Delete's: 0 leaf, 1 left only, 2 right only, 3 two, 4 two with the predecessor deeper
        for (int i = 0; i < 150; ++i) {
            // Every fifth run, beginning with the first, is a Set, so the tree is rebuilt after
            // deletions have thinned it. The other runs pick among eleven entries, where Delete
            // stands three times because it has the most cases to reach.
            const Command c = std::array{Command::Set,     Command::Find,        Command::Add,
                                         Command::Delete,  Command::Delete,      Command::Delete,
                                         Command::ListPreOrder, Command::ListInOrder, Command::ListPostOrder,
                                         Command::Balance, Command::DeleteAll}[static_cast<std::size_t>(i % 5 == 0 ? 0 : pick(11))];
            QStringList rows;
            // Keys and rows share the range 0 to 49, which makes repeated rows, keys found and
            // keys missing all common.
            std::int32_t key = pick(50);
            if (c == Command::Set) {
                for (int r = 1 + pick(40); r > 0; --r)
                    rows << QString::number(pick(50));
                // About one Set in six gets a row that is not a number, at a random place. At
                // place 0 it leaves no keys to read at all.
                if (pick(6) == 0)
                    rows.insert(pick(static_cast<int>(rows.size())), QStringLiteral("x"));
                w.SetGrid(rows);
            }
            // Delete a key there, mostly.
            if (c == Command::Delete && Root && pick(6) != 0) {
                // The key is drawn from the tree's own keys, since a random one would often be
                // missing and reach none of Delete's cases. The remaining deletions keep the
                // random key, so a missing key is tried too.
                std::vector<int> keys = TreeKeys(Root);
                key = keys[static_cast<std::size_t>(pick(static_cast<int>(keys.size())))];
            }
            const QString what = QStringLiteral("%1 %2 (run %3)").arg(CommandCaption(c)).arg(key).arg(i);
            Run(c, key);
            for (const StepEvent& e : recorded) {
                if (e.kind == Kind::Case)
                    cases.insert(e.a);
                // When other is not the deleted key, the predecessor lies further down than the
                // deleted node's own left child. In the seven keys, deleting 50 takes 40, which
                // hangs under 30.
                if (e.kind == Kind::Predecessor && e.other != key)
                    cases.insert(4);
            }
            CheckQuizzes(c, rows, what);
            // The checks in CheckQuizzes return from that function alone, so the loop must look
            // for a failure itself and stop, or later runs would bury the first message.
            if (QTest::currentTestFailed())
                return;
        }
        // Each seed must reach all five cases by itself. A change to the random choices above that
        // loses a case fails here instead of quietly testing less.
        QCOMPARE(cases, (std::set<int>{0, 1, 2, 3, 4}));
    }

    // Find 45, Delete 50 and Add 45 of the seven keys, their questions and feedback.
    void sevenKeysAskedAndAnswered()
    {
        SevenKeys();
        // 45 is not in the tree: Find goes left at 50, right at 30 and right at 40, where there is
        // no child, so there are three questions.
        Run(Command::Find, 45);
        StepQuiz find(steps, QuizMode::ShowMe, &session);
        QCOMPARE(find.state(), StepQuiz::State::Asking);
        QCOMPARE(find.question().text, QStringLiteral("Find 45, at 50: left, right, or here?"));
        QCOMPARE(find.question().node->key, 50);
        QCOMPARE(find.answer(A::left()).feedback, QStringLiteral("Right: 45 is smaller than 50, so Find goes left"));
        QCOMPARE(find.question().text, QStringLiteral("Find 45, at 30: left, right, or here?"));
        // A click on 30's left child, 20, answers left.
        QCOMPARE(find.answer(A::ofKey(20)).feedback,
                 QStringLiteral("Not this time: 45 is greater than 30, so Find goes right, not left"));
        QCOMPARE(find.state(), StepQuiz::State::Watching);
        // The right answer at 50 moved from step 0 to step 1, and the wrong one at 30 moved
        // nothing. The next() below makes the step to 40.
        QCOMPARE(steps.current(), 1);
        find.next();
        QCOMPARE(steps.current(), 2);
        QCOMPARE(find.question().text, QStringLiteral("Find 45, at 40: left, right, or here?"));
        // A case answers no direction: refused, not counted.
        const QuizGrade refused = find.answer(A::leaf());
        QCOMPARE(refused.outcome, QuizGrade::Outcome::Refused);
        // The two answered questions, at 50 and 30, are counted, and the refused answer leaves the
        // one at 40 open.
        QCOMPARE(find.score().asked, 2);
        // A direction holds no key, whatever the caller left in it.
        QCOMPARE(find.answer({A::Kind::Right, 7}).outcome, QuizGrade::Outcome::Right);
        // Not in the tree: shown, not asked.
        QCOMPARE(find.state(), StepQuiz::State::Watching);
        find.next();
        QCOMPARE(find.state(), StepQuiz::State::Finished);
        // The answer at 30 was the wrong one, and this is the session's first quiz, so both halves
        // of the sentence agree.
        QCOMPARE(find.scoreSentence(), QStringLiteral("Find 45: 2 of 3 right; today 2 of 3 right"));

        // Find changed nothing, so the seven keys are still there for Delete.
        Run(Command::Delete, 50);
        StepQuiz remove(steps, QuizMode::TryAgain, &session);
        QCOMPARE(remove.answer(A::here()).feedback, QStringLiteral("Right: 50 is here, so this is the node Delete removes"));
        QCOMPARE(remove.question().text,
                 QStringLiteral("Delete 50: is 50 a leaf, or does it have one child or two?"));
        QCOMPARE(remove.answer(A::oneChild()).feedback,
                 QStringLiteral("Not this time: 50 has a left and a right child, so it has two children, not one child"));
        QCOMPARE(remove.answer(A::twoChildren()).outcome, QuizGrade::Outcome::Right);
        QCOMPARE(remove.question().text, QStringLiteral("Delete 50: which node takes the place of 50?"));
        QCOMPARE(remove.question().kind, QuizQuestion::Kind::Key);
        QCOMPARE(remove.question().node->key, 50);
        QCOMPARE(remove.answer(A::ofKey(30)).feedback,
                 QStringLiteral("Not this time: 40 is the largest key in the left subtree of 50, so 40 takes its place, not 30"));
        QCOMPARE(remove.answer(A::ofKey(40)).outcome, QuizGrade::Outcome::Right);
        // The walk to 40 and the links are shown.
        while (remove.state() == StepQuiz::State::Watching)
            remove.next();
        QCOMPARE(remove.state(), StepQuiz::State::Finished);
        QCOMPARE(steps.current(), steps.count() - 1);
        // Only the first of the three questions was right at the first try. With the 2 of 3 from
        // Find, the session comes to 3 of 6.
        QCOMPARE(remove.scoreSentence(), QStringLiteral("Delete 50: 1 of 3 right; today 3 of 6 right"));

        // Delete took 50 out of the tree, so the seven keys are set again for Add.
        SevenKeys();
        Run(Command::Add, 45);
        // This quiz has no session, so its score sentence ends without a "today" part.
        StepQuiz add(steps, QuizMode::ShowMe);
        add.answer(A::left());
        add.answer(A::right());
        QCOMPARE(add.question().text, QStringLiteral("Add 45, at 40: left, right, or here?"));
        QCOMPARE(add.answer(A::here()).feedback,
                 QStringLiteral("Right: 45 is greater than 40, and 40 has no right child, so Add hangs 45 here, as its right child"));
        QCOMPARE(add.scoreSentence(), QStringLiteral("Add 45: 3 of 3 right"));
    }

    // 60 questions, then the rest is offered and shown.
    void atMostSixtyQuestions()
    {
        // Keys inserted in rising order form a chain of right children, so Find 100 takes 99
        // decisions to the right and one here, well above the cap.
        std::vector<int> chain(100);
        std::iota(chain.begin(), chain.end(), 1);
        w.SetGrid(chain);
        Run(Command::Set);
        Run(Command::Find, 100);
        StepQuiz quiz(steps, QuizMode::ShowMe);
        for (int q = 0; q < StepQuiz::MostQuestions; ++q) {
            QCOMPARE(quiz.state(), StepQuiz::State::Asking);
            QCOMPARE(quiz.question().number, q + 1);
            quiz.answer(A::right());
        }
        QCOMPARE(quiz.state(), StepQuiz::State::Capped);
        QCOMPARE(quiz.cappedSentence(), QStringLiteral("60 decisions asked: show the rest of the steps?"));
        QCOMPARE(quiz.answer(A::right()).outcome, QuizGrade::Outcome::Refused);
        QVERIFY(!quiz.next());
        // Each of the 60 right answers moved one step on from step 0, and neither the refused
        // answer nor the next() at the cap moved anything.
        QCOMPARE(steps.current(), StepQuiz::MostQuestions);
        quiz.showRest();
        while (quiz.state() == StepQuiz::State::Watching)
            quiz.next();
        QCOMPARE(quiz.state(), StepQuiz::State::Finished);
        QCOMPARE(steps.current(), steps.count() - 1);
        // The steps shown after the cap add no questions to the score.
        QCOMPARE(quiz.score().asked, 60);
        QCOMPARE(quiz.scoreSentence(), QStringLiteral("Find 100: 60 of 60 right"));
    }
    // One question of each kind, its right and its wrong feedback, and the score, in both
    // languages.
    void saidInEnglishAndRussian_data()
    {
        QTest::addColumn<QString>("language");
        // The command travels through the data table as an int and is cast back in the test.
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("before");  // the questions answered right before it
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("wrong");
        const struct {
            const char* language;
            Command command;
            int key, before;
            const char *question, *right, *wrong;
        } table[] = {
            {"en", Command::Find, 45, 0, "Find 45, at 50: left, right, or here?",
             "Right: 45 is smaller than 50, so Find goes left", "Not this time: 45 is smaller than 50, so Find goes left, not right"},
            {"ru", Command::Find, 45, 0, "Find 45, в узле 50: влево, вправо или здесь?",
             "Верно: 45 меньше 50, поэтому Find идёт влево", "Не в этот раз: 45 меньше 50, поэтому Find идёт влево, а не вправо"},
            {"ru", Command::Find, 60, 2, "Find 60, в узле 60: влево, вправо или здесь?",
             "Верно: 60 — искомый ключ, поэтому Find нашёл его здесь",
             "Не в этот раз: 60 — искомый ключ, поэтому Find нашёл его здесь, а не влево"},
            {"ru", Command::Add, 65, 2, "Add 65, в узле 60: влево, вправо или здесь?",
             "Верно: 65 больше 60, а правого потомка у 60 нет, поэтому Add подвешивает 65 здесь, правым потомком",
             "Не в этот раз: 65 больше 60, а правого потомка у 60 нет, поэтому Add подвешивает 65 здесь, правым потомком, а не влево"},
            {"en", Command::Delete, 50, 1, "Delete 50: is 50 a leaf, or does it have one child or two?",
             "Right: 50 has a left and a right child, so it has two children",
             "Not this time: 50 has a left and a right child, so it has two children, not a leaf"},
            {"ru", Command::Delete, 50, 1, "Delete 50: 50 — лист, или у него один потомок, или два?",
             "Верно: у 50 есть и левый, и правый потомок, поэтому у него два потомка",
             "Не в этот раз: у 50 есть и левый, и правый потомок, поэтому у него два потомка, а не лист"},
            {"ru", Command::Delete, 50, 2, "Delete 50: какой узел займёт место 50?",
             "Верно: 40 — наибольший ключ в левом поддереве 50, поэтому 40 занимает его место",
             "Не в этот раз: 40 — наибольший ключ в левом поддереве 50, поэтому 40 занимает его место, а не 1040"},
            {"ru", Command::ListPostOrder, 0, 1, "Обратный: какой ключ будет выведен следующим?",
             "Верно: обратный обход выводит узел после обоих его поддеревьев, поэтому следующим идёт 40",
             "Не в этот раз: обратный обход выводит узел после обоих его поддеревьев, поэтому следующим идёт 40, а не 1040"},
            {"ru", Command::Balance, 0, 1, "Balance: какой ключ стоит в середине 0..3?",
             "Верно: середина 0..3 — элемент 1, в нём 30",
             "Не в этот раз: середина 0..3 — элемент 1, в нём 30, а не 1030"},
            {"ru", Command::DeleteAll, 0, 0, "DeleteAll: какой узел будет освобождён следующим?",
             "Верно: FreeTree освобождает узел после обоих его поддеревьев, поэтому следующим освобождается 20",
             "Не в этот раз: FreeTree освобождает узел после обоих его поддеревьев, поэтому следующим освобождается 20, а не 1020"},
            {"ru", Command::Set, 0, 1, "Set, строка 2 (70), в узле 50: влево, вправо или здесь?",
             "Верно: 70 больше 50, а правого потомка у 50 нет, поэтому Set подвешивает 70 здесь, правым потомком",
             "Не в этот раз: 70 больше 50, а правого потомка у 50 нет, поэтому Set подвешивает 70 здесь, правым потомком, а не влево"},
        };
        // The row's name gives the question's number counted from 1, which is one more than the
        // number of questions answered before it.
        for (const auto& row : table)
            QTest::addRow("%s %s %d, question %d", row.language, qPrintable(CommandCaption(row.command)), row.key,
                          row.before + 1)
                << QString::fromLatin1(row.language) << int(row.command) << row.key << row.before
                << QString::fromUtf8(row.question) << QString::fromUtf8(row.right) << QString::fromUtf8(row.wrong);
    }
    void saidInEnglishAndRussian()
    {
        QFETCH(QString, language);
        QFETCH(int, command);
        QFETCH(int, key);
        QFETCH(int, before);
        QTranslator translator;
        // The English sentences are loaded from a translation as well, so a missing file fails the
        // test in either language.
        QVERIFY(translator.load(QStringLiteral("bstree_") + language, QStringLiteral(":/i18n")));
        QCoreApplication::installTranslator(&translator);
        // The checks below return from the function at the first failure, so the translator is
        // taken out by the guard. Otherwise its language could leak into the tests that follow.
        const auto removed = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        const Command c = static_cast<Command>(command);
        QStringList rows;
        if (c == Command::Set) {
            // The first question is 30 at 50 and the second is 70 at 50. The quiz counts rows from
            // 0, which is why 70 is said to be in row 2.
            rows = QStringList{"50", "30", "70", "20"};
            w.SetGrid(rows);
        } else {
            SevenKeys();
        }
        Run(c, key);
        const std::vector<A> answers = Decisions(c, recorded, logged, rows, Root);
        // Trying again keeps the question open after the wrong answer, so both feedbacks can be
        // read from one question.
        StepQuiz quiz(steps, QuizMode::TryAgain, &session);
        // The last round answers nothing: it only watches up to the question under test. For Find
        // 60 with before at 2, right at 50 and left at 70 are answered first, which leads to the
        // question at 60.
        for (int q = 0; q <= before; ++q) {
            while (quiz.state() == StepQuiz::State::Watching)
                quiz.next();
            if (q < before)
                quiz.answer(answers[static_cast<std::size_t>(q)]);
        }
        QCOMPARE(quiz.state(), StepQuiz::State::Asking);
        QTEST(quiz.question().text, "question");
        const A right = answers[static_cast<std::size_t>(before)];
        // The table's wrong sentences depend on which wrong answer is given here: left in place of
        // here, and a key raised by 1000, as in 40 and 1040. The wrong answer has to come first,
        // since the right one closes the question.
        QTEST(quiz.answer(right.kind == A::Kind::Key ? A::ofKey(right.key + 1000) : right.kind == A::Kind::Here ? A::left() : WrongFor(right)).feedback, "wrong");
        QTEST(quiz.answer(right).feedback, "right");
    }

    // The score counts in the language's plural forms.
    void scoreSaidInEnglishAndRussian()
    {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral("bstree_ru"), QStringLiteral(":/i18n")));
        QCoreApplication::installTranslator(&translator);
        const auto removed = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        SevenKeys();
        // Quizzes the Find that was run last, answering its first wrong questions wrongly and the
        // others rightly, and returns the score sentence.
        const auto quizzed = [this](int wrong) {
            const std::vector<A> answers = Decisions(Command::Find, recorded, logged, {}, Root);
            StepQuiz quiz(steps, QuizMode::ShowMe, &session);
            // The index moves on with each answer, not with each round, because rounds spent
            // watching ask nothing.
            for (int q = 0; quiz.state() != StepQuiz::State::Finished;) {
                if (quiz.state() == StepQuiz::State::Asking) {
                    const A right = answers[static_cast<std::size_t>(q)];
                    quiz.answer(q++ < wrong ? WrongFor(right) : right);
                }
                // After a wrong answer this makes the right step. It is also called when a right
                // answer has led straight to the next question, and the totals below hold only if
                // that question stays open.
                quiz.next();
            }
            return quiz.scoreSentence();
        };
        session = {};
        Run(Command::Find, 50);
        QCOMPARE(quizzed(0), QStringLiteral("Find 50: 1 верный ответ из 1; сегодня 1 верный ответ из 1"));
        Run(Command::Find, 80);
        // Find 80 asks at 50, 70 and 80, and one wrong answer leaves 2 of 3. Added to the 1 of 1
        // before, the session is at 3 of 4, and both 2 and 3 take the second plural form.
        QCOMPARE(quizzed(1), QStringLiteral("Find 80: 2 верных ответа из 3; сегодня 3 верных ответа из 4"));
        // The session is set by hand to 20 right of 27 asked. Three wrong answers bring it to 20
        // of 30, so both 0 and 20 show the third plural form. The steps are still those of Find
        // 80.
        session = {20, 27};
        QCOMPARE(quizzed(3), QStringLiteral("Find 80: 0 верных ответов из 3; сегодня 20 верных ответов из 30"));
        QCOMPARE(StepQuiz(steps, QuizMode::ShowMe).cappedSentence(), QStringLiteral("Задано 60 вопросов: показать остальные шаги?"));
    }
};

BSTREE_TEST_MAIN(TestStepQuiz)
#include "tst_stepquiz.moc"
