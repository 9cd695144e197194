#include "FontImport.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_BDF_H
#include FT_FONT_FORMATS_H

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>

#include "fontimport/CodePage.h"
#include "fontimport/FontFile.h"
#include "fontimport/Gzip.h"
#include "fontimport/OutlineKerning.h"
#include "fontmap/ImageMapLine.h"
#include "fontmap/PlacedGlyph.h"
#include "formats/Formats.h"
#include "formats/bdf/BdfDeclarations.h"
#include "formats/bdf/BdfParse.h"
#include "formats/hex/UnifontHex.h"
#include "formats/lvgl/LvglBinary.h"
#include "formats/source/CSourceReader.h"
#include "formats/vlw/VlwReader.h"
#include "imagemap/CodeList.h"

namespace dotsmith {

namespace {

struct Library {
    FT_Library handle = nullptr;
    ~Library() {
        if (handle) FT_Done_FreeType(handle);
    }
};

struct Face {
    FT_Face handle = nullptr;
    ~Face() {
        if (handle) FT_Done_Face(handle);
    }
};

// One rendered glyph: dots relative to the pen position on the baseline.
struct Glyph {
    int code;
    int left;  // first column, from the pen position
    int top;   // rows above the baseline
    int width;
    int rows;
    int advance;
    std::vector<std::uint8_t> dots;  // levels up to TopLevel of the depth asked
};

// The character --map puts at code, if any.
std::optional<std::uint32_t> MappedSource(const ImportOptions& options, int code) {
    for (const auto& [source, placed] : options.map)
        if (placed == code) return source;
    return std::nullopt;
}

bool ChooseSize(FT_Face face, const ImportOptions& options, std::string& error) {
    if (FT_IS_SCALABLE(face)) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(options.pixelSize.value_or(16)))) {
            error = "cannot set the pixel size";
            return false;
        }
        return true;
    }
    if (face->num_fixed_sizes <= 0) {
        error = "the font has neither outlines nor bitmaps";
        return false;
    }
    int chosen = 0;
    if (options.pixelSize) {
        chosen = -1;
        for (int i = 0; i < face->num_fixed_sizes; ++i)
            if (face->available_sizes[i].height == *options.pixelSize ||
                (face->available_sizes[i].y_ppem >> 6) == *options.pixelSize)
                chosen = i;
        if (chosen < 0) {
            error = "the bitmap font has no strike of " + std::to_string(*options.pixelSize) +
                    " pixels";
            return false;
        }
    }
    if (FT_Select_Size(face, chosen)) {
        error = "cannot select the font's bitmap size";
        return false;
    }
    return true;
}

// A bitmap of one byte a pixel, as FreeType converts any other.
struct Converted {
    FT_Library library;
    FT_Bitmap bitmap;
    explicit Converted(FT_Library owner) : library(owner) { FT_Bitmap_Init(&bitmap); }
    ~Converted() { FT_Bitmap_Done(library, &bitmap); }
};

// The glyph at depth bits a dot: an outline rendered monochrome at 1 bit,
// else in FreeType's grey, each pixel rounded to the depth's levels.
std::optional<Glyph> RenderGlyph(FT_Face face, int code, FT_ULong character, int depth = 1) {
    const FT_UInt index = FT_Get_Char_Index(face, character);
    if (index == 0) return std::nullopt;
    const FT_Int32 load = depth == 1 ? FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME
                                     : FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL;
    if (FT_Load_Glyph(face, index, load)) return std::nullopt;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap* bitmap = &slot->bitmap;
    // A damaged font can give a box with no bitmap behind it.
    if (!bitmap->buffer && bitmap->width > 0 && bitmap->rows > 0) return std::nullopt;
    // Bitmap fonts of 2, 4 or 8 bits a pixel, and any other mode, are read
    // a byte a pixel (as FreeType's grey already is): at 1 bit a dot where the
    // pixel is at least half dark.
    Converted converted(slot->library);
    const bool mono = bitmap->pixel_mode == FT_PIXEL_MODE_MONO;
    if (!mono && bitmap->pixel_mode != FT_PIXEL_MODE_GRAY) {
        if (FT_Bitmap_Convert(slot->library, bitmap, &converted.bitmap, 1)) return std::nullopt;
        bitmap = &converted.bitmap;
    }
    const int half = std::max(1, bitmap->num_grays / 2);
    const int top = TopLevel(depth);
    const int grays = std::max(2, static_cast<int>(bitmap->num_grays));
    Glyph glyph{code,
                slot->bitmap_left,
                slot->bitmap_top,
                static_cast<int>(bitmap->width),
                static_cast<int>(bitmap->rows),
                static_cast<int>(slot->advance.x >> 6),
                {}};
    glyph.dots.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
    for (int y = 0; y < glyph.rows; ++y) {
        const unsigned char* row = bitmap->buffer + static_cast<std::ptrdiff_t>(y) * bitmap->pitch;
        for (int x = 0; x < glyph.width; ++x) {
            int level = 0;
            if (mono) {
                level = (row[x / 8] >> (7 - x % 8) & 1) * top;
            } else if (depth == 1) {
                level = row[x] >= half;
            } else {
                const int value = row[x] * 255 / (grays - 1);  // FreeType's grey is 0 to 255
                level = (value * top + 127) / 255;
            }
            glyph.dots[static_cast<std::size_t>(y) * glyph.width + x] =
                static_cast<std::uint8_t>(level);
        }
    }
    return glyph;
}

}  // namespace

