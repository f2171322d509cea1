// What each step says, and each routine's code with the line a step lights. The code says
// what the program's routine does, in its own words, a few short lines a routine.
#include "treesteps.h"

namespace {

// The key text: plain signed decimal.
QString K(std::int32_t key)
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
    switch (cmd) {
    case Command::None:
        return {};
    case Command::Find:
        return QStringLiteral("Find ") + K(sought);
    case Command::Add:
        return QStringLiteral("Add ") + K(sought);
    case Command::Delete:
        return QStringLiteral("Delete ") + K(sought);
    case Command::Set:
        return QStringLiteral("Set");
    case Command::PreOrder:
        return QStringLiteral("Прямой");
    case Command::InOrder:
        return QStringLiteral("Возрастание");
    case Command::PostOrder:
        return QStringLiteral("Обратный");
    case Command::Balance:
        return QStringLiteral("Balance");
    case Command::DeleteAll:
        return QStringLiteral("DeleteAll");
    }
    return {};
}

QStringList TreeSteps::code() const
{
    // clang-format off
    static const char* const find[] = {
        //: The code panel: the search routine, in pseudo-code. Keep the names FindKey, root, key, node, Key, Left, Right.
        QT_TR_NOOP("FindKey(root, key):"),
        QT_TR_NOOP("  node = root"),
        QT_TR_NOOP("  while node exists and node.Key \u2260 key:"),
        QT_TR_NOOP("    if key < node.Key: node = node.Left"),
        QT_TR_NOOP("    else: node = node.Right"),
        QT_TR_NOOP("  return node (none: key is not in the tree)"),
    };
    static const char* const add[] = {
        //: The code panel: the insertion routine. "Duplicate Key!" is the program's own message and stays as it is.
        QT_TR_NOOP("InsertKey(root, key):"),
        QT_TR_NOOP("  node = root"),
        QT_TR_NOOP("  while node exists:"),
        QT_TR_NOOP("    last = node"),
        QT_TR_NOOP("    if key = node.Key: log \"Duplicate Key!\", stop"),
        QT_TR_NOOP("    if key < node.Key: node = node.Left"),
        QT_TR_NOOP("    else: node = node.Right"),
        QT_TR_NOOP("  new = NewNode(key)"),
        QT_TR_NOOP("  if last.Key > key: last.Left = new"),
        QT_TR_NOOP("  else: last.Right = new"),
        QT_TR_NOOP("(an empty tree: the key becomes the root)"),
    };
    static const char* const remove[] = {
        //: The code panel: the removal routine. "NOT Key!" is the program's own message and stays as it is.
        QT_TR_NOOP("RemoveKey(root, key):"),
        QT_TR_NOOP("  target = root; parent = none"),
        QT_TR_NOOP("  while target exists and target.Key \u2260 key:"),
        QT_TR_NOOP("    parent = target; target = its Left if key < target.Key, else its Right"),
        QT_TR_NOOP("  if target is none: show \"NOT Key!\", stop"),
        QT_TR_NOOP("  if no target.Right: replacement = target.Left"),
        QT_TR_NOOP("  else if no target.Left: replacement = target.Right"),
        QT_TR_NOOP("  else: replacement = pred: target.Left, then Right to the last node"),
        QT_TR_NOOP("    pred.Right = target.Right"),
        QT_TR_NOOP("    if pred's parent is not target: pred's parent.Right = pred.Left"),
        QT_TR_NOOP("      pred.Left = target.Left"),
        QT_TR_NOOP("  put replacement where target was: Root, or parent's Left or Right"),
        QT_TR_NOOP("  release target"),
    };
    static const char* const set[] = {
        //: The code panel: the Set command. ReadKey reads a number; "Duplicate Key!" stays as it is.
        QT_TR_NOOP("Set:"),
        QT_TR_NOOP("  key = ReadKey(row 0)"),
        QT_TR_NOOP("  FreeTree(Root); Root = NewNode(key)"),
        QT_TR_NOOP("  for each row r from 1 on:"),
        QT_TR_NOOP("    key = ReadKey(row r) (not a number: Set stops)"),
        QT_TR_NOOP("    InsertKey(Root, key): down from the root, hang below the last node"),
        QT_TR_NOOP("    (a key there already: \"Duplicate Key!\")"),
        QT_TR_NOOP("  ListSideways(Root, 0); ShowOutline(Root)"),
    };
    static const char* const pre[] = {
        //: The code panel: the pre-order listing.
        QT_TR_NOOP("ListPreOrder(node):"),
        QT_TR_NOOP("  if node is none: return"),
        QT_TR_NOOP("  write node.Key"),
        QT_TR_NOOP("  ListPreOrder(node.Left)"),
        QT_TR_NOOP("  ListPreOrder(node.Right)"),
    };
    static const char* const in[] = {
        //: The code panel: the ascending (in-order) listing.
        QT_TR_NOOP("ListInOrder(node):"),
        QT_TR_NOOP("  if node is none: return"),
        QT_TR_NOOP("  ListInOrder(node.Left)"),
        QT_TR_NOOP("  write node.Key"),
        QT_TR_NOOP("  ListInOrder(node.Right)"),
    };
    static const char* const post[] = {
        //: The code panel: the post-order listing.
        QT_TR_NOOP("ListPostOrder(node):"),
        QT_TR_NOOP("  if node is none: return"),
        QT_TR_NOOP("  ListPostOrder(node.Left)"),
        QT_TR_NOOP("  ListPostOrder(node.Right)"),
        QT_TR_NOOP("  write node.Key"),
    };
    static const char* const balance[] = {
        //: The code panel: the Balance command and its halving routine.
        QT_TR_NOOP("n = CountNodes(Root)"),
        QT_TR_NOOP("array = n keys; CollectKeys(Root, 0, array): ascending"),
        QT_TR_NOOP("FreeTree(Root)"),
        QT_TR_NOOP("BuildBalanced(Root, 0, n, array)"),
        QT_TR_NOOP("BuildBalanced(slot, lo, hi):"),
        QT_TR_NOOP("  if lo = hi: slot = none, stop"),
        QT_TR_NOOP("  mid = (lo + hi) / 2, rounded down"),
        QT_TR_NOOP("  slot = NewNode(array[mid])"),
        QT_TR_NOOP("  BuildBalanced(node.Left, lo, mid)"),
        QT_TR_NOOP("  BuildBalanced(node.Right, mid + 1, hi)"),
        QT_TR_NOOP("ShowOutline(Root); release the array"),
    };
    static const char* const deleteAll[] = {
        //: The code panel: the DeleteAll command and the routine that releases a tree.
        QT_TR_NOOP("FreeTree(node):"),
        QT_TR_NOOP("  if node is none: return"),
        QT_TR_NOOP("  FreeTree(node.Left)"),
        QT_TR_NOOP("  FreeTree(node.Right)"),
        QT_TR_NOOP("  release node"),
        QT_TR_NOOP("Root = none; clear the outline"),
    };
    // clang-format on
    QStringList lines;
    const auto take = [&lines](const auto& texts) {
        for (const char* text : texts)
            lines << tr(text);
    };
    switch (cmd) {
    case Command::None: break;
    case Command::Find: take(find); break;
    case Command::Add: take(add); break;
    case Command::Delete: take(remove); break;
    case Command::Set: take(set); break;
    case Command::PreOrder: take(pre); break;
    case Command::InOrder: take(in); break;
    case Command::PostOrder: take(post); break;
    case Command::Balance: take(balance); break;
    case Command::DeleteAll: take(deleteAll); break;
    }
    return lines;
}

