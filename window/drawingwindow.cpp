#include "drawingwindow.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "Unit1.h"
#include "platform/comctrls.h"
#include "platform/dialogs.h"
#include "tree/Unit2.h"
#include "widgets/treedrawingview.h"

namespace {

const char* CommandName(TreeCommand command)
{
    switch (command) {
    case TreeCommand::Add:
        return "Add";
    case TreeCommand::Find:
        return "Find";
    case TreeCommand::Delete:
        return "Delete";
    default:
        return "";
    }
}

// Closes the drawing with the main window.
class OwnerWatch : public QObject {
public:
    OwnerWatch(QWidget* owner, DrawingWindow* drawing) : QObject(drawing), drawing(drawing)
    {
        owner->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close || event->type() == QEvent::Hide)
            drawing->close();
        return false;
    }

private:
    DrawingWindow* drawing;
};

// To a screen reader the drawing window is a window with its caption, as the main one is.
QAccessibleInterface* DrawingWindowAccessible(const QString&, QObject* object)
{
    if (auto* window = qobject_cast<DrawingWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

}  // namespace

DrawingWindow::DrawingWindow(TForm1* owner) : QWidget(owner, Qt::Window), owner(owner)
{
    static const bool installed = (QAccessible::installFactory(DrawingWindowAccessible), true);
    Q_UNUSED(installed);
    //: The window's caption: the window draws the tree as a picture.
    setWindowTitle(tr("Drawing"));
    drawing = new TreeDrawingView(this);
    status = new QLabel(this);
    status->setTextFormat(Qt::PlainText);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long account wraps rather than widening the window or being cut.
    status->setWordWrap(true);
    //: A button: zooms so that the whole tree fits the window.
    fitButton = new QPushButton(tr("Fit"), this);
    fitButton->setToolTip(tr("Show the whole tree (F)"));
    //: A button: shows the tree at its natural size, zoom 100%.
    actualButton = new QPushButton(tr("100%"), this);
    actualButton->setToolTip(tr("Show the tree at its natural size (Ctrl+0)"));
    saveButton = new QPushButton(tr("Save as..."), this);
    saveButton->setToolTip(tr("Save the drawing as a PNG or SVG image (Ctrl+S)"));
    for (QPushButton* b : {fitButton, actualButton, saveButton})
        b->setAutoDefault(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(status, 1);
    bar->addWidget(fitButton);
    bar->addWidget(actualButton);
    bar->addWidget(saveButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(drawing, 1);
    column->addLayout(bar);
    setTabOrder(drawing, fitButton);
    setTabOrder(fitButton, actualButton);
    setTabOrder(actualButton, saveButton);

    connect(fitButton, &QPushButton::clicked, drawing, &TreeDrawingView::fitAll);
    connect(actualButton, &QPushButton::clicked, drawing, &TreeDrawingView::zoomActual);
    connect(saveButton, &QPushButton::clicked, this, &DrawingWindow::saveAs);
    const auto shortcut = [this](const QKeySequence& keys, auto slot) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    // Escape, Ctrl+W, Ctrl+C and Ctrl+S come as keys that no control takes (keyPressEvent).
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_T), [this] { open(); });

    connect(&TreeChanges::instance(), &TreeChanges::commandRan, this, &DrawingWindow::commandRan);
    connect(drawing, &TreeDrawingView::currentChanged, this, &DrawingWindow::drawingCurrentChanged);
    connect(drawing, &TreeDrawingView::zoomChanged, this, [this] { updateStatus(); });
    if (QItemSelectionModel* selection = owner->TreeView1->selectionModel())
        connect(selection, &QItemSelectionModel::currentChanged, this, &DrawingWindow::outlineCurrentChanged);
    new OwnerWatch(owner, this);

    const QFontMetrics fm(font());
    resize(fm.averageCharWidth() * 100, fm.height() * 30);
}

DrawingWindow::~DrawingWindow() = default;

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
        QPoint at = owner->frameGeometry().topRight() + QPoint(8, 0);
        at.setX(std::max(screen.left(), std::min(at.x(), screen.right() - width())));
        at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() - height())));
        move(at);
    }
    show();
    raise();
    activateWindow();
}

void DrawingWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const bool first = !placed;
    if (stale) {
        relayout();
        showPath(last.command, last.keyRead, last.key);
    }
    if (first) {
        placed = true;
        // The view knows its size once shown.
        drawing->showStart();
    }
    drawing->setFocus();
}

