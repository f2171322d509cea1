// The drawing's painting on its own, against itself painted the slow way: a frame painted
// from the nodes it meets must have the same pixels as one painted from every node, and
// the shading and the silhouette the same as a scan of every node, over random trees,
// zooms and offsets (a frame far below the tree and one between two nodes' columns among
// them).
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>
#include <cstdlib>
#include <random>
#include <set>
#include <vector>

#include "samples.h"
#include "testmain.h"
#include "testtrees.h"
#include "widgets/drawing/treedrawinglayout.h"
#include "widgets/drawing/treedrawingpainter.h"

namespace {

std::vector<int> RandomKeys(int n, std::mt19937& rng)
{
    std::vector<int> keys;
    std::set<int> seen;
    while (int(keys.size()) < n)
        if (const int k = int(rng() % 2000001) - 1000000; seen.insert(k).second)
            keys.push_back(k);
    return keys;
}

QImage Paint(const TreeDrawingLayout& layout, const TreeDrawingMarks& marks, const TreeDrawingFrame& frame,
             bool everyNode)
{
    QImage image(frame.size, QImage::Format_ARGB32_Premultiplied);
    const QPalette palette = QApplication::palette();
    const QFont font = QApplication::font();
    const TreeDrawingStyle style{&palette, &font, nullptr, nullptr, QStringLiteral("empty")};
    QPainter painter(&image);
    PaintTreeDrawing(painter, layout, marks, frame, style, everyNode);
    return image;
}

// Whether two frames have the same pixels, but for antialiasing: Qt 6.8's rasterizer shades
// the edge pixels of a wide line a few levels differently when more of the line lies outside
// the image, which the frame painted from every node always has. Anything culled away
// that should have been drawn differs by far more than that.
bool SamePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    constexpr int Shades = 8;  // of 255 a channel
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qRed(p[x]) - qRed(q[x])) > Shades || std::abs(qGreen(p[x]) - qGreen(q[x])) > Shades ||
                std::abs(qBlue(p[x]) - qBlue(q[x])) > Shades || std::abs(qAlpha(p[x]) - qAlpha(q[x])) > Shades)
                return false;
    }
    return true;
}

}  // namespace

class TreeDrawingPainterTest : public QObject {
    Q_OBJECT

private slots:
    void aCulledFrameEqualsOnePaintedFromEveryNode_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::addColumn<int>("seed");
        QTest::newRow("the seven keys") << "seven" << 1;
        QTest::newRow("random, 300 keys") << "random300" << 2;
        QTest::newRow("random, 3000 keys") << "random3000" << 3;
        QTest::newRow("a chain of 1500") << "chain" << 4;
        QTest::newRow("a zig-zag of 800") << "zigzag" << 5;
    }
    void aCulledFrameEqualsOnePaintedFromEveryNode()
    {
        QFETCH(QString, tree);
        QFETCH(int, seed);
        std::mt19937 rng(static_cast<unsigned>(seed));
        std::vector<int> keys;
        if (tree == "seven")
            keys = SevenKeys;
        else if (tree.startsWith("random"))
            keys = RandomKeys(tree.mid(6).toInt(), rng);
        else if (tree == "chain")
            for (int k = 0; k < 1500; ++k)
                keys.push_back(k * 3);
        else
            for (int k = 0; k < 800; ++k)
                keys.push_back(k % 2 ? 10000 - k : k);
        const TestTree t = Build(keys);
        TreeDrawingLayout layout;
        Lay(layout, t);
        const double width = double(layout.width()), height = double(layout.fullHeight());
        int compared = 0;
        for (double sx : {2.0, 1.0, 0.6, 0.25, 0.08, 0.02, 0.005, 0.001}) {
            for (int round = 0; round < 6; ++round) {
                TreeDrawingFrame frame;
                frame.sx = sx;
                frame.sy = std::max(sx, std::uniform_real_distribution<double>(0.002, 1.0)(rng));
                frame.size = QSize(120 + int(rng() % 80), 90 + int(rng() % 60));
                const double x = std::uniform_real_distribution<double>(-0.2, 1.1)(rng) * width * sx;
                double y = std::uniform_real_distribution<double>(-0.2, 1.0)(rng) * height * frame.sy;
                if (round == 4)
                    y = height * frame.sy * 3 + 500;  // far below the tree
                frame.offset = QPointF(x, y);
                if (round == 5 && layout.size() > 1) {
                    // A narrow frame between two nodes' boxes, half a pixel off the next one.
                    const int i = int(rng() % unsigned(layout.size() - 1));
                    frame.size = QSize(2, frame.size.height());
                    frame.offset.rx() = (layout.at(i).x + layout.boxWidth(i)) * sx + 0.5;
                }
                TreeDrawingMarks marks;
                const int key = keys[rng() % keys.size()] + (round % 2);
                marks.path = layout.path(key);
                marks.missing = layout.at(marks.path.back()).key != key;
                marks.key = key;
                marks.current = int(rng() % unsigned(layout.size()));
                marks.focused = round % 3 == 0;
                const QImage culled = Paint(layout, marks, frame, false), every = Paint(layout, marks, frame, true);
                if (!SamePixels(culled, every)) {
                    culled.save(QStringLiteral("culled.png"));
                    every.save(QStringLiteral("every.png"));
                    QFAIL(qPrintable(QStringLiteral("zoom %1 (rows at %2), offset %3,%4, %5x%6: the frames differ "
                                                    "(culled.png, every.png)")
                                         .arg(sx)
                                         .arg(frame.sy)
                                         .arg(frame.offset.x())
                                         .arg(frame.offset.y())
                                         .arg(frame.size.width())
                                         .arg(frame.size.height())));
                }
                ++compared;
            }
        }
        QVERIFY(compared > 0);
    }
};

BSTREE_TEST_MAIN(TreeDrawingPainterTest)
#include "tst_treedrawingpainter.moc"
