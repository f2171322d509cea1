// LineTextEdit's input: the keys (one table of standard keys to actions), the mouse
// (starting a drag), the input method and the context menu.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextCharFormat>
#include <algorithm>
#include <climits>
#include <memory>

#include "linetextedit.h"
#include "linetextedit_p.h"

namespace {

enum class Action {
    NextChar, PreviousChar, NextWord, PreviousWord, NextLine, PreviousLine, NextPage, PreviousPage,
    StartOfLine, EndOfLine, StartOfText, EndOfText,
    SelectAll, Copy, Cut, Paste, Undo, Redo,
    NewLine, DeleteBack, DeleteForward, DeleteWordBack, DeleteWordForward,
};

struct Binding {
    QKeySequence::StandardKey key;
    Action action;
    bool select = false;  // the move extends the selection
};

// The keys the field acts on, as the platform's text fields bind them.
const Binding Bindings[] = {
    {QKeySequence::MoveToNextChar, Action::NextChar},
    {QKeySequence::SelectNextChar, Action::NextChar, true},
    {QKeySequence::MoveToPreviousChar, Action::PreviousChar},
    {QKeySequence::SelectPreviousChar, Action::PreviousChar, true},
    {QKeySequence::MoveToNextWord, Action::NextWord},
    {QKeySequence::SelectNextWord, Action::NextWord, true},
    {QKeySequence::MoveToPreviousWord, Action::PreviousWord},
    {QKeySequence::SelectPreviousWord, Action::PreviousWord, true},
    {QKeySequence::MoveToNextLine, Action::NextLine},
    {QKeySequence::SelectNextLine, Action::NextLine, true},
    {QKeySequence::MoveToPreviousLine, Action::PreviousLine},
    {QKeySequence::SelectPreviousLine, Action::PreviousLine, true},
    {QKeySequence::MoveToNextPage, Action::NextPage},
    {QKeySequence::SelectNextPage, Action::NextPage, true},
    {QKeySequence::MoveToPreviousPage, Action::PreviousPage},
    {QKeySequence::SelectPreviousPage, Action::PreviousPage, true},
    {QKeySequence::MoveToStartOfLine, Action::StartOfLine},
    {QKeySequence::SelectStartOfLine, Action::StartOfLine, true},
    {QKeySequence::MoveToEndOfLine, Action::EndOfLine},
    {QKeySequence::SelectEndOfLine, Action::EndOfLine, true},
    {QKeySequence::MoveToStartOfDocument, Action::StartOfText},
    {QKeySequence::SelectStartOfDocument, Action::StartOfText, true},
    {QKeySequence::MoveToEndOfDocument, Action::EndOfText},
    {QKeySequence::SelectEndOfDocument, Action::EndOfText, true},
    {QKeySequence::SelectAll, Action::SelectAll},
    {QKeySequence::Copy, Action::Copy},
    {QKeySequence::Cut, Action::Cut},
    {QKeySequence::Paste, Action::Paste},
    {QKeySequence::Undo, Action::Undo},
    {QKeySequence::Redo, Action::Redo},
    {QKeySequence::InsertParagraphSeparator, Action::NewLine},
    {QKeySequence::InsertLineSeparator, Action::NewLine},
    {QKeySequence::Backspace, Action::DeleteBack},
    {QKeySequence::Delete, Action::DeleteForward},
    {QKeySequence::DeleteStartOfWord, Action::DeleteWordBack},
    {QKeySequence::DeleteEndOfWord, Action::DeleteWordForward},
};

const Binding* BindingFor(QKeyEvent* event)
{
    for (const Binding& binding : Bindings)
        if (event->matches(binding.key))
            return &binding;
    // Backspace with Shift deletes too, as in Qt's fields.
    static const Binding backspace{QKeySequence::Backspace, Action::DeleteBack};
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier))
        return &backspace;
    return nullptr;
}

// Whether a key's text is typed into the field, by the rules of Qt's own fields: joiners
// and direction marks always; nothing with Control (or Control and Shift) alone; else a
// printable character, a private-use one or one beyond the basic plane. (Tab is not
// typed: it moves the focus on.)
bool IsTypedText(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

// Surrounding text an input method gets from a long line: this much on either side.
constexpr qsizetype SurroundingReach = 1000;
// The text before or after the cursor an input method gets, across lines: at most this.
constexpr qsizetype ContextReach = 1024;

}  // namespace

