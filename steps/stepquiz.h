// "Your turn": the learner makes each decision of a command before its step shows.
//
// A quiz walks the steps of one command (a TreeSteps whose steps are made) from the start,
// and stops before each decision the routine took, asking it; the right answer is what
// the step records, so the quiz cannot disagree with the program. The decisions:
//  - Find, Add, Delete's search and each row of Set: at each node, left, right, or here
//    (Find: found; Add and Set: the key is there already, or it hangs here, below this
//    node; Delete: the node to remove);
//  - Delete: the case (a leaf, one child, two children), and with two children the node
//    that takes the target's place (its key); the links it then sets are shown, not asked;
//  - the listings: the next key written; Balance: the middle key of each part; DeleteAll:
//    the next node released.
// Every other step is shown, one at a time, as the learner goes on.
//
// How a view drives it (the steps stand where the quiz put them; leave steps.goTo to it):
//     StepQuiz quiz(steps, mode, &sessionScore);  // after steps.make(...); at step 0
//     loop:
//       switch (quiz.state()) {
//       case Asking:   say quiz.question().text, mark quiz.question().node;
//                      on a key or a click: grade = quiz.answer(QuizAnswer::left() ...);
//                      say grade.feedback; lay out again when grade.reshaped
//       case Watching: on "go on" (or a timer): reshaped = quiz.next()
//       case Capped:   offer quiz.cappedSentence(); on yes: quiz.showRest()
//       case Finished: say quiz.scoreSentence()
//       }
// and after each call draw the steps' current step as without the quiz. A wrong answer
// never moves the steps: in "show me" the next next() shows the right step; in "try
// again" the question stays until it is answered right. A new command needs a new quiz.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <vector>

#include "treesteps.h"

// Right of asked: a question counts as right when its first answer is.
struct QuizScore {
    int right = 0;
    int asked = 0;
};

enum class QuizMode : std::uint8_t {
    ShowMe,    // after any answer the right step shows and the command goes on
    TryAgain,  // the question stays until it is answered right
};

struct QuizAnswer {
    enum class Kind : std::uint8_t { Left, Right, Here, Leaf, OneChild, TwoChildren, Key };
    Kind kind;
    std::int32_t key = 0;  // Key: the key answered (a click on a node, or typed)

    static QuizAnswer left() { return {Kind::Left}; }
    static QuizAnswer right() { return {Kind::Right}; }
    static QuizAnswer here() { return {Kind::Here}; }
    static QuizAnswer leaf() { return {Kind::Leaf}; }
    static QuizAnswer oneChild() { return {Kind::OneChild}; }
    static QuizAnswer twoChildren() { return {Kind::TwoChildren}; }
    static QuizAnswer ofKey(std::int32_t key) { return {Kind::Key, key}; }
    bool operator==(const QuizAnswer&) const = default;
};

struct QuizQuestion {
    enum class Kind : std::uint8_t {
        Direction,  // left, right or here; a key answers it too: the node's, or a child's
        Case,       // leaf, one child or two children
        Key,        // a key
    };
    Kind kind = Kind::Direction;
    // The node asked at (a direction), or about (Delete's case and its replacement); null
    // for the listings, Balance and DeleteAll. It may not be the steps' current node.
    const TreeSteps::Node* node = nullptr;
    int number = 0;  // in the command, from 1
    QString text;    // "Find 45, at 50: left, right, or here?"
};

struct QuizGrade {
    enum class Outcome : std::uint8_t {
        Refused,  // not an answer to this question (a case for a direction): nothing counted
        Right,
        Wrong,
    };
    Outcome outcome = Outcome::Refused;
    QString feedback;
    bool reshaped = false;  // the steps moved and the tree's shape changed
};

class StepQuiz {
    Q_DECLARE_TR_FUNCTIONS(StepQuiz)

public:
    enum class State : std::uint8_t {
        Watching,  // the next step is shown by next()
        Asking,    // question() waits for answer()
        Capped,    // MostQuestions asked and more to come: showRest() shows the rest
        Finished,  // at the last step
    };
    static constexpr int MostQuestions = 60;

    // Over steps as made, from their first step; session, when given, gathers the score
    // of every command and must outlive the quiz. steps must not be made again while the
    // quiz lives.
    StepQuiz(TreeSteps& steps, QuizMode mode, QuizScore* session = nullptr);

    State state() const { return shown; }
    QuizMode mode() const { return quizMode; }
    // The question waiting (Asking), else the last one asked.
    const QuizQuestion& question() const { return asked; }
    QuizGrade answer(const QuizAnswer& answer);
    // Watching: shows the next step; true when the tree's shape changed.
    bool next();
    // Capped: no more questions; the rest of the steps are watched.
    void showRest();

    QuizScore score() const { return commandScore; }
    // "Delete 50: 4 of 5 right; today 23 of 27 right"
    QString scoreSentence() const;
    // "60 decisions asked: show the rest of the steps?"
    QString cappedSentence() const;

private:
    // Why the right answer is right.
    enum class Reason : std::uint8_t { Smaller, Greater, Found, Duplicate, Target, Hang, Case, Takes, Write, Middle, Free };
    struct Ask {
        Reason reason;
        QuizQuestion::Kind kind;
        QuizAnswer right;
        const TreeSteps::Node* node;
        std::int32_t key;   // the key sought, the row's, or the answer's
        std::int32_t a, b;  // Case: the case; Hang: the side (1: left); Middle: the part; Write: position
        bool advances;      // answered, the steps go one step on
    };

    // The steps stand where the quiz left them.
    bool sync();
    // What comes after the step the quiz stands on: the next question, or a step to watch.
    void settle();
    // The question or questions that step k decides, standing on step k - 1.
    void asksOf(int k);
    void rowAsks(int k);
    // Shows what the question at the front decided and goes on.
    bool reveal();
    QString questionText(const Ask& ask) const;
    QString reasonText(const Ask& ask) const;
    QString answerText(const QuizAnswer& answer) const;
    QString scoreText(const QuizScore& score) const;

    TreeSteps& steps;
    QuizMode quizMode;
    QuizScore* session;
    QuizScore commandScore;
    State shown = State::Finished;
    int at = 0;                // the step the quiz stands on
    std::vector<Ask> pending;  // the questions of the next decision, front first
    std::size_t front = 0;
    bool answered = false;     // the front question has had an answer (it counts once)
    bool revealDue = false;    // show me, after a wrong answer: next() shows the right step
    bool restShown = false;
    QuizQuestion asked;
};
