// A multi-line plain-text field for long logs: the text is a list of lines, laid out only
// where it shows, so appending 10^5 lines costs about what the lines do. Long lines wrap
// at the width; there is no horizontal scrolling.
#pragma once

#include <QAbstractScrollArea>
#include <QStringList>
#include <memory>

class QMenu;
class QMimeData;
class LineTextEditPrivate;

class LineTextEdit : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit LineTextEdit(QWidget* parent = nullptr);
    ~LineTextEdit() override;

    QString toPlainText() const;
    // Replaces the whole text; what the user could undo is forgotten.
    void setPlainText(const QString& text);
    // Lines after the last one, none of them undoable: a program's output. An empty
    // field takes the first line in place of its one empty line. A field that showed its
    // end keeps showing it.
    void appendLines(QStringList lines);
    // The same for one line, put off as a text document puts off its layout: the line is
    // in the text at once, for every reader; the scroll bar, the screen, screen readers
    // and textChanged learn of it, with the lines appended after it, in one piece at
    // showAppended(), which the event loop runs if no one calls it first.
    void appendLine(QString line);
    // The same for a line of levels * 4 spaces and then number in signed decimal; the
    // field keeps it as the two numbers (a few bytes) until the user edits it.
    void appendIndentedNumber(int levels, qint32 number);
    void showAppended();
    int lineCount() const;
    QString line(int index) const;

    bool isReadOnly() const;
    void setReadOnly(bool readOnly);

    QString selectedText() const;
    bool isUndoAvailable() const;
    bool isRedoAvailable() const;

    // The menu the right button opens, as Qt's text fields build it; the caller owns it.
    QMenu* createStandardContextMenu();

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

public slots:
    void clear() { setPlainText(QString()); }
    void selectAll();
    void copy() const;
    void cut();
    void paste();
    void undo();
    void redo();

signals:
    void textChanged();
    void undoAvailable(bool available);
    void redoAvailable(bool available);
    void selectionChanged();
    void cursorPositionChanged();

protected:
    // Dragged, dropped and pasted text, as in QPlainTextEdit.
    virtual QMimeData* createMimeDataFromSelection() const;
    virtual bool canInsertFromMimeData(const QMimeData* source) const;
    virtual void insertFromMimeData(const QMimeData* source);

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
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    friend class LineTextEditPrivate;
    friend class LineTextEditAccessible;
    std::unique_ptr<LineTextEditPrivate> d;
};
