#include "outlineview.h"
#include "outlineview_p.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "outlineaccessible.h"
#include "outlinedelegate.h"
#include "outlinelayout.h"
#include "outlinemodel.h"
#include "outlinerows.h"
#include "widgets/keytext.h"

OutlineView::OutlineView(QWidget* parent) : QListView(parent)
{
    setItemDelegate(new OutlineDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTextElideMode(Qt::ElideNone);
    setUniformItemSizes(true);
    m_advance.fill(-1);
}

OutlineView::~OutlineView()
{
    // The rows may outlive the tree they show; the view must stop asking them first.
    setModel(nullptr);
}

void OutlineView::setTreeModel(OutlineModel* model)
{
    OutlineRows* old = m_rows;
    m_rows = new OutlineRows(model, this);
    setModel(m_rows);
    delete old;
    forgetWidths();
    connect(m_rows, &QAbstractItemModel::modelReset, this, &OutlineView::forgetWidths);
    connect(m_rows, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { rowsShown(first, last); });
    connect(m_rows, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { rowsHiding(first, last); });
    connect(m_rows, &QAbstractItemModel::dataChanged, this, &OutlineView::rowsChanged);
    // Rows in a new order (everything expanded): the widest is looked for again among
    // the widths already measured.
    connect(m_rows, &QAbstractItemModel::layoutChanged, this, [this] { m_widestKnown = false; });
}

void OutlineView::setIndentation(int value)
{
    m_indentation = std::max(value, OutlineLayout::ButtonSize + 2);
    m_widestKnown = false;
    scheduleDelayedItemsLayout();
}

void OutlineView::setHidesSelectionWithoutFocus(bool value)
{
    m_hidesSelectionWithoutFocus = value;
    viewport()->update();
}

OutlineNode* OutlineView::nodeAt(const QModelIndex& index) const
{
    return m_rows && index.model() == m_rows ? m_rows->nodeAt(index.row()) : nullptr;
}

QModelIndex OutlineView::indexOf(const OutlineNode* node) const
{
    const int row = m_rows ? m_rows->rowOf(node) : -1;
    return row < 0 ? QModelIndex() : m_rows->index(row);
}

QRect OutlineView::buttonRect(const QModelIndex& index) const
{
    const OutlineNode* node = nodeAt(index);
    if (!node || node->childCount() == 0)
        return {};
    return OutlineLayout::button(visualRect(index), node->depth(), m_indentation, layoutDirection());
}

QRect OutlineView::textRect(const QModelIndex& index) const
{
    const OutlineNode* node = nodeAt(index);
    if (!node)
        return {};
    return OutlineLayout::text(visualRect(index), node->depth(), m_indentation, fontMetrics().horizontalAdvance(node->text()),
                               layoutDirection());
}

bool OutlineView::onButton(const QModelIndex& index, const QPoint& pos) const
{
    // The whole of the item's own column counts, as the button is small.
    const OutlineNode* node = nodeAt(index);
    return node && node->childCount() > 0 &&
           OutlineLayout::column(visualRect(index), node->depth(), m_indentation, layoutDirection()).contains(pos);
}

// Widths

int OutlineView::textWidth(QStringView text) const
{
    // Summed from the characters' advances, measured once each: shaping every row's
    // text would cost more than everything else the outline does. Digits do not kern,
    // and a text in other scripts is measured in full.
    int width = 0;
    for (const QChar c : text) {
        if (c.unicode() >= m_advance.size())
            return fontMetrics().horizontalAdvance(text.toString());
        int& a = m_advance[c.unicode()];
        if (a < 0)
            a = fontMetrics().horizontalAdvance(c);
        width += a;
    }
    return width;
}

int OutlineView::itemWidth(const OutlineNode* node) const
{
    // A key's text is its digits, summed again each time from the advances: keeping a
    // width for each of 10^6 items would cost more than the items.
    if (const std::optional<std::int32_t> key = node->key()) {
        char16_t digits[11];
        return textWidth(QStringView(digits, KeyDigits(*key, digits)));
    }
    const auto [at, added] = m_widths.try_emplace(node->serial(), 0);
    if (added) {
        ++m_measured;
        at->second = textWidth(node->text());
    }
    return at->second;
}

int OutlineView::extent(const OutlineNode* node) const
{
    return node->depth() * m_indentation + itemWidth(node);
}

int OutlineView::contentWidth() const
{
    if (!m_widestKnown) {
        m_widest = 0;
        const int count = m_rows ? m_rows->rowCount() : 0;
        for (int r = 0; r < count; ++r)
            m_widest = std::max(m_widest, extent(m_rows->nodeAt(r)));
        m_widestKnown = true;
    }
    return m_widest + m_indentation + 1 + 3 * OutlineLayout::TextPadding;
}

void OutlineView::forgetWidths()
{
    m_widths = {};
    m_widestKnown = false;
}

void OutlineView::rowsShown(int first, int last)
{
    if (!m_widestKnown)
        return;
    for (int r = first; r <= last; ++r)
        m_widest = std::max(m_widest, extent(m_rows->nodeAt(r)));
}

void OutlineView::rowsHiding(int first, int last)
{
    // The widest row going means a look over the stored widths, not measuring them again.
    for (int r = first; m_widestKnown && r <= last; ++r)
        m_widestKnown = extent(m_rows->nodeAt(r)) < m_widest;
}

void OutlineView::rowsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    if (roles.contains(OutlineModel::ExpandedRole))
        for (int r = topLeft.row(); r <= bottomRight.row(); ++r)
            announceExpansion(r);
    if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole))
        return;
    const int before = contentWidth();
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
        const OutlineNode* node = m_rows->nodeAt(r);
        // A key's width is not kept, so what it was is not known: a narrower one may have
        // been the widest.
        const auto kept = m_widths.find(node->serial());
        const bool known = kept != m_widths.end();
        const int was = known ? node->depth() * m_indentation + kept->second : -1;
        if (known)
            m_widths.erase(kept);
        const int now = extent(node);
        if (now > m_widest)
            m_widest = now;
        else if ((was == m_widest || !known) && now < m_widest)
            m_widestKnown = false;
    }
    if (contentWidth() != before)
        scheduleDelayedItemsLayout();
}