namespace {

const std::string kNoDots = "no glyph of the range ";

ImportReport Refused(std::string why) {
    ImportReport report;
    report.error = std::move(why);
    return report;
}

std::string RangeText(const ImportOptions& options) {
    if (!options.rangeText.empty()) return options.rangeText;
    return std::to_string(options.first) + "-" + std::to_string(options.last);
}

// The cell the glyphs need: from the leftmost dot (or the pen) to the widest
// advance or dot; from the highest inked row to the lowest. A bitmap font's
// own box (ascent and descent) also counts, as its users expect; an outline
// font's ascender would only add blank rows.
struct CellBox {
    int left = 0;
    int ascent = 0;  // rows above the baseline
    int width = 1;
    int height = 1;
};

CellBox CellOf(FT_Face face, const std::vector<Glyph>& glyphs) {
    const auto inked = [](const Glyph& glyph) {
        return std::find(glyph.dots.begin(), glyph.dots.end(), 1) != glyph.dots.end();
    };
    int left = 0;
    int right = 0;
    int ascent = std::numeric_limits<int>::min();
    int descent = std::numeric_limits<int>::min();
    if (!FT_IS_SCALABLE(face)) {
        const FT_Size_Metrics& metrics = face->size->metrics;
        ascent = static_cast<int>((metrics.ascender + 63) >> 6);
        descent = static_cast<int>((-metrics.descender + 63) >> 6);
    }
    for (const Glyph& glyph : glyphs) {
        right = std::max(right, glyph.advance);
        if (!inked(glyph)) continue;
        left = std::min(left, glyph.left);
        right = std::max(right, glyph.left + glyph.width);
        ascent = std::max(ascent, glyph.top);
        descent = std::max(descent, glyph.rows - glyph.top);
    }
    if (ascent == std::numeric_limits<int>::min()) ascent = descent = 0;  // no dots at all
    return {left, ascent, std::max(1, right - left), std::max(1, ascent + descent)};
}

int PixelSizeOf(FT_Face face) {
    return FT_IS_SCALABLE(face) ? static_cast<int>(face->size->metrics.y_ppem)
                                : static_cast<int>(face->size->metrics.height >> 6);
}

ImportReport ImportFace(FT_Face face, const ImportOptions& options, FontMap& font) {
    ImportReport report;
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) && face->num_charmaps > 0)
        FT_Set_Charmap(face, face->charmaps[0]);
    if (!ChooseSize(face, options, report.error)) return report;

    std::vector<Glyph> glyphs;
    std::vector<std::pair<int, FT_ULong>> rendered;  // each glyph's code and character
    const std::optional<CodePage> page = CodePage::Named(options.encoding);
    if (!page) {
        report.error = "iconv does not know the encoding " + options.encoding;
        return report;
    }
    const std::vector<int> codes =
        options.codes.empty() ? CodeSpan(options.first, options.last) : options.codes;
    for (const int code : codes) {
        const auto mapped = MappedSource(options, code);
        std::optional<std::uint32_t> character = mapped;
        if (!mapped)
            if (const auto defined = page->Character(code)) character = *defined;
        if (!character)
            report.undefined.push_back(code);
        else if (FT_Get_Char_Index(face, *character) == 0)
            report.missing.push_back(code);
        else if (auto glyph = RenderGlyph(face, code, *character)) {
            glyphs.push_back(std::move(*glyph));
            rendered.emplace_back(code, *character);
        } else
            report.unrenderable.push_back(code);
    }
    const auto inked = [](const Glyph& glyph) {
        return std::find(glyph.dots.begin(), glyph.dots.end(), 1) != glyph.dots.end();
    };
    if (std::none_of(glyphs.begin(), glyphs.end(), inked)) {
        report.error = kNoDots + RangeText(options) + " has any dots at " +
                       std::to_string(PixelSizeOf(face)) + " px";
        return report;
    }

    const CellBox box = CellOf(face, glyphs);
    const int left = box.left;
    int ascent = box.ascent;
    int width = box.width;
    int height = box.height;
    const bool given = options.cellWidth && options.cellHeight;
    if (FT_IS_SCALABLE(face) && !given && !FitsImageMap(width, height)) {
        // Rendered smaller, the same glyphs fit: name the largest size that does.
        const int asked = PixelSizeOf(face);
        int fits = 0;
        for (int low = 1, high = asked - 1; low <= high;) {
            const int size = (low + high) / 2;
            std::vector<Glyph> smaller;
            if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) == 0)
                for (const auto& [code, character] : rendered)
                    if (auto glyph = RenderGlyph(face, code, character))
                        smaller.push_back(std::move(*glyph));
            const CellBox at = CellOf(face, smaller);
            if (FitsImageMap(at.width, at.height)) {
                fits = size;
                low = size + 1;
            } else {
                high = size - 1;
            }
        }
        report.error = "at " + std::to_string(asked) + " px the glyphs take " +
                       std::to_string(width) + " x " + std::to_string(height) +
                       " dots, more than " + ImageMapBox() +
                       (fits > 0 ? ": --pixel-size " + std::to_string(fits) +
                                       " is the largest whose glyphs fit (--cell clips them)"
                                 : "; --cell clips them");
        report.beyondImageMap = true;
        return report;
    }
    if (given) {
        width = *options.cellWidth;
        height = *options.cellHeight;
    } else if (!FitsImageMap(width, height)) {
        report.cellLimited = true;
        width = std::min(width, kMaxColumns);
        height = std::min(height, kMaxRows);
    }
    // The rows above the baseline; the row standing on it is one less.
    if (options.baselineRow) ascent = LineOfCell(height, *options.baselineRow).ascent;
    const auto lost = [&](const Glyph& glyph) {
        for (int y = 0; y < glyph.rows; ++y)
            for (int x = 0; x < glyph.width; ++x) {
                if (!glyph.dots[static_cast<std::size_t>(y) * glyph.width + x]) continue;
                const int column = glyph.left - left + x, row = ascent - glyph.top + y;
                if (column < 0 || row < 0 || column >= width || row >= height) return true;
            }
        return false;
    };
    if (report.cellLimited) {
        // A bitmap font has one size: a cell too small for it clips only when asked to.
        std::vector<int> clipped;
        for (const Glyph& glyph : glyphs)
            if (lost(glyph)) clipped.push_back(glyph.code);
        if (!clipped.empty() || ascent > height) {
            report.error =
                "the glyphs take " + std::to_string(box.width) + " x " +
                std::to_string(box.height) + " dots, more than " + ImageMapBox() +
                (clipped.empty() ? "" : " (" + ListCodes(clipped) + " would lose dots)") +
                ": --cell WxH clips them on purpose, or --chars or --range chooses "
                "characters that fit";
            report.beyondImageMap = true;
            return report;
        }
    }

    font.ApplySettings(width, height, options.first, options.last, font.OutType());
    for (int code = options.first; code <= options.last; ++code) font.ClearCode(code);
    for (const Glyph& glyph : glyphs) {
        for (int y = 0; y < glyph.rows; ++y)
            for (int x = 0; x < glyph.width; ++x) {
                if (!glyph.dots[static_cast<std::size_t>(y) * glyph.width + x]) continue;
                const int column = glyph.left - left + x;
                const int row = ascent - glyph.top + y;
                if (column >= 0 && row >= 0 && column < width && row < height)
                    font.SetCell(glyph.code, column, row, 1);
            }
        if (lost(glyph)) report.clipped.push_back(glyph.code);
    }
    report.width = width;
    report.height = height;
    report.baselineRow = BaselineRowOfLine(ascent);
    report.characters = static_cast<int>(codes.size());
    return report;
}

