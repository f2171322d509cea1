#include "linetextlayout.h"

#include <QTextBoundaryFinder>
#include <QtMath>
#include <algorithm>

#include "linetextstore.h"

namespace {

// Lines whose wrapping is kept between paints; a screenful is a few dozen.
constexpr size_t LineCacheLimit = 512;
// Laid-out rows kept for one line; a screenful of a line that wraps very often.
constexpr size_t RowCacheLimit = 256;
// Characters of laid-out rows kept in all: a row holds its glyphs, some 40 bytes a
// character, and a deep line of a picture puts tens of thousands of spaces on one row.
constexpr qsizetype RowTextLimit = qsizetype(1) << 19;
// Words up to this long are measured whole, with their shaping; longer ones a grapheme
// at a time, and only as far as a row reaches.
constexpr qsizetype ShortWord = 64;
// Tabs stop this far apart in a row's layout, as Qt's text options set them by default.
constexpr qreal TabStop = 80;

// Units of the grapheme at a position: a character with its marks and joiners.
qsizetype GraphemeLength(const QString& text, qsizetype at)
{
    const qsizetype n = text.size();
    // Nothing below U+0300 combines with what follows: one unit, the common case.
    if (at + 1 >= n || (text[at].unicode() < 0x300 && text[at + 1].unicode() < 0x300))
        return 1;
    qsizetype end = at + 1;
    if (text[at].isHighSurrogate() && end < n && text[end].isLowSurrogate())
        ++end;
    while (end < n) {
        const QChar c = text[end];
        if (c.isMark() || c.unicode() == 0x200D || (c.unicode() >= 0xFE00 && c.unicode() <= 0xFE0F))
            ++end;
        else if (text[end - 1].unicode() == 0x200D)
            end += (c.isHighSurrogate() && end + 1 < n) ? 2 : 1;
        else
            break;
    }
    return std::min(end, n) - at;
}

// Where the first place inside text[from, to) is that a row may end at without a space,
// as Qt's line breaking finds them (after a hyphen, between ideographs), or -1. The
// character after to goes in as context: whether a row may end after a hyphen depends on
// what follows it.
qsizetype BreakInside(const QString& text, qsizetype from, qsizetype to)
{
    const qsizetype length = std::min(text.size(), to + 1) - from;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text.constData() + from, length);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < to - from; at = finder.toNextBoundary())
        if (finder.boundaryReasons() & QTextBoundaryFinder::BreakOpportunity)
            return from + at;
    return -1;
}

// A strong character of the basic plane: it decides the direction of a line it comes first
// in, unless an isolated run holds it.
bool IsStrong(QChar c)
{
    const QChar::Direction d = c.direction();
    return !c.isSurrogate() && (d == QChar::DirL || d == QChar::DirR || d == QChar::DirAL);
}

