// The tree drawing's view: a tree shown at any zoom, panned by dragging, the scroll bars
// and the wheel, zoomed about the pointer (the wheel, a pinch) or about the current node
// (the keys), with a current node that the keys move and a screen reader hears. What is
// drawn simplifies as the zoom falls (see TreeDrawingDetail). The view owns its picture:
// it is given a tree and keeps its current node, its marks and its extent itself.
#pragma once

#include <QAbstractScrollArea>
#include <QRegion>
#include <functional>
#include <optional>
#include <utility>

#include "treedrawinglayout.h"
#include "treedrawingpainter.h"

class TreeDrawingView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TreeDrawingView(QWidget* parent = nullptr);
    ~TreeDrawingView() override;

    // Takes the tree to draw, in one call, and reads it at once (it keeps nothing of it):
    //   root         the root, or a handle that tests false for an empty tree;
    //   left, right  left(n) and right(n), a node's children (false for none);
    //   key          key(n), a node's key (std::int32_t).
    // NodePtr is any copyable handle of the caller's own structure that tests false for "no
    // node": a pointer, an index in a small wrapper, a step's snapshot. Afterwards the
    // current node is on the same key if the tree still has it, else on the root; the
    // marks (the path, the dashed place) are dropped, as they were about the tree before;
    // treeChanged() is emitted, then currentChanged() if the current node's key changed.
    template <typename NodePtr, typename Left, typename Right, typename Key>
    void setTree(NodePtr root, Left left, Right right, Key key)
    {
        TreeDrawingLayout next;
        next.build(root, left, right, key, metrics());
        adopt(std::move(next));
    }
    const TreeDrawingLayout& layout() const { return m_layout; }
    // The tree given last with one leaf hung under node parent on its left or right side,
    // or with the leaf node taken away, shown as setTree() would show the new tree, without
    // laying the whole tree out again; false, and nothing done, where the layout cannot
    // follow so (see TreeDrawingLayout::hangLeaf): the whole tree is then to be given.
    // A leaf that is the last place in key order moves no other place: then, with the
    // extent kept, only the leaf and its edge are repainted.
    bool hangLeaf(int parent, bool left, std::int32_t key);
    bool unhangLeaf(int node);
    // While kept, the drawing's extent (the scroll bars' ranges) only grows, over every tree
    // given, where it is larger than the viewport: a command's steps hang and take away
    // nodes, and the nodes in sight stay where they are rather than follow each step's
    // extent; a tree the viewport holds sits in its middle as ever. Let go, it is the tree's
    // again.
    void keepExtent(bool keep);
    // Drops the tree and what is drawn on it, its memory given back: a view nobody sees
    // keeps nothing, and is given its tree again when it is shown. No signal is emitted.
    void releaseTree();
    // Metrics for layouts, from the view's font.
    TreeDrawingMetrics metrics() const;

    // The zoom: 1 is 100%. Zoomed out, the rows keep their distance at 100% as far as the
    // window has room for them (verticalScale), so that a wide tree's depth still shows.
    double zoom() const { return m_zoom; }
    double verticalScale() const;
    TreeDrawingDetail detail() const { return DetailAt(m_layout, m_zoom, font()); }
    // Zooms to value, keeping the content under the viewport point anchor where it is.
    void setZoom(double value, QPointF anchor);
    // The keys' zoom: about the current node when it is in sight, else the viewport's centre.
    void setZoom(double value) { setZoom(value, keyAnchor()); }
    void zoomIn() { setZoom(m_zoom * ZoomStep); }
    void zoomOut() { setZoom(m_zoom / ZoomStep); }
    void zoomActual() { setZoom(1); }
    // The zoom that shows the whole drawing in the viewport, at most MaxFit.
    double fittingZoom() const;
    // Whether the zoom shows the whole drawing (no more than the fitting one, give or take
    // its rounding).
    bool showsWhole() const { return zoom() <= fittingZoom() * 1.0001; }
    void fitAll();
    // The start of an opening: the whole drawing if it is legible fitted, otherwise the
    // root at 100%; the current node in sight either way.
    void showStart();
    // Scrolls so that the content point (at 100%) is at the viewport's centre.
    void centerOn(QPointF point);

    // Marks the path a search for key takes from the root and, when key is missing, the
    // dashed place where it would hang; returns the path's length (0 for an empty tree).
    int showSearch(std::int32_t key);
    void clearMarks();
    const TreeDrawingMarks& marks() const { return m_marks; }

    // What a step of a command has beside the tree as drawn (see TreeSteps): a node the
    // routine has unhooked, drawn dashed at the drawing's top left corner, and the links it
    // has set that the tree does not follow yet, drawn dashed.
    struct StepOverlay {
        bool hasApart = false;
        bool apartLit = false;  // it is the node the step works on
        std::int32_t apartKey = 0;
        struct Link {
            int from, to;  // node numbers; -1 for the node standing apart
        };
        std::vector<Link> links;
    };
    // Shows a step: path lit (one node a depth from the root), current node framed and in
    // sight (told to screen readers only through tellStep), the dashed place of key when
    // missing, and the overlay. currentChanged is emitted when the current node changes.
    void setStepMarks(std::vector<int> path, int current, bool missing, std::int32_t key, StepOverlay overlay);
    const StepOverlay& stepOverlay() const { return m_overlay; }
    // Gives screen readers a step's sentence without moving the focus, whichever control of
    // the window has it: an announcement where Qt has them, else the current node told anew
    // with the sentence as its description. While the window is not active the sentence
    // waits, and is told when the window becomes active, in place of the plain node.
    void tellStep(const QString& text);
    QString stepNote() const { return m_stepNote; }
    // A sentence waits for the window to become active.
    bool stepWaiting() const { return m_stepWaiting; }
    // The node last told for a step (before Qt 6.8), -1 once another is current.
    int stepNode() const { return m_stepNode; }
    // The key a step's node is told by: the node standing apart when the step works on it.
    std::int32_t stepKey() const;
    // While set, a new tree is not told to screen readers as a change of the drawing's
    // description: during a command's steps each step's sentence says what changed.
    void setTreeNewsHeld(bool held) { m_treeNewsHeld = held; }
    // The box the node standing apart is drawn in, in viewport coordinates, or in frame's.
    QRectF apartRect() const;
    QRectF apartRect(const TreeDrawingFrame& frame) const;
    // Before a step changes the tree: remembers where the nodes in sight are (and the node
    // standing apart), so that glide() moves them from there to their places in the next
    // tree. Costs the nodes in sight.
    void holdPlaces();
    // After the tree was given: the nodes held glide to their new places over ms
    // milliseconds; they jump when more than GlideLimit nodes are in sight, or ms <= 0.
    void glide(int ms);
    bool gliding() const;
    static constexpr int GlideLimit = 3000;

    // The current node, by in-order number (-1 only for an empty tree); it keeps its key
    // across setTree while the key is there.
    int current() const { return m_marks.current; }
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
    // The text shown in place of an empty tree (or of one too wide to draw).
    QString emptyText() const;

    // Paints frame's part of the drawing with this view's palette, font and style; the
    // current node is framed when showCurrent is set.
    void paintFrame(QPainter& painter, const TreeDrawingFrame& frame, bool showCurrent) const;
    // The frame the viewport shows now.
    TreeDrawingFrame viewFrame() const;
    // The frame an image of the drawing is made from, at ratio device pixels a pixel: the
    // whole drawing at 100% when that is at most MaxImageSide device pixels a side (then
    // *whole is set), else what the viewport shows.
    TreeDrawingFrame exportFrame(qreal ratio, bool* whole) const;
    // A step as the view shows it, for an image: frame's part of the drawing with the
    // step's marks (the path, the current node framed as without the focus, the dashed
    // place) and its overlay, the node apart in the frame's top left corner.
    void paintStep(QPainter& painter, const TreeDrawingFrame& frame) const;
    // The frame of a step's image: exportFrame's, the whole drawing widened at the left by
    // a column for the node standing apart, if one does.
    TreeDrawingFrame stepFrame(qreal ratio, bool* whole) const;

    static constexpr double ZoomStep = 1.25;
    static constexpr double MaxZoom = 8;
    static constexpr double MaxFit = 4;
    static constexpr int MaxImageSide = 16384;

