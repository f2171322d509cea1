// Paints a tree drawing's layout, at any scale, as much of it as falls in a rectangle:
// the view's frames, the copied image and the saved files all come from here.
#pragma once

#include <QPointF>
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

// How much of each node a scale leaves legible, from most to least.
enum class TreeDrawingDetail { Text, Boxes, Dots, Silhouette };

// What the drawing shows besides the tree.
struct TreeDrawingMarks {
    // The last command's path from the root, by in-order number; empty for none.
    std::vector<int> path;
    // Whether the key is missing; then the path ends at the node below which it would hang
    // and a dashed empty place shows where.
    bool missing = false;
    std::int32_t key = 0;
    int current = -1;        // the current node, framed when focusFrame is set
    bool focusFrame = false;
};

// Where the drawing is on the device: content point p (layout pixels at 100%) is painted
// at (p.x * sx, p.y * sy) - offset, within a rectangle of size at the origin. Rows are
// sy apart, boxes are drawn at sx (sy is never less than sx).
struct TreeDrawingFrame {
    double sx = 1, sy = 1;
    QPointF offset;
    QSize size;
};

struct TreeDrawingStyle {
    const QPalette* palette;
    const QFont* font;
    const QStyle* style;       // draws the focus frame; null draws a dotted one
    const QWidget* widget;     // the widget painted, for the style; may be null
    QString emptyText;
};

TreeDrawingDetail DetailAt(const TreeDrawingLayout& layout, double sx, const QFont& font);

// Paints the frame's part of the layout; its cost grows with the frame's pixels and the
// nodes in it, not with the size of the tree.
void PaintTreeDrawing(QPainter& painter, const TreeDrawingLayout& layout, const TreeDrawingMarks& marks,
                      const TreeDrawingFrame& frame, const TreeDrawingStyle& style);
