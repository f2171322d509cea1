/*
 * Decides whether a view paints its own branch lines, and paints one indentation column of them.
 * The delegate asks the first function once per row, then calls the second for each visible
 * column. Lines are gathered as one-pixel rectangles and filled in one call, then the button is
 * painted over them.
 */
#include "outlinebranch.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>
#include <vector>

#include "outlinelayout.h"

bool usesOutlineBranchLook(const QWidget* widget)
{
    const QStyle* style = widget->style();
    return !style->inherits("QStyleSheetStyle") && style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

namespace {

// One-pixel dots on every other pixel of a checkerboard anchored at origin.
void dots(std::vector<QRect>& out, QPoint origin, QRect line)
{
    // Parity is taken from the distance to origin, not to the line's start, so separately drawn
    // pieces share one pattern: with origin (0, 0), row y = 3 gets dots at x = 1, 3, 5.
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = line.left(); x <= line.right(); ++x)
            if (((x - origin.x() + y - origin.y()) & 1) == 0)
                out.emplace_back(x, y, 1, 1);
}

}  // namespace

void drawOutlineBranch(QPainter* painter, const QStyleOption& option, bool firstItem, QPoint origin)
{
    const QRect& r = option.rect;
    const QPoint mid = r.center();
    const int half = OutlineLayout::ButtonSize / 2;
    std::vector<QRect> line;
    if (option.state & QStyle::State_Item) {
        // The stub to the text: towards the reading direction's end of the column.
        if (option.direction == Qt::RightToLeft)
            dots(line, origin, QRect(QPoint(r.left(), mid.y()), QPoint(mid.x(), mid.y())));
        else
            dots(line, origin, QRect(QPoint(mid.x(), mid.y()), QPoint(r.right(), mid.y())));
        if (!firstItem)
            dots(line, origin, QRect(QPoint(mid.x(), r.top()), QPoint(mid.x(), mid.y() - 1)));
    }
    if (option.state & QStyle::State_Sibling) {
        // An item's own column already has its upper half, so the line continues from the middle;
        // an ancestor's column needs the full height.
        const int from = option.state & QStyle::State_Item ? mid.y() : r.top();
        dots(line, origin, QRect(QPoint(mid.x(), from), QPoint(mid.x(), r.bottom())));
    }
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(option.palette.color(QPalette::Dark));
    painter->drawRects(line.data(), static_cast<int>(line.size()));
    if (option.state & QStyle::State_Children) {
        const QRect box(mid.x() - half, mid.y() - half, OutlineLayout::ButtonSize, OutlineLayout::ButtonSize);
        painter->fillRect(box, option.palette.color(QPalette::Dark));
        // Filling all but the outermost pixel leaves a one-pixel frame and hides the dots beneath.
        painter->fillRect(box.adjusted(1, 1, -1, -1), option.palette.color(QPalette::Base));
        const QColor sign = option.palette.color(QPalette::Text);
        painter->fillRect(QRect(mid.x() - 2, mid.y(), 5, 1), sign);
        // The upright bar turns the minus into a plus, for closed items only.
        if (!(option.state & QStyle::State_Open))
            painter->fillRect(QRect(mid.x(), mid.y() - 2, 1, 5), sign);
    }
    painter->restore();
}
