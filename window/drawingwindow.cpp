#include "drawingwindow.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "Unit1.h"
#include "drawingpractice.h"
#include "drawingquiz.h"
#include "drawingsteps.h"
#include "platform/comctrls.h"
#include "platform/dialogs.h"
#include "tree/Unit2.h"
#include "widgets/drawing/treedrawingview.h"
#include "widgets/outline/outlinemodel.h"
#include "widgets/steps/treestepsbar.h"
#include "widgets/steps/treestepscode.h"
#include "widgets/wrappedlabel.h"

namespace {

// Hands the heap's free pages back to the system, where the C library can: glibc keeps
// freed memory for the process otherwise, and its size would not fall.
void ReleaseFreeMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Node handles for the view: the tree is read through Root's nodes, never changed.
const Node* LeftOf(const Node* n) { return n->Left; }
const Node* RightOf(const Node* n) { return n->Right; }
std::int32_t KeyOf(const Node* n) { return n->Key; }

}  // namespace

DrawingWindow::DrawingWindow(TForm1* owner) : QWidget(owner, Qt::Window), owner(owner)
{
    //: The window's caption: the window draws the tree as a picture.
    setWindowTitle(tr("Drawing"));
    drawing = new TreeDrawingView(this);
    status = new WrappedLabel(this);
    status->setTextFormat(Qt::PlainText);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long account wraps rather than widening the window or being cut (WrappedLabel).
    //: A button: zooms so that the whole tree fits the window.
    fitButton = new QPushButton(tr("Fit"), this);
    fitButton->setToolTip(tr("Show the whole tree (F)"));
    //: A button: shows the tree at its natural size, zoom 100%.
    actualButton = new QPushButton(tr("100%"), this);
    actualButton->setToolTip(tr("Show the tree at its natural size (Ctrl+0)"));
    saveButton = new QPushButton(tr("Save as..."), this);
    saveButton->setToolTip(tr("Save the drawing as a PNG or SVG image (Ctrl+S)"));
    stepsButton = makeStepsButton();
    for (QPushButton* b : {fitButton, actualButton, saveButton, stepsButton})
        b->setAutoDefault(false);

    // The status line has a row of its own, as wide as the window, so that at the smallest
    // size it wraps instead of being cut beside the buttons.
    auto* bar = new QHBoxLayout;
    stepper = new DrawingSteps(this, owner, drawing);
    DrawingPractice* practice = stepper->practice();
    bar->addWidget(practice->row());
    bar->addStretch(1);
    bar->addWidget(fitButton);
    bar->addWidget(actualButton);
    bar->addWidget(saveButton);
    bar->addWidget(stepsButton);
    // The steps: the code beside the drawing, the strip under it, then the steps bar and
    // the step's sentence.
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    split->addWidget(drawing);
    split->addWidget(stepper->code());
    // The code gets a share of a wider window too, up to its longest lines.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(split, 1);
    column->addWidget(stepper->strip());
    // "Your turn" and its mode beside the bar; the feedback and the answers under the
    // sentence, which holds the question.
    DrawingQuiz* quiz = stepper->quiz();
    auto* barRow = new QHBoxLayout;
    barRow->addWidget(stepper->bar(), 1);
    barRow->addWidget(quiz->box());
    barRow->addWidget(quiz->modeBox());
    column->addLayout(barRow);
    column->addWidget(stepper->sentenceLabel());
    column->addWidget(quiz->feedbackLabel());
    column->addWidget(quiz->answers());
    column->addWidget(status);
    column->addLayout(bar);
    TreeStepsBar* steps = stepper->bar();
    QWidget* previous = drawing;
    QWidget* const order[] = {
             stepper->code()->lines(), steps->stepSlider(), steps->stepBox(), steps->button(TreeStepsBar::Action::First),
             steps->button(TreeStepsBar::Action::Back), steps->button(TreeStepsBar::Action::PlayPause),
             steps->button(TreeStepsBar::Action::Forward), steps->button(TreeStepsBar::Action::Last),
             steps->speedBox(), steps->showStepsBox(), steps->showCodeBox(), quiz->box(), quiz->modeBox(),
             quiz->caseButton(QuizAnswer::Kind::Leaf), quiz->caseButton(QuizAnswer::Kind::OneChild),
             quiz->caseButton(QuizAnswer::Kind::TwoChildren), quiz->keyBox(), quiz->restButton()};
    for (QWidget* w : order) {
        setTabOrder(previous, w);
        previous = w;
    }
    setTabOrder(previous, fitButton);
    setTabOrder(fitButton, actualButton);
    setTabOrder(actualButton, saveButton);
    setTabOrder(saveButton, stepsButton);
    setTabOrder(stepsButton, practice->newButton());
    setTabOrder(practice->newButton(), practice->seedBox());
    setTabOrder(practice->seedBox(), practice->backButton());

    connect(fitButton, &QPushButton::clicked, drawing, &TreeDrawingView::fitAll);
    connect(actualButton, &QPushButton::clicked, drawing, &TreeDrawingView::zoomActual);
    connect(saveButton, &QPushButton::clicked, this, &DrawingWindow::saveAs);
    const auto shortcut = [this](const QKeySequence& keys, auto slot) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    // Escape, Ctrl+W, Ctrl+C, Ctrl+S and Ctrl+Shift+S come as keys that no control takes
    // (keyPressEvent).
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_T), [this] { open(); });

    connect(stepper, &DrawingSteps::changed, this, &DrawingWindow::updateStepsButton);
    updateStepsButton();
    connect(&TreeChanges::instance(), &TreeChanges::commandRan, this, &DrawingWindow::commandRan);
    // The way down the tree and the outline kept between two current nodes is of the tree
    // and the items as they were.
    connect(&TreeChanges::instance(), &TreeChanges::commandStarting, this, [this] { outlinePlaces.forget(); });
    if (auto* items = qobject_cast<OutlineModel*>(owner->TreeView1->model())) {
        const auto forget = [this] { outlinePlaces.forget(); };
        connect(items, &OutlineModel::cleared, this, forget);
        connect(items, &QAbstractItemModel::modelReset, this, forget);
        connect(items, &QAbstractItemModel::rowsInserted, this, forget);
        connect(items, &QAbstractItemModel::rowsRemoved, this, forget);
        connect(items, &QAbstractItemModel::layoutChanged, this, forget);
    }
    connect(drawing, &TreeDrawingView::currentChanged, this, &DrawingWindow::drawingCurrentChanged);
    connect(drawing, &TreeDrawingView::treeChanged, this, &DrawingWindow::treeChanged);
    connect(drawing, &TreeDrawingView::zoomChanged, this, [this] { updateStatus(); });
    if (QItemSelectionModel* selection = owner->TreeView1->selectionModel())
        connect(selection, &QItemSelectionModel::currentChanged, this, &DrawingWindow::outlineCurrentChanged);
    owner->installEventFilter(this);

    const QFontMetrics fm(font());
    resize(fm.averageCharWidth() * 150, fm.height() * 36);
    // The status line's longest account fits in four lines at the smallest width.
    setMinimumSize(std::max(minimumSizeHint().width(), fm.averageCharWidth() * 40), fm.height() * 14);
}

