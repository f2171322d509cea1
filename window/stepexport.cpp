#include "stepexport.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "widgets/drawing/treedrawingview.h"

namespace {

// A caption wraps at about this many characters, however narrow the tree is.
constexpr int CaptionChars = 60;

}  // namespace

DrawingPicture::DrawingPicture(const TreeDrawingView& view, const TreeDrawingFrame& frame)
    : view(&view), drawn(frame), whole(frame.size)
{
}

DrawingPicture::DrawingPicture(const TreeDrawingView& view, const TreeDrawingFrame& frame, const StepCaption& text)
    : view(&view), drawn(frame), caption(std::make_unique<QTextDocument>())
{
    const QPalette& palette = view.palette();
    QString html;
    if (!text.strip.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(text.strip);
    if (!text.sentence.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(text.sentence.toHtmlEscaped());
    // The code line as the code panel lights it.
    if (!text.codeLine.isEmpty())
        html += QStringLiteral("<p style=\"white-space:pre-wrap; font-family:'%1'\">"
                               "<span style=\"background-color:%2; color:%3\">%4</span></p>")
                    .arg(QFontDatabase::systemFont(QFontDatabase::FixedFont).family(),
                         palette.color(QPalette::Highlight).name(), palette.color(QPalette::HighlightedText).name(),
                         text.codeLine.toHtmlEscaped());
    caption->setDefaultFont(view.font());
    caption->setDocumentMargin(0);
    caption->setHtml(html);
    const QFontMetrics fm(view.font());
    const int pad = fm.height() / 2;
    const int readable = fm.averageCharWidth() * CaptionChars;
    const int natural = static_cast<int>(std::ceil(caption->idealWidth()));
    const int width = std::max(frame.size.width(), std::min(natural, readable) + 2 * pad);
    caption->setTextWidth(width - 2 * pad);
    at = QPoint((width - frame.size.width()) / 2, 0);
    whole = QSize(width, frame.size.height() + static_cast<int>(std::ceil(caption->size().height())) + 2 * pad);
}

DrawingPicture::~DrawingPicture() = default;
DrawingPicture::DrawingPicture(DrawingPicture&&) noexcept = default;

void DrawingPicture::paint(QPainter& painter) const
{
    if (!caption) {
        view->paintFrame(painter, drawn, false);
        return;
    }
    const QPalette& palette = view->palette();
    painter.fillRect(QRect(QPoint(0, 0), whole), palette.color(QPalette::Base));
    painter.save();
    painter.translate(at);
    painter.setClipRect(QRect(QPoint(0, 0), drawn.size));
    view->paintStep(painter, drawn);
    painter.restore();
    const int pad = QFontMetrics(view->font()).height() / 2;
    painter.save();
    painter.translate(pad, drawn.size.height() + pad);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette;
    caption->documentLayout()->draw(&painter, context);
    painter.restore();
}
