// The drawing's part in a command's steps: the step's marks, what stands apart from the
// tree, and the step's sentence for screen readers.
#include <QAccessible>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include "treedrawingaccessible.h"
#include "treedrawingview.h"

void TreeDrawingView::setStepMarks(std::vector<int> path, int current, bool missing, std::int32_t key,
                                   StepOverlay overlay)
{
    m_marks.path = std::move(path);
    m_marks.missing = missing && !m_marks.path.empty();
    m_marks.key = key;
    m_overlay = std::move(overlay);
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
    // No announcements before Qt 6.8: the current node's description is the sentence, and
    // a screen reader speaks the focused object's description when it changes.
    if (hasFocus())
        NotifyTreeDrawingStep(this);
#endif
}

QRectF TreeDrawingView::apartRect() const
{
    if (!m_overlay.hasApart)
        return {};
    const TreeDrawingMetrics& m = m_layout.metrics();
    const double w = m_layout.boxWidthOf(m_overlay.apartKey);
    return {double(m.margin), double(m.margin), w, double(m.boxHeight)};
}

void TreeDrawingView::paintOverlay(QPainter& painter) const
{
    if (!m_overlay.hasApart && m_overlay.links.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::Text);
    const QColor lit = palette().color(QPalette::Highlight);
    const auto rectOf = [this](int i) { return i < 0 ? apartRect() : nodeRect(i); };
    // A pending link: dashed, from the bottom of the node that holds it to the top of the
    // node it names (or to the side of the node standing apart).
    QPen link(lit, 2, Qt::DashLine);
    painter.setPen(link);
    for (const StepOverlay::Link& l : m_overlay.links) {
        const QRectF from = rectOf(l.from), to = rectOf(l.to);
        if (!from.isValid() || !to.isValid())
            continue;
        const QPointF a(from.center().x(), from.bottom());
        const QPointF b = l.to < 0 ? QPointF(to.right(), to.center().y()) : QPointF(to.center().x(), to.top());
        painter.drawLine(a, b);
    }
    if (m_overlay.hasApart) {
        const QRectF r = apartRect();
        painter.setPen(QPen(ink, 1.5, Qt::DashLine));
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawRoundedRect(r, 3, 3);
        painter.setFont(font());
        painter.setPen(ink);
        painter.drawText(r, Qt::AlignCenter, QString::number(m_overlay.apartKey));
    }
    painter.restore();
}
