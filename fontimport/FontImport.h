// Builds a font from any font file FreeType reads: BDF and PCF bitmap fonts,
// TrueType and OpenType outlines rendered monochrome at a pixel size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"
#include "formats/bytes/ByteLayout.h"
#include "formats/sheet/SheetReader.h"
#include "imagemap/CodeList.h"

namespace dotsmith {

// The largest pixel size an outline font is rendered at, in the editor and dotsmith-cli.
constexpr int kLargestPixelSize = 256;

struct ImportOptions {
    int first = 32;  // the image map's range
    int last = 126;
    std::vector<int> codes;  // the codes to import within it; empty for all of it
    std::string rangeText;   // the range as the user wrote it, for messages
    // iconv's name of an 8-bit encoding: code N takes the glyph of the character
    // byte N means there. Empty: code N is Unicode N.
    std::string encoding;
    std::optional<int> cellWidth;  // both or neither
    std::optional<int> cellHeight;
    std::optional<int> pixelSize;    // outline fonts: 16 when not given; bitmap fonts: the strike
    std::optional<int> baselineRow;  // the row that stands on the baseline; else as fitted
    // Characters placed at codes of their own: code DST takes the glyph of
    // character SRC (Unicode in a font file, the font's own code in one kept
    // as source) in place of its own. Each DST is among codes.
    std::vector<std::pair<std::uint32_t, int>> map;

    // Fonts kept as source: how the glyphs of a C array or of raw bytes lie
    // (given, the file is read as bytes when it holds no array), the array or
    // GFX font to read when the file holds several, and the bytes to skip
    // before raw glyphs.
    std::optional<ByteLayout> bytes;
    std::string name;
    std::optional<long long> offset;
    // A PNG picture is read as a sheet of glyphs laid out so.
    SheetChoices sheet;
};

struct ImportReport {
    std::string error;  // empty on success
    int width = 0;
    int height = 0;
    int characters = 0;                 // how many codes were asked for
    int baselineRow = -1;               // the row the font puts on its baseline; -1 unknown
    bool cellLimited = false;           // the font's box was larger than 32 x 32
    std::vector<int> clipped;           // codes with dots outside the cell
    std::vector<int> missing;           // codes the font has no glyph for
    std::vector<int> unrenderable;      // codes whose glyph FreeType could not render
    std::vector<int> undefined;         // codes the encoding gives no character
    std::vector<std::string> warnings;  // what was read without certainty, with its line
    bool intoRefused = false;     // the error is of the font imported into, not of the file read
    bool beyondImageMap = false;  // the error is that the glyphs need more than 32 x 32
};

// Whether an import's error is that the font was read but its glyphs for the
// codes asked for have no dots: a failure of the command, not a file unread.
bool FoundNoDots(const std::string& error);

// Whether iconv knows the encoding.
bool KnownEncoding(const std::string& encoding);

// Fills font (its settings and the range's cells) from the file: an Adafruit
// GFX header, a C array of bytes, raw bytes (with options.bytes), or any font
// FreeType reads. Outline fonts get a cell that fits the ink of the range's
// glyphs; bitmap fonts keep their own font box. A font with no dots in the
// range is an error; nothing changes then. Fonts kept as source bring their
// own range. The file is read through ReadFontFile (FontFile.h).
ImportReport ImportFont(const std::string& path, const ImportOptions& options, FontMap& font);
// The same from the bytes of a font file. Fonts FreeType knows by their first
// bytes go to FreeType; other text is read as C source, and only then is
// anything else offered to FreeType.
ImportReport ImportFontData(const std::string& data, const ImportOptions& options, FontMap& font);

// Whether FreeType reads the bytes as an outline font, which needs a pixel size.
bool IsOutlineFont(const std::string& data);

// What reading a font as it is (beyond the image map's box) is asked for.
struct DocumentOptions {
    CodeSpans codePoints;          // the characters to read; empty for all
    std::optional<int> pixelSize;  // outline fonts: 16 when not given; bitmap fonts: the strike
    std::string name;              // the font to read of a source that holds several
    // Bits a dot (IsDepth): above 1, FreeType's grey rendering of an
    // outline, rounded to the depth's levels.
    int depth = 1;
    // Outline fonts: the kerning the font states between the glyphs read.
    bool kerning = true;
};

struct DocumentRead {
    std::string error;  // empty when the font was read
    UnicodeFont font;
    CodeSpans missing;       // code points asked for that the font has no glyph for
    CodeSpans unrenderable;  // code points whose glyph FreeType could not render
    std::vector<std::string> warnings;
};

// A font FreeType reads, every glyph as FreeType renders it (a bitmap font's
// glyphs as their boxes hold them) at its code point: a font of an 8-bit
// charset (ISO8859-5, KOI8-R) has its codes turned into characters.
DocumentRead ReadFreeTypeFont(const std::string& data, const DocumentOptions& options);

// What an import did, a sentence a line: how many characters came in and at
// what size, the row on the baseline, then what was limited, clipped or left empty.
// Before the import is done (a preview), the first line says what "Will import".
std::vector<std::string> ImportSummary(const ImportReport& report, bool done = true);

}  // namespace dotsmith
