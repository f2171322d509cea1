#include "outlineplaces.h"

#include <vector>

#include "platform/comctrls.h"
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

TTreeNode* OutlineItemOf(TTreeNodes* items, const Node* root, std::int32_t key)
{
    std::vector<int> rows;  // from the root down
    const Node* node = root;
    while (node && node->Key != key) {
        const Node* next = key < node->Key ? node->Left : node->Right;
        rows.push_back(next == node->Left && node->Right ? 1 : 0);
        node = next;
    }
    if (!node)
        return nullptr;
    TTreeNode* item = items->GetFirstNode();
    for (auto row = rows.begin(); row != rows.end() && item; ++row) {
        if (!item->Expanded())
            item->SetExpanded(true);
        item = *row < item->Count() ? item->Item(*row) : nullptr;
    }
    return item;
}