// The settings and dots a source font gives, in the report's terms.
// The count is of the codes asked for (or the font's range) that the font
// holds; those the file has no glyph for are named.
ImportReport Reported(const SourceRead& read, const FontMap& font,
                      const std::vector<int>& asked = {}) {
    ImportReport report;
    report.error = read.error;
    report.width = font.CharWidth();
    report.height = font.CharHeight();
    report.baselineRow = read.baselineRow;
    report.warnings = read.warnings;
    std::vector<int> codes;
    for (const int code : asked.empty() ? CodeSpan(font.FirstChar(), font.LastChar()) : asked)
        if (font.InRange(code)) codes.push_back(code);
    report.characters = static_cast<int>(codes.size());
    if (read.held)
        for (const int code : codes)
            if (!std::binary_search(read.held->begin(), read.held->end(), code))
                report.missing.push_back(code);
    return report;
}

// Raw bytes after options.offset, in the layout options.bytes gives.
SourceRead ReadRawFont(const std::string& data, const ImportOptions& options, FontMap& font) {
    const long long offset = options.offset.value_or(0);
    const auto size = static_cast<long long>(data.size());
    if (offset > size)
        return {"--offset " + std::to_string(offset) + " is past the end of its " +
                    std::to_string(size) + " bytes",
                -1};
    if (offset == size && size > 0)
        return {"nothing after the offset: the file has " + std::to_string(size) + " bytes", -1};
    if (std::string why = ImageMapLayoutRefusal(*options.bytes); !why.empty()) return {why, -1};
    return FitSourceFont(ReadByteFont(std::vector<std::uint8_t>(data.begin() + offset, data.end()),
                                      *options.bytes, std::nullopt, kMaxCode),
                         kMinCode, kMaxCode, font);
}

