#include "Tokens.h"

namespace dotsmith {

std::string_view DataPart(std::string_view line) {
    return line.size() > kTokenSearchStart ? line.substr(kTokenSearchStart) : std::string_view();
}

Tokenizer::Tokenizer(std::string_view text) : text_(text) {}

std::optional<Token> Tokenizer::Next() {
    // pos_ is at the start of the text, or just past the previous token.
    const auto skipped = [&](char c) { return c == ' ' || c == '$' || (first_ && c == '{'); };
    while (pos_ < text_.size() && skipped(text_[pos_])) ++pos_;
    first_ = false;
    if (pos_ >= text_.size()) return std::nullopt;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ' ') ++pos_;
    return Token{start, text_.substr(start, pos_ - start)};
}

std::uint32_t ParseHexToken(std::string_view text) {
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
    for (; pos < text.size() && HexDigit(text[pos]) >= 0; ++pos) {
        value = value * 16 + static_cast<std::uint64_t>(HexDigit(text[pos]));
        if (value > 0xFFFFFFFFu) return 0xFFFFFFFFu;
    }
    const auto result = static_cast<std::uint32_t>(value);
    return negative ? static_cast<std::uint32_t>(0u - result) : result;
}

}  // namespace dotsmith
