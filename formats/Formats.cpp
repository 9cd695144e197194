/*
 * Holds the table of formats a font can be written in, and the lookups over it. An entry joins a
 * format's name, its options and its description with the functions that export it and, where it
 * has them, recognise and read it in C source, give its advances, count its bytes and word a
 * warning. Writing goes from a name through FindExportFormat to the entry's functions, after
 * ImageMapToWrite has made the font and the request's marks when the glyphs come from an image
 * map. Reading goes the other way: SourceFormatOf asks the entries which one knows the source, and
 * ReadSourceFont lets that one read it.
 */
#include "Formats.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "fontmap/GlyphInk.h"
#include "formats/bdf/BdfDocument.h"
#include "formats/hex/UnifontHex.h"
#include "formats/lvgl/LvglBinary.h"
#include "formats/lvgl/LvglBitmaps.h"
#include "formats/lvgl/LvglRle.h"
#include "formats/lvgl/LvglCmaps.h"
#include "formats/lvgl/LvglFont.h"
#include "formats/lvgl/LvglKerning.h"
#include "formats/pbasic/Pbasic.h"
#include "formats/sheet/SheetPicture.h"
#include "formats/source/StatedFont.h"
#include "formats/u8g2/U8g2Font.h"
#include "formats/u8g2/U8g2Source.h"
#include "formats/u8x8/U8x8Font.h"
#include "formats/vlw/VlwFont.h"
#include "imagemap/CodeList.h"
#include "imagemap/ImageMap.h"
#include "imagemap/ImageMapBudget.h"
#include "imagemap/ImageMapFont.h"

