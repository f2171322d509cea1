#include "comctrls.h"

#include <QAbstractListModel>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

constexpr int TextPadding = 2;  // inside the text box, left and right
constexpr int ButtonSize = 9;   // the expand button's square, border included

}  // namespace

// Presents the visible items to the view, one row each. While the items are detached it
// shows none.
class TOutlineModel final : public QAbstractListModel {
public:
    TOutlineModel(TTreeNodes* items, QObject* parent) : QAbstractListModel(parent), items(items) {}

    bool attached = true;

    TTreeNode* NodeAt(int row) const
    {
        return row >= 0 && static_cast<size_t>(row) < rows.size() ? rows[row] : nullptr;
    }

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const TTreeNode* node = NodeAt(index.row());
        if (!node)
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return node->text;
        case TTreeView::LevelRole:
            return node->level;
        case TTreeView::HasChildrenRole:
            return node->count > 0;
        case TTreeView::ExpandedRole:
            return node->expanded;
        default:
            return {};
        }
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        TTreeNode* node = NodeAt(index.row());
        if (!node || role != Qt::EditRole)
            return false;
        node->text = value.toString();
        emit dataChanged(index, index);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return QAbstractListModel::flags(index) | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
    }

    // Shows the items again (or none), with the rows their expansion calls for.
    void Reset(bool attach)
    {
        beginResetModel();
        attached = attach;
        rows.clear();
        if (attached) {
            rows.reserve(items->count);
            AppendVisibleBelow(nullptr, rows);
        }
        endResetModel();
    }

    // The row showing node, or -1 when it is hidden under a collapsed item.
    int RowOf(const TTreeNode* node) const
    {
        if (!attached)
            return -1;
        for (const TTreeNode* up = node->parent; up; up = up->parent)
            if (!up->expanded)
                return -1;
        const auto at = std::find(rows.begin(), rows.end(), node);
        return at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
    }

    void TextChanged(const TTreeNode* node)
    {
        const int row = RowOf(node);
        if (row >= 0)
            emit dataChanged(index(row), index(row));
    }

    // Brings the rows below node in line with its new expansion.
    void ExpansionChanged(const TTreeNode* node)
    {
        const int row = node->count == 0 ? -1 : RowOf(node);
        if (row < 0)
            return;
        if (node->expanded)
            ShowBelow(row);
        else
            HideBelow(row);
        emit dataChanged(index(row), index(row));
    }

private:
    // Appends the visible items below above (below the top level when above is null) to
    // out, in the order the outline shows them: an item, then (when it is expanded) its
    // children's rows. Walks by the items' links, with no stack.
    void AppendVisibleBelow(TTreeNode* above, std::vector<TTreeNode*>& out) const
    {
        TTreeNode* node = above ? above->first : (items->top.empty() ? nullptr : items->top.front());
        while (node) {
            out.push_back(node);
            if (node->expanded && node->first) {
                node = node->first;
                continue;
            }
            // Up to the nearest item with a sibling still to come, but not past above.
            while (node != above && !node->next)
                node = node->parent;
            node = node == above ? nullptr : node->next;
        }
    }
    // The rows of the subtree below rows[row], which is collapsed until now.
    void ShowBelow(int row)
    {
        std::vector<TTreeNode*> below;
        AppendVisibleBelow(rows[row], below);
        if (below.empty())
            return;
        beginInsertRows({}, row + 1, row + static_cast<int>(below.size()));
        rows.insert(rows.begin() + row + 1, below.begin(), below.end());
        endInsertRows();
    }
    // The rows that follow rows[row] and lie deeper are its subtree's.
    void HideBelow(int row)
    {
        const int level = rows[row]->level;
        size_t end = row + 1;
        while (end < rows.size() && rows[end]->level > level)
            ++end;
        if (end == static_cast<size_t>(row) + 1)
            return;
        beginRemoveRows({}, row + 1, static_cast<int>(end) - 1);
        rows.erase(rows.begin() + row + 1, rows.begin() + static_cast<std::ptrdiff_t>(end));
        endRemoveRows();
    }

    TTreeNodes* items;
    std::vector<TTreeNode*> rows;
};

