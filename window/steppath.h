// The path of a step's node down the steps' own tree and, beside it, down the drawing's
// layout, which shows the same tree as far as the two agree. Kept from one step to the
// next while neither tree changes: a step one node up or down the path (as a search's
// steps go) costs the nodes it moves, not the path, which on a sorted chain is the tree.
#pragma once

#include <cstdint>
#include <vector>

#include "steps/treesteps.h"

class TreeDrawingLayout;

class StepPath {
public:
    // Either tree changed: the next path is found from the root.
    void forget()
    {
        nodes.clear();
        beside.clear();
    }
    // One leaf hung in both trees alike, at in-order number at of the layout (the places
    // from at on moved one on), or taken away from there: the path kept holds still but
    // for the leaf, and is kept; the layout's part of it is renumbered (it costs the path,
    // not a walk down it; nothing when the leaf is the last place, after which no place
    // moved: count is the layout's number of places after the change). Where the layout
    // did not hold the whole path, it is forgotten.
    void leafHung(int at, int count);
    void leafTaken(const TreeSteps::Node* leaf, int at, int count);
    // The path to target, which replaces the one kept; returns target's depth in the steps'
    // tree, or -1 when it is not there (then places() is empty).
    int find(const TreeSteps& steps, const TreeDrawingLayout& layout, const TreeSteps::Node* target);
    // The layout's places along the path, from its root, as far as they hold the path's keys.
    const std::vector<int>& places() const { return beside; }

private:
    // Goes down from the path's end towards target; false, with the path as it was, when
    // target is not below it.
    bool extend(const TreeSteps& steps, const TreeDrawingLayout& layout, const TreeSteps::Node* target);

    std::vector<const TreeSteps::Node*> nodes;  // from the root to the last target
    std::vector<int> beside;                    // a prefix of nodes' places in the layout
    std::uint64_t model = 0;                    // the identity of the steps they are of
};