void DrawingWindow::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape && mods == Qt::NoModifier)
        close();
    else if (event->key() == Qt::Key_W && mods == Qt::ControlModifier)
        close();
    else if (event->matches(QKeySequence::Copy))
        copyImage();
    else if (event->key() == Qt::Key_S && mods == Qt::ControlModifier)
        saveAs();
    else
        return QWidget::keyPressEvent(event);
    event->accept();
}

void DrawingWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && isVisible())
        relayout();
}

void DrawingWindow::relayout()
{
    // Keep the current node on its key when the key survives.
    const int before = drawing->current();
    const bool had = before >= 0 && before < drawing->layout().size();
    const std::int32_t key = had ? drawing->layout().at(before).key : 0;
    drawing->layout().build(
        static_cast<const Node*>(Root), [](const Node* n) { return static_cast<const Node*>(n->Left); },
        [](const Node* n) { return static_cast<const Node*>(n->Right); }, [](const Node* n) { return n->Key; },
        drawing->metrics());
    drawing->layoutChanged();
    stale = false;
    if (had) {
        const int again = drawing->layout().find(key);
        if (again >= 0) {
            QSignalBlocker quiet(drawing);
            drawing->setCurrent(again);
        }
    }
    if (!had)
        outlineCurrentChanged();
    lastCommand.clear();
    updateStatus();
}

void DrawingWindow::commandRan(TreeCommand command, bool keyRead, std::int32_t key)
{
    if (!isVisible()) {
        // Closed, it costs the commands nothing: the next opening lays out the tree and
        // shows the last command's path.
        stale = true;
        last = {command, keyRead, key};
        return;
    }
    if (command != TreeCommand::Find || stale)
        relayout();
    showPath(command, keyRead, key);
}

