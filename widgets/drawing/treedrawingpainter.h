// Paints a tree drawing's layout, at any scale, as much of it as falls in a rectangle:
// the view's frames, the copied image and the saved files all come from here.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

class QFont;
class QPainter;
class QPalette;
class QStyle;
class QWidget;
class TreeDrawingLayout;

// How much of each node a scale leaves legible, from most to least. Silhouette is drawn as
// the levels whose nodes are still apart (dots and edges) over a shading of the rest by
// how many nodes fall in each pixel (depth row by pixel column); when rows are closer than
// a pixel, as the span of depths the tree has in each pixel column.
enum class TreeDrawingDetail { Text, Boxes, Dots, Silhouette };

// What the drawing shows besides the tree.
struct TreeDrawingMarks {
    // The last command's path from the root, by in-order number; empty for none.
    std::vector<int> path;
    // Whether the key is missing; then the path ends at the node below which it would hang
    // and a dashed empty place shows where.
    bool missing = false;
    std::int32_t key = 0;
    int current = -1;      // the current node, framed (in the inactive colours unless focused); -1 for none
    bool focused = false;  // the drawing has the keyboard focus
};

// Where the drawing is on the device: content point p (layout pixels at 100%) is painted
// at (p.x * sx, p.y * sy) - offset, within a rectangle of size at the origin. Rows are
// sy apart, boxes are drawn at sx (sy is never less than sx).
struct TreeDrawingFrame {
    double sx = 1, sy = 1;
    QPointF offset;
    QSize size;

    // The one mapping from the content to the device, for painting, hit testing, screen
    // readers and images alike: a rectangle whose top lies on a row (a box, a dashed place)
    // keeps its top on that row and is drawn at sx.
    QRectF map(const QRectF& content) const
    {
        return {content.x() * sx - offset.x(), content.y() * sy - offset.y(), content.width() * sx,
                content.height() * sx};
    }
    // The content point under a device point.
    QPointF toContent(QPointF device) const
    {
        return {(device.x() + offset.x()) / sx, (device.y() + offset.y()) / sy};
    }
};

// Node i's box at 100%.
QRectF TreeDrawingBox(const TreeDrawingLayout& layout, int i);
// The dashed place at 100% where the marks' missing key would hang; a null rectangle when
// the marks have no missing key.
QRectF TreeDrawingMissingPlace(const TreeDrawingLayout& layout, const TreeDrawingMarks& marks);
// The drawing's extent at 100%: the layout with its margins and the dashed place, which
// may stick out left of the smallest key or below the deepest row.
QRectF TreeDrawingBounds(const TreeDrawingLayout& layout, const TreeDrawingMarks& marks);

// The style's focus frame as drawn last, copied while its size, palette, density and style
// hold (see PaintTreeDrawingCurrent); a view keeps one.
struct TreeDrawingFocusImage {
    QImage image;
    QSize size;
    qreal ratio = 0;
    qint64 palette = 0;
    int group = -1;  // the palette's current colour group: a window's activation changes it alone
    const QStyle* style = nullptr;
};

struct TreeDrawingStyle {
    const QPalette* palette;
    const QFont* font;
    const QStyle* style;       // draws the focus frame; null draws a dotted one
    const QWidget* widget;     // the widget painted, for the style; may be null
    QString emptyText;
    TreeDrawingFocusImage* focusImage = nullptr;  // keeps the focus frame drawn; null draws it each time
};

// Frames the current node's box (device coordinates, in a frame of frameSize) as the
// drawing does: the style's focus frame when focused, else in the colours of an inactive
// selection. The glide frames its moving box the same way.
void PaintTreeDrawingCurrent(QPainter& painter, const QRectF& box, bool focused, QSize frameSize,
                             const TreeDrawingStyle& style);

TreeDrawingDetail DetailAt(const TreeDrawingLayout& layout, double sx, const QFont& font);

// Paints the frame's part of the layout; its cost grows with the frame's pixels and the
// nodes in it, not with the size of the tree.
// everyNode paints from every node instead of those the frame meets, for the tests: the
// pixels must be the same.
void PaintTreeDrawing(QPainter& painter, const TreeDrawingLayout& layout, const TreeDrawingMarks& marks,
                      const TreeDrawingFrame& frame, const TreeDrawingStyle& style, bool everyNode = false);
// The same with the current node framed as given (-1 for none) rather than as the marks
// say: a view paints its own marks as they stand, without a copy of their path, which on
// a sorted chain is as long as the tree.
void PaintTreeDrawing(QPainter& painter, const TreeDrawingLayout& layout, const TreeDrawingMarks& marks, int current,
                      bool focused, const TreeDrawingFrame& frame, const TreeDrawingStyle& style);
