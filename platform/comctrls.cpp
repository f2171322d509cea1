#include "comctrls.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

// Presents the items to the view. While the items are detached it shows none.
class TTreeModel : public QAbstractItemModel {
public:
    TTreeModel(TTreeNodes* items, QObject* parent) : QAbstractItemModel(parent), items(items) {}

    bool attached = true;

    TTreeNode* NodeOf(const QModelIndex& index) const
    {
        return static_cast<TTreeNode*>(index.internalPointer());
    }
    QModelIndex IndexOf(TTreeNode* node) const { return createIndex(node->index, 0, node); }

    QModelIndex index(int row, int column, const QModelIndex& parent) const override
    {
        if (!attached || column != 0 || row < 0)
            return {};
        const auto& list = parent.isValid() ? NodeOf(parent)->children : items->top;
        if (static_cast<size_t>(row) >= list.size())
            return {};
        return IndexOf(list[row]);
    }
    QModelIndex parent(const QModelIndex& child) const override
    {
        if (!child.isValid())
            return {};
        TTreeNode* up = NodeOf(child)->parent;
        return up ? IndexOf(up) : QModelIndex();
    }
    int rowCount(const QModelIndex& parent) const override
    {
        if (!attached)
            return 0;
        return static_cast<int>(parent.isValid() ? NodeOf(parent)->children.size() : items->top.size());
    }
    int columnCount(const QModelIndex&) const override { return 1; }
    bool hasChildren(const QModelIndex& parent) const override { return rowCount(parent) > 0; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.isValid() && (role == Qt::DisplayRole || role == Qt::EditRole))
            return NodeOf(index)->text;
        return {};
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        NodeOf(index)->text = value.toString();
        emit dataChanged(index, index);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return QAbstractItemModel::flags(index) | Qt::ItemIsEditable;
    }

    void SetAttached(bool value)
    {
        if (attached == value)
            return;
        beginResetModel();
        attached = value;
        endResetModel();
    }
    void Changed(TTreeNode* node)
    {
        if (attached) {
            const QModelIndex i = IndexOf(node);
            emit dataChanged(i, i);
        }
    }

private:
    TTreeNodes* items;
};

void TTreeNode::SetText(const QString& value)
{
    text = value;
    owner->model->Changed(this);
}

void TTreeNode::SetExpanded(bool value)
{
    expanded = value;
    if (owner->model->attached)
        owner->view->setExpanded(owner->model->IndexOf(this), value);
}

TTreeNodes::TTreeNodes(TTreeView* view) : view(view), model(new TTreeModel(this, view))
{
    QObject::connect(view, &QTreeView::expanded, view,
                     [this](const QModelIndex& i) { model->NodeOf(i)->expanded = true; });
    QObject::connect(view, &QTreeView::collapsed, view,
                     [this](const QModelIndex& i) { model->NodeOf(i)->expanded = false; });
}

TTreeNodes::~TTreeNodes() = default;

void TTreeNodes::Detach()
{
    model->SetAttached(false);
    Schedule();
}

void TTreeNodes::Clear()
{
    Detach();
    top.clear();
    nodes.clear();
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const QString& text)
{
    Detach();
    auto node = std::make_unique<TTreeNode>();
    node->owner = this;
    node->parent = parent;
    node->text = text;
    auto& siblings = parent ? parent->children : top;
    node->index = static_cast<int>(siblings.size());
    siblings.push_back(node.get());
    nodes.push_back(std::move(node));
    return nodes.back().get();
}

void TTreeNodes::FullExpand()
{
    for (const auto& node : nodes)
        node->expanded = !node->children.empty();
    if (model->attached)
        view->expandAll();
}

void TTreeNodes::Flush()
{
    Done();
    if (model->attached)
        return;
    model->SetAttached(true);
    ShowExpansion();
}

void TTreeNodes::ShowExpansion()
{
    bool all = true;
    for (const auto& node : nodes)
        all = all && (node->expanded || node->children.empty());
    if (all) {
        view->expandAll();
        return;
    }
    for (const auto& node : nodes) {
        if (node->expanded)
            view->setExpanded(model->IndexOf(node.get()), true);
    }
}

TTreeView::TTreeView(QWidget* parent) : QTreeView(parent), Items(&items), items(this)
{
    setModel(items.model);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // This style joins the items with lines, top-level ones included.
    if (QStyle* lined = QStyleFactory::create(QStringLiteral("Windows"))) {
        lined->setParent(this);
        setStyle(lined);
    }
    SetHideSelection(true);
}

TTreeView::~TTreeView()
{
    // The model outlives the items it presents; the view must stop asking it first.
    setModel(nullptr);
}

void TTreeView::SetHideSelection(bool value)
{
    hideSelection = value;
    QPalette p = palette();
    const QPalette base = QApplication::palette(this);
    if (value) {
        p.setColor(QPalette::Inactive, QPalette::Highlight, base.color(QPalette::Inactive, QPalette::Base));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, base.color(QPalette::Inactive, QPalette::Text));
    } else {
        p.setColor(QPalette::Inactive, QPalette::Highlight, base.color(QPalette::Inactive, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   base.color(QPalette::Inactive, QPalette::HighlightedText));
    }
    setPalette(p);
}
