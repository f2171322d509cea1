#include "drawingsteps.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <exception>

#include "Unit1.h"
#include "drawingpractice.h"
#include "drawingquiz.h"
#include "drawingwindow.h"
#include "tree/Unit2.h"
#include "widgets/drawing/treedrawingview.h"
#include "widgets/steps/treestepsbar.h"
#include "widgets/steps/treestepscode.h"
#include "widgets/wrappedlabel.h"

namespace {

// How long a node takes to glide to its new place at 1x, in milliseconds.
constexpr double GlideTime = 300;
// How long after a long command its steps are made, in milliseconds: by then the windows
// have painted its result, which then shows as soon as without steps; no one asks for
// the first step back sooner, and a step asked for first makes them itself. Made, the
// steps stand on the last one.
constexpr int MakingDelay = 100;

// The comparisons made so far, or -1 where the command compares no keys.
std::int64_t ComparisonsShown(const TreeSteps& steps)
{
    const TreeCommand c = steps.command();
    const bool compares = c == TreeCommand::Find || c == TreeCommand::Add || c == TreeCommand::Delete || c == TreeCommand::Set;
    return compares ? steps.comparisons() : -1;
}

}  // namespace

DrawingSteps::DrawingSteps(DrawingWindow* window, TForm1* owner, TreeDrawingView* view)
    : QObject(window), window(window), owner(owner), view(view)
{
    stepsBar = new TreeStepsBar(window);
    codePanel = new TreeStepsCode(window);
    sentence = new WrappedLabel(window);
    sentence->setTextFormat(Qt::PlainText);
    // Not selectable: a selectable label lays its text out as a document, several times a
    // step, which on a long search costs more than the step; the step is copied whole,
    // sentence and all, by the window's copy.
    // A screen reader reads the label as its text, the sentence; its height is kept when
    // it is empty, so that the bar above does not move.
    //: A screen reader's description of the line under the steps bar that says what the
    //: step did.
    sentence->setAccessibleDescription(tr("What the step did"));
    sentence->setMinimumHeight(sentence->fontMetrics().lineSpacing());
    // The code list would take the step keys as a search of its lines.
    codePanel->lines()->installEventFilter(this);
    // The step's number box takes digits only: the step keys keep working there after Ctrl+G.
    stepsBar->stepBox()->installEventFilter(this);
    stripLabel = new QLabel(window);
    stripLabel->setTextFormat(Qt::RichText);
    stripLabel->setWordWrap(true);
    stripLabel->hide();
    quizzer = new DrawingQuiz(this, window, view);
    practiser = new DrawingPractice(this, window);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &DrawingSteps::tick);
    makingTimer.setSingleShot(true);
    makingTimer.setInterval(MakingDelay);
    connect(&makingTimer, &QTimer::timeout, this, &DrawingSteps::makeUnmade);
    connect(stepsBar, &TreeStepsBar::triggered, this, [this](TreeStepsBar::Action action) {
        switch (action) {
        case TreeStepsBar::Action::First:
            first();
            break;
        case TreeStepsBar::Action::Back:
            back();
            break;
        case TreeStepsBar::Action::PlayPause:
            playPause();
            break;
        case TreeStepsBar::Action::Forward:
            forward();
            break;
        case TreeStepsBar::Action::Last:
            last();
            break;
        }
    });
    connect(stepsBar, &TreeStepsBar::speedChanged, this, [this] { setInterval(); });
    connect(stepsBar, &TreeStepsBar::stepChosen, this, [this](int k) {
        stop();
        go(k);
    });
    connect(stepsBar, &TreeStepsBar::showStepsChanged, this, [this](bool on) {
        if (!on && withSteps) {
            // Off, the drawing shows the result, as without steps.
            stop();
            if (between())
                show(steps.count() - 1, false);
            dropSteps();
            showBar();
        }
    });
    connect(&TreeChanges::instance(), &TreeChanges::commandStarting, this, &DrawingSteps::commandStarting);
    // The path kept from the last step names places of the layout it was found in; a step
    // keeps what still holds itself.
    connect(view, &TreeDrawingView::treeChanged, this, [this] {
        if (!drawingStep)
            stepPath.forget();
    });
    connect(stepsBar, &TreeStepsBar::showCodeChanged, codePanel, &QWidget::setVisible);
    setInterval();
    showBar();
}

DrawingSteps::~DrawingSteps() = default;

void DrawingSteps::opened()
{
    if (!recorder)
        recorder.emplace();
}