void DrawingWindow::showPath(TreeCommand command, bool keyRead, std::int32_t key)
{
    note.clear();
    lastCommand.clear();
    const bool marks = keyRead && (command == TreeCommand::Add || command == TreeCommand::Find ||
                                   command == TreeCommand::Delete);
    if (!marks || drawing->layout().empty()) {
        drawing->setMarks({}, false, 0);
        updateStatus();
        return;
    }
    std::vector<int> path = drawing->layout().path(key);
    const bool missing = drawing->layout().at(path.back()).key != key;
    const int length = static_cast<int>(path.size());
    const int end = path.back();
    drawing->setMarks(std::move(path), missing, key);
    if (!missing) {
        drawing->setCurrent(end);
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
                      .arg(QLatin1String(CommandName(command)))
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

// The outline lists each item's right child first: a node's children as the outline's rows.
void DrawingWindow::outlineCurrentChanged()
{
    if (following || !isVisible())
        return;
    const TTreeNode* item = owner->TreeView1->ItemAt(owner->TreeView1->currentIndex());
    if (!item)
        return;
    std::vector<int> rows;
    for (const TTreeNode* at = item; at; at = at->Parent())
        rows.push_back(at->Index());
    std::reverse(rows.begin(), rows.end());
    const TreeDrawingLayout& l = drawing->layout();
    if (rows.front() != 0 || l.empty())
        return;
    int node = l.root();
    for (size_t i = 1; i < rows.size() && node >= 0; ++i) {
        const TreeDrawingLayout::Place& p = l.at(node);
        int children[2] = {-1, -1}, count = 0;
        for (int c : {p.right, p.left})
            if (c >= 0)
                children[count++] = c;
        node = rows[i] < count ? children[rows[i]] : -1;
    }
    if (node < 0)
        return;
    following = true;
    drawing->setCurrent(node);
    following = false;
}

void DrawingWindow::drawingCurrentChanged(int node)
{
    updateStatus();
    if (following)
        return;
    const TreeDrawingLayout& l = drawing->layout();
    std::vector<int> rows;
    for (int at = node; l.at(at).parent >= 0; at = l.at(at).parent) {
        const TreeDrawingLayout::Place& p = l.at(l.at(at).parent);
        rows.push_back(at == p.right ? 0 : (p.right >= 0 ? 1 : 0));
    }
    std::reverse(rows.begin(), rows.end());
    TTreeNodes* items = owner->TreeView1->Items;
    TTreeNode* item = items->GetFirstNode();
    for (size_t i = 0; i < rows.size() && item; ++i) {
        if (!item->Expanded())
            item->SetExpanded(true);
        item = rows[i] < item->Count() ? item->Item(rows[i]) : nullptr;
    }
    if (!item)
        return;
    const QModelIndex index = owner->TreeView1->indexOf(item);
    if (!index.isValid())
        return;
    following = true;
    owner->TreeView1->setCurrentIndex(index);
    following = false;
}

bool DrawingWindow::wholeFits() const
{
    const TreeDrawingLayout& l = drawing->layout();
    return l.width() <= MaxImageSide && l.fullHeight() <= MaxImageSide;
}

QString DrawingWindow::saveTo(const QString& path, bool svg, bool* partial) const
{
    const bool whole = wholeFits();
    if (partial)
        *partial = !whole;
    TreeDrawingFrame frame = drawing->viewFrame();
    if (whole) {
        frame.sx = frame.sy = 1;
        frame.offset = QPointF(0, 0);
        frame.size = QSize(static_cast<int>(drawing->layout().width()),
                           static_cast<int>(drawing->layout().fullHeight()));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        generator.setSize(frame.size);
        generator.setViewBox(QRect(QPoint(0, 0), frame.size));
        //: The title written into a saved SVG image.
        generator.setTitle(tr("Tree drawing"));
        generator.setDescription(drawing->summary());
        QPainter painter;
        if (!painter.begin(&generator)) {
            file.cancelWriting();
            //: Why saving failed, after "The drawing could not be saved to FILE: ".
            return tr("the image could not be made");
        }
        drawing->paintFrame(painter, frame, false);
        painter.end();
    } else {
        const qreal ratio = devicePixelRatioF();
        QImage image(frame.size * ratio, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            file.cancelWriting();
            //: Why saving failed, after "The drawing could not be saved to FILE: ".
            return tr("there is not enough memory for an image this size");
        }
        image.setDevicePixelRatio(ratio);
        {
            QPainter painter(&image);
            drawing->paintFrame(painter, frame, false);
        }
        if (!image.save(&file, "PNG")) {
            file.cancelWriting();
            //: Why saving failed, after "The drawing could not be saved to FILE: ".
            return file.errorString().isEmpty() ? tr("the image could not be written") : file.errorString();
        }
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

void DrawingWindow::saveAs()
{
    //: A file type in the save dialog; keep "(*.png)" as it is.
    const QString png = tr("PNG image (*.png)");
    //: A file type in the save dialog; keep "(*.svg)" as it is.
    const QString svg = tr("SVG image (*.svg)");
    QString filter = png;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    //: The save dialog's caption.
    QString path = QFileDialog::getSaveFileName(this, tr("Save the drawing"), folder + QStringLiteral("/tree.png"),
                                                png + QStringLiteral(";;") + svg, &filter);
    if (path.isEmpty())
        return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    bool asSvg = suffix == QLatin1String("svg");
    if (suffix != QLatin1String("svg") && suffix != QLatin1String("png")) {
        asSvg = filter == svg;
        path += asSvg ? QStringLiteral(".svg") : QStringLiteral(".png");
    }
    bool partial = false;
    const QString error = saveTo(path, asSvg, &partial);
    if (!error.isEmpty()) {
        //: The start of the error box after a failed save; the file's path follows, then
        //: ": " and the reason. Keep the space at the end.
        const QString head = tr("The drawing could not be saved to ");
        ShowMessageBox(head + path + QStringLiteral(": ") + error + QLatin1Char('.'), TMsgIcon::Error, head.size(),
                       path.size());
        return;
    }
    //: The status line after a save (Save as...) or a copy (Ctrl+C) of the drawing.
    note = partial ? tr("The whole tree is too big for one image: saved what is on screen")
                   : tr("Saved the whole tree at 100%");
    updateStatus();
}

void DrawingWindow::copyImage()
{
    const TreeDrawingFrame frame = drawing->viewFrame();
    const bool whole = wholeFits();
    TreeDrawingFrame out = frame;
    if (whole) {
        out.sx = out.sy = 1;
        out.offset = QPointF(0, 0);
        out.size = QSize(static_cast<int>(drawing->layout().width()),
                         static_cast<int>(drawing->layout().fullHeight()));
    }
    // At the screen's pixel density, as a saved PNG is.
    const qreal ratio = devicePixelRatioF();
    QImage image(out.size * ratio, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return;
    image.setDevicePixelRatio(ratio);
    {
        QPainter painter(&image);
        drawing->paintFrame(painter, out, false);
    }
    QApplication::clipboard()->setImage(image);
    //: The status line after a copy (Ctrl+C) of the drawing, as an image.
    note = whole ? tr("Copied the whole tree at 100%")
                 : tr("The whole tree is too big for one image: copied what is on screen");
    updateStatus();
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
