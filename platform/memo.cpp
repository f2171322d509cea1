#include "memo.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QBasicTimer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

// Space between the frame and the text, as in Qt's own text fields.
constexpr int Margin = 4;
// Laid-out lines kept between paints; a screenful is a few dozen.
constexpr size_t LayoutCacheLimit = 512;

struct Pos {
    qsizetype line = 0;
    qsizetype col = 0;
    auto operator<=>(const Pos&) const = default;
};

// One wrapped screen line: the text line it belongs to and its index inside it.
struct Row {
    qsizetype line = 0;
    int sub = 0;
    auto operator<=>(const Row&) const = default;
};

// A change the user made, as undo and redo replay it.
struct Change {
    Pos from;
    QString removed;
    QString inserted;
    Pos insertedEnd;
    bool typing = false;
};

int ClampToInt(qsizetype value)
{
    return static_cast<int>(std::clamp<qsizetype>(value, 0, INT_MAX));
}

QString Normalized(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

bool IsTypedText(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

}  // namespace

struct TMemo::Impl {
    TMemo* q;
    QStringList lines{QString()};
    Pos cursor;
    Pos anchor;
    // Where Up and Down aim, kept across lines shorter than it.
    qreal goalX = -1;
    Row top;
    bool readOnly = false;
    bool syncingScrollBar = false;

    std::unordered_map<qsizetype, std::unique_ptr<QTextLayout>> layouts;
    int layoutWidth = -1;

    std::vector<Change> changes;
    size_t applied = 0;  // changes[0, applied) are done; the rest can be redone

    // Character offset of each line's start, valid for lines below startsValid.
    mutable std::vector<qsizetype> starts;
    mutable qsizetype startsValid = 0;

    QBasicTimer blink;
    bool cursorShown = false;
    QBasicTimer autoScroll;
    bool selecting = false;
    QPoint lastMouse;

    explicit Impl(TMemo* q) : q(q) {}

    qsizetype Count() const { return lines.size(); }
    Pos End() const { return {Count() - 1, lines.back().size()}; }
    Pos Clamp(Pos p) const
    {
        p.line = std::clamp<qsizetype>(p.line, 0, Count() - 1);
        p.col = std::clamp<qsizetype>(p.col, 0, lines[p.line].size());
        return p;
    }
    bool HasSelection() const { return cursor != anchor; }
    Pos SelectionStart() const { return std::min(cursor, anchor); }
    Pos SelectionEnd() const { return std::max(cursor, anchor); }

    QString TextBetween(Pos from, Pos to) const
    {
        if (from.line == to.line)
            return lines[from.line].mid(from.col, to.col - from.col);
        QString text = lines[from.line].mid(from.col);
        for (qsizetype i = from.line + 1; i < to.line; ++i)
            text += QLatin1Char('\n') + lines[i];
        return text + QLatin1Char('\n') + lines[to.line].left(to.col);
    }

    // ---- character offsets, for screen readers and input methods

    qsizetype Start(qsizetype line) const
    {
        if (startsValid <= line) {
            starts.resize(lines.size());
            qsizetype next = startsValid == 0 ? 0 : starts[startsValid - 1] + lines[startsValid - 1].size() + 1;
            for (qsizetype i = startsValid; i <= line; ++i) {
                starts[i] = next;
                next += lines[i].size() + 1;
            }
            startsValid = line + 1;
        }
        return starts[line];
    }
    qsizetype Offset(Pos p) const { return Start(p.line) + p.col; }
    qsizetype Length() const { return Offset(End()); }
    Pos PosAtOffset(qsizetype offset) const
    {
        offset = std::clamp<qsizetype>(offset, 0, Length());
        Start(Count() - 1);
        const auto after = std::upper_bound(starts.begin(), starts.begin() + Count(), offset);
        const qsizetype line = (after - starts.begin()) - 1;
        return Clamp({line, offset - starts[line]});
    }

    // ---- layout

    int WrapWidth() const { return std::max(1, q->viewport()->width() - 2 * Margin); }
    int ViewHeight() const { return std::max(1, q->viewport()->height() - 2 * Margin); }

    void Forget() { layouts.clear(); }
    void TrimLayouts()
    {
        if (layoutWidth != WrapWidth() || layouts.size() > LayoutCacheLimit) {
            Forget();
            layoutWidth = WrapWidth();
        }
        // An edit or a new width can leave the top row past its line's rows.
        top.line = std::clamp<qsizetype>(top.line, 0, Count() - 1);
        if (top.sub > 0)
            top.sub = std::min(top.sub, RowCount(top.line) - 1);
    }

    // The wrapped layout of a line. References stay valid until the next edit, resize or
    // TrimLayouts.
    QTextLayout& Layout(qsizetype line)
    {
        std::unique_ptr<QTextLayout>& slot = layouts[line];
        if (!slot) {
            slot = std::make_unique<QTextLayout>(lines[line], q->font());
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            slot->setTextOption(option);
            slot->setCacheEnabled(true);
            slot->beginLayout();
            qreal y = 0;
            for (QTextLine row = slot->createLine(); row.isValid(); row = slot->createLine()) {
                row.setLeadingIncluded(true);
                row.setLineWidth(layoutWidth > 0 ? layoutWidth : WrapWidth());
                row.setPosition(QPointF(0, y));
                y += row.height();
            }
            slot->endLayout();
        }
        return *slot;
    }
    int RowCount(qsizetype line) { return std::max(1, Layout(line).lineCount()); }
    qreal RowHeight(Row row)
    {
        QTextLayout& layout = Layout(row.line);
        return layout.lineCount() ? layout.lineAt(row.sub).height() : q->fontMetrics().height();
    }
    qreal LineHeight(qsizetype line)
    {
        QTextLayout& layout = Layout(line);
        const int n = layout.lineCount();
        return n ? layout.lineAt(n - 1).rect().bottom() : q->fontMetrics().height();
    }
    bool Next(Row& row)
    {
        if (row.sub + 1 < RowCount(row.line)) {
            ++row.sub;
            return true;
        }
        if (row.line + 1 >= Count())
            return false;
        row = {row.line + 1, 0};
        return true;
    }
    bool Previous(Row& row)
    {
        if (row.sub > 0) {
            --row.sub;
            return true;
        }
        if (row.line == 0)
            return false;
        row = {row.line - 1, RowCount(row.line - 1) - 1};
        return true;
    }
    Row RowOf(Pos p)
    {
        QTextLayout& layout = Layout(p.line);
        const QTextLine row = layout.lineForTextPosition(static_cast<int>(p.col));
        return {p.line, row.isValid() ? row.lineNumber() : std::max(0, layout.lineCount() - 1)};
    }
    qreal XOf(Pos p)
    {
        QTextLayout& layout = Layout(p.line);
        const QTextLine row = layout.lineForTextPosition(static_cast<int>(p.col));
        if (!row.isValid())
            return 0;
        int col = static_cast<int>(p.col);
        return row.cursorToX(&col);
    }
    Pos PosInRow(Row row, qreal x)
    {
        QTextLayout& layout = Layout(row.line);
        if (!layout.lineCount())
            return {row.line, 0};
        return Clamp({row.line, layout.lineAt(row.sub).xToCursor(x)});
    }
    // Top of a row, in viewport coordinates, if it lies between the top row and the bottom.
    std::optional<qreal> RowY(Row row)
    {
        if (row < top)
            return std::nullopt;
        qreal y = Margin;
        for (Row r = top; r < row; ) {
            y += RowHeight(r);
            if (y > q->viewport()->height() || !Next(r))
                return std::nullopt;
        }
        return y;
    }
    Pos PosAtPoint(QPoint point)
    {
        TrimLayouts();
        Row row = top;
        qreal y = Margin;
        if (point.y() < 0)
            Previous(row);
        else
            while (y + RowHeight(row) <= point.y()) {
                y += RowHeight(row);
                if (!Next(row))
                    return End();
            }
        return PosInRow(row, point.x() - Margin);
    }

    // ---- scrolling

    // The first line that can be at the top: from it on, every line fits.
    qsizetype MaxTop()
    {
        qreal used = 0;
        for (qsizetype i = Count() - 1; i >= 0; --i) {
            used += LineHeight(i);
            if (used > ViewHeight())
                return std::min(i + 1, Count() - 1);
        }
        return 0;
    }
    void UpdateScrollBar()
    {
        TrimLayouts();
        QScrollBar* bar = q->verticalScrollBar();
        syncingScrollBar = true;
        bar->setRange(0, ClampToInt(MaxTop()));
        bar->setSingleStep(1);
        bar->setPageStep(std::max(1, ViewHeight() / std::max(1, q->fontMetrics().lineSpacing())));
        bar->setValue(ClampToInt(top.line));
        syncingScrollBar = false;
    }
    void SetTop(Row row)
    {
        top = row;
        syncingScrollBar = true;
        q->verticalScrollBar()->setValue(ClampToInt(row.line));
        syncingScrollBar = false;
        q->viewport()->update();
    }
    void EnsureVisible(Pos p)
    {
        TrimLayouts();
        const Row target = RowOf(p);
        if (target < top) {
            SetTop(target);
            return;
        }
        // Rows from the top down to the target's bottom; past a screenful it is below.
        qreal y = 0;
        for (Row r = top; r < target && y <= ViewHeight(); ) {
            y += RowHeight(r);
            if (!Next(r))
                break;
        }
        if (y + RowHeight(target) <= ViewHeight())
            return;
        Row first = target;
        qreal used = RowHeight(target);
        for (Row r = target; Previous(r); first = r) {
            used += RowHeight(r);
            if (used > ViewHeight())
                break;
        }
        SetTop(first);
    }
    void ScrollToEnd()
    {
        SetTop({MaxTop(), 0});
    }

    // ---- changing the text

    // Replaces the text between two positions with text, '\n' parting lines; returns the
    // end of the new text.
    Pos Replace(Pos from, Pos to, const QString& text)
    {
        from = Clamp(from);
        to = Clamp(to);
        if (to < from)
            std::swap(from, to);
        const QStringList parts = text.split(QLatin1Char('\n'));
        const QString tail = lines[to.line].mid(to.col);
        QString first = lines[from.line].left(from.col) + parts.front();
        Pos end{from.line, first.size()};
        if (parts.size() == 1) {
            first += tail;
        } else {
            end = {from.line + parts.size() - 1, parts.back().size()};
        }
        const qsizetype removedLines = to.line - from.line;
        const qsizetype addedLines = parts.size() - 1;
        if (removedLines == 0 && addedLines == 0) {
            lines[from.line] = first;
            layouts.erase(from.line);
        } else {
            QStringList replacement;
            replacement.reserve(parts.size());
            replacement << first;
            for (qsizetype i = 1; i < parts.size(); ++i)
                replacement << parts[i];
            if (parts.size() > 1)
                replacement.back() += tail;
            // One shift of the lines after the change, however many lines it has.
            lines.remove(from.line, removedLines + 1);
            lines.insert(from.line, replacement.size(), QString());
            for (qsizetype i = 0; i < replacement.size(); ++i)
                lines[from.line + i] = std::move(replacement[i]);
            Forget();
        }
        startsValid = std::min(startsValid, from.line + 1);
        top = {std::min(top.line, Count() - 1), 0};
        return end;
    }

    // Lines the program has written but not yet shown come before anything else.
    void TakePending() const { q->lines.Flush(); }

    // A change the user makes: undoable, and told to screen readers.
    void Edit(Pos from, Pos to, const QString& text, bool typing = false)
    {
        if (readOnly)
            return;
        TakePending();
        from = Clamp(from);
        to = Clamp(to);
        if (to < from)
            std::swap(from, to);
        if (from == to && text.isEmpty())
            return;
        const QString removed = TextBetween(from, to);
        const qsizetype offset = Offset(from);
        const Pos end = Replace(from, to, text);
        changes.resize(applied);
        Change* last = changes.empty() ? nullptr : &changes.back();
        if (typing && last && last->typing && last->insertedEnd == from && removed.isEmpty()) {
            last->inserted += text;
            last->insertedEnd = end;
        } else {
            changes.push_back({from, removed, text, end, typing && removed.isEmpty()});
        }
        applied = changes.size();
        TellTextChanged(offset, removed, text);
        MoveTo(end, false);
        AfterChange();
    }
    void Replay(bool forward)
    {
        if (readOnly || (forward ? applied == changes.size() : applied == 0))
            return;
        TakePending();
        const Change& change = forward ? changes[applied++] : changes[--applied];
        const QString& gone = forward ? change.removed : change.inserted;
        const QString& back = forward ? change.inserted : change.removed;
        const Pos goneEnd = forward ? EndOf(change.from, gone) : change.insertedEnd;
        const qsizetype offset = Offset(Clamp(change.from));
        const Pos end = Replace(change.from, goneEnd, back);
        TellTextChanged(offset, gone, back);
        MoveTo(end, false);
        AfterChange();
    }
    static Pos EndOf(Pos from, const QString& text)
    {
        const qsizetype newline = text.lastIndexOf(QLatin1Char('\n'));
        if (newline < 0)
            return {from.line, from.col + text.size()};
        return {from.line + text.count(QLatin1Char('\n')), text.size() - newline - 1};
    }
    void AfterChange()
    {
        UpdateScrollBar();
        EnsureVisible(cursor);
        q->viewport()->update();
    }
    void ReplaceSelection(const QString& text, bool typing = false)
    {
        Edit(SelectionStart(), SelectionEnd(), Normalized(text), typing);
    }

    // The program's own lines, after the last one. They are not the user's editing, so
    // undo never takes them back; a log that shows its end keeps showing it.
    void Append(QStringList&& added)
    {
        if (added.isEmpty())
            return;
        const bool atEnd = q->verticalScrollBar()->value() >= q->verticalScrollBar()->maximum();
        const qsizetype offset = Length();
        const bool replaceEmpty = Count() == 1 && lines.front().isEmpty();
        QString told;
        if (QAccessible::isActive())
            told = (replaceEmpty ? QString() : QStringLiteral("\n")) + added.join(QLatin1Char('\n'));
        if (replaceEmpty) {
            lines.clear();
            Forget();
            startsValid = 0;
        }
        lines.append(std::move(added));
        if (QAccessible::isActive()) {
            QAccessibleTextInsertEvent event(q, ClampToInt(offset), told);
            QAccessible::updateAccessibility(&event);
        }
        UpdateScrollBar();
        if (atEnd)
            ScrollToEnd();
        q->viewport()->update();
    }

    void SetText(const QString& text)
    {
        const QString old = QAccessible::isActive() ? TextBetween({}, End()) : QString();
        lines = Normalized(text).split(QLatin1Char('\n'));
        Forget();
        startsValid = 0;
        changes.clear();
        applied = 0;
        cursor = anchor = {};
        top = {};
        goalX = -1;
        TellTextChanged(0, old, text);
        UpdateScrollBar();
        q->viewport()->update();
    }

    // ---- the cursor

    void MoveTo(Pos p, bool select, bool keepGoal = false)
    {
        const bool hadSelection = HasSelection();
        cursor = Clamp(p);
        if (!select)
            anchor = cursor;
        if (!keepGoal)
            goalX = -1;
        EnsureVisible(cursor);
        RestartBlink();
        q->viewport()->update();
        TellCursor(hadSelection);
    }
    void MoveRows(int rows, bool select)
    {
        TrimLayouts();
        if (goalX < 0)
            goalX = XOf(cursor);
        Row row = RowOf(cursor);
        bool moved = false;
        for (int i = 0; i < std::abs(rows); ++i)
            moved |= rows < 0 ? Previous(row) : Next(row);
        const Pos target = moved ? PosInRow(row, goalX) : (rows < 0 ? Pos{0, 0} : End());
        MoveTo(target, select, true);
    }
    Pos RowStart(Pos p)
    {
        const QTextLine row = Layout(p.line).lineForTextPosition(static_cast<int>(p.col));
        return {p.line, row.isValid() ? row.textStart() : 0};
    }
    Pos RowEnd(Pos p)
    {
        QTextLayout& layout = Layout(p.line);
        const QTextLine row = layout.lineForTextPosition(static_cast<int>(p.col));
        if (!row.isValid() || row.lineNumber() == layout.lineCount() - 1)
            return {p.line, lines[p.line].size()};
        // A wrapped row ends before the space it broke at.
        qsizetype end = row.textStart() + row.textLength();
        if (end > row.textStart() && lines[p.line][end - 1].isSpace())
            --end;
        return {p.line, end};
    }
    Pos CharStep(Pos p, int direction) const
    {
        if (direction < 0) {
            if (p.col > 0) {
                QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, lines[p.line]);
                finder.setPosition(p.col);
                return {p.line, std::max<qsizetype>(0, finder.toPreviousBoundary())};
            }
            return p.line > 0 ? Pos{p.line - 1, lines[p.line - 1].size()} : p;
        }
        if (p.col < lines[p.line].size()) {
            QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, lines[p.line]);
            finder.setPosition(p.col);
            const qsizetype next = finder.toNextBoundary();
            return {p.line, next < 0 ? lines[p.line].size() : next};
        }
        return p.line + 1 < Count() ? Pos{p.line + 1, 0} : p;
    }
    Pos WordStep(Pos p, int direction) const
    {
        const QString& text = lines[p.line];
        if ((direction < 0 && p.col == 0) || (direction > 0 && p.col == text.size()))
            return CharStep(p, direction);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
        finder.setPosition(p.col);
        for (;;) {
            const qsizetype at = direction < 0 ? finder.toPreviousBoundary() : finder.toNextBoundary();
            if (at < 0)
                return {p.line, direction < 0 ? 0 : text.size()};
            // Either way the cursor stops where a word starts, as in the platform's fields.
            if (at == 0 || at == text.size() || finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
                return {p.line, at};
        }
    }
    void SelectWordAt(Pos p)
    {
        const QString& text = lines[p.line];
        QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
        finder.setPosition(p.col);
        qsizetype from = finder.isAtBoundary() ? p.col : finder.toPreviousBoundary();
        finder.setPosition(p.col);
        qsizetype to = finder.toNextBoundary();
        from = std::max<qsizetype>(0, from);
        to = to < 0 ? text.size() : to;
        anchor = {p.line, from};
        MoveTo({p.line, to}, true);
    }

    void RestartBlink()
    {
        cursorShown = true;
        const int flash = QGuiApplication::styleHints()->cursorFlashTime();
        if (q->hasFocus() && flash > 0)
            blink.start(flash / 2, q);
        else
            blink.stop();
    }
    void OfferSelection() const
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (HasSelection() && clipboard->supportsSelection())
            clipboard->setText(TextBetween(SelectionStart(), SelectionEnd()), QClipboard::Selection);
    }

    // ---- screen readers

    void TellCursor(bool hadSelection)
    {
        if (!QAccessible::isActive())
            return;
        if (HasSelection() || hadSelection) {
            QAccessibleTextSelectionEvent event(q, ClampToInt(Offset(SelectionStart())),
                                                ClampToInt(Offset(SelectionEnd())));
            event.setCursorPosition(ClampToInt(Offset(cursor)));
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextCursorEvent event(q, ClampToInt(Offset(cursor)));
            QAccessible::updateAccessibility(&event);
        }
    }
    void TellTextChanged(qsizetype offset, const QString& removed, const QString& inserted)
    {
        if (!QAccessible::isActive())
            return;
        QAccessibleTextUpdateEvent event(q, ClampToInt(offset), removed, inserted);
        QAccessible::updateAccessibility(&event);
    }

    QRect CursorRect()
    {
        TrimLayouts();
        const Row row = RowOf(cursor);
        const std::optional<qreal> y = RowY(row);
        if (!y)
            return {};
        return QRect(QPoint(Margin + static_cast<int>(XOf(cursor)), static_cast<int>(*y)),
                     QSize(1, static_cast<int>(RowHeight(row))));
    }
};

