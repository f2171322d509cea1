// A step taken out of the drawing window as a teacher takes it to a slide: the copy and the
// save at a step show the step's marks and its caption, the status line names the step, and
// "Save all steps..." writes a numbered file a step, all or none.
#include "helpers.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <climits>

#include "fullstorage.h"
#include "samples.h"
#include "widgets/drawing/treedrawingview.h"
#include "widgets/steps/treestepsbar.h"
#include "widgets/steps/treestepscode.h"
#include "window/drawingsteps.h"
#include "window/drawingwindow.h"

namespace {

DrawingWindow* Drawing(Window& w) { return w->findChild<DrawingWindow*>(); }

QStringList Files(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The plain drawing of the tree the view shows now, without marks, as the window writes it
// without steps.
QImage Plain(DrawingWindow* d)
{
    bool whole = false;
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!d->writeImage(png, false, d->view()->exportFrame(d->devicePixelRatioF(), &whole)).isEmpty())
        return {};
    QImage image = QImage::fromData(png.data(), "PNG").convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(d->devicePixelRatioF());
    return image;
}

// Where plain lies in the top of image, across: the column where the most pixels agree.
int Across(const QImage& image, const QImage& plain)
{
    int best = -1;
    qint64 bestSame = -1;
    for (int dx = 0; dx + plain.width() <= image.width(); ++dx) {
        qint64 same = 0;
        for (int y = 0; y < plain.height(); y += 2)
            for (int x = 0; x < plain.width(); x += 2)
                same += image.pixel(dx + x, y) == plain.pixel(x, y);
        if (same > bestSame) {
            bestSame = same;
            best = dx;
        }
    }
    return best;
}

bool HasInk(const QImage& image, const QRect& r, QRgb background)
{
    const QRect in = r.intersected(image.rect());
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x)
            if (image.pixel(x, y) != background)
                return true;
    return false;
}

}  // namespace

class StepExportTest : public QObject {
    Q_OBJECT

private:
    // The seven keys, the drawing open, "Delete 50" run with its steps, paused at the first.
    void deleteFifty(Window& w)
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        w.SetGrid(SevenKeys);
        w.Click(w->Button1);
        QTest::keyClick(w->Edit1, Qt::Key_T, Qt::ControlModifier);
        DrawingWindow* d = Drawing(w);
        QVERIFY(d->isVisible());
        w.Type(QStringLiteral("50"));
        w.Click(w->Button7);
        d->steps()->first();
        QCOMPARE(d->steps()->model().count(), 11);
    }

