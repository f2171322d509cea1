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
    // Each shows or hides the rows under the item: time linear in the rows it shows or
    // hides, and in the runs after them.
    // Expanding the first of 10^5 rows and repainting takes about 4.5 ms (./benchmark
    // --benchmark_filter=outline/), 0.7 ms at 10^4.
    void setExpanded(OutlineNode* node, bool value);
    void expandAll();
    void expandSubtree(OutlineNode* node);

private:
    // A stretch of rows that show items of consecutive serials: from row on, the item
    // serial, then serial + 1, and so on, up to the next run's row (or the last row).
    // An outline added in the order it lists its items, as the program fills it, is one
    // run fully expanded and a few once items are collapsed: the rows cost nothing a row.
    struct Run {
        int row;
        int serial;
    };

    void rebuild();
    void detach();
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void sourceRowsInserted(const QModelIndex& parent, int first, int last);
    // Marks every item with children from node down (every item when node is null).
    void markExpanded(OutlineNode* node);
    OutlineNode* firstItem() const;
    // The serials of the items shown under above (every shown item when above is null), as
    // runs from row at on; returns how many rows they take.
    int visibleBelow(OutlineNode* above, int at, std::vector<Run>& out) const;
    void showBelow(int row);
    void hideBelow(int row);
    int runAt(int row) const;
    int serialAt(int row) const;
    // Puts the runs of count rows at row at, or takes count rows out from there; then
    // joins what can be joined and finds rows again.
    void insertRuns(int at, const std::vector<Run>& added, int count);
    void eraseRows(int at, int count);
    void splitAt(int row);
    void settle();

    OutlineModel* source;
    bool attached = true;             // false while the source is being reset
    quint64 resetCount = 0;
    std::vector<Run> runs;            // what the rows show, by row
    int shown = 0;                    // the rows
    // While the serials ascend down the rows (every outline added in its order does), a
    // row is found from its item by a search of the runs; otherwise from this table.
    bool ascending = true;
    std::vector<int> rowBySerial;     // each item's row, -1 when hidden; only while !ascending
    std::vector<bool> expanded;       // by serial; missing entries are collapsed
};
