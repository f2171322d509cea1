// Each routine's code as the code panel shows it: what the program's routine does, in its
// own words, a few short lines a routine, line for line as codelines.h numbers them.
#include "codelisting.h"

#include <QCoreApplication>
#include <iterator>

#include "codelines.h"

namespace {

// Each listing has as many lines as its routine's line numbers count.
template <std::size_t N>
constexpr bool Lines(const char* const (&)[N], int count)
{
    return N == static_cast<std::size_t>(count);
}

// clang-format off
const char* const find[] = {
    //: The code panel: the search routine, in pseudo-code. Keep the names FindKey, root, key, node, Key, Left, Right.
    QT_TRANSLATE_NOOP("TreeSteps", "FindKey(root, key):"),
    QT_TRANSLATE_NOOP("TreeSteps", "  node = root"),
    QT_TRANSLATE_NOOP("TreeSteps", "  while node exists and node.Key \u2260 key:"),
    QT_TRANSLATE_NOOP("TreeSteps", "    if key < node.Key: node = node.Left"),
    QT_TRANSLATE_NOOP("TreeSteps", "    else: node = node.Right"),
    QT_TRANSLATE_NOOP("TreeSteps", "  return node (none: key is not in the tree)"),
};
const char* const add[] = {
    //: The code panel: the insertion routine. "Duplicate Key!" is the program's own message and stays as it is.
    QT_TRANSLATE_NOOP("TreeSteps", "InsertKey(root, key):"),
    QT_TRANSLATE_NOOP("TreeSteps", "  node = root"),
    QT_TRANSLATE_NOOP("TreeSteps", "  while node exists:"),
    QT_TRANSLATE_NOOP("TreeSteps", "    last = node"),
    QT_TRANSLATE_NOOP("TreeSteps", "    if key = node.Key: log \"Duplicate Key!\", stop"),
    QT_TRANSLATE_NOOP("TreeSteps", "    if key < node.Key: node = node.Left"),
    QT_TRANSLATE_NOOP("TreeSteps", "    else: node = node.Right"),
    QT_TRANSLATE_NOOP("TreeSteps", "  new = NewNode(key)"),
    QT_TRANSLATE_NOOP("TreeSteps", "  if last.Key > key: last.Left = new"),
    QT_TRANSLATE_NOOP("TreeSteps", "  else: last.Right = new"),
    QT_TRANSLATE_NOOP("TreeSteps", "(an empty tree: the key becomes the root)"),
};
const char* const removal[] = {
    //: The code panel: the removal routine. "NOT Key!" is the program's own message and stays as it is.
    QT_TRANSLATE_NOOP("TreeSteps", "RemoveKey(root, key):"),
    QT_TRANSLATE_NOOP("TreeSteps", "  target = root; parent = none"),
    QT_TRANSLATE_NOOP("TreeSteps", "  while target exists and target.Key \u2260 key:"),
    QT_TRANSLATE_NOOP("TreeSteps", "    parent = target; target = its Left if key < target.Key, else its Right"),
    QT_TRANSLATE_NOOP("TreeSteps", "  if target is none: show \"NOT Key!\", stop"),
    QT_TRANSLATE_NOOP("TreeSteps", "  if no target.Right: replacement = target.Left"),
    QT_TRANSLATE_NOOP("TreeSteps", "  else if no target.Left: replacement = target.Right"),
    QT_TRANSLATE_NOOP("TreeSteps", "  else: replacement = pred: target.Left, then Right to the last node"),
    QT_TRANSLATE_NOOP("TreeSteps", "    pred.Right = target.Right"),
    QT_TRANSLATE_NOOP("TreeSteps", "    if pred's parent is not target: pred's parent.Right = pred.Left"),
    QT_TRANSLATE_NOOP("TreeSteps", "      pred.Left = target.Left"),
    QT_TRANSLATE_NOOP("TreeSteps", "  put replacement where target was: Root, or parent's Left or Right"),
    QT_TRANSLATE_NOOP("TreeSteps", "  release target"),
};
const char* const set[] = {
    //: The code panel: the Set command. ReadKey reads a number; "Duplicate Key!" stays as it is.
    QT_TRANSLATE_NOOP("TreeSteps", "Set:"),
    QT_TRANSLATE_NOOP("TreeSteps", "  key = ReadKey(row 0)"),
    QT_TRANSLATE_NOOP("TreeSteps", "  FreeTree(Root); Root = NewNode(key)"),
    QT_TRANSLATE_NOOP("TreeSteps", "  for each row r from 1 on:"),
    QT_TRANSLATE_NOOP("TreeSteps", "    key = ReadKey(row r) (not a number: Set stops)"),
    QT_TRANSLATE_NOOP("TreeSteps", "    InsertKey(Root, key): down from the root, hang below the last node"),
    QT_TRANSLATE_NOOP("TreeSteps", "    (a key there already: \"Duplicate Key!\")"),
    QT_TRANSLATE_NOOP("TreeSteps", "  ListSideways(Root, 0); ShowOutline(Root)"),
    //: The last line of Set's code: what the steps and the counter of comparisons show.
    QT_TRANSLATE_NOOP("TreeSteps", "(each row's steps and comparisons: its descent from the root)"),
};
const char* const pre[] = {
    //: The code panel: the pre-order listing.
    QT_TRANSLATE_NOOP("TreeSteps", "ListPreOrder(node):"),
    QT_TRANSLATE_NOOP("TreeSteps", "  if node is none: return"),
    QT_TRANSLATE_NOOP("TreeSteps", "  write node.Key"),
    QT_TRANSLATE_NOOP("TreeSteps", "  ListPreOrder(node.Left)"),
    QT_TRANSLATE_NOOP("TreeSteps", "  ListPreOrder(node.Right)"),
};
const char* const in[] = {
    //: The code panel: the ascending (in-order) listing.
    QT_TRANSLATE_NOOP("TreeSteps", "ListInOrder(node):"),
    QT_TRANSLATE_NOOP("TreeSteps", "  if node is none: return"),
    QT_TRANSLATE_NOOP("TreeSteps", "  ListInOrder(node.Left)"),
    QT_TRANSLATE_NOOP("TreeSteps", "  write node.Key"),
    QT_TRANSLATE_NOOP("TreeSteps", "  ListInOrder(node.Right)"),
};
const char* const post[] = {
    //: The code panel: the post-order listing.
    QT_TRANSLATE_NOOP("TreeSteps", "ListPostOrder(node):"),
    QT_TRANSLATE_NOOP("TreeSteps", "  if node is none: return"),
    QT_TRANSLATE_NOOP("TreeSteps", "  ListPostOrder(node.Left)"),
    QT_TRANSLATE_NOOP("TreeSteps", "  ListPostOrder(node.Right)"),
    QT_TRANSLATE_NOOP("TreeSteps", "  write node.Key"),
};
const char* const balance[] = {
    //: The code panel: the Balance command and its halving routine.
    QT_TRANSLATE_NOOP("TreeSteps", "n = CountNodes(Root)"),
    QT_TRANSLATE_NOOP("TreeSteps", "array = n keys; CollectKeys(Root, 0, array): ascending"),
    QT_TRANSLATE_NOOP("TreeSteps", "FreeTree(Root)"),
    QT_TRANSLATE_NOOP("TreeSteps", "BuildBalanced(Root, 0, n, array)"),
    QT_TRANSLATE_NOOP("TreeSteps", "BuildBalanced(slot, lo, hi):"),
    QT_TRANSLATE_NOOP("TreeSteps", "  if lo = hi: slot = none, stop"),
    QT_TRANSLATE_NOOP("TreeSteps", "  mid = (lo + hi) / 2, rounded down"),
    QT_TRANSLATE_NOOP("TreeSteps", "  slot = NewNode(array[mid])"),
    QT_TRANSLATE_NOOP("TreeSteps", "  BuildBalanced(node.Left, lo, mid)"),
    QT_TRANSLATE_NOOP("TreeSteps", "  BuildBalanced(node.Right, mid + 1, hi)"),
    QT_TRANSLATE_NOOP("TreeSteps", "ShowOutline(Root); release the array"),
};
const char* const deleteAll[] = {
    //: The code panel: the DeleteAll command and the routine that releases a tree.
    QT_TRANSLATE_NOOP("TreeSteps", "FreeTree(node):"),
    QT_TRANSLATE_NOOP("TreeSteps", "  if node is none: return"),
    QT_TRANSLATE_NOOP("TreeSteps", "  FreeTree(node.Left)"),
    QT_TRANSLATE_NOOP("TreeSteps", "  FreeTree(node.Right)"),
    QT_TRANSLATE_NOOP("TreeSteps", "  release node"),
    QT_TRANSLATE_NOOP("TreeSteps", "Root = none; clear the outline"),
};
// clang-format on

static_assert(Lines(find, FindLine::Count) && Lines(add, AddLine::Count) && Lines(removal, RemoveLine::Count) &&
              Lines(set, SetLine::Count) && Lines(pre, PreOrderLine::Count) && Lines(in, InOrderLine::Count) &&
              Lines(post, PostOrderLine::Count) && Lines(balance, BalanceLine::Count) &&
              Lines(deleteAll, FreeLine::Count));

}  // namespace

QStringList CodeListing(TreeCommand command)
{
    QStringList lines;
    const auto take = [&lines](const auto& texts) {
        for (const char* text : texts)
            lines << QCoreApplication::translate("TreeSteps", text);
    };
    switch (command) {
    case TreeCommand::None: break;
    case TreeCommand::Find: take(find); break;
    case TreeCommand::Add: take(add); break;
    case TreeCommand::Delete: take(removal); break;
    case TreeCommand::Set: take(set); break;
    case TreeCommand::ListPreOrder: take(pre); break;
    case TreeCommand::ListInOrder: take(in); break;
    case TreeCommand::ListPostOrder: take(post); break;
    case TreeCommand::Balance: take(balance); break;
    case TreeCommand::DeleteAll: take(deleteAll); break;
    }
    return lines;
}
