// Making the steps from the routines' record: the record is walked forward over the copy
// of the tree, so that each change knows the link it replaces, and each event is checked
// against the copy (an event that does not fit ends the steps there); once made, the steps
// stand at their last one. Delete's are made in treestepsdelete.cpp, Set's in
// treestepsset.cpp.
#include <algorithm>

#include "codelines.h"
#include "treesteps.h"

namespace {

// The line each command's first step lights: where the routine starts.
std::uint8_t StartLine(TreeCommand command)
{
    switch (command) {
    case TreeCommand::Find:
        return FindLine::Start;
    case TreeCommand::Add:
        return AddLine::Start;
    case TreeCommand::Delete:
        return RemoveLine::Start;
    case TreeCommand::Set:
        return SetLine::ReadFirst;
    case TreeCommand::Balance:
        return BalanceLine::CountNodes;
    case TreeCommand::DeleteAll:
        return FreeLine::Head;
    default:
        return 0;
    }
}

bool IsComparison(StepKind kind)
{
    return kind == StepKind::Less || kind == StepKind::Greater || kind == StepKind::Found ||
           kind == StepKind::Duplicate || kind == StepKind::Target;
}

}  // namespace

void TreeSteps::make(TreeCommand command, std::int32_t key, const std::vector<StepEvent>& events,
                     const QString& refusedText)
{
    ident = {};
    reset(command);
    workedKey = key;
    if (command == TreeCommand::None)
        return;
    push(Kind::Start, StartLine(command), rootId, -1, beforeCount);
    switch (command) {
    case TreeCommand::None:
        break;
    case TreeCommand::Find:
    case TreeCommand::Add:
        makeSingle(events);
        break;
    case TreeCommand::Delete:
        makeDeleteSteps(events, descend(events, 0));
        break;
    case TreeCommand::Set:
        refusedRow = refusedText;
        makeSet(events);
        break;
    case TreeCommand::ListPreOrder:
    case TreeCommand::ListInOrder:
    case TreeCommand::ListPostOrder:
        makeListing();
        break;
    case TreeCommand::Balance:
        makeBalance(events);
        break;
    case TreeCommand::DeleteAll:
        makeDeleteAll(events);
        break;
    }
    currentStep = count() - 1;
}

std::size_t TreeSteps::descend(const std::vector<StepEvent>& events, std::size_t i)
{
    for (std::int32_t n = rootId; i < events.size() && IsComparison(events[i].kind) && n >= 0; ++i) {
        const StepEvent& e = events[i];
        const Node& here = nodes[static_cast<std::size_t>(n)];
        if (here.key != e.node)
            break;
        ++comparisonsMade;
        push(e.kind, e.line, n);
        if (e.kind != Kind::Less && e.kind != Kind::Greater)
            return i + 1;
        n = e.kind == Kind::Less ? here.left : here.right;
    }
    return i;
}

void TreeSteps::makeSingle(const std::vector<StepEvent>& events)
{
    const std::size_t i = descend(events, 0);
    if (i >= events.size())
        return;
    const StepEvent& e = events[i];
    // The node compared last, below which the key is missing or goes in.
    const std::int32_t last = steps.back().kind == Kind::Start ? -1 : steps.back().node;
    const bool fromLast = last >= 0 && !e.noNode && nodes[static_cast<std::size_t>(last)].key == e.node;
    if (e.kind == Kind::Absent && (fromLast || (last < 0 && e.noNode))) {
        push(Kind::Absent, e.line, last, last);
        steps.back().left = e.left;
    } else if (e.kind == Kind::Attach && e.noOther && rootId < 0) {
        pushAttach(Kind::Attach, e.line, addNode(e.node), -1, false);
    } else if (e.kind == Kind::Attach && last >= 0 && !e.noOther && nodes[static_cast<std::size_t>(last)].key == e.other &&
               slot(last, e.left) < 0) {
        pushAttach(Kind::Attach, e.line, addNode(e.node), last, e.left);
    }
}

void TreeSteps::makeListing()
{
    walkFirst = 1;
    walkCount = beforeCount;
    walkKind = Kind::Write;
    // In-order is the numbering itself; the other two orders are walked, without recursion.
    if (shownCommand == TreeCommand::ListPreOrder)
        walkOrder = preOrder();
    else if (shownCommand == TreeCommand::ListPostOrder)
        walkOrder = postOrder();
}

std::vector<std::int32_t> TreeSteps::preOrder() const
{
    std::vector<std::int32_t> order, pending;
    order.reserve(static_cast<std::size_t>(beforeCount));
    if (beforeRoot >= 0)
        pending.push_back(beforeRoot);
    while (!pending.empty()) {
        const Node& n = nodes[static_cast<std::size_t>(pending.back())];
        order.push_back(pending.back());
        pending.pop_back();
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

void TreeSteps::makeBalance(const std::vector<StepEvent>& events)
{
    const std::int32_t n = beforeCount;
    if (n == 0)
        return;
    // CollectKeys writes the keys in in-order, which is the numbering: array[i] is node i.
    walkFirst = 1;
    walkCount = n;
    walkKind = Kind::Collect;
    auto e = std::find_if(events.begin(), events.end(), [](const StepEvent& x) { return x.kind == Kind::Drop; });
    if (e == events.end())
        return;
    pushChanges(Kind::Drop, e->line, -1, -1);
    change(-1, false, -1);
    firstNewNode = static_cast<std::int32_t>(nodes.size());
    nodes.reserve(nodes.size() + static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i)
        addNode(nodes[static_cast<std::size_t>(i)].key);
    // Each node placed hangs from the nearest placed before it whose half of the array its
    // range is: BuildBalanced places a node before both its halves.
    struct Range {
        std::int32_t lo, mid, hi;
    };
    std::vector<Range> open;  // the ranges whose halves are still being placed, innermost last
    for (++e; e != events.end() && e->kind == Kind::Place; ++e) {
        const std::int32_t lo = e->a, hi = e->b, mid = lo + (hi - lo) / 2;
        if (lo < 0 || hi > n || lo >= hi || nodes[static_cast<std::size_t>(firstNewNode + mid)].key != e->node)
            break;
        while (!open.empty() && !((lo == open.back().lo && hi == open.back().mid) ||
                                  (lo == open.back().mid + 1 && hi == open.back().hi)))
            open.pop_back();
        const std::int32_t parent = open.empty() ? -1 : firstNewNode + open.back().mid;
        const bool left = !open.empty() && hi == open.back().mid;
        if (slot(parent, left) >= 0)
            break;
        pushAttach(Kind::Place, e->line, firstNewNode + mid, parent, left, lo, hi);
        open.push_back({lo, mid, hi});
    }
}

void TreeSteps::makeDeleteAll(const std::vector<StepEvent>& events)
{
    if (beforeCount == 0)
        return;
    if (beforeCount > ReleaseStepsLimit) {
        pushChanges(Kind::FreeAll, FreeLine::Release, -1, -1);
        change(-1, false, -1);
        return;
    }
    // Each node as FreeTree released it, a leaf by then: unhooked from its parent.
    for (const StepEvent& e : events) {
        if (e.kind != Kind::Free)
            break;
        const std::int32_t n = beforeNodeOf(e.node);
        const std::int32_t parent = e.noOther ? -1 : beforeNodeOf(e.other);
        if (n < 0 || (!e.noOther && parent < 0) || slot(parent, e.left) != n || nodes[static_cast<std::size_t>(n)].left >= 0 ||
            nodes[static_cast<std::size_t>(n)].right >= 0)
            break;
        pushDetach(Kind::Free, e.line, n, parent, e.left);
    }
}