void DrawingSteps::closed()
{
    practiser->leave(false);
    stop();
    // It comes back on the result, as the commands left the tree.
    if (between())
        show(steps.count() - 1, false);
    recorder.reset();
    beforeRead = false;
    dropSteps();
    steps = TreeSteps();
    showBar();
}

void DrawingSteps::dropSteps()
{
    makingTimer.stop();
    quizzer->end();
    withSteps = unmade = beginWaiting = false;
    view->keepExtent(false);
    stepPath.forget();
    std::vector<StepEvent>().swap(unmadeEvents);
    unmadeRefused.clear();
}

void DrawingSteps::setInterval() { timer.setInterval(static_cast<int>(1000 / stepsBar->speed())); }

void DrawingSteps::stop()
{
    timer.stop();
}

bool DrawingSteps::wanted(TreeCommand command, bool keyRead) const
{
    return recorder && stepsBar->showSteps() && !view->layout().tooWide() && (!ReadsKey(command) || keyRead);
}

void DrawingSteps::commandStarting(TreeCommand command, bool keyRead)
{
    if (!recorder)
        return;
    // A command of the main window's: its tree is drawn again, as the command finds it.
    practiser->leave(true);
    shownWhole = view->showsWhole();
    stop();
    // A new command starts from the last one's result, which is the tree now.
    if (between())
        show(steps.count() - 1, false);
    dropSteps();
    recorder->clear();
    beforeRead = wanted(command, keyRead);
    if (beforeRead)
        SetStepsBefore(steps, Root);
    else
        steps = TreeSteps();
}

void DrawingSteps::commandRan(TreeCommand command, bool keyRead, std::int32_t key)
{
    stop();
    if (between())
        show(steps.count() - 1, false);
    const bool made = beforeRead && wanted(command, keyRead);
    beforeRead = false;
    if (!made) {
        if (recorder)
            recorder->clear();
        dropSteps();
        steps = TreeSteps();
        window->showResult(command, keyRead, key);
        fitAfterCommand();
        showBar();
        return;
    }
    shown = {command, keyRead, key};
    dropSteps();
    // Whole-tree commands of many steps open on their result; their steps wait to be asked for.
    const int before = view->layout().size();
    int estimate = 0;
    if (command == TreeCommand::Set)
        estimate = static_cast<int>(std::min<std::size_t>(recorder->events.size(), OpenLimit)) + 1;
    else if (command == TreeCommand::Balance)
        estimate = 2 * before + 2;
    else if (IsListing(command))
        estimate = before + 1;
    // A quiz asks from the first step: they are made now.
    if (estimate > OpenLimit && !quizzer->on()) {
        unmade = true;
        unmadeEvents = std::move(recorder->events);
        unmadeRefused = recorder->refusedText;
        recorder->clear();
        // Made once the windows show the result, so that neither the result nor the
        // first step back waits for them.
        makingTimer.start();
    } else {
        MakeCommandSteps(steps, command, key, *recorder);
    }
    withSteps = true;
    // A step hangs or takes away a node: the rest stay where they are in the window.
    view->keepExtent(true);
    if (unmade || (steps.count() > OpenLimit && !quizzer->on())) {
        // The result, drawn as without steps; the model stands on it.
        window->showResult(command, keyRead, key);
        if (!unmade)
            show(steps.count() - 1, false);
        fitAfterCommand();
        showBar();
        return;
    }
    // The layout shows the tree before: the model goes there without a new one.
    steps.goTo(0);
    show(0, false);
    fitAfterCommand();
    showBar();
    // A command that failed shows its box once it has unwound: its steps wait for the box
    // to be dismissed, as a box the command shows itself holds them back.
    if (std::uncaught_exceptions() > 0) {
        beginWaiting = true;
        QTimer::singleShot(0, this, &DrawingSteps::waitForBox);
        return;
    }
    beginSteps();
}

void DrawingSteps::makeUnmade()
{
    if (!unmade)
        return;
    makingTimer.stop();
    steps.make(shown.command, shown.key, unmadeEvents, unmadeRefused);
    std::vector<StepEvent>().swap(unmadeEvents);
    unmadeRefused.clear();
    unmade = false;
    // The window stands on the last step, the tree as drawn, as after a long command made
    // at once: its path, its line of code and the number of steps are shown while nobody
    // waits, and the first step back costs only what it changes (on a sorted column the
    // way down is the tree).
    show(steps.count() - 1, false);
    showBar();
}

