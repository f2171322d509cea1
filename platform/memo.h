// The log: the platform's multi-line text field, over our own line-based text widget.
#pragma once

#include "deferred.h"
#include "widgets/linetext/linetextedit.h"

class TMemo;

// The lines of a log. An appended line is in the log's text at once; the screen is
// brought up to date with all of them in one piece (see TDeferred).
class TStrings final : public TDeferred {
public:
    explicit TStrings(TMemo* memo) : memo(memo) {}
    ~TStrings() = default;

    void Add(const QString& line);
    // A line of depth times four spaces and then key, as a picture of a tree draws it; the
    // log keeps it as the two numbers until the user edits it.
    void AddIndented(int depth, int key);
    int Count() const;
    // The line at index, or an empty text past the end.
    QString Strings(int index) const;

    void Flush() override;

private:
    TMemo* memo;
};

class TMemo : public LineTextEdit {
public:
    explicit TMemo(QWidget* parent = nullptr) : LineTextEdit(parent), Lines(&lines), lines(this) {}
    TStrings* const Lines;

private:
    TStrings lines;
};