DrawingWindow::~DrawingWindow() = default;

void DrawingWindow::fitToScreen(const QRect& screen)
{
    // Its size in characters may be more than the screen at a large scale or font; the
    // frame needs some room as well.
    const QSize room = (screen.size() * 9) / 10;
    resize(size().boundedTo(room).expandedTo(minimumSize()));
}

void DrawingWindow::open()
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    if (!placed) {
        // First beside the main window, where there is room; later where the user left it.
        const QRect screen = owner->screen()->availableGeometry();
        fitToScreen(screen);
        QPoint at = owner->frameGeometry().topRight() + QPoint(8, 0);
        at.setX(std::max(screen.left(), std::min(at.x(), screen.right() - width())));
        at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() - height())));
        move(at);
    }
    hiddenWithOwner = false;
    opening = true;
    show();
    opening = false;
    raise();
    activateWindow();
}

void DrawingWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    stepper->opened();
    placed = true;
    if (stale) {
        relayout();
        showPath(last.command, last.keyRead, last.key);
    }
    // Each opening starts afresh, as a new tree would; coming back with the main window
    // keeps what was shown. The view knows its size once shown.
    if (opening)
        drawing->showStart();
    drawing->setFocus();
}

bool DrawingWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != owner)
        return false;
    switch (event->type()) {
    case QEvent::Close:
        hiddenWithOwner = false;
        close();
        break;
    case QEvent::WindowStateChange:
        if (owner->isMinimized() && isVisible()) {
            hiddenWithOwner = true;
            hide();
        } else if (!owner->isMinimized() && hiddenWithOwner && owner->isVisible()) {
            hiddenWithOwner = false;
            show();
        }
        break;
    case QEvent::Show:
        if (hiddenWithOwner && !owner->isMinimized()) {
            hiddenWithOwner = false;
            show();
        }
        break;
    case QEvent::Hide:
        // Minimised, the main window is hidden too; it comes back, and this with it.
        if (owner->isMinimized()) {
            if (isVisible()) {
                hiddenWithOwner = true;
                hide();
            }
        } else if (!hiddenWithOwner) {
            close();
        }
        break;
    default:
        break;
    }
    return false;
}

void DrawingWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hidden, the drawing stops following the commands: nothing is recorded for it.
    stepper->closed();
    if (hiddenWithOwner)
        return;
    // Closed, it gives back what it held, and the heap the free memory it ends with: at
    // 10^6 keys the layout and the steps are tens of megabytes. The next opening lays the
    // tree out again from Root, as after a command run while it was closed.
    drawing->releaseTree();
    stale = true;
    // Its window's pixels too, once the hiding is done: the next show makes them again.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() && !hiddenWithOwner)
            destroy();
        ReleaseFreeMemory();
    });
    ReleaseFreeMemory();
}

void DrawingWindow::keyPressEvent(QKeyEvent* event)
{
    if (stepper->keyPressed(event)) {
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape && mods == Qt::NoModifier)
        close();
    else if (event->key() == Qt::Key_W && mods == Qt::ControlModifier)
        close();
    else if (event->matches(QKeySequence::Copy))
        copyImage();
    else if (event->key() == Qt::Key_S && mods == Qt::ControlModifier)
        saveAs();
    else if (event->key() == Qt::Key_S && mods == (Qt::ControlModifier | Qt::ShiftModifier) && stepsButton->isEnabled())
        stepsButton->showMenu();
    else
        return QWidget::keyPressEvent(event);
    event->accept();
}

void DrawingWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateStatus();
}

void DrawingWindow::relayout()
{
    stale = false;
    lastCommand.clear();
    drawing->setTree(static_cast<const Node*>(Root), LeftOf, RightOf, KeyOf);
    updateStatus();
}

void DrawingWindow::treeChanged()
{
    // The main window closes this one as it goes, after its own part is gone: there is no
    // outline to follow then; nor is an exercise's tree the outline's.
    if (stepper->applying() || Form1 != owner || stepper->practice()->active())
        return;
    // The outline was rebuilt with the tree (no current item) or, at an opening, may have
    // one the user chose: the two agree on the outline's item if there is one, else on the
    // drawing's node.
    if (drawingNodeOf(owner->TreeView1->ItemAt(owner->TreeView1->currentIndex())) >= 0)
        outlineCurrentChanged();
    else if (drawing->current() >= 0)
        drawingCurrentChanged(drawing->current());
}

void DrawingWindow::commandRan(TreeCommand command, bool keyRead, std::int32_t key)
{
    outlinePlaces.forget();
    // The next opening after a close shows the last command's path, whether or not the
    // window was open when it ran.
    last = {command, keyRead, key};
    if (!isVisible()) {
        // Closed, it costs the commands nothing: the next opening lays out the tree and
        // shows the last command's path.
        stale = true;
        return;
    }
    stepper->commandRan(command, keyRead, key);
}

void DrawingWindow::showResult(TreeCommand command, bool keyRead, std::int32_t key)
{
    if (stale || (command != TreeCommand::Find && !IsListing(command)))
        relayout();
    showPath(command, keyRead, key);
}

void DrawingWindow::stepShown()
{
    note.clear();
    lastCommand.clear();
    updateStatus();
}

void DrawingWindow::showPath(TreeCommand command, bool keyRead, std::int32_t key)
{
    const bool marks = keyRead && ReadsKey(command) && !IsListing(command);
    if (!marks || drawing->layout().empty()) {
        drawing->clearMarks();
        showCommandStatus(command, keyRead, key, 0, false);
        return;
    }
    const int length = drawing->showSearch(key);
    const bool missing = drawing->marks().missing;
    if (!missing)
        drawing->setCurrent(drawing->marks().path.back());
    showCommandStatus(command, keyRead, key, length, missing);
}

