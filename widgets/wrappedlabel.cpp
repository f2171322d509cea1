#include "wrappedlabel.h"

#include <algorithm>

namespace {

// The widths asked for, in average characters: the least is a short sentence's.
constexpr int LeastChars = 20;
constexpr int HintChars = 60;

}  // namespace

WrappedLabel::WrappedLabel(QWidget* parent) : QLabel(parent)
{
    setWordWrap(true);
}

QSize WrappedLabel::minimumSizeHint() const
{
    // One line high, as the stock label's least height is; a margin or indent set on the
    // label counts as in the stock one.
    const QMargins m = contentsMargins();
    const int extra = 2 * std::max(0, margin());
    return {fontMetrics().averageCharWidth() * LeastChars + m.left() + m.right() + extra,
            fontMetrics().lineSpacing() + m.top() + m.bottom() + extra};
}

QSize WrappedLabel::sizeHint() const
{
    // The height the layout gives is heightForWidth's at the width it gives.
    const QSize least = minimumSizeHint();
    return {least.width() + fontMetrics().averageCharWidth() * (HintChars - LeastChars), least.height()};
}

int WrappedLabel::heightForWidth(int width) const
{
    if (textFormat() != Qt::PlainText || !(textInteractionFlags() & Qt::TextSelectableByMouse))
        return QLabel::heightForWidth(width);
    const QMargins m = contentsMargins();
    const int extra = 2 * std::max(0, margin());
    const int room = std::max(0, width - m.left() - m.right() - extra);
    const QRect text = fontMetrics().boundingRect(QRect(0, 0, room, 2000), int(alignment()) | Qt::TextWordWrap, this->text());
    return text.height() + m.top() + m.bottom() + extra;
}