void OutlineView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        m_advance.fill(-1);
        forgetWidths();
    }
    QListView::changeEvent(event);
}

// Expansion

void OutlineView::setExpanded(const QModelIndex& index, bool value)
{
    OutlineNode* node = nodeAt(index);
    if (!node || node->childCount() == 0 || m_rows->isExpanded(node) == value)
        return;
    const int current = currentIndex().row();
    if (!value && current > index.row() && current < m_rows->subtreeEnd(index.row()))
        setCurrentIndex(index);
    m_rows->setExpanded(node, value);
}

void OutlineView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // Rows hidden by a collapse, through whatever entry point: a current item among them
    // gives way to the nearest item above it that stays, the collapsed one, as the view's
    // own collapse does (Qt's item view would take the row after them).
    const int current = currentIndex().row();
    if (m_rows && current >= start && current <= end) {
        const OutlineNode* node = m_rows->nodeAt(current);
        while (node && m_rows->rowOf(node) >= start && m_rows->rowOf(node) <= end)
            node = node->parent();
        if (node && m_rows->rowOf(node) >= 0)
            setCurrentIndex(m_rows->index(m_rows->rowOf(node)));
    }
    QListView::rowsAboutToBeRemoved(parent, start, end);
}

void OutlineView::expandSubtree(const QModelIndex& index)
{
    if (OutlineNode* node = nodeAt(index))
        m_rows->expandSubtree(node);
}

void OutlineView::announceExpansion(int row)
{
    // What a screen reader listens for to say "expanded" or "collapsed".
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(this, changed);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
    // The bridge to the Linux accessibility bus passes no such change on (Qt's own tree
    // view goes unheard there too), and a screen reader does not speak the item it is on
    // again: the current item is announced anew, as a new object, with its new state.
    if (row == currentIndex().row() && hasFocus())
        announceOutlineItemAnew(this, row);
}

// Scrolling, editing, mouse and keys

void OutlineView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QListView::scrollTo(index, hint);
    // Rows are as wide as the widest one, so the list alone would keep the row's start in
    // sight; a deep item's text is what must show, with the button column before it.
    QRect text = textRect(index);
    if (text.isEmpty())
        return;
    if (isRightToLeft())
        text.setRight(text.right() + m_indentation);
    else
        text.setLeft(text.left() - m_indentation);
    const int width = viewport()->width();
    int shift = 0;  // how far the contents must move left
    if (text.right() >= width)
        shift = std::min(text.right() + 1 - width, text.left());
    else if (text.left() < 0)
        shift = std::max(text.left(), text.right() + 1 - width);
    if (shift == 0)
        return;
    QScrollBar* bar = horizontalScrollBar();
    // A mirrored scroll bar moves the contents the other way.
    bar->setValue(bar->value() + (isRightToLeft() ? -shift : shift));
}

