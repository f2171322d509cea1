#include "outlinerows.h"

OutlineRows::OutlineRows(OutlineModel* model, QObject* parent) : QAbstractListModel(parent), source(model)
{
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &OutlineRows::detach);
    connect(source, &QAbstractItemModel::modelReset, this, &OutlineRows::rebuild);
    // An item added outside a batch becomes a row of its own where it shows, as in Qt's
    // tree view: the views keep their current item, selection and scroll position.
    connect(source, &QAbstractItemModel::rowsInserted, this, &OutlineRows::sourceRowsInserted);
    connect(source, &QAbstractItemModel::rowsRemoved, this, &OutlineRows::rebuild);
    connect(source, &QAbstractItemModel::rowsMoved, this, &OutlineRows::rebuild);
    connect(source, &QAbstractItemModel::layoutChanged, this, &OutlineRows::rebuild);
    connect(source, &QAbstractItemModel::dataChanged, this, &OutlineRows::sourceDataChanged);
    connect(source, &OutlineModel::cleared, this, [this] { expanded.clear(); });
    rebuild();
}

int OutlineRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

OutlineNode* OutlineRows::nodeAt(int row) const
{
    return row >= 0 && static_cast<size_t>(row) < rows.size() ? rows[row] : nullptr;
}

int OutlineRows::rowOf(const OutlineNode* node) const
{
    const int serial = node ? node->serial() : -1;
    return serial >= 0 && static_cast<size_t>(serial) < rowBySerial.size() ? rowBySerial[serial] : -1;
}

int OutlineRows::subtreeEnd(int row) const
{
    const int depth = rows[row]->depth();
    size_t end = row + 1;
    while (end < rows.size() && rows[end]->depth() > depth)
        ++end;
    return static_cast<int>(end);
}

QVariant OutlineRows::data(const QModelIndex& index, int role) const
{
    const OutlineNode* node = nodeAt(index.row());
    if (!node || index.model() != this)
        return {};
    // Expansion is the one thing the rows know that the tree does not.
    if (role == OutlineModel::ExpandedRole)
        return isExpanded(node);
    return source->data(source->indexOf(node), role);
}

bool OutlineRows::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const OutlineNode* node = nodeAt(index.row());
    return node && source->setData(source->indexOf(node), value, role);
}

Qt::ItemFlags OutlineRows::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return QAbstractListModel::flags(index);
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

bool OutlineRows::isExpanded(const OutlineNode* node) const
{
    const size_t serial = node->serial();
    return serial < expanded.size() && expanded[serial];
}

void OutlineRows::setExpanded(OutlineNode* node, bool value)
{
    if (isExpanded(node) == value)
        return;
    if (expanded.size() < static_cast<size_t>(source->nodeCount()))
        expanded.resize(source->nodeCount());
    expanded[node->serial()] = value;
    const int row = rowOf(node);
    if (!attached || row < 0)
        return;
    if (value)
        showBelow(row);
    else
        hideBelow(row);
    emit dataChanged(index(row), index(row), {OutlineModel::ExpandedRole});
}