namespace {

// Where the parts of one row go: the item's own column (its line stub and button) starts
// at level * indent, and the text box right after it.
struct RowLayout {
    QRect column;
    QRect text;
};

RowLayout LayOut(const QRect& row, int level, int indent, const QFontMetrics& metrics, const QString& text)
{
    const int left = row.left() + level * indent;
    RowLayout parts;
    parts.column = QRect(left, row.top(), indent, row.height());
    parts.text = QRect(left + indent + 1, row.top(), metrics.horizontalAdvance(text) + 2 * TextPadding, row.height());
    return parts;
}

}  // namespace

// Draws every item's row: the lines of its ancestors' columns, its own stub and button,
// and its text with the selection and focus frame.
class TOutlineDelegate final : public QStyledItemDelegate {
public:
    explicit TOutlineDelegate(TTreeView* view) : QStyledItemDelegate(view), view(view) {}

    // Every row is as wide as the widest (the list makes them so anyway) and as high as
    // the font asks.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(view->Widest() + view->Indent() + 1 + 3 * TextPadding,
                     std::max(option.fontMetrics.height() + 3, ButtonSize + 4));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const TTreeNode* node = view->ItemAt(index);
        if (!node)
            return;
        const int indent = view->Indent();
        const QRect row = option.rect;
        const RowLayout parts = LayOut(row, node->Level(), indent, option.fontMetrics, node->Text());
        painter->save();
        // Lines are dotted by a checkered brush anchored to the content, so that the dots
        // of one line meet from row to row and stay put while it scrolls.
        painter->setBrushOrigin(-view->horizontalOffset(), -view->verticalOffset());
        DrawLines(painter, option, node, row, indent);
        if (node->Count() > 0)
            DrawButton(painter, option, parts.column.center(), node->Expanded());
        DrawText(painter, option, parts.text, node->Text());
        painter->restore();
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override
    {
        QRect box = view->TextRect(index);
        box.setWidth(std::max(box.width() + 24, 48));
        editor->setGeometry(box.intersected(QRect(box.left(), option.rect.top(), view->viewport()->width(),
                                                  option.rect.height())));
    }

private:
    void DrawLines(QPainter* painter, const QStyleOptionViewItem& option, const TTreeNode* node, const QRect& row,
                   int indent) const
    {
        const QBrush dots(option.palette.color(QPalette::Dark), Qt::Dense4Pattern);
        const int middle = row.top() + row.height() / 2;
        // Only the columns inside the viewport are drawn; a row deep in a chain has far
        // more of them than fit.
        const int level = node->Level();
        const int first = std::max(0, -row.left() / indent - 1);
        const int last = std::min(level, (view->viewport()->width() - row.left()) / indent);
        auto centre = [&](int column) { return row.left() + column * indent + indent / 2; };

        if (first <= level && level <= last) {
            const int x = centre(level);
            // Up to the previous sibling or the parent: every item has one but the first.
            if (node->Parent() || node->Index() > 0)
                painter->fillRect(QRect(x, row.top(), 1, middle - row.top()), dots);
            if (node->next)
                painter->fillRect(QRect(x, middle, 1, row.bottom() + 1 - middle), dots);
            painter->fillRect(QRect(x, middle, row.left() + (level + 1) * indent - x, 1), dots);
        }
        // An ancestor's column carries a line through this row when the ancestor has a
        // sibling still to come below.
        const TTreeNode* up = node;
        for (int column = level - 1; column >= first; --column) {
            up = up->Parent();
            if (column <= last && up->next)
                painter->fillRect(QRect(centre(column), row.top(), 1, row.height()), dots);
        }
    }

    static void DrawButton(QPainter* painter, const QStyleOptionViewItem& option, QPoint centre, bool expanded)
    {
        const QRect box(centre.x() - ButtonSize / 2, centre.y() - ButtonSize / 2, ButtonSize, ButtonSize);
        painter->fillRect(box, option.palette.color(QPalette::Base));
        painter->setPen(option.palette.color(QPalette::Dark));
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawLine(centre.x() - 2, centre.y(), centre.x() + 2, centre.y());
        if (!expanded)
            painter->drawLine(centre.x(), centre.y() - 2, centre.x(), centre.y() + 2);
    }

    void DrawText(QPainter* painter, const QStyleOptionViewItem& option, const QRect& box, const QString& text) const
    {
        const bool focused = view->hasFocus();
        const bool selected = (option.state & QStyle::State_Selected) && (focused || !view->HideSelection());
        const QPalette::ColorGroup group = focused ? QPalette::Active : QPalette::Inactive;
        if (selected)
            painter->fillRect(box, option.palette.color(group, QPalette::Highlight));
        painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(option.font);
        painter->drawText(box.adjusted(TextPadding, 0, -TextPadding, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        if ((option.state & QStyle::State_HasFocus) && focused) {
            QStyleOptionFocusRect frame;
            frame.QStyleOption::operator=(option);
            frame.rect = box;
            frame.state |= QStyle::State_KeyboardFocusChange;
            frame.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
            view->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, view);
        }
    }

    TTreeView* view;
};

