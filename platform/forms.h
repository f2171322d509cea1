// The application object, the window base and the way failures reach the user.
#pragma once

#include <QApplication>
#include <QScrollArea>
#include <functional>

class Exception;

// The title rule: the file name without its folder, cut at its first ".",
// every letter after the first in lower case.
QString TitleFromExecutable(const QString& path);

// The error box text: a period is appended when the last character's code is above 46.
QString ErrorBoxText(const QString& message);

// Runs one handler on behalf of Qt. Nothing it throws may unwind into Qt, so every
// failure is shown in the error box here and the event loop goes on.
void Dispatch(const std::function<void()>& handler);

// Shows the busy cursor while it lives: a command runs. A modal box takes it down while
// it waits for the user (see ShowMessageBox).
class TBusyCursor {
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

class TForm;

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    void Initialize();
    // Makes a new form of type T, stores it in form, and makes the first one the main form.
    template <typename T>
    void CreateForm(T*& form)
    {
        form = new T();
        if (!MainForm)
            MainForm = form;
    }
    // Shows the main form and dispatches events until it closes.
    void Run();
    void ShowException(const Exception& e);
    QString Title() const { return title; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QString title;
    TForm* MainForm = nullptr;
};

extern TApplication* Application;

// A window whose controls keep their designed positions. The client area has a fixed
// size; a window made smaller than it scrolls instead of moving anything.
class TForm : public QScrollArea {
public:
    explicit TForm(QWidget* parent = nullptr);
    QWidget* ClientArea() const { return client; }

protected:
    // Call once the controls exist: sizes the window around the client area, and takes
    // the caption and the screen position ("Left", "Top") the layout gave the client area,
    // and makes every button answer Return and Enter when it has the focus.
    void ApplyLayout();
    void showEvent(QShowEvent* event) override;

private:
    QWidget* client;
    bool shown = false;
};
