// Buttons, the text field and the log.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "memo.h"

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
