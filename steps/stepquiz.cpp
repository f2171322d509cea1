// The quiz's walk over the steps: which step is a decision, what its right answer is (read
// off the step), and how an answer moves the steps. What it says is in stepquiztext.cpp.
#include "stepquiz.h"

StepQuiz::StepQuiz(TreeSteps& steps, QuizMode mode, QuizScore* session)
    : steps(steps), quizMode(mode), session(session)
{
    steps.goTo(0);
    at = steps.current();
    settle();
}

bool StepQuiz::sync()
{
    return steps.current() != at && steps.goTo(at);
}

void StepQuiz::settle()
{
    revealDue = false;
    if (front >= pending.size()) {
        pending.clear();
        front = 0;
        answered = false;
        if (!restShown && at + 1 < steps.count())
            asksOf(at + 1);
    }
    if (front < pending.size()) {
        if (commandScore.asked >= MostQuestions && !answered) {
            shown = State::Capped;
            return;
        }
        const Ask& ask = pending[front];
        asked.kind = ask.kind;
        asked.node = ask.kind == QuizQuestion::Kind::Key && ask.reason != Reason::Takes ? nullptr : ask.node;
        asked.number = commandScore.asked + (answered ? 0 : 1);
        asked.text = questionText(ask);
        shown = State::Asking;
        return;
    }
    shown = at + 1 < steps.count() ? State::Watching : State::Finished;
}

void StepQuiz::asksOf(int k)
{
    using Kind = StepKind;
    using Q = QuizQuestion::Kind;
    const TreeSteps::Facts f = steps.factsOf(k);
    const std::int32_t x = steps.commandKey();
    const auto push = [this](Reason reason, Q kind, QuizAnswer right, const TreeSteps::Node* node, std::int32_t key,
                             std::int32_t a = 0, std::int32_t b = 0) {
        pending.push_back({reason, kind, right, node, key, a, b, true});
    };
    switch (f.kind) {
    case Kind::Less:
    case Kind::Greater:
        if (!f.node)
            return;
        // Add's last comparison is where the key hangs: the routine goes to an empty side.
        if (steps.command() == TreeCommand::Add && k + 1 < steps.count() && steps.kindOf(k + 1) == Kind::Attach)
            push(Reason::Hang, Q::Direction, QuizAnswer::here(), f.node, x, f.kind == Kind::Less);
        else if (f.kind == Kind::Less)
            push(Reason::Smaller, Q::Direction, QuizAnswer::left(), f.node, x);
        else
            push(Reason::Greater, Q::Direction, QuizAnswer::right(), f.node, x);
        return;
    case Kind::Found:
        push(Reason::Found, Q::Direction, QuizAnswer::here(), f.node, x);
        return;
    case Kind::Duplicate:
        push(Reason::Duplicate, Q::Direction, QuizAnswer::here(), f.node, x);
        return;
    case Kind::Target:
        push(Reason::Target, Q::Direction, QuizAnswer::here(), f.node, x);
        return;
    case Kind::Case: {
        if (!f.node)
            return;
        const QuizAnswer right = f.a == 0 ? QuizAnswer::leaf() : f.a == 3 ? QuizAnswer::twoChildren() : QuizAnswer::oneChild();
        push(Reason::Case, Q::Case, right, f.node, f.node->key, f.a);
        return;
    }
    case Kind::WalkLeft: {
        // Asked before the walk shows it: the walk ends at the predecessor.
        int j = k + 1;
        while (j < steps.count() && steps.kindOf(j) == Kind::WalkRight)
            ++j;
        if (j >= steps.count() || steps.kindOf(j) != Kind::Predecessor || !f.other)
            return;
        const TreeSteps::Node* pred = steps.factsOf(j).node;
        push(Reason::Takes, Q::Key, QuizAnswer::ofKey(pred->key), f.other, pred->key);
        return;
    }
    case Kind::Row:
        if (f.other)
            rowAsks(k);
        return;
    case Kind::RowDuplicate:
        rowAsks(k);
        return;
    case Kind::Write:
        push(Reason::Write, Q::Key, QuizAnswer::ofKey(f.node->key), f.node, f.node->key, f.a);
        return;
    case Kind::Place:
        push(Reason::Middle, Q::Key, QuizAnswer::ofKey(f.node->key), f.node, f.node->key, f.a, f.b);
        return;
    case Kind::Free:
        push(Reason::Free, Q::Key, QuizAnswer::ofKey(f.node->key), f.node, f.node->key);
        return;
    default:
        return;
    }
}