// ---- TStrings

void TStrings::Add(const QString& line)
{
    Schedule();
    pending.append(line);
}

int TStrings::Count() const
{
    const_cast<TStrings*>(this)->Flush();
    return ClampToInt(memo->d->Count());
}

QString TStrings::Strings(int index) const
{
    const_cast<TStrings*>(this)->Flush();
    return index >= 0 && index < memo->d->Count() ? memo->d->lines[index] : QString();
}

void TStrings::Flush()
{
    Done();
    if (pending.isEmpty())
        return;
    memo->d->Append(std::move(pending));
    pending.clear();
}

// ---- screen readers: the log as editable, multi-line text

class TMemo::Accessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit Accessible(TMemo* memo) : QAccessibleWidget(memo, QAccessible::EditableText) {}

    TMemo* Memo() const { return static_cast<TMemo*>(widget()); }
    Impl& D() const { return *Memo()->d; }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiLine = true;
        state.selectableText = true;
        state.editable = !D().readOnly;
        state.readOnly = D().readOnly;
        return state;
    }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return Memo()->toPlainText();
        return QAccessibleWidget::text(kind);
    }

    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index == 0 && D().HasSelection()) {
            *start = ClampToInt(D().Offset(D().SelectionStart()));
            *end = ClampToInt(D().Offset(D().SelectionEnd()));
        }
    }
    int selectionCount() const override { return D().HasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { D().MoveTo(D().cursor, false); }
    void setSelection(int, int start, int end) override
    {
        D().anchor = D().PosAtOffset(start);
        D().MoveTo(D().PosAtOffset(end), true);
    }
    int cursorPosition() const override { return ClampToInt(D().Offset(D().cursor)); }
    void setCursorPosition(int position) override { D().MoveTo(D().PosAtOffset(position), false); }
    QString text(int start, int end) const override
    {
        if (end < 0)
            end = characterCount();
        return D().TextBetween(D().PosAtOffset(start), D().PosAtOffset(std::max(start, end)));
    }
    int characterCount() const override { return ClampToInt(D().Length()); }
    QRect characterRect(int offset) const override
    {
        Impl& d = D();
        d.TrimLayouts();
        const Pos p = d.PosAtOffset(offset);
        const Row row = d.RowOf(p);
        const std::optional<qreal> y = d.RowY(row);
        if (!y)
            return {};
        const qreal x = d.XOf(p);
        const Pos next = p.col < d.lines[p.line].size() ? Pos{p.line, p.col + 1} : p;
        const qreal width = std::max<qreal>(1, d.XOf(next) - x);
        const QRect local(static_cast<int>(Margin + x), static_cast<int>(*y), static_cast<int>(width),
                          static_cast<int>(d.RowHeight(row)));
        return QRect(Memo()->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = Memo()->viewport()->mapFromGlobal(point);
        if (!Memo()->viewport()->rect().contains(local))
            return -1;
        return ClampToInt(D().Offset(D().PosAtPoint(local)));
    }
    void scrollToSubstring(int start, int end) override
    {
        D().EnsureVisible(D().PosAtOffset(end));
        D().EnsureVisible(D().PosAtOffset(start));
    }
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        Q_UNUSED(offset);
        return {};
    }

    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        D().Edit(D().PosAtOffset(start), D().PosAtOffset(end), Normalized(text));
    }
};

