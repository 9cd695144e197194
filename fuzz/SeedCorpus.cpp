// Writes the fuzzers' seed corpus: image maps that the writer makes, and
// malformed ones around them. Each reader seed starts with the 8 bytes of
// earlier font state that ReadImageMapFuzzer takes first. With a third
// folder, also large sources of the shapes that have broken readers: long
// comments, deep nesting, repeated declarations and a large array (made at
// fuzzing time rather than kept in the repository).
// With two more folders, also u8g2 fonts the encoder makes and PNG sheets
// of glyphs, each after the layout bytes its fuzzer takes first; with three
// more, BDF fonts, gzip data (fonts, and zeros that expand far past any
// font) and LVGL fonts, the export's and ones whose maps repeat; with one
// more, LVGL binary fonts of the same glyphs, kerned, at 1 and 8 bits.
//   seed_corpus <read folder> <edit folder> [<large source folder>
//               [<u8g2 folder> <sheet folder> [<bdf> <gzip> <lvgl folder>
//               [<lvgl binary folder>]]]]
#include <png.h>
#include <zlib.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "formats/Formats.h"
#include "formats/bdf/BdfDocument.h"
#include "formats/lvgl/LvglBinary.h"
#include "formats/lvgl/LvglFont.h"
#include "formats/u8g2/U8g2Font.h"
#include "imagemap/CodeList.h"
#include "imagemap/ImageMap.h"

using namespace dotsmith;

namespace {

const std::string kState("\x20\x10\x41\x5A\x00\x41\x03\x05", 8);

std::string Written(const FontMap& font) {
    std::ostringstream out;
    WriteImageMap(out, font);
    return out.str();
}

void Save(const std::string& folder, const std::string& name, const std::string& bytes) {
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}

// Each source seed starts with the 4 layout bytes SourceFontFuzzer takes first.
void SaveLargeSources(const std::string& folder) {
    const std::string layout("\x07\x07\x01\x41", 4);
    const std::string stated = "/* dotsmith: 8x8 codes 65-66 layout rows msb */\n";
    const auto repeat = [](const std::string& text, int times) {
        std::string all;
        for (int i = 0; i < times; ++i) all += text;
        return all;
    };
    Save(folder, "long-comment.c",
         layout + "/* " + std::string(60000, '7') + " */\nconst uint8_t f[] = {1};\n");
    Save(folder, "long-sentence.h",
         layout + "/* 8 x 8 dots, codes " + std::string(60000, 'x') + " measured from row */\n");
    Save(folder, "deep-nesting.c",
         layout + "const uint8_t f[] = " + std::string(20000, '{') + std::string(20000, '}') + ";");
    Save(folder, "repeated-equals.c", layout + repeat(")={}", 20000));
    Save(folder, "repeated-declarations.c", layout + repeat("const uint8_t a[] = {1};\n", 5000));
    Save(folder, "large-array.c",
         layout + stated + "const uint8_t f[] = {" + repeat("0x5A, ", 100000) + "};\n");
    Save(folder, "strings-and-characters.c",
         layout + "const char s[] = {\"\\x41\\101\\u00e9\" \"b\", 'c', '\\'', -1};\n" +
             repeat("\"\\\"\", ", 5000));
}

// Fonts of a few sizes, each code's dots its own.
std::unique_ptr<FontMap> Patterned(int width, int height, int first, int last) {
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    font->ApplySettings(width, height, first, last, 0);
    for (int code = first; code <= last; ++code)
        for (int column = 0; column < width; ++column)
            for (int row = 0; row < height; ++row)
                font->SetCell(code, column, row, (code * 3 + column * row) % 5 == 0);
    return font;
}

void SaveU8g2Fonts(const std::string& folder) {
    for (const auto& [width, height, first, last] :
         {std::tuple{6, 13, 32, 126}, std::tuple{8, 8, 0, 255}, std::tuple{16, 16, 65, 70}}) {
        const auto font = Patterned(width, height, first, last);
        ExportRequest request;
        request.gfx.baselineRow = height - 3;
        const U8g2Bytes encoded = EncodeU8g2(
            ImageMapToWrite(*font, RangeCodes(*font), request, Latin1ToUnicode), request.marks);
        Save(folder, "u8g2-" + std::to_string(width) + "x" + std::to_string(height),
             std::string(encoded.bytes.begin(), encoded.bytes.end()));
    }
}

// Sheets of 8 x 8 cells, 16 a row, at 1 and 2 pixels a dot.
void SaveSheets(const std::string& folder) {
    for (const int scale : {1, 2}) {
        const auto font = Patterned(8, 8, 32, 79);
        const int width = 16 * 8 * scale;
        const int height = 3 * 8 * scale;
        std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * height, 255);
        for (int code = 32; code <= 79; ++code)
            for (int column = 0; column < 8; ++column)
                for (int row = 0; row < 8; ++row)
                    if (font->Cell(code, column, row))
                        for (int y = 0; y < scale; ++y)
                            for (int x = 0; x < scale; ++x)
                                grey[static_cast<std::size_t>(((code - 32) / 16 * 8 + row) * scale +
                                                              y) *
                                         width +
                                     ((code - 32) % 16 * 8 + column) * scale + x] = 0;
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = width;
        image.height = height;
        image.format = PNG_FORMAT_GRAY;
        png_alloc_size_t size = 0;
        png_image_write_get_memory_size(image, size, 0, grey.data(), 0, nullptr);
        std::string png(size, '\0');
        png_image_write_to_memory(&image, png.data(), &size, 0, grey.data(), 0, nullptr);
        png.resize(size);
        // The layout bytes: 8 x 8, the scale, first code 32, threshold 128.
        const std::string layout{7, 7, static_cast<char>(scale - 1), 32, 127};
        Save(folder, "sheet-" + std::to_string(scale) + ".png", layout + png);
    }
}

