// Buttons, the text field and the log.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "deferred.h"
#include <functional>

class TMemo;

// The lines of a log. Appended lines are held back (see TDeferred) and written to the
// widget in one piece; reading the lines writes them out first. One append per line
// would make a long listing take seconds.
class TStrings final : public TDeferred {
public:
    explicit TStrings(TMemo* memo) : memo(memo) {}
    ~TStrings() = default;

    void Add(const QString& line);
    int Count() const;
    QString Strings(int index) const;

    void Flush() override;

private:
    TMemo* memo;
    QStringList pending;
};

class TMemo : public QPlainTextEdit {
public:
    explicit TMemo(QWidget* parent = nullptr);
    TStrings* const Lines;

private:
    TStrings lines;
};

class TButton : public QPushButton {
public:
    explicit TButton(QWidget* parent = nullptr) : QPushButton(parent) {}
    // Binds the click to a handler; whatever it throws ends in the error box.
    void SetOnClick(std::function<void()> handler);
};

class TEdit : public QLineEdit {
public:
    explicit TEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}
    QString Text() const { return text(); }
    void SetText(const QString& value) { setText(value); }
};
