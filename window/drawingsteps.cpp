#include "drawingsteps.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <algorithm>
#include <cmath>

#include "Unit1.h"
#include "drawingwindow.h"
#include "platform/comctrls.h"
#include "tree/Unit2.h"
#include "widgets/drawing/treedrawingview.h"
#include "widgets/steps/treestepsbar.h"
#include "widgets/steps/treestepscode.h"

namespace {

// How long a node takes to glide to its new place at 1x, in milliseconds.
constexpr double GlideTime = 300;

TreeSteps::Command StepsCommand(TreeCommand command)
{
    switch (command) {
    case TreeCommand::Set:
        return TreeSteps::Command::Set;
    case TreeCommand::Add:
        return TreeSteps::Command::Add;
    case TreeCommand::Find:
        return TreeSteps::Command::Find;
    case TreeCommand::Delete:
        return TreeSteps::Command::Delete;
    case TreeCommand::Balance:
        return TreeSteps::Command::Balance;
    case TreeCommand::DeleteAll:
        return TreeSteps::Command::DeleteAll;
    case TreeCommand::ListPreOrder:
        return TreeSteps::Command::PreOrder;
    case TreeCommand::ListInOrder:
        return TreeSteps::Command::InOrder;
    case TreeCommand::ListPostOrder:
        return TreeSteps::Command::PostOrder;
    }
    return TreeSteps::Command::None;
}

// The main window's captions, as the steps bar names the commands in every locale.
QString Caption(TreeCommand command)
{
    switch (command) {
    case TreeCommand::Set:
        return QStringLiteral("Set");
    case TreeCommand::Balance:
        return QStringLiteral("Balance");
    case TreeCommand::ListPreOrder:
        return QStringLiteral("Прямой");
    case TreeCommand::ListInOrder:
        return QStringLiteral("Возрастание");
    case TreeCommand::ListPostOrder:
        return QStringLiteral("Обратный");
    default:
        return {};
    }
}

}  // namespace

