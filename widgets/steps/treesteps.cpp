/*
 * Turns a command on a binary search tree into a list of steps that can be played forwards and
 * backwards over a private copy of that tree. setBefore takes the copy; each command then starts
 * with reset, which returns to it, and pushes steps while changing the copy's links. goTo
 * afterwards applies or undoes the recorded link changes between the current step and the wanted
 * one, and the queries answer for the step it stopped at. Nodes are named by their index in one
 * shared vector, with -1 for none, and a parent of -1 means the root link. The steps of a plain
 * walk over the nodes are not stored but worked out on demand.
 */
#include "treesteps.h"

#include <algorithm>

#include "widgets/drawing/treedrawinglayout.h"

// Making the steps walks the command forward over the copy of the tree, so that each
// change knows the link it replaces; once made, the steps stand at their last one.

void TreeSteps::setBefore(const TreeDrawingLayout& layout)
{
    // The layout numbers its nodes in in-order already: its links are ours.
    nodes.resize(static_cast<std::size_t>(layout.size()));
    for (int i = 0; i < layout.size(); ++i) {
        const TreeDrawingLayout::Place& p = layout.at(i);
        nodes[static_cast<std::size_t>(i)] = {p.key, p.left, p.right};
    }
    // Nodes below this count belong to the tree as it was; those a command adds come after them,
    // so reset can drop them by cutting the vector here.
    beforeCount = layout.size();
    beforeRoot = rootId = layout.root();
    clearSteps(Command::None);
}

// The order matters: undoing needs the old steps and changes, and may write to links of added
// nodes, so goTo comes before the cut and the clearing. goTo(0) leaves step 0 itself applied,
// which is why a command opens with a Start step that changes no link.
void TreeSteps::reset(Command command)
{
    // Back to the tree before, then forget the last command's steps and nodes.
    goTo(0);
    nodes.resize(static_cast<std::size_t>(beforeCount));
    rootId = beforeRoot;
    clearSteps(command);
}

void TreeSteps::clearSteps(Command command)
{
    cmd = command;
    sought = 0;
    // Released, not kept: a large command's steps would stay behind a small one's.
    std::vector<Step>().swap(steps);
    std::vector<LinkChange>().swap(changes);
    std::vector<std::int64_t>().swap(compared);
    std::vector<Apart>().swap(aparts);
    std::vector<std::int32_t>().swap(walk);
    // With walkCount at 0, stepAt reads stored steps alone and stripSize gives 0, whatever
    // walkKind the last command left.
    walkFirst = walkCount = 0;
    refused.clear();
    made = 0;
    apartNow = Apart{};
    at = 0;
}

// Keeps compared and aparts parallel to steps, one entry a stored step, for the commands that use
// them; for the others they stay empty, which their readers test for. The entry is the running
// total, so made must be raised before the push that should show it.
void TreeSteps::push(Kind kind, std::int32_t node, std::int32_t other, std::int32_t a, std::int32_t b)
{
    steps.push_back({kind, Change::None, false, node, other, a, b});
    if (cmd == Command::Find || cmd == Command::Add || cmd == Command::Delete || cmd == Command::Set)
        compared.push_back(made);
    if (cmd == Command::Delete)
        aparts.push_back(apartNow);
    at = count() - 1;
}

// The link must be empty beforehand: undoing an attach writes -1 and not an earlier value.
void TreeSteps::pushAttach(Kind kind, std::int32_t node, std::int32_t other, bool left, std::int32_t a, std::int32_t b)
{
    push(kind, node, other, a, b);
    steps.back().change = Change::Attach;
    steps.back().left = left;
    slot(other, left) = node;
}

// The link must hold node beforehand, as undoing puts node back there.
void TreeSteps::pushDetach(Kind kind, std::int32_t node, std::int32_t other, bool left)
{
    push(kind, node, other);
    steps.back().change = Change::Detach;
    steps.back().left = left;
    slot(other, left) = -1;
}

// Opens a step with an empty range [a, b) in changes. The calls to change that follow widen it, so
// they must come before the next push.
void TreeSteps::pushChanges(Kind kind, std::int32_t node, std::int32_t other)
{
    const auto first = static_cast<std::int32_t>(changes.size());
    push(kind, node, other, first, first);
    steps.back().change = Change::List;
}

void TreeSteps::change(std::int32_t from, bool left, std::int32_t after)
{
    // A reference into nodes: the old value is recorded through it before it is overwritten, so
    // that undoing can restore it.
    std::int32_t& link = slot(from, left);
    changes.push_back({from, left, link, after});
    link = after;
    steps.back().b = static_cast<std::int32_t>(changes.size());
    // The entry made by push predates this change, so it is taken again.
    if (cmd == Command::Delete)
        aparts.back() = apartNow;
}

