#include "keytext.h"

std::optional<std::int32_t> KeyOfText(QStringView text)
{
    const bool negative = !text.isEmpty() && text.front() == u'-';
    const QStringView digits = negative ? text.mid(1) : text;
    // At most ten digits, the first not a zero unless it is the only one, and "-0" is not
    // how 0 is written.
    if (digits.isEmpty() || digits.size() > 10 || (digits.front() == u'0' && (digits.size() > 1 || negative)))
        return std::nullopt;
    std::int64_t value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

int KeyDigits(std::int32_t key, char16_t* out)
{
    char16_t reversed[10];
    int n = 0;
    // In unsigned arithmetic, so that the lowest key has its magnitude too.
    std::uint32_t magnitude = key < 0 ? 0u - static_cast<std::uint32_t>(key) : static_cast<std::uint32_t>(key);
    do {
        reversed[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    int length = 0;
    if (key < 0)
        out[length++] = u'-';
    while (n)
        out[length++] = reversed[--n];
    return length;
}