int TreeSteps::codeLine(int k) const
{
    if (k < 0 || k >= count())
        return -1;
    const Step s = stepAt(k);
    switch (s.kind) {
    case Kind::Start:
        return cmd == Command::Find || cmd == Command::Add || cmd == Command::Delete || cmd == Command::Set ? 1 : 0;
    case Kind::Less: return cmd == Command::Find ? 3 : cmd == Command::Add ? 5 : 3;
    case Kind::Greater: return cmd == Command::Find ? 4 : cmd == Command::Add ? 6 : 3;
    case Kind::Found:
    case Kind::Absent: return 5;
    case Kind::Duplicate: return 4;
    case Kind::Attach: return s.other < 0 ? 10 : s.left ? 8 : 9;
    case Kind::Missing: return 4;
    case Kind::Target: return 2;
    case Kind::Case: return s.a <= 1 ? 5 : s.a == 2 ? 6 : 7;
    case Kind::WalkLeft:
    case Kind::WalkRight:
    case Kind::Predecessor: return 7;
    case Kind::PredRight: return 8;
    case Kind::ParentRight: return 9;
    case Kind::PredLeft: return 10;
    case Kind::LinkIn: return 11;
    case Kind::Release: return 12;
    case Kind::Drop: return 2;
    case Kind::Row: return s.a == 0 ? 2 : 5;
    case Kind::RowDuplicate: return 6;
    case Kind::RowRefused: return s.a == 0 ? 1 : 4;
    case Kind::Write: return cmd == Command::PreOrder ? 2 : cmd == Command::InOrder ? 3 : 4;
    case Kind::Collect: return 1;
    case Kind::Place: return 7;
    case Kind::Free:
    case Kind::FreeAll: return 4;
    }
    return -1;
}

