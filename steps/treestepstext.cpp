// What each step says, the command's title, and the code with the line a step lights (the
// line the routine recorded; the listings are codelisting.cpp's).
#include "codelisting.h"
#include "treesteps.h"

namespace {

// The key text: plain signed decimal.
QString KeyText(std::int32_t key)
{
    return QString::number(key);
}

// A row's text quoted in a sentence: long texts cut (never inside a character), so that
// the sentence stays one, and isolated, so that direction controls in it cannot turn the
// rest of the sentence around.
QString Quoted(const QString& text)
{
    constexpr int Most = 40;
    QString shown = text;
    if (shown.size() > Most) {
        const int cut = shown[Most - 1].isHighSurrogate() ? Most - 1 : Most;
        shown = shown.left(cut) + QChar(0x2026);
    }
    return QChar(0x2068) + shown + QChar(0x2069);
}

}  // namespace

QString TreeSteps::title() const
{
    // The buttons' captions, as the window shows them in every locale.
    const QString caption = CommandCaption(shownCommand);
    return ReadsKey(shownCommand) ? caption + QLatin1Char(' ') + KeyText(workedKey) : caption;
}

QStringList TreeSteps::code() const
{
    return CodeListing(shownCommand);
}

int TreeSteps::codeLine(int k) const
{
    if (k < 0 || k >= count())
        return -1;
    return stepAt(k).line;
}