// Growing the vector may move it, so references to nodes must not be held across this call.
std::int32_t TreeSteps::addNode(std::int32_t key)
{
    nodes.push_back({key, -1, -1});
    return static_cast<std::int32_t>(nodes.size()) - 1;
}

// Step numbers count the walk's steps, which are not in the vector. With walkFirst 1 and walkCount
// 5, step 0 is steps[0], steps 1 to 5 are made up here, and step 6 is steps[1].
TreeSteps::Step TreeSteps::stepAt(int k) const
{
    if (k < walkFirst || walkCount == 0)
        return steps[static_cast<std::size_t>(k)];
    if (k >= walkFirst + walkCount)
        return steps[static_cast<std::size_t>(k - walkCount)];
    const int i = k - walkFirst;
    // An empty walk means in-order, where the i-th node visited is node i. The position in the
    // walk goes into a.
    return {walkKind, Change::None, false, walk.empty() ? i : walk[static_cast<std::size_t>(i)], -1, i, 0};
}

// The index in steps, and so in compared and aparts, of step k; -1 for a step of the walk, which
// has no entry there.
int TreeSteps::stored(int k) const
{
    if (k < walkFirst || walkCount == 0)
        return k;
    return k >= walkFirst + walkCount ? k - walkCount : -1;
}

void TreeSteps::apply(int k, bool forward)
{
    const Step s = stepAt(k);
    switch (s.change) {
    case Change::None:
        break;
    case Change::Attach:
        slot(s.other, s.left) = forward ? s.node : -1;
        break;
    case Change::Detach:
        slot(s.other, s.left) = forward ? -1 : s.node;
        break;
    case Change::List:
        if (forward) {
            for (int i = s.a; i < s.b; ++i) {
                const LinkChange& c = changes[static_cast<std::size_t>(i)];
                slot(c.from, c.left) = c.after;
            }
        } else {
            // Backwards, because one step may change a link twice: after 4 to 7 and 7 to -1,
            // undoing must restore 7 and then 4 to end at the first value.
            for (int i = s.b; i-- > s.a;) {
                const LinkChange& c = changes[static_cast<std::size_t>(i)];
                slot(c.from, c.left) = c.before;
            }
        }
        break;
    }
}

// A list step whose range stayed empty changes nothing, so it does not count.
bool TreeSteps::reshapes(int k) const
{
    const Step s = stepAt(k);
    return s.change == Change::Attach || s.change == Change::Detach || (s.change == Change::List && s.a < s.b);
}

// Going forwards applies the step being entered, going back undoes the one being left: from 2 to 4
// applies 3 and 4, from 4 to 2 undoes 4 and then 3. An out-of-range k is clamped. The result tells
// whether a step passed on the way changed links.
bool TreeSteps::goTo(int k)
{
    if (count() == 0)
        return false;
    k = std::clamp(k, 0, count() - 1);
    bool reshaped = false;
    for (; at < k; ++at) {
        reshaped |= reshapes(at + 1);
        apply(at + 1, true);
    }
    for (; at > k; --at) {
        reshaped |= reshapes(at);
        apply(at, false);
    }
    return reshaped;
}

std::vector<const TreeSteps::Node*> TreeSteps::path() const
{
    std::vector<const Node*> nodesOnPath;
    const Node* target = currentNode();
    if (!target)
        return nodesOnPath;
    // Searches by key in the tree as linked at the current step, but ends on the node itself and
    // not on an equal key: a rebuilt tree has new nodes with the keys of the old ones. A target
    // not linked from the root gives an empty path.
    for (const Node* n = root(); n; n = target->key < n->key ? left(n) : right(n)) {
        nodesOnPath.push_back(n);
        if (n == target)
            return nodesOnPath;
    }
    return {};
}

// The total up to and including the current step; 0 on a walk's step and for commands that keep no
// totals.
std::int64_t TreeSteps::comparisons() const
{
    const int s = stored(at);
    return s < 0 || compared.empty() ? 0 : compared[static_cast<std::size_t>(s)];
}

std::int32_t TreeSteps::apartOf(int k) const
{
    const int s = stored(k);
    return s < 0 || aparts.empty() ? -1 : aparts[static_cast<std::size_t>(s)].node;
}

