#include "grids.h"

#include <QAbstractTableModel>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <algorithm>
#include <climits>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "widgets/keytext.h"

namespace {

// Calls line(view) for each line of a pasted text: each ends at "\r\n", "\n" or "\r",
// and a last line without an ending counts when it is not empty, so one trailing line
// ending adds no empty line. The lines are kept as they are: the number reading judges
// them later. Returns how many lines there were.
template <typename Line>
qsizetype ForEachPastedLine(QStringView text, Line line)
{
    qsizetype count = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        line(text.mid(start, i - start));
        ++count;
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size()) {
        line(text.mid(start));
        ++count;
    }
    return count;
}

// What a cell shows of its text. The style lays out the whole text it is given before
// eliding it to the cell, on every paint, so a text of millions of characters would
// stop the window; a cell never shows more than its first few hundred anyway.
QString ShownText(const QString& text)
{
    constexpr qsizetype Shown = 256;
    if (text.size() <= Shown)
        return text;
    qsizetype cut = Shown;
    if (text[cut].isLowSurrogate() && text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

// A line editor holds 32767 characters unless told otherwise, and would cut a longer
// pasted cell to that the moment the cell is edited and the edit ends.
class TCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(INT_MAX);
        return editor;
    }
};

}  // namespace

// The texts of one column, a row each. A text that is a key's decimal, as the numbers
// the grid starts with and a pasted column of numbers are, is kept as the key: 4 bytes and
// a bit instead of a string of its own. Any other text is kept as it is, beside them.
class TGridColumn {
public:
    size_t size() const { return keys.size(); }
    // Rows are only ever added: the grid keeps the text of the rows it no longer shows.
    void grow(size_t rows)
    {
        keys.resize(rows);
        isKey.resize(rows);
    }
    QString text(size_t row) const
    {
        if (row >= keys.size())
            return {};
        if (isKey[row])
            return KeyText(keys[row]);
        const auto other = others.find(row);
        return other == others.end() ? QString() : other->second;
    }
    // Stores text at row, which is below size().
    template <typename Text>
    void set(size_t row, const Text& text)
    {
        if (const std::optional<std::int32_t> key = KeyOfText(text)) {
            if (!isKey[row] && !others.empty())
                others.erase(row);
            keys[row] = *key;
            isKey[row] = true;
            return;
        }
        isKey[row] = false;
        keys[row] = 0;
        if (text.isEmpty())
            others.erase(row);
        else if constexpr (std::is_same_v<Text, QString>)
            others.insert_or_assign(row, text);
        else
            others.insert_or_assign(row, text.toString());
    }

private:
    std::vector<std::int32_t> keys;  // the key of a row that isKey, else 0
    std::vector<bool> isKey;
    std::unordered_map<size_t, QString> others;  // the rows' other texts but the empty one
};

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
        return role == Qt::DisplayRole ? ShownText(Text(index.row())) : Text(index.row());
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

    QString Text(int row) const { return row >= 0 ? texts.text(row) : QString(); }
    void SetText(int row, const QString& text)
    {
        if (row < 0)
            return;
        if (static_cast<size_t>(row) >= texts.size())
            texts.grow(row + 1);
        texts.set(row, text);
        if (row < rows)
            emit dataChanged(index(row, 0), index(row, 0));
    }
    // Stores the pasted text's lines from row first on, growing the grid to show them all,
    // with one change of the row count and one change of the rows already shown, however
    // many lines there are. The lines are stored as they are read, never all held at once
    // as strings of their own.
    void Paste(int first, QStringView text)
    {
        if (first < 0)
            return;
        const qsizetype lines = ForEachPastedLine(text, [](QStringView) {});
        if (lines == 0)
            return;
        const int count = static_cast<int>(std::min<qsizetype>(lines, INT_MAX - first));
        const int end = first + count;
        if (static_cast<size_t>(end) > texts.size())
            texts.grow(end);
        int row = first;
        ForEachPastedLine(text, [&](QStringView line) {
            if (row < end)
                texts.set(row++, line);
        });
        const int shown = std::min(end, rows);
        if (end > rows)
            SetRows(end);
        if (first < shown)
            emit dataChanged(index(first, 0), index(shown - 1, 0));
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
    TGridColumn texts;
    int rows = 1;
};

TStringGrid::TStringGrid(QWidget* parent) : QTableView(parent), Cells(this), texts(new TGridModel(this))
{
    setModel(texts);
    setItemDelegate(new TCellDelegate(this));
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
    // Tab leaves the grid for the next control instead of walking its cells, which in one
    // column would keep the keyboard in the grid for good; the arrows move between cells.
    setTabKeyNavigation(false);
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

void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    // A cell being edited has the keys in its editor, which pastes and copies by itself;
    // only the grid's own keys are handled here.
    if (state() != EditingState) {
        if (event->matches(QKeySequence::Paste)) {
            Paste(QGuiApplication::clipboard()->text());
            event->accept();
            return;
        }
        if (event->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(Cell(0, std::max(currentIndex().row(), 0)));
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void TStringGrid::Paste(const QString& text)
{
    texts->Paste(std::max(currentIndex().row(), 0), text);
}

int TStringGrid::DefaultColWidth() const { return horizontalHeader()->defaultSectionSize(); }
int TStringGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }
