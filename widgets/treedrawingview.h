// The tree drawing's view: a layout shown at any zoom, panned by dragging, the scroll bars
// and the wheel, zoomed about the pointer, with a current node that the keys move and a
// screen reader hears. What is drawn simplifies as the zoom falls (see TreeDrawingDetail).
#pragma once

#include <QAbstractScrollArea>

#include "treedrawinglayout.h"
#include "treedrawingpainter.h"

class TreeDrawingView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TreeDrawingView(QWidget* parent = nullptr);
    ~TreeDrawingView() override;

    // The layout to fill; call layoutChanged() after building it.
    TreeDrawingLayout& layout() { return tree; }
    const TreeDrawingLayout& layout() const { return tree; }
    // Takes a new layout: the current node stays on its key if the key is still there,
    // else it goes to the root; the last command's path goes.
    void layoutChanged();
    // Metrics for layouts, from the view's font.
    TreeDrawingMetrics metrics() const;

    // The zoom: 1 is 100%. Zoomed out, the rows keep their distance at 100% as far as the
    // window has room for them (verticalScale), so that a wide tree's depth still shows.
    double zoom() const { return scale; }
    double verticalScale() const;
    TreeDrawingDetail detail() const { return DetailAt(tree, scale, font()); }
    // Zooms to value, keeping the content under the viewport point anchor where it is.
    void setZoom(double value, QPointF anchor);
    void setZoom(double value) { setZoom(value, QPointF(viewport()->rect().center())); }
    void zoomIn() { setZoom(scale * ZoomStep); }
    void zoomOut() { setZoom(scale / ZoomStep); }
    void zoomActual();
    // The zoom that shows the whole tree in the viewport (never above 100%).
    double fittingZoom() const;
    void fitAll() { setZoom(fittingZoom()); centerOn(QPointF(tree.width() / 2.0, tree.fullHeight() / 2.0)); }
    // The whole tree if it is legible fitted, otherwise the root at 100%.
    void showStart();
    // Scrolls so that the content point (at 100%) is at the viewport's centre.
    void centerOn(QPointF point);

    // The last command's path and the dashed place where a missing key would hang.
    void setMarks(std::vector<int> path, bool missing, std::int32_t key);
    const TreeDrawingMarks& marks() const { return shown; }

    int current() const { return shown.current; }
    // Makes node i current (kept in sight); emits currentChanged when it changes.
    void setCurrent(int i);
    // The node at a viewport point, or -1.
    int nodeAt(QPointF point) const;
    // A node's box in viewport coordinates.
    QRectF nodeRect(int i) const;
    // Scrolls as little as it takes to bring node i into sight.
    void ensureVisible(int i);

    // What a screen reader says for node i: its key, its depth and which children it has.
    QString describe(int i) const;
    // The number of keys and the height, for the status line and screen readers.
    QString summary() const;
    // The text shown in place of an empty tree.
    static QString emptyText();

    // Paints frame's part of the drawing with this view's palette, font and style.
    void paintFrame(QPainter& painter, const TreeDrawingFrame& frame, bool focusFrame) const;
    // The frame the viewport shows now.
    TreeDrawingFrame viewFrame() const;

    static constexpr double ZoomStep = 1.25;
    static constexpr double MaxZoom = 8;

signals:
    void currentChanged(int i);
    void zoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateBars();
    double leastZoom() const;
    void announceCurrent();

    TreeDrawingLayout tree;
    TreeDrawingMarks shown;
    double scale = 1;
    double pinchStart = 1;
    QPoint dragFrom;
    QPoint dragScroll;
    bool dragging = false;
    bool dragged = false;
};