void DrawingSteps::go(int k)
{
    settle();
    if (!withSteps)
        return;
    // While a quiz asks, only the quiz moves the steps.
    if (quizzer->active()) {
        quizzer->remind();
        return;
    }
    makeUnmade();
    show(std::clamp(k, 0, steps.count() - 1), true);
    showBar();
}

void DrawingSteps::back()
{
    settle();
    stop();
    if (!withSteps)
        return;
    makeUnmade();
    go(steps.current() - 1);
}

void DrawingSteps::forward()
{
    settle();
    stop();
    if (quizzer->active()) {
        quizzer->goOn();
        return;
    }
    if (!withSteps || unmade)
        return;
    if (steps.current() >= steps.count() - 1) {
        // Past the last step the end is said once, not the sentence again.
        if (!endTold) {
            endTold = true;
            view->tellStep(endSentence());
        }
        return;
    }
    go(steps.current() + 1);
}

void DrawingSteps::last()
{
    settle();
    stop();
    if (withSteps && !unmade)
        go(steps.count() - 1);
}

void DrawingSteps::playPause()
{
    settle();
    if (quizzer->active()) {
        quizzer->goOn();
        return;
    }
    if (!withSteps)
        return;
    if (timer.isActive()) {
        stop();
        showBar();
        return;
    }
    makeUnmade();
    // Played from the end, the steps start again from the first.
    if (steps.current() >= steps.count() - 1)
        go(0);
    if (steps.count() > 1)
        timer.start();
    showBar();
}

void DrawingSteps::tick()
{
    if (!withSteps || unmade || steps.current() >= steps.count() - 1) {
        stop();
        showBar();
        return;
    }
    go(steps.current() + 1);
    if (steps.current() >= steps.count() - 1)
        stop();
    showBar();
}

void DrawingSteps::show(int k, bool tell, bool moved)
{
    drawingStep = true;
    // Only a step taken one at a time glides; a jump (to the first or last step, or to a
    // new command's result) shows its tree at once.
    const bool glides = tell && std::abs(k - steps.current()) == 1;
    if (glides)
        view->holdPlaces();
    // Moved there already by the quiz, the step's from is unknown: the tree is laid out anew.
    const int was = steps.current();
    const bool reshaped = steps.goTo(k) || moved;
    const bool atEnd = steps.current() == steps.count() - 1;
    const bool wasWhole = view->showsWhole();
    bool followed = false;
    if (reshaped) {
        // The step's sentence says what changed: the drawing's new size is not told apart.
        view->setTreeNewsHeld(true);
        followed = followLeaf(was);
        if (!followed)
            view->setTree(
                steps.root(), [this](const TreeSteps::Node* n) { return steps.left(n); },
                [this](const TreeSteps::Node* n) { return steps.right(n); }, TreeSteps::key);
        view->setTreeNewsHeld(false);
        keepWhole(wasWhole);
    }
    if (glides && reshaped)
        view->glide(static_cast<int>(GlideTime / stepsBar->speed()));
    // The step's path down the model's tree, and beside it down the layout, which is of
    // the step's tree, as far as the two agree.
    const TreeDrawingLayout& layout = view->layout();
    if (reshaped && !followed)
        stepPath.forget();
    const int depthShown = stepPath.find(steps, layout, steps.currentNode());
    std::vector<int> path = stepPath.places();
    if (atEnd && depthShown < 0) {
        // The last step's node has left the tree (released): the result, marked as
        // without steps.
        showEndMarks();
    } else {
        // A step whose node is not in the tree frames the root, whichever way it was reached.
        const int node = path.empty() ? layout.root() : path.back();
        const bool missing = steps.offTree() && !path.empty();
        TreeDrawingView::StepOverlay overlay;
        const TreeSteps::Node* current = steps.currentNode();
        if (const TreeSteps::Node* apart = steps.apartNode()) {
            overlay.hasApart = true;
            overlay.apartKey = apart->key;
            overlay.apartLit = apart == current;
        }
        // A few links at most; a node of theirs not in the drawn tree stands apart (-1).
        for (const TreeSteps::Link& l : steps.pendingLinks()) {
            const int from = l.from ? layout.find(l.from->key) : -2;
            const int to = l.to ? layout.find(l.to->key) : -2;
            if (from >= -1 && to >= -1 && from != -2)
                overlay.links.push_back({from, to});
        }
        const int length = static_cast<int>(path.size());
        view->setStepMarks(std::move(path), node, missing, steps.commandKey(), std::move(overlay));
        if (atEnd)
            window->showCommandStatus(shown.command, shown.keyRead, shown.key, length, missing);
        else
            window->stepShown();
    }
    drawingStep = false;
    sentence->setText(steps.sentence());
    codePanel->showStep(steps.code(), steps.codeLine(), ComparisonsShown(steps), depthShown);
    showStrip();
    endTold = tell && atEnd;
    if (tell)
        view->tellStep(atEnd ? endSentence() : steps.sentence());
}

