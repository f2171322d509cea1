// Delete's steps: the search, the case, the walk to the predecessor and each link the
// routine sets, in its order, drawn as a tree at every step (see the header's note).
#include <algorithm>

#include "treesteps.h"

void TreeSteps::makeDelete(std::int32_t key, const std::vector<Event>& events)
{
    reset(Command::Delete);
    sought = key;
    push(Kind::Start, rootId);
    makeDeleteSteps(events);
}

void TreeSteps::makeDeleteSteps(const std::vector<Event>& events)
{
    std::size_t i = descend(events, Kind::Target);
    if (steps.back().kind != Kind::Target) {
        const std::int32_t last = steps.back().kind == Kind::Start ? -1 : steps.back().node;
        push(Kind::Missing, last, last);
        return;
    }
    const std::int32_t target = steps.back().node;
    const std::int32_t parent = steps.size() >= 3 ? steps[steps.size() - 2].node : -1;
    const auto nodeAt = [this](std::int32_t n) -> Node& { return nodes[static_cast<std::size_t>(n)]; };
    const std::int32_t targetLeft = nodeAt(target).left, targetRight = nodeAt(target).right;

    // The case, and for two children the walk: left once, then right to the last node.
    std::int32_t pred = -1, predParent = -1, predLeft = -1;
    if (targetRight < 0 || targetLeft < 0) {
        push(Kind::Case, target, targetRight < 0 ? targetLeft : targetRight, targetRight < 0 ? (targetLeft < 0 ? 0 : 1) : 2);
    } else {
        push(Kind::Case, target, -1, 3);
        predParent = target;
        for (std::int32_t n = targetLeft; i < events.size() && events[i].kind == Event::Walk && n >= 0; ++i) {
            if (nodeAt(n).key != events[i].node)
                break;
            push(pred < 0 ? Kind::WalkLeft : Kind::WalkRight, n, pred < 0 ? target : pred);
            if (pred >= 0)
                predParent = pred;
            pred = n;
            n = nodeAt(n).right;
        }
        if (pred < 0)
            return;
        predLeft = nodeAt(pred).left;
        push(Kind::Predecessor, pred, predParent);
    }

    // The nodes the links name, by key.
    const std::int32_t known[] = {target, parent, targetLeft, targetRight, pred, predParent, predLeft};
    const auto byKey = [&](std::int32_t k) {
        for (const std::int32_t n : known)
            if (n >= 0 && nodeAt(n).key == k)
                return n;
        return std::int32_t(-1);
    };
    // pred's links as the routine has set them, which the drawing may not follow yet.
    std::int32_t predRealLeft = predLeft, predRealRight = -1;
    const auto pendingOfPred = [&] {
        apartNow.pendingCount = 0;
        if (predRealRight >= 0)
            apartNow.pending[apartNow.pendingCount++] = {pred, predRealRight, false};
        if (predRealLeft >= 0 && apartNow.node == pred)
            apartNow.pending[apartNow.pendingCount++] = {pred, predRealLeft, true};
    };

    for (; i < events.size(); ++i) {
        const Event& e = events[i];
        if (e.kind == Event::Release) {
            apartNow = Apart{};
            push(Kind::Release, target);
            return;
        }
        if (e.kind != Event::LinkLeft && e.kind != Event::LinkRight && e.kind != Event::LinkRoot)
            return;
        const std::int32_t from = e.kind == Event::LinkRoot ? -1 : byKey(e.node);
        const std::int32_t child = e.noChild ? -1 : byKey(e.child);
        const bool left = e.kind == Event::LinkLeft;
        if (pred >= 0 && from == pred && !left) {
            // pred.Right = target.Right: target still holds that subtree, drawn under it.
            predRealRight = child;
            pendingOfPred();
            push(Kind::PredRight, pred, child);
        } else if (pred >= 0 && from == predParent && from != target && !left) {
            // predParent.Right = pred.Left: pred leaves the tree, its left subtree stays.
            apartNow.node = pred;
            pendingOfPred();
            pushChanges(Kind::ParentRight, predParent, child);
            if (child >= 0)
                change(pred, true, -1);
            change(predParent, false, child);
        } else if (pred >= 0 && from == pred && left) {
            // pred.Left = target.Left.
            predRealLeft = child;
            pendingOfPred();
            push(Kind::PredLeft, pred, child);
        } else {
            // The replacement where target was: target leaves the tree, its subtrees go to
            // the replacement as the routine has linked them.
            apartNow = Apart{};
            apartNow.node = target;
            if (targetLeft >= 0)
                apartNow.pending[apartNow.pendingCount++] = {target, targetLeft, true};
            if (targetRight >= 0)
                apartNow.pending[apartNow.pendingCount++] = {target, targetRight, false};
            pushChanges(Kind::LinkIn, child, target);
            steps.back().left = left;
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
            change(from, left, child);
        }
    }
}
