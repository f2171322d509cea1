#include "accessibility.h"

#include "forms.h"
#include "widgets/linetextaccessible.h"
#include "widgets/outlineaccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// To a screen reader a form is the program's window, not a scrolling pane inside one, so
// it is announced as a window with its caption.
QAccessibleInterface* FormAccessible(const QString&, QObject* object)
{
    auto* form = dynamic_cast<TForm*>(object);
    if (form && form->isWindow())
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

}  // namespace

void InstallAccessibleFactories()
{
    static const bool installed = [] {
        QAccessible::installFactory(FormAccessible);
        QAccessible::installFactory(LineTextEditAccessibleFactory);
        QAccessible::installFactory(OutlineViewAccessibleFactory);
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
