// The state of a LineTextEdit, shared by its event handlers and its accessible interface.
#pragma once

#include <QBasicTimer>
#include <QPoint>
#include <algorithm>
#include <climits>
#include <optional>

#include "linetextedit.h"
#include "linetextlayout.h"
#include "linetextstore.h"

// Offsets and counts as Qt's int-based interfaces take them.
inline int ClampToInt(qsizetype value)
{
    return static_cast<int>(std::clamp<qsizetype>(value, 0, INT_MAX));
}

// The character (grapheme) boundary nearest col in a direction: at or after it for
// direction > 0, at or before it otherwise; strictly past it when strict.
qsizetype CharacterBoundary(const QString& text, qsizetype col, int direction, bool strict);

class LineTextEditPrivate {
public:
    // Space between the frame and the text, as in Qt's own text fields.
    static constexpr int Margin = 4;
    // The most text a screen reader is told of in one piece when lines are appended.
    static constexpr qsizetype InsertEventReach = 1 << 16;
    // How near the top or bottom edge a drag scrolls the field.
    static constexpr int DropScrollEdge = 10;

    explicit LineTextEditPrivate(LineTextEdit* q) : q(q) {}
    static LineTextEditPrivate* get(LineTextEdit* edit) { return edit->d.get(); }

    LineTextEdit* q;
    LineTextStore store;
    LineTextLayout layout{store};
    TextPos cursor;
    TextPos anchor;
    // Where Up and Down aim, kept across lines shorter than it.
    qreal goalX = -1;
    TextRow top;
    bool readOnly = false;
    bool syncingScrollBar = false;

    QBasicTimer blink;
    bool cursorShown = false;

    // The mouse: selecting by characters, words or lines from an origin, scrolling while
    // it is past the top or bottom, and a press in the selection that may start a drag.
    enum class Unit { Char, Word, Line };
    Unit unit = Unit::Char;
    TextPos originStart, originEnd;
    bool selecting = false;
    QPoint lastMouse;
    QBasicTimer autoScroll;
    QBasicTimer tripleClick;
    QPoint tripleClickPoint;
    bool mayDrag = false;
    QPoint pressPoint;
    std::optional<TextPos> dropPos;
    // A drag held near the top or bottom edge scrolls the field, as in Qt's fields.
    QPoint dropPoint;
    QBasicTimer dropScroll;

    // The program's lines in the store that the screen and screen readers have not yet
    // heard of: where they start, and whether the field showed its end before them.
    struct Appended {
        TextPos from;
        qsizetype offset = 0;
        bool atEnd = false;
    };
    std::optional<Appended> pendingAppend;

    // The input method's text being composed at the cursor, and its cursor in it.
    QString preedit;
    int preeditCursor = 0;
    QList<QTextLayout::FormatRange> preeditFormats;

    bool hasSelection() const { return cursor != anchor; }
    TextPos selectionStart() const { return std::min(cursor, anchor); }
    TextPos selectionEnd() const { return std::max(cursor, anchor); }

    // ---- layout and geometry, in viewport coordinates
    int wrapWidth() const;
    int viewHeight() const;
    void syncLayout();
    TextRow rowOf(TextPos p) { return layout.rowOf(p.line, p.col); }
    qreal xOf(TextPos p);
    TextPos posInRow(TextRow row, qreal x);
    std::optional<int> rowY(TextRow row);
    TextPos posAtPoint(QPoint point);
    QRect cursorRect();
    QRect characterRect(TextPos p);

    // ---- scrolling
    TextRow maxTop();
    void updateScrollBar();
    void setTop(TextRow row);
    void ensureVisible(TextPos p);

    // ---- changing the text
    void edit(TextPos from, TextPos to, const QString& text, bool typing = false, bool joined = false);
    void replaceSelection(const QString& text, bool typing = false);
    void replay(bool forward);
    void append(QStringList lines);
    void append(QString line);
    void append(qint32 levels, qint32 number);
    // Around an append: the first of a batch notes where the new lines start and asks the
    // event loop to show them; returns whether the text was empty, as appended takes it.
    bool willAppend();
    void appended(bool wasEmpty);
    void showAppended();
    void setText(const QString& text);
    void changed(const TextChange& change);

    // ---- the cursor
    // A move: the cursor to p's character edge before it, and with select the anchor
    // kept (on an edge too); else the anchor with it.
    void moveTo(TextPos p, bool select, bool keepGoal = false);
    // The cursor and the anchor exactly there, inside a character or not: where an edit
    // leaves them, right after what it put in, as in Qt's fields.
    void placeCursor(TextPos to, TextPos from, bool keepGoal = false);
    void moveRows(int rows, bool select);
    TextPos rowStartPos(TextPos p);
    TextPos rowEndPos(TextPos p);
    // p, or the character boundary before (direction < 0) or after it.
    TextPos snapped(TextPos p, int direction) const;
    TextPos charStep(TextPos p, int direction) const;
    TextPos visualStep(TextPos p, int direction);
    TextPos wordStep(TextPos p, int direction) const;
    std::pair<TextPos, TextPos> wordAt(TextPos p) const;
    std::pair<TextPos, TextPos> lineAt(TextPos p) const;
    void selectUnit(Unit unit, TextPos p);
    void extendSelection(TextPos p);
    void restartBlink();
    void offerSelection() const;
    void showPreedit();
    void scrollForDrop();
    // Takes text dropped at a point of the viewport; text that this field dragged
    // (fromHere) and drops as a move leaves its old place, in one step to undo.
    void drop(const QMimeData* data, QPoint point, Qt::DropAction action, bool fromHere);

    // ---- telling others
    void tellCursor(TextPos oldCursor, TextPos oldAnchor);
    void tellAvailability(bool couldUndo, bool couldRedo);
};
