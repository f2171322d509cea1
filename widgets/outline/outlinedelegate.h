// Draws an outline's rows: the branch lines and expand buttons of its indentation, by the
// widget style, and the item's text with its selection and focus frame.
#pragma once

#include <QStyledItemDelegate>

class OutlineNode;
class OutlineView;

class OutlineDelegate final : public QStyledItemDelegate {
public:
    explicit OutlineDelegate(OutlineView* view);

    // Every row is as wide as the widest (the list makes them so anyway) and as high as
    // the font asks.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    void drawBranches(QPainter* painter, const QStyleOptionViewItem& option, const OutlineNode* node) const;
    void drawText(QPainter* painter, const QStyleOptionViewItem& option, const QRect& box, const QString& text) const;

    OutlineView* view;
};