const TreeSteps::Node* TreeSteps::apartNode() const
{
    const int s = stored(at);
    return s < 0 || aparts.empty() ? nullptr : node(aparts[static_cast<std::size_t>(s)].node);
}

bool TreeSteps::offTree() const
{
    if (count() == 0)
        return false;
    const Kind kind = stepAt(at).kind;
    return kind == Kind::Absent || kind == Kind::Missing;
}

std::vector<TreeSteps::Link> TreeSteps::pendingLinks() const
{
    std::vector<Link> links;
    const int s = stored(at);
    if (s < 0 || aparts.empty())
        return links;
    const Apart& apart = aparts[static_cast<std::size_t>(s)];
    for (int i = 0; i < apart.pendingCount; ++i)
        links.push_back({node(apart.pending[i].from), apart.pending[i].left, node(apart.pending[i].to)});
    return links;
}

int TreeSteps::stripSize() const
{
    if (walkKind != Kind::Write && walkKind != Kind::Collect)
        return 0;
    if (cmd == Command::Balance && at >= walkFirst + walkCount)
        return walkCount;
    // The strip fills by one key a step: with walkFirst 1, step 0 shows none, step 3 shows three,
    // and steps after the walk show them all.
    return std::clamp(at - walkFirst + 1, 0, walkCount);
}

std::int32_t TreeSteps::stripKey(int i) const
{
    return nodes[static_cast<std::size_t>(walk.empty() ? i : walk[static_cast<std::size_t>(i)])].key;
}

int TreeSteps::stripLit() const
{
    if (at >= walkFirst && at < walkFirst + walkCount)
        return at - walkFirst;
    const Step s = stepAt(at);
    // The new node for array place i is newBase + i, so the subtraction gives the place whose key
    // is being hung.
    return s.kind == Kind::Place ? s.node - newBase : -1;
}

std::size_t TreeSteps::bytes() const
{
    // Capacities, not sizes: what the vectors hold on to, used or not.
    return nodes.capacity() * sizeof(Node) + steps.capacity() * sizeof(Step) +
           changes.capacity() * sizeof(LinkChange) + compared.capacity() * sizeof(std::int64_t) +
           aparts.capacity() * sizeof(Apart) + walk.capacity() * sizeof(std::int32_t);
}

// Making the steps of each command.

std::size_t TreeSteps::descend(const std::vector<Event>& events, Kind equal)
{
    // The routine's descent from the root, one event a node compared; the node is found
    // in the copy, and an event that does not meet it (there is none) ends the descent.
    std::size_t i = 0;
    // Returns the index of the first event not used up, where makeAdd looks for its link event.
    // Seeking 5 under 8, then 3, then 5 pushes Less, Greater and the equal kind, and raises made
    // by 3.
    for (std::int32_t n = rootId; i < events.size() && events[i].kind == Event::Compare && n >= 0; ++i) {
        const Node& here = nodes[static_cast<std::size_t>(n)];
        if (here.key != events[i].node)
            break;
        ++made;
        if (sought == here.key) {
            push(equal, n);
            return i + 1;
        }
        const bool goLeft = sought < here.key;
        push(goLeft ? Kind::Less : Kind::Greater, n);
        n = goLeft ? here.left : here.right;
    }
    return i;
}

void TreeSteps::makeFind(std::int32_t key, const std::vector<Event>& events)
{
    reset(Command::Find);
    sought = key;
    push(Kind::Start, rootId);
    descend(events, Kind::Found);
    if (steps.back().kind == Kind::Found)
        return;
    // The last node compared, or -1 when none was. The Absent step keeps it and the side where the
    // key would hang: for key 4 ending at node 6, left is true.
    const std::int32_t last = steps.back().kind == Kind::Start ? -1 : steps.back().node;
    push(Kind::Absent, last, last);
    steps.back().left = last >= 0 && key < nodes[static_cast<std::size_t>(last)].key;
}

void TreeSteps::makeAdd(std::int32_t key, const std::vector<Event>& events)
{
    reset(Command::Add);
    sought = key;
    push(Kind::Start, rootId);
    const std::size_t i = descend(events, Kind::Duplicate);
    // Without a link event left there is nothing to attach, and the steps end with the descent.
    if (steps.back().kind == Kind::Duplicate || i >= events.size())
        return;
    const Event& e = events[i];
    // The event must fit the copy: a root link is taken only for an empty tree, a child link only
    // after at least one comparison, whose node is the parent.
    if (e.kind == Event::LinkRoot && rootId < 0) {
        pushAttach(Kind::Attach, addNode(key), -1, false);
    } else if ((e.kind == Event::LinkLeft || e.kind == Event::LinkRight) && steps.back().kind != Kind::Start) {
        const std::int32_t parent = steps.back().node;
        pushAttach(Kind::Attach, addNode(key), parent, e.kind == Event::LinkLeft);
    }
}

