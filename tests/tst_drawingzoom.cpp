// What the drawing window has in sight: each opening starts afresh, the zoom keys keep the
// current node where it is, F fits the tree, the dashed place of a missing key stays inside,
// the current node is drawn without the focus, the sizes of keys and of the status line, and
// a large tree fitted shows its shape.
#include "drawinghelpers.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cmath>
#include <random>
#include <set>

class DrawingZoomTest : public QObject {
    Q_OBJECT

private slots:
    void everyOpeningStartsAfresh_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<bool>("fitted");
        QTest::newRow("nine keys: the whole tree") << 9 << true;
        QTest::newRow("a chain of 3000: the root at 100%") << 3000 << false;
    }
    void everyOpeningStartsAfresh()
    {
        QFETCH(int, keys);
        QFETCH(bool, fitted);
        Window w;
        OpenSeven(w);
        DrawingWindow* d = Drawing(w);
        TreeDrawingView* v = d->view();
        v->setZoom(3);
        v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->maximum());
        d->close();
        std::vector<int> grid;
        for (int k = 0; k < keys; ++k)
            grid.push_back(keys == 9 ? (k * 37) % 100 : k);
        w.SetGrid(grid);
        w.Click(w->Button1);
        QTest::keyClick(w->Edit1, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(d->isVisible());
        const QRect view = v->viewport()->rect();
        const QRectF current = v->nodeRect(v->current());
        QVERIFY(view.contains(current.toAlignedRect()));
        if (fitted) {
            QCOMPARE(v->zoom(), v->fittingZoom());
            for (int i = 0; i < v->layout().size(); ++i)
                QVERIFY2(view.contains(v->nodeRect(i).toAlignedRect()), qPrintable(QString::number(v->layout().at(i).key)));
        } else {
            QCOMPARE(v->zoom(), 1.0);
        }
    }

    // The dashed place of a key smaller or greater than every other, and below the deepest row.
    // A command that makes a tree too large to be legible whole: shown until then whole at
    // a zoom above 100%, the drawing comes to 100% with the node in sight, as an opening
    // shows it; zoomed in on a part of a large tree, the user's zoom stays.
    void aTreeThatOutgrowsTheWindowComesTo100_data()
    {
        QTest::addColumn<bool>("emptyFirst");
        QTest::addColumn<double>("zoomBefore");
        QTest::addColumn<double>("zoomAfter");
        QTest::newRow("the empty tree fitted, then Set") << true << -1.0 << 1.0;
        QTest::newRow("seven keys fitted, then Set") << false << -1.0 << 1.0;
        QTest::newRow("a large tree at 250%, then Set again") << false << 2.5 << 2.5;
    }
    void aTreeThatOutgrowsTheWindowComesTo100()
    {
        QFETCH(bool, emptyFirst);
        QFETCH(double, zoomBefore);
        QFETCH(double, zoomAfter);
        Window w;
        if (emptyFirst) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
            QTest::keyClick(w->Edit1, Qt::Key_T, Qt::ControlModifier);
        } else {
            OpenSeven(w);
        }
        DrawingWindow* d = Drawing(w);
        TreeDrawingView* v = d->view();
        QVERIFY(d->isVisible());
        std::vector<int> keys(3000);
        for (int k = 0; k < 3000; ++k)
            keys[static_cast<std::size_t>(k)] = k;
        std::shuffle(keys.begin(), keys.end(), std::mt19937(5));
        w.SetGrid(keys);
        if (zoomBefore > 0) {
            w.Click(w->Button1);
            v->setZoom(zoomBefore);
        }
        QVERIFY2(v->zoom() > 1, qPrintable(QString::number(v->zoom())));
        w.Click(w->Button1);
        QCOMPARE(v->layout().size(), 3000);
        QCOMPARE(v->zoom(), zoomAfter);
        QVERIFY(v->current() >= 0);
        QVERIFY(QRectF(v->viewport()->rect()).contains(v->nodeRect(v->current())));
    }

    void theDashedPlaceIsInsideTheDrawing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("below every key") << "-2147483648";
        QTest::newRow("above every key") << "2147483647";
    }
    void theDashedPlaceIsInsideTheDrawing()
    {
        QFETCH(QString, key);
        Window w;
        OpenSeven(w);
        DrawingWindow* d = Drawing(w);
        TreeDrawingView* v = d->view();
        w.Type(key);
        w.Click(w->Button2);
        QVERIFY(v->marks().missing);
        const QRectF place = TreeDrawingMissingPlace(v->layout(), v->marks());
        v->fitAll();
        QVERIFY(QRectF(v->viewport()->rect()).contains(v->viewFrame().map(place)));
        bool whole = false;
        const TreeDrawingFrame out = v->exportFrame(1, &whole);
        QVERIFY(whole);
        QVERIFY(QRectF(QPointF(0, 0), QSizeF(out.size)).contains(out.map(place)));
        // And the image holds its dashes: ink where the place's border runs.
        QImage image(out.size, QImage::Format_RGB32);
        {
            QPainter p(&image);
            v->paintFrame(p, out, false);
        }
        const QRectF at = out.map(place);
        int inked = 0;
        for (int x = int(at.left()); x < int(at.right()); ++x)
            inked += image.pixel(x, int(at.top())) != image.pixel(0, 0);
        QVERIFY2(inked > 0, "the dashed place is not in the image");
    }

    void keyboardZoomKeepsTheCurrentNodeWhereItIs()
    {
        Window w;
        OpenSeven(w);
        TreeDrawingView* v = Drawing(w)->view();
        v->setFocus();
        QTest::keyClick(v, Qt::Key_Right);
        QTest::keyClick(v, Qt::Key_Right);
        QCOMPARE(CurrentKey(Drawing(w)), 80);
        // Zoomed in far enough for the drawing to overflow the window (a smaller one sits
        // in the middle).
        v->setZoom(3);
        v->ensureVisible(v->current());
        const QPointF before = v->nodeRect(v->current()).center();
        for (const Qt::Key key : {Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Minus}) {
            const double zoom = v->zoom();
            QTest::keyClick(v, key, Qt::ControlModifier);
            QCOMPARE(v->zoom(), key == Qt::Key_Plus ? zoom * TreeDrawingView::ZoomStep : zoom / TreeDrawingView::ZoomStep);
            const QPointF now = v->nodeRect(v->current()).center();
            QVERIFY2(std::abs(now.x() - before.x()) <= 1 && std::abs(now.y() - before.y()) <= 1,
                     qPrintable(QStringLiteral("%1,%2 moved to %3,%4").arg(before.x()).arg(before.y()).arg(now.x()).arg(now.y())));
        }
    }

    void fKeyFitsTheTreeInEitherLayout_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("F") << int(Qt::Key_F);
        QTest::newRow("the same key in a Russian layout") << 0x410;
    }
    void fKeyFitsTheTreeInEitherLayout()
    {
        QFETCH(int, key);
        Window w;
        OpenSeven(w);
        TreeDrawingView* v = Drawing(w)->view();
        v->setFocus();
        v->setZoom(0.5);
        // Qt Test types only Latin keys: the Cyrillic one is sent as X11 gives it.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(char16_t(key))).toLower());
        QApplication::sendEvent(v, &press);
        QCOMPARE(v->zoom(), v->fittingZoom());
        QVERIFY(v->fittingZoom() != 0.5);
    }

    void theCurrentNodeIsDrawnWithoutTheFocus()
    {
        Window w;
        OpenSeven(w);
        TreeDrawingView* v = Drawing(w)->view();
        w->activateWindow();
        w->TreeView1->setFocus();
        QTRY_VERIFY(!v->hasFocus());
        const auto paint = [v](bool showCurrent) {
            QImage image(v->viewport()->size(), QImage::Format_RGB32);
            QPainter p(&image);
            v->paintFrame(p, v->viewFrame(), showCurrent);
            return image;
        };
        const QImage with = paint(true), without = paint(false);
        const QRect around = v->nodeRect(v->current()).toAlignedRect().adjusted(-4, -4, 4, 4);
        QVERIFY(with.copy(around) != without.copy(around));
        QCOMPARE(with.copy(around.translated(around.width() * 3, 0)), without.copy(around.translated(around.width() * 3, 0)));
    }

    void smallerPoints()
    {
        Window w;
        OpenSeven(w);
        DrawingWindow* d = Drawing(w);
        TreeDrawingView* v = d->view();
        // Fit enlarges a small tree, up to 400%.
        d->resize(2000, 1400);
        QTRY_VERIFY(v->viewport()->width() > 1400);
        v->fitAll();
        QVERIFY2(v->zoom() > 1 && v->zoom() <= TreeDrawingView::MaxFit, qPrintable(QString::number(v->zoom())));
        // The SVG's keys are as large as the screen's.
        QTemporaryDir dir;
        QCOMPARE(d->saveTo(dir.filePath("tree.svg"), true), QString());
        QFile svg(dir.filePath("tree.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(svg.readAll());
        const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("font-size=\"([0-9.]+)\"")).match(text);
        QVERIFY2(size.hasMatch(), "no font size in the SVG");
        QCOMPARE(qRound(size.captured(1).toDouble()), QFontInfo(v->font()).pixelSize());
        // At the smallest size the status line's longest account is not cut.
        w.Type("-2147483648");
        w.Click(w->Button2);
        d->resize(d->minimumSize());
        auto* status = d->findChild<QLabel*>();
        QTRY_COMPARE(d->size(), d->minimumSize());
        QVERIFY2(status->height() >= status->heightForWidth(status->width()),
                 qPrintable(QStringLiteral("%1 < %2").arg(status->height()).arg(status->heightForWidth(status->width()))));
    }

    void aLargeTreeFittedShowsItsShape()
    {
        Window w;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        std::vector<int> keys;
        std::mt19937 rng(5);
        std::set<int> seen;
        while (keys.size() < 100000)
            if (const int k = int(rng() % 10000000); seen.insert(k).second)
                keys.push_back(k);
        w.SetGrid(keys);
        w.Click(w->Button1);
        QTest::keyClick(w->Edit1, Qt::Key_T, Qt::ControlModifier);
        TreeDrawingView* v = Drawing(w)->view();
        v->fitAll();
        QCOMPARE(v->detail(), TreeDrawingDetail::Silhouette);
        QImage frame(v->viewport()->size(), QImage::Format_RGB32);
        {
            QPainter p(&frame);
            v->paintFrame(p, v->viewFrame(), false);
        }
        // Ink in most columns across the tree's width, and rows of different depths.
        const QRgb base = v->palette().color(QPalette::Base).rgb();
        int inked = 0, lowest = 0;
        for (int x = 0; x < frame.width(); ++x)
            for (int y = frame.height() - 1; y >= 0; --y)
                if (frame.pixel(x, y) != base) {
                    ++inked;
                    lowest = std::max(lowest, y);
                    break;
                }
        QVERIFY2(inked > frame.width() * 3 / 4, qPrintable(QString::number(inked)));
        QVERIFY(lowest > frame.height() / 2);
        // The start shows the root at 100% when the whole is not legible.
        v->showStart();
        QCOMPARE(v->zoom(), 1.0);
        QVERIFY(v->viewport()->rect().contains(v->nodeRect(v->layout().root()).toAlignedRect()));
    }
};

BSTREE_TEST_MAIN(DrawingZoomTest)
#include "tst_drawingzoom.moc"