private slots:
    // Steps 7 to 10 of "Delete 50": the links pending, 40 apart, then 50 apart.
    void aCopiedStepDiffersFromThePlainTreeWhereItsMarksAre_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("a link pending") << 6 << "Set the right link of 40 to 70, the right child of 50";
        QTest::newRow("40 apart") << 7 << "Set the right link of 30 to none, as 40 has no left child: 40 leaves the tree";
        QTest::newRow("40 apart, two links") << 8 << "Set the left link of 40 to 30, the left child of 50";
        QTest::newRow("50 apart") << 9 << "40 becomes the root in place of 50";
    }
    void aCopiedStepDiffersFromThePlainTreeWhereItsMarksAre()
    {
        QFETCH(int, step);
        QFETCH(QString, sentence);
        Window w;
        deleteFifty(w);
        DrawingWindow* d = Drawing(w);
        d->steps()->go(step);
        QCOMPARE(d->steps()->sentenceLabel()->text(), sentence);
        d->copyImage();
        QVERIFY2(d->statusText().endsWith(QStringLiteral(". Copied step %1 of 11").arg(step + 1)),
                 qPrintable(d->statusText()));
        // Its words beside the image: where it is, its sentence, its line of code.
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("Delete 50: step %1 of 11\n%2\n%3")
                     .arg(step + 1)
                     .arg(sentence, d->steps()->code()->litText().trimmed()));
        const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        const QImage plain = Plain(d);
        QVERIFY(!copied.isNull() && !plain.isNull());
        const qreal ratio = d->devicePixelRatioF();
        const QPalette& palette = d->view()->palette();
        const QRgb base = palette.color(QPalette::Base).rgb(), lit = palette.color(QPalette::Highlight).rgb();
        const int dx = Across(copied, plain);
        QVERIFY(dx >= 0);

        // Where the marks are, in the copy: the nodes on the path and the current node
        // (with their edges and frames), the links pending, the node apart left of the tree.
        const TreeDrawingLayout& l = d->view()->layout();
        bool whole = false;
        const TreeDrawingFrame frame = d->view()->exportFrame(1, &whole);
        const auto inCopy = [&](const QRectF& content) {
            return QRectF((content.topLeft() - frame.offset) * ratio + QPointF(dx, 0), content.size() * ratio)
                .toAlignedRect();
        };
        const TreeDrawingView::StepOverlay& overlay = d->view()->stepOverlay();
        const int margin = l.metrics().margin;
        const QRect apart = overlay.hasApart
                                ? QRect(0, 0, dx, int((margin + l.metrics().boxHeight + 4) * ratio))
                                : QRect();
        std::vector<QRect> marks;
        std::vector<int> nodes = d->view()->marks().path;
        nodes.push_back(d->view()->current());
        for (int i : nodes) {
            QRectF r = TreeDrawingBox(l, i).adjusted(-5, -5, 5, 5);
            if (l.at(i).parent >= 0)
                r = r.united(TreeDrawingBox(l, l.at(i).parent));
            marks.push_back(inCopy(r));
        }
        std::vector<QRect> links;
        for (const TreeDrawingView::StepOverlay::Link& link : overlay.links) {
            QRect r = apart;
            for (int end : {link.from, link.to})
                r = r.united(end < 0 ? apart : inCopy(TreeDrawingBox(l, end)));
            links.push_back(r.adjusted(-3, -3, 3, 3));
        }
        // Every pixel of the drawing that differs from the plain tree is on a mark; each
        // link pending has pixels of the highlight where the plain tree has none.
        std::vector<bool> linkSeen(links.size(), false);
        int differ = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < copied.width(); ++x) {
                const bool inPlain = x >= dx && x < dx + plain.width();
                const QRgb was = inPlain ? plain.pixel(x - dx, y) : base;
                if (copied.pixel(x, y) == was)
                    continue;
                ++differ;
                const QPoint p(x, y);
                bool onNode = apart.contains(p);
                for (const QRect& r : marks)
                    onNode |= r.contains(p);
                bool onMark = onNode;
                // A link is seen by its highlight away from the lit nodes and edges.
                for (std::size_t i = 0; i < links.size(); ++i)
                    if (links[i].contains(p)) {
                        onMark = true;
                        linkSeen[i] = linkSeen[i] || (!onNode && copied.pixel(x, y) == lit && was != lit);
                    }
                if (!onMark)
                    QFAIL(qPrintable(QStringLiteral("the copy differs from the plain tree at (%1, %2), on no mark")
                                         .arg(x)
                                         .arg(y)));
            }
        QVERIFY(differ > 0);
        // The current node framed: beside its box, left, where no edge runs; unless the step
        // works on the node standing apart, which has the frame instead, as on screen.
        const QRectF box = TreeDrawingBox(l, d->view()->current());
        const QRect beside = inCopy(QRectF(box.left() - 4, box.top() + 2, 3, box.height() - 4));
        bool framed = false;
        for (int y = beside.top(); y <= beside.bottom(); ++y)
            for (int x = beside.left(); x <= beside.right(); ++x)
                framed |= copied.pixel(x, y) != plain.pixel(x - dx, y);
        QCOMPARE(framed, !overlay.apartLit);
        for (std::size_t i = 0; i < links.size(); ++i)
            QVERIFY2(linkSeen[i], qPrintable(QStringLiteral("link %1 is not drawn").arg(i)));
        // The node apart is drawn left of the tree, where the plain tree has nothing.
        QCOMPARE(HasInk(copied, apart, base), overlay.hasApart);
        QCOMPARE(dx > 0, overlay.hasApart || copied.width() > plain.width());
        // The caption under the drawing; its text in the SVG.
        QVERIFY(copied.height() > plain.height() + QFontMetrics(d->font()).height() * ratio);
        QVERIFY(HasInk(copied, QRect(0, plain.height(), copied.width(), copied.height() - plain.height()), base));
        QTemporaryDir dir;
        bool partial = true;
        QCOMPARE(d->saveTo(dir.filePath("step.svg"), true, &partial), QString());
        QVERIFY(!partial);
        QFile svg(dir.filePath("step.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(svg.readAll());
        for (const QString& word : sentence.split(QLatin1Char(' ')))
            QVERIFY2(text.contains(word.toHtmlEscaped()), qPrintable(word));
    }

    void theCodeLineAndTheStripGoUnderTheStep()
    {
        Window w;
        deleteFifty(w);
        DrawingWindow* d = Drawing(w);
        d->steps()->go(4);
        const QString line = d->steps()->code()->litText().left(12).toHtmlEscaped();
        QVERIFY(!line.isEmpty());
        QTemporaryDir dir;
        QCOMPARE(d->saveTo(dir.filePath("code.svg"), true), QString());
        d->steps()->bar()->showCodeBox()->setChecked(false);
        QCOMPARE(d->saveTo(dir.filePath("nocode.svg"), true), QString());
        const auto read = [&dir](const char* name) {
            QFile f(dir.filePath(name));
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        for (const char* name : {"code.svg", "nocode.svg"})
            QVERIFY2(read(name).contains(QStringLiteral("Go right, to 40")), name);
        QVERIFY(read("code.svg").contains(line));
        QVERIFY(!read("nocode.svg").contains(line));
        // A listing's step: the keys written so far under the drawing, the newest lit.
        w.Click(w->Button3);
        d->steps()->first();
        d->steps()->go(3);
        QVERIFY(!d->steps()->strip()->isHidden());
        QCOMPARE(d->saveTo(dir.filePath("list.svg"), true), QString());
        QVERIFY(read("list.svg").contains(QStringLiteral("Written:")));
    }

    // At the last step and without steps, a copy is the plain tree, as it always was.
    void atTheLastStepAndWithoutStepsACopyIsThePlainTree()
    {
        Window w;
        deleteFifty(w);
        DrawingWindow* d = Drawing(w);
        for (const bool steps : {true, false}) {
            if (steps)
                d->steps()->last();
            else
                d->steps()->bar()->showStepsBox()->setChecked(false);
            d->copyImage();
            QVERIFY2(d->statusText().endsWith(QStringLiteral("Copied the whole tree at 100%")),
                     qPrintable(d->statusText()));
            QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), Plain(d));
            QVERIFY(QApplication::clipboard()->text().isEmpty());
        }
    }

    void allStepsAreSavedAFileAStepInOrder_data()
    {
        QTest::addColumn<bool>("svg");
        QTest::newRow("PNG") << false;
        QTest::newRow("SVG") << true;
    }
    void allStepsAreSavedAFileAStepInOrder()
    {
        QFETCH(bool, svg);
        Window w;
        deleteFifty(w);
        DrawingWindow* d = Drawing(w);
        d->steps()->go(4);
        QTemporaryDir dir;
        QCOMPARE(d->saveStepsTo(dir.path(), svg), QString());
        const QString suffix = svg ? QStringLiteral(".svg") : QStringLiteral(".png");
        QStringList names;
        for (int k = 1; k <= 11; ++k)
            names << QStringLiteral("delete-50-%1").arg(k, 2, 10, QLatin1Char('0')) + suffix;
        QCOMPARE(Files(dir.path()), names);
        QVERIFY2(d->statusText().endsWith(QStringLiteral(". Saved 11 steps, delete-50-01%1 to delete-50-11%1, in %2")
                                              .arg(suffix, dir.path())),
                 qPrintable(d->statusText()));
        // Back on the step it was on.
        QCOMPARE(d->steps()->model().current(), 4);
        QCOMPARE(d->view()->stepOverlay().links.size(), std::size_t(0));
        // Each file is its step as copied, the last one captioned too.
        for (int k = 0; k < 11; ++k) {
            d->steps()->go(k);
            const QString path = dir.filePath(names[k]);
            if (svg) {
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QString text = QString::fromUtf8(f.readAll());
                const QString first = d->steps()->sentenceLabel()->text().section(QLatin1Char(' '), 0, 1);
                QVERIFY2(text.contains(first.toHtmlEscaped()), qPrintable(names[k] + QStringLiteral(": ") + first));
                continue;
            }
            const QImage saved(path);
            QVERIFY2(!saved.isNull(), qPrintable(names[k]));
            if (k < 10) {
                d->copyImage();
                QCOMPARE(saved.size(), QApplication::clipboard()->image().size());
            } else {
                QVERIFY(saved.height() > Plain(d).height());
            }
        }
    }

    // A long command opens on its result, its steps not made: saving them makes them.
    void aLongCommandsStepsAreMadeToBeSaved()
    {
        Window w;
        deleteFifty(w);
        DrawingWindow* d = Drawing(w);
        std::vector<int> rows;
        for (int i = 0; i < 100; ++i)
            rows.push_back((i * 37) % 101);
        w.SetGrid(rows);
        w.Click(w->Button1);
        QVERIFY(!d->steps()->made());
        QVERIFY(d->saveStepsButton()->isEnabled());
        QTemporaryDir dir;
        QCOMPARE(d->saveStepsTo(dir.path(), true), QString());
        const QStringList files = Files(dir.path());
        QCOMPARE(files.size(), 102);
        QCOMPARE(files.front(), QStringLiteral("set-001.svg"));
        QCOMPARE(files.back(), QStringLiteral("set-102.svg"));
        QCOMPARE(d->steps()->model().current(), 101);
    }

    // A write refused midway (after some files were whole) leaves no file of the run, and
    // a file of the same name that was there before is as it was.
    void aRefusalMidwayLeavesNoFileOfTheRun_data()
    {
        QTest::addColumn<bool>("svg");
        QTest::addColumn<int>("whole");  // files that fit before the refusal
        QTest::newRow("PNG, the first refused") << false << 0;
        QTest::newRow("PNG, the fourth refused") << false << 3;
        QTest::newRow("SVG, the fourth refused") << true << 3;
        QTest::newRow("PNG, the last refused") << false << 10;
    }
    void aRefusalMidwayLeavesNoFileOfTheRun()
    {
        QFETCH(bool, svg);
        QFETCH(int, whole);
        Window w;
        deleteFifty(w);
        DrawingWindow* d = Drawing(w);
        QTemporaryDir sizes, dir;
        QCOMPARE(d->saveStepsTo(sizes.path(), svg), QString());
        const QStringList names = Files(sizes.path());
        qint64 room = 0;
        for (int k = 0; k < whole; ++k)
            room += QFileInfo(sizes.filePath(names[k])).size();
        room += QFileInfo(sizes.filePath(names[whole])).size() / 2;
        {
            QFile before(dir.filePath(names[1]));
            QVERIFY(before.open(QIODevice::WriteOnly));
            before.write("the teacher's own");
        }
        d->limitWrites(room);
        const QString error = d->saveStepsTo(dir.path(), svg, [](const QStringList&) { return true; });
        d->limitWrites(-1);
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.startsWith(names[whole] + QStringLiteral(": ")), qPrintable(error));
        QCOMPARE(Files(dir.path()), QStringList{names[1]});
        QFile before(dir.filePath(names[1]));
        QVERIFY(before.open(QIODevice::ReadOnly));
        QCOMPARE(before.readAll(), QByteArray("the teacher's own"));
        QVERIFY2(d->statusText().contains(QStringLiteral("Steps not saved: ") + error + QStringLiteral("; none of their files is left")),
                 qPrintable(d->statusText()));
    }

    void filesOfTheSameNamesAreReplacedOnlyWhenAllowed()
    {
        Window w;
        deleteFifty(w);
        DrawingWindow* d = Drawing(w);
        QTemporaryDir dir;
        for (const char* name : {"delete-50-03.png", "delete-50-11.png"}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        QStringList asked;
        const QString status = d->statusText();
        QCOMPARE(d->saveStepsTo(dir.path(), false,
                                [&asked](const QStringList& there) {
                                    asked = there;
                                    return false;
                                }),
                 QString());
        QCOMPARE(asked, QStringList({"delete-50-03.png", "delete-50-11.png"}));
        QCOMPARE(Files(dir.path()), asked);
        QCOMPARE(QFileInfo(dir.filePath("delete-50-03.png")).size(), 3);
        QCOMPARE(d->statusText(), status);
        // Without a question to ask, they are kept too.
        QCOMPARE(d->saveStepsTo(dir.path(), false), QString());
        QCOMPARE(Files(dir.path()), asked);
        QCOMPARE(d->saveStepsTo(dir.path(), false, [](const QStringList&) { return true; }), QString());
        QCOMPARE(Files(dir.path()).size(), 11);
        QVERIFY(!QImage(dir.filePath("delete-50-03.png")).isNull());
    }

    // The same on a real disk that fills midway.
    void aDiskThatFillsMidwayKeepsNoFileOfTheRun()
    {
        QTemporaryDir dir;
        const QString full = FullFileSystem(dir.path(), 3 * 4096);
        if (full.isEmpty())
            QSKIP("needs root to mount a small file system");
        Window w;
        deleteFifty(w);
        DrawingWindow* d = Drawing(w);
        for (const bool svg : {false, true}) {
            QVERIFY(!d->saveStepsTo(full, svg).isEmpty());
            QCOMPARE(Files(full), QStringList{"filler"});
        }
        umount(full.toLocal8Bit().constData());
    }

    void theActionIsOffWithoutStepsAndBeyondAThousand()
    {
        Window w;
        deleteFifty(w);
        DrawingWindow* d = Drawing(w);
        QPushButton* button = d->saveStepsButton();
        QVERIFY(button->isEnabled());
        d->steps()->bar()->showStepsBox()->setChecked(false);
        QVERIFY(!button->isEnabled());
        QVERIFY(button->toolTip().contains(QStringLiteral("Show steps")));
        QTemporaryDir dir;
        QCOMPARE(d->saveStepsTo(dir.path(), false), QStringLiteral("there are no steps to save"));
        QVERIFY(Files(dir.path()).isEmpty());
        d->steps()->bar()->showStepsBox()->setChecked(true);
        // Find at the end of a chain of 1000 keys: 1001 steps.
        std::vector<int> chain;
        for (int i = 0; i < 1000; ++i)
            chain.push_back(i);
        w.SetGrid(chain);
        w.Click(w->Button1);
        w.Type(QStringLiteral("999"));
        w.Click(w->Button2);
        QCOMPARE(d->steps()->model().count(), 1001);
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->toolTip(), QStringLiteral("Find 999 has 1001 steps: at most 1000 can be saved an image a step"));
        QVERIFY(!d->saveStepsTo(dir.path(), false).isEmpty());
        QVERIFY(Files(dir.path()).isEmpty());
        // One fewer is saved.
        w.Type(QStringLiteral("998"));
        w.Click(w->Button2);
        QCOMPARE(d->steps()->model().count(), 1000);
        QVERIFY(button->isEnabled());
    }
};

QTEST_MAIN(StepExportTest)
#include "tst_stepexport.moc"