// An array of bytes in the layout options.bytes gives.
SourceRead ReadArrayFont(const CSource& source, const ImportOptions& options, FontMap& font) {
    if (options.offset) return {"--offset reads raw bytes, but the file holds an array", -1};
    const SourceFont read = ReadCArrayFont(source, options.bytes, options.name, kMaxCode);
    if (!read.error.empty()) return {read.error, -1};
    if (std::string why = ImageMapLayoutRefusal(*options.bytes); !why.empty())
        return {read.name + ": " + why, -1};
    return FitSourceFont(read, kMinCode, kMaxCode, font);
}

// The codes asked for, each with the glyph of the code the map gives it or
// its own, from the font as read; a code the font lacks stays empty.
std::string PlaceMapped(const ImportOptions& options, FontMap& font) {
    const FontMap read = font;
    for (const auto& [source, code] : options.map)
        if (source < static_cast<std::uint32_t>(read.FirstChar()) ||
            source > static_cast<std::uint32_t>(read.LastChar()))
            return "--map: the font has no code " + std::to_string(source) + " (its codes are " +
                   std::to_string(read.FirstChar()) + " to " + std::to_string(read.LastChar()) +
                   ")";
    font.ApplySettings(read.CharWidth(), read.CharHeight(), options.first, options.last,
                       read.OutType());
    for (int code = options.first; code <= options.last; ++code) font.ClearCode(code);
    for (const int code : options.codes) {
        const auto mapped = MappedSource(options, code);
        const int from = mapped ? static_cast<int>(*mapped) : code;
        if (from < read.FirstChar() || from > read.LastChar()) continue;
        for (int row = 0; row < read.CharHeight(); ++row)
            for (int column = 0; column < read.CharWidth(); ++column)
                font.SetCell(code, column, row, read.Cell(from, column, row));
    }
    return "";
}

// The glyphs of a font read as it is at the codes asked for: code N takes
// the glyph --map gives it, else, in a format keyed by character, that of
// the character N means in --encoding, else that of N. Without codes asked
// for, the font's own codes up to 255.
SourceRead PlaceSourceGlyphs(const SourceFont& read, bool byCharacter, const ImportOptions& options,
                             FontMap& font) {
    if (!read.error.empty()) return {read.error, -1};
    const auto page = CodePage::Named(byCharacter ? options.encoding : "");
    if (!page) return {"iconv does not know the encoding " + options.encoding, -1};
    // "code 200 (its codes are 128 to 129)", "character U+20AC (its characters are ...)"
    const auto number = [&](int code) {
        return byCharacter ? CodePointName(code) : std::to_string(code);
    };
    const std::string noun = byCharacter ? "character" : "code";
    const auto& all = read.font.Glyphs();
    for (const auto& [source, code] : options.map) {
        if (read.font.Glyph(static_cast<int>(source))) continue;
        std::string why = "--map: the font has no " + noun + " " + number(static_cast<int>(source));
        if (!all.empty())
            why += " (its " + noun + "s are " + number(all.begin()->first) + " to " +
                   number(all.rbegin()->first) + ")";
        return {why, -1};
    }
    std::vector<int> codes = options.codes;
    if (codes.empty())
        for (const auto& [codePoint, glyph] : read.font.Glyphs())
            if (InCodeRange(codePoint)) codes.push_back(codePoint);
    std::vector<PlacedGlyph> glyphs;
    std::vector<int> held;
    for (const int code : codes) {
        const auto mapped = MappedSource(options, code);
        const std::optional<int> from = mapped ? static_cast<int>(*mapped) : page->Character(code);
        const PlacedGlyph* glyph = from ? read.font.Glyph(*from) : nullptr;
        if (!glyph) continue;
        glyphs.push_back(*glyph);
        glyphs.back().code = code;
        held.push_back(code);
    }
    if (glyphs.empty()) {
        std::string range = read.font.Size()
                                ? CodePointName(read.font.Glyphs().begin()->first) + " to " +
                                      CodePointName(read.font.Glyphs().rbegin()->first)
                                : "none";
        return {read.name + ": it holds no glyph of the codes asked for (its own: " + range + ")",
                -1};
    }
    // The stated range holds for the codes as the file has them, as far as
    // the codes asked for reach.
    std::optional<StatedCell> cell = read.cell;
    if (cell && !(options.map.empty() && options.encoding.empty()))
        cell->firstCode = cell->lastCode = -1;
    if (!options.codes.empty()) {
        const auto [lowest, highest] =
            std::minmax_element(options.codes.begin(), options.codes.end());
        cell = StatedCellWithin(cell, *lowest, *highest);
    }
    const FittedFont fitted = FitGlyphs(glyphs, cell, read.name, font);
    return {fitted.error, fitted.baselineRow, held, FitWarnings(read, fitted)};
}

// A font kept as source or raw bytes, or an LVGL binary font, or nothing
// when data is none of them: raw bytes and C arrays with options.bytes, GFX
// headers and C arrays the export wrote without.
std::optional<ImportReport> ImportSource(const std::string& data, const ImportOptions& options,
                                         FontMap& font) {
    const bool text = IsText(data) && !IsBinaryFontFile(data);
    if (!text && !options.bytes && !IsLvglBinaryFont(data)) return std::nullopt;
    const CSource source = text ? ReadCSource(data) : CSource();
    // Each reader leaves the font as it was when it refuses; only a map,
    // applied after the reading, needs a copy to fall back on.
    std::unique_ptr<FontMap> copy = options.map.empty() ? nullptr : std::make_unique<FontMap>(font);
    FontMap& result = copy ? *copy : font;
    SourceRead read;
    bool placed = false;  // the map's glyphs already at their codes
    if (!source.error.empty()) {
        read.error = source.error;
    } else if (options.bytes && HoldsByteArray(source)) {
        read = ReadArrayFont(source, options, result);
    } else if (options.bytes) {
        read = ReadRawFont(data, options, result);
    } else if (IsLvglBinaryFont(data)) {
        read = PlaceSourceGlyphs(ReadLvglBinaryFont(data), true, options, result);
        placed = true;
    } else {
        const ExportFormat* format = SourceFormatOf(source);
        if (!format) return std::nullopt;
        const SourceFont found = format->read(source, options.name);
        if (found.wholeRun) {
            // The image map's own run of cells comes back whole, at its codes.
            read = FitSourceFont(found, kMinCode, kMaxCode, result);
        } else {
            // Any code point may be placed at a code.
            read = PlaceSourceGlyphs(found, format->byCharacter, options, result);
            placed = true;
        }
    }
    if (read.error.empty() && copy && !placed) read.error = PlaceMapped(options, result);
    if (read.error.empty() && copy) font = result;
    ImportReport report = Reported(read, font, options.codes);
    report.warnings.insert(report.warnings.begin(), source.warnings.begin(), source.warnings.end());
    return report;
}

