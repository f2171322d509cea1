// The steps bar and the code panel as a keyboard or screen-reader user and a reader of the
// window meet them: any step at once (the slider and the number box, Ctrl+G), a button at
// the end of the steps keeping the focus, the code panel giving its lit line to screen
// readers, the sentence read as itself, and the layout (wrapped code lines, the panel's
// share of a wide window, a right-to-left layout, the bar kept still, the opening size).
#include "helpers.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QScopeGuard>
#include <QLineEdit>

#include "widgets/drawing/treedrawingview.h"
#include "widgets/steps/treestepsbar.h"
#include "widgets/steps/treestepscode.h"
#include "window/drawingsteps.h"
#include "window/drawingwindow.h"

namespace {

using Action = TreeStepsBar::Action;

DrawingWindow* Drawing(Window& w) { return w->findChild<DrawingWindow*>(); }

// The leftmost column, in logical pixels, of row band [top, bottom) of image where a pixel
// is darker than the background, or -1.
int LeftmostInk(const QImage& image, int top, int bottom, QRgb background)
{
    const qreal ratio = image.devicePixelRatio();
    const int from = std::max(0, int(top * ratio)), to = std::min(int(bottom * ratio), image.height());
    for (int x = 0; x < image.width(); ++x)
        for (int y = from; y < to; ++y)
            if (qGray(image.pixel(x, y)) < qGray(background) - 60)
                return int(x / ratio);
    return -1;
}

}  // namespace

class StepsBarTest : public QObject {
    Q_OBJECT

private:
    // A shown main window with the seven keys set and the drawing open and active; then
    // Find 45 (five steps), paused on its first step.
    void openOnFind45(Window& w)
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        w.SetGrid(SevenKeys);
        w.Click(w->Button1);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QTest::keyClick(w->Edit1, Qt::Key_T, Qt::ControlModifier);
        DrawingWindow* d = Drawing(w);
        QVERIFY(d->isVisible());
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        QTRY_VERIFY(d->view()->hasFocus());
        w.Type(QStringLiteral("45"));
        w.Click(w->Button2);
        QTest::keyClick(d->view(), Qt::Key_Space);
        QVERIFY(!d->steps()->playing());
        QCOMPARE(d->steps()->model().count(), 5);
        QCOMPARE(d->steps()->model().current(), 0);
    }

