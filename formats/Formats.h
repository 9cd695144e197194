// Every font format in one table: its name, the options it takes, its help
// line, its writer, and its reader when it reads back from source. The export
// command, the import, their help and the checks of the completion and the
// manual read the table, so a new format is one folder and one row.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"
#include "formats/c/CArray.h"
#include "formats/gfx/GfxExport.h"
#include "formats/gfx/GfxReader.h"
#include "formats/source/CSourceReader.h"
#include "formats/source/SourceRead.h"

namespace dotsmith {

// All an export may be asked for; each writer reads what applies to it.
struct ExportRequest {
    std::string name;        // the C array, GFX font, BDF family or PBASIC label
    std::vector<int> codes;  // the characters, in increasing order
    // The codes asked for (or the image map's range) before a format left out
    // those without dots: what the file's comment states, so that the range
    // reads back.
    std::vector<int> asked;
    Layout layout = Layout::Columns;
    BitOrder order = BitOrder::Msb;
    CExportOptions c;
    GfxOptions gfx;  // its baseline row serves BDF, u8g2 and LVGL too
    // What the whole image map's 'A', 'g' and '(' measure, for those the
    // codes leave out: u8g2's header states them. Nothing for a font as it
    // is, which keeps its own marks.
    std::optional<GlyphMarks> marks;
    int scale = 4;          // a sheet's pixels a dot
    bool plain = false;     // a sheet without labels or margins, which import reads back
    bool compress = false;  // LVGL: the glyphs' bitmaps compressed
    // The image map the glyphs come of, for a format that draws its cells as
    // they stand (the sheet); null for a font as it is.
    const FontMap* imageMap = nullptr;
};

struct ExportFormat {
    std::string name;
    // The options it takes besides those every format takes (-o, --force,
    // --range, --chars), by their long names.
    std::vector<std::string> options;
    std::string help;  // one line: what it writes
    bool binary;       // bytes rather than text
    // Whether it holds only what an image map does (codes 0 to 255, one cell
    // of up to 32 x 32): a font beyond that is put into the image map's box
    // through a code page first.
    bool imageMapOnly;
    // The one writer: the file's text of every glyph of the font (an image
    // map's come converted once, by FromFontMap, and carry its cell); error
    // set (and the text empty) when the font cannot be written in the format.
    std::string (*write)(const UnicodeFont& font, const ExportRequest& request, std::string& error);
    // Whether a C source holds a font of the format, and its one reader: the
    // font called name (empty: the only one) as it is, every glyph at its
    // code. An image map takes it through FitSourceFont. nullptr for formats
    // read otherwise (BDF, raw bytes with a layout).
    bool (*holds)(const CSource& source) = nullptr;
    SourceFont (*read)(const CSource& source, const std::string& name) = nullptr;
    // How far the library moves on after a code's glyph; nullptr for the
    // glyph's own advance.
    int (*advance)(const UnicodeFont& font, int code) = nullptr;
    // The bytes the tables of the font's glyphs take in the firmware (its
    // descriptor of a few bytes aside); nothing when the format cannot hold
    // the font.
    std::optional<std::size_t> (*size)(const UnicodeFont& font,
                                       const ExportRequest& request) = nullptr;
    // What the library does not draw as written of the font's glyphs, such
    // as codes it takes as line breaks; empty when it draws every code;
    // nullptr for formats that draw everything.
    std::string (*warning)(const UnicodeFont& font, const ExportRequest& request) = nullptr;
    // Whether the format keys its glyphs by Unicode character, so that an
    // image map's codes go in as the characters of their code page; the
    // others draw bytes, and the codes stay as they are.
    bool byCharacter = false;
    // Whether the library draws only bytes, so that the characters of a font
    // beyond the box go on a code page's bytes (--encoding) before write.
    bool drawsBytes = false;
    // The codes of an image map it writes when none are asked for, of the
    // font of its whole range, whose characters toUnicode gives from the
    // codes; nullptr for every code of the range.
    std::vector<int> (*unasked)(const UnicodeFont& font, const CodeToUnicode& toUnicode) = nullptr;
    // Whether it holds grey levels (a font's depth above 1); the others hold
    // one bit a dot and refuse a grey font (OneBitRefused).
    bool grey = false;
};

// The advance of a code's glyph as the format draws it; 0 for a code the
// font does not hold.
int DrawnAdvance(const ExportFormat& format, const UnicodeFont& font, int code);

// Whether the format's library moves on by the font's kerning between two
// glyphs, which the format then writes: those whose row takes --no-kerning.
bool Kerns(const ExportFormat& format);

// The image map's codes as the one model its writers take: FromFontMap's
// glyphs on request.gfx.baselineRow at the characters toUnicode gives (the
// codes themselves, Latin1ToUnicode, for formats that draw bytes), named
// request.name; request.marks gets what the whole map's marks measure.
UnicodeFont ImageMapToWrite(const FontMap& font, const std::vector<int>& codes,
                            ExportRequest& request, const CodeToUnicode& toUnicode,
                            std::vector<int>* undefined = nullptr);

const std::vector<ExportFormat>& ExportFormats();
// The format of that name, or nullptr.
const ExportFormat* FindExportFormat(std::string_view name);
// "c|gfx|bdf|raw|pbasic|...": the names, parted by separator.
std::string ExportFormatNames(std::string_view separator);
// "c, gfx, u8g2, ...": the formats read back from source.
std::string SourceFormatNames();

// The first format (other than C arrays, the last resort) whose font the
// source holds, or nullptr.
const ExportFormat* SourceFormatOf(const CSource& source);

// The font of the first format (other than C arrays, the last resort) whose
// font the source holds, as it is; nothing when the source holds none.
std::optional<SourceFont> ReadSourceFont(const CSource& source, const std::string& name);

}  // namespace dotsmith
