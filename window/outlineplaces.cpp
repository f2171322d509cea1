#include "outlineplaces.h"

#include <vector>

#include "platform/comctrls.h"
#include "widgets/outline/outlinerows.h"
#include "tree/Unit2.h"

const Node* TreeNodeOf(const Node* root, const TTreeNode* item)
{
    if (!item || !root)
        return nullptr;
    std::vector<int> rows;  // from the item up to the top
    for (const TTreeNode* at = item; at; at = at->Parent())
        rows.push_back(at->Index());
    if (rows.back() != 0)
        return nullptr;
    const Node* node = root;
    for (auto row = rows.rbegin() + 1; row != rows.rend() && node; ++row) {
        const Node* first = node->Right ? node->Right : node->Left;
        node = *row == 0 ? first : (*row == 1 && node->Right ? node->Left : nullptr);
    }
    return node;
}

TTreeNode* OutlineItemOf(TTreeView* outline, const Node* root, std::int32_t key)
{
    // A chain is as deep as it is long: each level costs a step down the tree and one or
    // two links of the items, nothing that counts children or asks the view.
    TTreeNode* item = outline->Items->GetFirstNode();
    const Node* node = root;
    while (node && item && node->Key != key) {
        const Node* next = key < node->Key ? node->Left : node->Right;
        if (!next)
            return nullptr;
        item = static_cast<TTreeNode*>(item->firstChild());
        if (item && next == node->Left && node->Right)
            item = static_cast<TTreeNode*>(item->nextSibling());
        node = next;
    }
    if (!node || !item)
        return nullptr;
    // Shown, every ancestor is expanded; else those that are not, from the top down.
    if (outline->rows()->rowOf(item) < 0) {
        std::vector<TTreeNode*> above;
        for (TTreeNode* at = item->Parent(); at; at = at->Parent())
            above.push_back(at);
        for (auto at = above.rbegin(); at != above.rend(); ++at)
            if (!(*at)->Expanded())
                (*at)->SetExpanded(true);
    }
    return item;
}
