#include "sysutils.h"

#include <charconv>
#include <string>

namespace {

[[noreturn]] void RejectText(const QString& text)
{
    // Concatenation, not a format: the input must appear exactly as typed.
    EConvertError error(QStringLiteral("'") + text + QStringLiteral("' is not a valid integer value"));
    error.QuoteStart = 1;
    error.QuoteLength = text.size();
    throw error;
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsDecDigit(char c) { return c >= '0' && c <= '9'; }

// Parses digits[begin, end) completely into value, or fails.
template <typename T>
bool ParseAll(const char* begin, const char* end, T& value, int base)
{
    if (begin == end)
        return false;
    const auto [ptr, ec] = std::from_chars(begin, end, value, base);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::int32_t ReadKey(const QString& text)
{
    // Every accepted text is ASCII, so anything else can be rejected before conversion.
    for (QChar c : text) {
        if (c.unicode() > 0x7f)
            RejectText(text);
    }
    const std::string bytes = text.toStdString();
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p != end && *p == ' ')
        ++p;
    if (p == end)
        RejectText(text);

    const char* hex = nullptr;  // first hex digit, when a prefix was found
    if (*p == '$' || *p == 'x' || *p == 'X')
        hex = p + 1;
    else if (*p == '0' && end - p >= 2 && (p[1] == 'x' || p[1] == 'X'))
        hex = p + 2;

    if (hex) {
        // from_chars would take a '-' for signed types and skips nothing, so check the
        // first character ourselves; the unsigned target rejects more than 32 bits.
        std::uint32_t bits = 0;
        if (hex == end || !IsHexDigit(*hex) || !ParseAll(hex, end, bits, 16))
            RejectText(text);
        return static_cast<std::int32_t>(bits);
    }

    const char* digits = p;
    if (*p == '+' || *p == '-')
        digits = p + 1;
    if (digits == end || !IsDecDigit(*digits))
        RejectText(text);
    // from_chars accepts a leading '-' but not '+', so a '+' is stepped over.
    std::int32_t value = 0;
    if (!ParseAll(*p == '+' ? digits : p, end, value, 10))
        RejectText(text);
    return value;
}

QString IntToStr(std::int32_t value)
{
    return QString::number(value);
}