// Whether a unit can decide a line's direction: a strong character, one that opens or
// closes an isolated run, or half of a character beyond the basic plane.
bool DecidesDirection(QChar c)
{
    if (c.isSurrogate())
        return true;
    switch (c.direction()) {
    case QChar::DirL:
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

// Where the first character is that can decide the direction, or -1.
qsizetype FirstDeciding(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (DecidesDirection(text[i]))
            return i;
    return -1;
}

}  // namespace

struct LineTextLayout::Line {
    std::vector<qsizetype> starts{0};
    bool rtl = false;
    // The first character that can decide the direction, or -1: an edit after a strong
    // one, or one that adds none to a line without any, leaves the direction alone.
    qsizetype decidingAt = -1;
    std::unordered_map<int, std::unique_ptr<QTextLayout>> rows;
};

LineTextLayout::LineTextLayout(const LineTextStore& store) : m_store(store), m_metrics(m_font)
{
    setFont(m_font);
}

LineTextLayout::~LineTextLayout() = default;

void LineTextLayout::setFont(const QFont& font)
{
    m_font = font;
    m_metrics = QFontMetricsF(font);
    m_rowHeight = std::max(1, qCeil(m_metrics.lineSpacing()));
    for (int c = 0; c < 128; ++c)
        m_ascii[c] = m_metrics.horizontalAdvance(QChar(c));
    // The most a tab can take, where its place in the row is not known.
    m_ascii['\t'] = TabStop;
    clear();
}

void LineTextLayout::setWidth(int width)
{
    width = std::max(1, width);
    if (width != m_width) {
        m_width = width;
        clear();
    }
}

void LineTextLayout::clear()
{
    m_lines.clear();
}

void LineTextLayout::trim()
{
    if (m_lines.size() > LineCacheLimit)
        clear();
    qsizetype laidOut = 0;
    for (auto& [line, data] : m_lines) {
        if (data->rows.size() > RowCacheLimit)
            data->rows.clear();
        for (const auto& [sub, row] : data->rows)
            laidOut += row->text().size();
    }
    if (laidOut > RowTextLimit)
        for (auto& [line, data] : m_lines)
            data->rows.clear();
}

qreal LineTextLayout::advance(const QString& text, qsizetype at, qsizetype length) const
{
    const QChar c = text[at];
    if (length == 1 && c.unicode() < 128)
        return m_ascii[c.unicode()];
    if (length == 1)
        return m_metrics.horizontalAdvance(c);
    return m_metrics.horizontalAdvance(text.mid(at, length));
}

// The end of the row that starts at start: after the last run of spaces that the row
// reaches with the words before it, or inside a word wider than a whole row.
qsizetype LineTextLayout::findRowEnd(const QString& text, qsizetype start) const
{
    const qsizetype n = text.size();
    qreal x = 0;
    qsizetype i = start;
    qsizetype lastBreak = start;  // the row may end here; start means nowhere yet
    bool wordOnRow = false;       // a word (or a word's end) is on the row already
    while (i < n) {
        if (text[i].isSpace()) {
            // Spaces hang past the edge; a row may end after them.
            // A mark on a space goes with it: the row never ends between the two.
            for (qsizetype length = 1; i < n && text[i].isSpace(); i += length) {
                length = GraphemeLength(text, i);
                x = text[i] == QLatin1Char('\t') ? (std::floor(x / TabStop) + 1) * TabStop : x + advance(text, i, length);
            }
            lastBreak = i;
            continue;
        }
        // The word: up to a space, or to where a row may end inside a run of non-spaces
        // (looked for where the run holds more than letters and digits).
        qsizetype end = i;
        bool plain = true;
        for (; end < n && end - i <= ShortWord && !text[end].isSpace(); ++end) {
            const char16_t c = text[end].unicode();
            plain = plain && ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'));
        }
        const qsizetype inside = plain ? -1 : BreakInside(text, i, end);
        if (inside > 0)
            end = inside;
        qreal right = x;
        if (end - i <= ShortWord) {
            right += m_metrics.horizontalAdvance(text.mid(i, end - i));
        } else {
            for (end = i; end < n && !text[end].isSpace() && right <= m_width;) {
                const qsizetype length = GraphemeLength(text, end);
                right += advance(text, end, length);
                end += length;
            }
        }
        if (right <= m_width) {
            x = right;
            i = end;
            wordOnRow = true;
            if (inside > 0)
                lastBreak = end;
            continue;
        }
        // A word that does not fit goes to the next row, unless it is wider than a row by
        // itself: then it starts here, after what the row holds, and breaks where the row
        // is full, as in Qt's own fields.
        const qsizetype wordEnd = inside > 0 ? inside : n;
        if (wordOnRow || (lastBreak > start && !widerThan(text, i, wordEnd, m_width)))
            return lastBreak;
        qreal used = x;
        qsizetype at = i;
        while (at < wordEnd && !text[at].isSpace()) {
            const qsizetype length = GraphemeLength(text, at);
            const qreal a = advance(text, at, length);
            // One grapheme at least on every row.
            if (at > start && used + a > m_width)
                break;
            used += a;
            at += length;
        }
        return at;
    }
    return n;
}

// Whether the word at a position, ending at a space or at end, is wider than width on a
// row of its own.
bool LineTextLayout::widerThan(const QString& text, qsizetype at, qsizetype end, qreal width) const
{
    qreal used = 0;
    for (; at < end && !text[at].isSpace();) {
        const qsizetype length = GraphemeLength(text, at);
        used += advance(text, at, length);
        if (used > width)
            return true;
        at += length;
    }
    return false;
}

// Finds the row starts of a line not wrapped yet.
void LineTextLayout::wrap(Line& data, const QString& text)
{
    for (qsizetype pos = 0;;) {
        pos = findRowEnd(text, pos);
        if (pos >= text.size())
            break;
        data.starts.push_back(pos);
    }
}

LineTextLayout::Line& LineTextLayout::lineData(qsizetype line)
{
    std::unique_ptr<Line>& slot = m_lines[line];
    if (!slot) {
        slot = std::make_unique<Line>();
        const QString& text = m_store.line(line);
        slot->rtl = text.isRightToLeft();
        slot->decidingAt = FirstDeciding(text);
        wrap(*slot, text);
    }
    return *slot;
}

void LineTextLayout::lineEdited(qsizetype line, qsizetype col, qsizetype removed, qsizetype added)
{
    const auto found = m_lines.find(line);
    if (found == m_lines.end())
        return;
    Line& data = *found->second;
    data.rows.clear();
    const QString& text = m_store.line(line);
    const bool strongBefore = data.decidingAt >= 0 && data.decidingAt < col && IsStrong(text[data.decidingAt]);
    const bool noneAdded = data.decidingAt < 0 && FirstDeciding(QStringView(text).mid(col, added)) < 0;
    if (!strongBefore && !noneAdded) {
        data.rtl = text.isRightToLeft();
        data.decidingAt = FirstDeciding(text);
    }
    // Rows before the one before the edit keep their breaks: a row's end depends only on
    // the text from its start, and a shorter first word may now fit on the row above.
    const std::vector<qsizetype> old = std::move(data.starts);
    const qsizetype editRow = (std::upper_bound(old.begin(), old.end(), col) - old.begin()) - 1;
    const qsizetype restart = std::max<qsizetype>(0, editRow - 1);
    data.starts.assign(old.begin(), old.begin() + restart + 1);
    const qsizetype delta = added - removed;
    for (qsizetype pos = data.starts.back();;) {
        pos = findRowEnd(text, pos);
        if (pos >= text.size())
            break;
        data.starts.push_back(pos);
        // Where a break meets an old one past the edit, the rest is the old rows shifted.
        const qsizetype was = pos - delta;
        if (was > col + removed) {
            const auto same = std::lower_bound(old.begin(), old.end(), was);
            if (same != old.end() && *same == was) {
                for (auto it = same + 1; it != old.end(); ++it)
                    data.starts.push_back(*it + delta);
                break;
            }
        }
    }
}

void LineTextLayout::linesChanged(qsizetype fromLine)
{
    for (auto it = m_lines.begin(); it != m_lines.end();)
        it = it->first >= fromLine ? m_lines.erase(it) : std::next(it);
}

int LineTextLayout::rowCount(qsizetype line)
{
    return static_cast<int>(lineData(line).starts.size());
}

const std::vector<qsizetype>& LineTextLayout::rowStarts(qsizetype line)
{
    return lineData(line).starts;
}

qsizetype LineTextLayout::rowEnd(TextRow row)
{
    const std::vector<qsizetype>& starts = rowStarts(row.line);
    return row.sub + 1 < static_cast<int>(starts.size()) ? starts[row.sub + 1] : m_store.lineLength(row.line);
}

TextRow LineTextLayout::rowOf(qsizetype line, qsizetype col)
{
    const std::vector<qsizetype>& starts = rowStarts(line);
    const auto after = std::upper_bound(starts.begin(), starts.end(), col);
    return {line, static_cast<int>(after - starts.begin()) - 1};
}

bool LineTextLayout::isRightToLeft(qsizetype line)
{
    return lineData(line).rtl;
}

QTextLayout& LineTextLayout::rowLayout(TextRow row)
{
    Line& data = lineData(row.line);
    std::unique_ptr<QTextLayout>& slot = data.rows[row.sub];
    if (!slot) {
        const qsizetype start = data.starts[row.sub];
        slot = std::make_unique<QTextLayout>(m_store.line(row.line).mid(start, rowEnd(row) - start), m_font);
        QTextOption option;
        option.setWrapMode(QTextOption::ManualWrap);
        option.setTextDirection(data.rtl ? Qt::RightToLeft : Qt::LeftToRight);
        slot->setTextOption(option);
        slot->setCacheEnabled(true);
        if (row == m_preeditRow) {
            slot->setPreeditArea(static_cast<int>(m_preeditCol - start), m_preedit);
            slot->setFormats(m_preeditFormats);
        }
        slot->beginLayout();
        QTextLine line = slot->createLine();
        line.setLeadingIncluded(true);
        line.setLineWidth(m_width);
        // Rows in a fallback font share the baseline of the others.
        line.setPosition(QPointF(0, m_metrics.ascent() - line.ascent()));
        slot->endLayout();
    }
    return *slot;
}

void LineTextLayout::setPreedit(TextRow row, qsizetype col, const QString& text,
                                const QList<QTextLayout::FormatRange>& formats)
{
    const auto drop = [this](TextRow r) {
        const auto found = m_lines.find(r.line);
        if (found != m_lines.end())
            found->second->rows.erase(r.sub);
    };
    drop(m_preeditRow);
    m_preeditRow = text.isEmpty() ? TextRow{-1, 0} : row;
    m_preeditCol = col;
    m_preedit = text;
    m_preeditFormats = formats;
    drop(m_preeditRow);
}

bool LineTextLayout::nextRow(TextRow& row)
{
    if (row.sub + 1 < rowCount(row.line)) {
        ++row.sub;
        return true;
    }
    if (row.line + 1 >= m_store.lineCount())
        return false;
    row = {row.line + 1, 0};
    return true;
}

bool LineTextLayout::previousRow(TextRow& row)
{
    if (row.sub > 0) {
        --row.sub;
        return true;
    }
    if (row.line == 0)
        return false;
    row = {row.line - 1, rowCount(row.line - 1) - 1};
    return true;
}
