// The drawing repaints only what a step, a leaf hung or taken away, or a scroll changes:
// after each, the pixels on the window are those of the whole viewport painted afresh, and
// the paint was of a part of it where that is meant (a step's few boxes, a leaf's, a
// scroll's uncovered strip), of all of it where something is fixed to the viewport or the
// frame changes. Beside them, the room the view keeps over a command's steps.
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QBackingStore>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <memory>
#include <vector>

#include "testmain.h"
#include "testtrees.h"
#include "widgets/drawing/treedrawingview.h"

namespace {

// A chain 0, 2, 4, ... down to the right: node i (in order) is at depth i, its path from
// the root 0..i, and a step down it moves the view along the diagonal.
constexpr int Chain = 200;

std::vector<int> PathTo(int depth)
{
    std::vector<int> path;
    for (int i = 0; i <= depth; ++i)
        path.push_back(i);
    return path;
}

// What the viewport is given to paint, all the paints since the last clear together.
class PaintSpy : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// The view's pixels as the window's backing store holds them, device pixels: what was
// painted, partly or not, unlike QWidget::grab(), which paints the widget whole.
QImage OnWindow(TreeDrawingView* view)
{
    QWidget* window = view->window();
    QPaintDevice* device = window->backingStore()->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return {};
    const QImage& all = *static_cast<QImage*>(device);
    const qreal ratio = all.devicePixelRatio();
    const QRect r(view->viewport()->mapTo(window, QPoint(0, 0)), view->viewport()->size());
    return all.copy(QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio).toAlignedRect())
        .convertToFormat(QImage::Format_RGB32);
}

// How many pixels differ, beyond the few shades antialiasing may vary at a clip's edge,
// and where.
QString Differences(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    constexpr int Shades = 8;
    int count = 0;
    QRect where;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > Shades || std::abs(qGreen(p) - qGreen(q)) > Shades ||
                std::abs(qBlue(p) - qBlue(q)) > Shades) {
                ++count;
                where |= QRect(x, y, 1, 1);
            }
        }
    if (count == 0)
        return {};
    return QStringLiteral("%1 pixels stale, within (%2, %3) %4x%5 device pixels")
        .arg(count)
        .arg(where.x())
        .arg(where.y())
        .arg(where.width())
        .arg(where.height());
}

// The marks of a step: the path to depth, its node current, a missing key below it when
// missing (on a chain, the left place under the node: one less than its key).
struct Step {
    int depth = 0;
    bool missing = false;
    bool apart = false;      // a node stands apart in the viewport's corner
    bool link = false;       // a link is pending between two nodes of the tree
    int current = -1;        // only this node made current (setCurrent), the marks kept
};

void Show(TreeDrawingView* view, const Step& step)
{
    if (step.current >= 0) {
        view->setCurrent(step.current);
        return;
    }
    TreeDrawingView::StepOverlay overlay;
    overlay.hasApart = step.apart;
    overlay.apartKey = 1;
    if (step.link)
        overlay.links.push_back({step.depth, step.depth + 2});
    const int node = step.depth;
    view->setStepMarks(PathTo(step.depth), node, step.missing, 2 * node - 1 + (step.missing ? 0 : 1), overlay);
}

// Lets the window paint what is due, as the event loop would.
void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

}  // namespace

Q_DECLARE_METATYPE(Step)

class DrawingRepaintTest : public QObject {
    Q_OBJECT

    TestTree tree;
    std::unique_ptr<TreeDrawingView> view;
    PaintSpy spy;

    // The view, focused and painted, at a zoom, with the step from shown.
    void open(double zoom, const Step& from)
    {
        view = std::make_unique<TreeDrawingView>();
        view->resize(486, 535);
        view->setTree(tree.root, [](const TestNode* n) { return n->left; }, [](const TestNode* n) { return n->right; },
                      [](const TestNode* n) { return n->key; });
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->activateWindow();
        view->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        view->setZoom(zoom, QPointF(0, 0));
        view->horizontalScrollBar()->setValue(0);
        view->verticalScrollBar()->setValue(0);
        Show(view.get(), from);
        Settle();
        view->viewport()->installEventFilter(&spy);
    }

