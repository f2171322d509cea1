#include "linetextstore.h"

#include <algorithm>
#include <charconv>

// ---- StoredLine

void StoredLine::appendNumberTo(QString& out, qsizetype from, qsizetype to) const
{
    const qsizetype indent = qsizetype(IndentWidth) * levels();
    if (from < indent) {
        const qsizetype spaces = std::min(to, indent) - from;
        out.resize(out.size() + spaces, QLatin1Char(' '));
    }
    if (to > indent) {
        char digits[12];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number());
        const qsizetype a = std::max(from, indent) - indent, b = to - indent;
        out += QLatin1String(digits + a, std::min<qsizetype>(b, end - digits) - a);
    }
}

// ---- LineTextStore

LineTextStore::LineTextStore()
{
    m_lines.emplace_back();
}

QString LineTextStore::line(qsizetype index) const
{
    const StoredLine line = m_lines[index];
    if (!line.isNumber())
        return line.textIndex() < 0 ? QString() : m_texts[line.textIndex()];
    QString text;
    line.appendNumberTo(text, 0, line.numberSize());
    return text;
}

void LineTextStore::appendTo(QString& out, qsizetype index, qsizetype from, qsizetype to) const
{
    if (from >= to)
        return;
    const StoredLine line = m_lines[index];
    if (line.isNumber())
        line.appendNumberTo(out, from, to);
    else
        out += QStringView(m_texts[line.textIndex()]).mid(from, to - from);
}

StoredLine LineTextStore::keep(QString text)
{
    return text.isEmpty() ? StoredLine() : place(std::move(text));
}

StoredLine LineTextStore::place(QString text)
{
    if (m_freeTexts.empty()) {
        m_texts.push_back(std::move(text));
        return StoredLine::Text(qsizetype(m_texts.size()) - 1);
    }
    const qsizetype index = m_freeTexts.back();
    m_freeTexts.pop_back();
    m_texts[index] = std::move(text);
    return StoredLine::Text(index);
}

void LineTextStore::release(StoredLine line)
{
    if (line.textIndex() >= 0) {
        m_texts[line.textIndex()] = QString();
        m_freeTexts.push_back(line.textIndex());
    }
}

QString& LineTextStore::editableText(qsizetype index)
{
    // A number line, or the empty text, has no text of its own yet.
    if (m_lines[index].textIndex() < 0)
        m_lines[index] = place(line(index));
    return m_texts[m_lines[index].textIndex()];
}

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
    p.col = std::clamp<qsizetype>(p.col, 0, lineLength(p.line));
    return p;
}

// Makes the starts of the blocks up to block valid.
void LineTextStore::updateBlocks(qsizetype block) const
{
    if (block < m_blocksValid)
        return;
    m_blockStarts.resize(block + 1);
    qsizetype line = m_blocksValid == 0 ? 0 : (m_blocksValid - 1) * BlockLines;
    qsizetype next = m_blocksValid == 0 ? 0 : m_blockStarts[m_blocksValid - 1];
    for (qsizetype b = std::max<qsizetype>(m_blocksValid, 1); b <= block; ++b) {
        for (const qsizetype end = b * BlockLines; line < end; ++line)
            next += lineLength(line) + 1;
        m_blockStarts[b] = next;
    }
    m_blockStarts[0] = 0;
    m_blocksValid = block + 1;
}

qsizetype LineTextStore::lineStart(qsizetype line) const
{
    const qsizetype block = line / BlockLines;
    updateBlocks(block);
    qsizetype start = m_blockStarts[block];
    for (qsizetype i = block * BlockLines; i < line; ++i)
        start += lineLength(i) + 1;
    return start;
}

