// Exceptions and number conversions the program's commands rely on.
#pragma once

#include <QString>
#include <cstdint>
#include <exception>

// Root of every failure a command can raise; carries the text the error box shows.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return "Exception"; }
    QString Message;
    // Where Message quotes the user's own text (QuoteStart -1: it quotes none), so the
    // error box can show that part as the user wrote it, set apart from the sentence.
    qsizetype QuoteStart = -1;
    qsizetype QuoteLength = 0;
};

// Raised when a text is not a number the program can read.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Reads a 32-bit signed key from text: leading blanks (code 32 only), then either an
// optionally signed decimal or an unsigned hexadecimal with one of the prefixes
// "$", "x", "X", "0x", "0X" whose bit pattern is taken as signed. Nothing may follow.
// Throws EConvertError naming the whole input, unchanged.
std::int32_t ReadKey(const QString& text);

// Plain signed decimal.
QString IntToStr(std::int32_t value);
