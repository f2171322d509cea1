// Fuzzes the number reading. Every input must either give a key, which reads back from
// its own text as the same key, or be rejected with the exact message around the input
// unchanged; and which of the two happens must agree with a plain statement of the
// rules below, written without the conversion code's tricks.
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

#include "platform/sysutils.h"

namespace {

// The rules, stated plainly: blanks, then a signed decimal or a prefixed hexadecimal,
// then nothing; decimals within 32-bit signed range, hexadecimals within 32 bits.
bool Expected(const QString& text, std::int32_t& key)
{
    for (QChar c : text) {
        if (c.unicode() > 0x7f)
            return false;
    }
    static const std::regex decimal("^ *([+-]?)0*([0-9]+)$");
    static const std::regex hexadecimal("^ *(\\$|x|X|0x|0X)0*([0-9A-Fa-f]+)$");
    const std::string s = text.toStdString();
    if (s.find('\0') != std::string::npos)
        return false;
    std::smatch m;
    if (std::regex_match(s, m, decimal)) {
        const std::string digits = m[2];
        if (digits.size() > 10)
            return false;
        long long value = std::stoll(digits);
        if (m[1] == "-")
            value = -value;
        if (value < INT32_MIN || value > INT32_MAX)
            return false;
        key = static_cast<std::int32_t>(value);
        return true;
    }
    if (std::regex_match(s, m, hexadecimal)) {
        const std::string digits = m[2];
        if (digits.size() > 8)
            return false;
        key = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16)));
        return true;
    }
    return false;
}

[[noreturn]] void Fail(const char* what, const QString& text)
{
    fprintf(stderr, "%s: [%s]\n", what, text.toUtf8().toHex().constData());
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::int32_t expected = 0;
    const bool valid = Expected(text, expected);
    try {
        const std::int32_t key = ReadKey(text);
        if (!valid)
            Fail("accepted a text the rules reject", text);
        if (key != expected)
            Fail("read a different value", text);
        if (ReadKey(IntToStr(key)) != key)
            Fail("the key's own text reads back differently", text);
    } catch (const EConvertError& e) {
        if (valid)
            Fail("rejected a text the rules accept", text);
        if (e.Message != QStringLiteral("'") + text + QStringLiteral("' is not a valid integer value"))
            Fail("the message does not hold the input unchanged", text);
    }
    return 0;
}
