// The drawing window's steps as they begin, end and are heard: the first step told when
// the steps begin (after a failure's box, once it is dismissed), the last step's own
// marks and the word that the steps are over, the speed said when it changes, and the
// view kept on the whole tree, or on the step's node, after a command.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <utility>

#include "drawingquiz.h"
#include "drawingsteps.h"
#include "drawingwindow.h"
#include "widgets/drawing/treedrawingpainter.h"
#include "widgets/drawing/treedrawingview.h"
#include "widgets/steps/treestepsbar.h"

void DrawingSteps::waitForBox()
{
    if (!beginWaiting || boxShown)
        return;
    QWidget* box = QApplication::activeModalWidget();
    if (!box || box->window() == window) {
        beginSteps();
        return;
    }
    boxShown = box;
    box->installEventFilter(this);
}

void DrawingSteps::settle()
{
    // The box is gone (a key of this window is pressed): the steps have begun.
    if (beginWaiting && !boxShown)
        beginSteps();
}

void DrawingSteps::beginSteps()
{
    beginWaiting = false;
    if (withSteps && quizzer->on()) {
        quizzer->begin();
        return;
    }
    if (!withSteps || unmade)
        return;
    const bool atEnd = steps.current() >= steps.count() - 1;
    endTold = atEnd;
    view->tellStep(atEnd ? endSentence() : steps.sentence());
    // A screen reader's user walks the steps at their own pace, from the first.
    if (!QAccessible::isActive() && steps.count() > 1 && !atEnd)
        timer.start();
    showBar();
}

QString DrawingSteps::endSentence() const
{
    //: Said after the last step's sentence: the command's steps are over. %1 is the
    //: command as the steps bar names it ("Delete 50", "Set").
    const QString end = tr("Last step of %1").arg(steps.title());
    return steps.count() > 1 ? steps.sentence() + QStringLiteral(". ") + end : end;
}

void DrawingSteps::showEndMarks()
{
    // The result's path of the key, ending where it would hang; the frame at its end, as
    // Find shows a missing key.
    const TreeDrawingLayout& layout = view->layout();
    const bool marks = shown.keyRead && ReadsKey(shown.command) && !layout.empty();
    std::vector<int> path = marks ? layout.path(shown.key) : std::vector<int>();
    const bool missing = !path.empty() && layout.at(path.back()).key != shown.key;
    const int node = path.empty() ? layout.root() : path.back();
    const int length = static_cast<int>(path.size());
    view->setStepMarks(std::move(path), node, missing, shown.key, {});
    window->showCommandStatus(shown.command, shown.keyRead, shown.key, length, missing);
}

void DrawingSteps::keepWhole(bool wasWhole)
{
    // A tree shown whole that grew past the window is fitted again while that is legible.
    if (wasWhole && !view->showsWhole() &&
        DetailAt(view->layout(), view->fittingZoom(), view->font()) == TreeDrawingDetail::Text)
        view->fitAll();
}

void DrawingSteps::fitAfterCommand()
{
    // After a command: the whole tree when it is legible so, else the step's node in sight.
    // A tree shown whole until the command that has outgrown the window at a zoom above
    // 100% (the empty tree's, say, fitted at the largest) is shown as an opening shows it,
    // at its natural size, not in boxes the size that fitted a tree no longer there.
    const bool outgrown = std::exchange(shownWhole, false) && view->zoom() > 1;
    if (DetailAt(view->layout(), view->fittingZoom(), view->font()) == TreeDrawingDetail::Text)
        view->fitAll();
    else if (outgrown)
        view->showStart();
    else if (view->current() >= 0)
        view->ensureVisible(view->current());
}

void DrawingSteps::tellSpeed()
{
    //: Said when "[" or "]" changes the speed of the steps; %1 is the speed ("2x").
    view->tellStep(tr("Speed %1").arg(stepsBar->speedBox()->currentText()));
}
