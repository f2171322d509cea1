#include "Unit2.h"

#include "platform/accessibility.h"
#include "platform/comctrls.h"
#include "platform/dialogs.h"
#include "platform/memo.h"
#include "platform/sysutils.h"
#include "steps/codelines.h"
#include "steps/steprecord.h"
#include "window/Unit1.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>
#include <vector>

// The whole-tree walks keep their own stack of pending nodes rather than recursing: a
// tree built from sorted keys is a chain as tall as it is long, and recursion that deep
// would overflow the thread's stack.
//
// While a StepRecorder is attached, the routines record each step where they take it: the
// comparison and the way it goes, the link set, the node placed or released, with the line
// of the routine's listing it is on (steps/codelines.h).

namespace {

// A step naming node, or none.
StepEvent Naming(StepKind kind, std::uint8_t line, const Node* node)
{
    StepEvent event{kind, line};
    event.noNode = node == nullptr;
    event.node = node ? node->Key : 0;
    return event;
}

// Without a window (a routine called on its own), what it would write goes nowhere.
void Log(const QString& line)
{
    if (Form1)
        Form1->Memo1->Lines->Add(line);
}

// Visits each node before its left subtree, and that before its right subtree. The
// children are taken before the node is visited, so the visit may release it.
template <typename Visit>
void WalkPreOrder(Node* node, Visit visit)
{
    std::vector<Node*> pending;  // roots of subtrees still to walk, next on top
    if (node)
        pending.push_back(node);
    while (!pending.empty()) {
        Node* next = pending.back();
        pending.pop_back();
        if (next->Right) {
            // Its turn comes after the whole left subtree: time enough for the fetch.
            __builtin_prefetch(next->Right);
            pending.push_back(next->Right);
        }
        if (next->Left)
            pending.push_back(next->Left);
        visit(next);
    }
}

// Visits the subtree in ascending key order (descending with Descending), giving each node
// its depth below node.
template <bool Descending = false, typename Visit>
void WalkInOrder(Node* node, Visit visit)
{
    // The side walked first, and the other one.
    constexpr Node* Node::*first = Descending ? &Node::Right : &Node::Left;
    constexpr Node* Node::*second = Descending ? &Node::Left : &Node::Right;
    std::vector<std::pair<Node*, int>> pending;  // nodes whose first side is being walked
    int depth = 0;
    while (node || !pending.empty()) {
        for (; node; node = node->*first, ++depth) {
            // Its second side comes after its first: time enough for the fetch.
            if (node->*second)
                __builtin_prefetch(node->*second);
            pending.emplace_back(node, depth);
        }
        std::tie(node, depth) = pending.back();
        pending.pop_back();
        visit(node, depth);
        node = node->*second;
        ++depth;
    }
}

}  // namespace

Node* NewNode(std::int32_t key)
{
    return new Node{key, nullptr, nullptr};
}

void InsertKey(Node* root, std::int32_t key)
{
    StepRecorder* const record = StepRecorder::current();
    Node* last = nullptr;  // the node the new one will hang from
    for (Node* node = root; node; node = key < node->Key ? node->Left : node->Right) {
        last = node;
        if (record) {
            const bool left = key < node->Key;
            record->add(key == node->Key ? StepKind::Duplicate : left ? StepKind::Less : StepKind::Greater,
                        key == node->Key ? AddLine::Duplicate : left ? AddLine::Left : AddLine::Right, node->Key);
        }
        if (key == node->Key) {
            // Add's one-line answer, said to screen readers too (Set's, among its
            // picture, is only written).
            Log(QStringLiteral("Duplicate Key!"));
            if (Form1)
                Announce(Form1->Memo1, QStringLiteral("Duplicate Key!"));
            return;
        }
    }
    if (!last)
        return;
    if (last->Key > key)
        last->Left = NewNode(key);
    else
        last->Right = NewNode(key);
    if (record)
        record->add(StepKind::Attach, last->Key > key ? AddLine::HangLeft : AddLine::HangRight, key, &last->Key,
                    last->Key > key);
}

InsertPath::InsertPath(Node* root) : path{{root, INT64_MIN, INT64_MAX}} {}

StepEvent InsertPath::Row(StepKind kind, std::uint8_t line, std::int32_t key, std::int32_t at, bool left) const
{
    // The row's depth: the path so far is the descent from the root to the node it names.
    StepEvent event{kind, line, left};
    event.node = key;
    event.noOther = false;
    event.other = at;
    event.a = static_cast<std::int32_t>(path.size()) - (kind == StepKind::Row ? 0 : 1);
    return event;
}