// ---- TMemo

TMemo::TMemo(QWidget* parent)
    : QAbstractScrollArea(parent), Lines(&lines), d(std::make_unique<Impl>(this)), lines(this)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            if (auto* memo = dynamic_cast<TMemo*>(object))
                return new Accessible(memo);
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    d->UpdateScrollBar();
}

TMemo::~TMemo() = default;

QString TMemo::toPlainText() const
{
    d->TakePending();
    return d->lines.join(QLatin1Char('\n'));
}

void TMemo::setPlainText(const QString& text)
{
    Lines->Flush();
    d->SetText(text);
}

bool TMemo::isReadOnly() const
{
    return d->readOnly;
}

void TMemo::setReadOnly(bool readOnly)
{
    d->readOnly = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    viewport()->update();
}

QString TMemo::selectedText() const
{
    return d->TextBetween(d->SelectionStart(), d->SelectionEnd());
}

void TMemo::selectAll()
{
    d->anchor = {};
    d->MoveTo(d->End(), true);
    d->OfferSelection();
}

void TMemo::copy() const
{
    if (d->HasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

void TMemo::cut()
{
    if (d->readOnly || !d->HasSelection())
        return;
    copy();
    d->ReplaceSelection(QString());
}

void TMemo::paste()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.isEmpty())
        d->ReplaceSelection(text);
}

