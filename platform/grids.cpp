#include "grids.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <vector>

// The texts of one column. Rows past rowCount keep their text until shown again.
class TGridModel : public QAbstractTableModel {
public:
    explicit TGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : rows;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 1;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return Text(index.row());
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        SetText(index.row(), value.toString());
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }

    QString Text(int row) const
    {
        return row >= 0 && static_cast<size_t>(row) < texts.size() ? texts[row] : QString();
    }
    void SetText(int row, const QString& text)
    {
        if (row < 0)
            return;
        if (static_cast<size_t>(row) >= texts.size())
            texts.resize(row + 1);
        texts[row] = text;
        if (row < rows)
            emit dataChanged(index(row, 0), index(row, 0));
    }
    void SetRows(int count)
    {
        count = std::max(count, 1);
        if (count > rows) {
            beginInsertRows(QModelIndex(), rows, count - 1);
            rows = count;
            endInsertRows();
        } else if (count < rows) {
            beginRemoveRows(QModelIndex(), count, rows - 1);
            rows = count;
            endRemoveRows();
        }
    }
    int Rows() const { return rows; }

private:
    std::vector<QString> texts;
    int rows = 1;
};

TStringGrid::TStringGrid(QWidget* parent) : QTableView(parent), Cells(this), texts(new TGridModel(this))
{
    setModel(texts);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCurrentIndex(texts->index(0, 0));
}

int TStringGrid::RowCount() const { return texts->Rows(); }
int TStringGrid::ColCount() const { return texts->columnCount(); }

void TStringGrid::SetRowCount(int rows)
{
    const int current = currentIndex().row();
    texts->SetRows(rows);
    // A current cell on a removed row moves to the new last row.
    if (current < 0 || current >= texts->Rows())
        setCurrentIndex(texts->index(texts->Rows() - 1, 0));
}

QString TStringGrid::Cell(int col, int row) const
{
    return col == 0 ? texts->Text(row) : QString();
}

void TStringGrid::SetCell(int col, int row, const QString& text)
{
    if (col == 0)
        texts->SetText(row, text);
}

void TStringGrid::SetDefaultColWidth(int width)
{
    horizontalHeader()->setDefaultSectionSize(width);
    horizontalHeader()->setMinimumSectionSize(1);
}

void TStringGrid::SetDefaultRowHeight(int height)
{
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
}

int TStringGrid::DefaultColWidth() const { return horizontalHeader()->defaultSectionSize(); }
int TStringGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }
