/*
 * Holds the font's cells and settings behind two kinds of guard. Settings are clamped as they are
 * stored, so the current character can index the cells without a check, while codes handed in for
 * a glyph are tested and passed over when outside the store. Sizes only mark the corner in use;
 * the cells beyond it stay stored until something clears or overwrites them.
 */
#include "FontMap.h"

#include <algorithm>

namespace dotsmith {

std::string ImageMapBox() {
    return std::to_string(kMaxColumns) + " x " + std::to_string(kMaxRows);
}

int LimitSize(int value) {
    return std::clamp(value, kMinSize, kMaxSize);
}
int LimitCode(int value) {
    return std::clamp(value, kMinCode, kMaxCode);
}
int LimitOutType(int value) {
    return std::clamp(value, 0, 1);
}

// The braces zero the cells; without them their values would be indeterminate.
FontMap::FontMap() : cells_{} {}

void FontMap::SetSettings(const FontSettings& settings) {
    SetSize(settings.charWidth, settings.charHeight);
    SetRange(settings.firstChar, settings.lastChar);
    SetCurChar(settings.curChar);
    SetOutType(settings.outType);
}

GlyphBits FontMap::Glyph(int code) const {
    // Must start at zero, as the loop only ORs bits in; a code outside the store returns this
    // blank glyph.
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
    settings_.curChar = 0;
    settings_.charWidth = kMaxColumns;
    settings_.charHeight = kMaxRows;
    settings_.firstChar = 0;
    settings_.lastChar = kCodeCount - 1;
    // Clears character 0, because curChar was set to 0 above; the other characters keep their
    // cells.
    ClearChar();
    offColor_ = kOffColor;
    onColor_ = kOnColor;
    gridColor_ = kGridColor;
}

void FontMap::ClearChar() {
    ClearCode(settings_.curChar);
}

void FontMap::ClearCode(int code) {
    if (code < 0 || code >= kCodeCount) return;
    for (auto& column : cells_[code]) column.fill(0);
}

void FontMap::InvertChar() {
    auto& glyph = cells_[settings_.curChar];
    for (int column = 0; column < settings_.charWidth; ++column)
        for (int row = 0; row < settings_.charHeight; ++row)
            glyph[column][row] = glyph[column][row] == 1 ? 0 : 1;
}

std::optional<std::uint8_t> FontMap::ToggleCell(int column, int row) {
    // Sizes never exceed the store, so this test also guards the index below. Before any size is
    // set both are 0 and every cell is refused.
    if (column < 0 || row < 0 || column >= settings_.charWidth || row >= settings_.charHeight)
        return std::nullopt;
    std::uint8_t& cell = cells_[settings_.curChar][column][row];
    cell = cell == 0 ? 1 : 0;
    return cell;
}

int FontMap::SelectChar(int requested) {
    int code = requested;
    // Two steps and not std::clamp, which is undefined when the lower bound exceeds the upper.
    // With the range 200..100, a request for 150 goes up to 200, then down to 100.
    if (code < settings_.firstChar) code = settings_.firstChar;
    if (code > settings_.lastChar) code = settings_.lastChar;
    settings_.curChar = code;
    return settings_.curChar;
}

void FontMap::ApplySettings(int width, int height, int first, int last, int outType) {
    const int oldWidth = settings_.charWidth;
    const int oldHeight = settings_.charHeight;
    SetSize(width, height);
    SetRange(first, last);
    SetOutType(outType);
    // Comes before the clearing below, so a change of size wipes the new first character and not
    // the one that was being edited.
    settings_.curChar = settings_.firstChar;
    if (settings_.charWidth != oldWidth || settings_.charHeight != oldHeight) ClearChar();
}

void FontMap::SetSize(int width, int height) {
    settings_.charWidth = LimitSize(width);
    settings_.charHeight = LimitSize(height);
}

void FontMap::SetRange(int first, int last) {
    settings_.firstChar = LimitCode(first);
    settings_.lastChar = LimitCode(last);
}

void FontMap::SetCurChar(int code) {
    settings_.curChar = LimitCode(code);
}

void FontMap::SetOutType(int outType) {
    settings_.outType = LimitOutType(outType);
}

}  // namespace dotsmith