void TMemo::undo()
{
    d->Replay(false);
}

void TMemo::redo()
{
    d->Replay(true);
}

bool TMemo::isUndoAvailable() const
{
    return !d->readOnly && d->applied > 0;
}

bool TMemo::isRedoAvailable() const
{
    return !d->readOnly && d->applied < d->changes.size();
}

bool TMemo::event(QEvent* event)
{
    // Keys the log acts on are its own, not shortcuts of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key == QKeySequence::Copy || key == QKeySequence::Cut || key == QKeySequence::Paste ||
            key == QKeySequence::Undo || key == QKeySequence::Redo || key == QKeySequence::SelectAll ||
            (IsTypedText(key->text()) &&
             !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TMemo::paintEvent(QPaintEvent* event)
{
    d->TrimLayouts();
    QPainter painter(viewport());
    const QRect clip = event->rect();
    const bool focused = hasFocus();
    const Pos from = d->SelectionStart();
    const Pos to = d->SelectionEnd();
    QTextCharFormat selected;
    selected.setBackground(palette().brush(QPalette::Highlight));
    selected.setForeground(palette().brush(QPalette::HighlightedText));
    painter.setPen(palette().color(QPalette::Text));

    qreal y = Margin;
    if (d->top.sub > 0)
        y -= d->Layout(d->top.line).lineAt(d->top.sub).y();
    for (qsizetype i = d->top.line; i < d->Count() && y < viewport()->height(); ++i) {
        QTextLayout& layout = d->Layout(i);
        const qreal height = d->LineHeight(i);
        if (y + height >= clip.top()) {
            QList<QTextLayout::FormatRange> selections;
            // As in the platform's own fields, the selection shows only while the log has
            // the focus.
            if (focused && from.line <= i && i <= to.line && from != to) {
                const qsizetype start = i == from.line ? from.col : 0;
                const qsizetype end = i == to.line ? to.col : d->lines[i].size();
                if (end > start)
                    selections.append({static_cast<int>(start), static_cast<int>(end - start), selected});
                if (i < to.line && layout.lineCount()) {
                    // The line's end is selected too: a space's width past the last row.
                    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
                    painter.fillRect(QRectF(Margin + last.naturalTextWidth(), y + last.y(),
                                            fontMetrics().horizontalAdvance(QLatin1Char(' ')), last.height()),
                                     palette().brush(QPalette::Highlight));
                }
            }
            layout.draw(&painter, QPointF(Margin, y), selections, clip);
            if (focused && d->cursorShown && d->cursor.line == i && !d->readOnly)
                layout.drawCursor(&painter, QPointF(Margin, y), static_cast<int>(d->cursor.col), 1);
        }
        y += height;
    }
}

void TMemo::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    d->TrimLayouts();
    d->top.sub = 0;
    d->UpdateScrollBar();
}

void TMemo::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        d->Forget();
        d->top.sub = 0;
        d->UpdateScrollBar();
        viewport()->update();
    }
}

