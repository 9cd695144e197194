#include "FontMap.h"

#include <algorithm>

namespace dotsmith {

int LimitSize(int value) {
    return std::clamp(value, kMinSize, kMaxSize);
}
int LimitCode(int value) {
    return std::clamp(value, kMinCode, kMaxCode);
}
int LimitOutType(int value) {
    return std::clamp(value, 0, 1);
}

FontMap::FontMap() : cells_{} {}

FontSettings FontMap::Settings() const {
    return {charWidth_, charHeight_, firstChar_, lastChar_, curChar_, outType_};
}

void FontMap::SetSettings(const FontSettings& settings) {
    SetSize(settings.charWidth, settings.charHeight);
    SetRange(settings.firstChar, settings.lastChar);
    SetCurChar(settings.curChar);
    SetOutType(settings.outType);
}

GlyphBits FontMap::Glyph(int code) const {
    GlyphBits bits{};
    if (code < 0 || code >= kCodeCount) return bits;
    for (int column = 0; column < kMaxColumns; ++column)
        for (int row = 0; row < kMaxRows; ++row)
            bits[column] |= std::uint32_t{cells_[code][column][row]} << row;
    return bits;
}

void FontMap::SetGlyph(int code, const GlyphBits& bits) {
    if (code < 0 || code >= kCodeCount) return;
    for (int column = 0; column < kMaxColumns; ++column)
        for (int row = 0; row < kMaxRows; ++row)
            cells_[code][column][row] = (bits[column] >> row) & 1;
}

void FontMap::SetDefaults() {
    curChar_ = 0;
    charWidth_ = kMaxColumns;
    charHeight_ = kMaxRows;
    firstChar_ = 0;
    lastChar_ = kCodeCount - 1;
    ClearChar();
    offColor_ = kOffColor;
    onColor_ = kOnColor;
    gridColor_ = kGridColor;
}

void FontMap::ClearChar() {
    ClearCode(curChar_);
}

void FontMap::ClearCode(int code) {
    if (code < 0 || code >= kCodeCount) return;
    for (auto& column : cells_[code]) column.fill(0);
}

void FontMap::InvertChar() {
    auto& glyph = cells_[curChar_];
    for (int column = 0; column < charWidth_; ++column)
        for (int row = 0; row < charHeight_; ++row)
            glyph[column][row] = glyph[column][row] == 1 ? 0 : 1;
}

std::optional<std::uint8_t> FontMap::ToggleCell(int column, int row) {
    if (column < 0 || row < 0 || column >= charWidth_ || row >= charHeight_) return std::nullopt;
    std::uint8_t& cell = cells_[curChar_][column][row];
    cell = cell == 0 ? 1 : 0;
    return cell;
}

int FontMap::SelectChar(int requested) {
    int code = requested;
    if (code < firstChar_) code = firstChar_;
    if (code > lastChar_) code = lastChar_;
    curChar_ = code;
    return curChar_;
}

void FontMap::ApplySettings(int width, int height, int first, int last, int outType) {
    const int oldWidth = charWidth_;
    const int oldHeight = charHeight_;
    SetSize(width, height);
    SetRange(first, last);
    SetOutType(outType);
    curChar_ = firstChar_;
    if (charWidth_ != oldWidth || charHeight_ != oldHeight) ClearChar();
}

void FontMap::SetSize(int width, int height) {
    charWidth_ = LimitSize(width);
    charHeight_ = LimitSize(height);
}

void FontMap::SetRange(int first, int last) {
    firstChar_ = LimitCode(first);
    lastChar_ = LimitCode(last);
}

void FontMap::SetCurChar(int code) {
    curChar_ = LimitCode(code);
}

void FontMap::SetOutType(int outType) {
    outType_ = LimitOutType(outType);
}

}  // namespace dotsmith
