#include "comctrls.h"

#include <algorithm>

#include "widgets/outline/outlinerows.h"

bool TTreeNode::Expanded() const
{
    return owner->view->rows()->isExpanded(this);
}

void TTreeNode::SetExpanded(bool value)
{
    owner->view->rows()->setExpanded(this, value);
}

void TTreeNode::SetText(const QString& value)
{
    owner->model.setText(this, value);
}

TTreeNodes::TTreeNodes(TTreeView* view) : view(view) {}

TTreeNodes::~TTreeNodes() = default;

void TTreeNodes::BeginBatch()
{
    model.beginBatch();
    Schedule();
}

void TTreeNodes::Clear()
{
    BeginBatch();
    model.clear();
    blocks.clear();
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const QString& text)
{
    BeginBatch();
    if (blocks.empty() || blocks.back().used == blocks.back().size) {
        const int size = blocks.empty() ? 64 : std::min(2 * blocks.back().size, 8192);
        blocks.push_back({std::make_unique<TTreeNode[]>(size), size, 0});
    }
    TTreeNode* node = &blocks.back().items[blocks.back().used++];
    node->owner = this;
    model.append(parent, node, text);
    return node;
}

void TTreeNodes::FullExpand()
{
    view->rows()->expandAll();
}

void TTreeNodes::Flush()
{
    Done();
    model.endBatch();
}

TTreeView::TTreeView(QWidget* parent) : OutlineView(parent), Items(&items), items(this)
{
    setTreeModel(&items.model);
}

TTreeView::~TTreeView()
{
    // The rows and the model outlive the items they present; the view must stop asking
    // them first.
    setModel(nullptr);
}
