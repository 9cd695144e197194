#include "Tokens.h"

namespace dotsmith {

namespace {

std::size_t SkipLeading(std::string_view text, std::size_t pos) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '{' || text[pos] == '$')) ++pos;
    return pos;
}

std::size_t SkipToken(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] != ' ') ++pos;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '$')) ++pos;
    return pos;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::size_t> FindToken(std::string_view text, int n) {
    std::size_t pos = SkipLeading(text, 0);
    for (int i = 0; i < n; ++i) pos = SkipToken(text, pos);
    if (pos >= text.size()) return std::nullopt;
    return pos;
}

std::uint32_t ParseHexToken(std::string_view text) {
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // "0x" counts as a prefix only when a hex digit follows; otherwise the "0" is the number.
    if (text.size() - pos > 2 && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X') &&
        HexDigit(text[pos + 2]) >= 0)
        pos += 2;
    std::uint64_t value = 0;
    bool overflow = false;
    for (; pos < text.size(); ++pos) {
        const int digit = HexDigit(text[pos]);
        if (digit < 0) break;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFFFFFFu) {
            overflow = true;
            value = 0xFFFFFFFFu;
        }
    }
    if (overflow) return 0xFFFFFFFFu;
    const auto result = static_cast<std::uint32_t>(value);
    return negative ? static_cast<std::uint32_t>(0u - result) : result;
}

TokenCursor::TokenCursor(std::string_view text) : text_(text), pos_(0) {}

std::optional<std::size_t> TokenCursor::Next() {
    pos_ = first_ ? SkipLeading(text_, pos_) : SkipToken(text_, pos_);
    first_ = false;
    if (pos_ >= text_.size()) return std::nullopt;
    return pos_;
}

}  // namespace dotsmith
