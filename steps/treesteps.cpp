// The steps' copy of the tree and how a step changes it; what the steps are is made in
// treestepsmake.cpp and treestepsdelete.cpp, what they say in treestepstext.cpp.
#include "treesteps.h"

#include <algorithm>

#include "codelines.h"

void TreeSteps::reset(TreeCommand command)
{
    // Back to the tree before, then forget the last command's steps and nodes.
    goTo(0);
    // Only after goTo(0): undoing steps needs their records and may write links of nodes added
    // since, which this drops.
    nodes.resize(static_cast<std::size_t>(beforeCount));
    rootId = beforeRoot;
    clearSteps(command);
}

void TreeSteps::clearSteps(TreeCommand command)
{
    shownCommand = command;
    workedKey = 0;
    // Released, not kept: a large command's steps would stay behind a small one's.
    std::vector<Step>().swap(steps);
    std::vector<LinkChange>().swap(changes);
    std::vector<std::int64_t>().swap(comparedUpTo);
    std::vector<Apart>().swap(aparts);
    std::vector<std::int32_t>().swap(walkOrder);
    // With walkCount 0, stepAt and stored take every step number as a plain index into steps.
    walkFirst = walkCount = 0;
    walkKind = Kind::Write;
    refusedRow.clear();
    comparisonsMade = 0;
    apartWhileMaking = Apart{};
    currentStep = 0;
}

void TreeSteps::push(Kind kind, std::uint8_t line, std::int32_t node, std::int32_t other, std::int32_t a,
                     std::int32_t b)
{
    // Starts with no link change; pushAttach, pushDetach and pushChanges fill that in on
    // steps.back() afterwards.
    steps.push_back({kind, Change::None, false, line, node, other, a, b});
    // comparedUpTo and aparts run parallel to steps, one entry a stored step, or stay empty for
    // commands that don't use them; the readers test for empty.
    if (ReadsKey(shownCommand) || shownCommand == TreeCommand::Set)
        comparedUpTo.push_back(comparisonsMade);
    if (shownCommand == TreeCommand::Delete)
        aparts.push_back(apartWhileMaking);
    // While steps are made the links already show the newest one, so goTo can later walk back from
    // here.
    currentStep = count() - 1;
}

// The link must be empty beforehand: apply undoes an attach by writing -1, not by restoring an
// older value.
void TreeSteps::pushAttach(Kind kind, std::uint8_t line, std::int32_t node, std::int32_t other, bool left,
                           std::int32_t a, std::int32_t b)
{
    push(kind, line, node, other, a, b);
    steps.back().change = Change::Attach;
    steps.back().left = left;
    slot(other, left) = node;
}

// node must be what hangs on that side of other, since undoing the step hangs it there again.
void TreeSteps::pushDetach(Kind kind, std::uint8_t line, std::int32_t node, std::int32_t other, bool left)
{
    push(kind, line, node, other);
    steps.back().change = Change::Detach;
    steps.back().left = left;
    slot(other, left) = -1;
}

// Opens a step that changes several links. Its a and b bound its part of changes, [a, b), empty at
// first: with 4 changes stored it starts as 4, 4, and two calls of change() make it 4, 6.
void TreeSteps::pushChanges(Kind kind, std::uint8_t line, std::int32_t node, std::int32_t other)
{
    const auto first = static_cast<std::int32_t>(changes.size());
    push(kind, line, node, other, first, first);
    steps.back().change = Change::List;
}

// Extends the last step pushed, so it must follow its pushChanges before any other push.
void TreeSteps::change(std::int32_t from, bool left, std::int32_t after)
{
    std::int32_t& link = slot(from, left);
    changes.push_back({from, left, link, after});
    link = after;
    steps.back().b = static_cast<std::int32_t>(changes.size());
    // push copied the apart state before this change; the step has to show it as it is now.
    if (shownCommand == TreeCommand::Delete)
        aparts.back() = apartWhileMaking;
}

// Binary search, relying on the first beforeCount nodes standing in ascending key order; nodes
// added by the command come after them and are not looked at. -1 when the key is not there.
std::int32_t TreeSteps::beforeNodeOf(std::int32_t key) const
{
    const auto end = nodes.begin() + beforeCount;
    const auto found = std::lower_bound(nodes.begin(), end, key, [](const Node& n, std::int32_t k) { return n.key < k; });
    return found != end && found->key == key ? static_cast<std::int32_t>(found - nodes.begin()) : -1;
}

std::uint8_t TreeSteps::walkLine() const
{
    switch (shownCommand) {
    case TreeCommand::ListPreOrder:
        return PreOrderLine::Write;
    case TreeCommand::ListInOrder:
        return InOrderLine::Write;
    case TreeCommand::ListPostOrder:
        return PostOrderLine::Write;
    default:
        return BalanceLine::Collect;
    }
}

// Growing the vector can move the nodes, so hold on to the number returned here, not to a Node
// pointer taken earlier.
std::int32_t TreeSteps::addNode(std::int32_t key)
{
    nodes.push_back({key, -1, -1});
    return static_cast<std::int32_t>(nodes.size()) - 1;
}

// The steps of a walk are not stored but made here on request, in a gap between stored ones. With
// walkFirst 1 and walkCount 5, step 0 is steps[0], steps 1 to 5 are made, and step 6 is steps[1].
TreeSteps::Step TreeSteps::stepAt(int k) const
{
    if (k < walkFirst || walkCount == 0)
        return steps[static_cast<std::size_t>(k)];
    if (k >= walkFirst + walkCount)
        return steps[static_cast<std::size_t>(k - walkCount)];
    const int i = k - walkFirst;
    // An empty walkOrder means the walk visits nodes in number order; a carries the position in
    // the walk.
    return {walkKind, Change::None, false, walkLine(), walkOrder.empty() ? i : walkOrder[static_cast<std::size_t>(i)],
            -1, i, 0};
}

