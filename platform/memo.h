// The log: a multi-line plain-text field the program appends lines to and the user may
// edit freely.
//
// It keeps its text as a list of lines and lays out only the lines on the screen, so
// appending a listing of 10^5 lines costs about as much as the listing itself; a rich text
// document spends several times that on its own bookkeeping. Long lines wrap at the
// field's width; there is no horizontal scrolling.
#pragma once

#include <QAbstractScrollArea>
#include <QStringList>
#include <memory>

#include "deferred.h"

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

class TMemo : public QAbstractScrollArea {
public:
    explicit TMemo(QWidget* parent = nullptr);
    ~TMemo() override;
    TStrings* const Lines;

    QString toPlainText() const;
    // Replaces the whole text; what the user could undo is forgotten.
    void setPlainText(const QString& text);
    void clear() { setPlainText(QString()); }

    bool isReadOnly() const;
    void setReadOnly(bool readOnly);

    QString selectedText() const;
    void selectAll();
    void copy() const;
    void cut();
    void paste();
    void undo();
    void redo();
    bool isUndoAvailable() const;
    bool isRedoAvailable() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    friend class TStrings;
    class Accessible;
    friend class Accessible;
    struct Impl;
    std::unique_ptr<Impl> d;
    TStrings lines;
};
