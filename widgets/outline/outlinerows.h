// The rows an outline shows: its items in the order they appear, an item followed by its
// children's rows while it is expanded, as one flat list model.
//
// Qt's own tree view lays out expanded items one level at a time, recursively: it slows
// down with the square of the depth and overflows the stack on a chain some 26,000 items
// deep, which a sorted column of numbers makes. A flat list of the visible rows, found by
// an iterative walk, costs time linear in the rows whatever the shape. Which items are
// expanded is kept here, as Qt's tree view keeps it in the view rather than the model.
#pragma once

#include <QAbstractListModel>
#include <vector>

#include "outlinemodel.h"

class OutlineRows final : public QAbstractListModel {
    Q_OBJECT

public:
    // Besides the text each row answers OutlineModel's roles, ExpandedRole included.
    explicit OutlineRows(OutlineModel* source, QObject* parent = nullptr);

    OutlineModel* sourceModel() const { return source; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The item a row shows, or null.
    OutlineNode* nodeAt(int row) const;
    // The row showing node, or -1 when it is hidden under a collapsed item; constant time.
    int rowOf(const OutlineNode* node) const;
    // The first row after row's item and the rows shown under it.
    int subtreeEnd(int row) const;

    // Counts the resets: every item shown before one may be gone after it.
    quint64 resets() const { return resetCount; }

    bool isExpanded(const OutlineNode* node) const;
    // Each shows or hides the rows under the item, then numbers again every row after
    // them: time linear in the rows it shows or hides, and one store for each later row.
    // Expanding the first of 10^5 rows and repainting takes about 4.5 ms (./benchmark
    // --benchmark_filter=outline/), 0.7 ms at 10^4.
    void setExpanded(OutlineNode* node, bool value);
    void expandAll();
    void expandSubtree(OutlineNode* node);

private:
    void rebuild();
    void detach();
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void sourceRowsInserted(const QModelIndex& parent, int first, int last);
    // Marks every item with children from node down (every item when node is null).
    void markExpanded(OutlineNode* node);
    OutlineNode* firstItem() const;
    void appendVisibleBelow(OutlineNode* above, std::vector<OutlineNode*>& out) const;
    void showBelow(int row);
    void hideBelow(int row);
    void renumberFrom(int row);

    OutlineModel* source;
    bool attached = true;             // false while the source is being reset
    quint64 resetCount = 0;
    std::vector<OutlineNode*> rows;   // what each row shows
    std::vector<int> rowBySerial;     // each item's row, -1 when hidden
    std::vector<bool> expanded;       // by serial; missing entries are collapsed
};
