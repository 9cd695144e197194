// The one rule for finding the byte tokens of a character line, shared by the
// reader and by the strict check. Tokens are parted by spaces alone; a "$"
// before a token is skipped (and a "{" before the first), and the comma after
// one is part of it and simply ends its number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fontmap/AsciiText.h"

namespace dotsmith {

// Tokens are looked for from this offset of a line on: the label and the word
// DATA are never examined.
constexpr std::size_t kTokenSearchStart = 10;

// The part of a character line that holds its tokens; empty for a shorter line.
std::string_view DataPart(std::string_view line);

struct Token {
    std::size_t offset;     // within the text given to the tokenizer
    std::string_view text;  // up to the next space
};

class Tokenizer {
public:
    explicit Tokenizer(std::string_view text);
    // The next token, or nothing once the text has run out.
    std::optional<Token> Next();

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    bool first_ = true;
};

// Reads text from its start as an unsigned 32-bit hexadecimal number: optional
// sign, optional 0x, digits of either case up to the first non-digit. No digits
// read as 0; too large a number gives 0xFFFFFFFF; "-" negates modulo 2^32.
std::uint32_t ParseHexToken(std::string_view text);

}  // namespace dotsmith