TTreeNode* TTreeNode::Item(int index) const
{
    TTreeNode* child = first;
    for (int i = 0; child && i < index; ++i)
        child = child->next;
    return child;
}

void TTreeNode::SetText(const QString& value)
{
    text = value;
    owner->model->TextChanged(this);
}

void TTreeNode::SetExpanded(bool value)
{
    if (expanded == value)
        return;
    expanded = value;
    owner->model->ExpansionChanged(this);
}

TTreeNodes::TTreeNodes(TTreeView* view) : model(new TOutlineModel(this, view)) {}

TTreeNodes::~TTreeNodes() = default;

void TTreeNodes::Detach()
{
    if (model->attached)
        model->Reset(false);
    Schedule();
}

void TTreeNodes::Clear()
{
    Detach();
    top.clear();
    blocks.clear();
    count = 0;
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const QString& text)
{
    Detach();
    if (blocks.empty() || blocks.back().used == blocks.back().size) {
        const int size = blocks.empty() ? 64 : std::min(2 * blocks.back().size, 8192);
        blocks.push_back({std::make_unique<TTreeNode[]>(size), size, 0});
    }
    TTreeNode* node = &blocks.back().items[blocks.back().used++];
    ++count;
    node->owner = this;
    node->parent = parent;
    node->text = text;
    if (parent) {
        node->level = parent->level + 1;
        node->index = parent->count++;
        (parent->last ? parent->last->next : parent->first) = node;
        parent->last = node;
    } else {
        node->index = static_cast<int>(top.size());
        if (!top.empty())
            top.back()->next = node;
        top.push_back(node);
    }
    return node;
}

void TTreeNodes::FullExpand()
{
    for (const Block& block : blocks)
        for (int i = 0; i < block.used; ++i)
            block.items[i].expanded = block.items[i].count > 0;
    if (model->attached)
        model->Reset(true);
}

void TTreeNodes::Flush()
{
    Done();
    if (!model->attached)
        model->Reset(true);
}

TTreeView::TTreeView(QWidget* parent) : QListView(parent), Items(&items), items(this)
{
    setModel(items.model);
    setItemDelegate(new TOutlineDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTextElideMode(Qt::ElideNone);
    setUniformItemSizes(true);
    advance.fill(-1);
    auto remeasure = [this] {
        widest = -1;
        scheduleDelayedItemsLayout();
    };
    connect(items.model, &QAbstractItemModel::modelReset, this, remeasure);
    connect(items.model, &QAbstractItemModel::rowsInserted, this, remeasure);
    connect(items.model, &QAbstractItemModel::rowsRemoved, this, remeasure);
    connect(items.model, &QAbstractItemModel::dataChanged, this, remeasure);
}

TTreeView::~TTreeView()
{
    // The model outlives the items it presents; the view must stop asking it first.
    setModel(nullptr);
}

void TTreeView::SetIndent(int value)
{
    indent = std::max(value, ButtonSize + 2);
    widest = -1;
    scheduleDelayedItemsLayout();
}

int TTreeView::TextWidth(const QString& text) const
{
    // Summed from the characters' advances, measured once each: shaping every row's
    // text would cost more than everything else the outline does. Digits do not kern,
    // and a rename into other scripts is measured in full.
    int width = 0;
    for (const QChar c : text) {
        if (c.unicode() >= advance.size())
            return fontMetrics().horizontalAdvance(text);
        int& a = advance[c.unicode()];
        if (a < 0)
            a = fontMetrics().horizontalAdvance(c);
        width += a;
    }
    return width;
}

int TTreeView::Widest() const
{
    if (widest < 0) {
        widest = 0;
        const int rows = items.model->rowCount({});
        for (int r = 0; r < rows; ++r) {
            const TTreeNode* node = items.model->NodeAt(r);
            widest = std::max(widest, node->level * indent + TextWidth(node->text));
        }
    }
    return widest;
}

void TTreeView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        advance.fill(-1);
        widest = -1;
    }
    QListView::changeEvent(event);
}

