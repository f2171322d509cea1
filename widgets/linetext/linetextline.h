// One line of a LineTextStore as it is kept: its text, or, for a program's line that is an
// indented number, only the indent and the number, eight bytes in all. The text of such a
// line is made each time it is asked for; a line that is edited keeps its text from then on.
#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>
#include <utility>

class StoredLine {
public:
    // Spaces a level of indent takes.
    static constexpr int IndentWidth = 4;

    StoredLine() = default;
    explicit StoredLine(QString text) { setText(std::move(text)); }
    // levels * IndentWidth spaces, then number in signed decimal.
    StoredLine(qint32 levels, qint32 number)
        : m_bits(quint64(quint32(number)) << 32 | quint64(quint32(std::max(levels, 0))) << 1 | 1)
    {
    }
    StoredLine(StoredLine&& other) noexcept : m_bits(std::exchange(other.m_bits, 0)) {}
    StoredLine& operator=(StoredLine&& other) noexcept
    {
        std::swap(m_bits, other.m_bits);
        return *this;
    }
    StoredLine(const StoredLine&) = delete;
    StoredLine& operator=(const StoredLine&) = delete;
    ~StoredLine() { delete textData(); }

    bool isNumber() const { return m_bits & 1; }
    qsizetype size() const
    {
        if (isNumber())
            return qsizetype(IndentWidth) * levels() + NumberLength(number());
        const QString* text = textData();
        return text ? text->size() : 0;
    }
    QString text() const
    {
        QString text;
        appendTo(text, 0, size());
        return text;
    }
    // Appends the part [from, to) of the line's text, both within it.
    void appendTo(QString& out, qsizetype from, qsizetype to) const;
    // The line's text to change in place; a number line becomes its text first.
    QString& editableText();

    // Characters of number in signed decimal.
    static int NumberLength(qint32 number)
    {
        std::int64_t rest = number;
        int length = number < 0 ? 2 : 1;
        for (rest = rest < 0 ? -rest : rest; rest >= 10; rest /= 10)
            ++length;
        return length;
    }

private:
    // A number line: bit 0 set, the levels in bits 1 to 31, the number in the high half.
    // A text line: a QString it owns, or null for the empty text.
    qint32 levels() const { return qint32((m_bits >> 1) & 0x7fffffff); }
    qint32 number() const { return qint32(quint32(m_bits >> 32)); }
    QString* textData() const { return isNumber() ? nullptr : reinterpret_cast<QString*>(quintptr(m_bits)); }
    void setText(QString text);

    quint64 m_bits = 0;
};
static_assert(sizeof(StoredLine) == 8, "a number line is to take eight bytes");