void TMemo::scrollContentsBy(int, int)
{
    if (!d->syncingScrollBar)
        d->top = {verticalScrollBar()->value(), 0};
    viewport()->update();
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    Impl& m = *d;
    const auto moves = {
        std::pair{QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar},
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar},
        {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord},
        {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument},
    };
    for (const auto& [move, select] : moves) {
        const bool selecting = event->matches(select);
        if (!selecting && !event->matches(move))
            continue;
        m.TrimLayouts();
        const int page = std::max(1, m.ViewHeight() / std::max(1, fontMetrics().lineSpacing()) - 1);
        const bool collapse = !selecting && m.HasSelection();
        switch (move) {
        case QKeySequence::MoveToNextChar:
            m.MoveTo(collapse ? m.SelectionEnd() : m.CharStep(m.cursor, 1), selecting);
            break;
        case QKeySequence::MoveToPreviousChar:
            m.MoveTo(collapse ? m.SelectionStart() : m.CharStep(m.cursor, -1), selecting);
            break;
        case QKeySequence::MoveToNextWord:
            m.MoveTo(m.WordStep(m.cursor, 1), selecting);
            break;
        case QKeySequence::MoveToPreviousWord:
            m.MoveTo(m.WordStep(m.cursor, -1), selecting);
            break;
        case QKeySequence::MoveToNextLine:
            m.MoveRows(1, selecting);
            break;
        case QKeySequence::MoveToPreviousLine:
            m.MoveRows(-1, selecting);
            break;
        case QKeySequence::MoveToNextPage:
            m.MoveRows(page, selecting);
            break;
        case QKeySequence::MoveToPreviousPage:
            m.MoveRows(-page, selecting);
            break;
        case QKeySequence::MoveToStartOfLine:
            m.MoveTo(m.RowStart(m.cursor), selecting);
            break;
        case QKeySequence::MoveToEndOfLine:
            m.MoveTo(m.RowEnd(m.cursor), selecting);
            break;
        case QKeySequence::MoveToStartOfDocument:
            m.MoveTo({}, selecting);
            break;
        default:
            m.MoveTo(m.End(), selecting);
            break;
        }
        if (selecting)
            m.OfferSelection();
        event->accept();
        return;
    }

    if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event == QKeySequence::Copy) {
        copy();
    } else if (event == QKeySequence::Cut) {
        cut();
    } else if (event == QKeySequence::Paste) {
        paste();
    } else if (event == QKeySequence::Undo) {
        undo();
    } else if (event == QKeySequence::Redo) {
        redo();
    } else if (m.readOnly) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    } else if (event == QKeySequence::InsertParagraphSeparator || event == QKeySequence::InsertLineSeparator) {
        m.ReplaceSelection(QStringLiteral("\n"));
    } else if (event == QKeySequence::Backspace || (event->key() == Qt::Key_Backspace && !event->modifiers())) {
        if (m.HasSelection())
            m.ReplaceSelection(QString());
        else
            m.Edit(m.CharStep(m.cursor, -1), m.cursor, QString());
    } else if (event == QKeySequence::Delete) {
        if (m.HasSelection())
            m.ReplaceSelection(QString());
        else
            m.Edit(m.cursor, m.CharStep(m.cursor, 1), QString());
    } else if (event == QKeySequence::DeleteStartOfWord) {
        m.Edit(m.HasSelection() ? m.SelectionStart() : m.WordStep(m.cursor, -1), m.SelectionEnd(), QString());
    } else if (event == QKeySequence::DeleteEndOfWord) {
        m.Edit(m.SelectionStart(), m.HasSelection() ? m.SelectionEnd() : m.WordStep(m.cursor, 1), QString());
    } else if (IsTypedText(event->text())) {
        m.ReplaceSelection(event->text(), true);
    } else {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TMemo::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        d->selecting = true;
        d->lastMouse = point;
        d->MoveTo(d->PosAtPoint(point), event->modifiers() & Qt::ShiftModifier);
    } else if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
        d->MoveTo(d->PosAtPoint(point), false);
        if (!text.isEmpty())
            d->ReplaceSelection(text);
    }
    event->accept();
}