namespace dotsmith {

namespace {

constexpr std::size_t kGfxGlyphBytes = 7;  // GFXglyph, packed as on 8-bit AVR

// The bytes of every glyph cropped to its dots, rows packed without padding:
// how GFX and LVGL keep a glyph.
std::size_t CroppedBitmapBytes(const UnicodeFont& font) {
    std::size_t bytes = 0;
    for (const auto& [code, glyph] : font.Glyphs()) {
        const PlacedGlyph ink = CroppedToInk(glyph);
        // Each glyph is rounded up to whole bytes by itself: 5 x 7 dots at one bit are 35 bits,
        // (35 + 7) / 8 = 5 bytes, and at four bits 140 bits, 18 bytes. A glyph cropped to nothing
        // adds 0. The cast makes the whole product std::size_t.
        bytes += (static_cast<std::size_t>(ink.width) * ink.height * font.depth + 7) / 8;
    }
    return bytes;
}

// How many codes run from the font's first to its last.
std::size_t CodeSpanOf(const UnicodeFont& font) {
    const auto& glyphs = font.Glyphs();
    // Both ends count, and so do the gaps between: codes 32 to 126 span 95, however few of them
    // have glyphs.
    return glyphs.empty()
               ? 0
               : static_cast<std::size_t>(glyphs.rbegin()->first - glyphs.begin()->first + 1);
}

}  // namespace

// "code 10 holds dots", "codes 9, 10 hold dots"
std::string HoldDots(const std::vector<int>& codes) {
    // Expects at least one code; the callers here return before this when their list is empty. It
    // stands outside the unnamed namespaces so that other source files can link to it.
    return (codes.size() == 1 ? "code " : "codes ") + ListCodes(codes) +
           (codes.size() == 1 ? " holds dots" : " hold dots");
}

namespace {

// What LVGL does not draw of the codes the font holds.
std::string LvglUndrawnWarning(const UnicodeFont& font) {
    // An empty answer means there is nothing to warn of; the lvgl and lvgl-bin entries share this
    // wording.
    const std::vector<int> undrawn = LvglUndrawnCodes(font);
    if (undrawn.empty()) return "";
    return HoldDots(undrawn) +
           ", but LVGL never draws them: it looks up no glyph for 0, "
           "draws 9 as a tab's space and breaks lines at 10 and 13";
}

}  // namespace

const std::vector<ExportFormat>& ExportFormats() {
    // Built on the first call and constant from then on, so pointers to its entries stay valid and
    // can be compared, as SourceFormatOf does. The entries are filled by position: a null keeps
    // the place of a function the format does not have, and members left off the end take their
    // defaults. The order matters too, as names are listed and sources tried in it.
    static const std::vector<ExportFormat> formats = {
        {"c",
         {"name", "layout", "bit-order", "header", "progmem", "widths"},
         "const uint8_t NAME[], a comment per character",
         false,
         false,
         [](const UnicodeFont& font, const ExportRequest& r, std::string& error) {
             return ExportC(font, r.name, r.layout, r.order, r.c, error);
         },
         HoldsByteArray,
         [](const CSource& source, const std::string& name) {
             return ReadCArrayFont(source, std::nullopt, name);
         },
         nullptr,
         [](const UnicodeFont& font, const ExportRequest&) -> std::optional<std::size_t> {
             std::string error;
             const Cells cells = CellsOf(font, error);
             // A font that cannot be laid out in cells has no size to give; the reason is dropped
             // here, since this function can only return a number or nothing.
             if (!error.empty()) return std::nullopt;
             return font.Size() * BytesPerGlyph(cells.width, cells.height, Layout::Columns);
         },
         nullptr},
        {"gfx",
         {"name", "baseline", "advance", "space"},
         "an Adafruit GFX font",
         false,
         false,
         [](const UnicodeFont& font, const ExportRequest& r, std::string& error) {
             return ExportGfx(font, r.name, r.gfx, error);
         },
         HoldsGfxFont,
         [](const CSource& source, const std::string& name) {
             return ReadGfxSourceFont(source, name);
         },
         // As the export without --advance: proportional.
         GfxAdvance,
         [](const UnicodeFont& font, const ExportRequest&) -> std::optional<std::size_t> {
             // Every code from the first to the last has an entry of 7 bytes.
             return CroppedBitmapBytes(font) + kGfxGlyphBytes * CodeSpanOf(font);
         },
         [](const UnicodeFont& font, const ExportRequest&) -> std::string {
             // A warning only: the codes are still exported, and their bytes still count in the
             // size above.
             const std::vector<int> undrawn = GfxLineControlCodes(font);
             if (undrawn.empty()) return "";
             return HoldDots(undrawn) +
                    ", but the library's print() takes 10 as a line feed and 13 as a "
                    "carriage return and never draws them";
         },
         false,
         true},
        {"bdf",
         {"name", "baseline"},
         "a BDF 2.1 font (a 2.3 greymap for a grey one)",
         false,
         false,
         // The font comes named: the export names one without.
         [](const UnicodeFont& font, const ExportRequest&, std::string&) {
             return WriteBdfDocument(font);
         },
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         true,
         false,
         nullptr,
         true},
        {"raw",
         {"layout", "bit-order"},
         "the bytes alone",
         true,
         false,
         [](const UnicodeFont& font, const ExportRequest& r, std::string& error) {
             // The entry ends here, so it has no reader and SourceFormatOf passes over it, and
             // DrawnAdvance uses the glyph's own advance.
             return ExportRaw(font, r.layout, r.order, error);
         }},
        {"pbasic",
         {"label"},
         "the DATA lines under a PBASIC label of its own",
         false,
         true,
         [](const UnicodeFont& font, const ExportRequest& r, std::string& error) {
             return ExportPbasic(font, r.name, error);
         }},
        {"u8g2",
         {"name", "baseline"},
         "a u8g2 font, run-length encoded",
         false,
         false,
         [](const UnicodeFont& font, const ExportRequest& r, std::string& error) {
             // The marks come with the request because the font may hold only some of an image
             // map's glyphs, while ImageMapToWrite measures them on the whole map.
             return ExportU8g2(font, r.name, r.marks, error);
         },
         HoldsU8g2Font,
         ReadU8g2SourceFont,
         nullptr,
         [](const UnicodeFont& font, const ExportRequest& r) -> std::optional<std::size_t> {
             // The length of run-length encoded glyphs is known only once they are encoded, so the
             // whole font is encoded to be counted. It takes the same marks as the export.
             const U8g2Bytes encoded = EncodeU8g2(font, r.marks);
             if (!encoded.error.empty()) return std::nullopt;
             return encoded.bytes.size();
         },
         [](const UnicodeFont& font, const ExportRequest& r) -> std::string {
             // Encodes once more to judge the finished bytes. A font that does not encode gives no
             // warning, as there are no bytes to judge.
             const U8g2Bytes encoded = EncodeU8g2(font, r.marks);
             return encoded.error.empty() ? LargeFontWarning(encoded.bytes) : "";
         },
         true},
        {"u8x8",
         {"name"},
         "a u8x8 font of 8 x 8 tiles",
         false,
         false,
         [](const UnicodeFont& font, const ExportRequest& r, std::string& error) {
             return ExportU8x8(font, r.name, error);
         },
         HoldsU8x8Font,
         [](const CSource& source, const std::string& name) {
             return ReadU8x8SourceFont(source, name);
         },
         nullptr,
         [](const UnicodeFont& font, const ExportRequest&) -> std::optional<std::size_t> {
             // As for u8g2: encoded in full to be counted, and no size when that fails.
             const U8x8Bytes encoded = EncodeU8x8(font);
             if (!encoded.error.empty()) return std::nullopt;
             return encoded.bytes.size();
         },
         [](const UnicodeFont& font, const ExportRequest&) -> std::string {
             const U8x8Bytes encoded = EncodeU8x8(font);
             return encoded.error.empty() ? LargeFontWarning(encoded.bytes) : "";
         },
         false,
         true},
        {"lvgl",
         {"name", "baseline", "bpp", "no-kerning", "compress"},
         "an LVGL font (lv_font_fmt_txt, at the font's bits per pixel)",
         false,
         false,
         [](const UnicodeFont& font, const ExportRequest& r, std::string& error) {
             return ExportLvgl(font, r.name, LvglDescription(font, r.asked), error, r.compress);
         },
         HoldsLvglFont,
         [](const CSource& source, const std::string& name) {
             return ReadLvglSourceFont(source, name);
         },
         nullptr,
         [](const UnicodeFont& font, const ExportRequest& r) -> std::optional<std::size_t> {
             // A descriptor a glyph and one reserved; the character maps and
             // the kerning.
             std::vector<int> codes;
             // Glyphs() runs in code point order, so the codes reach LvglCmapsOf ascending and
             // without repeats.
             for (const auto& [code, glyph] : font.Glyphs()) codes.push_back(code);
             // Compression is not open to every depth; where it is refused there is no size to
             // state.
             if (r.compress && !LvglCompressRefused(font.depth).empty()) return std::nullopt;
             // Compressed bitmaps have to be made to be measured, while plain ones follow from the
             // cropped boxes by arithmetic.
             const std::size_t bitmaps =
                 r.compress ? LvglBitmapsOf(LvglInkedGlyphs(font), font.depth, true).Bytes()
                            : CroppedBitmapBytes(font);
             // One reason for the large layout changes the descriptor size of the whole font, not
             // just of the glyph that caused it.
             const std::size_t glyphBytes =
                 LvglLargeReason(font).empty() ? kLvglGlyphBytes : kLvglLargeGlyphBytes;
             // The + 1 is the reserved descriptor: 95 glyphs take 96.
             return bitmaps + glyphBytes * (codes.size() + 1) + LvglCmapBytes(LvglCmapsOf(codes)) +
                    LvglKerningBytes(font);
         },
         [](const UnicodeFont& font, const ExportRequest&) -> std::string {
             return LvglUndrawnWarning(font);
         },
         true,
         false,
         LvglDrawnCodes,
         true},
        {"lvgl-bin",
         {"baseline", "bpp", "no-kerning", "compress"},
         "an LVGL binary font, loaded from a file at run time",
         true,
         false,
         [](const UnicodeFont& font, const ExportRequest& r, std::string& error) {
             // The assignment inside the condition hands the refusal to the caller through error,
             // with an empty string as the result. Without compress the right side is not
             // evaluated and error is left as it was.
             if (r.compress && !(error = LvglCompressRefused(font.depth)).empty())
                 return std::string();
             // The byte count below chooses the coding in the same way; change both together, or
             // the stated size will no longer be that of the file.
             return WriteLvglBinary(
                 font, r.compress ? LvglCompressedCoding(font) : LvglPlainCoding(), error);
         },
         nullptr,
         nullptr,
         nullptr,
         // The file LVGL reads.
         [](const UnicodeFont& font, const ExportRequest& r) -> std::optional<std::size_t> {
             // The same refusal as in the export, but given as no size, since there is no error to
             // fill in here.
             if (r.compress && !LvglCompressRefused(font.depth).empty()) return std::nullopt;
             return LvglBinaryBytes(font,
                                    r.compress ? LvglCompressedCoding(font) : LvglPlainCoding());
         },
         [](const UnicodeFont& font, const ExportRequest&) -> std::string {
             // Looked at first, and returned alone: the codes LVGL does not draw are mentioned
             // only when the font needs no large layout.
             const std::string large = LvglLargeReason(font);
             if (!large.empty())
                 return large +
                        ": LVGL loads the font only when built with "
                        "LV_FONT_FMT_TXT_LARGE 1, and cuts its glyphs otherwise";
             return LvglUndrawnWarning(font);
         },
         true,
         false,
         LvglDrawnCodes,
         true},
        {"sheet",
         {"scale", "plain"},
         "a PNG sheet of the glyphs, 16 a row, as render draws it",
         true,
         false,
         [](const UnicodeFont& font, const ExportRequest& r, std::string& error) {
             // Besides the font, the sheet takes the image map, the codes and the scale from the
             // request.
             return WriteSheet(font, r.imageMap, r.codes, r.scale, r.plain, error);
         }},
        {"hex",
         {},
         "a GNU Unifont .hex font",
         false,
         false,
         [](const UnicodeFont& font, const ExportRequest&, std::string& error) {
             return WriteUnifontHex(font, error);
         },
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         true},
        {"vlw",
         {"name", "baseline"},
         "a TFT_eSPI .vlw smooth font, levels scaled to 8 bits",
         true,
         false,
         [](const UnicodeFont& font, const ExportRequest&, std::string& error) {
             return WriteVlw(font, error);
         },
         nullptr,
         nullptr,
         VlwAdvance,
         [](const UnicodeFont& font, const ExportRequest&) { return VlwSize(font); },
         [](const UnicodeFont& font, const ExportRequest&) { return VlwUndrawn(font); },
         true,
         false,
         nullptr,
         true},
    };
    return formats;
}

// Matches the whole name, case included, and gives null for one it does not know. The pointer
// leads into the static table, so the caller does not own it and may keep it.
const ExportFormat* FindExportFormat(std::string_view name) {
    for (const ExportFormat& format : ExportFormats())
        if (format.name == name) return &format;
    return nullptr;
}

std::string ExportFormatNames(std::string_view separator) {
    std::string names;
    // The separator goes before each name but the first, so none trails: with ", " the list starts
    // "c, gfx, bdf". The string_view is made a string because the two do not add up directly.
    for (const ExportFormat& format : ExportFormats())
        names += (names.empty() ? "" : std::string(separator)) + format.name;
    return names;
}

// Read from the option list instead of a flag of its own: in this table lvgl and lvgl-bin offer
// "no-kerning". Taking that option from an entry, or adding it to one, changes the answer here.
bool Kerns(const ExportFormat& format) {
    return std::find(format.options.begin(), format.options.end(), "no-kerning") !=
           format.options.end();
}

int DrawnAdvance(const ExportFormat& format, const UnicodeFont& font, int code) {
    // gfx and vlw bring a rule of their own; for the rest the glyph's advance stands, and a code
    // the font lacks advances 0.
    if (format.advance) return format.advance(font, code);
    const PlacedGlyph* glyph = font.Glyph(code);
    return glyph ? glyph->advance : 0;
}

UnicodeFont ImageMapToWrite(const FontMap& font, const std::vector<int>& codes,
                            ExportRequest& request, const CodeToUnicode& toUnicode,
                            std::vector<int>* undefined) {
    // Needs request.gfx.baselineRow set beforehand. Codes the page leaves undefined are reported
    // from this conversion only; the one for the marks below does not touch the list.
    UnicodeFont glyphs = FromFontMap(font, codes, request.gfx.baselineRow, toUnicode, undefined);
    // The name has to be in the font as well as in the request, since the bdf export looks at the
    // font alone.
    glyphs.name = request.name;
    // The header's marks are the whole map's, whichever codes go out.
    std::vector<int> marked;
    // The glyphs GlyphMarks is measured on, with '1' for a font without an 'A'. Codes outside the
    // map's range are left out, as it has no glyph for them.
    for (const int code : {'(', '1', 'A', 'g'})
        if (font.InRange(code)) marked.push_back(code);
    // Latin-1 instead of the caller's page: it keeps these four at their own code points, so code
    // 65 is U+0041, where MarksOf looks for 'A', whatever the page says. This overwrites any marks
    // the request already had.
    request.marks = MarksOf(
        BlanksAtCellTop(FromFontMap(font, marked, request.gfx.baselineRow, Latin1ToUnicode)));
    return glyphs;
}

std::string SourceFormatNames() {
    std::string names;
    // Having a reader is what makes an entry a source format: "c, gfx, u8g2, u8x8, lvgl" with the
    // table as it stands.
    for (const ExportFormat& format : ExportFormats())
        if (format.read) names += (names.empty() ? "" : ", ") + format.name;
    return names;
}

const ExportFormat* SourceFormatOf(const CSource& source) {
    // Other formats keep their bitmaps in arrays of bytes too.
    const ExportFormat* arrays = FindExportFormat("c");
    // read is tested before holds is called, because entries without a reader have no holds to
    // call. The first entry to claim the source wins, so table order settles a source that two
    // would accept.
    for (const ExportFormat& format : ExportFormats())
        if (format.read && &format != arrays && format.holds(source)) return &format;
    // Null when not even the plain byte arrays are found.
    return arrays->holds(source) ? arrays : nullptr;
}

std::optional<SourceFont> ReadSourceFont(const CSource& source, const std::string& name) {
    const ExportFormat* format = SourceFormatOf(source);
    // Nothing here means that no format knows the source; once one does, its reader's answer is
    // passed on as it is.
    if (!format) return std::nullopt;
    return format->read(source, name);
}

}  // namespace dotsmith