QString TreeSteps::sentence(int k) const
{
    if (k < 0 || k >= count())
        return {};
    const Step s = stepAt(k);
    const auto key = [this](std::int32_t n) { return K(nodes[static_cast<std::size_t>(n)].key); };
    const QString x = K(sought);
    switch (s.kind) {
    case Kind::Start:
        switch (cmd) {
        case Command::Find:
        case Command::Add:
        case Command::Delete:
            if (s.node < 0)
                //: The first step of Find, Add or Delete on an empty tree: %1 is the command's name and key ("Find 45").
                return tr("%1: the tree is empty").arg(title());
            //: The first step of Find, Add or Delete: %1 is the command's name and key ("Find 45"), %2 the root's key.
            return tr("%1: start at the root, %2").arg(title(), key(s.node));
        case Command::Set:
            return tr("Set: build a new tree from the grid's rows, the top row first");
        case Command::PreOrder:
        case Command::InOrder:
        case Command::PostOrder:
            if (s.a == 0)
                return tr("The tree is empty: nothing to list");
            if (cmd == Command::PreOrder)
                return tr("List the keys in pre-order: each node, then its left subtree, then its right");
            if (cmd == Command::InOrder)
                return tr("List the keys in ascending order: each node's left subtree, the node, then its right");
            return tr("List the keys in post-order: each node's left subtree, its right, then the node");
        case Command::Balance:
            if (s.a == 0)
                return tr("Count the nodes: none, and the tree stays empty");
            return tr("Count the nodes: %1").arg(s.a);
        case Command::DeleteAll:
            if (s.a == 0)
                return tr("DeleteAll: the tree is empty");
            return tr("DeleteAll: release every node, each after both its subtrees");
        case Command::None:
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
        if (cmd == Command::Balance)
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
            return tr("Row 0: \"%1\" is not a number: Set stops, and nothing has changed").arg(Quoted(refused));
        //: %1 the row's number, %2 its text as typed (shortened when long).
        return tr("Row %1: \"%2\" is not a number: Set stops, and the tree keeps the rows before it")
            .arg(QString::number(s.a), Quoted(refused));
    case Kind::Write:
        //: A listing's step: %1 the key written, %2 its number, %3 the number of keys.
        return tr("Write %1 (%2 of %3)").arg(key(s.node), QString::number(s.a + 1), QString::number(walkCount));
    case Kind::Collect:
        return tr("Collect %1 into array[%2]").arg(key(s.node), QString::number(s.a));
    case Kind::Place: {
        const std::int32_t mid = s.node - newBase;
        const QString range = tr("Middle of %1..%2 is %3").arg(QString::number(s.a), QString::number(s.b),
                                                              QString::number(mid));
        const QString where = s.other < 0 ? tr("%1 is the root").arg(key(s.node))
                              : s.left    ? tr("%1 is the left child of %2").arg(key(s.node), key(s.other))
                                          : tr("%1 is the right child of %2").arg(key(s.node), key(s.other));
        //: What BuildBalanced builds next: the left part when it is not empty, else the right part.
        const QString next = s.a < mid       ? tr("left part %1..%2").arg(QString::number(s.a), QString::number(mid))
                             : mid + 1 < s.b ? tr("right part %1..%2").arg(QString::number(mid + 1), QString::number(s.b))
                                             : tr("both parts empty");
        //: Balance's step: "Middle of 0..7 is 3: 50 is the root; left part 0..3".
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
