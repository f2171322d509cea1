// What the quiz says: each question, why its right answer is right, the answers, the score.
#include "stepquiz.h"

namespace {

QString KeyText(std::int32_t key)
{
    return QString::number(key);
}

}  // namespace

QString StepQuiz::questionText(const Ask& ask) const
{
    switch (ask.reason) {
    case Reason::Smaller:
    case Reason::Greater:
    case Reason::Found:
    case Reason::Duplicate:
    case Reason::Target:
    case Reason::Hang:
        if (steps.command() == TreeCommand::Set)
            //: A question of Set's row: %1 the row's number, %2 its key, %3 the node the row has come to.
            return tr("Set, row %1 (%2), at %3: left, right, or here?")
                .arg(QString::number(ask.b), KeyText(ask.key), KeyText(ask.node->key));
        //: %1 the command and its key ("Find 45"), %2 the node it has come to.
        return tr("%1, at %2: left, right, or here?").arg(steps.title(), KeyText(ask.node->key));
    case Reason::Case:
        //: Delete's question: %1 the command and its key ("Delete 50"), %2 the node to remove.
        return tr("%1: is %2 a leaf, or does it have one child or two?").arg(steps.title(), KeyText(ask.key));
    case Reason::Takes:
        //: Delete's question when the node has two children: %1 the command and its key, %2 the node to remove.
        return tr("%1: which node takes the place of %2?").arg(steps.title(), KeyText(ask.node->key));
    case Reason::Write:
        //: A listing's question: %1 the listing's name as its button shows it ("Прямой").
        return tr("%1: which key is written next?").arg(steps.title());
    case Reason::Middle:
        //: Balance's question: the part of the array from entry %1 up to, not including, entry %2.
        return tr("Balance: which key is the middle of %1..%2?").arg(QString::number(ask.a), QString::number(ask.b));
    case Reason::Free:
        return tr("DeleteAll: which node is released next?");
    }
    return {};
}

QString StepQuiz::reasonText(const Ask& ask) const
{
    const QString caption = CommandCaption(steps.command());
    const QString key = KeyText(ask.key);
    const QString node = ask.node ? KeyText(ask.node->key) : QString();
    switch (ask.reason) {
    case Reason::Smaller:
        //: Why the answer is left: %1 the key sought, %2 the node's key, %3 the command ("Find").
        return tr("%1 is smaller than %2, so %3 goes left").arg(key, node, caption);
    case Reason::Greater:
        return tr("%1 is greater than %2, so %3 goes right").arg(key, node, caption);
    case Reason::Found:
        return tr("%1 is the key sought, so Find has found it here").arg(node);
    case Reason::Duplicate:
        //: %1 the key, %2 the command ("Add", "Set"); "Duplicate Key!" is the program's own message.
        return tr("%1 is here already, so %2 adds nothing: Duplicate Key!").arg(key, caption);
    case Reason::Target:
        return tr("%1 is here, so this is the node %2 removes").arg(key, caption);
    case Reason::Hang:
        //: %1 the key added, %2 the node it hangs from, %3 the command ("Add", "Set").
        return (ask.a ? tr("%1 is smaller than %2, and %2 has no left child, so %3 hangs %1 here, as its left child")
                      : tr("%1 is greater than %2, and %2 has no right child, so %3 hangs %1 here, as its right child"))
            .arg(key, node, caption);
    case Reason::Case:
        switch (ask.a) {
        case 0: return tr("%1 has no children, so it is a leaf").arg(key);
        case 1: return tr("%1 has only a left child, so it has one child").arg(key);
        case 2: return tr("%1 has only a right child, so it has one child").arg(key);
        default: return tr("%1 has a left and a right child, so it has two children").arg(key);
        }
    case Reason::Takes:
        //: %1 the in-order predecessor, %2 the node to remove.
        return tr("%1 is the largest key in the left subtree of %2, so %1 takes its place").arg(key, node);
    case Reason::Write:
        if (steps.command() == TreeCommand::ListPreOrder)
            return tr("pre-order writes each node before its subtrees, so %1 comes next").arg(key);
        if (steps.command() == TreeCommand::ListInOrder)
            return tr("ascending order writes the keys from the smallest up, so %1 comes next").arg(key);
        return tr("post-order writes each node after both its subtrees, so %1 comes next").arg(key);
    case Reason::Middle:
        //: %1..%2 the part of the array (%2 not included), %3 its middle entry, %4 the key it holds.
        return tr("the middle of %1..%2 is entry %3, which holds %4")
            .arg(QString::number(ask.a), QString::number(ask.b), QString::number(ask.a + (ask.b - ask.a) / 2), key);
    case Reason::Free:
        return tr("FreeTree releases each node after both its subtrees, so %1 is released next").arg(key);
    }
    return {};
}

QString StepQuiz::answerText(const QuizAnswer& answer) const
{
    switch (answer.kind) {
    //: An answer, as the feedback names it: "so Find goes left, not right".
    case QuizAnswer::Kind::Left: return tr("left");
    case QuizAnswer::Kind::Right: return tr("right");
    case QuizAnswer::Kind::Here: return tr("here");
    case QuizAnswer::Kind::Leaf: return tr("a leaf");
    case QuizAnswer::Kind::OneChild: return tr("one child");
    case QuizAnswer::Kind::TwoChildren: return tr("two children");
    case QuizAnswer::Kind::Key: return KeyText(answer.key);
    }
    return {};
}

QString StepQuiz::scoreText(const QuizScore& score) const
{
    if (score.asked == 0)
        return tr("no decisions asked");
    //: %n right answers of %1 questions asked.
    return tr("%n of %1 right", nullptr, score.right).arg(score.asked);
}

QString StepQuiz::scoreSentence() const
{
    if (!session)
        return tr("%1: %2").arg(steps.title(), scoreText(commandScore));
    //: %1 the command ("Delete 50"), %2 its score ("4 of 5 right"), %3 the score of every command so far.
    return tr("%1: %2; today %3").arg(steps.title(), scoreText(commandScore), scoreText(*session));
}

QString StepQuiz::cappedSentence() const
{
    return tr("%n decisions asked: show the rest of the steps?", nullptr, MostQuestions);
}
