#include "outlinedelegate.h"

#include <QPainter>
#include <algorithm>

#include "outlinebranch.h"
#include "outlinelayout.h"
#include "outlinemodel.h"
#include "outlinerows.h"
#include "outlineview.h"

OutlineDelegate::OutlineDelegate(OutlineView* view) : QStyledItemDelegate(view), view(view) {}

QSize OutlineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(view->contentWidth(), std::max(option.fontMetrics.height() + 3, OutlineLayout::ButtonSize + 4));
}

void OutlineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const OutlineNode* node = view->nodeAt(index);
    if (!node)
        return;
    painter->save();
    drawBranches(painter, option, node);
    const QRect box = OutlineLayout::text(option.rect, node->depth(), view->indentation(),
                                          option.fontMetrics.horizontalAdvance(node->text()), option.direction);
    drawText(painter, option, box, node->text());
    painter->restore();
}

void OutlineDelegate::drawBranches(QPainter* painter, const QStyleOptionViewItem& option, const OutlineNode* node) const
{
    const int indent = view->indentation();
    const QRect& row = option.rect;
    const int depth = node->depth();
    // Only the columns inside the viewport are drawn; a row deep in a chain has far more
    // of them than fit. Columns are counted from the row's start edge.
    const bool rtl = option.direction == Qt::RightToLeft;
    const int start = rtl ? row.right() + 1 : row.left();
    const int width = view->viewport()->width();
    const int near = rtl ? start - width : -start;  // the viewport's span, from the start edge
    const int far = rtl ? start : width - start;
    const int first = std::max(0, near / indent - 1);
    const int last = std::min(depth, far / indent);

    const bool own = usesOutlineBranchLook(view);
    const QPoint origin = view->contentOrigin();
    // A view item's option, as Qt's tree view passes: style sheets look for one.
    QStyleOptionViewItem branch = option;
    const QStyle::State base = option.state & ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Selected);
    auto draw = [&](int column, QStyle::State flags, bool firstItem) {
        branch.rect = OutlineLayout::column(row, column, indent, option.direction);
        branch.state = base | flags;
        if (own)
            drawOutlineBranch(painter, branch, firstItem, origin);
        else
            view->style()->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, painter, view);
    };

    if (first <= depth && depth <= last) {
        QStyle::State flags = QStyle::State_Item;
        if (node->nextSibling())
            flags |= QStyle::State_Sibling;
        if (node->childCount() > 0)
            flags |= QStyle::State_Children;
        if (view->rows()->isExpanded(node))
            flags |= QStyle::State_Open;
        draw(depth, flags, !node->parent() && node->row() == 0);
    }
    // An ancestor's column carries a line through this row when the ancestor has a
    // sibling still to come below.
    const OutlineNode* up = node;
    for (int column = depth - 1; column >= first; --column) {
        up = up->parent();
        if (column <= last)
            draw(column, up->nextSibling() ? QStyle::State_Sibling : QStyle::State_None, false);
    }
}

void OutlineDelegate::drawText(QPainter* painter, const QStyleOptionViewItem& option, const QRect& box,
                               const QString& text) const
{
    const bool focused = view->hasFocus();
    const bool selected = (option.state & QStyle::State_Selected) && (focused || !view->hidesSelectionWithoutFocus());
    const QPalette::ColorGroup group = focused ? QPalette::Active : QPalette::Inactive;
    // The item's panel (its selection, and whatever a style sheet gives ::item) comes from
    // the style, under the text alone, as in Qt's tree view.
    QStyleOptionViewItem panel = option;
    panel.rect = box;
    panel.state.setFlag(QStyle::State_Selected, selected);
    panel.state.setFlag(QStyle::State_Active, focused);
    panel.showDecorationSelected = true;
    view->style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, view);
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    const int padding = OutlineLayout::TextPadding;
    painter->drawText(box.adjusted(padding, 0, -padding, 0),
                      QStyle::visualAlignment(option.direction, Qt::AlignLeft | Qt::AlignVCenter), text);
    if ((option.state & QStyle::State_HasFocus) && focused) {
        QStyleOptionFocusRect frame;
        frame.QStyleOption::operator=(option);
        frame.rect = box;
        frame.state |= QStyle::State_KeyboardFocusChange;
        frame.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
        view->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, view);
    }
}

void OutlineDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    // A little wider than the text, growing towards the reading direction's end.
    QRect box = view->textRect(index);
    const int width = std::max(box.width() + 24, 48);
    if (option.direction == Qt::RightToLeft)
        box.setLeft(box.right() + 1 - width);
    else
        box.setWidth(width);
    editor->setGeometry(box.intersected(QRect(0, option.rect.top(), view->viewport()->width(), option.rect.height())));
}
