#include "Unit2.h"

#include "steprecord.h"

#include "platform/accessibility.h"
#include "platform/comctrls.h"
#include "platform/dialogs.h"
#include "platform/memo.h"
#include "platform/sysutils.h"
#include "widgets/drawing/treedrawinglayout.h"
#include "window/Unit1.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

// The whole-tree walks keep their own stack of pending nodes rather than recursing: a
// tree built from sorted keys is a chain as tall as it is long, and recursion that deep
// would overflow the thread's stack.

namespace {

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

// Node storage. Nodes are carved in order out of blocks, 24 bytes each where the heap
// would take 32, so that a tree built in one go lies densely in memory and a walk over it
// misses the cache less: inserting and finding 10^6 random keys takes about half as long.
// Released nodes wait on a free list for reuse, and when the last one is released every
// block goes back to the heap, so the commands that drop the whole tree (Set, Balance,
// DeleteAll) hold nothing afterwards. Under AddressSanitizer each node comes from the heap
// instead, so that a node used after its release is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define BSTREE_NODE_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BSTREE_NODE_POOL 0
#endif
#endif
#ifndef BSTREE_NODE_POOL
#define BSTREE_NODE_POOL 1
#endif

#if BSTREE_NODE_POOL
namespace {

class NodePool {
public:
    NodePool() = default;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;
    ~NodePool() { Release(); }

    // Counts the node only once it has one: a failed allocation leaves the count alone.
    void* Take()
    {
        if (free) {
            Free* node = free;
            free = node->next;
            ++live;
            return node;
        }
        if (unused == end)
            Grow();
        ++live;
        return unused++;
    }
    void Give(void* node)
    {
        auto* released = static_cast<Free*>(node);
        released->next = free;
        free = released;
        if (--live == 0)
            Release();
    }

private:
    // A released node's storage, linked to the next one.
    struct Free {
        Free* next;
    };
    static_assert(sizeof(Free) <= sizeof(Node));

    void Grow()
    {
        // Room for the block's address first, so that no failure can lose the block.
        if (blocks.size() == blocks.capacity())
            blocks.reserve(2 * blocks.size() + 1);
        blocks.push_back(static_cast<Node*>(::operator new(BlockSize * sizeof(Node))));
        unused = blocks.back();
        end = unused + BlockSize;
    }
    void Release()
    {
        for (Node* block : blocks)
            ::operator delete(block);
        std::vector<Node*>().swap(blocks);
        free = nullptr;
        unused = end = nullptr;
    }

    static constexpr std::size_t BlockSize = 1024;  // nodes: 24 KiB

