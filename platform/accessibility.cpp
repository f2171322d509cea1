#include "accessibility.h"

#include "forms.h"
#include "widgets/linetext/linetextaccessible.h"
#include "widgets/outline/outlineaccessible.h"
#include "widgets/drawing/treedrawingaccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// To a screen reader a form is the program's window, not a scrolling pane inside one, so
// it is announced as a window with its caption; so is the drawing's window beside it (named
// here, as this layer knows nothing of the windows built on it).
QAccessibleInterface* FormAccessible(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->isWindow() && (dynamic_cast<TForm*>(widget) || widget->inherits("DrawingWindow")))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

}  // namespace

// Every accessible factory of the program, installed once.
void InstallAccessibleFactories()
{
    static const bool installed = [] {
        QAccessible::installFactory(FormAccessible);
        QAccessible::installFactory(LineTextEditAccessibleFactory);
        QAccessible::installFactory(OutlineViewAccessibleFactory);
        QAccessible::installFactory(TreeDrawingAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void Announce(QObject* from, const QString& message)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (!QAccessible::isActive())
        return;
    QAccessibleAnnouncementEvent event(from, message);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
#else
    Q_UNUSED(from);
    Q_UNUSED(message);
#endif
}