void OutlineView::keyboardSearch(const QString& search)
{
    const int count = model() ? model()->rowCount() : 0;
    if (count == 0)
        return;
    const bool fresh = search.isEmpty() || !m_searchedAt.isValid() || m_searchedAt.elapsed() > QApplication::keyboardInputInterval();
    m_searchedAt.start();
    m_searched = fresh ? search : m_searched + search;
    if (m_searched.isEmpty())
        return;
    // The list's own search looks for "77" where a tree view goes on to the next "7".
    const bool sameKey = m_searched.size() > 1 && m_searched.count(m_searched.back()) == m_searched.size();
    const QString wanted = sameKey ? QString(m_searched.front()) : m_searched;
    const QModelIndex current = currentIndex();
    const int start = !current.isValid() ? 0 : (fresh || sameKey ? current.row() + 1 : current.row());
    for (int i = 0; i < count; ++i) {
        const QModelIndex index = model()->index((start + i) % count, 0);
        if (index.data().toString().startsWith(wanted, Qt::CaseInsensitive) && (index.flags() & Qt::ItemIsEnabled)) {
            setCurrentIndex(index);
            return;
        }
    }
}

bool OutlineView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // A click starts renaming only on the text itself.
    if (trigger == SelectedClicked && event && event->type() == QEvent::MouseButtonRelease &&
        !textRect(index).contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
        return false;
    return QListView::edit(index, trigger, event);
}

QModelIndex OutlineView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // A page is the row a viewport's height below (or above) the current row's top, as in
    // Qt's tree view; a list would stop a row short of that.
    const QModelIndex current = currentIndex();
    const QRect rect = visualRect(current);
    const int count = model() ? model()->rowCount() : 0;
    if ((action != MovePageDown && action != MovePageUp) || !current.isValid() || rect.height() <= 0 || count == 0)
        return QListView::moveCursor(action, modifiers);
    const auto rowsAbove = [&](int y) { return y >= 0 ? y / rect.height() : -((-y + rect.height() - 1) / rect.height()); };
    const int first = current.row() - rowsAbove(rect.top());
    const int y = rect.top() + (action == MovePageDown ? viewport()->height() : -viewport()->height());
    return model()->index(std::clamp(first + rowsAbove(y), 0, count - 1), 0);
}

void OutlineView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && onButton(index, event->position().toPoint())) {
        setExpanded(index, !m_rows->isExpanded(nodeAt(index)));
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

void OutlineView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A second click on the button toggles again; a double click elsewhere on an item
    // with children toggles it once.
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    const OutlineNode* node = nodeAt(index);
    if (event->button() == Qt::LeftButton && node && node->childCount() > 0) {
        if (onButton(index, pos)) {
            setExpanded(index, !m_rows->isExpanded(node));
            event->accept();
            return;
        }
        // The base class calls off the rename the first click scheduled and tells of the
        // double click; then the item toggles, as in Qt's tree view.
        const QPersistentModelIndex persistent = index;
        QListView::mouseDoubleClickEvent(event);
        if (const OutlineNode* still = nodeAt(persistent); still && state() != EditingState)
            setExpanded(persistent, !m_rows->isExpanded(still));
        event->accept();
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

void OutlineView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    const OutlineNode* node = nodeAt(current);
    if (node && state() != EditingState) {
        const bool parent = node->childCount() > 0;
        const bool open = m_rows->isExpanded(node);
        int key = event->key();
        // Left and Right go with the reading direction: towards the children is onwards.
        if (isRightToLeft() && (key == Qt::Key_Left || key == Qt::Key_Right))
            key = key == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left;
        switch (key) {
        case Qt::Key_Asterisk:
            expandSubtree(current);
            return;
        case Qt::Key_Plus:
            setExpanded(current, true);
            return;
        case Qt::Key_Minus:
            setExpanded(current, false);
            return;
        case Qt::Key_Right:
            if (parent && !open)
                setExpanded(current, true);
            else if (parent)
                setCurrentIndex(model()->index(current.row() + 1, 0));
            return;
        case Qt::Key_Left:
            if (parent && open)
                setExpanded(current, false);
            else if (node->parent())
                setCurrentIndex(indexOf(node->parent()));
            return;
        default:
            break;
        }
    }
    QListView::keyPressEvent(event);
}

void OutlineView::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    viewport()->update();
    // Coming to the outline, a screen reader user hears where in it they are: the current
    // item is announced after the outline itself, which Qt announces once this returns.
    if (QAccessible::isActive() && !m_announcing) {
        m_announcing = true;
        QMetaObject::invokeMethod(this, &OutlineView::announceCurrent, Qt::QueuedConnection);
    }
}

void OutlineView::announceCurrent()
{
    m_announcing = false;
    if (!hasFocus() || !currentIndex().isValid())
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(currentIndex().row());
    QAccessible::updateAccessibility(&focus);
}

void OutlineView::focusOutEvent(QFocusEvent* event)
{
    QListView::focusOutEvent(event);
    viewport()->update();
}

void OutlineView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // QListView tells screen readers of a new current row even while the focus is elsewhere
    // (Qt's tree view does not): one that follows would leave the focused control for it,
    // as when another view makes an item current here.
    if (hasFocus())
        QListView::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

quint64 OutlineViewMeasuredTexts(const OutlineView* view)
{
    return view->m_measured;
}