std::string Gzipped(const std::string& text) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

void SaveBdfGzipAndLvgl(const std::string& bdf, const std::string& gzip, const std::string& lvgl,
                        const std::string& lvglBinary) {
    for (const auto& [width, height, first, last] :
         {std::tuple{6, 13, 32, 126}, std::tuple{16, 16, 65, 70}}) {
        const auto font = Patterned(width, height, first, last);
        const std::string name = std::to_string(width) + "x" + std::to_string(height);
        ExportRequest request;
        request.name = "seed";
        request.gfx.baselineRow = height - 3;
        request.asked = RangeCodes(*font);
        const UnicodeFont glyphs =
            ImageMapToWrite(*font, RangeCodes(*font), request, Latin1ToUnicode);
        const std::string text = WriteBdfDocument(glyphs);
        Save(bdf, name + ".bdf", text);
        Save(gzip, name + ".bdf.gz", Gzipped(text));
        std::string lvglError;
        std::string lvglText =
            ExportLvgl(glyphs, "seed", LvglDescription(glyphs, request.asked), lvglError);
        Save(lvgl, name + ".c", lvglText);
        // The same font with its one map given again and again.
        const std::string opening = "cmaps[] =\n{\n";
        const std::size_t maps = lvglText.find(opening) + opening.size();
        const std::size_t end = lvglText.find("\n};", maps);
        const std::string map = lvglText.substr(maps, end - maps) + ",\n";
        std::string repeated;
        for (int i = 0; i < 200; ++i) repeated += map;
        Save(lvgl, name + "-repeated-maps.c",
             lvglText.substr(0, maps) + repeated + lvglText.substr(end));
        // Kerned, as pairs and as classes, its advances finer than a dot.
        UnicodeFont kerned = FromFontMap(*font, RangeCodes(*font), height - 3, Latin1ToUnicode);
        for (int code = first; code < last; ++code) {
            PlacedGlyph g = *kerned.Glyph(code);
            g.fineAdvance = g.advance * kAdvanceParts - code % 8;
            kerned.SetGlyph(g);
        }
        // A few pairs go as pairs; each of sixteen glyphs against every other, as classes.
        UnicodeFont everyPair = kerned;
        for (int left = first; left < last && left < first + 16; ++left) {
            kerned.kerning.Set(left, left + 1, -1 - left % 40);
            for (int right = first; right <= last && right < first + 16; ++right)
                everyPair.kerning.Set(left, right, -20);
        }
        std::string error;
        Save(lvgl, name + "-kerned-pairs.c", ExportLvgl(kerned, "seed", "kerned", error));
        Save(lvgl, name + "-kerned-classes.c", ExportLvgl(everyPair, "seed", "kerned", error));
        // In grey, its glyphs compressed: each glyph's dots a level of its own.
        UnicodeFont grey = kerned;
        grey.depth = 4;
        for (int code = first; code <= last; ++code) {
            PlacedGlyph g = *grey.Glyph(code);
            for (std::size_t i = 0; i < g.dots.size(); ++i)
                g.dots[i] = static_cast<std::uint8_t>(g.dots[i] * (1 + (code + i / 3) % 15));
            grey.SetGlyph(g);
        }
        Save(lvgl, name + "-grey-compressed.c", ExportLvgl(grey, "seed", "grey", error, true));
        Save(bdf, name + "-kerned.bdf", WriteBdfDocument(kerned));
        if (lvglBinary.empty()) continue;
        UnicodeFont eightBits = everyPair;
        eightBits.depth = 8;
        for (const auto& [code, glyph] : everyPair.Glyphs()) {
            PlacedGlyph g = glyph;
            for (std::size_t i = 0; i < g.dots.size(); ++i)
                g.dots[i] = static_cast<std::uint8_t>(g.dots[i] ? 255 : i * 37 % 256);
            eightBits.SetGlyph(g);
        }
        for (const auto& [font, kind] :
             {std::pair{&kerned, "pairs"}, {&everyPair, "classes"}, {&eightBits, "grey"}})
            Save(lvglBinary, name + "-" + kind + ".bin",
                 WriteLvglBinary(*font, LvglPlainCoding(), error));
    }
    Save(bdf, "huge-boxes.bdf",
         "STARTFONT 2.1\nFONTBOUNDINGBOX 2000 250 0 0\nCHARS 2\nSTARTCHAR a\nENCODING 65\n"
         "BBX 2000 250 0 0\nBITMAP\nENDCHAR\nSTARTCHAR b\nENCODING 66\nBBX 8 1 0 0\nBITMAP\n"
         "FF\nENDCHAR\nENDFONT\n");
    Save(gzip, "expanding-zeros.gz", Gzipped(std::string(20u << 20, '\0')));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3 && argc != 4 && argc != 6 && argc != 9 && argc != 10) return 2;
    const std::string read = argv[1];
    const std::string edit = argv[2];
    auto font = std::make_unique<FontMap>();

    font->SetDefaults();
    font->ApplySettings(3, 10, 65, 66, 0);
    font->ToggleCell(0, 0);
    font->ToggleCell(0, 9);
    font->ToggleCell(1, 4);
    const std::string example = Written(*font);
    Save(read, "worked-example.imp", kState + example);

    font->ApplySettings(1, 1, 65, 65, 0);
    font->ToggleCell(0, 0);
    Save(read, "single-dot.imp", kState + Written(*font));

    font->SetDefaults();
    Save(read, "defaults.imp", kState + Written(*font));

    Save(read, "no-header.imp", kState + "FONT  DATA  $01\r\n");
    Save(read, "header-out-of-range.imp", kState + "' 40, 8, 0, 300\r\n");
    Save(read, "partial-header.imp", kState + "' 5\n      DATA  $1F\n");
    Save(read, "short-lines.imp", kState + "' 8, 8, 0, 2\r\nFONT\r\n\r\nDATA $\r\n");
    Save(read, "long-line.imp",
         kState + "' 32, 32, 0, 1\r\nFONT  DATA " + std::string(3000, '$') + "\r\n");
    Save(read, "missing-tokens.imp", kState + "' 3, 10, 65, 66\nFONT  DATA  $02, $01, $20\n");
    Save(read, "wide-tokens.imp", kState + "' 2, 16, 0, 0\nFONT  DATA  $1FFFF, -0x3, 0xZZ, +7\n");

    // The editing fuzzer's input: operation bytes with big-endian integers.
    Save(edit, "toggle-and-invert.bin",
         std::string("\x00\x00\x00\x00\x01\x00\x00\x00\x02\x02", 10));
    Save(edit, "settings.bin",
         std::string(
             "\x04\x00\x00\x00\x05\x00\x00\x00\x07\x00\x00\x00\x20\x00\x00\x00\x7F\x00\x00\x00\x01"
             "\x03\x00\x00\x00\x41\x02",
             27));
    if (argc >= 4) SaveLargeSources(argv[3]);
    if (argc >= 6) {
        SaveU8g2Fonts(argv[4]);
        SaveSheets(argv[5]);
    }
    if (argc >= 9) SaveBdfGzipAndLvgl(argv[6], argv[7], argv[8], argc == 10 ? argv[9] : "");
    return 0;
}