void StepQuiz::rowAsks(int k)
{
    // Set records a row as the node it hangs from (or equals) and its depth: the descent
    // down to it is the path to the row's node in the tree the row leaves, each node on it
    // the left or the right child of the one before.
    steps.goTo(k);
    const std::vector<const TreeSteps::Node*> path = steps.path();
    const TreeSteps::Facts f = steps.factsOf(k);
    const bool duplicate = f.kind == StepKind::RowDuplicate;
    // The node where the row stops: the one it equals, or the one it hangs from.
    const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(path.size()) - (duplicate ? 1 : 2);
    for (std::ptrdiff_t i = 0; f.node && i <= last; ++i) {
        const TreeSteps::Node* n = path[static_cast<std::size_t>(i)];
        Ask ask{Reason::Duplicate, QuizQuestion::Kind::Direction, QuizAnswer::here(), n, f.node->key, 0, f.a, i == last};
        if (i < last) {
            const bool left = steps.left(n) == path[static_cast<std::size_t>(i + 1)];
            ask.reason = left ? Reason::Smaller : Reason::Greater;
            ask.right = left ? QuizAnswer::left() : QuizAnswer::right();
        } else if (!duplicate) {
            ask.reason = Reason::Hang;
            ask.a = f.left;
        }
        pending.push_back(ask);
    }
    steps.goTo(at);
}

QuizGrade StepQuiz::answer(const QuizAnswer& answer)
{
    using A = QuizAnswer::Kind;
    QuizGrade grade;
    if (shown != State::Asking)
        return grade;
    grade.reshaped = sync();
    const Ask ask = pending[front];
    QuizAnswer given = answer;
    if (given.kind != A::Key)
        given.key = 0;  // only a key answer holds one
    // A node clicked or typed answers a direction: the node itself is here, a child the
    // way to it.
    if (ask.kind == QuizQuestion::Kind::Direction && answer.kind == A::Key) {
        const TreeSteps::Node* l = steps.left(ask.node);
        const TreeSteps::Node* r = steps.right(ask.node);
        if (answer.key == ask.node->key)
            given = QuizAnswer::here();
        else if (l && answer.key == l->key)
            given = QuizAnswer::left();
        else if (r && answer.key == r->key)
            given = QuizAnswer::right();
    }
    const bool fits = ask.kind == QuizQuestion::Kind::Direction ? given.kind <= A::Here
                      : ask.kind == QuizQuestion::Kind::Case    ? given.kind >= A::Leaf && given.kind <= A::TwoChildren
                                                                : given.kind == A::Key;
    if (!fits) {
        grade.feedback = asked.text;
        return grade;
    }
    const bool right = given == ask.right;
    if (!answered) {
        answered = true;
        for (QuizScore* s : {&commandScore, session}) {
            if (!s)
                continue;
            ++s->asked;
            s->right += right;
        }
    }
    const QString reason = reasonText(ask);
    if (right) {
        grade.outcome = QuizGrade::Outcome::Right;
        //: After a right answer: %1 says why it is right ("45 is smaller than 50, so Find goes left").
        grade.feedback = tr("Right: %1").arg(reason);
        grade.reshaped |= reveal();
        return grade;
    }
    grade.outcome = QuizGrade::Outcome::Wrong;
    //: After a wrong answer: %1 says what the routine did and why ("45 is smaller than 50, so
    //: Find goes left"), %2 is the answer given ("right", "a leaf", "30").
    grade.feedback = tr("Not this time: %1, not %2").arg(reason, answerText(given));
    if (quizMode == QuizMode::ShowMe) {
        revealDue = true;
        shown = State::Watching;
    }
    return grade;
}

bool StepQuiz::reveal()
{
    const bool advances = pending[front].advances;
    ++front;
    answered = false;
    bool reshaped = false;
    if (advances) {
        reshaped = steps.goTo(at + 1);
        at = steps.current();
    }
    settle();
    return reshaped;
}

bool StepQuiz::next()
{
    if (shown != State::Watching)
        return false;
    bool reshaped = sync();
    if (revealDue)
        return reveal() || reshaped;
    reshaped |= steps.goTo(at + 1);
    at = steps.current();
    settle();
    return reshaped;
}

void StepQuiz::showRest()
{
    if (shown != State::Capped)
        return;
    restShown = true;
    pending.clear();
    front = 0;
    settle();
}
