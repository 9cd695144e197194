// The one font the editor works on: 256 characters of 32 x 32 cells, the
// settings that say which part of it is in use, the display colours, and the
// editing operations. Plain C++; knows nothing of windows or files.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace dotsmith {

// The one home of the font's limits: every stored setting, the file reader,
// the dialog, the command line and the tests take them from here.
constexpr int kMinSize = 1;  // CharWidth and CharHeight
constexpr int kMaxSize = 32;
constexpr int kMinCode = 0;  // FirstChar, LastChar and CurChar
constexpr int kMaxCode = 255;
constexpr int kCodeCount = kMaxCode + 1;
constexpr int kMaxColumns = kMaxSize;
constexpr int kMaxRows = kMaxSize;

constexpr bool InSizeRange(long long value) {
    return value >= kMinSize && value <= kMaxSize;
}
constexpr bool InCodeRange(long long value) {
    return value >= kMinCode && value <= kMaxCode;
}
// Whether a cell, or the box of a glyph's dots, of width x height fits the
// image map's box; and that box as messages name it, "32 x 32".
constexpr bool FitsImageMap(long long width, long long height) {
    return width <= kMaxColumns && height <= kMaxRows;
}
std::string ImageMapBox();

// Colours in the 0x00BBGGRR form the painting code expects.
constexpr std::uint32_t kOffColor = 0x00F5F5F5;
constexpr std::uint32_t kOnColor = 0x00000000;
constexpr std::uint32_t kGridColor = 0x00C8C8C8;

// A value brought into the limits above; the font's setters and the dialog's
// results go through these.
int LimitSize(int value);     // kMinSize..kMaxSize, for CharWidth and CharHeight
int LimitCode(int value);     // kMinCode..kMaxCode, for FirstChar, LastChar and CurChar
int LimitOutType(int value);  // 0 ("BS2") or 1 ("SX/B")

// Whether (code, column) addresses a column of the store.
constexpr bool InStore(int code, int column) {
    return code >= 0 && code < kCodeCount && column >= 0 && column < kMaxColumns;
}

// The settings as one value: the font holds them so, and undo keeps and restores them whole.
struct FontSettings {
    int charWidth = 0;
    int charHeight = 0;
    int firstChar = 0;
    int lastChar = 0;
    int curChar = 0;
    int outType = 0;

    bool operator==(const FontSettings& other) const {
        return charWidth == other.charWidth && charHeight == other.charHeight &&
               firstChar == other.firstChar && lastChar == other.lastChar &&
               curChar == other.curChar && outType == other.outType;
    }
    bool operator!=(const FontSettings& other) const { return !(*this == other); }
};

// All 32 x 32 cells of one code: bit r of entry c is the cell (c, r).
using GlyphBits = std::array<std::uint32_t, kMaxColumns>;

class FontMap {
public:
    // Zeroed, as at process start: all cells 0, all settings 0.
    FontMap();

    int CharWidth() const { return settings_.charWidth; }
    int CharHeight() const { return settings_.charHeight; }
    int FirstChar() const { return settings_.firstChar; }
    int LastChar() const { return settings_.lastChar; }
    int CurChar() const { return settings_.curChar; }
    int OutType() const { return settings_.outType; }
    // Whether code lies in the range FirstChar..LastChar.
    bool InRange(int code) const { return code >= FirstChar() && code <= LastChar(); }

    std::uint32_t OffColor() const { return offColor_; }
    std::uint32_t OnColor() const { return onColor_; }
    std::uint32_t GridColor() const { return gridColor_; }

    // Any code, column and row: outside the store a read gives 0 and a write
    // does nothing.
    std::uint8_t Cell(int code, int column, int row) const {
        return InStore(code, column) && row >= 0 && row < kMaxRows ? cells_[code][column][row] : 0;
    }
    // Stores 1 for any non-zero value.
    void SetCell(int code, int column, int row, std::uint8_t value) {
        if (InStore(code, column) && row >= 0 && row < kMaxRows)
            cells_[code][column][row] = value != 0 ? 1 : 0;
    }

    FontSettings Settings() const { return settings_; }
    // Stores each value limited, as the setters below do.
    void SetSettings(const FontSettings& settings);

    // Every cell of a code, also those outside the corner in use.
    GlyphBits Glyph(int code) const;
    void SetGlyph(int code, const GlyphBits& bits);

    // CurChar 0, 32 x 32, range 0..255, character 0 cleared, colours set.
    // OutType keeps its value.
    void SetDefaults();

    // All 32 x 32 cells of CurChar, also those outside the corner in use.
    void ClearChar();
    // The same for any code; a code outside 0..255 changes nothing.
    void ClearCode(int code);

    // Only the corner in use: a 1 becomes 0, anything else becomes 1.
    void InvertChar();

    // column < CharWidth and row < CharHeight: flips the cell of CurChar and
    // returns its new value; else nothing changes and nothing is returned.
    std::optional<std::uint8_t> ToggleCell(int column, int row);

    // Brings the code up to FirstChar, then down to LastChar (so a range whose
    // last code lies below its first always yields LastChar).
    int SelectChar(int requested);

    // Stores the limited values and makes FirstChar current; a change of width
    // or height clears that character. Other characters keep their cells.
    void ApplySettings(int width, int height, int first, int last, int outType);

    // For the file reader and the window: direct stores, each limited.
    void SetSize(int width, int height);
    void SetRange(int first, int last);
    void SetCurChar(int code);
    void SetOutType(int outType);

private:
    std::array<std::array<std::array<std::uint8_t, kMaxRows>, kMaxColumns>, kCodeCount> cells_;
    FontSettings settings_;
    std::uint32_t offColor_ = 0;
    std::uint32_t onColor_ = 0;
    std::uint32_t gridColor_ = 0;
};

}  // namespace dotsmith
