#include "platform/forms.h"
#include "platform/sysutils.h"
#include "window/Unit1.h"

#include <QIcon>

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    // Lets the desktop match the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.bstree.bstree"));
    // The same icon on the window itself, for window lists and task switchers.
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/org.bstree.bstree.svg")));
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(e);
    } catch (...) {
        Application->ShowException(Exception(QString()));
    }
    return 0;
}