// The same mapping as stepAt, for the parallel vectors; -1 for a step of the walk, which has no
// entry in them.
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
            // Last change first, as one link may change twice in a step: after 3 to 5 and 5 to 8,
            // undoing in this order ends at 3, while the other order would leave 5.
            for (int i = s.b; i-- > s.a;) {
                const LinkChange& c = changes[static_cast<std::size_t>(i)];
                slot(c.from, c.left) = c.before;
            }
        }
        break;
    }
}

bool TreeSteps::reshapes(int k) const
{
    const Step s = stepAt(k);
    return s.change == Change::Attach || s.change == Change::Detach || (s.change == Change::List && s.a < s.b);
}

// True when the step only hangs or removes a childless node below another node. It reads the
// leaf's links as they stand now, and leaves change untouched when false.
bool TreeSteps::leafChange(int k, LeafChange& change) const
{
    if (k <= 0 || k >= count())
        return false;
    const Step s = stepAt(k);
    if ((s.change != Change::Attach && s.change != Change::Detach) || s.other < 0 || s.node < 0)
        return false;
    const Node* leaf = node(s.node);
    if (leaf->left >= 0 || leaf->right >= 0)
        return false;
    change = {leaf, node(s.other), s.left, s.change == Change::Attach};
    return true;
}

// Moves one step at a time, since each change is relative to the step before. From 2 to 4 it
// applies 3 and 4; back again it undoes 4, then 3. Step 0 is neither applied nor undone. k is
// clamped to the steps there are.
bool TreeSteps::goTo(int k)
{
    if (count() == 0)
        return false;
    k = std::clamp(k, 0, count() - 1);
    bool reshaped = false;
    for (; currentStep < k; ++currentStep) {
        reshaped |= reshapes(currentStep + 1);
        apply(currentStep + 1, true);
    }
    for (; currentStep > k; --currentStep) {
        reshaped |= reshapes(currentStep);
        apply(currentStep, false);
    }
    return reshaped;
}

// Descends by key but stops on the node itself, not on an equal key. A current node that the
// descent does not reach, such as one already unlinked, gives an empty path.
std::vector<const TreeSteps::Node*> TreeSteps::path() const
{
    std::vector<const Node*> nodesOnPath;
    const Node* target = currentNode();
    if (!target)
        return nodesOnPath;
    for (const Node* n = root(); n; n = target->key < n->key ? left(n) : right(n)) {
        nodesOnPath.push_back(n);
        if (n == target)
            return nodesOnPath;
    }
    return {};
}

std::int64_t TreeSteps::comparisons() const
{
    const int s = stored(currentStep);
    return s < 0 || comparedUpTo.empty() ? 0 : comparedUpTo[static_cast<std::size_t>(s)];
}

std::int32_t TreeSteps::apartOf(int k) const
{
    const int s = stored(k);
    return s < 0 || aparts.empty() ? -1 : aparts[static_cast<std::size_t>(s)].node;
}

const TreeSteps::Node* TreeSteps::apartNode() const
{
    const int s = stored(currentStep);
    return s < 0 || aparts.empty() ? nullptr : node(aparts[static_cast<std::size_t>(s)].node);
}

bool TreeSteps::offTree() const
{
    if (count() == 0)
        return false;
    const Kind kind = stepAt(currentStep).kind;
    return kind == Kind::Absent || kind == Kind::Missing;
}

std::vector<TreeSteps::Link> TreeSteps::pendingLinks() const
{
    std::vector<Link> links;
    const int s = stored(currentStep);
    if (s < 0 || aparts.empty())
        return links;
    const Apart& apart = aparts[static_cast<std::size_t>(s)];
    // Only the first pendingCount entries of pending are in use.
    for (int i = 0; i < apart.pendingCount; ++i)
        links.push_back({node(apart.pending[i].from), apart.pending[i].left, node(apart.pending[i].to)});
    return links;
}

int TreeSteps::stripSize() const
{
    if (walkKind != Kind::Write && walkKind != Kind::Collect)
        return 0;
    if (shownCommand == TreeCommand::Balance && currentStep >= walkFirst + walkCount)
        return walkCount;
    // Counts the entry the current step writes: with walkFirst 1 and walkCount 5, step 0 gives 0,
    // step 3 gives 3, and later steps stay at 5.
    return std::clamp(currentStep - walkFirst + 1, 0, walkCount);
}

std::int32_t TreeSteps::stripKey(int i) const
{
    return nodes[static_cast<std::size_t>(walkOrder.empty() ? i : walkOrder[static_cast<std::size_t>(i)])].key;
}

int TreeSteps::stripLit() const
{
    if (currentStep >= walkFirst && currentStep < walkFirst + walkCount)
        return currentStep - walkFirst;
    const Step s = stepAt(currentStep);
    // After the walk, a placed node's number counted from firstNewNode is taken as its entry in
    // the strip; -1 lights none.
    return s.kind == Kind::Place ? s.node - firstNewNode : -1;
}

std::size_t TreeSteps::bytes() const
{
    // Capacity, not size: what the vectors hold on to, spare room included.
    return nodes.capacity() * sizeof(Node) + steps.capacity() * sizeof(Step) +
           changes.capacity() * sizeof(LinkChange) + comparedUpTo.capacity() * sizeof(std::int64_t) +
           aparts.capacity() * sizeof(Apart) + walkOrder.capacity() * sizeof(std::int32_t);
}