TextPos LineTextStore::posAtOffset(qsizetype offset) const
{
    offset = std::clamp<qsizetype>(offset, 0, m_length);
    const qsizetype blocks = (lineCount() - 1) / BlockLines + 1;
    updateBlocks(blocks - 1);
    const auto after = std::upper_bound(m_blockStarts.begin(), m_blockStarts.begin() + blocks, offset);
    const qsizetype block = (after - m_blockStarts.begin()) - 1;
    qsizetype line = block * BlockLines;
    qsizetype start = m_blockStarts[block];
    // The line holding offset, or ending at it: a line break's offset is its line's end.
    for (const qsizetype last = lineCount() - 1; line < last && start + lineLength(line) < offset; ++line)
        start += lineLength(line) + 1;
    return clamp({line, offset - start});
}

QString LineTextStore::text(TextPos from, TextPos to) const
{
    from = clamp(from);
    to = clamp(to);
    if (to < from)
        std::swap(from, to);
    QString text;
    text.reserve(offset(to) - offset(from));
    if (from.line == to.line) {
        appendTo(text, from.line, from.col, to.col);
        return text;
    }
    appendTo(text, from.line, from.col, lineLength(from.line));
    for (qsizetype i = from.line + 1; i < to.line; ++i) {
        text += QLatin1Char('\n');
        appendTo(text, i, 0, lineLength(i));
    }
    text += QLatin1Char('\n');
    appendTo(text, to.line, 0, to.col);
    return text;
}

void LineTextStore::setPlainText(const QString& text)
{
    QStringList lines = normalized(text).split(QLatin1Char('\n'));
    // Fresh arrays (assigning {} would keep their memory).
    m_lines = std::vector<StoredLine>();
    m_texts = std::vector<QString>();
    m_freeTexts = std::vector<qsizetype>();
    m_lines.reserve(lines.size());
    m_length = -1;
    for (QString& line : lines) {
        m_length += line.size() + 1;
        m_lines.push_back(keep(std::move(line)));
    }
    m_blockStarts = std::vector<qsizetype>();
    m_blocksValid = 0;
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
        editableText(from.line).replace(from.col, to.col - from.col, text);
    } else {
        QStringList replacement = text.split(QLatin1Char('\n'));
        QString head;
        appendTo(head, from.line, 0, from.col);
        replacement.front().prepend(head);
        appendTo(replacement.back(), to.line, to.col, lineLength(to.line));
        // The lines replaced become the first of the new ones, the rest go in at once:
        // one shift of the lines after the change, however many lines it has.
        const qsizetype old = to.line - from.line + 1, added = replacement.size();
        for (qsizetype i = from.line; i <= to.line; ++i)
            release(m_lines[i]);
        const auto at = m_lines.begin() + from.line;
        if (old > added)
            m_lines.erase(at + added, at + old);
        else
            m_lines.insert(at + old, added - old, StoredLine());
        for (qsizetype i = 0; i < added; ++i)
            m_lines[from.line + i] = keep(std::move(replacement[i]));
    }
    m_length += text.size() - change.removed.size();
    m_blocksValid = std::min(m_blocksValid, from.line / BlockLines + 1);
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
    m_lines.reserve(m_lines.size() + lines.size());
    for (QString& line : lines) {
        m_length += line.size() + 1;
        m_lines.push_back(keep(std::move(line)));
    }
    change.end = end();
    return change;
}

void LineTextStore::appendLine(QString line)
{
    appendStored(keep(std::move(line)));
}

void LineTextStore::appendIndentedNumber(qint32 levels, qint32 number)
{
    appendStored(StoredLine::Number(levels, number));
}

void LineTextStore::appendStored(StoredLine line)
{
    takeEmptyText();
    m_lines.push_back(line);
    m_length += lineLength(lineCount() - 1) + 1;
}

bool LineTextStore::takeEmptyText()
{
    // An empty text is the program's own empty line when a fill marks this state.
    if (lineCount() != 1 || lineLength(0) != 0 ||
        std::find(m_fills.begin(), m_fills.end(), m_applied) != m_fills.end())
        return false;
    release(m_lines.front());
    m_lines.clear();
    m_blocksValid = 0;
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
