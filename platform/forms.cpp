#include "forms.h"

#include "accessibility.h"
#include "dialogs.h"
#include "deferred.h"
#include "sysutils.h"
#include "translations.h"

#include <QFileInfo>
#include <QFont>
#include <QPushButton>
#include <QShowEvent>

TApplication* Application = nullptr;

QString TitleFromExecutable(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString ErrorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

namespace {

// Shows the exception being handled; anything not of our family has no message to show.
void ShowCurrentException()
{
    try {
        throw;
    } catch (const Exception& e) {
        Application->ShowException(e);
    } catch (...) {
        Application->ShowException(Exception(QString()));
    }
}

}  // namespace

void Dispatch(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        ShowCurrentException();
    }
    // What the handler logged reaches the screen in one piece.
    FlushDeferred();
}

TBusyCursor::TBusyCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

TBusyCursor::~TBusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), title(TitleFromExecutable(applicationFilePath()))
{
    Application = this;
    InstallAccessibleFactories();
    // Before any window exists, so that every text is made in the user's language.
    InstallTranslations(*this);
    // The layout was designed in a font this system lacks; these have close metrics and
    // Cyrillic letters, so every caption still fits its control.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
}

TApplication::~TApplication()
{
    delete MainForm;
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    // No display name: Qt would append it to every window caption.
    setApplicationName(title);
}

void TApplication::Run()
{
    if (!MainForm)
        return;
    MainForm->show();
    exec();
}

void TApplication::ShowException(const Exception& e)
{
    // The period rule only appends, so the quote stays where the message has it.
    ShowMessageBox(ErrorBoxText(e.Message), TMsgIcon::Error, e.QuoteStart, e.QuoteLength);
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // The last guard for code not reached through Dispatch (key and paint events).
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
        return false;
    }
}

TForm::TForm(QWidget* parent) : QScrollArea(parent), client(new QWidget)
{
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setWidget(client);
}

void TForm::ApplyLayout()
{
    // Return and Enter press the focused button, as on the desktop our users come from.
    // Only a dialog has a default button that Enter presses from elsewhere; a form has
    // none, so Enter in the log or the grid keeps its own meaning there.
    for (QPushButton* button : client->findChildren<QPushButton*>())
        button->setAutoDefault(true);
    client->setFixedSize(client->size());
    setWindowTitle(client->windowTitle());
    resize(client->size());
    const QVariant left = client->property("Left"), top = client->property("Top");
    if (left.isValid() && top.isValid())
        move(left.toInt(), top.toInt());
}

void TForm::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    if (shown)
        return;
    shown = true;
    // The first control in tab order has the focus when the window first opens.
    QWidget* w = client->nextInFocusChain();
    while (w != client && !(w->focusPolicy() & Qt::TabFocus))
        w = w->nextInFocusChain();
    if (w != client)
        w->setFocus(Qt::OtherFocusReason);
}
