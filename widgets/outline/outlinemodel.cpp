#include "outlinemodel.h"

OutlineNode* OutlineNode::child(int row) const
{
    OutlineNode* node = m_firstChild;
    for (int i = 0; node && i < row; ++i)
        node = node->m_nextSibling;
    return node;
}

OutlineModel::OutlineModel(QObject* parent) : QAbstractItemModel(parent) {}

OutlineNode* OutlineModel::nodeAt(const QModelIndex& index)
{
    return static_cast<OutlineNode*>(index.internalPointer());
}

QModelIndex OutlineModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row < topLevelCount() ? createIndex(row, 0, top[row]) : QModelIndex();
    const OutlineNode* above = nodeAt(parent);
    if (parent.model() != this || parent.column() != 0 || row >= above->m_childCount)
        return {};
    return createIndex(row, 0, above->child(row));
}

QModelIndex OutlineModel::indexOf(const OutlineNode* node) const
{
    return node ? createIndex(node->m_row, 0, const_cast<OutlineNode*>(node)) : QModelIndex();
}

QModelIndex OutlineModel::parent(const QModelIndex& child) const
{
    return child.isValid() ? indexOf(nodeAt(child)->m_parent) : QModelIndex();
}

int OutlineModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return topLevelCount();
    return parent.column() == 0 ? nodeAt(parent)->m_childCount : 0;
}

int OutlineModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() && parent.column() != 0 ? 0 : 1;
}

bool OutlineModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant OutlineModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const OutlineNode* node = nodeAt(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return node->m_text;
    case DepthRole:
        return node->m_depth;
    case HasChildrenRole:
        return node->m_childCount > 0;
    default:
        return {};
    }
}

bool OutlineModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    setText(nodeAt(index), value.toString());
    return true;
}

Qt::ItemFlags OutlineModel::flags(const QModelIndex& index) const
{
    return QAbstractItemModel::flags(index) | (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

void OutlineModel::append(OutlineNode* parent, OutlineNode* node, const QString& text)
{
    const int row = parent ? parent->m_childCount : topLevelCount();
    if (!batch)
        beginInsertRows(indexOf(parent), row, row);
    node->m_parent = parent;
    node->m_text = text;
    node->m_row = row;
    node->m_serial = count++;
    node->m_firstChild = node->m_lastChild = node->m_nextSibling = nullptr;
    node->m_childCount = 0;
    if (parent) {
        node->m_depth = parent->m_depth + 1;
        ++parent->m_childCount;
        (parent->m_lastChild ? parent->m_lastChild->m_nextSibling : parent->m_firstChild) = node;
        parent->m_lastChild = node;
    } else {
        node->m_depth = 0;
        if (!top.empty())
            top.back()->m_nextSibling = node;
        top.push_back(node);
    }
    if (!batch)
        endInsertRows();
}

void OutlineModel::clear()
{
    if (!batch)
        beginResetModel();
    top.clear();
    count = 0;
    emit cleared();
    if (!batch)
        endResetModel();
}

void OutlineModel::setText(OutlineNode* node, const QString& text)
{
    node->m_text = text;
    if (!batch) {
        const QModelIndex at = indexOf(node);
        emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
    }
}

void OutlineModel::beginBatch()
{
    if (batch)
        return;
    beginResetModel();
    batch = true;
}

void OutlineModel::endBatch()
{
    if (!batch)
        return;
    batch = false;
    endResetModel();
}