DrawingSteps::DrawingSteps(DrawingWindow* window, TForm1* owner, TreeDrawingView* view)
    : QObject(window), window(window), owner(owner), view(view)
{
    stepsBar = new TreeStepsBar(window);
    codePanel = new TreeStepsCode(window);
    sentence = new QLabel(window);
    sentence->setTextFormat(Qt::PlainText);
    sentence->setWordWrap(true);
    sentence->setTextInteractionFlags(Qt::TextSelectableByMouse);
    //: What a screen reader calls the line under the steps bar that says what the step did.
    sentence->setAccessibleName(tr("Step"));
    // The code list would take the step keys as a search of its lines.
    codePanel->lines()->installEventFilter(this);
    stripLabel = new QLabel(window);
    stripLabel->setTextFormat(Qt::RichText);
    stripLabel->setWordWrap(true);
    stripLabel->hide();
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &DrawingSteps::tick);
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
    connect(stepsBar, &TreeStepsBar::showStepsChanged, this, [this](bool on) {
        if (!on && has) {
            // Off, the drawing shows the result, as without steps.
            stop();
            if (between())
                show(steps.count() - 1, false);
            has = lazy = false;
            showBar();
        }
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
    stop();
    // It comes back on the result, as the commands left the tree.
    if (between())
        show(steps.count() - 1, false);
    recorder.reset();
    has = lazy = false;
    // Assigned, not cleared: a cleared list keeps its capacity, a row's room at 10^6 rows.
    lazyRows = QStringList();
    steps = TreeSteps();
    showBar();
}

void DrawingSteps::setInterval() { timer.setInterval(static_cast<int>(1000 / stepsBar->speed())); }

void DrawingSteps::stop()
{
    timer.stop();
}

void DrawingSteps::commandRan(TreeCommand command, bool keyRead, std::int32_t key)
{
    stop();
    const bool single = command == TreeCommand::Add || command == TreeCommand::Find || command == TreeCommand::Delete;
    // A new command starts from the last one's result.
    if (between())
        show(steps.count() - 1, false);
    const bool wanted = recorder && stepsBar->showSteps() && !view->layout().tooWide() && (!single || keyRead);
    if (!wanted) {
        if (recorder)
            recorder->record.events.clear();
        has = lazy = false;
        lazyRows.clear();
        steps = TreeSteps();
        window->showResult(command, keyRead, key);
        showBar();
        return;
    }
    ran = {command, keyRead, key};
    // The drawing still shows the tree before the command: a sequential copy of its layout.
    steps.setBefore(view->layout());
    const int before = view->layout().size();
    const TreeSteps::Command c = StepsCommand(command);
    lazy = false;
    lazyRows.clear();
    // Whole-tree commands of many steps open on their result; their steps wait to be asked for.
    int estimate = 0;
    if (command == TreeCommand::Set) {
        lazyRows = GridRows(owner->StringGrid1);
        estimate = static_cast<int>(std::min<qsizetype>(lazyRows.size(), OpenLimit)) + 2;
    } else if (command == TreeCommand::Balance) {
        estimate = 2 * before + 2;
    } else if (c == TreeSteps::Command::PreOrder || c == TreeSteps::Command::InOrder ||
               c == TreeSteps::Command::PostOrder) {
        estimate = before + 1;
    }
    if (estimate > OpenLimit) {
        recorder->record.events.clear();
        lazy = true;
    } else if (command == TreeCommand::Set) {
        recorder->record.events.clear();
        MakeSetSteps(steps, lazyRows, Root);
        lazyRows.clear();
    } else {
        MakeCommandSteps(steps, c, key, *recorder, Root, owner->StringGrid1);
    }
    has = true;
    if (lazy || steps.count() > OpenLimit) {
        // The result, drawn as without steps; the model stands on it.
        window->showResult(command, keyRead, key);
        if (!lazy)
            show(steps.count() - 1, false);
        showBar();
        return;
    }
    // The layout shows the tree before: the model goes there without a new one.
    steps.goTo(0);
    show(0, true);
    // A screen reader's user walks the steps at their own pace, from the first.
    if (!QAccessible::isActive() && steps.count() > 1)
        timer.start();
    showBar();
}

void DrawingSteps::makeLazy()
{
    if (!lazy)
        return;
    lazy = false;
    const TreeSteps::Command command = StepsCommand(ran.command);
    switch (command) {
    case TreeSteps::Command::Set:
        MakeSetSteps(steps, lazyRows, Root);
        break;
    case TreeSteps::Command::Balance:
        steps.makeBalance();
        break;
    default:
        steps.makeListing(command);
        break;
    }
    lazyRows.clear();
}

void DrawingSteps::go(int k)
{
    if (!has)
        return;
    makeLazy();
    show(std::clamp(k, 0, steps.count() - 1), true);
    showBar();
}

void DrawingSteps::back()
{
    stop();
    if (!has)
        return;
    makeLazy();
    go(steps.current() - 1);
}

void DrawingSteps::forward()
{
    stop();
    if (has && !lazy)
        go(steps.current() + 1);
}

void DrawingSteps::last()
{
    stop();
    if (has && !lazy)
        go(steps.count() - 1);
}

void DrawingSteps::playPause()
{
    if (!has)
        return;
    if (timer.isActive()) {
        stop();
        showBar();
        return;
    }
    makeLazy();
    // Played from the end, the steps start again from the first.
    if (steps.current() >= steps.count() - 1)
        go(0);
    if (steps.count() > 1)
        timer.start();
    showBar();
}

void DrawingSteps::tick()
{
    if (!has || lazy || steps.current() >= steps.count() - 1) {
        stop();
        showBar();
        return;
    }
    go(steps.current() + 1);
    if (steps.current() >= steps.count() - 1)
        stop();
    showBar();
}

void DrawingSteps::show(int k, bool tell)
{
    busy = true;
    // Only a step taken one at a time glides; a jump (to the first or last step, or to a
    // new command's result) shows its tree at once.
    const bool glides = tell && std::abs(k - steps.current()) == 1;
    if (glides)
        view->holdPlaces();
    const bool reshaped = steps.goTo(k);
    const bool atEnd = steps.current() == steps.count() - 1;
    if (reshaped)
        view->setTree(
            steps.root(), [this](const TreeSteps::Node* n) { return steps.left(n); },
            [this](const TreeSteps::Node* n) { return steps.right(n); }, TreeSteps::key);
    if (glides && reshaped)
        view->glide(static_cast<int>(GlideTime / stepsBar->speed()));
    if (atEnd) {
        // The last step is the result, marked as without steps.
        window->showPath(ran.command, ran.keyRead, ran.key);
    } else {
        const TreeDrawingLayout& layout = view->layout();
        std::vector<int> path;
        for (const TreeSteps::Node* n : steps.path())
            path.push_back(layout.find(n->key));
        const TreeSteps::Node* current = steps.currentNode();
        int node = current ? layout.find(current->key) : -1;
        const bool missing = steps.offTree() && !path.empty();
        TreeDrawingView::StepOverlay overlay;
        if (const TreeSteps::Node* apart = steps.apartNode()) {
            overlay.hasApart = true;
            overlay.apartKey = apart->key;
            overlay.apartLit = apart == current;
        }
        for (const TreeSteps::Link& l : steps.pendingLinks()) {
            const int from = l.from ? layout.find(l.from->key) : -2;
            const int to = l.to ? layout.find(l.to->key) : -2;
            if (from >= -1 && to >= -1 && from != -2)
                overlay.links.push_back({from, to});
        }
        if (node < 0 && !path.empty())
            node = path.back();
        view->setStepMarks(std::move(path), node, missing, steps.commandKey(), std::move(overlay));
        window->stepShown();
    }
    busy = false;
    sentence->setText(steps.sentence());
    codePanel->showStep(steps.code(), steps.codeLine(), steps.comparisons(), steps.depth());
    showStrip();
    if (tell)
        view->tellStep(steps.sentence());
}

void DrawingSteps::showBar()
{
    if (!has) {
        stepsBar->setSteps(QString(), 0, 0, false);
        sentence->clear();
        codePanel->clear();
        stripLabel->hide();
        return;
    }
    if (lazy) {
        stepsBar->setResult(Caption(ran.command));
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
    const TreeSteps::Command c = steps.command();
    const bool listing =
        c == TreeSteps::Command::PreOrder || c == TreeSteps::Command::InOrder || c == TreeSteps::Command::PostOrder;
    if (!listing && c != TreeSteps::Command::Balance) {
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
    if (event->type() == QEvent::KeyPress && keyPressed(static_cast<QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

bool DrawingSteps::keyPressed(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const bool plain = mods == Qt::NoModifier, control = mods == Qt::ControlModifier;
    // In a Russian layout the same keys give Б, Ю, Х, Ъ and Д: they work as ",", ".", "[",
    // "]" and L do, so that the steps keep their keys whatever the layout.
    int key = event->key();
    switch (key) {
    case 0x411:
        key = Qt::Key_Comma;
        break;
    case 0x42E:
        key = Qt::Key_Period;
        break;
    case 0x425:
        key = Qt::Key_BracketLeft;
        break;
    case 0x42A:
        key = Qt::Key_BracketRight;
        break;
    case 0x414:
        key = Qt::Key_L;
        break;
    default:
        break;
    }
    switch (key) {
    case Qt::Key_Space:
        if (!plain)
            return false;
        playPause();
        return true;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        if (!plain)
            return false;
        forward();
        return true;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        if (!plain)
            return false;
        back();
        return true;
    case Qt::Key_Home:
        if (!control)
            return false;
        first();
        return true;
    case Qt::Key_End:
        if (!control)
            return false;
        last();
        return true;
    case Qt::Key_BracketLeft:
        if (!plain)
            return false;
        stepsBar->slower();
        return true;
    case Qt::Key_BracketRight:
        if (!plain)
            return false;
        stepsBar->faster();
        return true;
    case Qt::Key_L:
        if (!control)
            return false;
        readCodeLine();
        return true;
    default:
        return false;
    }
}

void DrawingSteps::readCodeLine()
{
    QString text = codePanel->litText();
    if (text.isEmpty())
        //: Said by Ctrl+L when there is no code line lit (no steps shown).
        text = tr("No code line is lit");
    view->tellStep(text);
}

TTreeNode* DrawingSteps::outlineItemOfKey(std::int32_t key) const
{
    // The outline lists each node's right child first.
    std::vector<int> rows;
    const Node* n = Root;
    while (n && n->Key != key) {
        const Node* next = key < n->Key ? n->Left : n->Right;
        if (!next)
            return nullptr;
        rows.push_back(next == n->Left && n->Right ? 1 : 0);
        n = next;
    }
    if (!n)
        return nullptr;
    TTreeNode* item = owner->TreeView1->Items->GetFirstNode();
    for (auto row = rows.begin(); row != rows.end() && item; ++row) {
        if (!item->Expanded())
            item->SetExpanded(true);
        item = *row < item->Count() ? item->Item(*row) : nullptr;
    }
    return item;
}

int DrawingSteps::drawingNodeOfItem(const TTreeNode* item) const
{
    if (!item)
        return -1;
    bool ok = false;
    const int key = item->Text().toInt(&ok);
    return ok ? view->layout().find(key) : -1;
}
