// The one way a font comes into memory, from a path, standard input, a FIFO
// or a device alike: read while it comes, up to a fixed size, whatever the
// file system says of its size. Every reader of fonts starts here.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <string_view>

namespace dotsmith {

// Far above any font of 256 characters of 32 x 32 dots, in any format.
constexpr std::size_t kLargestFontFile = 16u << 20;

struct FontBytes {
    std::string data;
    std::string error;  // empty when the whole file was read
};

FontBytes ReadFontFile(const std::string& path);
FontBytes ReadFontStream(std::istream& in);

// The same bytes as they come, piece after piece to take, which gives false
// to read no further: a reader that needs no more than a line at a time
// holds no more. The error, as above, once a piece beyond the largest comes.
using FontPieces = std::function<bool(std::string_view piece)>;
std::string ReadFontFilePieces(const std::string& path, const FontPieces& take);
std::string ReadFontStreamPieces(std::istream& in, const FontPieces& take);

// Fonts known by their first bytes: those FreeType reads (TrueType,
// OpenType and collections, WOFF, PCF (also compressed), BDF, Type 1 and
// Windows fonts), TFT_eSPI's smooth fonts and LVGL's binary fonts, which
// this program reads. Such a file is never read as source.
bool IsBinaryFontFile(std::string_view data);

// Text holds no NUL byte; a file with one is read only as a binary font.
inline bool IsText(std::string_view data) {
    return data.find('\0') == std::string_view::npos;
}

}  // namespace dotsmith