private slots:
    void init() { QVERIFY(!QAccessible::isActive()); }

    void theSliderAndTheNumberBoxReachAnyStep()
    {
        Window w;
        openOnFind45(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        TreeStepsBar* bar = s->bar();
        QSlider* slider = bar->stepSlider();
        QSpinBox* box = bar->stepBox();
        QCOMPARE(slider->minimum(), 1);
        QCOMPARE(slider->maximum(), 5);
        QCOMPARE(box->maximum(), 5);
        QCOMPARE(box->text(), QStringLiteral("1 of 5"));
        // Both are named for screen readers, the box by its label too.
        QAccessibleInterface* slid = QAccessible::queryAccessibleInterface(slider);
        QAccessibleInterface* boxed = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(slid->role(), QAccessible::Slider);
        QCOMPARE(slid->text(QAccessible::Name), QStringLiteral("Step"));
        QCOMPARE(boxed->role(), QAccessible::SpinBox);
        QCOMPARE(boxed->text(QAccessible::Name), QStringLiteral("Go to step"));

        // The slider, while the steps play: they pause on the step reached, which is drawn,
        // written under the bar and told to screen readers.
        QTest::keyClick(d->view(), Qt::Key_Space);
        QVERIFY(s->playing());
        slider->setValue(4);
        QVERIFY(!s->playing());
        QCOMPARE(s->model().current(), 3);
        QCOMPARE(s->sentenceLabel()->text(), s->model().sentence(3));
        QCOMPARE(d->view()->stepNote(), s->model().sentence(3));
        QCOMPARE(box->value(), 4);
        QCOMPARE(bar->positionText(), QStringLiteral("Find 45: step 4 of 5"));
        // The keys move the slider with the steps.
        QTest::keyClick(d->view(), Qt::Key_Comma);
        QCOMPARE(slider->value(), 3);
        QCOMPARE(box->value(), 3);

        // Ctrl+G (Ctrl+П in a Russian layout) puts the focus in the box, its number selected:
        // a number typed and Enter go there.
        const struct {
            Qt::Key key;
            const char* typed;
            int step;
        } goes[] = {{Qt::Key_G, "5", 4}, {Qt::Key(0x41F), "2", 1}, {Qt::Key_G, "9", 1}};  // 9: the box refuses it
        for (const auto& go : goes) {
            d->view()->setFocus();
            QTRY_VERIFY(d->view()->hasFocus());
            if (go.key > 0xff) {
                QKeyEvent press(QEvent::KeyPress, go.key, Qt::ControlModifier, QString());
                QApplication::sendEvent(d->view(), &press);
            } else {
                QTest::keyClick(d->view(), go.key, Qt::ControlModifier);
            }
            QVERIFY2(box->hasFocus() || box->findChild<QLineEdit*>()->hasFocus(), go.typed);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(go.typed));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY2(s->model().current() == go.step, go.typed);
            // The last step's sentence is told with the end after it.
            QVERIFY2(d->view()->stepNote().startsWith(s->model().sentence(go.step)), go.typed);
            QCOMPARE(slider->value(), go.step + 1);
        }
        // The step keys work in the box as elsewhere.
        QVERIFY(box->hasFocus() || box->findChild<QLineEdit*>()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Period);
        QCOMPARE(s->model().current(), 2);
        QCOMPARE(box->value(), 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(s->model().current(), 0);
        // With no steps there is nothing to reach.
        bar->showStepsBox()->setChecked(false);
        QVERIFY(!slider->isEnabled());
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->text(), QStringLiteral("\u2013"));
        // On again, the next command's steps are counted from 1.
        bar->showStepsBox()->setChecked(true);
        w.Click(w->Button2);
        QCOMPARE(box->text(), QStringLiteral("1 of 5"));
        QCOMPARE(box->minimum(), 1);
    }

    // Play holding the focus when the steps go (Show steps off) is named for it, and named
    // plainly again once there are steps to play.
    void playWithNothingToPlayIsNamedSo()
    {
        Window w;
        openOnFind45(w);
        TreeStepsBar* bar = Drawing(w)->steps()->bar();
        QToolButton* play = bar->button(Action::PlayPause);
        play->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(play->hasFocus());
        bar->showStepsBox()->setChecked(false);
        QVERIFY(bar->inert(Action::PlayPause));
        QCOMPARE(QAccessible::queryAccessibleInterface(play)->text(QAccessible::Name), QStringLiteral("Play: No steps to play"));
        bar->showStepsBox()->setChecked(true);
        w.Click(w->Button2);
        QVERIFY(!bar->inert(Action::PlayPause));
        const QString name = QAccessible::queryAccessibleInterface(play)->text(QAccessible::Name);
        QVERIFY2(name == QStringLiteral("Play") || name == QStringLiteral("Pause"), qPrintable(name));
    }

    // Space on a button at the end of the steps leaves the focus on it, and it does
    // nothing there; once the focus leaves it, it is disabled as the others are.
    void aButtonKeepsTheFocusAtTheEndOfTheSteps_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("told");
        QTest::newRow("Step forward") << int(Action::Forward) << 0 << 4 << "At the last step";
        QTest::newRow("Last step") << int(Action::Last) << 1 << 4 << "At the last step";
        QTest::newRow("Step back") << int(Action::Back) << 3 << 0 << "At the first step";
        QTest::newRow("First step") << int(Action::First) << 2 << 0 << "At the first step";
    }
    void aButtonKeepsTheFocusAtTheEndOfTheSteps()
    {
        QFETCH(int, action);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, told);
        Window w;
        openOnFind45(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        TreeStepsBar* bar = s->bar();
        QToolButton* b = bar->button(Action(action));
        s->go(from);
        b->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(b->hasFocus());
        for (int presses = 0; s->model().current() != to; ++presses) {
            QVERIFY2(presses < 5, qPrintable(QString::number(s->model().current())));
            QTest::keyClick(b, Qt::Key_Space);
        }
        QVERIFY2(b->hasFocus(), QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        QVERIFY(bar->inert(Action(action)));
        QCOMPARE(QAccessible::queryAccessibleInterface(b)->text(QAccessible::Description), told);
        const QString name = QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name);
        QVERIFY2(name.endsWith(QStringLiteral(": ") + told), qPrintable(name));
        // Pressed again, it stays where it is.
        QTest::keyClick(b, Qt::Key_Space);
        QCOMPARE(s->model().current(), to);
        QVERIFY(b->hasFocus());
        // Away from it, it is disabled and out of the Tab order; a step away enables it again.
        QTest::keyClick(b, Qt::Key_Tab);
        QVERIFY(!b->hasFocus());
        QVERIFY(!b->isEnabled());
        QVERIFY(!bar->inert(Action(action)));
        s->go(2);
        QVERIFY(b->isEnabled());
        QCOMPARE(QAccessible::queryAccessibleInterface(b)->text(QAccessible::Description), b->toolTip());
        QVERIFY(!QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name).contains(told));
        // Another window taking the focus for a while does not disable it.
        s->go(to == 0 ? 1 : 3);
        b->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(b->hasFocus());
        s->go(to);
        QVERIFY(bar->inert(Action(action)));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QVERIFY(b->isEnabled());
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        QTRY_VERIFY(b->hasFocus());
    }

    // The lit line is the list's selection and, while the focus is elsewhere, its current
    // line, where the focus lands; the item and the list say it is lit. With the focus in
    // the list the current line is the reader's: the steps move only the selection.
    void theCodePanelGivesItsLitLineToScreenReaders()
    {
        Window w;
        openOnFind45(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        QListWidget* list = s->code()->lines();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
        QVERIFY(a);
        const auto check = [&](const char* when) {
            const int lit = s->model().codeLine();
            const QString at = QStringLiteral("%1, line %2").arg(QLatin1String(when)).arg(lit);
            QVERIFY2(lit >= 0, qPrintable(at));
            for (int i = 0; i < list->count(); ++i) {
                QAccessibleInterface* item = a->child(i);
                QVERIFY2(item->state().selected == (i == lit), qPrintable(at + QStringLiteral(": item %1").arg(i)));
                QVERIFY2(item->text(QAccessible::Description).isEmpty() == (i != lit), qPrintable(at));
            }
            QCOMPARE(a->child(lit)->text(QAccessible::Name), s->model().code().at(lit));
            QCOMPARE(a->child(lit)->text(QAccessible::Description), QStringLiteral("The step's line"));
        };
        for (int k = 0; k < s->model().count(); ++k) {
            s->go(k);
            check("focus in the drawing");
            const int lit = s->model().codeLine();
            QCOMPARE(list->currentRow(), lit);
            QCOMPARE(a->text(QAccessible::Description), QStringLiteral("Line %1 of %2 is lit: %3")
                                                            .arg(lit + 1)
                                                            .arg(list->count())
                                                            .arg(s->model().code().at(lit).trimmed()));
        }
        // The focus comes into the list on the lit line.
        s->go(1);
        const int litBefore = s->model().codeLine();
        list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasFocus());
        QCOMPARE(list->currentRow(), litBefore);
        QCOMPARE(a->focusChild()->text(QAccessible::Name), s->model().code().at(litBefore));
        const QString description = a->text(QAccessible::Description);
        // The arrows move the reader, not the lit line; the steps move the lit line, not the
        // reader, and say nothing from the list.
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(list->currentRow(), litBefore - 1);
        check("after Up");
        QTest::keyClick(list, Qt::Key_Period);
        QTest::keyClick(list, Qt::Key_Period);
        QCOMPARE(s->model().current(), 3);
        QVERIFY(s->model().codeLine() != litBefore - 1);
        QCOMPARE(list->currentRow(), litBefore - 1);
        check("stepped with the focus in the list");
        QCOMPARE(a->text(QAccessible::Description), description);
        // Left, the list follows the lit line again.
        d->view()->setFocus();
        QTRY_VERIFY(d->view()->hasFocus());
        QCOMPARE(list->currentRow(), s->model().codeLine());
        QVERIFY(a->text(QAccessible::Description).contains(s->model().code().at(s->model().codeLine()).trimmed()));
    }

    void theSentenceReadsAsItself()
    {
        Window w;
        openOnFind45(w);
        DrawingSteps* s = Drawing(w)->steps();
        s->go(2);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(s->sentenceLabel());
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Compare 45 with 30: greater, go right"));
        QCOMPARE(a->text(QAccessible::Name), s->model().sentence(2));
    }

    // A code line too long for the panel goes on under its own text, not from the left
    // edge; the code reads left to right in a right-to-left layout too.
    void aLongCodeLineWrapsUnderItsText()
    {
        TreeStepsCode code;
        code.resize(320, 300);
        const QStringList lines = {QStringLiteral("Find(key):"),
                                   QStringLiteral("    while node and key differs from node.Key, one more word, and more "
                                                  "words, so that it wraps:"),
                                   QStringLiteral("end")};
        code.showStep(lines, 0, 0, 0);
        code.show();
        QVERIFY(QTest::qWaitForWindowExposed(&code));
        QListWidget* list = code.lines();
        const int spacing = QFontMetrics(list->font()).lineSpacing();
        QTRY_VERIFY(list->visualItemRect(list->item(1)).height() >= 2 * spacing);
        const QRect row = list->visualItemRect(list->item(1));
        const QImage image = list->viewport()->grab().toImage();
        const QRgb base = list->palette().color(QPalette::Base).rgb();
        const int space = QFontMetrics(list->font()).horizontalAdvance(u' ');
        const int first = LeftmostInk(image, row.top() + 1, row.top() + spacing - 1, base);
        const int second = LeftmostInk(image, row.top() + spacing + 1, row.top() + 2 * spacing - 1, base);
        QVERIFY2(first >= 4 * space, qPrintable(QString::number(first)));
        // Under the line's text, two columns in.
        QVERIFY2(second >= first + space, qPrintable(QStringLiteral("%1 after %2").arg(second).arg(first)));
        // The item keeps its whole text for screen readers.
        QCOMPARE(QAccessible::queryAccessibleInterface(list)->child(1)->text(QAccessible::Name), lines[1]);
        // A right-to-left layout: the code still starts at the left.
        code.setLayoutDirection(Qt::RightToLeft);
        QCOMPARE(list->layoutDirection(), Qt::LeftToRight);
        const QRect top = list->visualItemRect(list->item(2));
        const int end = LeftmostInk(list->viewport()->grab().toImage(), top.top() + 1, top.bottom(), base);
        QVERIFY2(end >= 0 && end < list->viewport()->width() / 4, qPrintable(QString::number(end)));
    }

    // Each code line is laid out once for the panel's width and font and kept: narrowed,
    // a line that fitted is wrapped, and painted so; widened, it fits again; in a larger
    // font it is taller.
    void aCodeLineIsLaidOutAgainForANewWidthOrFont()
    {
        TreeStepsCode code;
        const QStringList lines = {QStringLiteral("Find(key):"),
                                   QStringLiteral("    while node exists and node.Key differs from key, go on"),
                                   QStringLiteral("end")};
        QListWidget* list = code.lines();
        const int column = QFontMetrics(list->font()).averageCharWidth();
        code.resize(column * 100, 300);
        code.showStep(lines, 0, 0, 0);
        code.show();
        QVERIFY(QTest::qWaitForWindowExposed(&code));
        const int spacing = QFontMetrics(list->font()).lineSpacing();
        const auto height = [&] { return list->visualItemRect(list->item(1)).height(); };
        // The rows are placed for their sizes: the next one starts where this one ends.
        const auto placed = [&] {
            return list->visualItemRect(list->item(2)).top() == list->visualItemRect(list->item(1)).bottom() + 1;
        };
        const QRgb base = list->palette().color(QPalette::Base).rgb();
        // Ink in the row under its first line of text.
        const auto wrapped = [&] {
            const QRect row = list->visualItemRect(list->item(1));
            return LeftmostInk(list->viewport()->grab().toImage(), row.top() + spacing + 1, row.bottom(), base) >= 0;
        };
        QTRY_VERIFY(height() > 0);
        QVERIFY2(height() < 2 * spacing, qPrintable(QString::number(height())));
        QVERIFY(!wrapped());
        code.resize(code.minimumSizeHint().width(), 300);
        QTRY_VERIFY2(height() >= 2 * spacing, qPrintable(QString::number(height())));
        QTRY_VERIFY(placed());
        QVERIFY(wrapped());
        code.resize(column * 100, 300);
        QTRY_VERIFY2(height() < 2 * spacing, qPrintable(QString::number(height())));
        QTRY_VERIFY(placed());
        QVERIFY(!wrapped());
        QFont larger = list->font();
        larger.setPointSizeF(larger.pointSizeF() * 1.5);
        list->setFont(larger);
        const int largerSpacing = QFontMetrics(larger).lineSpacing();
        QVERIFY(largerSpacing > spacing);
        QTRY_VERIFY2(height() >= largerSpacing, qPrintable(QStringLiteral("%1 < %2").arg(height()).arg(largerSpacing)));
        QTRY_VERIFY(placed());
    }

    // The bar's row is mirrored in a right-to-left layout as the window's buttons are, and
    // so are its glyphs.
    void theBarIsMirroredInARightToLeftLayout()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        const auto restore = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
        Window w;
        openOnFind45(w);
        DrawingWindow* d = Drawing(w);
        TreeStepsBar* bar = d->steps()->bar();
        QVERIFY(bar->isRightToLeft());
        const auto x = [d](QWidget* b) { return b->mapTo(d, QPoint(0, 0)).x(); };
        QVERIFY(x(bar->button(Action::First)) > x(bar->button(Action::Last)));
        QVERIFY(x(bar->button(Action::Back)) > x(bar->button(Action::Forward)));
        // As the window's own buttons are.
        QPushButton *fit = nullptr, *save = nullptr;
        for (QPushButton* b : d->findChildren<QPushButton*>())
            (b->text() == QLatin1String("Fit") ? fit : b->text() == QLatin1String("Save as...") ? save : b) = b;
        QVERIFY(fit && save);
        QVERIFY(x(fit) > x(save));
        // The play glyph points the way the steps go: leftwards.
        const QImage play = bar->button(Action::PlayPause)->icon().pixmap(16, 16).toImage();
        int left = 0, right = 0;
        for (int y = 0; y < play.height(); ++y)
            for (int x2 = 0; x2 < play.width(); ++x2)
                (x2 < play.width() / 2 ? left : right) += qAlpha(play.pixel(x2, y));
        QVERIFY2(right > left, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
    }

    // The sentence keeps its line when it is empty: the bar above it does not move.
    void theBarStaysWhereItIsWhenTheSentenceIsEmpty()
    {
        Window w;
        openOnFind45(w);
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        const auto barTop = [&] {
            d->layout()->activate();
            return s->bar()->showStepsBox()->mapTo(d, QPoint(0, 0)).y();
        };
        QVERIFY(!s->sentenceLabel()->text().isEmpty());
        const int withSentence = barTop();
        s->bar()->showStepsBox()->setChecked(false);
        QVERIFY(s->sentenceLabel()->text().isEmpty());
        QCOMPARE(barTop(), withSentence);
    }

    // The code panel takes a share of a wider window; the window opens within the screen.
    void thePanelGrowsWithTheWindowWhichOpensWithinTheScreen()
    {
        Window w;
        openOnFind45(w);
        DrawingWindow* d = Drawing(w);
        const QRect screen = d->screen()->availableGeometry();
        QVERIFY2(d->width() <= std::max(screen.width(), d->minimumWidth()) &&
                     d->height() <= std::max(screen.height(), d->minimumHeight()),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4").arg(d->width()).arg(d->height()).arg(screen.width()).arg(screen.height())));
        QWidget* code = d->steps()->code();
        d->resize(1000, 700);
        QTRY_COMPARE(d->width(), 1000);
        d->layout()->activate();
        const int narrow = code->width();
        d->resize(1600, 1000);
        QTRY_COMPARE(d->width(), 1600);
        d->layout()->activate();
        QVERIFY2(code->width() >= narrow + 100, qPrintable(QStringLiteral("%1, then %2").arg(narrow).arg(code->width())));
        QVERIFY2(code->width() < 800, qPrintable(QString::number(code->width())));
    }
};

BSTREE_TEST_MAIN(StepsBarTest)
#include "tst_stepsbar.moc"
