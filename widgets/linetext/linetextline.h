// One line of a LineTextStore as it is kept, eight bytes: a text the store holds beside its
// lines, or, for a program's line that is an indented number, only the indent and the
// number, whose text is made each time it is asked for. A line that is edited becomes text.
#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>

class StoredLine {
public:
    // Spaces a level of indent takes.
    static constexpr int IndentWidth = 4;

    // The empty text.
    StoredLine() = default;
    // levels * IndentWidth spaces, then number in signed decimal.
    static StoredLine Number(qint32 levels, qint32 number)
    {
        return StoredLine(quint64(quint32(number)) << 32 | quint64(quint32(std::max(levels, 0))) << 1 | 1);
    }
    // The text at index in the store's texts.
    static StoredLine Text(qsizetype index) { return StoredLine(quint64(index + 1) << 1); }

    bool isNumber() const { return m_bits & 1; }
    // For a text line: where its text is, or -1 for the empty text, which has no place.
    qsizetype textIndex() const { return isNumber() ? -1 : qsizetype(m_bits >> 1) - 1; }
    qint32 levels() const { return qint32((m_bits >> 1) & 0x7fffffff); }
    qint32 number() const { return qint32(quint32(m_bits >> 32)); }
    qsizetype numberSize() const { return qsizetype(IndentWidth) * levels() + NumberLength(number()); }
    // Appends the part [from, to) of a number line's text, both within it.
    void appendNumberTo(QString& out, qsizetype from, qsizetype to) const;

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
    // A text line: its index in the store's texts plus one above bit 0; 0 for the empty text.
    explicit StoredLine(quint64 bits) : m_bits(bits) {}

    quint64 m_bits = 0;
};
static_assert(sizeof(StoredLine) == 8, "a number line is to take eight bytes");
