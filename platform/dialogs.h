// The two modal boxes the program shows: the notice and the error box.
#pragma once

#include <QString>
#include <functional>

enum class TMsgIcon { None, Error };

// What one modal box shows; tests record these instead of showing real boxes.
struct TMessageBoxRequest {
    QString Caption;
    QString Text;
    TMsgIcon Icon;
};

using TMessageBoxHook = std::function<void(const TMessageBoxRequest&)>;

// Replaces the way boxes are shown (an empty hook restores the real QMessageBox).
// Returns the previous hook.
TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook);

// Shows a modal box with one OK button, captioned with the application's title,
// after bringing every pending log line to the screen. Returns when it is dismissed.
void ShowMessageBox(const QString& text, TMsgIcon icon);

// The notice: the text, no icon, one "OK" button.
void ShowMessage(const QString& text);
