// Where LineTextEdit's rows, characters and cursor are on the screen, and which row is at
// the top.
#include <QScrollBar>
#include <algorithm>

#include "linetextedit_p.h"

// ---- layout and geometry

int LineTextEditPrivate::wrapWidth() const
{
    return std::max(1, q->viewport()->width() - 2 * Margin);
}

int LineTextEditPrivate::viewHeight() const
{
    return std::max(1, q->viewport()->height() - 2 * Margin);
}

void LineTextEditPrivate::syncLayout()
{
    layout.setWidth(wrapWidth());
    layout.trim();
    // An edit or a new width can leave the top row past its line's rows.
    top.line = std::clamp<qsizetype>(top.line, 0, store.lineCount() - 1);
    top.sub = std::clamp(top.sub, 0, layout.rowCount(top.line) - 1);
}

qreal LineTextEditPrivate::xOf(TextPos p)
{
    const TextRow row = rowOf(p);
    int col = static_cast<int>(p.col - layout.rowStart(row));
    if (row.line == cursor.line && p.col == cursor.col && !preedit.isEmpty())
        col += preeditCursor;
    return layout.rowLayout(row).lineAt(0).cursorToX(&col);
}

TextPos LineTextEditPrivate::posInRow(TextRow row, qreal x)
{
    const QTextLine line = layout.rowLayout(row).lineAt(0);
    const qsizetype start = layout.rowStart(row);
    const TextPos at = store.clamp({row.line, start + line.xToCursor(x)});
    // The layout may answer inside a character; the nearer of its two edges on the screen.
    const TextPos before = snapped(at, -1);
    if (before == at)
        return at;
    const TextPos after = snapped(at, 1);
    const auto distance = [&](TextPos p) {
        return std::abs(line.cursorToX(static_cast<int>(std::min(p.col, layout.rowEnd(row)) - start)) - x);
    };
    return distance(after) < distance(before) ? after : before;
}

std::optional<int> LineTextEditPrivate::rowY(TextRow row)
{
    if (row < top)
        return std::nullopt;
    int y = Margin;
    for (TextRow r = top; r < row;) {
        y += layout.rowHeight();
        if (y > q->viewport()->height() || !layout.nextRow(r))
            return std::nullopt;
    }
    return y;
}

TextPos LineTextEditPrivate::posAtPoint(QPoint point)
{
    syncLayout();
    TextRow row = top;
    if (point.y() < 0) {
        layout.previousRow(row);
    } else {
        for (int y = Margin + layout.rowHeight(); y <= point.y(); y += layout.rowHeight())
            if (!layout.nextRow(row))
                return store.end();
    }
    return posInRow(row, point.x() - Margin);
}

QRect LineTextEditPrivate::characterRect(TextPos p)
{
    syncLayout();
    const TextRow row = rowOf(p);
    const std::optional<int> y = rowY(row);
    if (!y)
        return {};
    // Both edges from the character's own row: the next character may start the next row.
    const QTextLine line = layout.rowLayout(row).lineAt(0);
    const qsizetype start = layout.rowStart(row);
    const qsizetype next = p.col < store.lineLength(p.line) ? charStep(p, 1).col : p.col;
    const qreal a = line.cursorToX(static_cast<int>(p.col - start));
    const qreal b = line.cursorToX(static_cast<int>(std::min(next, layout.rowEnd(row)) - start));
    const qreal width = std::max<qreal>(1, std::abs(b - a));
    return QRect(static_cast<int>(Margin + std::min(a, b)), *y, static_cast<int>(width), layout.rowHeight());
}

QRect LineTextEditPrivate::cursorRect()
{
    syncLayout();
    const std::optional<int> y = rowY(rowOf(cursor));
    if (!y)
        return {};
    return QRect(Margin + static_cast<int>(xOf(cursor)), *y, 1, layout.rowHeight());
}

// ---- scrolling

// The first row that can be at the top: the last whole line that still shows all of
// what follows it, or a row inside the last line when that alone is taller than the view.
TextRow LineTextEditPrivate::maxTop()
{
    TextRow row{store.lineCount() - 1, 0};
    row.sub = layout.rowCount(row.line) - 1;
    TextRow first = row;
    for (int used = layout.rowHeight(); layout.previousRow(row); first = row) {
        used += layout.rowHeight();
        if (used > viewHeight())
            break;
    }
    if (first.sub > 0 && first.line + 1 < store.lineCount())
        first = {first.line + 1, 0};
    return first;
}

void LineTextEditPrivate::updateScrollBar()
{
    syncLayout();
    QScrollBar* bar = q->verticalScrollBar();
    syncingScrollBar = true;
    bar->setRange(0, ClampToInt(maxTop().line));
    bar->setSingleStep(1);
    bar->setPageStep(std::max(1, viewHeight() / layout.rowHeight()));
    bar->setValue(ClampToInt(top.line));
    syncingScrollBar = false;
}

void LineTextEditPrivate::setTop(TextRow row)
{
    top = row;
    syncingScrollBar = true;
    q->verticalScrollBar()->setValue(ClampToInt(row.line));
    syncingScrollBar = false;
    q->viewport()->update();
}

void LineTextEditPrivate::ensureVisible(TextPos p)
{
    syncLayout();
    const TextRow target = rowOf(p);
    if (target < top) {
        setTop(target);
        return;
    }
    // Rows from the top down to the target's bottom; past a screenful it is below.
    const int rows = std::max(1, viewHeight() / layout.rowHeight());
    int seen = 1;
    for (TextRow r = top; r < target && seen <= rows; ++seen)
        if (!layout.nextRow(r))
            break;
    if (seen <= rows)
        return;
    TextRow first = target;
    for (int i = 1; i < rows && layout.previousRow(first);)
        ++i;
    setTop(first);
}
