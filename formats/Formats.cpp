#include "Formats.h"

#include <memory>
#include <sstream>

#include "fontmap/GlyphInk.h"
#include "formats/bdf/BdfDocument.h"
#include "formats/bdf/BdfExport.h"
#include "formats/lvgl/LvglCmaps.h"
#include "formats/lvgl/LvglFont.h"
#include "formats/pbasic/Pbasic.h"
#include "formats/source/StatedFont.h"
#include "formats/u8g2/U8g2Font.h"
#include "formats/u8g2/U8g2Source.h"
#include "formats/u8x8/U8x8Font.h"
#include "imagemap/CodeList.h"
#include "imagemap/ImageMap.h"
#include "imagemap/ImageMapBudget.h"

namespace dotsmith {

namespace {

constexpr std::size_t kGfxGlyphBytes = 7;   // GFXglyph, packed as on 8-bit AVR
constexpr std::size_t kLvglGlyphBytes = 8;  // lv_font_fmt_txt_glyph_dsc_t

std::size_t CroppedBitmapBytes(const FontMap& font, const std::vector<int>& codes) {
    std::size_t bytes = 0;
    for (const int code : codes) bytes += CroppedBytes(InkOf(font, code));
    return bytes;
}

// How many codes run from the first to the last.
std::size_t CodeSpanOf(const std::vector<int>& codes) {
    return codes.empty() ? 0 : static_cast<std::size_t>(codes.back() - codes.front() + 1);
}

// "95 characters"
std::string GlyphCount(const UnicodeFont& font) {
    return CharacterCount(font.Size());
}

}  // namespace

// "code 10 holds dots", "codes 9, 10 hold dots"
std::string HoldDots(const std::vector<int>& codes) {
    return (codes.size() == 1 ? "code " : "codes ") + ListCodes(codes) +
           (codes.size() == 1 ? " holds dots" : " hold dots");
}

const std::vector<ExportFormat>& ExportFormats() {
    static const std::vector<ExportFormat> formats = {
        {"c",
         {"name", "layout", "bit-order", "header", "progmem", "widths"},
         "const uint8_t NAME[], a comment per character",
         false,
         [](const FontMap& font, const ExportRequest& r, std::string&) {
             return ExportC(font, r.name, r.layout, r.order, r.codes, r.c);
         },
         HoldsByteArray,
         [](const CSource& source, const std::string& name) {
             return ReadCArrayFont(source, std::nullopt, name);
         },
         nullptr,
         [](const FontMap& font, const std::vector<int>& codes) -> std::optional<std::size_t> {
             return codes.size() *
                    BytesPerGlyph(font.CharWidth(), font.CharHeight(), Layout::Columns);
         },
         nullptr,
         [](const UnicodeFont& font, const ExportRequest& r, std::string& error) {
             return ExportC(font, r.name, r.layout, r.order, r.c, error);
         }},
        {"gfx",
         {"name", "baseline", "advance", "space"},
         "an Adafruit GFX font",
         false,
         [](const FontMap& font, const ExportRequest& r, std::string&) {
             return ExportGfx(font, r.name, r.codes, r.gfx);
         },
         HoldsGfxFont,
         [](const CSource& source, const std::string& name) {
             return ReadGfxSourceFont(source, name);
         },
         [](const FontMap& font, int code) {
             // As the export without --advance: proportional.
             const Ink ink = InkOf(font, code);
             return ink.Empty() ? MedianAdvance(font, RangeCodes(font)) : InkAdvance(ink);
         },
         [](const FontMap& font, const std::vector<int>& codes) -> std::optional<std::size_t> {
             // Every code from the first to the last has an entry of 7 bytes.
             return CroppedBitmapBytes(font, codes) + kGfxGlyphBytes * CodeSpanOf(codes);
         },
         [](const FontMap& font, const ExportRequest& r) -> std::string {
             const std::vector<int> undrawn = GfxLineControlCodes(font, r.codes);
             if (undrawn.empty()) return "";
             return HoldDots(undrawn) +
                    ", but the library's print() takes 10 as a line feed and 13 as a "
                    "carriage return and never draws them";
         },
         [](const UnicodeFont& font, const ExportRequest& r, std::string& error) {
             return ExportGfx(font, r.name,
                              "an Adafruit GFX font of " + GlyphCount(font) +
                                  ", each glyph its own box and advance.\n * Codes between the "
                                  "first and the last that the font does not hold are empty.\n * " +
                                  StatedLineOf(font.ascent, font.descent),
                              error);
         },
         false,
         true},
        {"bdf",
         {"name", "baseline"},
         "a BDF 2.1 font",
         false,
         [](const FontMap& font, const ExportRequest& r, std::string&) {
             return ExportBdf(font, r.name, r.gfx.baselineRow, r.codes);
         },
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         // The font comes named: the export names one without.
         [](const UnicodeFont& font, const ExportRequest&, std::string&) {
             return WriteBdfDocument(font);
         },
         true},
        {"raw",
         {"layout", "bit-order"},
         "the bytes alone",
         true,
         [](const FontMap& font, const ExportRequest& r, std::string&) {
             return ExportRaw(font, r.layout, r.order, r.codes);
         },
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         [](const UnicodeFont& font, const ExportRequest& r, std::string& error) {
             const Cells cells = CellsOf(font, error);
             std::vector<int> codes;
             for (const auto& [code, glyph] : font.Glyphs()) codes.push_back(code);
             return error.empty() ? ExportRaw(cells, r.layout, r.order, codes) : "";
         }},
        {"pbasic",
         {"label"},
         "the DATA lines under a PBASIC label of its own",
         false,
         [](const FontMap& font, const ExportRequest& r, std::string&) {
             return ExportPbasic(font, r.name, r.codes);
         }},
        {"u8g2",
         {"name", "baseline"},
         "a u8g2 font, run-length encoded",
         false,
         [](const FontMap& font, const ExportRequest& r, std::string& error) {
             return ExportU8g2(font, r.name, r.codes, r.gfx.baselineRow, error);
         },
         HoldsU8g2Font,
         ReadU8g2SourceFont,
         nullptr,
         [](const FontMap& font, const std::vector<int>& codes) -> std::optional<std::size_t> {
             std::string why;
             const U8g2Bytes encoded = EncodeU8g2(font, codes, DefaultBaselineRow(font, why));
             if (!encoded.error.empty()) return std::nullopt;
             return encoded.bytes.size();
         },
         [](const FontMap& font, const ExportRequest& r) -> std::string {
             const U8g2Bytes encoded = EncodeU8g2(font, r.codes, r.gfx.baselineRow);
             return encoded.error.empty() ? LargeFontWarning(encoded.bytes) : "";
         },
         [](const UnicodeFont& font, const ExportRequest& r, std::string& error) {
             return ExportU8g2(font, r.name, error);
         },
         true},
        {"u8x8",
         {"name"},
         "a u8x8 font of 8 x 8 tiles",
         false,
         [](const FontMap& font, const ExportRequest& r, std::string& error) {
             return ExportU8x8(font, r.name, r.codes, error);
         },
         HoldsU8x8Font,
         [](const CSource& source, const std::string& name) {
             return ReadU8x8SourceFont(source, name);
         },
         nullptr,
         [](const FontMap& font, const std::vector<int>& codes) -> std::optional<std::size_t> {
             if (!U8x8Refusal(font).empty()) return std::nullopt;
             return EncodeU8x8(font, codes).size();
         },
         [](const FontMap& font, const ExportRequest& r) -> std::string {
             if (!U8x8Refusal(font).empty()) return "";
             return LargeFontWarning(EncodeU8x8(font, r.codes));
         },
         [](const UnicodeFont& font, const ExportRequest& r, std::string& error) {
             return ExportU8x8(font, r.name, GlyphCount(font), error);
         },
         false,
         true},
        {"lvgl",
         {"name", "baseline"},
         "an LVGL font (lv_font_fmt_txt, 1 bit per pixel)",
         false,
         [](const FontMap& font, const ExportRequest& r, std::string&) {
             return ExportLvgl(font, r.name, r.codes, r.gfx.baselineRow,
                               r.asked.empty() ? r.codes : r.asked);
         },
         HoldsLvglFont,
         [](const CSource& source, const std::string& name) {
             return ReadLvglSourceFont(source, name);
         },
         nullptr,
         [](const FontMap& font, const std::vector<int>& codes) -> std::optional<std::size_t> {
             // A descriptor of 8 bytes a glyph and one reserved; the character maps.
             return CroppedBitmapBytes(font, codes) + kLvglGlyphBytes * (codes.size() + 1) +
                    LvglCmapBytes(LvglCmapsOf(codes));
         },
         [](const FontMap& font, const ExportRequest& r) -> std::string {
             const std::vector<int> undrawn = LvglUndrawnCodes(font, r.codes);
             if (undrawn.empty()) return "";
             return HoldDots(undrawn) +
                    ", but LVGL never draws them: it looks up no glyph for 0, "
                    "draws 9 as a tab's space and breaks lines at 10 and 13";
         },
         [](const UnicodeFont& font, const ExportRequest& r, std::string& error) {
             return ExportLvgl(font, r.name,
                               GlyphCount(font) + ", " + std::to_string(font.ascent) +
                                   " rows above the baseline and " + std::to_string(font.descent) +
                                   " below, 1 bit per pixel, for LVGL 8 and 9.",
                               error);
         },
         true,
         false,
         LvglDrawnCodes},
    };
    return formats;
}

const ExportFormat* FindExportFormat(std::string_view name) {
    for (const ExportFormat& format : ExportFormats())
        if (format.name == name) return &format;
    return nullptr;
}

std::string ExportFormatNames(std::string_view separator) {
    std::string names;
    for (const ExportFormat& format : ExportFormats())
        names += (names.empty() ? "" : std::string(separator)) + format.name;
    return names;
}

int DrawnAdvance(const ExportFormat& format, const FontMap& font, int code) {
    return format.advance ? format.advance(font, code) : font.CharWidth();
}

std::string SourceFormatNames() {
    std::string names;
    for (const ExportFormat& format : ExportFormats())
        if (format.read) names += (names.empty() ? "" : ", ") + format.name;
    return names;
}

const ExportFormat* SourceFormatOf(const CSource& source) {
    // Other formats keep their bitmaps in arrays of bytes too.
    const ExportFormat* arrays = FindExportFormat("c");
    for (const ExportFormat& format : ExportFormats())
        if (format.read && &format != arrays && format.holds(source)) return &format;
    return arrays->holds(source) ? arrays : nullptr;
}

std::optional<SourceFont> ReadSourceFont(const CSource& source, const std::string& name) {
    const ExportFormat* format = SourceFormatOf(source);
    if (!format) return std::nullopt;
    return format->read(source, name);
}

}  // namespace dotsmith