bool DrawingSteps::followLeaf(int from)
{
    // The layout is the tree of step from: a leaf hung or taken away there changes one
    // place of it, which a long chain's step back into Set need not pay a layout for.
    const int k = steps.current();
    TreeSteps::LeafChange change;
    if (std::abs(k - from) != 1 || !steps.leafChange(std::max(k, from), change))
        return false;
    // The leaf and its parent are found by key among the places, which are in key order:
    // the parent is the leaf's neighbour in that order on the side it hangs from.
    const TreeDrawingLayout& layout = view->layout();
    const std::int32_t key = change.leaf->key;
    if (change.hung == (k > from)) {
        const int next = layout.firstKeyAtLeast(key);
        const int above = change.left ? next : next - 1;
        if (above < 0 || above >= layout.size() || layout.at(above).key != change.parent->key ||
            (next < layout.size() && layout.at(next).key == key))
            return false;
        if ((change.left ? layout.at(above).left : layout.at(above).right) >= 0)
            return false;
        if (!view->hangLeaf(above, change.left, key))
            return false;
        stepPath.leafHung(change.left ? above : above + 1, layout.size());
        return true;
    }
    const int at = layout.find(key);
    if (at < 0 || layout.at(at).parent < 0)
        return false;
    const int above = layout.at(at).parent;
    if (layout.at(above).key != change.parent->key || (key < layout.at(above).key) != change.left)
        return false;
    if (!view->unhangLeaf(at))
        return false;
    stepPath.leafTaken(change.leaf, at, layout.size());
    return true;
}

void DrawingSteps::showBar()
{
    emit changed();
    if (!withSteps) {
        stepsBar->setSteps(QString(), 0, 0, false);
        sentence->clear();
        codePanel->clear();
        stripLabel->hide();
        return;
    }
    if (unmade) {
        stepsBar->setResult(CommandCaption(shown.command));
        sentence->clear();
        codePanel->clear();
        stripLabel->hide();
        return;
    }
    stepsBar->setSteps(steps.title(), steps.current(), steps.count(), timer.isActive());
}

void DrawingSteps::showStrip()
{
    const int size = steps.stripSize();
    const bool listing = IsListing(steps.command());
    if (!listing && steps.command() != TreeCommand::Balance) {
        stripLabel->hide();
        return;
    }
    // Only the keys near the lit one: a strip of a million keys would say nothing more.
    constexpr int Around = 30;
    const int lit = steps.stripLit();
    const int centre = lit >= 0 ? lit : size - 1;
    const int from = std::max(0, centre - Around), to = std::min(size, centre + Around + 1);
    //: The output strip under the drawing: the keys a listing has written so far.
    //: Followed by the keys.
    QString text = (listing ? tr("Written:") : tr("Array:")).toHtmlEscaped();
    if (from > 0)
        text += QStringLiteral(" \u2026");
    const QString highlight = view->palette().color(QPalette::Highlight).name();
    const QString highlighted = view->palette().color(QPalette::HighlightedText).name();
    for (int i = from; i < to; ++i) {
        const QString key = QString::number(steps.stripKey(i));
        if (i == lit)
            text += QStringLiteral(" <b style=\"background-color:%1; color:%2\">&nbsp;%3&nbsp;</b>")
                        .arg(highlight, highlighted, key);
        else
            text += QLatin1Char(' ') + key;
    }
    if (to < size)
        text += QStringLiteral(" \u2026");
    stripLabel->setText(text);
    stripLabel->show();
}

bool DrawingSteps::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == boxShown && (event->type() == QEvent::Hide || event->type() == QEvent::Destroy)) {
        watched->removeEventFilter(this);
        boxShown = nullptr;
        // Once the box has gone and the focus is back where it was.
        QTimer::singleShot(0, this, &DrawingSteps::settle);
        return false;
    }
    if (event->type() == QEvent::KeyPress && keyPressed(static_cast<QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

void DrawingSteps::readCodeLine()
{
    QString text = codePanel->litText();
    if (text.isEmpty())
        //: Said by Ctrl+L when there is no code line lit (no steps shown).
        text = tr("No code line is lit");
    view->tellStep(text);
}
