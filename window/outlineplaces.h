// Between the outline's items and the tree's nodes, by place in the tree, never by text
// (an item's text can be edited): the outline lists a node's children right child first
// (see ShowOutline), so a child's row under its parent's item is 0 for the right child and
// for an only child, 1 for a left child with a right sibling. The drawing's nodes are the
// tree's, named by their keys, at every step.
#pragma once

#include <cstdint>

struct Node;
class TTreeNode;
class TTreeView;

// The node of the tree under root that item stands for, or null (an item of no place there).
const Node* TreeNodeOf(const Node* root, const TTreeNode* item);
// The outline's item of the node holding key in the tree under root, its ancestors
// expanded; null when the tree or the outline has no such place. One walk down the tree
// and the items; the ancestors are looked at again only when the item is hidden.
TTreeNode* OutlineItemOf(TTreeView* outline, const Node* root, std::int32_t key);
