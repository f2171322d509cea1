// The images the drawing window writes: PNG and SVG saved at the window's pixel density,
// the whole tree or what is on screen copied and saved, the limit on an image's size, and
// a save that fails (a bad path, a device that refuses, a full disk) leaving no file.
#include "drawinghelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <sys/mount.h>

#include "fullstorage.h"

class DrawingImagesTest : public QObject {
    Q_OBJECT

private slots:
    void savesPngAndSvgAndAFailureLeavesNothing()
    {
        Window w;
        OpenSeven(w);
        DrawingWindow* d = Drawing(w);
        QTemporaryDir dir;
        const TreeDrawingLayout& l = d->view()->layout();
        bool partial = true;
        QCOMPARE(d->saveTo(dir.filePath("tree.png"), false, &partial), QString());
        QVERIFY(!partial);
        QImage png(dir.filePath("tree.png"));
        QVERIFY(!png.isNull());
        // At the window's pixel density.
        const qreal ratio = d->devicePixelRatioF();
        QCOMPARE(png.size(), QSize(int(l.width()), int(l.fullHeight())) * ratio);
        // The root's box is drawn where the layout puts it: its border differs from the background.
        const QPoint corner(l.at(l.root()).x, l.rowTop(0) + l.metrics().boxHeight / 2);
        QVERIFY(png.pixel(corner * ratio) != png.pixel(QPoint(1, 1)));

        QCOMPARE(d->saveTo(dir.filePath("tree.svg"), true), QString());
        QFile svg(dir.filePath("tree.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray text = svg.readAll();
        QVERIFY(text.contains("<svg"));
        for (int key : Seven)
            QVERIFY2(text.contains(">" + QByteArray::number(key) + "<"), qPrintable(QString::number(key)));

        // A folder that is not there, and a folder where the file should go.
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        for (const QString& bad : {dir.filePath("missing/tree.png"), dir.filePath("folder")}) {
            const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            QVERIFY2(!d->saveTo(bad, false).isEmpty(), qPrintable(bad));
            QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
            QVERIFY(QDir(dir.filePath("folder")).isEmpty());
        }
    }

    void aSaveTheDeviceRefusesFails_data()
    {
        QTest::addColumn<bool>("svg");
        QTest::addColumn<int>("limit");
        QTest::newRow("PNG, nothing taken") << false << 0;
        QTest::newRow("PNG, cut short") << false << 300;
        QTest::newRow("SVG, nothing taken") << true << 0;
        QTest::newRow("SVG, cut short") << true << 300;
    }
    void aSaveTheDeviceRefusesFails()
    {
        QFETCH(bool, svg);
        QFETCH(int, limit);
        Window w;
        OpenSeven(w);
        DrawingWindow* d = Drawing(w);
        bool whole = false;
        const TreeDrawingFrame frame = d->view()->exportFrame(1, &whole);
        FullDevice full(limit);
        QVERIFY(!d->writeImage(full, svg, frame).isEmpty());
        FullDevice roomy(1 << 24);
        QCOMPARE(d->writeImage(roomy, svg, frame), QString());
    }

    // The same on a real full file system, where the last buffered write is the one refused.
    void aSaveOntoAFullDiskLeavesNoFile()
    {
        QTemporaryDir dir;
        const QString full = FullFileSystem(dir.path());
        if (full.isEmpty())
            QSKIP("needs root to mount a small file system");
        Window w;
        OpenSeven(w);
        DrawingWindow* d = Drawing(w);
        for (const char* name : {"tree.svg", "tree.png"}) {
            const QString path = full + QLatin1Char('/') + QLatin1String(name);
            QVERIFY2(!d->saveTo(path, QByteArray(name).endsWith("svg")).isEmpty(), name);
            QVERIFY2(!QFile::exists(path), name);
        }
        umount(full.toLocal8Bit().constData());
    }

    // The limit is on device pixels: at twice the density half the logical size fits.
    void theImageLimitIsInDevicePixels()
    {
        Window w;
        OpenSeven(w);
        std::vector<int> grid(300);
        for (int k = 0; k < 300; ++k)
            grid[size_t(k)] = k;
        w.SetGrid(grid);
        w.Click(w->Button1);
        w.Click(w->Button4);
        TreeDrawingView* v = Drawing(w)->view();
        const double wide = TreeDrawingBounds(v->layout(), v->marks()).width();
        QVERIFY2(wide > TreeDrawingView::MaxImageSide / 2 && wide <= TreeDrawingView::MaxImageSide, qPrintable(QString::number(wide)));
        bool whole = false;
        QCOMPARE(v->exportFrame(1, &whole).size.width(), int(std::ceil(wide)));
        QVERIFY(whole);
        QCOMPARE(v->exportFrame(2, &whole).size, v->viewport()->size());
        QVERIFY(!whole);
    }

    void copiesTheWholeTreeOrWhatIsOnScreen_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<bool>("whole");
        QTest::newRow("seven keys: the whole tree") << 7 << true;
        QTest::newRow("a chain of 3000: the screen") << 3000 << false;
    }
    void copiesTheWholeTreeOrWhatIsOnScreen()
    {
        QFETCH(int, keys);
        QFETCH(bool, whole);
        Window w;
        OpenSeven(w);
        std::vector<int> grid;
        for (int k = 0; k < keys; ++k)
            grid.push_back(keys == 7 ? Seven[static_cast<size_t>(k)] : k);
        w.SetGrid(grid);
        w.Click(w->Button1);
        DrawingWindow* d = Drawing(w);
        const TreeDrawingLayout& l = d->view()->layout();
        const qreal ratio = d->devicePixelRatioF();
        const QSize expected = whole ? QSize(int(l.width()), int(l.fullHeight())) : d->view()->viewport()->size();

        QTest::keyClick(d->view(), Qt::Key_C, Qt::ControlModifier);
        const QImage copied = QApplication::clipboard()->image();
        QCOMPARE(copied.size(), expected * ratio);
        QVERIFY2(d->statusText().contains(whole ? "Copied the whole tree" : "copied what is on screen"),
                 qPrintable(d->statusText()));

        QTemporaryDir dir;
        bool partial = whole;
        QCOMPARE(d->saveTo(dir.filePath("tree.png"), false, &partial), QString());
        QCOMPARE(partial, !whole);
        QCOMPARE(QImage(dir.filePath("tree.png")).size(), expected * ratio);
    }
};

BSTREE_TEST_MAIN(DrawingImagesTest)
#include "tst_drawingimages.moc"
