// Where the lines of a LineTextStore wrap at a width, and their rows laid out for drawing.
//
// A line wraps at spaces and where Qt's line breaking allows inside a run of non-spaces
// (after a hyphen, between ideographs), and elsewhere inside a word only where that word
// alone is wider than a row, as Qt's text fields do. Breaks are found from character advances, so a line costs
// time linear in its length once; after an edit only the rows from the one before the
// edit are found again, until a break falls where an old one did. Rows are laid out (one
// QTextLayout each) only when asked for, which is for the rows on the screen.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QTextLayout>
#include <memory>
#include <unordered_map>
#include <vector>

class LineTextStore;

// A row of the wrapped text: its line and its index among the line's rows.
struct TextRow {
    qsizetype line = 0;
    int sub = 0;
    auto operator<=>(const TextRow&) const = default;
};

class LineTextLayout {
public:
    explicit LineTextLayout(const LineTextStore& store);
    ~LineTextLayout();

    void setFont(const QFont& font);
    // The width rows wrap at; a new width forgets every layout.
    void setWidth(int width);
    int width() const { return m_width; }
    // Every row is this tall; rows of one line follow each other without gaps.
    int rowHeight() const { return m_rowHeight; }

    int rowCount(qsizetype line);
    // Where each row of a line starts, in the line's text; the first is 0.
    const std::vector<qsizetype>& rowStarts(qsizetype line);
    qsizetype rowStart(TextRow row) { return rowStarts(row.line)[row.sub]; }
    qsizetype rowEnd(TextRow row);
    // The row a column of a line is on: the next row's start is on the next row.
    TextRow rowOf(qsizetype line, qsizetype col);
    // The row laid out as one QTextLine, its text positions counted from rowStart(row).
    // Valid until the next change of the store, the width or the font.
    QTextLayout& rowLayout(TextRow row);
    bool isRightToLeft(qsizetype line);

    // The store changed: one line in place at col (removed characters, then added), or
    // anything at all (lines added, removed or joined, from a line on).
    void lineEdited(qsizetype line, qsizetype col, qsizetype removed, qsizetype added);
    void linesChanged(qsizetype fromLine);
    void clear();
    // Drops layouts beyond a few screenfuls; call between paints.
    void trim();

    bool nextRow(TextRow& row);
    bool previousRow(TextRow& row);

    // The input method's text shown in a row at a column, with its formats; empty for none.
    void setPreedit(TextRow row, qsizetype col, const QString& text, const QList<QTextLayout::FormatRange>& formats);

private:
    struct Line;
    Line& lineData(qsizetype line);
    void wrap(Line& data, const QString& text);
    qsizetype findRowEnd(const QString& text, qsizetype start) const;
    bool widerThan(const QString& text, qsizetype at, qsizetype end, qreal width) const;
    qreal advance(const QString& text, qsizetype at, qsizetype length) const;

    const LineTextStore& m_store;
    QFont m_font;
    QFontMetricsF m_metrics;
    int m_width = 1;
    int m_rowHeight = 1;
    qreal m_ascii[128] = {};
    std::unordered_map<qsizetype, std::unique_ptr<Line>> m_lines;
    TextRow m_preeditRow{-1, 0};
    qsizetype m_preeditCol = 0;
    QString m_preedit;
    QList<QTextLayout::FormatRange> m_preeditFormats;
};
