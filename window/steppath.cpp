#include "steppath.h"

#include <algorithm>

#include "widgets/drawing/treedrawinglayout.h"

namespace {

// How far back along the kept path a step's node is looked for: a step goes up a node or
// two; a node higher up is found from the root, as a jump is.
constexpr std::size_t Near = 64;

}  // namespace

int StepPath::find(const TreeSteps& steps, const TreeDrawingLayout& layout, const TreeSteps::Node* target)
{
    // What was kept is of another model's nodes: from the root.
    if (steps.identity() != model) {
        forget();
        model = steps.identity();
    }
    if (!target) {
        forget();
        return -1;
    }
    // Up the kept path: the node is on it.
    const std::size_t from = nodes.size() > Near ? nodes.size() - Near : 0;
    for (std::size_t i = nodes.size(); i-- > from;) {
        if (nodes[i] == target) {
            nodes.resize(i + 1);
            beside.resize(std::min(beside.size(), i + 1));
            return static_cast<int>(i);
        }
    }
    // Down from its end, or else from the root.
    if (!nodes.empty() && extend(steps, layout, target))
        return static_cast<int>(nodes.size()) - 1;
    forget();
    if (const TreeSteps::Node* root = steps.root()) {
        nodes.push_back(root);
        if (!layout.empty() && layout.at(layout.root()).key == root->key)
            beside.push_back(layout.root());
        if (root == target || extend(steps, layout, target))
            return static_cast<int>(nodes.size()) - 1;
    }
    forget();
    return -1;
}

bool StepPath::extend(const TreeSteps& steps, const TreeDrawingLayout& layout, const TreeSteps::Node* target)
{
    const std::size_t hadNodes = nodes.size(), hadBeside = beside.size();
    const std::int32_t key = target->key;
    for (const TreeSteps::Node* n = nodes.back(); n != target;) {
        const bool toLeft = key < n->key;
        n = toLeft ? steps.left(n) : steps.right(n);
        if (!n) {
            nodes.resize(hadNodes);
            beside.resize(hadBeside);
            return false;
        }
        // The layout goes on beside while it held every node above.
        if (beside.size() == nodes.size()) {
            const TreeDrawingLayout::Place& above = layout.at(beside.back());
            const int at = toLeft ? above.left : above.right;
            if (at >= 0 && layout.at(at).key == n->key)
                beside.push_back(at);
        }
        nodes.push_back(n);
    }
    return true;
}

void StepPath::leafHung(int at, int count)
{
    // A leaf hung below the path's end is not on it: the path is the same nodes.
    if (beside.size() != nodes.size()) {
        forget();
        return;
    }
    if (at == count - 1)
        return;
    for (int& place : beside)
        place += place >= at;
}

void StepPath::leafTaken(const TreeSteps::Node* leaf, int at, int count)
{
    if (beside.size() != nodes.size()) {
        forget();
        return;
    }
    // A leaf has nothing below it: on the path, it is its end.
    if (!nodes.empty() && nodes.back() == leaf) {
        if (beside.back() != at) {
            forget();
            return;
        }
        nodes.pop_back();
        beside.pop_back();
    }
    if (at == count)
        return;
    for (int& place : beside)
        place -= place > at;
}