QString TreeSteps::sentence(int k) const
{
    if (k < 0 || k >= count())
        return {};
    const Step s = stepAt(k);
    const auto key = [this](std::int32_t n) { return KeyText(nodes[static_cast<std::size_t>(n)].key); };
    const QString x = KeyText(workedKey);
    switch (s.kind) {
    case Kind::Start:
        switch (shownCommand) {
        case TreeCommand::Find:
        case TreeCommand::Add:
        case TreeCommand::Delete:
            if (s.node < 0)
                //: The first step of Find, Add or Delete on an empty tree: %1 is the command's name and key ("Find 45").
                return tr("%1: the tree is empty").arg(title());
            //: The first step of Find, Add or Delete: %1 is the command's name and key ("Find 45"), %2 the root's key.
            return tr("%1: start at the root, %2").arg(title(), key(s.node));
        case TreeCommand::Set:
            return tr("Set: build a new tree from the grid's rows, the top row first");
        case TreeCommand::ListPreOrder:
        case TreeCommand::ListInOrder:
        case TreeCommand::ListPostOrder:
            if (s.a == 0)
                return tr("The tree is empty: nothing to list");
            if (shownCommand == TreeCommand::ListPreOrder)
                return tr("List the keys in pre-order: each node, then its left subtree, then its right");
            if (shownCommand == TreeCommand::ListInOrder)
                return tr("List the keys in ascending order: each node's left subtree, the node, then its right");
            return tr("List the keys in post-order: each node's left subtree, its right, then the node");
        case TreeCommand::Balance:
            if (s.a == 0)
                return tr("Count the nodes: none, and the tree stays empty");
            return tr("Count the nodes: %1").arg(s.a);
        case TreeCommand::DeleteAll:
            if (s.a == 0)
                return tr("DeleteAll: the tree is empty");
            return tr("DeleteAll: release every node, each after both its subtrees");
        case TreeCommand::None:
            break;
        }
        return {};
    case Kind::Less:
        //: A comparison on the way down: %1 the key sought, %2 the node's key.
        return tr("Compare %1 with %2: smaller, go left").arg(x, key(s.node));
    case Kind::Greater:
        return tr("Compare %1 with %2: greater, go right").arg(x, key(s.node));
    case Kind::Found:
        return tr("Compare %1 with %2: equal, found").arg(x, key(s.node));
    case Kind::Absent:
        if (s.node < 0)
            return tr("%1 is not in the tree: the tree is empty").arg(x);
        //: %1 the key sought, %2 the last node's key.
        return (s.left ? tr("%1 is not in the tree: it would hang left of %2")
                       : tr("%1 is not in the tree: it would hang right of %2"))
            .arg(x, key(s.node));
    case Kind::Duplicate:
        //: "Duplicate Key!" is the program's own message and stays as it is.
        return tr("%1 is there already: Duplicate Key!").arg(x);
    case Kind::Attach:
        if (s.other < 0)
            return tr("The tree is empty: %1 becomes the root").arg(x);
        return (s.left ? tr("Attach %1 as the left child of %2") : tr("Attach %1 as the right child of %2"))
            .arg(x, key(s.other));
    case Kind::Missing:
        //: "NOT Key!" is the program's own message and stays as it is.
        return tr("%1 is not in the tree: NOT Key!").arg(x);
    case Kind::Target:
        return tr("Compare %1 with %2: equal, this is the node to remove").arg(x, key(s.node));
    case Kind::Case:
        switch (s.a) {
        case 0: return tr("%1 is a leaf: nothing takes its place").arg(key(s.node));
        case 1: return tr("%1 has only a left child: %2 takes its place").arg(key(s.node), key(s.other));
        case 2: return tr("%1 has only a right child: %2 takes its place").arg(key(s.node), key(s.other));
        default: return tr("%1 has two children: its in-order predecessor takes its place").arg(key(s.node));
        }
    case Kind::WalkLeft:
        return tr("Go left once, to %1").arg(key(s.node));
    case Kind::WalkRight:
        return tr("Go right, to %1").arg(key(s.node));
    case Kind::Predecessor:
        return tr("%1 has no right child: it is the predecessor").arg(key(s.node));
    case Kind::PredRight:
        //: %1 the predecessor, %2 the node its right link now holds, %3 the node being removed.
        return tr("Set the right link of %1 to %2, the right child of %3").arg(key(s.node), key(s.other), x);
    case Kind::ParentRight: {
        const QString pred = apartOf(k) >= 0 ? key(apartOf(k)) : QString();
        if (s.other < 0)
            //: %1 the predecessor's parent, %2 the predecessor, which stands apart from the
            //: tree until it is linked in at the removed node's place.
            return tr("Set the right link of %1 to none, as %2 has no left child: %2 leaves the tree").arg(key(s.node), pred);
        //: %1 the predecessor's parent, %2 the predecessor's left child, %3 the predecessor,
        //: which stands apart from the tree until it is linked in at the removed node's place.
        return tr("Set the right link of %1 to %2, the left child of %3: %3 leaves the tree")
            .arg(key(s.node), key(s.other), pred);
    }
    case Kind::PredLeft:
        return tr("Set the left link of %1 to %2, the left child of %3").arg(key(s.node), key(s.other), x);
    case Kind::LinkIn: {
        const LinkChange& last = changes[static_cast<std::size_t>(s.b - 1)];
        if (last.from < 0) {
            if (s.node < 0)
                return tr("%1 was the only node: the tree is empty now").arg(x);
            return tr("%1 becomes the root in place of %2").arg(key(s.node), x);
        }
        if (s.node < 0)
            return (s.left ? tr("The left link of %1 becomes none: %2 leaves the tree")
                           : tr("The right link of %1 becomes none: %2 leaves the tree"))
                .arg(key(last.from), x);
        return (s.left ? tr("%1 takes the place of %2 as the left child of %3")
                       : tr("%1 takes the place of %2 as the right child of %3"))
            .arg(key(s.node), x, key(last.from));
    }
    case Kind::Release:
        return tr("Release %1").arg(x);
    case Kind::Drop:
        if (shownCommand == TreeCommand::Balance)
            return tr("Release the old tree: the array holds its keys");
        return beforeCount == 0 ? tr("The old tree is empty: nothing to release") : tr("Release the old tree");
    case Kind::Row:
        if (s.a == 0)
            return tr("Row 0: %1 becomes the root").arg(key(s.node));
        //: %1 the row's number, %2 its key, %3 the depth it goes down to from the root, %4 the node it hangs from.
        return (s.left ? tr("Row %1: %2 goes down from the root to depth %3 and hangs as the left child of %4")
                       : tr("Row %1: %2 goes down from the root to depth %3 and hangs as the right child of %4"))
            .arg(QString::number(s.a), key(s.node), QString::number(s.b), key(s.other));
    case Kind::RowDuplicate:
        return tr("Row %1: %2 is there already: Duplicate Key!").arg(QString::number(s.a), key(s.node));
    case Kind::RowRefused:
        if (s.a == 0)
            //: %1 the row's text as typed (shortened when long).
            return tr("Row 0: \"%1\" is not a number: Set stops, and nothing has changed").arg(Quoted(refusedRow));
        //: %1 the row's number, %2 its text as typed (shortened when long).
        return tr("Row %1: \"%2\" is not a number: Set stops, and the tree keeps the rows before it")
            .arg(QString::number(s.a), Quoted(refusedRow));
    case Kind::Write:
        //: A listing's step: %1 the key written, %2 its number, %3 the number of keys.
        return tr("Write %1 (%2 of %3)").arg(key(s.node), QString::number(s.a + 1), QString::number(walkCount));
    case Kind::Collect:
        return tr("Collect %1 into array[%2]").arg(key(s.node), QString::number(s.a));
    case Kind::Place: {
        const std::int32_t mid = s.node - firstNewNode;
        // The parts are half-open, as the routine's bounds are: the sentence says so once,
        // in places a reader can count.
        //: Balance's step: %1 and %2 the part's bounds, the last not in it, %3 its last
        //: place (%2 less 1), %4 its middle: "Middle of [0, 7) (places 0 to 6) is 3".
        const QString range =
            s.b - s.a == 1
                //: As "Middle of [%1, %2) (places %1 to %3) is %4", for a part of one place.
                ? tr("Middle of [%1, %2) (place %1) is %3").arg(QString::number(s.a), QString::number(s.b), QString::number(mid))
                : tr("Middle of [%1, %2) (places %1 to %3) is %4")
                      .arg(QString::number(s.a), QString::number(s.b), QString::number(s.b - 1), QString::number(mid));
        const QString where = s.other < 0 ? tr("%1 is the root").arg(key(s.node))
                              : s.left    ? tr("%1 is the left child of %2").arg(key(s.node), key(s.other))
                                          : tr("%1 is the right child of %2").arg(key(s.node), key(s.other));
        //: What BuildBalanced builds next: the left part when it is not empty, else the right part.
        const QString next = s.a < mid       ? tr("left part [%1, %2)").arg(QString::number(s.a), QString::number(mid))
                             : mid + 1 < s.b ? tr("right part [%1, %2)").arg(QString::number(mid + 1), QString::number(s.b))
                                             : tr("both parts empty");
        //: Balance's step: "Middle of [0, 7) (places 0 to 6) is 3: 50 is the root; left
        //: part [0, 3)".
        return tr("%1: %2; %3").arg(range, where, next);
    }
    case Kind::Free:
        return tr("Release %1").arg(key(s.node));
    case Kind::FreeAll:
        //: DeleteAll of a large tree, in one step: %n the number of nodes (more than a thousand).
        return tr("Release the whole tree at once: %n nodes, too many for a step each", nullptr, beforeCount);
    }
    return {};
}
