// The log: the platform's multi-line text field, over our own line-based text widget.
#pragma once

#include <QStringList>

#include "deferred.h"
#include "widgets/linetextedit.h"

class TMemo;

// The lines of a log. Appended lines are held back (see TDeferred) and written to the
// field in one piece; reading the lines writes them out first.
class TStrings final : public TDeferred {
public:
    explicit TStrings(TMemo* memo) : memo(memo) {}
    ~TStrings() = default;

    void Add(const QString& line);
    int Count() const;
    // The line at index, or an empty text past the end.
    QString Strings(int index) const;

    void Flush() override;

private:
    TMemo* memo;
    QStringList pending;
};

class TMemo : public LineTextEdit {
public:
    explicit TMemo(QWidget* parent = nullptr) : LineTextEdit(parent), Lines(&lines), lines(this) {}
    TStrings* const Lines;

protected:
    void flushPending() const override { const_cast<TStrings&>(lines).Flush(); }

private:
    TStrings lines;
};