signals:
    void treeChanged();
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
    void adopt(TreeDrawingLayout&& next);
    // The current node's key, if there is one; then, once the layout is the new tree's,
    // what adopting it does (hadKey: the current node's key before).
    std::optional<std::int32_t> currentKey() const;
    // What a leaf hung or taken away, moving no other place, covers or covered in the
    // viewport (see edgeArea), in the frame it was found in.
    struct LeafArea {
        QRegion region;
        TreeDrawingFrame frame;
    };
    // leaf: for such a leaf, its area; the marks are kept then (renumbered by the caller).
    void adopted(std::optional<std::int32_t> hadKey, const LeafArea* leaf = nullptr);
    // The viewport's area a node's box and the edge up to its parent cover in frame.
    QRegion edgeArea(int node, const TreeDrawingFrame& frame) const;
    // adopted()'s while the tree's news are held, for a step that names its own current.
    void awaitStepsCurrent();
    void updateBars();
    double leastZoom() const;
    QPointF keyAnchor() const;
    // The drawing's extent: the tree's, or where the room kept over a command's steps is
    // larger than the viewport, that room.
    QRectF bounds() const;
    void announceCurrent();
    void announceNoChild(bool left);
    // Tells the waiting (or last) step's sentence now.
    void deliverStep();
    // The overlay over the nodes of frame, each node's box on the device given by boxOf
    // (where the frame puts it when null).
    void paintOverlay(QPainter& painter, const TreeDrawingFrame& frame,
                      const std::function<QRectF(int)>& boxOf = nullptr) const;
    void paintGlide(QPainter& painter) const;
    // The nodes [first, last) the viewport shows, or may.
    std::pair<int, int> inSight() const;
    // Repainting (treedrawingrepaint.cpp): the whole viewport; or, after the marks or the
    // current node changed, what they cover before and after, when what is drawn moves with
    // the content and the frame is the one the viewport's pixels are of.
    void updateAll();
    bool anchored() const;
    QRegion damage(const TreeDrawingMarks& marks) const;
    struct Shown {
        TreeDrawingMarks marks;
        bool overlay;
    };
    // The marks before a change, their path moved out (the view's is left empty).
    Shown takeShown();
    void repaintMarks(const Shown& before);
    void repaintCurrent(int before);
    // After a leaf hung or taken away that moved no other place: the leaf's area and the
    // current node's before and now, while the frame is still the one the area was found in.
    void repaintLeaf(const LeafArea& leaf, int before);

    TreeDrawingLayout m_layout;
    TreeDrawingMarks m_marks;
    // The frame the viewport's pixels are of, drawn or due (unknown before the first).
    TreeDrawingFrame m_shownFrame;
    bool m_shownKnown = false;
    QRectF m_keptExtent;
    bool m_keepExtent = false;
    mutable TreeDrawingFocusImage m_focusImage;
    StepOverlay m_overlay;
    QString m_stepNote;
    // Gliding: where the nodes held were (content, at 100%), by key; then, while gliding,
    // each node in sight's start and end, and how far it has gone (0 to 1).
    std::vector<std::pair<std::int32_t, QRectF>> m_held;
    struct Glider {
        int node;
        QRectF from;
    };
    std::vector<Glider> m_gliders;
    class QVariantAnimation* m_glideAnimation = nullptr;
    double m_glideAt = 1;
    int m_stepNode = -1;
    bool m_stepWaiting = false;
    bool m_treeNewsHeld = false;
    double m_zoom = 1;
    double m_pinchStart = 1;
    QPoint m_dragFrom;
    QPoint m_dragScroll;
    bool m_dragging = false;
    bool m_dragged = false;
};