void TMemo::mouseMoveEvent(QMouseEvent* event)
{
    if (!d->selecting)
        return;
    d->lastMouse = event->position().toPoint();
    d->MoveTo(d->PosAtPoint(d->lastMouse), true);
    // Dragging past the top or bottom keeps scrolling while the mouse stays there.
    if (viewport()->rect().contains(d->lastMouse))
        d->autoScroll.stop();
    else if (!d->autoScroll.isActive())
        d->autoScroll.start(50, this);
}

void TMemo::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        d->selecting = false;
        d->autoScroll.stop();
        d->OfferSelection();
    }
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    d->SelectWordAt(d->PosAtPoint(event->position().toPoint()));
    d->OfferSelection();
}

void TMemo::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    const auto add = [&](const QString& text, QKeySequence::StandardKey key, bool enabled, auto action) {
        QAction* item = menu.addAction(text, this, action);
        item->setShortcut(QKeySequence(key));
        item->setEnabled(enabled);
    };
    const bool writable = !d->readOnly;
    const bool selection = d->HasSelection();
    add(QStringLiteral("&Undo"), QKeySequence::Undo, isUndoAvailable(), [this] { undo(); });
    add(QStringLiteral("&Redo"), QKeySequence::Redo, isRedoAvailable(), [this] { redo(); });
    menu.addSeparator();
    add(QStringLiteral("Cu&t"), QKeySequence::Cut, writable && selection, [this] { cut(); });
    add(QStringLiteral("&Copy"), QKeySequence::Copy, selection, [this] { copy(); });
    add(QStringLiteral("&Paste"), QKeySequence::Paste, writable && !QGuiApplication::clipboard()->text().isEmpty(),
        [this] { paste(); });
    add(QStringLiteral("Delete"), QKeySequence::Delete, writable && selection,
        [this] { d->ReplaceSelection(QString()); });
    menu.addSeparator();
    add(QStringLiteral("Select All"), QKeySequence::SelectAll, d->Length() > 0, [this] { selectAll(); });
    menu.exec(event->globalPos());
}

