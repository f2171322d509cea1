#include "dialogs.h"

#include "forms.h"
#include "deferred.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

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

// Takes down the busy cursors while it lives, and puts them back afterwards.
class TCursorPause {
public:
    TCursorPause()
    {
        while (const QCursor* cursor = QGuiApplication::overrideCursor()) {
            taken.push_back(*cursor);
            QGuiApplication::restoreOverrideCursor();
        }
    }
    ~TCursorPause()
    {
        for (auto c = taken.rbegin(); c != taken.rend(); ++c)
            QGuiApplication::setOverrideCursor(*c);
    }
    TCursorPause(const TCursorPause&) = delete;
    TCursorPause& operator=(const TCursorPause&) = delete;

private:
    std::vector<QCursor> taken;  // the innermost last
};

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
    // The box waits for the user, so it must not look busy.
    const TCursorPause pause;
    if (Hook())
        Hook()(request);
    else
        ShowRealBox(request);
}

void ShowMessage(const QString& text)
{
    ShowMessageBox(text, TMsgIcon::None);
}
