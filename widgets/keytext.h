// Keys as the program writes them: a text that is the decimal of a 32-bit key can be
// kept as the key, and its text made again when it is asked for.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// The key whose decimal text is text, character for character, or nothing: a "-" only
// before a value below 0, no "+", no leading zeros, no spaces. "007", "+7", "-0", " 5"
// and "2147483648" are texts of their own, not keys.
std::optional<std::int32_t> KeyOfText(QStringView text);

// Writes key's decimal text into out, which has room for 11 characters; returns how many
// it wrote.
int KeyDigits(std::int32_t key, char16_t* out);

inline QString KeyText(std::int32_t key) { return QString::number(key); }
