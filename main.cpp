#include "platform/forms.h"
#include "platform/sysutils.h"
#include "window/Unit1.h"

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    // Lets the desktop match the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.bstree.bstree"));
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
