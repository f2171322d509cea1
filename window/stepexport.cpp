/*
 * Composes a picture of the tree drawing, bare or with a step's caption under it, and names the
 * files a command's steps go to. The captioned constructor does the measuring: it lays the caption
 * out as a text document and fixes the image's width, height and the drawing's offset. Painting
 * later relies on those numbers and on the same padding formula. The view is kept by pointer and
 * asked for its palette, font and painting each time, so it must outlive the picture.
 */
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

// The file names' stems are plain ASCII, whatever the captions of the main window: a
// folder of slides is passed between systems.
QString Stem(TreeCommand command)
{
    // None, like a value without a case, leaves the switch for the general stem below it.
    switch (command) {
    case TreeCommand::None:
        break;
    case TreeCommand::Set:
        return QStringLiteral("set");
    case TreeCommand::Add:
        return QStringLiteral("add");
    case TreeCommand::Find:
        return QStringLiteral("find");
    case TreeCommand::Delete:
        return QStringLiteral("delete");
    case TreeCommand::Balance:
        return QStringLiteral("balance");
    case TreeCommand::DeleteAll:
        return QStringLiteral("delete-all");
    case TreeCommand::ListPreOrder:
        return QStringLiteral("pre-order");
    case TreeCommand::ListInOrder:
        return QStringLiteral("in-order");
    case TreeCommand::ListPostOrder:
        return QStringLiteral("post-order");
    }
    return QStringLiteral("steps");
}

}  // namespace

DrawingPicture::DrawingPicture(const TreeDrawingView& view, const TreeDrawingFrame& frame)
    : view(&view), drawn(frame), whole(frame.size)
{
}

DrawingPicture::DrawingPicture(const TreeDrawingView& view, const TreeDrawingFrame& frame, const StepCaption& text)
    : view(&view), drawn(frame), caption(std::make_unique<QTextDocument>())
{
    // The strip goes in as markup, while the sentence and code line are escaped, so that a "<" in
    // them shows as text.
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
    // Font and margin come before idealWidth(), which depends on both; the margin is zero because
    // pad is added by hand.
    caption->setDefaultFont(view.font());
    caption->setDocumentMargin(0);
    caption->setHtml(html);
    // With pad 8 and an average character of 7, readable is 420: a caption naturally 600 wide over
    // a drawing of 100 gives width 436, text width 420 and the drawing at x 168.
    const QFontMetrics fm(view.font());
    const int pad = fm.height() / 2;
    const int readable = fm.averageCharWidth() * CaptionChars;
    const int natural = static_cast<int>(std::ceil(caption->idealWidth()));
    const int width = std::max(frame.size.width(), std::min(natural, readable) + 2 * pad);
    caption->setTextWidth(width - 2 * pad);
    at = QPoint((width - frame.size.width()) / 2, 0);
    whole = QSize(width, frame.size.height() + static_cast<int>(std::ceil(caption->size().height())) + 2 * pad);
}

// Defaulted here, where QTextDocument is complete, as unique_ptr needs to delete it.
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
    // The clip keeps the step's painting out of the caption and side margins; restore() then
    // brings back the image's own origin for the caption.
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

QStringList StepFileNames(TreeCommand command, bool withKey, std::int32_t key, int count, bool svg)
{
    // Key -5 with Add and a count of 12 gives "add--5-01.png" first; a count of 0 gives an empty
    // list.
    QString stem = Stem(command);
    if (withKey)
        stem += QLatin1Char('-') + QString::number(key);
    const int digits = static_cast<int>(QString::number(std::max(count, 1)).size());
    const QString suffix = svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    QStringList names;
    names.reserve(count);
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("%1-%2%3").arg(stem).arg(i, digits, 10, QLatin1Char('0')).arg(suffix);
    return names;
}
