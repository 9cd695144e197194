// Finding and reading the byte tokens of a character line. Tokens are parted
// by spaces alone; a "$" before a token is skipped, and the comma after one is
// part of it and simply ends its number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dotsmith {

// The reader looks for tokens from this offset on: the label and the word
// DATA are never examined.
constexpr std::size_t kTokenSearchStart = 10;

// Offset within text of the n-th token (from 0), or nothing.
std::optional<std::size_t> FindToken(std::string_view text, int n);

// Reads text from its start as an unsigned 32-bit hexadecimal number: optional
// sign, optional 0x, digits of either case up to the first non-digit. No digits
// read as 0; too large a number gives 0xFFFFFFFF; "-" negates modulo 2^32.
std::uint32_t ParseHexToken(std::string_view text);

// Walks the tokens of a text in order, giving the same offsets as FindToken
// for n = 0, 1, 2, ... without going back to the start each time.
class TokenCursor {
public:
    explicit TokenCursor(std::string_view text);
    // The offset of the next token, or nothing once the text has run out.
    std::optional<std::size_t> Next();

private:
    std::string_view text_;
    std::size_t pos_;
    bool first_ = true;
};

}  // namespace dotsmith