void DrawingWindow::showCommandStatus(TreeCommand command, bool keyRead, std::int32_t key, int length, bool missing)
{
    note.clear();
    lastCommand.clear();
    if (IsListing(command)) {
        lastCommand = command == TreeCommand::ListPreOrder ? tr("Listed the keys in pre-order")
                      : command == TreeCommand::ListInOrder ? tr("Listed the keys in in-order")
                                                             : tr("Listed the keys in post-order");
        updateStatus();
        return;
    }
    if (!keyRead || !ReadsKey(command) || drawing->layout().empty()) {
        updateStatus();
        return;
    }
    //: The path the last command's key took from the root, counted in nodes; it is the %3
    //: of "%1 %2: %3, ends at %2".
    const QString nodes = tr("path of %n nodes", nullptr, length);
    //: The status line after Add, Find or Delete: %1 is the button's caption as the main
    //: window shows it (Add, Find, Delete; not translated), %2 the key, %3 "path of %n
    //: nodes". The key is not in the tree (it was not found, or Delete just removed it).
    const QString notThere = tr("%1 %2: %3, %2 is not in the tree");
    //: As "%1 %2: %3, %2 is not in the tree", for a key that is in the tree: the path ends
    //: at the key's node.
    const QString endsThere = tr("%1 %2: %3, ends at %2");
    lastCommand = (missing ? notThere : endsThere)
                      .arg(CommandCaption(command))
                      .arg(key)
                      .arg(nodes);
    updateStatus();
}

QString DrawingWindow::statusText() const { return status->text(); }

void DrawingWindow::updateStatus()
{
    QString text = drawing->summary();
    if (!drawing->layout().empty())
        //: The zoom, after the number of keys and the height in the status line; %1 is a
        //: number of percent.
        text += tr("; %1%").arg(drawing->zoom() * 100, 0, 'g', drawing->zoom() < 0.01 ? 2 : 3);
    if (!lastCommand.isEmpty())
        text += QStringLiteral(". ") + lastCommand;
    if (!note.isEmpty())
        text += QStringLiteral(". ") + note;
    status->setText(text);
}

void DrawingWindow::outlineCurrentChanged()
{
    if (following || !isVisible() || Form1 != owner || stepper->practice()->active())
        return;
    const int node = drawingNodeOf(owner->TreeView1->ItemAt(owner->TreeView1->currentIndex()));
    if (node < 0)
        return;
    following = true;
    drawing->setCurrent(node);
    following = false;
}

void DrawingWindow::drawingCurrentChanged(int node)
{
    updateStatus();
    // Hidden (closing, perhaps with the main window as it is destroyed), it leads nothing;
    // while the main window is being destroyed (Form1 no longer names it) its outline is gone.
    if (following || !isVisible() || Form1 != owner || stepper->practice()->active())
        return;
    TTreeNode* item = outlinePlaces.itemOf(owner->TreeView1, Root, drawing->layout().at(node).key);
    const QModelIndex index = item ? owner->TreeView1->indexOf(item) : QModelIndex();
    if (!index.isValid())
        return;
    following = true;
    owner->TreeView1->setCurrentIndex(index);
    following = false;
}

int DrawingWindow::drawingNodeOf(const TTreeNode* item) const
{
    // The item stands for a node of the tree by its place; between the steps the drawing
    // shows another tree, which names the same node by the same key.
    const Node* node = TreeNodeOf(Root, item);
    return node ? drawing->layout().find(node->Key) : -1;
}

DrawingWindow* AttachDrawingWindow(TForm1* form)
{
    auto* window = new DrawingWindow(form);
    auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), form);
    open->setContext(Qt::WindowShortcut);
    QObject::connect(open, &QShortcut::activated, window, &DrawingWindow::open);
    //: An item of the outline's right-click menu in the main window: opens the drawing.
    auto* draw = new QAction(DrawingWindow::tr("Draw the tree"), form->TreeView1);
    QObject::connect(draw, &QAction::triggered, window, &DrawingWindow::open);
    form->TreeView1->addAction(draw);
    form->TreeView1->setContextMenuPolicy(Qt::ActionsContextMenu);
    return window;
}