bool LineTextEdit::event(QEvent* event)
{
    // Keys the field acts on are its own, not shortcuts of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (BindingFor(key) ||
            (IsTypedText(key) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void LineTextEdit::keyPressEvent(QKeyEvent* event)
{
    LineTextEditPrivate& m = *d;
    const Binding* binding = BindingFor(event);
    if (!binding) {
        if (!m.readOnly && IsTypedText(event))
            m.replaceSelection(event->text(), true);
        else
            QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const bool select = binding->select;
    const bool collapse = !select && m.hasSelection();
    const int page = std::max(1, m.viewHeight() / m.layout.rowHeight() - 1);
    m.syncLayout();
    const bool rtl = m.layout.isRightToLeft(m.cursor.line);
    // The delete keys take the selection, or else the text from the cursor to a step
    // away from it (the store orders the two ends).
    const auto erase = [&m](TextPos (LineTextEditPrivate::*step)(TextPos, int) const, int direction) {
        if (m.hasSelection())
            m.replaceSelection(QString());
        else
            m.edit(m.cursor, (m.*step)(m.cursor, direction), QString());
    };
    switch (binding->action) {
    case Action::NextChar:
    case Action::PreviousChar: {
        // Left and Right move on the screen; a collapsing selection leaves the cursor at
        // its edge on that side.
        const int direction = binding->action == Action::NextChar ? 1 : -1;
        // An edge inside a character (a moved text's end) goes on to that character's
        // edge on the side the key goes.
        const int forward = (direction > 0) != rtl ? 1 : -1;
        if (collapse)
            m.moveTo(m.snapped(forward > 0 ? m.selectionEnd() : m.selectionStart(), forward), false);
        else
            m.moveTo(m.visualStep(m.cursor, direction), select);
        break;
    }
    // By words, as Qt's fields do: backward in the text of a right-to-left line, which is
    // to the right on the screen there.
    case Action::NextWord: m.moveTo(m.wordStep(m.cursor, rtl ? -1 : 1), select); break;
    case Action::PreviousWord: m.moveTo(m.wordStep(m.cursor, rtl ? 1 : -1), select); break;
    case Action::NextLine: m.moveRows(1, select); break;
    case Action::PreviousLine: m.moveRows(-1, select); break;
    case Action::NextPage: m.moveRows(page, select); break;
    case Action::PreviousPage: m.moveRows(-page, select); break;
    case Action::StartOfLine: m.moveTo(m.rowStartPos(m.cursor), select); break;
    case Action::EndOfLine: m.moveTo(m.rowEndPos(m.cursor), select); break;
    case Action::StartOfText: m.moveTo({}, select); break;
    case Action::EndOfText: m.moveTo(m.store.end(), select); break;
    case Action::SelectAll: selectAll(); break;
    case Action::Copy: copy(); break;
    case Action::Cut: cut(); break;
    case Action::Paste: paste(); break;
    case Action::Undo: undo(); break;
    case Action::Redo: redo(); break;
    case Action::NewLine: m.replaceSelection(QStringLiteral("\n")); break;
    case Action::DeleteBack: erase(&LineTextEditPrivate::charStep, -1); break;
    case Action::DeleteForward: erase(&LineTextEditPrivate::charStep, 1); break;
    case Action::DeleteWordBack: erase(&LineTextEditPrivate::wordStep, -1); break;
    case Action::DeleteWordForward: erase(&LineTextEditPrivate::wordStep, 1); break;
    }
    if (select)
        m.offerSelection();
    event->accept();
}

// ---- the mouse

void LineTextEdit::mousePressEvent(QMouseEvent* event)
{
    LineTextEditPrivate& m = *d;
    const QPoint point = event->position().toPoint();
    if (!m.preedit.isEmpty())
        QGuiApplication::inputMethod()->commit();
    if (event->button() == Qt::LeftButton) {
        const TextPos at = m.posAtPoint(point);
        m.lastMouse = point;
        m.pressPoint = point;
        if (m.tripleClick.isActive() &&
            (point - m.tripleClickPoint).manhattanLength() < QApplication::startDragDistance()) {
            m.tripleClick.stop();
            m.selecting = true;
            m.selectUnit(LineTextEditPrivate::Unit::Line, at);
        } else if (m.hasSelection() && !(event->modifiers() & Qt::ShiftModifier) && m.selectionStart() <= at &&
                   at < m.selectionEnd()) {
            // A press in the selection may start dragging it; a click without a drag
            // puts the cursor there on release.
            m.mayDrag = true;
        } else {
            m.selecting = true;
            m.unit = LineTextEditPrivate::Unit::Char;
            if (event->modifiers() & Qt::ShiftModifier) {
                m.extendSelection(at);
            } else {
                m.originStart = m.originEnd = at;
                m.moveTo(at, false);
            }
        }
    } else if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
        m.moveTo(m.posAtPoint(point), false);
        if (!text.isEmpty())
            m.replaceSelection(text);
    }
    event->accept();
}

void LineTextEdit::mouseMoveEvent(QMouseEvent* event)
{
    LineTextEditPrivate& m = *d;
    const QPoint point = event->position().toPoint();
    if (m.mayDrag) {
        if (!(event->buttons() & Qt::LeftButton) ||
            (point - m.pressPoint).manhattanLength() < QApplication::startDragDistance())
            return;
        m.mayDrag = false;
        const TextPos from = m.selectionStart(), to = m.selectionEnd();
        auto* drag = new QDrag(this);
        drag->setMimeData(createMimeDataFromSelection());
        const Qt::DropAction action = drag->exec(m.readOnly ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        // A move into another program takes the text from here; a move within this
        // field was done by the drop.
        if (action == Qt::MoveAction && drag->target() != this && drag->target() != viewport())
            m.edit(from, to, QString());
        return;
    }
    if (!m.selecting)
        return;
    m.lastMouse = point;
    m.extendSelection(m.posAtPoint(point));
    // Dragging past the top or bottom scrolls, faster the farther the pointer is.
    if (viewport()->rect().contains(point))
        m.autoScroll.stop();
    else if (!m.autoScroll.isActive())
        m.autoScroll.start(0, this);
}

void LineTextEdit::mouseReleaseEvent(QMouseEvent* event)
{
    LineTextEditPrivate& m = *d;
    if (event->button() != Qt::LeftButton)
        return;
    if (m.mayDrag) {
        m.mayDrag = false;
        m.moveTo(m.posAtPoint(event->position().toPoint()), false);
    }
    m.selecting = false;
    m.autoScroll.stop();
    m.offerSelection();
}

void LineTextEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    LineTextEditPrivate& m = *d;
    if (event->button() != Qt::LeftButton)
        return;
    m.mayDrag = false;
    m.selecting = true;
    m.selectUnit(LineTextEditPrivate::Unit::Word, m.posAtPoint(event->position().toPoint()));
    m.offerSelection();
    // A third click soon after, in the same place, selects the line.
    m.tripleClickPoint = event->position().toPoint();
    m.tripleClick.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
}

void LineTextEdit::timerEvent(QTimerEvent* event)
{
    LineTextEditPrivate& m = *d;
    if (event->timerId() == m.blink.timerId()) {
        m.cursorShown = !m.cursorShown;
        viewport()->update();
    } else if (event->timerId() == m.tripleClick.timerId()) {
        m.tripleClick.stop();
    } else if (event->timerId() == m.dropScroll.timerId()) {
        m.scrollForDrop();
    } else if (event->timerId() == m.autoScroll.timerId()) {
        const QRect view = viewport()->rect();
        const int distance = m.lastMouse.y() < view.top() ? view.top() - m.lastMouse.y() : m.lastMouse.y() - view.bottom();
        if (!m.selecting || distance <= 0) {
            m.autoScroll.stop();
            return;
        }
        // As in Qt's fields, the pause between steps shrinks with the square of the
        // distance; far off, each step also takes more rows.
        const int delta = std::max(7, distance);
        m.autoScroll.start(4900 / (delta * delta), this);
        m.moveRows((m.lastMouse.y() < view.top() ? -1 : 1) * std::max(1, delta / 25), true);
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

// ---- the input method

void LineTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    LineTextEditPrivate& m = *d;
    if (m.readOnly) {
        event->ignore();
        return;
    }
    // Where the stretch of the line the method was given starts (see inputMethodQuery).
    const qsizetype reach = std::max<qsizetype>(0, m.cursor.col - SurroundingReach);
    const bool input = !event->commitString().isEmpty() || event->preeditString() != m.preedit ||
                       event->replacementLength() > 0;
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        if (event->replacementLength() > 0 && !m.hasSelection()) {
            const qsizetype from = std::max<qsizetype>(0, m.cursor.col + event->replacementStart());
            // Whole characters: a replacement never takes half of one. An end at the
            // cursor stays there, though, as the method counted from it: after an
            // insertion that may be inside a character, and the method takes back what
            // it put in, not the accent after it.
            const auto edge = [&m](qsizetype col, int direction) {
                const TextPos p{m.cursor.line, col};
                return col == m.cursor.col ? p : m.snapped(p, direction);
            };
            const TextPos start = edge(from, -1), end = edge(from + event->replacementLength(), 1);
            m.anchor = m.store.clamp(start);
            m.cursor = m.store.clamp(end);
        }
        m.preedit.clear();
        // A commit is an undo step of its own, as in Qt's fields; typing after it joins it.
        m.store.endTyping();
        m.replaceSelection(event->commitString(), true);
    }
    // The text being composed shows at the cursor, with the formats the method gives it.
    m.preedit = event->preeditString();
    m.preeditCursor = static_cast<int>(m.preedit.size());
    m.preeditFormats.clear();
    for (const QInputMethodEvent::Attribute& a : event->attributes()) {
        if (a.type == QInputMethodEvent::Cursor) {
            m.preeditCursor = std::clamp(a.start, 0, static_cast<int>(m.preedit.size()));
        } else if (a.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = a.value.value<QTextFormat>().toCharFormat();
            if (format.isValid())
                m.preeditFormats.append({a.start, a.length, format});
        } else if (a.type == QInputMethodEvent::Selection && !input) {
            // The method selects text of the line, as it was given it, when it composes
            // nothing (to take a word back for reconversion, say).
            m.anchor = m.store.clamp({m.cursor.line, reach + a.start});
            m.moveTo(m.store.clamp({m.cursor.line, reach + a.start + a.length}), true);
        }
    }
    m.showPreedit();
    m.ensureVisible(m.cursor);
    viewport()->update();
    event->accept();
}

QVariant LineTextEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    LineTextEditPrivate& m = *d;
    // A long line reaches the method as a stretch around the cursor.
    const QString& text = m.store.line(m.cursor.line);
    const qsizetype from = std::max<qsizetype>(0, m.cursor.col - SurroundingReach);
    switch (query) {
    case Qt::ImEnabled:
        return !m.readOnly;
    case Qt::ImCursorRectangle:
        // In the field's coordinates; the text is drawn in the viewport inside its frame.
        return m.cursorRect().translated(viewport()->pos());
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return ClampToInt(m.cursor.col - from);
    case Qt::ImAnchorPosition:
        return ClampToInt((m.anchor.line == m.cursor.line ? m.anchor.col : m.cursor.col) - from);
    case Qt::ImSurroundingText:
        return text.mid(from, 2 * SurroundingReach);
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImAbsolutePosition:
        return ClampToInt(m.store.offset(m.cursor));
    case Qt::ImTextBeforeCursor:
    case Qt::ImTextAfterCursor: {
        // Whole lines on that side, as in Qt's fields, as far as the method's usual reach.
        const bool before = query == Qt::ImTextBeforeCursor;
        QString result = before ? text.left(m.cursor.col) : text.mid(m.cursor.col);
        for (qsizetype line = m.cursor.line; result.size() < ContextReach;) {
            line += before ? -1 : 1;
            if (line < 0 || line >= m.store.lineCount())
                break;
            result = before ? m.store.line(line) + QLatin1Char('\n') + result : result + QLatin1Char('\n') + m.store.line(line);
        }
        return before ? result.right(ContextReach) : result.left(ContextReach);
    }
    case Qt::ImAnchorRectangle: {
        m.syncLayout();
        const std::optional<int> y = m.rowY(m.rowOf(m.anchor));
        if (!y)
            return QRect();
        const QRect anchor(LineTextEditPrivate::Margin + static_cast<int>(m.xOf(m.anchor)), *y, 1, m.layout.rowHeight());
        return anchor.translated(viewport()->pos());
    }
    case Qt::ImReadOnly:
        return m.readOnly;
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// ---- focus and the context menu

void LineTextEdit::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    d->restartBlink();
    viewport()->update();
}

void LineTextEdit::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    d->blink.stop();
    d->cursorShown = false;
    viewport()->update();
}

QMenu* LineTextEdit::createStandardContextMenu()
{
    auto* menu = new QMenu(this);
    // Qt's own texts in Qt's own context, so that Qt's translations name them.
    const auto add = [&](const char* text, QKeySequence::StandardKey key, bool enabled, auto slot) {
        QAction* action = menu->addAction(QCoreApplication::translate("QWidgetTextControl", text), this, slot);
        action->setShortcut(QKeySequence(key));
        action->setEnabled(enabled);
        return action;
    };
    const bool writable = !d->readOnly;
    const bool selection = d->hasSelection();
    add("&Undo", QKeySequence::Undo, isUndoAvailable(), [this] { undo(); })->setObjectName(QStringLiteral("edit-undo"));
    add("&Redo", QKeySequence::Redo, isRedoAvailable(), [this] { redo(); })->setObjectName(QStringLiteral("edit-redo"));
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, writable && selection, [this] { cut(); })->setObjectName(QStringLiteral("edit-cut"));
    add("&Copy", QKeySequence::Copy, selection, [this] { copy(); })->setObjectName(QStringLiteral("edit-copy"));
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    add("&Paste", QKeySequence::Paste, writable && clip && canInsertFromMimeData(clip), [this] { paste(); })
        ->setObjectName(QStringLiteral("edit-paste"));
    add("Delete", QKeySequence::Delete, writable && selection, [this] { d->replaceSelection(QString()); })
        ->setObjectName(QStringLiteral("edit-delete"));
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, d->store.length() > 0, [this] { selectAll(); })
        ->setObjectName(QStringLiteral("select-all"));
    return menu;
}

void LineTextEdit::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    menu->exec(event->globalPos());
}