void TTreeView::SetHideSelection(bool value)
{
    hideSelection = value;
    viewport()->update();
}

TTreeNode* TTreeView::ItemAt(const QModelIndex& index) const
{
    return index.model() == items.model ? items.model->NodeAt(index.row()) : nullptr;
}

QRect TTreeView::ButtonRect(const QModelIndex& index) const
{
    const TTreeNode* node = ItemAt(index);
    if (!node || node->Count() == 0)
        return {};
    const QPoint centre = LayOut(visualRect(index), node->level, indent, fontMetrics(), node->text).column.center();
    return QRect(centre.x() - ButtonSize / 2, centre.y() - ButtonSize / 2, ButtonSize, ButtonSize);
}

QRect TTreeView::TextRect(const QModelIndex& index) const
{
    const TTreeNode* node = ItemAt(index);
    if (!node)
        return {};
    return LayOut(visualRect(index), node->level, indent, fontMetrics(), node->text).text;
}

bool TTreeView::OnButton(const QModelIndex& index, const QPoint& pos) const
{
    // The whole of the item's own column counts, as the button is small.
    const TTreeNode* node = ItemAt(index);
    return node && node->Count() > 0 &&
           LayOut(visualRect(index), node->level, indent, fontMetrics(), node->text).column.contains(pos);
}

void TTreeView::SetRowExpanded(const QModelIndex& index, bool value)
{
    TTreeNode* node = ItemAt(index);
    if (!node || node->Count() == 0 || node->expanded == value)
        return;
    if (!value) {
        // The rows from here to the next one at the item's level or above are its subtree.
        const int row = index.row();
        const int current = currentIndex().row();
        bool inside = current > row;
        for (int r = row + 1; inside && r <= current; ++r)
            inside = items.model->NodeAt(r)->level > node->level;
        if (inside)
            setCurrentIndex(index);
    }
    node->SetExpanded(value);
}

void TTreeView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QListView::scrollTo(index, hint);
    // Rows are as wide as the widest one, so the list alone would keep the left edge in
    // sight; a deep item's text is what must show.
    const QRect text = TextRect(index);
    if (text.isEmpty())
        return;
    const int width = viewport()->width();
    QScrollBar* bar = horizontalScrollBar();
    if (text.right() >= width)
        bar->setValue(bar->value() + std::min(text.right() + 1 - width, text.left() - indent));
    else if (text.left() - indent < 0)
        bar->setValue(bar->value() + text.left() - indent);
}

bool TTreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // A click starts renaming only on the text itself.
    if (trigger == SelectedClicked && event && event->type() == QEvent::MouseButtonRelease &&
        !TextRect(index).contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
        return false;
    return QListView::edit(index, trigger, event);
}

void TTreeView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && OnButton(index, event->position().toPoint())) {
        SetRowExpanded(index, !ItemAt(index)->expanded);
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

void TTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A second click on the button toggles again; a double click elsewhere on an item
    // with children toggles it once.
    const QModelIndex index = indexAt(event->position().toPoint());
    TTreeNode* node = ItemAt(index);
    if (event->button() == Qt::LeftButton && node && node->Count() > 0) {
        SetRowExpanded(index, !node->expanded);
        event->accept();
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

void TTreeView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    TTreeNode* node = ItemAt(current);
    if (node && state() != EditingState) {
        const bool parent = node->Count() > 0;
        switch (event->key()) {
        case Qt::Key_Plus:
            SetRowExpanded(current, true);
            return;
        case Qt::Key_Minus:
            SetRowExpanded(current, false);
            return;
        case Qt::Key_Right:
            if (parent && !node->expanded)
                SetRowExpanded(current, true);
            else if (parent)
                setCurrentIndex(model()->index(current.row() + 1, 0));
            return;
        case Qt::Key_Left:
            if (parent && node->expanded) {
                SetRowExpanded(current, false);
            } else if (node->parent) {
                // The parent is the nearest row above at a lesser depth.
                int row = current.row() - 1;
                while (items.model->NodeAt(row)->level >= node->level)
                    --row;
                setCurrentIndex(model()->index(row, 0));
            }
            return;
        default:
            break;
        }
    }
    QListView::keyPressEvent(event);
}

void TTreeView::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    viewport()->update();
}

void TTreeView::focusOutEvent(QFocusEvent* event)
{
    QListView::focusOutEvent(event);
    viewport()->update();
}