void OutlineRows::expandAll()
{
    markExpanded(nullptr);
    if (!attached)
        return;
    // A new order of the rows rather than a reset: the views' current item, selection
    // and scroll position stay, as when Qt's tree view expands everything.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<OutlineNode*> held;
    held.reserve(before.size());
    for (const QModelIndex& index : before)
        held.push_back(nodeAt(index.row()));
    rows.clear();
    appendVisibleBelow(nullptr, rows);
    rowBySerial.assign(source->nodeCount(), -1);
    renumberFrom(0);
    QModelIndexList after;
    after.reserve(before.size());
    for (const OutlineNode* node : held)
        after.push_back(rowOf(node) >= 0 ? index(rowOf(node)) : QModelIndex());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void OutlineRows::expandSubtree(OutlineNode* node)
{
    markExpanded(node);
    const int row = rowOf(node);
    if (!attached || row < 0 || node->childCount() == 0)
        return;
    hideBelow(row);
    showBelow(row);
    emit dataChanged(index(row), index(row), {OutlineModel::ExpandedRole});
}

namespace {

// The item after node in the order the outline lists its items, not leaving above's
// subtree (the whole outline when above is null); node's children are entered only when
// enter. A walk by the items' links, with no stack: down to the first child, else on to
// the next sibling of the nearest item that has one.
OutlineNode* following(OutlineNode* node, const OutlineNode* above, bool enter)
{
    if (enter && node->firstChild())
        return node->firstChild();
    while (node != above && !node->nextSibling())
        node = node->parent();
    return node == above ? nullptr : node->nextSibling();
}

}  // namespace

OutlineNode* OutlineRows::firstItem() const
{
    return source->topLevelCount() ? source->topLevelNode(0) : nullptr;
}

void OutlineRows::markExpanded(OutlineNode* above)
{
    expanded.resize(source->nodeCount());
    for (OutlineNode* node = above ? above : firstItem(); node; node = following(node, above, true))
        expanded[node->serial()] = node->childCount() > 0;
}

void OutlineRows::appendVisibleBelow(OutlineNode* above, std::vector<OutlineNode*>& out) const
{
    for (OutlineNode* node = above ? above->firstChild() : firstItem(); node; node = following(node, above, isExpanded(node)))
        out.push_back(node);
}

void OutlineRows::detach()
{
    beginResetModel();
    ++resetCount;
    attached = false;
    rows.clear();
    rowBySerial.clear();
    endResetModel();
}

void OutlineRows::rebuild()
{
    beginResetModel();
    ++resetCount;
    attached = true;
    rows.clear();
    rows.reserve(source->nodeCount());
    appendVisibleBelow(nullptr, rows);
    rowBySerial.assign(source->nodeCount(), -1);
    renumberFrom(0);
    endResetModel();
}

void OutlineRows::renumberFrom(int row)
{
    for (size_t r = row; r < rows.size(); ++r)
        rowBySerial[rows[r]->serial()] = static_cast<int>(r);
}

void OutlineRows::showBelow(int row)
{
    std::vector<OutlineNode*> below;
    appendVisibleBelow(rows[row], below);
    if (below.empty())
        return;
    beginInsertRows({}, row + 1, row + static_cast<int>(below.size()));
    rows.insert(rows.begin() + row + 1, below.begin(), below.end());
    renumberFrom(row + 1);
    endInsertRows();
}

void OutlineRows::hideBelow(int row)
{
    const int end = subtreeEnd(row);
    if (end == row + 1)
        return;
    beginRemoveRows({}, row + 1, end - 1);
    for (int r = row + 1; r < end; ++r)
        rowBySerial[rows[r]->serial()] = -1;
    rows.erase(rows.begin() + row + 1, rows.begin() + end);
    renumberFrom(row + 1);
    endRemoveRows();
}

void OutlineRows::sourceRowsInserted(const QModelIndex& parent, int first, int last)
{
    if (!attached)
        return;
    OutlineNode* up = OutlineModel::nodeAt(parent);
    rowBySerial.resize(source->nodeCount(), -1);
    int at = static_cast<int>(rows.size());
    if (up) {
        const int upRow = rowOf(up);
        if (upRow < 0)
            return;
        // A first child gives its item a button.
        if (up->childCount() == last - first + 1)
            emit dataChanged(index(upRow), index(upRow), {OutlineModel::HasChildrenRole});
        if (!isExpanded(up))
            return;
        at = subtreeEnd(upRow);
    }
    // Items are only ever added after their siblings, so their rows end the parent's.
    std::vector<OutlineNode*> added;
    for (OutlineNode* node = up ? up->child(first) : source->topLevelNode(first); node; node = node->nextSibling()) {
        added.push_back(node);
        appendVisibleBelow(node, added);
    }
    if (added.empty())
        return;
    beginInsertRows({}, at, at + static_cast<int>(added.size()) - 1);
    rows.insert(rows.begin() + at, added.begin(), added.end());
    renumberFrom(at);
    endInsertRows();
}

void OutlineRows::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    if (!attached || !topLeft.isValid())
        return;
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
        const int row = rowOf(OutlineModel::nodeAt(topLeft.siblingAtRow(r)));
        if (row >= 0)
            emit dataChanged(index(row), index(row), roles);
    }
}