void TMemo::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    d->RestartBlink();
    viewport()->update();
}

void TMemo::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    d->blink.stop();
    d->cursorShown = false;
    viewport()->update();
}

void TMemo::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == d->blink.timerId()) {
        d->cursorShown = !d->cursorShown;
        viewport()->update();
    } else if (event->timerId() == d->autoScroll.timerId()) {
        if (!d->selecting || viewport()->rect().contains(d->lastMouse)) {
            d->autoScroll.stop();
            return;
        }
        d->MoveRows(d->lastMouse.y() < 0 ? -1 : 1, true);
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

void TMemo::inputMethodEvent(QInputMethodEvent* event)
{
    if (d->readOnly) {
        event->ignore();
        return;
    }
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        if (event->replacementLength() > 0 && !d->HasSelection()) {
            const qsizetype from = std::max<qsizetype>(0, d->cursor.col + event->replacementStart());
            d->anchor = d->Clamp({d->cursor.line, from});
            d->cursor = d->Clamp({d->cursor.line, from + event->replacementLength()});
        }
        d->ReplaceSelection(event->commitString(), true);
    }
    event->accept();
}

QVariant TMemo::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return !d->readOnly;
    case Qt::ImCursorRectangle:
        // In the field's coordinates; the text is drawn in the viewport inside its frame.
        return d->CursorRect().translated(viewport()->pos());
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return ClampToInt(d->cursor.col);
    case Qt::ImAnchorPosition:
        return ClampToInt(d->anchor.line == d->cursor.line ? d->anchor.col : d->cursor.col);
    case Qt::ImSurroundingText:
        return d->lines[d->cursor.line];
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}
