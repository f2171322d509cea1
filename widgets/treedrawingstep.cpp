// The drawing's part in a command's steps: the step's marks, what stands apart from the
// tree, and the step's sentence for screen readers.
#include <QAccessible>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "treedrawingaccessible.h"
#include "treedrawingview.h"

void TreeDrawingView::setStepMarks(std::vector<int> path, int current, bool missing, std::int32_t key,
                                   StepOverlay overlay)
{
    m_marks.path = std::move(path);
    m_marks.missing = missing && !m_marks.path.empty();
    m_marks.key = key;
    m_overlay = std::move(overlay);
    m_stepNode = -1;
    updateBars();
    viewport()->update();
    if (current < 0 || current >= m_layout.size())
        return;
    ensureVisible(current);
    if (current == m_marks.current)
        return;
    m_marks.current = current;
    // The step's sentence says what happened there; the node is not told on its own.
    emit currentChanged(current);
}

void TreeDrawingView::tellStep(const QString& text)
{
    m_stepNote = text;
    if (!window()->isActiveWindow())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(this, text);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
#else
    // No announcements before Qt 6.8: the current node is told anew, its description the
    // sentence, as a screen reader speaks a newly focused object.
    if (hasFocus() && m_marks.current >= 0) {
        m_stepNode = m_marks.current;
        NotifyTreeDrawingStep(this);
    }
#endif
}

QRectF TreeDrawingView::apartRect() const
{
    if (!m_overlay.hasApart)
        return {};
    // At the drawing's zoom, in the viewport's top left corner, out of the tree's way.
    const TreeDrawingMetrics& m = m_layout.metrics();
    const double w = m_layout.boxWidthOf(m_overlay.apartKey) * m_zoom, h = m.boxHeight * m_zoom;
    return {double(m.margin), double(m.margin), std::max(w, 4.0), std::max(h, 4.0)};
}

namespace {

// Where the line from a box's centre towards a point leaves the box.
QPointF Exit(const QRectF& box, QPointF towards)
{
    const QPointF c = box.center(), d = towards - c;
    if (d.isNull())
        return c;
    const double sx = d.x() == 0 ? 1e9 : box.width() / 2 / std::abs(d.x());
    const double sy = d.y() == 0 ? 1e9 : box.height() / 2 / std::abs(d.y());
    return c + d * std::min({sx, sy, 1.0});
}

}  // namespace

void TreeDrawingView::paintOverlay(QPainter& painter) const
{
    if (!m_overlay.hasApart && m_overlay.links.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::Text);
    const QColor lit = palette().color(QPalette::Highlight);
    const auto rectOf = [this](int i) { return i < 0 ? apartRect() : nodeRect(i); };
    // A pending link: dashed, between the edges of the two boxes.
    painter.setPen(QPen(lit, std::max(1.0, 2 * std::min(1.0, m_zoom)), Qt::DashLine));
    for (const StepOverlay::Link& l : m_overlay.links) {
        const QRectF from = rectOf(l.from), to = rectOf(l.to);
        if (!from.isValid() || !to.isValid())
            continue;
        painter.drawLine(Exit(from, to.center()), Exit(to, from.center()));
    }
    if (m_overlay.hasApart) {
        const QRectF r = apartRect();
        painter.setPen(QPen(m_overlay.apartLit ? lit : ink, 1.5, Qt::DashLine));
        painter.setBrush(m_overlay.apartLit ? lit : palette().color(QPalette::Base));
        painter.drawRoundedRect(r, 3, 3);
        QFont f = font();
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * m_zoom);
        else
            f.setPixelSize(std::max(1, static_cast<int>(f.pixelSize() * m_zoom)));
        painter.setFont(f);
        painter.setPen(m_overlay.apartLit ? palette().color(QPalette::HighlightedText) : ink);
        if (r.height() >= 7)
            painter.drawText(r, Qt::AlignCenter, QString::number(m_overlay.apartKey));
    }
    painter.restore();
}
