// Between the outline's items and the tree's nodes, by place in the tree, never by text
// (an item's text can be edited): the outline lists a node's children right child first
// (see ShowOutline), so a child's row under its parent's item is 0 for the right child and
// for an only child, 1 for a left child with a right sibling. The drawing's nodes are the
// tree's, named by their keys, at every step.
#pragma once

#include <cstdint>
#include <vector>

struct Node;
class TTreeNode;
class TTreeView;

// The node of the tree under root that item stands for, or null (an item of no place there).
const Node* TreeNodeOf(const Node* root, const TTreeNode* item);
// The outline's items of the tree's nodes, found by walking down the tree and the items
// together. The walk is kept from one question to the next: while neither the tree nor the
// outline changes, the item of a node one level up or down from the last one asked for
// (as the steps of a search go) costs that level, not the way down, which on a sorted
// chain is the tree. forget() must be called whenever either may have changed.
class OutlinePlaces {
public:
    void forget()
    {
        nodes.clear();
        items.clear();
    }
    // The item of the node holding key in the tree under root, its ancestors expanded;
    // null when the tree or the outline has no such place.
    TTreeNode* itemOf(TTreeView* outline, const Node* root, std::int32_t key);

private:
    // The item, its ancestors as they are.
    TTreeNode* walk(TTreeView* outline, const Node* root, std::int32_t key);
    // Goes on down from the last node towards key; false, with the way as it was, when
    // key is not below it.
    bool extend(std::int32_t key);

    std::vector<const Node*> nodes;   // from the root to the last node asked for
    std::vector<TTreeNode*> items;    // their items
};
