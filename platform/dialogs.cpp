#include "dialogs.h"

#include "forms.h"
#include "deferred.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

TMessageBoxHook& Hook()
{
    static TMessageBoxHook hook;
    return hook;
}

void ShowRealBox(const TMessageBoxRequest& request)
{
    // No parent: the box centres itself on the screen.
    QMessageBox box(request.Icon == TMsgIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    request.Caption, request.Text, QMessageBox::NoButton);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

}  // namespace

TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook)
{
    TMessageBoxHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

void ShowMessageBox(const QString& text, TMsgIcon icon)
{
    // The log must be current while the box holds the command up.
    FlushDeferred();
    const TMessageBoxRequest request{Application ? Application->Title() : QString(), text, icon};
    if (Hook())
        Hook()(request);
    else
        ShowRealBox(request);
}

void ShowMessage(const QString& text)
{
    ShowMessageBox(text, TMsgIcon::None);
}