    // After what was done: the window's pixels against the viewport painted whole, and
    // whether the paint since was of a part only.
    void compare(bool partly)
    {
        Settle();
        const QImage shown = OnWindow(view.get());
        const QRegion painted = spy.painted;
        view->viewport()->repaint();
        const QImage whole = OnWindow(view.get());
        QVERIFY(!whole.isNull());
        QCOMPARE(whole.size(), view->viewport()->size() * view->devicePixelRatio());
        const QString stale = Differences(shown, whole);
        QVERIFY2(stale.isEmpty(), qPrintable(stale));
        QVERIFY2(!painted.isEmpty(), "nothing was repainted");
        const bool all = QRegion(view->viewport()->rect()).subtracted(painted).isEmpty();
        QCOMPARE(!all, partly);
    }

private slots:
    void initTestCase()
    {
        for (int i = 0; i < Chain; ++i)
            tree.insert(2 * i);
    }
    void cleanup() { view.reset(); }

    // A step from one set of marks to another, at a zoom (its detail checked first): what
    // it leaves and what it brings repainted, where the view has scrolled to.
    void aStepRepaintsWhatItChanges_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("detail");
        QTest::addColumn<Step>("from");
        QTest::addColumn<Step>("to");
        // The step's first node put at the far corner of what the view shows without a
        // scroll (1), at the near one (-1), or left where it is (0).
        QTest::addColumn<int>("edge");
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<bool>("partly");
        const int text = int(TreeDrawingDetail::Text), boxes = int(TreeDrawingDetail::Boxes),
                  dots = int(TreeDrawingDetail::Dots);
        QTest::newRow("down the path, the view following") << 1.0 << text << Step{20} << Step{21} << 1 << true << true;
        QTest::newRow("down the path in sight") << 1.0 << text << Step{1} << Step{2} << 0 << false << true;
        QTest::newRow("up the path, the view going back") << 1.0 << text << Step{20} << Step{19} << -1 << true << true;
        QTest::newRow("onto a missing place") << 1.0 << text << Step{3} << Step{4, true} << 0 << false << true;
        QTest::newRow("off a missing place") << 1.0 << text << Step{4, true} << Step{4} << 0 << false << true;
        QTest::newRow("a missing place further down, the view following")
            << 1.0 << text << Step{20, true} << Step{21, true} << 1 << true << true;
        QTest::newRow("a node apart comes") << 1.0 << text << Step{3} << Step{3, false, true} << 0 << false << false;
        QTest::newRow("a node apart goes") << 1.0 << text << Step{3, false, true} << Step{4} << 0 << false << false;
        QTest::newRow("a node apart stays, the view following")
            << 1.0 << text << Step{20, false, true} << Step{21, false, true} << 1 << true << false;
        QTest::newRow("a link pending") << 1.0 << text << Step{3} << Step{3, false, false, true} << 0 << false << false;
        QTest::newRow("another current node") << 1.0 << text << Step{3} << Step{3, false, false, false, 6} << 0 << false
                                              << true;
        QTest::newRow("another current node, the view following")
            << 1.0 << text << Step{20} << Step{20, false, false, false, 21} << 1 << true << true;
        QTest::newRow("back to the root") << 1.0 << text << Step{5} << Step{0} << 0 << false << true;
        QTest::newRow("boxes, down the path, the view following") << 0.3 << boxes << Step{40} << Step{41} << 1 << true << true;
        QTest::newRow("boxes, onto a missing place") << 0.3 << boxes << Step{5} << Step{6, true} << 0 << false << true;
        QTest::newRow("dots, down the path, the view following") << 0.1 << dots << Step{100} << Step{101} << 1 << true << true;
        QTest::newRow("dots, up the path, the view going back") << 0.1 << dots << Step{100} << Step{99} << -1 << true << true;
        QTest::newRow("a path parting far up") << 1.0 << text << Step{90} << Step{5} << 0 << true << false;
    }
    void aStepRepaintsWhatItChanges()
    {
        QFETCH(double, zoom);
        QFETCH(int, detail);
        QFETCH(Step, from);
        QFETCH(Step, to);
        QFETCH(int, edge);
        QFETCH(bool, scrolls);
        QFETCH(bool, partly);
        open(zoom, from);
        QCOMPARE(int(view->detail()), detail);
        if (edge != 0) {
            // Where the view keeps a node in sight without scrolling: a margin inside.
            const QRectF r = view->nodeRect(from.depth);
            const QSize size = view->viewport()->size();
            const int margin = std::min(40, size.width() / 8);
            QScrollBar* h = view->horizontalScrollBar();
            QScrollBar* v = view->verticalScrollBar();
            if (edge > 0) {
                h->setValue(h->value() + int(std::floor(r.right() - (size.width() - margin))));
                v->setValue(v->value() + int(std::floor(r.bottom() - (size.height() - margin))));
            } else {
                h->setValue(h->value() + int(std::ceil(r.left() - margin)));
                v->setValue(v->value() + int(std::ceil(r.top() - margin)));
            }
            Settle();
        }
        spy.painted = {};
        const QPoint at(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
        Show(view.get(), to);
        QCOMPARE(QPoint(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value()) != at, scrolls);
        compare(partly);
    }

    // A leaf hung or taken away at the end of the chain, from the view on its last node, and
    // the step's marks shown after it: with the drawing's extent kept only the leaf, its
    // edge and the marks that changed are repainted, and nothing scrolls; the extent let
    // go, it shrinks under the view, which scrolls, and all is painted. A leaf anywhere
    // else moves the places after it.
    void aLeafHungOrTakenAwayRepaintsWhatItChanges_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("parent");  // the leaf's parent; -1: the last node taken away
        QTest::addColumn<bool>("left");
        QTest::addColumn<int>("then");  // the step's depth shown after it, -1 for none
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<bool>("partly");
        QTest::newRow("the last node taken away, the extent kept") << true << -1 << false << Chain - 2 << false << true;
        QTest::newRow("the last node taken away, the extent let go") << false << -1 << false << Chain - 2 << true << false;
        QTest::newRow("a node hung last, the view following") << true << Chain - 1 << false << Chain << true << true;
        QTest::newRow("a node hung before the last, which moves") << true << Chain - 1 << true << -1 << false << false;
    }
    void aLeafHungOrTakenAwayRepaintsWhatItChanges()
    {
        QFETCH(bool, kept);
        QFETCH(int, parent);
        QFETCH(bool, left);
        QFETCH(int, then);
        QFETCH(bool, scrolls);
        QFETCH(bool, partly);
        open(1.0, Step{Chain - 1});
        view->keepExtent(kept);
        Settle();
        spy.painted = {};
        const QPoint at(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
        if (parent < 0)
            QVERIFY(view->unhangLeaf(Chain - 1));
        else
            QVERIFY(view->hangLeaf(parent, left, 2 * parent + (left ? -1 : 2)));
        if (then >= 0)
            Show(view.get(), Step{then});
        QCOMPARE(QPoint(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value()) != at, scrolls);
        compare(partly);
    }

    // Kept, the extent only grows; let go, it is the tree's again, the view within it.
    void theExtentKeptOnlyGrows()
    {
        open(1.0, Step{Chain - 1});
        QScrollBar* h = view->horizontalScrollBar();
        QScrollBar* v = view->verticalScrollBar();
        const QSize whole(h->maximum(), v->maximum());
        view->keepExtent(true);
        QVERIFY(view->unhangLeaf(Chain - 1));
        QVERIFY(view->unhangLeaf(Chain - 2));
        QCOMPARE(QSize(h->maximum(), v->maximum()), whole);
        QVERIFY(view->hangLeaf(Chain - 3, false, 2 * Chain));
        QVERIFY(view->hangLeaf(Chain - 2, false, 2 * Chain + 2));
        QVERIFY(view->hangLeaf(Chain - 1, false, 2 * Chain + 4));
        const QSize grown(h->maximum(), v->maximum());
        QVERIFY(grown.width() > whole.width() && grown.height() > whole.height());
        QVERIFY(view->unhangLeaf(Chain));
        QCOMPARE(QSize(h->maximum(), v->maximum()), grown);
        // An image is of the tree as it is, whatever was kept.
        const TreeDrawingFrame image = view->exportFrame(1, nullptr);
        view->keepExtent(false);
        QVERIFY(h->maximum() < grown.width() && v->maximum() < grown.height());
        QCOMPARE(h->value(), h->maximum());
        QCOMPARE(view->exportFrame(1, nullptr).size, image.size);
        QCOMPARE(view->exportFrame(1, nullptr).offset, image.offset);

        // A tree the window holds sits in its middle, kept or not.
        TestTree small;
        for (const int key : {50, 30, 70, 20, 40, 60, 80})
            small.insert(key);
        view->setTree(small.root, [](const TestNode* n) { return n->left; }, [](const TestNode* n) { return n->right; },
                      [](const TestNode* n) { return n->key; });
        view->keepExtent(true);
        QVERIFY(view->unhangLeaf(view->layout().find(80)));
        const QPointF centred = view->viewFrame().offset;
        view->keepExtent(false);
        QCOMPARE(view->viewFrame().offset, centred);
        QCOMPARE(h->maximum(), 0);
    }

    // Two steps before the window paints: the first one's repaint is due where the second
    // one's scroll moves it.
    void twoStepsBeforeAPaint()
    {
        open(1.0, Step{8});
        spy.painted = {};
        Show(view.get(), Step{9});
        Show(view.get(), Step{10, true});
        compare(true);
    }

    // A scroll by the bars moves what was drawn and paints the strip it uncovers, unless
    // something stays put in the viewport.
    void aScrollPaintsWhatItUncovers_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<Step>("marks");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<bool>("partly");
        QTest::newRow("right") << 1.0 << Step{6} << QPoint(37, 0) << true;
        QTest::newRow("down") << 1.0 << Step{6} << QPoint(0, 53) << true;
        QTest::newRow("back up and left") << 1.0 << Step{6, true} << QPoint(-20, -31) << true;
        QTest::newRow("by more than the viewport") << 1.0 << Step{6} << QPoint(900, 0) << false;
        QTest::newRow("dots, right") << 0.1 << Step{50} << QPoint(25, 0) << true;
        QTest::newRow("a node apart in the corner") << 1.0 << Step{6, false, true} << QPoint(37, 0) << false;
    }
    void aScrollPaintsWhatItUncovers()
    {
        QFETCH(double, zoom);
        QFETCH(Step, marks);
        QFETCH(QPoint, by);
        QFETCH(bool, partly);
        open(zoom, marks);
        view->horizontalScrollBar()->setValue(200);
        view->verticalScrollBar()->setValue(200);
        Settle();
        spy.painted = {};
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + by.x());
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + by.y());
        compare(partly);
    }

    // The current node's focus frame is drawn once a size and palette and copied after
    // that: at each zoom it still surrounds the box, on every side, and a new palette's
    // highlight shows in it.
    void theFocusFrameFollowsTheSizeAndThePalette()
    {
        open(1.0, Step{3});
        const auto frameInk = [this] {
            view->centerOn(TreeDrawingBox(view->layout(), view->current()).center());
            // The strongest ink a few pixels out of each side's middle, where the frame runs.
            view->viewport()->repaint();
            const QImage shown = OnWindow(view.get());
            const qreal ratio = view->devicePixelRatioF();
            const QRectF box = view->nodeRect(view->current());
            const QColor base = view->palette().color(QPalette::Base);
            QList<QColor> inks;
            const QPointF c = box.center();
            const QPointF outward[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
            const QPointF edge[] = {{c.x(), box.top()}, {c.x(), box.bottom()}, {box.left(), c.y()}, {box.right(), c.y()}};
            for (int side = 0; side < 4; ++side) {
                QColor ink = base;
                int most = 0;
                for (double d = 2; d <= 5; d += 0.5) {
                    const QPoint p = ((edge[side] + outward[side] * d) * ratio).toPoint();
                    if (!shown.rect().contains(p))
                        continue;
                    const QColor q = shown.pixelColor(p);
                    const int away = std::abs(q.red() - base.red()) + std::abs(q.green() - base.green()) +
                                     std::abs(q.blue() - base.blue());
                    if (away > most) {
                        most = away;
                        ink = q;
                    }
                }
                inks << ink;
            }
            return inks;
        };
        for (double zoom : {1.0, 2.0, 0.5, 3.0}) {
            view->setZoom(zoom);
            const QList<QColor> inks = frameInk();
            for (const QColor& ink : inks)
                QVERIFY2(ink != view->palette().color(QPalette::Base),
                         qPrintable(QStringLiteral("at %1%, a side has no frame").arg(zoom * 100)));
        }
        const QList<QColor> before = frameInk();
        QPalette palette = view->palette();
        palette.setColor(QPalette::Highlight, QColor(200, 0, 0));
        view->setPalette(palette);
        const QList<QColor> after = frameInk();
        for (int side = 0; side < 4; ++side)
            QVERIFY2(after[side] != before[side], "the frame kept the old palette's highlight");
    }

    // A zoom changes every pixel: the whole viewport, and the scroll that comes with it
    // moves nothing drawn before.
    void aZoomRepaintsAll()
    {
        open(1.0, Step{6});
        spy.painted = {};
        view->setZoom(0.8, QPointF(100, 100));
        compare(false);
    }
};

BSTREE_TEST_MAIN(DrawingRepaintTest)
#include "tst_drawingrepaint.moc"