// GNU Unifont's .hex: only the characters asked for are held.
ImportReport ImportUnifontHex(const std::string& data, const ImportOptions& options,
                              FontMap& font) {
    const auto page = CodePage::Named(options.encoding);
    if (!page) return Refused("iconv does not know the encoding " + options.encoding);
    std::set<int> wanted;
    for (const int code : options.codes.empty() ? CodeSpan(kMinCode, kMaxCode) : options.codes) {
        const auto mapped = MappedSource(options, code);
        if (const auto character = mapped ? std::optional<int>(*mapped) : page->Character(code))
            wanted.insert(*character);
    }
    HexRead hex = ReadUnifontHex(data, [&](int codePoint) { return wanted.count(codePoint) > 0; });
    SourceFont read{hex.error, "the font", std::move(hex.font), std::nullopt, std::nullopt};
    FontMap result = font;
    const SourceRead placed = PlaceSourceGlyphs(read, true, options, result);
    if (!placed.error.empty()) return Reported(placed, font, options.codes);
    // A font file fills the range asked for, as FreeType's do: a code the
    // file lacks is left empty.
    if (!options.codes.empty()) {
        result.ApplySettings(result.CharWidth(), result.CharHeight(), options.first, options.last,
                             result.OutType());
        for (int code = options.first; code <= options.last; ++code)
            if (!placed.held || !std::binary_search(placed.held->begin(), placed.held->end(), code))
                result.ClearCode(code);
    }
    font = result;
    return Reported(placed, font, options.codes);
}

// The bytes FreeType is given: gzip inflated here, within the bound of every
// font file; a BDF read whole by this program's reader first (FreeType
// allocates what its declarations ask), and given as that reader saw it.
// Of an outline font, data itself: a copy of its megabyte was a tenth of
// rendering one (BM_DejaVuToCompressedLvgl). converted holds what a gzip or
// a BDF gives, and the error.
const std::string& FreeTypeInput(const std::string& data, FontBytes& converted) {
    const std::string* bytes = &data;
    if (IsGzip(data)) {
        converted = Gunzip(data);
        bytes = &converted.data;
    }
    if (converted.error.empty() && IsBdf(*bytes)) {
        converted.data = BdfAsRead(*bytes, converted.error);
        bytes = &converted.data;
    }
    return *bytes;
}

// The bits a pixel of a greymap BDF (FreeType gives its glyphs in grey),
// or 1.
int GreyDepthOf(FT_Face face) {
    const char* format = FT_Get_Font_Format(face);
    if (!format || std::string_view(format) != "BDF" || face->num_glyphs == 0) return 1;
    if (FT_Load_Glyph(face, 0, FT_LOAD_DEFAULT) != 0) return 1;
    switch (face->glyph->bitmap.pixel_mode) {
        case FT_PIXEL_MODE_GRAY2:
            return 2;
        case FT_PIXEL_MODE_GRAY4:
            return 4;
        case FT_PIXEL_MODE_GRAY:
            return 8;
        default:
            return 1;
    }
}

// FreeType's reading of the bytes; notAFont is what a file it refuses is.
ImportReport Open(const std::string& data, const ImportOptions& options, FontMap& font,
                  const std::string& notAFont) {
    FontBytes input;
    const std::string& bytes = FreeTypeInput(data, input);
    if (!input.error.empty()) return Refused(input.error);
    Library library;
    if (FT_Init_FreeType(&library.handle)) return Refused("cannot start FreeType");
    Face face;
    if (FT_New_Memory_Face(library.handle, reinterpret_cast<const FT_Byte*>(bytes.data()),
                           static_cast<FT_Long>(bytes.size()), 0, &face.handle))
        return Refused(notAFont);
    // A greymap BDF is not flattened into the image map's one bit unasked.
    if (const int depth = GreyDepthOf(face.handle); depth > 1)
        return Refused(OneBitRefused(depth, "an image map") +
                       "; make it one bit first: import FONT.bdf --threshold T -o ONE.bdf");
    // A refused font leaves the font map as it was.
    FontMap result = font;
    ImportReport report = ImportFace(face.handle, options, result);
    if (report.error.empty()) font = result;
    return report;
}

}  // namespace

bool FoundNoDots(const std::string& error) {
    return error.rfind(kNoDots, 0) == 0;
}

bool KnownEncoding(const std::string& encoding) {
    return CodePage::Named(encoding).has_value();
}

ImportReport ImportFont(const std::string& path, const ImportOptions& options, FontMap& font) {
    const FontBytes file = ReadFontFile(path);
    if (!file.error.empty()) return Refused(file.error);
    return ImportFontData(file.data, options, font);
}