void TreeSteps::makeListing(Command listing)
{
    reset(listing);
    // The one stored step of a listing, with the number of nodes in a; 1000 nodes add 1000 steps
    // that take no room in steps.
    push(Kind::Start, rootId, -1, beforeCount);
    walkFirst = 1;
    walkCount = beforeCount;
    walkKind = Kind::Write;
    // In-order is the numbering itself; the other two orders are walked, without recursion.
    if (listing == Command::PreOrder)
        walk = preOrder();
    else if (listing == Command::PostOrder)
        walk = postOrder();
    // push set this before the walk was counted in, so it is moved to the last step again.
    at = count() - 1;
}

std::vector<std::int32_t> TreeSteps::preOrder() const
{
    std::vector<std::int32_t> order, pending;
    order.reserve(static_cast<std::size_t>(beforeCount));
    if (beforeRoot >= 0)
        pending.push_back(beforeRoot);
    while (!pending.empty()) {
        // Refers into nodes, not into pending, so it outlives the pop below.
        const Node& n = nodes[static_cast<std::size_t>(pending.back())];
        order.push_back(pending.back());
        pending.pop_back();
        // The right child goes in first so that the left one, and its whole subtree, comes out
        // before it.
        if (n.right >= 0)
            pending.push_back(n.right);
        if (n.left >= 0)
            pending.push_back(n.left);
    }
    return order;
}

std::vector<std::int32_t> TreeSteps::postOrder() const
{
    std::vector<std::int32_t> order, pending;
    order.reserve(static_cast<std::size_t>(beforeCount));
    std::int32_t n = beforeRoot, done = -1;  // done: the node listed last
    while (n >= 0 || !pending.empty()) {
        for (; n >= 0; n = nodes[static_cast<std::size_t>(n)].left)
            pending.push_back(n);
        const std::int32_t top = pending.back();
        const std::int32_t right = nodes[static_cast<std::size_t>(top)].right;
        // The test against done tells a return from the right subtree from a first visit; without
        // it that subtree would be entered again without end. For node 1 with children 0 and 2 the
        // order is 0, 2, 1.
        if (right >= 0 && right != done) {
            n = right;
        } else {
            order.push_back(top);
            done = top;
            pending.pop_back();
        }
    }
    return order;
}

void TreeSteps::makeBalance()
{
    reset(Command::Balance);
    const std::int32_t n = beforeCount;
    push(Kind::Start, rootId, -1, n);
    if (n == 0)
        return;
    // CollectKeys writes the keys in in-order, which is the numbering: array[i] is node i.
    walkFirst = 1;
    walkCount = n;
    walkKind = Kind::Collect;
    // Comes after the n walk steps, as step n + 1. Only the root link is cut: the old nodes keep
    // their links, so stepping back restores the whole old tree with one change.
    pushChanges(Kind::Drop, -1, -1);
    change(-1, false, -1);
    newBase = static_cast<std::int32_t>(nodes.size());
    nodes.reserve(nodes.size() + static_cast<std::size_t>(n));
    // New nodes in the same order, not the old ones relinked, whose links are needed for going
    // back.
    for (std::int32_t i = 0; i < n; ++i)
        addNode(nodes[static_cast<std::size_t>(i)].key);
    place(0, n, -1, false);
    at = count() - 1;
}

void TreeSteps::place(std::int32_t lo, std::int32_t hi, std::int32_t parent, bool left)
{
    // BuildBalanced's own recursion, no deeper than log2(n) + 1.
    if (lo == hi)
        return;
    // The range is [lo, hi), and an even one takes the upper of its two middles. For 6 keys the
    // root is 3; [0, 3) gives 1 and [4, 6) gives 5. A node is hung before its subtrees, so each
    // step shows a connected tree.
    const std::int32_t mid = lo + (hi - lo) / 2;
    pushAttach(Kind::Place, newBase + mid, parent, left, lo, hi);
    place(lo, mid, newBase + mid, true);
    place(mid + 1, hi, newBase + mid, false);
}