void InsertPath::Insert(std::int32_t key)
{
    // Every ancestor of a step sends key the way it sent the step's node exactly when key
    // lies inside the step's interval, so the descent can start from the deepest step that
    // holds key and meet what a descent from the root would. The steps that hold key are
    // the path's top part, the root's step always among them.
    auto holds = [key](const Step& step) { return step.low < key && key < step.high; };
    std::size_t in = path.size() - 1;  // the deepest step known to hold key
    if (!holds(path[in])) {
        // A key next to the last one stays at the end; consecutive random keys part near
        // the root. So look a few steps down from the root, then halve what is left.
        std::size_t out = in;  // the shallowest step known not to hold key
        in = 0;
        for (int near = 0; near < 8 && in + 1 < out; ++near) {
            if (!holds(path[in + 1]))
                out = in + 1;
            else
                ++in;
        }
        while (out - in > 1) {
            const std::size_t mid = in + (out - in) / 2;
            (holds(path[mid]) ? in : out) = mid;
        }
    }
    path.resize(in + 1);
    Step at = path.back();
    for (;;) {
        const std::int32_t here = at.node->Key;
        if (key == here) {
            // Recorded as the descent from the root would meet it: at this depth.
            if (StepRecorder* const record = StepRecorder::current())
                record->add(Row(StepKind::RowDuplicate, SetLine::Duplicate, key, here, false));
            Log(QStringLiteral("Duplicate Key!"));
            return;
        }
        // Written to pick rather than branch: the side a random key takes is a coin toss.
        const bool left = key < here;
        Node** link = left ? &at.node->Left : &at.node->Right;
        at.low = left ? at.low : here;
        at.high = left ? here : at.high;
        if (!*link) {
            *link = NewNode(key);
            if (StepRecorder* const record = StepRecorder::current())
                record->add(Row(StepKind::Row, SetLine::Insert, key, here, left));
            at.node = *link;
            path.push_back(at);
            return;
        }
        at.node = *link;
        path.push_back(at);
    }
}

Node* FindKey(Node* root, std::int32_t key)
{
    StepRecorder* const record = StepRecorder::current();
    Node* last = nullptr;  // the node compared last, for the record
    Node* node = root;
    for (; node && node->Key != key; node = key < node->Key ? node->Left : node->Right) {
        if (record) {
            record->add(key < node->Key ? StepKind::Less : StepKind::Greater,
                        key < node->Key ? FindLine::Left : FindLine::Right, node->Key);
            last = node;
        }
    }
    if (record && node) {
        record->add(StepKind::Found, FindLine::Return, node->Key);
    } else if (record) {
        StepEvent absent = Naming(StepKind::Absent, FindLine::Return, last);
        absent.left = last && key < last->Key;
        record->add(absent);
    }
    return node;
}

void FreeTree(Node* node)
{
    // Left subtree, right subtree, then the node, whether or not a recorder listens: the
    // release order is the routine's, not a view's. Each node waits on the stack until both
    // its subtrees are gone. A right child is fetched from memory when it is first known,
    // and comes up only after the whole left subtree, so that in a large tree built at
    // random the walk waits on memory mostly for left children; a right child still to be
    // walked is unlinked from its parent, which is released once it has none.
    StepRecorder* const record = StepRecorder::current();
    std::vector<Node*> pending;  // nodes whose subtrees are being released, innermost last
    while (node || !pending.empty()) {
        for (; node; node = node->Left) {
            if (node->Right)
                __builtin_prefetch(node->Right);
            pending.push_back(node);
        }
        Node* top = pending.back();
        if (top->Right) {
            node = std::exchange(top->Right, nullptr);
            continue;
        }
        pending.pop_back();
        if (record) {
            const Node* parent = pending.empty() ? nullptr : pending.back();
            // A left child is still its parent's Left; a right child was unlinked.
            record->add(StepKind::Free, FreeLine::Release, top->Key, parent ? &parent->Key : nullptr,
                        parent && parent->Left == top);
        }
        delete top;
    }
}

namespace {

// The node that takes target's place when target has two children: its in-order
// predecessor, unhooked from where it stood and given target's subtrees.
Node* TakePredecessor(Node* target, StepRecorder* record)
{
    Node* parent = target;  // the node above the predecessor
    Node* pred = target->Left;
    if (record)
        record->add(StepKind::WalkLeft, RemoveLine::Predecessor, pred->Key);
    while (pred->Right) {
        parent = pred;
        pred = pred->Right;
        if (record)
            record->add(StepKind::WalkRight, RemoveLine::Predecessor, pred->Key);
    }
    if (record)
        record->add(StepKind::Predecessor, RemoveLine::Predecessor, pred->Key, &parent->Key);
    // Each link as it is set, in this order, for the steps.
    const auto linked = [record](StepKind kind, std::uint8_t line, const Node* node, const Node* child) {
        if (record)
            record->add(kind, line, node->Key, child ? &child->Key : nullptr);
    };
    if (parent == target) {
        // target's own left child: it keeps its left subtree.
        pred->Right = target->Right;
        linked(StepKind::PredRight, RemoveLine::PredRight, pred, pred->Right);
    } else {
        pred->Right = target->Right;
        linked(StepKind::PredRight, RemoveLine::PredRight, pred, pred->Right);
        parent->Right = pred->Left;
        linked(StepKind::ParentRight, RemoveLine::ParentRight, parent, parent->Right);
        pred->Left = target->Left;
        linked(StepKind::PredLeft, RemoveLine::PredLeft, pred, pred->Left);
    }
    return pred;
}

}  // namespace

Node* RemoveKey(Node* root, std::int32_t key)
{
    StepRecorder* const record = StepRecorder::current();
    Node* parent = nullptr;
    Node* target = root;
    for (; target && target->Key != key; target = key < target->Key ? target->Left : target->Right) {
        if (record)
            record->add(key < target->Key ? StepKind::Less : StepKind::Greater, RemoveLine::Descend, target->Key);
        parent = target;
    }
    if (!target) {
        if (record)
            record->add(Naming(StepKind::Missing, RemoveLine::Missing, parent));
        ShowMessage(QStringLiteral("NOT Key!"));
        return root;
    }
    if (record)
        record->add(StepKind::Target, RemoveLine::Loop, target->Key);

    // Which case, and the node that takes target's place.
    Node* replacement;
    StepEvent chosen{StepKind::Case, RemoveLine::NoRight};
    if (!target->Right) {
        replacement = target->Left;
        chosen.a = replacement ? 1 : 0;
    } else if (!target->Left) {
        replacement = target->Right;
        chosen.line = RemoveLine::NoLeft;
        chosen.a = 2;
    } else {
        replacement = nullptr;
        chosen.line = RemoveLine::Predecessor;
        chosen.a = 3;
    }
    if (record) {
        chosen.node = target->Key;
        chosen.noOther = !replacement;
        chosen.other = replacement ? replacement->Key : 0;
        record->add(chosen);
    }
    if (chosen.a == 3)
        replacement = TakePredecessor(target, record);

    StepEvent linked = Naming(StepKind::LinkIn, RemoveLine::LinkIn, parent);
    if (target == root) {
        root = replacement;
    } else if (target->Key < parent->Key) {
        parent->Left = replacement;
        linked.left = true;
    } else {
        parent->Right = replacement;
    }
    if (record) {
        linked.noOther = !replacement;
        linked.other = replacement ? replacement->Key : 0;
        record->add(linked);
        record->add(StepKind::Release, RemoveLine::Release, target->Key);
    }

    delete target;
    return root;
}

namespace {

// The length of a key's text: its digits and a sign.
int KeyTextLength(std::int32_t key)
{
    std::int64_t rest = key;
    int length = key < 0 ? 2 : 1;
    for (rest = rest < 0 ? -rest : rest; rest >= 10; rest /= 10)
        ++length;
    return length;
}

}  // namespace

std::int64_t SidewaysSize(Node* node, int depth)
{
    std::int64_t size = 0;
    WalkInOrder(node, [&](Node* n, int below) {
        size += 4 * (static_cast<std::int64_t>(depth) + below) + KeyTextLength(n->Key) + 1;
    });
    return size;
}

namespace {

// The longest picture ListSideways writes. The log keeps a picture's line in a few bytes
// whatever its length, but makes its text where it is read: copying the whole log, or a
// screen reader's offsets (which Qt counts in int), must still reach all of it. 2^28
// characters take 512 MiB as one text; the picture of 10^6 random keys takes about 1.2 *
// 10^8, a chain of 11,000 keys 2.4 * 10^8 with its longest line 44,000 characters.
constexpr std::int64_t SidewaysLimit = std::int64_t(1) << 28;

// Adds the subtree's items below parentItem (top level when null), each item's right
// child before its left child.
void FillOutline(Node* node, TTreeNode* parentItem);

}  // namespace

void ListSideways(Node* node, int depth)
{
    // A chain of 10^5 keys would draw 2 * 10^10 characters, more than any log can hold or
    // memory can keep; a random tree of 10^6 keys draws about 1.2 * 10^8.
    const std::int64_t size = SidewaysSize(node, depth);
    if (size > SidewaysLimit) {
        //: The notice instead of a sideways picture too big for the log: %1 is the number of
        //: characters it would take, %2 how many the log holds. The outline is the tree at
        //: the main window's top right, as an expandable list.
        ShowMessage(QCoreApplication::translate("SidewaysPicture",
                                                "The sideways picture of this tree would take %1 characters, more "
                                                "than the log can hold (%2), so it is not drawn. The outline shows "
                                                "the tree.")
                        .arg(size)
                        .arg(SidewaysLimit));
        return;
    }
    if (!Form1)
        return;
    TStrings* lines = Form1->Memo1->Lines;
    // Each line as its depth and key: the log makes the text where it is shown or read.
    WalkInOrder<true>(node, [depth, lines](Node* n, int below) { lines->AddIndented(depth + below, n->Key); });
}

namespace {

void FillOutline(Node* node, TTreeNode* parentItem)
{
    // Each entry is a subtree still to add and the item it goes under; the left child is
    // pushed first so that the right one comes out, and is added, first.
    std::vector<std::pair<Node*, TTreeNode*>> pending;
    if (node && Form1)
        pending.emplace_back(node, parentItem);
    TTreeNodes* items = Form1 ? Form1->TreeView1->Items : nullptr;
    while (!pending.empty()) {
        const auto [next, parent] = pending.back();
        pending.pop_back();
        TTreeNode* item = items->AddChild(parent, IntToStr(next->Key));
        if (next->Left)
            pending.emplace_back(next->Left, item);
        if (next->Right)
            pending.emplace_back(next->Right, item);
    }
}

}  // namespace

void ShowOutline(Node* root)
{
    if (!Form1)
        return;
    TTreeNodes* items = Form1->TreeView1->Items;
    items->Clear();
    FillOutline(root, nullptr);
    items->FullExpand();
}

void ListPreOrder(Node* node)
{
    WalkPreOrder(node, [](Node* n) { Log(IntToStr(n->Key)); });
}

void ListInOrder(Node* node)
{
    WalkInOrder(node, [](Node* n, int) { Log(IntToStr(n->Key)); });
}

void ListPostOrder(Node* node)
{
    // A node is listed once the walk comes back up from its right side.
    std::vector<Node*> pending;
    Node* done = nullptr;  // the node listed last
    while (node || !pending.empty()) {
        for (; node; node = node->Left)
            pending.push_back(node);
        Node* top = pending.back();
        if (top->Right && top->Right != done) {
            node = top->Right;
        } else {
            Log(IntToStr(top->Key));
            done = top;
            pending.pop_back();
        }
    }
}

int CountNodes(Node* node)
{
    int count = 0;
    WalkInOrder(node, [&count](Node*, int) { ++count; });
    return count;
}

void CollectKeys(Node* node, int& position, std::int32_t* array)
{
    WalkInOrder(node, [&](Node* n, int) { array[position++] = n->Key; });
}

void BuildBalanced(Node*& slot, int lo, int hi, const std::int32_t* array)
{
    // Recursion is safe here: the tree being built is never taller than log2(hi - lo) + 1.
    if (lo == hi) {
        slot = nullptr;
        return;
    }
    const int mid = lo + (hi - lo) / 2;
    Node* node = NewNode(array[mid]);
    slot = node;
    if (StepRecorder* const record = StepRecorder::current()) {
        StepEvent placed{StepKind::Place, BalanceLine::Place};
        placed.node = node->Key;
        placed.a = lo;
        placed.b = hi;
        record->add(placed);
    }
    BuildBalanced(node->Left, lo, mid, array);
    BuildBalanced(node->Right, mid + 1, hi, array);
}
