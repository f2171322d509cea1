// Where the parts of one outline row go. In a left-to-right layout the item's own column
// (its line stub and its expand button) starts at depth * indent from the row's left
// edge and the text box right after it; a right-to-left layout mirrors the row.
#pragma once

#include <QRect>
#include <QStyle>

namespace OutlineLayout {

inline constexpr int TextPadding = 2;  // inside the text box, on either side
inline constexpr int ButtonSize = 9;   // the expand button's square, border included

// The column-th indentation column of a row (column == depth is the item's own).
inline QRect column(const QRect& row, int column, int indent, Qt::LayoutDirection direction)
{
    return QStyle::visualRect(direction, row, QRect(row.left() + column * indent, row.top(), indent, row.height()));
}

inline QRect button(const QRect& row, int depth, int indent, Qt::LayoutDirection direction)
{
    const QPoint centre = column(row, depth, indent, direction).center();
    return {centre.x() - ButtonSize / 2, centre.y() - ButtonSize / 2, ButtonSize, ButtonSize};
}

inline QRect text(const QRect& row, int depth, int indent, int textWidth, Qt::LayoutDirection direction)
{
    const QRect box(row.left() + (depth + 1) * indent + 1, row.top(), textWidth + 2 * TextPadding, row.height());
    return QStyle::visualRect(direction, row, box);
}

}  // namespace OutlineLayout
