#include "linetextstore.h"

#include <algorithm>

LineTextStore::LineTextStore() : m_lines{QString()} {}

QString LineTextStore::normalized(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

TextPos LineTextStore::clamp(TextPos p) const
{
    p.line = std::clamp<qsizetype>(p.line, 0, lineCount() - 1);
    p.col = std::clamp<qsizetype>(p.col, 0, m_lines[p.line].size());
    return p;
}

qsizetype LineTextStore::lineStart(qsizetype line) const
{
    if (m_startsValid <= line) {
        m_starts.resize(m_lines.size());
        qsizetype next = m_startsValid == 0 ? 0 : m_starts[m_startsValid - 1] + m_lines[m_startsValid - 1].size() + 1;
        for (qsizetype i = m_startsValid; i <= line; ++i) {
            m_starts[i] = next;
            next += m_lines[i].size() + 1;
        }
        m_startsValid = line + 1;
    }
    return m_starts[line];
}

TextPos LineTextStore::posAtOffset(qsizetype offset) const
{
    offset = std::clamp<qsizetype>(offset, 0, m_length);
    lineStart(lineCount() - 1);
    const auto after = std::upper_bound(m_starts.begin(), m_starts.begin() + lineCount(), offset);
    const qsizetype line = (after - m_starts.begin()) - 1;
    return clamp({line, offset - m_starts[line]});
}

QString LineTextStore::text(TextPos from, TextPos to) const
{
    from = clamp(from);
    to = clamp(to);
    if (to < from)
        std::swap(from, to);
    if (from.line == to.line)
        return m_lines[from.line].mid(from.col, to.col - from.col);
    QString text = m_lines[from.line].mid(from.col);
    for (qsizetype i = from.line + 1; i < to.line; ++i)
        text += QLatin1Char('\n') + m_lines[i];
    return text + QLatin1Char('\n') + m_lines[to.line].left(to.col);
}

void LineTextStore::setPlainText(const QString& text)
{
    m_lines = normalized(text).split(QLatin1Char('\n'));
    m_length = 0;
    for (const QString& line : std::as_const(m_lines))
        m_length += line.size() + 1;
    --m_length;
    m_startsValid = 0;
    m_steps.clear();
    m_applied = 0;
    m_fills.clear();
}

TextPos LineTextStore::endOf(TextPos from, const QString& text)
{
    const qsizetype newline = text.lastIndexOf(QLatin1Char('\n'));
    if (newline < 0)
        return {from.line, from.col + text.size()};
    return {from.line + text.count(QLatin1Char('\n')), text.size() - newline - 1};
}

// Replaces the text between two ordered, clamped positions; '\n' in text parts lines.
TextChange LineTextStore::replace(TextPos from, TextPos to, const QString& text)
{
    TextChange change{from, endOf(from, text), offset(from), this->text(from, to), text};
    if (from.line == to.line && !text.contains(QLatin1Char('\n'))) {
        // In place: a keystroke in a long line moves its tail once and allocates nothing.
        m_lines[from.line].replace(from.col, to.col - from.col, text);
    } else {
        QStringList replacement = text.split(QLatin1Char('\n'));
        replacement.front().prepend(QStringView(m_lines[from.line]).left(from.col));
        replacement.back() += QStringView(m_lines[to.line]).mid(to.col);
        // One shift of the lines after the change, however many lines it has.
        m_lines.remove(from.line, to.line - from.line + 1);
        m_lines.insert(from.line, replacement.size(), QString());
        for (qsizetype i = 0; i < replacement.size(); ++i)
            m_lines[from.line + i] = std::move(replacement[i]);
    }
    m_length += text.size() - change.removed.size();
    m_startsValid = std::min(m_startsValid, from.line + 1);
    return change;
}

TextChange LineTextStore::edit(TextPos from, TextPos to, const QString& text, bool typing, bool joined)
{
    from = clamp(from);
    to = clamp(to);
    if (to < from)
        std::swap(from, to);
    const QString inserted = normalized(text);
    if (from == to && inserted.isEmpty())
        return {from, from, offset(from), {}, {}};
    TextChange change = replace(from, to, inserted);
    m_steps.resize(m_applied);
    // Steps that could be redone are gone, and the marks between them.
    while (!m_fills.empty() && m_fills.back() > m_applied)
        m_fills.pop_back();
    Step* last = m_steps.empty() ? nullptr : &m_steps.back();
    // A line break ends the typing it is in, as in Qt's fields.
    const bool breaks = inserted.contains(QLatin1Char('\n'));
    if (typing && !joined && !breaks && last && last->typing && last->insertedEnd == from && change.removed.isEmpty()) {
        last->inserted += inserted;
        last->insertedEnd = change.end;
    } else {
        m_steps.push_back({from, change.removed, inserted, change.end, typing && !breaks && change.removed.isEmpty(), joined});
    }
    m_applied = m_steps.size();
    return change;
}

void LineTextStore::endTyping()
{
    if (m_applied > 0 && m_applied == m_steps.size())
        m_steps.back().typing = false;
}

// The program's line fills the emptied text in the state m_applied: the step that emptied
// it, undone, and the step that would type into it, redone, now put their text back as
// lines of their own before it.
void LineTextStore::markFill()
{
    m_fills.push_back(m_applied);
    if (m_applied > 0) {
        Step& before = m_steps[m_applied - 1];
        if (!before.removed.isEmpty() && before.inserted.isEmpty() && before.from == TextPos{})
            before.removed += QLatin1Char('\n');
    }
    if (m_applied < m_steps.size()) {
        Step& after = m_steps[m_applied];
        if (!after.inserted.isEmpty() && after.removed.isEmpty() && after.from == TextPos{}) {
            after.inserted += QLatin1Char('\n');
            after.insertedEnd = endOf(after.from, after.inserted);
            // Typing goes on in a step of its own, not in front of the program's line.
            after.typing = false;
        }
    }
}

TextChange LineTextStore::appendLines(QStringList lines)
{
    if (lines.isEmpty())
        return {end(), end(), m_length, {}, {}};
    TextChange change{end(), {}, m_length, {}, {}};
    takeEmptyText();
    for (const QString& line : std::as_const(lines))
        m_length += line.size() + 1;
    // Into an emptied text, the listing's own array becomes the text's.
    if (m_lines.isEmpty())
        m_lines = std::move(lines);
    else
        m_lines.append(std::move(lines));
    change.end = end();
    return change;
}

void LineTextStore::appendLine(QString line)
{
    takeEmptyText();
    m_length += line.size() + 1;
    m_lines.append(std::move(line));
}

bool LineTextStore::takeEmptyText()
{
    // An empty text is the program's own empty line when a fill marks this state.
    if (lineCount() != 1 || !m_lines.front().isEmpty() ||
        std::find(m_fills.begin(), m_fills.end(), m_applied) != m_fills.end())
        return false;
    m_lines.clear();
    m_startsValid = 0;
    m_length = -1;
    markFill();
    return true;
}

TextChange LineTextStore::replayOne(size_t index, bool forward)
{
    const Step& step = m_steps[index];
    const QString& back = forward ? step.inserted : step.removed;
    const QString& gone = forward ? step.removed : step.inserted;
    const TextPos goneEnd = forward ? endOf(step.from, gone) : step.insertedEnd;
    return replace(clamp(step.from), clamp(goneEnd), back);
}

std::vector<TextChange> LineTextStore::replay(bool forward)
{
    std::vector<TextChange> changes;
    // Typing after an undo or a redo starts a step of its own, even where it goes on from
    // a typing step: Qt's fields join it only when nothing else was typed in between, so
    // a joined step here could take back more than one of theirs. Every step replayed,
    // and the one left last, are closed to typing.
    const auto close = [this] {
        if (m_applied > 0)
            m_steps[m_applied - 1].typing = false;
    };
    // A joined step goes with the one before it, both ways.
    if (forward) {
        while (m_applied < m_steps.size()) {
            changes.push_back(replayOne(m_applied++, true));
            close();
            if (m_applied == m_steps.size() || !m_steps[m_applied].joined)
                break;
        }
    } else {
        while (m_applied > 0) {
            --m_applied;
            changes.push_back(replayOne(m_applied, false));
            m_steps[m_applied].typing = false;
            if (!m_steps[m_applied].joined)
                break;
        }
    }
    close();
    return changes;
}
