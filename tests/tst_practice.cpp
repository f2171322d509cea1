// Practice on trees of its own: an exercise is the same from the same seed (two pinned as
// any machine makes them), hits every case over the seeds as the routines' steps show, and
// leaves the program's tree, log, outline and recorder alone, shows no notice, and refuses
// what the routines would answer in the main window.
#include <QTest>
#include <set>

#include "helpers.h"
#include "stepshapes.h"
#include "steps/stepexercise.h"
#include "steps/stepquiz.h"
#include "window/commandsteps.h"
#include "window/exercisesteps.h"

namespace {

using Command = TreeCommand;
using Kind = StepKind;
using A = QuizAnswer;

}  // namespace

class TestPractice : public QObject {
    Q_OBJECT

    Window w;
    StepRecorder recorder;  // the program's, as the drawing keeps one
    QuizScore session;

private slots:
    // Two exercises pinned, as any machine and Qt make them; every seed the same each time.
    void exerciseIsTheSameFromItsSeed()
    {
        const Exercise listing = MakeExercise(4127);
        QCOMPARE(listing.title(), QStringLiteral("exercise 4127"));
        QCOMPARE(listing.keys, (std::vector<std::int32_t>{28, 36, 69, 8,  21, 26, 20, 95, 79, 49, 33, 96, 47, 88,
                                                          34, 58, 11, 1,  4,  3,  42, 84, 35, 9,  32, 46, 48, 64}));
        QCOMPARE(listing.command, Command::ListInOrder);
        const Exercise leaf = MakeExercise(7);
        QCOMPARE(leaf.keys, (std::vector<std::int32_t>{59, 71, 57, 2, 27, 87, 54, 36, 96, 98, 76, 28, 43, 8, 80, 58,
                                                       91, 61, 25, 56, 5,  99}));
        QCOMPARE(leaf.command, Command::Delete);
        QCOMPARE(leaf.key, 5);
        const QString shapes[] = {
            "28(8(1(-,4(3,-)),21(20(11(9,-),-),26)),36(33(32,34(-,35)),69(49(47(42(-,46),48),58(-,64)),95(79(-,88(84,-)),"
            "96))))",
            "59(57(2(-,27(8(5,25),54(36(28,43),56))),58),71(61,87(76(-,80),96(91,98(-,99)))))"};
        int i = 0;
        for (const Exercise& e : {listing, leaf}) {
            TreeSteps s;
            QVERIFY(MakeExerciseSteps(s, e));
            s.goTo(0);
            QCOMPARE(ShapeOf(s), shapes[i++]);
        }

        // Over the seeds every aim comes up, and the routine's steps show it.
        std::set<Exercise::Aim> aims;
        for (std::uint32_t seed = 0; seed < 400; ++seed) {
            const Exercise e = MakeExercise(seed);
            QVERIFY(e == MakeExercise(seed));
            std::set<std::int32_t> keys(e.keys.begin(), e.keys.end());
            QVERIFY(e.keys.size() >= 7 && e.keys.size() <= 31 && keys.size() == e.keys.size());
            QVERIFY(*keys.begin() >= 1 && *keys.rbegin() <= 99);
            TreeSteps s;
            QVERIFY(MakeExerciseSteps(s, e));
            const int last = s.count() - 1;
            int caseOf = -1, places = 0, writes = 0;
            bool predecessorChild = false;
            for (int k = 0; k <= last; ++k) {
                const TreeSteps::Facts f = s.factsOf(k);
                caseOf = f.kind == Kind::Case ? f.a : caseOf;
                predecessorChild |= f.kind == Kind::Predecessor && f.other->key == e.key;
                places += f.kind == Kind::Place;
                writes += f.kind == Kind::Write;
            }
            const int n = static_cast<int>(e.keys.size());
            using Aim = Exercise::Aim;
            bool shown = false;
            switch (e.aim) {
            case Aim::FindFound: shown = s.kindOf(last) == Kind::Found; break;
            case Aim::FindAbsent: shown = s.kindOf(last) == Kind::Absent; break;
            case Aim::Add: shown = s.kindOf(last) == Kind::Attach; break;
            case Aim::DeleteLeaf: shown = caseOf == 0; break;
            case Aim::DeleteLeftOnly: shown = caseOf == 1; break;
            case Aim::DeleteRightOnly: shown = caseOf == 2; break;
            case Aim::DeletePredecessorChild: shown = caseOf == 3 && predecessorChild; break;
            case Aim::DeletePredecessorDeeper: shown = caseOf == 3 && !predecessorChild; break;
            case Aim::PreOrder: shown = s.command() == Command::ListPreOrder && writes == n; break;
            case Aim::InOrder: shown = s.command() == Command::ListInOrder && writes == n; break;
            case Aim::PostOrder: shown = s.command() == Command::ListPostOrder && writes == n; break;
            case Aim::Balance: shown = s.command() == Command::Balance && places == n; break;
            }
            QVERIFY2(shown, qPrintable(e.title()));
            aims.insert(e.aim);
        }
        QCOMPARE(int(aims.size()), Exercise::AimCount);
    }

    // Practice with the program's tree, log and outline there and its recorder listening:
    // none of them changes, and no notice is shown.
    void practiceLeavesTheProgramAlone()
    {
        w.SetGrid(std::vector<int>{50, 30, 70, 20, 40, 60, 80});
        w.Click(w->Button1);
        w.Click(w->Button10);
        const Node* root = Root;
        const QString tree = ShapeOf(Root), outline = OutlineText(w->TreeView1->Items);
        const QStringList log = w.LogFrom(0);
        recorder.clear();
        w.recorder.boxes.clear();
        for (std::uint32_t seed = 0; seed < 200; ++seed) {
            TreeSteps practice;
            QVERIFY(MakeExerciseSteps(practice, MakeExercise(seed)));
            StepQuiz quiz(practice, QuizMode::ShowMe, &session);
            for (int guard = 0; quiz.state() != StepQuiz::State::Finished && guard < 1000; ++guard) {
                if (quiz.state() == StepQuiz::State::Asking)
                    for (const A a : {A::left(), A::leaf(), A::ofKey(0)})
                        quiz.answer(a);
                quiz.next();
            }
            QCOMPARE(quiz.state(), StepQuiz::State::Finished);
        }
        // Not exercises: the routines would answer them in the main window.
        Exercise made = MakeExercise(7);
        TreeSteps practice;
        for (const auto& [command, key] : {std::pair{Command::Add, 59}, {Command::Delete, 100}, {Command::None, 0}}) {
            made.command = command;
            made.key = key;
            QVERIFY(!MakeExerciseSteps(practice, made));
        }
        made = MakeExercise(7);
        made.keys.push_back(made.keys.front());
        QVERIFY(!MakeExerciseSteps(practice, made));
        QCOMPARE(Root, root);
        QCOMPARE(ShapeOf(Root), tree);
        QCOMPARE(OutlineText(w->TreeView1->Items), outline);
        QCOMPARE(w.LogFrom(0), log);
        QVERIFY(w.recorder.boxes.empty());
        QVERIFY(recorder.events.empty());
        QVERIFY(session.asked > 200);
    }
};

BSTREE_TEST_MAIN(TestPractice)
#include "tst_practice.moc"