ImportReport ImportFontData(const std::string& data, const ImportOptions& options, FontMap& font) {
    if (IsPng(data)) {
        std::string why;
        const std::optional<SheetLayout> layout = ResolveSheet(data, options.sheet, why);
        if (!layout) return Refused(why);
        FontMap result = font;
        const SourceRead read = ReadSheet(data, *layout, options.codes, result);
        if (read.error.empty()) font = result;
        return Reported(read, font);
    }
    if (IsUnifontHex(data)) return ImportUnifontHex(data, options, font);
    if (auto report = ImportSource(data, options, font)) return *report;
    if (IsVlw(data)) {
        // A smooth font's levels are grey, which no image map holds.
        const VlwRead vlw = ReadVlw(data);
        return Refused(vlw.error.empty() ? OneBitRefused(vlw.font.depth, "an image map") +
                                               ": import it as it is (-o FONT.bdf)"
                                         : vlw.error);
    }
    return Open(data, options, font,
                IsText(data) ? "not a font: its text holds none of the fonts looked for (" +
                                   SourceFormatNames() + "), and FreeType does not read it"
                             : "not a font that FreeType can read");
}

bool IsOutlineFont(const std::string& data) {
    FontBytes input;
    const std::string& bytes = FreeTypeInput(data, input);
    Library library;
    Face face;
    return input.error.empty() && FT_Init_FreeType(&library.handle) == 0 &&
           FT_New_Memory_Face(library.handle, reinterpret_cast<const FT_Byte*>(bytes.data()),
                              static_cast<FT_Long>(bytes.size()), 0, &face.handle) == 0 &&
           FT_IS_SCALABLE(face.handle);
}

namespace {

// The charset a BDF or PCF font names, as iconv knows it ("ISO8859-5"); empty
// for one FreeType maps to Unicode itself or that names none.
std::string BitmapCharset(FT_Face face) {
    const char* registry = nullptr;
    const char* encoding = nullptr;
    if (FT_Get_BDF_Charset_ID(face, &encoding, &registry) || !registry || !encoding) return "";
    return std::string(registry) + "-" + encoding;
}

// The font's own name: a bitmap font's FONT, else the family.
std::string FaceName(FT_Face face) {
    BDF_PropertyRec property;
    if (FT_Get_BDF_Property(face, "FONT", &property) == 0 &&
        property.type == BDF_PROPERTY_TYPE_ATOM && property.u.atom)
        return property.u.atom;
    std::string name = face->family_name ? face->family_name : "";
    const std::string style = face->style_name ? face->style_name : "";
    if (!style.empty() && style != "Regular" && style != "Medium") name += " " + style;
    return name;
}

}  // namespace

