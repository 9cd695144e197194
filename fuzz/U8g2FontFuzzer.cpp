// Any bytes as a u8g2 font, read straight and through its C source: the
// decoder must refuse or give glyphs, both ways alike; the glyphs fitted into
// a font must be sound; and what the encoder makes of that font must decode
// again. Inputs up to 1 MB, with a time and memory limit.
#include <memory>
#include <string>

#include "formats/Formats.h"
#include "formats/u8g2/U8g2Font.h"
#include "formats/u8g2/U8g2Source.h"
#include "fuzz/FuzzChecks.h"
#include "imagemap/CodeList.h"

using namespace dotsmith;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto font = std::make_unique<FontMap>();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    U8g2Glyphs decoded = DecodeU8g2(bytes);

    // The same bytes kept as the library keeps them, read back by the C reader.
    if (size > 0 && size < (64 << 10)) {
        const std::string source =
            U8g2CSource("f", "U8G2_FONT_SECTION", std::vector<std::uint8_t>(data, data + size), "");
        const CSource read = ReadCSource(source);
        fuzz::Require(read.initializers.size() == 1, "the string is one initializer");
        std::string text = read.initializers[0].text;
        if (bytes.back() == 0) text += '\0';  // the string's own NUL
        fuzz::Require(text == bytes, "the C string holds the bytes");
    }
    if (!decoded.error.empty()) return 0;

    // The font as it is, codes above 255 and big glyphs too, encodes and
    // decodes to the same glyphs, each cropped to its dots.
    UnicodeFont asIs;
    for (const PlacedGlyph& g : decoded.glyphs)
        if (!asIs.Glyph(g.code)) fuzz::Require(asIs.SetGlyph(g).empty(), "a decoded glyph is held");
    SetLineFromGlyphs(asIs);
    const U8g2Bytes again = EncodeU8g2(asIs);
    if (again.error.empty()) {
        const U8g2Glyphs back = DecodeU8g2(std::string(again.bytes.begin(), again.bytes.end()));
        fuzz::Require(back.error.empty() && back.glyphs.size() == asIs.Size(),
                      "a font as it is encodes and decodes");
        for (const PlacedGlyph& g : back.glyphs) {
            const PlacedGlyph* held = asIs.Glyph(g.code);
            fuzz::Require(held && held->advance == g.advance, "each glyph keeps its advance");
            const PlacedGlyph cropped = CroppedToInk(*held);
            fuzz::Require(cropped.Empty()
                              ? g.Empty()
                              : cropped.dots == g.dots && cropped.x == g.x && cropped.top == g.top,
                          "each glyph decodes as it was, cropped to its dots");
        }
    }

    const std::vector<PlacedGlyph>& glyphs = decoded.glyphs;
    *font = FontMap();
    font->SetDefaults();
    if (glyphs.empty() || !FitGlyphs(glyphs, std::nullopt, "f", *font).error.empty()) return 0;
    fuzz::CheckInvariants(*font);
    ExportRequest request;
    request.gfx.baselineRow = DefaultBaselineRow(*font, request.gfx.baselineWhy);
    const U8g2Bytes encoded = EncodeU8g2(
        ImageMapToWrite(*font, RangeCodes(*font), request, Latin1ToUnicode), request.marks);
    if (encoded.error.empty())
        fuzz::Require(
            DecodeU8g2(std::string(encoded.bytes.begin(), encoded.bytes.end())).error.empty(),
            "what the encoder writes decodes");
    return 0;
}
