#include "Tokens.h"

#include <array>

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

constexpr std::array<signed char, 256> MakeHexDigits() {
    std::array<signed char, 256> digits{};
    for (auto& digit : digits) digit = -1;
    for (int c = '0'; c <= '9'; ++c) digits[c] = static_cast<signed char>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) digits[c] = static_cast<signed char>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) digits[c] = static_cast<signed char>(c - 'A' + 10);
    return digits;
}
constexpr auto kHexDigits = MakeHexDigits();

int HexDigit(char c) {
    return kHexDigits[static_cast<unsigned char>(c)];
}

// The writer's own layout: from a token "XX," the next one starts five
// characters on, after ", $". Taken as a shortcut only where the general rule
// gives the same place.
bool IsWritersLayout(std::string_view text, std::size_t pos) {
    return text.size() - pos > 5 && text[pos] != ' ' && text[pos + 1] != ' ' &&
           text[pos + 2] != ' ' && text[pos + 3] == ' ' && text[pos + 4] == '$' &&
           text[pos + 5] != ' ' && text[pos + 5] != '$';
}

}  // namespace

std::optional<std::size_t> FindToken(std::string_view text, int n) {
    std::size_t pos = SkipLeading(text, 0);
    for (int i = 0; i < n; ++i) pos = SkipToken(text, pos);
    if (pos >= text.size()) return std::nullopt;
    return pos;
}

std::uint32_t ParseHexToken(std::string_view text) {
    // Two digits and then something else: the writer's form, read at once.
    if (text.size() >= 2 && HexDigit(text[0]) >= 0 && HexDigit(text[1]) >= 0 &&
        (text.size() == 2 || HexDigit(text[2]) < 0))
        return static_cast<std::uint32_t>(HexDigit(text[0]) * 16 + HexDigit(text[1]));

    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // "0x" counts as a prefix only when a hex digit follows; otherwise the "0" is the number.
    if (text.size() - pos > 2 && text[pos] == '0' &&
        (text[pos + 1] == 'x' || text[pos + 1] == 'X') && HexDigit(text[pos + 2]) >= 0)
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
    if (first_)
        pos_ = SkipLeading(text_, pos_);
    else
        pos_ = IsWritersLayout(text_, pos_) ? pos_ + 5 : SkipToken(text_, pos_);
    first_ = false;
    if (pos_ >= text_.size()) return std::nullopt;
    return pos_;
}

}  // namespace dotsmith