void TreeSteps::makeDeleteAll()
{
    reset(Command::DeleteAll);
    push(Kind::Start, rootId, -1, beforeCount);
    if (beforeCount == 0)
        return;
    // Above the limit one step empties the root link, instead of one step for each node.
    if (beforeCount > ReleaseStepsLimit) {
        pushChanges(Kind::FreeAll, -1, -1);
        change(-1, false, -1);
        return;
    }
    // FreeTree releases a node after both its subtrees: post-order, each node a leaf by then.
    std::vector<std::int32_t> parent(static_cast<std::size_t>(beforeCount), -1);
    // Nodes hold links to their children only, so the parents are gathered in one pass; the root
    // keeps -1.
    for (std::int32_t i = 0; i < beforeCount; ++i) {
        const Node& n = nodes[static_cast<std::size_t>(i)];
        if (n.left >= 0)
            parent[static_cast<std::size_t>(n.left)] = i;
        if (n.right >= 0)
            parent[static_cast<std::size_t>(n.right)] = i;
    }
    // The order is complete before the first detach, so cutting links in the loop does not disturb
    // it.
    for (const std::int32_t n : postOrder()) {
        const std::int32_t p = parent[static_cast<std::size_t>(n)];
        pushDetach(Kind::Free, n, p, p >= 0 && nodes[static_cast<std::size_t>(p)].left == n);
    }
}

// shape is the finished tree, sorted by key, with links that index into shape itself; rowKeys are
// the accepted rows in order, and stopped tells that a refused one followed them.
void TreeSteps::setSetNodes(const std::vector<Node>& shape, std::int32_t shapeRoot,
                            const std::vector<std::int32_t>& rowKeys, bool stopped, const QString& badText)
{
    reset(Command::Set);
    // Must follow reset, which clears it.
    refused = badText;
    push(Kind::Start, rootId, -1, static_cast<std::int32_t>(rowKeys.size()));
    if (rowKeys.empty()) {
        // Row 0 refused: Set stopped before it changed anything.
        push(Kind::RowRefused, -1, -1, 0);
        return;
    }
    pushChanges(Kind::Drop, -1, -1);
    // For an empty tree the Drop step stays, with no changes in it.
    if (rootId >= 0)
        change(-1, false, -1);
    // The new tree's nodes, unlinked; each row hangs its node where the tree Set built has
    // it, which is where the plain insertion from the root takes the key.
    newBase = static_cast<std::int32_t>(nodes.size());
    const auto m = shape.size();
    std::vector<std::int32_t> parent(m, -1), depth(m, 0);
    for (std::size_t i = 0; i < m; ++i)
        addNode(shape[i].key);
    std::vector<std::int32_t> pending;  // pre-order: a node's depth is known before its children's
    if (shapeRoot >= 0)
        pending.push_back(shapeRoot);
    while (!pending.empty()) {
        const std::int32_t n = pending.back();
        pending.pop_back();
        for (const std::int32_t child : {shape[static_cast<std::size_t>(n)].left, shape[static_cast<std::size_t>(n)].right}) {
            if (child < 0)
                continue;
            parent[static_cast<std::size_t>(child)] = n;
            depth[static_cast<std::size_t>(child)] = depth[static_cast<std::size_t>(n)] + 1;
            pending.push_back(child);
        }
    }
    std::vector<char> placed(m, 0);
    for (std::size_t r = 0; r < rowKeys.size(); ++r) {
        const std::int32_t key = rowKeys[r];
        const auto found = std::lower_bound(shape.begin(), shape.end(), key,
                                            [](const Node& n, std::int32_t k) { return n.key < k; });
        if (found == shape.end() || found->key != key)
            break;  // not the tree these rows build; nothing sound to show past here
        const auto i = static_cast<std::size_t>(found - shape.begin());
        const auto row = static_cast<std::int32_t>(r);
        // A repeated key is compared with each node on its path and with its own node, depth + 1
        // in all; a new key only with its ancestors, depth in all. Rows 5, 2, 5 bring made to 0, 1
        // and 3.
        if (placed[i]) {
            made += depth[i] + 1;
            push(Kind::RowDuplicate, newBase + static_cast<std::int32_t>(i), -1, row);
            continue;
        }
        placed[i] = 1;
        made += depth[i];
        const std::int32_t p = parent[i];
        pushAttach(Kind::Row, newBase + static_cast<std::int32_t>(i), p < 0 ? -1 : newBase + p,
                   p >= 0 && shape[static_cast<std::size_t>(p)].left == static_cast<std::int32_t>(i), row, depth[i]);
    }
    // Rows count from 0, so the number of accepted rows is the number of the refused one.
    if (stopped)
        push(Kind::RowRefused, -1, -1, static_cast<std::int32_t>(rowKeys.size()));
}
