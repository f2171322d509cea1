// What each step shows in the drawing window: the code panel's lit line and the sentence
// at each kind of step, each step's tree forward and back, what stands apart in Delete, an
// outline item meeting the drawing between the steps, the glide between a step's places,
// the room the drawing keeps while the steps change the tree, and Set's counter and error
// box on a fixture worked by hand.
#include "drawingstepshelpers.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <climits>

#include "samples.h"
#include "steps/steprecord.h"
#include "widgets/steps/treestepscode.h"

class DrawingStepsDrawnTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Played steps are a screen reader's only when one is active: these tests expect
        // the steps to play, so none may be.
        QVERIFY(!QAccessible::isActive());
    }

    // Each kind of step: the code panel shows the routine with the step's line lit and the
    // counters, the sentence is under the bar, and the drawing shows the step's tree and
    // current node; going back, each step's tree comes back exactly.
    void eachStepShowsItsTreeItsLineAndItsSentence_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        const QStringList seven = NumberTexts(SevenKeys);
        QTest::newRow("Find, found") << seven << "Button2" << "60";
        QTest::newRow("Find, missing") << seven << "Button2" << "45";
        QTest::newRow("Add") << seven << "Button9" << "45";
        QTest::newRow("Add, a duplicate") << seven << "Button9" << "40";
        QTest::newRow("Delete, a leaf") << seven << "Button7" << "20";
        QTest::newRow("Delete, one child") << QStringList{"50", "30", "20", "70"} << "Button7" << "30";
        QTest::newRow("Delete, two children") << seven << "Button7" << "50";
        QTest::newRow("Delete, two children, a deeper predecessor")
            << QStringList{"50", "30", "70", "20", "40", "45", "42"} << "Button7" << "50";
        QTest::newRow("Delete, missing") << seven << "Button7" << "45";
        QTest::newRow("Set, a duplicate and a bad row") << QStringList{"5", "3", "8", "3", "1x", "9"} << "Button1" << "";
        QTest::newRow("pre-order") << seven << "Button3" << "";
        QTest::newRow("in-order") << seven << "Button10" << "";
        QTest::newRow("post-order") << seven << "Button11" << "";
        QTest::newRow("Balance") << QStringList{"1", "2", "3", "4", "5"} << "Button4" << "";
        QTest::newRow("DeleteAll") << seven << "Button8" << "";
    }
    void eachStepShowsItsTreeItsLineAndItsSentence()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, button);
        QFETCH(QString, key);
        Window w;
        BoxRecorder boxes;
        OpenSteps(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        w.SetGrid(rows);
        if (button != QLatin1String("Button1"))
            w.Click(w->Button1);
        QTest::keyClick(d->view(), Qt::Key_Space);  // the steps of Set, paused
        if (!key.isEmpty())
            w.Type(key);
        // Qt 6.8 finds children only by a class that declares Q_OBJECT, which TButton does not.
        auto* pressed = static_cast<TButton*>(w->findChild<QPushButton*>(button));
        QVERIFY2(pressed, qPrintable(button));
        w.Click(pressed);
        QTest::keyClick(d->view(), Qt::Key_Space);
        QVERIFY(!s->playing());
        const TreeSteps& m = s->model();
        QVERIFY(m.count() > 1);
        QCOMPARE(m.current(), 0);
        const QListWidget* code = s->code()->lines();
        std::vector<QString> trees, marked;
        for (int k = 0; k < m.count(); ++k) {
            if (k > 0)
                QTest::keyClick(d->view(), Qt::Key_Period);
            const QString at = QStringLiteral("step %1: %2").arg(k).arg(m.sentence(k));
            QVERIFY2(m.current() == k, qPrintable(at));
            QCOMPARE(s->sentenceLabel()->text(), m.sentence(k));
            QCOMPARE(code->count(), m.code().size());
            for (int i = 0; i < code->count(); ++i)
                QCOMPARE(code->item(i)->text(), m.code().at(i));
            QCOMPARE(s->code()->litLine(), m.codeLine(k));
            QVERIFY2(m.codeLine(k) >= 0 && m.codeLine(k) < code->count(), qPrintable(at));
            // The lit line, and it alone, in the highlight colour.
            for (int i = 0; i < code->count(); ++i)
                QVERIFY2((code->item(i)->background() == code->palette().brush(QPalette::Active, QPalette::Highlight)) ==
                             (i == m.codeLine(k)),
                         qPrintable(at + QStringLiteral(", line %1").arg(i)));
            // Comparisons are counted where the routine compares keys, and only there.
            const bool compares = button == QLatin1String("Button1") || button == QLatin1String("Button2") ||
                                  button == QLatin1String("Button7") || button == QLatin1String("Button9");
            QVERIFY2(compares ? s->code()->countersText().startsWith(QStringLiteral("Comparisons so far: %1\n").arg(m.comparisons()))
                              : s->code()->countersText().startsWith(QStringLiteral("Depth: ")),
                     qPrintable(s->code()->countersText()));
            QCOMPARE(Drawn(d), Modelled(m, m.root()));
            // The step's node framed, the last step's too, and the path from the root to it;
            // or, standing apart, the node framed there.
            if (const TreeSteps::Node* n = m.currentNode(); n && m.depth() >= 0) {
                QVERIFY2(CurrentKey(d) == n->key, qPrintable(at + QStringLiteral(": %1 framed").arg(CurrentKey(d))));
                QList<int> path;
                for (const TreeSteps::Node* p : m.path())
                    path << p->key;
                QVERIFY2(PathKeys(d) == path, qPrintable(at + QStringLiteral(": ") + Marked(d)));
                QVERIFY2(d->view()->marks().missing == m.offTree(), qPrintable(at));
            } else if (n && m.apartNode() == n) {
                QVERIFY2(d->view()->stepOverlay().apartLit, qPrintable(at));
            }
            trees.push_back(Drawn(d));
            marked.push_back(Marked(d));
        }
        // The last step is the result, drawn as without steps.
        QCOMPARE(trees.back(), Rooted(Root));
        QCOMPARE(s->bar()->positionText(), m.title() + QStringLiteral(": step %1 of %1").arg(m.count()));
        // Back, each step shows what it showed forward: its tree, its frame, its path.
        for (int k = m.count() - 1; k-- > 0;) {
            QTest::keyClick(d->view(), Qt::Key_Comma);
            QCOMPARE(m.current(), k);
            QCOMPARE(Drawn(d), trees[static_cast<std::size_t>(k)]);
            QCOMPARE(Marked(d), marked[static_cast<std::size_t>(k)]);
            QCOMPARE(s->sentenceLabel()->text(), m.sentence(k));
        }
        // Reached at once from the first, the last step is as reached one step at a time.
        QTest::keyClick(d->view(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(Marked(d), marked.back());
        QTest::keyClick(d->view(), Qt::Key_Home, Qt::ControlModifier);
        // The listings and Balance write their strip: the keys so far, the newest lit.
        if (m.stripSize() > 0 || button == QLatin1String("Button4") || button == QLatin1String("Button3") ||
            button == QLatin1String("Button10") || button == QLatin1String("Button11")) {
            QTest::keyClick(d->view(), Qt::Key_Period);
            QVERIFY(s->strip()->isVisible());
            QVERIFY2(s->strip()->text().contains(QStringLiteral(">&nbsp;%1&nbsp;<").arg(m.stripKey(m.stripLit()))),
                     qPrintable(s->strip()->text()));
        } else {
            QVERIFY(!s->strip()->isVisible());
        }
    }

    void deleteShowsTheNodeApartAndTheLinksPending()
    {
        Window w;
        OpenSteps(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        RunCommand(w, w->Button7, QStringLiteral("50"));
        QTest::keyClick(d->view(), Qt::Key_Space);
        QStringList seen;
        for (int k = 0; k < s->model().count(); ++k) {
            s->go(k);
            const TreeDrawingView::StepOverlay& o = d->view()->stepOverlay();
            QString links;
            for (const TreeDrawingView::StepOverlay::Link& l : o.links)
                links += QStringLiteral(" %1>%2")
                             .arg(l.from < 0 ? QStringLiteral("apart") : QString::number(d->view()->layout().at(l.from).key),
                                  l.to < 0 ? QStringLiteral("apart") : QString::number(d->view()->layout().at(l.to).key));
            seen << (o.hasApart ? QString::number(o.apartKey) : QStringLiteral("-")) + links;
        }
        // 40 leaves the tree when 30 lets go of it and stands apart, holding the links it
        // was given, until it takes 50's place; then 50 stands apart until it is released.
        QCOMPARE(seen, QStringList({"-", "-", "-", "-", "-", "-", "- 40>70", "40 apart>70", "40 apart>70 apart>30",
                                    "50 apart>30 apart>70", "-"}));
        QVERIFY(d->view()->apartRect().isNull());
        s->go(7);
        QVERIFY(d->view()->apartRect().isValid());
        // The step that works on the node apart frames it there: the ring just outside its
        // box is drawn, as it is not while another node is the step's.
        const auto ring = [d] {
            const QImage image = d->view()->viewport()->grab().toImage();
            const qreal ratio = image.devicePixelRatio();
            const QRect outer = d->view()->apartRect().adjusted(-3, -3, 3, 3).toAlignedRect();
            const QRect inner = d->view()->apartRect().adjusted(-1, -1, 1, 1).toAlignedRect();
            const QRgb base = d->view()->palette().color(QPalette::Base).rgb();
            int drawn = 0;
            for (int y = outer.top(); y <= outer.bottom(); ++y)
                for (int x = outer.left(); x <= outer.right(); ++x)
                    if (!inner.contains(x, y) && image.pixel(QPoint(x, y) * ratio) != base)
                        ++drawn;
            return drawn;
        };
        // (The dashed links cross the ring: a few pixels, one link more at the next step.)
        QVERIFY(!d->view()->stepOverlay().apartLit);
        const int unframed = ring();
        s->go(8);
        QVERIFY2(s->model().sentence().startsWith(QStringLiteral("Set the left link of 40")), qPrintable(s->model().sentence()));
        QVERIFY(d->view()->stepOverlay().apartLit);
        QVERIFY2(ring() >= unframed + 40, qPrintable(QStringLiteral("the ring round 40 apart has %1 pixels drawn, %2 "
                                                                    "while unframed").arg(ring()).arg(unframed)));
    }

    void anOutlineItemMeetsTheDrawingByItsPlaceBetweenTheSteps()
    {
        // The item's text is edited to another key of the tree: the drawing still takes the
        // node the item stands for, between the steps and at their end, and back.
        Window w;
        OpenSteps(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        RunCommand(w, w->Button2, QStringLiteral("45"));
        QTest::keyClick(d->view(), Qt::Key_Space);
        s->go(1);
        QVERIFY(s->between());
        // The outline: 50, under it 70 (80, 60) then 30 (40, 20).
        TTreeNode* thirty = w->TreeView1->Items->GetFirstNode()->Item(1);
        QCOMPARE(thirty->Text(), QStringLiteral("30"));
        thirty->SetText(QStringLiteral("80"));
        for (const bool between : {true, false}) {
            if (!between)
                s->last();
            QCOMPARE(s->between(), between);
            w->TreeView1->setCurrentIndex(w->TreeView1->indexOf(w->TreeView1->Items->GetFirstNode()));
            QCOMPARE(CurrentKey(d), 50);
            w->TreeView1->setCurrentIndex(w->TreeView1->indexOf(thirty));
            QCOMPARE(CurrentKey(d), 30);
            d->view()->setCurrent(d->view()->layout().find(50));
            d->view()->setCurrent(d->view()->layout().find(30));
            QCOMPARE(w->TreeView1->ItemAt(w->TreeView1->currentIndex()), thirty);
        }
    }

    // A step that moves nodes glides them to their places: a frame mid-way is neither the
    // step before nor the step landed, the frames change as the nodes go, and the step's
    // marks go with them. The marks are what the drawing paints in the highlight colour
    // (the path, the current node's frame, the links pending), so a frame mid-way has
    // about as many pixels of it as the landed step: at least half (the dashed links
    // lengthen and shorten as their ends move).
    void aGlideShowsThePlacesBetweenAndKeepsTheMarks()
    {
        Window w;
        OpenSteps(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        // The slowest speed, so that a loaded machine still paints several frames mid-way.
        while (s->bar()->speed() > 0.25)
            QTest::keyClick(d->view(), Qt::Key_BracketLeft);
        RunCommand(w, w->Button7, QStringLiteral("50"));
        QTest::keyClick(d->view(), Qt::Key_Space);
        QVERIFY(!s->playing());
        QWidget* viewport = d->view()->viewport();
        const QRgb lit = d->view()->palette().color(QPalette::Highlight).rgb();
        const auto litPixels = [lit](const QImage& image) {
            int n = 0;
            for (int y = 0; y < image.height(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    n += qRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])) == qRgb(qRed(lit), qGreen(lit), qBlue(lit));
            }
            return n;
        };
        QStringList glided;
        for (int k = 1; k < s->model().count(); ++k) {
            const QString tree = Drawn(d);
            const QImage before = viewport->grab().toImage();
            QTest::keyClick(d->view(), Qt::Key_Period);
            QCOMPARE(s->model().current(), k);
            const QString at = QStringLiteral("step %1: %2").arg(k).arg(s->model().sentence(k));
            // Where the step changes the tree, its nodes in sight move: it glides.
            if (Drawn(d) == tree) {
                QVERIFY2(!d->view()->gliding(), qPrintable(at));
                continue;
            }
            QVERIFY2(d->view()->gliding(), qPrintable(at));
            glided << QString::number(k);
            std::vector<QImage> between;
            while (d->view()->gliding()) {
                QTest::qWait(40);
                if (d->view()->gliding())
                    between.push_back(viewport->grab().toImage());
            }
            const QImage after = viewport->grab().toImage();
            QVERIFY2(between.size() >= 2, qPrintable(at));
            int inBetween = 0;
            for (const QImage& frame : between)
                inBetween += frame != before && frame != after;
            QVERIFY2(inBetween >= 2, qPrintable(at + QStringLiteral(": %1 frames mid-way").arg(inBetween)));
            QVERIFY2(between.front() != between.back(), qPrintable(at));
            const int landed = litPixels(after);
            QVERIFY2(landed > 0, qPrintable(at));
            for (const QImage& frame : between)
                QVERIFY2(2 * litPixels(frame) >= landed,
                         qPrintable(at + QStringLiteral(": %1 pixels of the marks mid-way, %2 landed").arg(litPixels(frame)).arg(landed)));
        }
        // 40 leaves the tree, and takes 50's place.
        QCOMPARE(glided, QStringList({"7", "9"}));
    }

    // While a command's steps hang and take away leaves, the drawing keeps the largest of
    // their extents: scrolled to the end of a chain, a step back into Set moves no node in
    // sight; Delete's last step keeps the room of the tree before; the next command's
    // drawing is of its own tree.
    void theNodesInSightStayWhileTheStepsChangeTheTree()
    {
        Window w;
        OpenSteps(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        TreeDrawingView* view = d->view();
        std::vector<int> chain;
        for (int i = 0; i < 80; ++i)
            chain.push_back(i);
        w.SetGrid(chain);
        w.Click(w->Button1);
        QTRY_COMPARE(s->bar()->positionText(), QStringLiteral("Set: step 82 of 82"));
        view->zoomActual();
        QScrollBar* h = view->horizontalScrollBar();
        QScrollBar* v = view->verticalScrollBar();
        h->setValue(h->maximum());
        v->setValue(v->maximum());
        const QSize range(h->maximum(), v->maximum());
        const QPoint at(h->value(), v->value());
        const auto placeOf = [view](int key) { return view->nodeRect(view->layout().find(key)); };
        const QRectF place = placeOf(75);
        QTest::keyClick(view, Qt::Key_Comma);
        QCOMPARE(view->layout().find(79), -1);
        QCOMPARE(QPoint(h->value(), v->value()), at);
        QCOMPARE(placeOf(75), place);
        // Further up, the view may follow the step's node; the room stays.
        QTest::keyClick(view, Qt::Key_Comma);
        QTest::keyClick(view, Qt::Key_Comma);
        QCOMPARE(view->layout().find(77), -1);
        QCOMPARE(QSize(h->maximum(), v->maximum()), range);
        // Delete's steps end on the tree without the key, in the room the tree before had.
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        RunCommand(w, w->Button7, QStringLiteral("79"));
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(view->layout().find(79), -1);
        QCOMPARE(QSize(h->maximum(), v->maximum()), range);
        RunCommand(w, w->Button2, QStringLiteral("0"));
        QVERIFY(h->maximum() < range.width() && v->maximum() < range.height());
    }

    // Set of a fixture worked by hand: a duplicate row is told and skipped, the first row
    // that is not a number stops Set with the error box (the rows after it are not read),
    // and the counter adds each row's descent from the root: 3 against 5 (1), 8 against 5
    // (1), 3 against 5 and 3 (2).
    void setCountsEachDescentAndStopsAtTheFirstBadRow()
    {
        Window w;
        OpenSteps(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        QTest::keyClick(d->view(), Qt::Key_Space);
        w.SetGrid(QStringList{"5", "3", "8", "3", "1x", "9"});
        const std::size_t boxes = BoxesShown(w);
        w.Click(w->Button1);
        QCOMPARE(BoxesShown(w), boxes + 1);
        QCOMPARE(w.recorder.boxes.back().Text, QStringLiteral("'1x' is not a valid integer value."));
        QCOMPARE(Rooted(Root), QStringLiteral("5(3,8)"));
        QTest::keyClick(d->view(), Qt::Key_Space);
        QVERIFY(!s->playing());
        struct Step {
            const char* sentence;
            const char* tree;
            int comparisons;
            const char* depth;
        };
        const Step expected[] = {
            {"Set: build a new tree from the grid's rows, the top row first", "50(30(20,40),70(60,80))", 0, "0"},
            {"Release the old tree", "-", 0, "-"},
            {"Row 0: 5 becomes the root", "5", 0, "0"},
            {"Row 1: 3 goes down from the root to depth 1 and hangs as the left child of 5", "5(3,-)", 1, "1"},
            {"Row 2: 8 goes down from the root to depth 1 and hangs as the right child of 5", "5(3,8)", 2, "1"},
            {"Row 3: 3 is there already: Duplicate Key!", "5(3,8)", 4, "1"},
            {"Row 4: \"\u20681x\u2069\" is not a number: Set stops, and the tree keeps the rows before it", "5(3,8)", 4,
             "-"},
        };
        const TreeSteps& m = s->model();
        QCOMPARE(m.count(), int(std::size(expected)));
        for (int k = 0; k < m.count(); ++k) {
            s->go(k);
            const Step& e = expected[k];
            QCOMPARE(s->sentenceLabel()->text(), QString::fromUtf8(e.sentence));
            QCOMPARE(Drawn(d), QString::fromUtf8(e.tree));
            QCOMPARE(s->code()->countersText(),
                     QStringLiteral("Comparisons so far: %1\nDepth: %2").arg(e.comparisons).arg(QLatin1String(e.depth)));
        }
    }
};

BSTREE_TEST_MAIN(DrawingStepsDrawnTest)
#include "tst_drawingstepsdrawn.moc"
