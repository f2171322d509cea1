#include "outlinerows.h"

#include <algorithm>

OutlineRows::OutlineRows(OutlineModel* source, QObject* parent) : QAbstractListModel(parent), source(source)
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
    connect(source, &OutlineModel::cleared, this, [this] { expanded = {}; });
    rebuild();
}

int OutlineRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shown;
}

int OutlineRows::runAt(int row) const
{
    const auto after = std::upper_bound(runs.begin(), runs.end(), row, [](int r, const Run& run) { return r < run.row; });
    return static_cast<int>(after - runs.begin()) - 1;
}

int OutlineRows::serialAt(int row) const
{
    const Run& run = runs[runAt(row)];
    return run.serial + (row - run.row);
}

OutlineNode* OutlineRows::nodeAt(int row) const
{
    return row >= 0 && row < shown ? source->nodeOfSerial(serialAt(row)) : nullptr;
}

int OutlineRows::rowOf(const OutlineNode* node) const
{
    const int serial = node && node->model() == source ? node->serial() : -1;
    if (serial < 0)
        return -1;
    if (!ascending)
        return static_cast<size_t>(serial) < rowBySerial.size() ? rowBySerial[serial] : -1;
    const auto after =
        std::upper_bound(runs.begin(), runs.end(), serial, [](int s, const Run& run) { return s < run.serial; });
    if (after == runs.begin())
        return -1;
    const Run& run = *(after - 1);
    const int end = after == runs.end() ? shown : after->row;
    const int row = run.row + (serial - run.serial);
    return row < end ? row : -1;
}

int OutlineRows::subtreeEnd(int row) const
{
    // The next item past the row's subtree is shown where the row's item is, as their
    // parents are the item's ancestors or theirs.
    OutlineNode* node = nodeAt(row);
    while (node && !node->nextSibling())
        node = node->parent();
    const int end = node ? rowOf(node->nextSibling()) : shown;
    return end < 0 ? shown : end;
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
    runs = {};
    shown = visibleBelow(nullptr, 0, runs);
    settle();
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
    if (!attached || row < 0 || !node->firstChild())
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
        expanded[node->serial()] = node->firstChild() != nullptr;
}

int OutlineRows::visibleBelow(OutlineNode* above, int at, std::vector<Run>& out) const
{
    int row = at;
    for (OutlineNode* node = above ? above->firstChild() : firstItem(); node;
         node = following(node, above, isExpanded(node)), ++row) {
        // A run goes on while the serials follow each other.
        if (out.empty() || out.back().serial + (row - out.back().row) != node->serial())
            out.push_back({row, node->serial()});
    }
    return row - at;
}

void OutlineRows::detach()
{
    beginResetModel();
    ++resetCount;
    attached = false;
    runs = {};
    shown = 0;
    rowBySerial = {};
    ascending = true;
    endResetModel();
}

void OutlineRows::rebuild()
{
    beginResetModel();
    ++resetCount;
    attached = true;
    runs = {};
    shown = visibleBelow(nullptr, 0, runs);
    settle();
    endResetModel();
}

void OutlineRows::splitAt(int row)
{
    if (row <= 0 || row >= shown)
        return;
    const int i = runAt(row);
    if (runs[i].row == row)
        return;
    runs.insert(runs.begin() + i + 1, Run{row, runs[i].serial + (row - runs[i].row)});
}

void OutlineRows::insertRuns(int at, const std::vector<Run>& added, int count)
{
    splitAt(at);
    const auto from = std::lower_bound(runs.begin(), runs.end(), at, [](const Run& run, int r) { return run.row < r; });
    for (auto later = from; later != runs.end(); ++later)
        later->row += count;
    runs.insert(from, added.begin(), added.end());
    shown += count;
    settle();
}

void OutlineRows::eraseRows(int at, int count)
{
    splitAt(at);
    splitAt(at + count);
    const auto from = std::lower_bound(runs.begin(), runs.end(), at, [](const Run& run, int r) { return run.row < r; });
    const auto to = std::lower_bound(from, runs.end(), at + count, [](const Run& run, int r) { return run.row < r; });
    for (auto later = to; later != runs.end(); ++later)
        later->row -= count;
    runs.erase(from, to);
    shown -= count;
    settle();
}

void OutlineRows::settle()
{
    // Joins runs that go on from each other, and sees whether the serials still ascend.
    std::vector<Run> joined;
    joined.reserve(runs.size());
    ascending = true;
    for (size_t i = 0; i < runs.size(); ++i) {
        const Run& run = runs[i];
        if (!joined.empty()) {
            const Run& last = joined.back();
            const int lastEnd = last.serial + (run.row - last.row);
            if (run.serial == lastEnd)
                continue;
            ascending = ascending && run.serial > lastEnd;
        }
        joined.push_back(run);
    }
    runs.swap(joined);
    runs.shrink_to_fit();
    if (ascending) {
        rowBySerial = {};
        return;
    }
    rowBySerial.assign(source->nodeCount(), -1);
    for (size_t i = 0; i < runs.size(); ++i) {
        const int end = i + 1 < runs.size() ? runs[i + 1].row : shown;
        for (int r = runs[i].row; r < end; ++r)
            rowBySerial[runs[i].serial + (r - runs[i].row)] = r;
    }
}

void OutlineRows::showBelow(int row)
{
    std::vector<Run> below;
    const int count = visibleBelow(nodeAt(row), row + 1, below);
    if (count == 0)
        return;
    beginInsertRows({}, row + 1, row + count);
    insertRuns(row + 1, below, count);
    endInsertRows();
}

void OutlineRows::hideBelow(int row)
{
    const int end = subtreeEnd(row);
    if (end == row + 1)
        return;
    beginRemoveRows({}, row + 1, end - 1);
    eraseRows(row + 1, end - row - 1);
    endRemoveRows();
}

void OutlineRows::sourceRowsInserted(const QModelIndex& parent, int first, int last)
{
    if (!attached)
        return;
    OutlineNode* up = OutlineModel::nodeAt(parent);
    int at = shown;
    if (up) {
        const int upRow = rowOf(up);
        if (upRow < 0)
            return;
        // A first child gives its item a button.
        if (up->childCount() == last - first + 1)
            emit dataChanged(index(upRow), index(upRow), {OutlineModel::HasChildrenRole});
        if (!isExpanded(up))
            return;
        // Where the rows shown under the item end: what follows them is not the new items'.
        at = subtreeEnd(upRow);
    }
    // Items are only ever added after their siblings, so their rows end the parent's.
    std::vector<Run> added;
    int count = 0;
    for (OutlineNode* node = up ? up->child(first) : source->topLevelNode(first); node; node = node->nextSibling()) {
        if (added.empty() || added.back().serial + (at + count - added.back().row) != node->serial())
            added.push_back({at + count, node->serial()});
        ++count;
        count += visibleBelow(node, at + count, added);
    }
    if (count == 0)
        return;
    beginInsertRows({}, at, at + count - 1);
    insertRuns(at, added, count);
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
