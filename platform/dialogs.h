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
    // The part of Text that quotes the user's own text (QuoteStart -1: none).
    qsizetype QuoteStart = -1;
    qsizetype QuoteLength = 0;
};

using TMessageBoxHook = std::function<void(const TMessageBoxRequest&)>;

// Replaces the way boxes are shown (an empty hook restores the real QMessageBox).
// Returns the previous hook.
TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook);

// Shows a modal box with one OK button, captioned with the application's title,
// after bringing every pending log line to the screen. Returns when it is dismissed.
// The box shows text as plain text. The quote of the user's text, when there is one,
// is set apart so that no direction control in it can reorder the sentence, and past
// a few hundred characters or a few lines the box shows only its two ends.
void ShowMessageBox(const QString& text, TMsgIcon icon, qsizetype quoteStart = -1, qsizetype quoteLength = 0);

// The notice: the text, no icon, one "OK" button.
void ShowMessage(const QString& text);