DocumentRead ReadFreeTypeFont(const std::string& data, const DocumentOptions& options) {
    DocumentRead read;
    FontBytes input;
    const std::string& bytes = FreeTypeInput(data, input);
    if (!input.error.empty()) {
        read.error = input.error;
        return read;
    }
    Library library;
    Face face;
    if (FT_Init_FreeType(&library.handle) ||
        FT_New_Memory_Face(library.handle, reinterpret_cast<const FT_Byte*>(bytes.data()),
                           static_cast<FT_Long>(bytes.size()), 0, &face.handle)) {
        read.error = "not a font that FreeType can read";
        return read;
    }
    FT_Face f = face.handle;
    const bool unicode = FT_Select_Charmap(f, FT_ENCODING_UNICODE) == 0;
    if (!unicode && f->num_charmaps > 0) FT_Set_Charmap(f, f->charmaps[0]);
    ImportOptions sizing;
    sizing.pixelSize = options.pixelSize;
    if (!ChooseSize(f, sizing, read.error)) return read;
    // A font of an 8-bit charset has its codes turned into characters.
    const std::string charset = unicode ? "" : BitmapCharset(f);
    const std::optional<CodePage> page = charset.empty() ? std::nullopt : CodePage::Named(charset);
    if (!unicode && !page)
        read.warnings.push_back("the font's codes are of " +
                                (charset.empty()
                                     ? std::string("no charset it names")
                                     : "charset " + charset + ", which iconv does not know") +
                                "; they are read as Unicode code points");
    read.font.name = FaceName(f);
    read.font.depth = options.depth;
    const FT_Size_Metrics& metrics = f->size->metrics;
    read.font.ascent = static_cast<int>((metrics.ascender + 63) >> 6);
    read.font.descent = static_cast<int>((-metrics.descender + 63) >> 6);

    std::vector<TakenGlyph> taken;  // for the kerning between them
    const auto take = [&](FT_ULong character, FT_UInt index, int codePoint) -> bool {
        auto glyph = RenderGlyph(f, codePoint, character, options.depth);
        if (!glyph) {
            read.unrenderable.Add(codePoint);
            return true;
        }
        PlacedGlyph placed;
        placed.code = codePoint;
        placed.x = glyph->left;
        placed.top = 1 - glyph->top;
        placed.width = glyph->width;
        placed.height = glyph->rows;
        placed.advance = glyph->advance;
        placed.dots = std::move(glyph->dots);
        read.error = read.font.SetGlyph(std::move(placed));
        taken.push_back({codePoint, character, index});
        return read.error.empty();
    };
    // The font's own characters are walked, so that a span of a million costs
    // what the font holds; of a Unicode font, the few codes asked are looked
    // up instead (walking DejaVu's 6,000 for ASCII was a twentieth of
    // converting it, BM_DejaVuToCompressedLvgl).
    CodeSpans surrogates;
    const CodeSpans& asked = options.codePoints;
    const bool lookUp =
        unicode && !asked.Empty() && asked.Count() < static_cast<std::size_t>(f->num_glyphs);
    if (lookUp) {
        for (const auto& span : asked.Spans())
            for (int at = span.first; at <= span.last; ++at) {
                const FT_UInt found = FT_Get_Char_Index(f, static_cast<FT_ULong>(at));
                if (found == 0) continue;
                if (IsSurrogate(at)) {
                    surrogates.Add(at);
                } else if (!take(static_cast<FT_ULong>(at), found, at)) {
                    return read;
                }
            }
    }
    FT_UInt index = 0;
    for (FT_ULong character = lookUp ? 0 : FT_Get_First_Char(f, &index); index != 0;
         character = FT_Get_Next_Char(f, character, &index)) {
        std::optional<std::uint32_t> codePoint = static_cast<std::uint32_t>(character);
        if (!unicode && page) {
            const auto defined =
                page->Character(static_cast<int>(std::min<FT_ULong>(character, 256)));
            if (!defined) continue;  // the charset leaves it undefined
            codePoint = static_cast<std::uint32_t>(*defined);
        }
        if (*codePoint > static_cast<std::uint32_t>(kLastCodePoint)) continue;
        const int at = static_cast<int>(*codePoint);
        if (IsSurrogate(at)) {
            surrogates.Add(at);
            continue;
        }
        if (!options.codePoints.Empty() && !options.codePoints.Contains(at)) continue;
        if (!take(character, index, at)) return read;
    }
    if (options.kerning) {
        OutlineKerning kerning = ReadOutlineKerning(f, bytes, taken);
        read.font.kerning = std::move(kerning.kerning);
        for (std::string& warning : kerning.warnings) read.warnings.push_back(std::move(warning));
    }
    if (!surrogates.Empty())
        read.warnings.push_back("the font maps " + SpansNamed(surrogates) +
                                ", surrogate codes, which are no characters: passed over");
    if (!options.codePoints.Empty()) {
        CodeSpans found = read.unrenderable;
        for (const auto& [codePoint, glyph] : read.font.Glyphs()) found.Add(codePoint);
        read.missing = options.codePoints.Without(found);
    }
    return read;
}

std::vector<std::string> ImportSummary(const ImportReport& report, bool done) {
    const int count = report.characters;
    const auto left = report.missing.size() + report.unrenderable.size() + report.undefined.size();
    std::vector<std::string> lines{(done ? "Imported " : "Will import ") +
                                   std::to_string(count - static_cast<int>(left)) + " of " +
                                   CharacterCount(count) + " into " + std::to_string(report.width) +
                                   " x " + std::to_string(report.height) + " cells"};
    // An array or raw bytes say nothing of a baseline.
    if (report.baselineRow >= 0)
        lines.push_back("Row " + std::to_string(report.baselineRow) + " stands on the baseline.");
    if (report.cellLimited)
        lines.push_back("The font's characters are larger than " + ImageMapBox() +
                        "; the cell was limited to it.");
    if (!report.clipped.empty())
        lines.push_back(CharacterCount(report.clipped.size()) +
                        " lost dots outside the cell: " + ListCodes(report.clipped));
    if (!report.missing.empty())
        lines.push_back("No glyph, left empty: " + ListCodes(report.missing));
    if (!report.unrenderable.empty())
        lines.push_back("FreeType could not render these, left empty: " +
                        ListCodes(report.unrenderable));
    if (!report.undefined.empty())
        lines.push_back("The encoding leaves these undefined, left empty: " +
                        ListCodes(report.undefined));
    for (const std::string& warning : report.warnings) lines.push_back("Warning: " + warning);
    return lines;
}

}  // namespace dotsmith
