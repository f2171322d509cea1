// The one-column number grid.
#pragma once

#include <QTableView>

class TGridModel;

// A grid of text cells. It keeps the text of rows it no longer shows, so a row removed
// and added again comes back with its text, and it never has fewer than one row.
// Paste (Ctrl+V, Shift+Insert) fills the cells from the current one downward with the
// clipboard's lines, adding rows as needed; Copy (Ctrl+C) takes the current cell's text.
class TStringGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE SetDefaultColWidth)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)

public:
    explicit TStringGrid(QWidget* parent = nullptr);

    int RowCount() const;
    void SetRowCount(int rows);
    int ColCount() const;

    // Cells[col][row], read and written as text; a cell never filled reads as "".
    class CellRef {
    public:
        operator QString() const { return grid->Cell(col, row); }
        CellRef& operator=(const QString& text)
        {
            grid->SetCell(col, row, text);
            return *this;
        }

    private:
        friend class TStringGrid;
        CellRef(TStringGrid* grid, int col, int row) : grid(grid), col(col), row(row) {}
        TStringGrid* grid;
        int col, row;
    };
    class ColumnRef {
    public:
        CellRef operator[](int row) const { return CellRef(grid, col, row); }

    private:
        friend class TStringGrid;
        ColumnRef(TStringGrid* grid, int col) : grid(grid), col(col) {}
        TStringGrid* grid;
        int col;
    };
    class CellsRef {
    public:
        ColumnRef operator[](int col) const { return ColumnRef(grid, col); }

    private:
        friend class TStringGrid;
        explicit CellsRef(TStringGrid* grid) : grid(grid) {}
        TStringGrid* grid;
    };
    const CellsRef Cells;

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);

    // The designed sizes, applied to every row and column, including rows added later.
    int DefaultColWidth() const;
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int height);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Paste(const QString& text);

    TGridModel* texts;
};