    std::vector<Node*> blocks;
    Node* unused = nullptr;    // the last block's nodes never handed out: [unused, end)
    Node* end = nullptr;
    Free* free = nullptr;
    std::size_t live = 0;  // nodes handed out and not yet given back
};

NodePool& Pool()
{
    static NodePool pool;
    return pool;
}

}  // namespace

void* Node::operator new([[maybe_unused]] std::size_t size)
{
    return Pool().Take();
}

void Node::operator delete(void* node) noexcept
{
    if (node)
        Pool().Give(node);
}
#else
void* Node::operator new(std::size_t size)
{
    return ::operator new(size);
}

void Node::operator delete(void* node) noexcept
{
    ::operator delete(node);
}
#endif

Node* NewNode(std::int32_t key)
{
    return new Node{key, nullptr, nullptr};
}

void InsertKey(Node* root, std::int32_t key)
{
    StepRecord* const record = Recording;
    Node* last = nullptr;  // the node the new one will hang from
    for (Node* node = root; node; node = key < node->Key ? node->Left : node->Right) {
        last = node;
        if (record)
            record->Add(StepEvent::Compare, node->Key);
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
        record->Add(last->Key > key ? StepEvent::LinkLeft : StepEvent::LinkRight, last->Key, &key);
}

InsertPath::InsertPath(Node* root) : path{{root, INT64_MIN, INT64_MAX}} {}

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
    StepRecord* const record = Recording;
    Node* node = root;
    for (; node; node = key < node->Key ? node->Left : node->Right) {
        if (record)
            record->Add(StepEvent::Compare, node->Key);
        if (node->Key == key)
            break;
    }
    return node;
}

void FreeTree(Node* node)
{
    // Nothing can tell in which order the nodes go, so they go in the order that keeps
    // the memory busy: a few nodes are fetched ahead while others are released. In a
    // large tree built at random, nearly every node is a cache miss, and waiting for them
    // one at a time made releasing 10^5 nodes take 27 times as long as 10^4.
    constexpr std::size_t Ahead = 16;
    std::array<Node*, Ahead> fetching{};  // taken in turn, each Ahead steps after its fetch
    std::size_t busy = 0;
    std::vector<Node*> found;  // known, not yet fetched
    if (node)
        found.push_back(node);
    for (std::size_t slot = 0; busy || !found.empty(); slot = (slot + 1) % Ahead) {
        if (Node* n = std::exchange(fetching[slot], nullptr)) {
            --busy;
            if (n->Left)
                found.push_back(n->Left);
            if (n->Right)
                found.push_back(n->Right);
            delete n;
        }
        if (!found.empty()) {
            fetching[slot] = found.back();
            found.pop_back();
            __builtin_prefetch(fetching[slot]);
            ++busy;
        }
    }
}

namespace {

// The node that takes target's place when target has two children: its in-order
// predecessor, unhooked from where it stood and given target's subtrees.
Node* TakePredecessor(Node* target, StepRecord* record)
{
    Node* parent = target;  // the node above the predecessor
    Node* pred = target->Left;
    if (record)
        record->Add(StepEvent::Walk, pred->Key);
    while (pred->Right) {
        parent = pred;
        pred = pred->Right;
        if (record)
            record->Add(StepEvent::Walk, pred->Key);
    }
    // Each link as it is set, in this order, for the steps.
    const auto linked = [record](StepEvent::Kind kind, const Node* node, const Node* child) {
        if (record)
            record->Add(kind, node->Key, child ? &child->Key : nullptr);
    };
    if (parent == target) {
        // target's own left child: it keeps its left subtree.
        pred->Right = target->Right;
        linked(StepEvent::LinkRight, pred, pred->Right);
    } else {
        pred->Right = target->Right;
        linked(StepEvent::LinkRight, pred, pred->Right);
        parent->Right = pred->Left;
        linked(StepEvent::LinkRight, parent, parent->Right);
        pred->Left = target->Left;
        linked(StepEvent::LinkLeft, pred, pred->Left);
    }
    return pred;
}

}  // namespace

Node* RemoveKey(Node* root, std::int32_t key)
{
    StepRecord* const record = Recording;
    Node* parent = nullptr;
    Node* target = root;
    for (; target; target = key < target->Key ? target->Left : target->Right) {
        if (record)
            record->Add(StepEvent::Compare, target->Key);
        if (target->Key == key)
            break;
        parent = target;
    }
    if (!target) {
        ShowMessage(QStringLiteral("NOT Key!"));
        return root;
    }

    Node* replacement;
    if (!target->Right)
        replacement = target->Left;
    else if (!target->Left)
        replacement = target->Right;
    else
        replacement = TakePredecessor(target, record);

    StepEvent::Kind linked;
    if (target == root) {
        root = replacement;
        linked = StepEvent::LinkRoot;
    } else if (target->Key < parent->Key) {
        parent->Left = replacement;
        linked = StepEvent::LinkLeft;
    } else {
        parent->Right = replacement;
        linked = StepEvent::LinkRight;
    }
    if (record) {
        record->Add(linked, parent ? parent->Key : 0, replacement ? &replacement->Key : nullptr);
        record->Add(StepEvent::Release, target->Key);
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

int DrawingNodeOf(const TreeDrawingLayout& layout, const TTreeNode* item)
{
    if (!item || layout.empty())
        return -1;
    std::vector<int> rows;
    for (const TTreeNode* at = item; at; at = at->Parent())
        rows.push_back(at->Index());
    if (rows.back() != 0)
        return -1;
    int node = layout.root();
    for (auto row = rows.rbegin() + 1; row != rows.rend() && node >= 0; ++row) {
        const TreeDrawingLayout::Place& p = layout.at(node);
        const int first = p.right >= 0 ? p.right : p.left;
        node = *row == 0 ? first : (*row == 1 && p.right >= 0 ? p.left : -1);
    }
    return node;
}

TTreeNode* OutlineItemOf(const TreeDrawingLayout& layout, int node)
{
    if (!Form1 || node < 0 || node >= layout.size())
        return nullptr;
    std::vector<int> rows;
    for (int at = node; layout.at(at).parent >= 0; at = layout.at(at).parent) {
        const TreeDrawingLayout::Place& p = layout.at(layout.at(at).parent);
        rows.push_back(at == p.left && p.right >= 0 ? 1 : 0);
    }
    TTreeNode* item = Form1->TreeView1->Items->GetFirstNode();
    for (auto row = rows.rbegin(); row != rows.rend() && item; ++row) {
        if (!item->Expanded())
            item->SetExpanded(true);
        item = *row < item->Count() ? item->Item(*row) : nullptr;
    }
    return item;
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
    BuildBalanced(node->Left, lo, mid, array);
    BuildBalanced(node->Right, mid + 1, hi, array);
}
