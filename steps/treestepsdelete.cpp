// Delete's steps: the search, the case, the walk to the predecessor and each link the
// routine sets, in its order, as RemoveKey recorded them, drawn as a tree at every step
// (see the header's note).
#include <algorithm>

#include "treesteps.h"

void TreeSteps::makeDeleteSteps(const std::vector<StepEvent>& events, std::size_t i)
{
    const auto nodeAt = [this](std::int32_t n) -> Node& { return nodes[static_cast<std::size_t>(n)]; };
    if (steps.back().kind != Kind::Target) {
        const std::int32_t last = steps.back().kind == Kind::Start ? -1 : steps.back().node;
        if (i < events.size() && events[i].kind == Kind::Missing)
            push(Kind::Missing, events[i].line, last, last);
        return;
    }
    const std::int32_t target = steps.back().node;
    const std::int32_t parent = steps.size() >= 3 ? steps[steps.size() - 2].node : -1;
    const std::int32_t targetLeft = nodeAt(target).left, targetRight = nodeAt(target).right;
    // The nodes the record names after the search, by key: the target, its parent and
    // children, the predecessor, its parent and its left child.
    std::int32_t pred = -1, predParent = -1, predLeft = -1;
    const auto byKey = [&](std::int32_t key) {
        for (const std::int32_t n : {target, parent, targetLeft, targetRight, pred, predParent, predLeft})
            if (n >= 0 && nodeAt(n).key == key)
                return n;
        return std::int32_t(-1);
    };
    const auto other = [&](const StepEvent& e) { return e.noOther ? -1 : byKey(e.other); };
    // pred's links as the routine has set them, which the drawing may not follow yet.
    std::int32_t predRealLeft = -1, predRealRight = -1;
    const auto pendingOfPred = [&] {
        apartWhileMaking.pendingCount = 0;
        if (predRealRight >= 0)
            apartWhileMaking.pending[apartWhileMaking.pendingCount++] = {pred, predRealRight, false};
        if (predRealLeft >= 0 && apartWhileMaking.node == pred)
            apartWhileMaking.pending[apartWhileMaking.pendingCount++] = {pred, predRealLeft, true};
    };

    for (; i < events.size(); ++i) {
        const StepEvent& e = events[i];
        switch (e.kind) {
        case Kind::Case:
            if (e.node != nodeAt(target).key)
                return;
            push(Kind::Case, e.line, target, other(e), e.a);
            break;
        case Kind::WalkLeft:
        case Kind::WalkRight: {
            // Left once from the target, then right to the last node.
            const std::int32_t from = pred < 0 ? target : pred;
            const std::int32_t next = e.kind == Kind::WalkLeft ? nodeAt(from).left : nodeAt(from).right;
            if ((e.kind == Kind::WalkLeft) != (pred < 0) || next < 0 || nodeAt(next).key != e.node)
                return;
            push(e.kind, e.line, next, from);
            predParent = pred < 0 ? target : pred;
            pred = next;
            break;
        }
        case Kind::Predecessor:
            if (pred < 0 || nodeAt(pred).key != e.node)
                return;
            predLeft = predRealLeft = nodeAt(pred).left;
            push(Kind::Predecessor, e.line, pred, predParent);
            break;
        case Kind::PredRight:
            // pred.Right = target.Right: target still holds that subtree, drawn under it.
            if (pred < 0 || nodeAt(pred).key != e.node)
                return;
            predRealRight = other(e);
            pendingOfPred();
            push(Kind::PredRight, e.line, pred, predRealRight);
            break;
        case Kind::ParentRight: {
            // predParent.Right = pred.Left: pred leaves the tree, its left subtree stays.
            if (pred < 0 || predParent == target || nodeAt(predParent).key != e.node)
                return;
            const std::int32_t child = other(e);
            apartWhileMaking.node = pred;
            pendingOfPred();
            pushChanges(Kind::ParentRight, e.line, predParent, child);
            if (child >= 0)
                change(pred, true, -1);
            change(predParent, false, child);
            break;
        }
        case Kind::PredLeft:
            if (pred < 0 || nodeAt(pred).key != e.node)
                return;
            predRealLeft = other(e);
            pendingOfPred();
            push(Kind::PredLeft, e.line, pred, predRealLeft);
            break;
        case Kind::LinkIn: {
            // The replacement where target was: target leaves the tree, its subtrees go to
            // the replacement as the routine has linked them.
            const std::int32_t from = e.noNode ? -1 : byKey(e.node);
            if (from != parent)
                return;
            const std::int32_t child = other(e);
            apartWhileMaking = Apart{};
            apartWhileMaking.node = target;
            if (targetLeft >= 0)
                apartWhileMaking.pending[apartWhileMaking.pendingCount++] = {target, targetLeft, true};
            if (targetRight >= 0)
                apartWhileMaking.pending[apartWhileMaking.pendingCount++] = {target, targetRight, false};
            pushChanges(Kind::LinkIn, e.line, child, target);
            steps.back().left = e.left;
            if (nodeAt(target).left >= 0)
                change(target, true, -1);
            if (nodeAt(target).right >= 0)
                change(target, false, -1);
            if (child >= 0 && child == pred) {
                if (nodeAt(pred).left != predRealLeft)
                    change(pred, true, predRealLeft);
                if (nodeAt(pred).right != predRealRight)
                    change(pred, false, predRealRight);
            }
            change(from, e.left, child);
            break;
        }
        case Kind::Release:
            if (e.node != nodeAt(target).key)
                return;
            apartWhileMaking = Apart{};
            push(Kind::Release, e.line, target);
            return;
        default:
            return;
        }
    }
}
