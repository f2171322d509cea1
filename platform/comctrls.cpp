#include "comctrls.h"

#include <algorithm>

#include "widgets/outline/outlinerows.h"

TTreeNodes* TTreeNode::Owner() const
{
    // Every item is made by a TTreeNodes, in its model.
    return static_cast<const TTreeNodes::Model*>(model())->owner;
}

bool TTreeNode::Expanded() const
{
    return Owner()->view->rows()->isExpanded(this);
}

void TTreeNode::SetExpanded(bool value)
{
    Owner()->view->rows()->setExpanded(this, value);
}

void TTreeNode::SetText(const QString& value)
{
    Owner()->model.setText(this, value);
}

OutlineNode* TTreeNodes::Model::locate(int serial) const
{
    return &owner->blocks[serial / BlockSize][serial % BlockSize];
}

TTreeNodes::TTreeNodes(TTreeView* view) : view(view), model(this) {}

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
    blocks.shrink_to_fit();
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const QString& text)
{
    BeginBatch();
    // The next item's serial is the count of those added: it goes at that place.
    const int serial = model.nodeCount();
    if (serial / BlockSize == static_cast<int>(blocks.size()))
        blocks.push_back(std::make_unique<TTreeNode[]>(BlockSize));
    TTreeNode* node = &blocks[serial / BlockSize][serial % BlockSize];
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
