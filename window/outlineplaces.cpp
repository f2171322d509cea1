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

namespace {

// How far back along the kept way a node is looked for: a step goes up a level or two.
constexpr std::size_t Near = 64;

// The item found is shown: every ancestor is expanded. Those that are not are, from the
// top down; the ancestors are looked at only when the item is hidden.
TTreeNode* Shown(TTreeView* outline, TTreeNode* item)
{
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

}  // namespace

TTreeNode* OutlinePlaces::itemOf(TTreeView* outline, const Node* root, std::int32_t key)
{
    TTreeNode* item = walk(outline, root, key);
    return item ? Shown(outline, item) : nullptr;
}

TTreeNode* OutlinePlaces::walk(TTreeView* outline, const Node* root, std::int32_t key)
{
    TTreeNode* first = outline->Items->GetFirstNode();
    if (!nodes.empty() && (nodes.front() != root || items.front() != first))
        forget();
    // Up the kept way: the node is on it.
    const std::size_t from = nodes.size() > Near ? nodes.size() - Near : 0;
    for (std::size_t i = nodes.size(); i-- > from;) {
        if (nodes[i]->Key == key) {
            nodes.resize(i + 1);
            items.resize(i + 1);
            return items.back();
        }
    }
    // Down from its end, or else from the root.
    if (!nodes.empty() && extend(key))
        return items.back();
    forget();
    if (!root || !first)
        return nullptr;
    nodes.push_back(root);
    items.push_back(first);
    if (root->Key == key || extend(key))
        return items.back();
    forget();
    return nullptr;
}

bool OutlinePlaces::extend(std::int32_t key)
{
    // A chain is as deep as it is long: each level costs a step down the tree and one or
    // two links of the items, nothing that counts children or asks the view; the items
    // are found through their model, asked for once.
    const std::size_t had = nodes.size();
    const Node* node = nodes.back();
    OutlineNode* item = items.back();
    const OutlineModel* model = item->model();
    while (node->Key != key) {
        const Node* next = key < node->Key ? node->Left : node->Right;
        int serial = next ? item->firstChildSerial() : -1;
        if (serial >= 0 && next == node->Left && node->Right)
            serial = model->nodeOfSerial(serial)->nextSiblingSerial();
        if (serial < 0) {
            nodes.resize(had);
            items.resize(had);
            return false;
        }
        item = model->nodeOfSerial(serial);
        node = next;
        nodes.push_back(node);
        items.push_back(static_cast<TTreeNode*>(item));
    }
    return true;
}
