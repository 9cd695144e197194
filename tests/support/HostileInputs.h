// Files that have broken font readers before: long comments, repeated
// declarations, huge arrays, endless streams and values a reader could
// misread. Each is made in a test's own folder; the FIFO's writer is started
// and stopped by the test.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace dotsmith::testing {

// Writes "0x00, " into a FIFO for as long as a reader keeps it open: from
// when one opens it (within 30 s) until it closes it or the writer is destroyed.
class EndlessFifoWriter {
public:
    explicit EndlessFifoWriter(std::string path) : path_(std::move(path)) {
        signal(SIGPIPE, SIG_IGN);  // a reader that stops reading ends the writer
        thread_ = std::thread([this] { Write(); });
    }
    ~EndlessFifoWriter() {
        stop_ = true;
        thread_.join();
    }

private:
    void Write() {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        int fd = -1;
        while (!stop_ && fd < 0 && Clock::now() < deadline) {
            fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // ENXIO until a reader
            if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const std::string chunk = [] {
            std::string text;
            for (int i = 0; i < 4096; ++i) text += "0x00, ";
            return text;
        }();
        while (fd >= 0 && !stop_) {
            if (write(fd, chunk.data(), chunk.size()) >= 0) continue;
            if (errno != EAGAIN) break;  // EPIPE: the reader is gone
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (fd >= 0) close(fd);
    }

    std::string path_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

struct MadeInput {
    std::string path;
    std::shared_ptr<EndlessFifoWriter> writer;  // for a FIFO, while the test reads it
};

struct HostileInput {
    std::string name;
    std::function<MadeInput(const std::string& folder)> make;
    std::string says;  // part of the error; empty when the font reads
};

// What the inputs that read give: three glyphs of 8 x 1, codes 65 to 67,
// each the bits of its own code.
inline const char* const kLiteralsImageMap =
    "' 8, 1, 65, 67\r\n"
    "FONT  DATA  $00, $01, $00, $00, $00, $00, $00, $01\r\n"
    "      DATA  $00, $01, $00, $00, $00, $00, $01, $00\r\n"
    "      DATA  $00, $01, $00, $00, $00, $00, $01, $01\r\n";

inline MadeInput WriteText(const std::string& folder, const std::string& name,
                           const std::string& text) {
    const std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return {path, nullptr};
}

// Compresses what more() gives, piece after piece until it gives an empty
// piece, as one zlib stream (gzip's when gzip): a large input is never held
// whole, so the test process stays small for the programs it starts.
inline std::string Deflated(const std::function<std::string()>& more, bool gzip) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, (gzip ? 16 : 0) + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out;
    char buffer[1 << 16];
    for (std::string piece = more();; piece = more()) {
        const bool last = piece.empty();
        stream.next_in = reinterpret_cast<Bytef*>(piece.data());
        stream.avail_in = static_cast<uInt>(piece.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
        if (last) break;
    }
    deflateEnd(&stream);
    return out;
}

// The text, then count zero bytes, as one gzip member.
inline std::string GzippedWithZeros(const std::string& text, std::size_t count) {
    bool started = false;
    return Deflated(
        [&]() -> std::string {
            if (!started) {
                started = true;
                return text;
            }
            const std::size_t piece = std::min<std::size_t>(count, 1 << 20);
            count -= piece;
            return std::string(piece, '\0');
        },
        true);
}

// A grey PNG of width x height, every pixel white but those dark(x, y) names
// (any callable, inlined: a sheet holds millions of pixels), its chunks after
// the header given by extra (each "type" + data).
template <typename Dark>
std::string PngOf(int width, int height, const Dark& dark, const std::vector<std::string>& extra) {
    const auto bigEndian = [](std::uint32_t value) {
        std::string out;
        for (int shift = 24; shift >= 0; shift -= 8)
            out += static_cast<char>(value >> shift & 0xFF);
        return out;
    };
    const auto chunk = [&](const std::string& typeAndData) {
        return bigEndian(static_cast<std::uint32_t>(typeAndData.size() - 4)) + typeAndData +
               bigEndian(static_cast<std::uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()),
                         static_cast<uInt>(typeAndData.size()))));
    };
    int y = 0;
    const std::string packed = Deflated(
        [&]() -> std::string {
            if (y == height) return "";
            std::string row(static_cast<std::size_t>(width) + 1, '\xff');
            row[0] = '\0';  // no filter
            for (int x = 0; x < width; ++x)
                if (dark(x, y)) row[static_cast<std::size_t>(x) + 1] = '\0';
            ++y;
            return row;
        },
        false);
    std::string png = "\x89PNG\r\n\x1a\n";
    png += chunk("IHDR" + bigEndian(static_cast<std::uint32_t>(width)) +
                 bigEndian(static_cast<std::uint32_t>(height)) + std::string("\x08\0\0\0\0", 5));
    for (const std::string& more : extra) png += chunk(more);
    return png + chunk("IDAT" + packed) + chunk("IEND");
}

// A BDF of count glyphs, each declaring the box bbx and holding rows (each
// row a line); chars is what the CHARS line declares.
inline std::string BdfOf(long long chars, int count, const std::string& bbx,
                         const std::string& rows) {
    std::string text =
        "STARTFONT 2.1\nFONT hostile\nSIZE 8 75 75\nFONTBOUNDINGBOX 8 1 0 0\nCHARS " +
        std::to_string(chars) + "\n";
    for (int i = 0; i < count; ++i)
        text += "STARTCHAR g\nENCODING " + std::to_string(65 + i % 3) +
                "\nSWIDTH 500 0\nDWIDTH 8 0\nBBX " + bbx + "\nBITMAP\n" + rows + "ENDCHAR\n";
    return text + "ENDFONT\n";
}

// text with the first of what replaced by with.
inline std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    return text.replace(text.find(what), what.size(), with);
}

// An LVGL font of codes 65 to 67, each 8 x 1 dots holding its own code,
// whose character map is given again and again.
inline std::string LvglWithRepeatedMaps(const std::string& stated, int repeats) {
    std::string text = stated +
                       "static const uint8_t glyph_bitmap[] = {0x41, 0x42, 0x43};\n"
                       "static const lv_font_fmt_txt_glyph_dsc_t glyph_dsc[] = {\n"
                       "    {.bitmap_index = 0, .adv_w = 0, .box_w = 0, .box_h = 0},\n";
    for (int i = 0; i < 3; ++i)
        text += "    {.bitmap_index = " + std::to_string(i) +
                ", .adv_w = 128, .box_w = 8, .box_h = 1, .ofs_x = 0, .ofs_y = 0},\n";
    text += "};\nstatic const lv_font_fmt_txt_cmap_t cmaps[] = {\n";
    for (int i = 0; i < repeats; ++i)
        text +=
            "    {.range_start = 65, .range_length = 3, .glyph_id_start = 1, .unicode_list = "
            "NULL, .glyph_id_ofs_list = NULL, .list_length = 0, .type = "
            "LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY},\n";
    return text +
           "};\nstatic const lv_font_fmt_txt_dsc_t font_dsc = {.glyph_bitmap = glyph_bitmap, "
           ".glyph_dsc = glyph_dsc, .cmaps = cmaps, .cmap_num = " +
           std::to_string(repeats) +
           ", .bpp = 1};\nconst lv_font_t hostile = {.line_height = 1, .base_line = 0, "
           ".dsc = &font_dsc};\n";
}

// A TFT_eSPI smooth font's header stating count glyphs, then the records
// of records glyphs (codes from first up, width x height dots each), then
// rest: the numbers big-endian.
inline std::string VlwOf(std::uint32_t count, std::uint32_t records, std::uint32_t first,
                         std::uint32_t width, std::uint32_t height, const std::string& rest) {
    std::string bytes;
    const auto number = [&bytes](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>(value >> shift & 0xFF);
    };
    for (const std::uint32_t field : {count, 11u, 16u, 0u, 12u, 4u}) number(field);
    for (std::uint32_t i = 0; i < records; ++i)
        for (const std::uint32_t field : {first + i, height, width, 8u, 10u, 0u, 0u}) number(field);
    return bytes + rest;
}

// An LVGL binary font of codes 65 to 67 whose glyph table is glyfBytes
// long, zeros after its name, and whose loca gives glyph 2 (B) the offset
// given: each table its size and name first, numbers little-endian.
inline std::string LvglBinaryWithOffset(std::uint32_t offsetOfB, std::size_t glyfBytes) {
    const auto u16 = [](unsigned v) { return std::string{char(v & 0xFF), char(v >> 8 & 0xFF)}; };
    const auto u32 = [&](std::uint32_t v) { return u16(v & 0xFFFF) + u16(v >> 16); };
    // version, 3 tables, size, ascent 1, descent 0, ..., 32-bit offsets, 8-bit
    // ids, whole advances, 1 bit a pixel, fields of 4, 4 and 8 bits, plain.
    std::string head = u32(48) + "head" + u32(1) + u16(3) + u16(1) + u16(1) + u16(0) + u16(1) +
                       u16(0) + u16(0) + u16(0) + u16(1) + u16(0) + u16(0) +
                       std::string{1, 0, 0, 1, 4, 4, 8, 0, 0, 0} + u16(0) + u16(0);
    // One map of the three codes, glyph ids from 1.
    const std::string cmap =
        u32(28) + "cmap" + u32(1) + u32(0) + u32(65) + u16(3) + u16(1) + u16(3) + std::string{2, 0};
    const std::string loca = u32(28) + "loca" + u32(4) + u32(8) + u32(8) + u32(offsetOfB) + u32(8);
    return head + cmap + loca + u32(static_cast<std::uint32_t>(glyfBytes)) + "glyf" +
           std::string(glyfBytes - 8, '\0');
}

inline std::vector<HostileInput> HostileInputs() {
    const std::string stated = "/* dotsmith: 8x1 codes 65-67 layout rows msb */\n";
    const auto font = [stated](const std::string& values) {
        return stated + "const uint8_t f[] = {" + values + "};\n";
    };
    const std::string literals = font(R"('A', 0x42, '\x43')");
    const auto text = [](std::string name, std::function<std::string()> content) {
        return [name, content](const std::string& folder) {
            return WriteText(folder, name, content());
        };
    };
    const std::string gfx =
        "const uint8_t TinyBitmaps[] = {0x69, 511};\n"
        "const GFXglyph TinyGlyphs[] = {{0, 4, 4, 5, 0, -4}};\n"
        "const GFXfont Tiny = {(uint8_t *)TinyBitmaps, (GFXglyph *)TinyGlyphs, 65, 65, 8};\n";
    // The u8g2 export of the literals' font, the high byte of its Unicode
    // table's place and the length of B's entry given.
    const auto u8g2 = [](const std::string& unicodeHigh, const std::string& lengthOfB) {
        return R"(const uint8_t f[46] = "\3\0\3\2\3\1\2\1\5\7\1\1\0\1\0\1\0\0\0\0\0)" +
               unicodeHigh + R"(\21A\5\177\214\64B)" + lengthOfB +
               R"(~\214\60C\5\177\214P\0\0\0\4\377\377\0";)" + "\n";
    };
    // An LVGL font of the literals' codes whose one character map is given;
    // a sparse one when list holds the codes' offsets.
    const auto lvgl = [](const std::string& start, const std::string& length,
                         const std::string& firstId, const std::string& list) {
        const bool sparse = !list.empty();
        return "static const uint8_t bitmap[] = {0xFE, 0xFC, 0xFE};\n"
               "static const lv_font_fmt_txt_glyph_dsc_t glyphs[] = {{.bitmap_index = 0},\n"
               "    {.bitmap_index = 0, .adv_w = 128, .box_w = 7, .box_h = 1, .ofs_x = 1},\n"
               "    {.bitmap_index = 1, .adv_w = 128, .box_w = 6, .box_h = 1, .ofs_x = 1},\n"
               "    {.bitmap_index = 2, .adv_w = 128, .box_w = 7, .box_h = 1, .ofs_x = 1}};\n"
               "static const uint16_t list[] = {" +
               (sparse ? list : "0") +
               "};\n"
               "static const lv_font_fmt_txt_cmap_t cmaps[] = {{\n"
               "    .range_start = " +
               start + ", .range_length = " + length + ", .glyph_id_start = " + firstId +
               ", .unicode_list = " + (sparse ? "list" : "NULL") +
               ", .list_length = " + (sparse ? "3" : "0") + ", .type = " +
               (sparse ? "LV_FONT_FMT_TXT_CMAP_SPARSE_TINY" : "LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY") +
               "}};\n"
               "static const lv_font_fmt_txt_dsc_t dsc = {.glyph_bitmap = bitmap, "
               ".glyph_dsc = glyphs, .cmaps = cmaps, .cmap_num = 1, .bpp = 1};\n"
               "const lv_font_t lit = {.line_height = 1, .base_line = 0, .dsc = &dsc};\n";
    };
    // That font (codes 65 to 67 as glyphs 1 to 3) kerned by tables, which the
    // descriptor names by fields.
    const auto kerned = [=](const std::string& tables, const std::string& fields) {
        return Replaced(Replaced(lvgl("65", "3", "1", ""), "static const lv_font_fmt_txt_dsc_t",
                                 tables + "static const lv_font_fmt_txt_dsc_t"),
                        ".bpp = 1}", ".bpp = 1, " + fields + "}");
    };
    const auto pairs = [=](const std::string& ids, const std::string& count) {
        return kerned("static const uint8_t ids[] = {" + ids +
                          "};\nstatic const int8_t values[] = {-8, -8};\n"
                          "static const lv_font_fmt_txt_kern_pair_t kern = {.glyph_ids = ids, "
                          ".values = values, .pair_cnt = " +
                          count + ", .glyph_ids_size = 0};\n",
                      ".kern_dsc = &kern, .kern_scale = 16, .kern_classes = 0");
    };
    const auto classes = [=](const std::string& left, const std::string& values) {
        return kerned("static const uint8_t left[] = {" + left +
                          "};\nstatic const uint8_t right[] = {0, 0, 1, 1};\n"
                          "static const int8_t values[] = {" +
                          values +
                          "};\nstatic const lv_font_fmt_txt_kern_classes_t kern = {"
                          ".class_pair_values = values, .left_class_mapping = left, "
                          ".right_class_mapping = right, .left_class_cnt = 2, "
                          ".right_class_cnt = 1};\n",
                      ".kern_dsc = &kern, .kern_scale = 16, .kern_classes = 1");
    };
    const auto binary = [](std::string name, std::function<std::string()> content) {
        return [name, content](const std::string& folder) {
            return WriteText(folder, name, content());
        };
    };
    return {
        {"BdfBoxesOfTwoThousandDots",
         text("boxes.bdf", [] { return BdfOf(20000, 20000, "2000 250 0 0", ""); }),
         "line 10: BBX 2000 x 250: glyphs of at most 255 x 255 dots are read"},
        {"BdfBoxesBeyondTheirRows",
         text("rowless.bdf", [] { return BdfOf(20000, 20000, "255 255 0 0", ""); }),
         "bytes of bitmaps, more than the file's"},
        {"BdfCountOfAMillionGlyphs",
         text("count.bdf", [] { return BdfOf(1000000, 3, "8 1 0 0", "00\n"); }),
         "line 5: CHARS 1000000, but the file holds 3 glyphs"},
        {"BdfBoxOfAHundredThousand",
         text("wide.bdf", [] { return BdfOf(1, 1, "100000 100000 0 0", ""); }),
         "line 10: BBX 100000 x 100000"},
        // A keyword after a blank is checked as any other.
        {"BdfBoxAfterABlank",
         text("blank.bdf",
              [] {
                  std::string text = BdfOf(1, 1, "8 1 0 0", "00\n");
                  return text.replace(text.find("BBX"), 11, " BBX 40000 40000 0 0");
              }),
         "line 10: BBX 40000 x 40000: glyphs of at most 255 x 255 dots are read"},
        {"BdfPlaceAfterATab",
         text("tab.bdf",
              [] {
                  std::string text = BdfOf(1, 1, "8 1 0 0", "00\n");
                  return text.replace(text.find("BBX"), 11, "\tBBX 8 8 2000000000 0");
              }),
         "line 10: BBX places the glyph 2000000000 dots from its origin, more than 1024"},
        // What a reader could pass over in silence, named with its place.
        {"BdfGlyphWithoutEncoding",
         text("unencoded.bdf",
              [] { return Replaced(BdfOf(3, 3, "8 1 0 0", "00\n"), "ENCODING 65\n", ""); }),
         "line 12, column 1: the glyph that STARTCHAR on line 6 began has no ENCODING"},
        {"BdfKeywordInLowerCase",
         text("lower.bdf", [] { return Replaced(BdfOf(3, 3, "8 1 0 0", "00\n"), "BBX", "bbx"); }),
         "line 10, column 1: 'bbx' is no keyword: BDF's are in upper case (BBX)"},
        // Grey rows hold four bits a dot: "00" is two dots of a box of eight.
        {"BdfGreyRowsShortForTheDepth",
         text("grey-short.bdf",
              [] {
                  return Replaced(BdfOf(3, 3, "8 1 0 0", "00\n"), "SIZE 8 75 75", "SIZE 8 75 75 4");
              }),
         "line 12, column 1: a row of 2 hexadecimal digits, where the box needs 8"},
        {"BdfDepthBeyondAnyNumber",
         text("deep.bdf",
              [] {
                  return Replaced(BdfOf(3, 3, "8 1 0 0", "00\n"), "SIZE 8 75 75",
                                  "SIZE 8 75 75 99999999999999999999");
              }),
         "line 3, column 14: SIZE's fourth number is the bits a pixel, 1, 2, 4 or 8, not "
         "'99999999999999999999'"},
        {"BdfRowBeyondTheBox",
         text("rows.bdf",
              [] {
                  return Replaced(BdfOf(3, 3, "8 1 0 0", "00\n"), "00\nENDCHAR", "00\n00\nENDCHAR");
              }),
         "line 13, column 1: '00' after the glyph's 1 rows, where ENDCHAR belongs"},
        {"BdfBoxAfterItsRows",
         text("late.bdf",
              [] {
                  return Replaced(BdfOf(3, 3, "8 1 0 0", "00\n"), "00\nENDCHAR",
                                  "00\nBBX 8 2 0 0\nENDCHAR");
              }),
         "line 13, column 1: a second BBX in the glyph"},
        {"BdfTwoEncodings",
         text("twice.bdf",
              [] {
                  return Replaced(BdfOf(3, 3, "8 1 0 0", "00\n"), "ENCODING 65\n",
                                  "ENCODING 65\nENCODING 66\n");
              }),
         "line 8, column 1: a second ENCODING in the glyph (the first is on line 7)"},
        {"BdfTwoFontsJoined",
         text("joined.bdf",
              [] { return BdfOf(3, 3, "8 1 0 0", "00\n") + BdfOf(3, 3, "8 1 0 0", "00\n"); }),
         "line 31, column 1: text after ENDFONT"},
        {"BdfSurrogateCode",
         text("surrogate.bdf",
              [] {
                  return Replaced(BdfOf(3, 3, "8 1 0 0", "00\n"), "ENCODING 65", "ENCODING 55296");
              }),
         "line 7, column 1: ENCODING 55296 is U+D800, a surrogate: no character"},
        {"BdfVerticalMetricsOnly",
         text("vertical.bdf",
              [] {
                  return Replaced(BdfOf(3, 3, "8 1 0 0", "00\n"), "FONT hostile",
                                  "METRICSSET 2\nFONT hostile");
              }),
         "line 2, column 1: METRICSSET 2"},
        // One line of 15 MB of short words, then a fault: the reader gets
        // there without splitting the line.
        {"BdfCommentOfFifteenMegabytesOfWords",
         text("words.bdf",
              [] {
                  std::string words = "COMMENT";
                  while (words.size() < (15u << 20)) words += " x";
                  return "STARTFONT 2.1\n" + words + "\nstartchar A\n";
              }),
         "line 3, column 1: 'startchar' is no keyword: BDF's are in upper case (STARTCHAR)"},
        // 15 MB of lines ended by a lone CR, as old Macintosh files are.
        {"BdfOfFifteenMegabytesOfCrLines",
         text("cr.bdf",
              [] {
                  std::string text = "STARTFONT 2.1\r";
                  while (text.size() < (15u << 20)) text += "COMMENT\r";
                  return text + "CHARS 0\rENDFONT\rENDFONT\r";
              }),
         "column 1: text after ENDFONT"},
        // A PCF's magic, then zeros: compressed a thousand times, it would
        // grow far past any font when inflated.
        {"GzipOfThirtyTwoMegabytes",
         binary("zeros.pcf.gz",
                [] {
                    return GzippedWithZeros(
                        "\x01"
                        "fcp",
                        32u << 20);
                }),
         "larger than 16 MB once uncompressed"},
        {"GzipCutShort",
         binary("cut.pcf.gz",
                [] {
                    const std::string whole = GzippedWithZeros(
                        "\x01"
                        "fcp",
                        4096);
                    return whole.substr(0, whole.size() / 2);
                }),
         "the gzip data is damaged"},
        // 32 M pixels in 40 KB: codes 65 to 67 drawn at its top left, as the
        // sheet's own record lays them out.
        {"SheetOfThirtyTwoMegapixels",
         binary("sheet.png",
                [] {
                    return PngOf(
                        8192, 4096,
                        [](int x, int y) {
                            return y == 0 && x < 24 && ((65 + x / 8) >> (7 - x % 8) & 1);
                        },
                        {std::string("tEXtDotsmith sheet\0cell 8x1 scale 1 gap 0 first 65", 50)});
                }),
         ""},
        // LVGL binary fonts whose numbers lie: a glyph's place far past its
        // table, and a head that states a size far past the file.
        {"LvglBinaryOffsetPastFifteenMegabytes",
         binary("offset.bin", [] { return LvglBinaryWithOffset(0xFFFFFFF0u, 15u << 20); }),
         "glyf: glyph 1: its data from byte 8 to 4294967280 lies outside the table's 15728640"},
        {"LvglBinaryHeadBeyondItsFile",
         binary("head.bin",
                [] {
                    std::string file = LvglBinaryWithOffset(8, 16);
                    file.replace(0, 3, std::string{char(0xF0), char(0xFF), char(0xFF)});
                    return file;
                }),
         "head: its size 16777200 is not 48 to the"},
        {"LvglMapsRepeatedForAMegabyte",
         text("maps.c", [=] { return LvglWithRepeatedMaps(stated, 9000); }), ""},
        {"LongCommentOfDigits",
         text("digits.h", [=] { return "/* " + std::string(60000, '7') + " */\n" + literals; }),
         ""},
        {"LongSentence",
         text("sentence.h",
              [=] {
                  return "/* 8 x 8 dots, codes " + std::string(60000, 'x') + " */\n" + literals;
              }),
         ""},
        {"RepeatedEmptyDeclarations",
         text("repeated.c",
              [] {
                  std::string text;
                  for (int i = 0; i < 64000; ++i) text += ")={}";
                  return text;
              }),
         "not a font: its text holds none of the fonts looked for"},
        {"DeepNesting",
         text("nested.c",
              [=] {
                  return stated + "const uint8_t f[] = " + std::string(100000, '{') +
                         std::string(100000, '}') + ";";
              }),
         "f: 0 bytes are 0 glyphs of 1 bytes and 0 bytes over"},
        {"SixteenMegabyteArray",
         text("huge.c",
              [=] {
                  std::string values;
                  while (values.size() < (16u << 20) - 200) values += "0x5A, ";
                  return font(values);
              }),
         "glyphs for the 3 codes its comment names"},
        {"FontAfterFifteenMegabytesOfComment",
         text("commented.c",
              [=] { return "/*" + std::string(15u << 20, ' ') + "*/\n" + literals; }),
         ""},
        {"GigabyteOfZeros",  // sparse: nothing is written but its size
         [](const std::string& folder) {
             const std::string path = folder + "/zeros.bin";
             std::ofstream(path, std::ios::binary).close();
             if (truncate(path.c_str(), 1LL << 30) != 0) return MadeInput{"", nullptr};
             return MadeInput{path, nullptr};
         },
         "larger than 16 MB: not a font this program reads"},
        {"EndlessFifo",
         [](const std::string& folder) {
             const std::string path = folder + "/endless.c";
             mkfifo(path.c_str(), 0600);
             return MadeInput{path, std::make_shared<EndlessFifoWriter>(path)};
         },
         "larger than 16 MB: not a font this program reads"},
        {"CharacterLiterals", text("literals.c", [=] { return literals; }), ""},
        {"MinusAndOctalNine", text("minus.c", [=] { return font("-09, 0x42, 0x43"); }),
         "f: line 2, column 23: '09' is no octal number (a leading 0 makes it octal)"},
        {"NegativeByte", text("negative.c", [=] { return font("0x41, -1, 0x43"); }),
         "f: line 2, column 28: value 2 (-1) is not a byte"},
        {"Expression", text("shift.c", [=] { return font("1<<7, 0x42, 0x43"); }),
         "f: line 2, column 23: '<' where a comma was expected"},
        {"GfxBitmapAbove255", text("gfx.h", [=] { return gfx; }),
         "TinyBitmaps: line 1, column 38: value 2 (511) is not a byte"},
        // GNU Unifont's .hex: one glyph for 15 MB, and one line of 15 MB.
        {"HexGlyphRepeatedForFifteenMegabytes",
         text("repeated.hex",
              [] {
                  const std::string line = "0041:" + std::string(32, 'F') + "\n";
                  std::string text;
                  while (text.size() < (15u << 20)) text += line;
                  return text;
              }),
         "line 2, column 1: U+0041 is given twice"},
        {"HexLineOfFifteenMegabytes",
         text("long.hex", [] { return "0041:" + std::string(15u << 20, '0') + "\n"; }),
         "line 1, column 6: 15728640 digits: a glyph takes 32, 64, 96 or 128"},
        // A u8g2 header, then entries of 'A' for 15 MB: the 8-bit table is bounded.
        {"U8g2StringOfFifteenMegabytes",
         text("u8g2.c",
              [] {
                  return R"(const uint8_t f[] = "\137\0\3\2\3\4\3\5\4\5\15\0\376\11\376\12)"
                         R"(\377\1\0\0\0\0\0)" +
                         std::string(15u << 20, 'A') + "\";\n";
              }),
         "f: more than 256 glyphs in its 8-bit table"},
        // Sources whose tables lie: each read would drop glyphs or misplace them.
        {"CArrayBaselineBelowTheCell",
         text("baseline.c",
              [=] {
                  return "/* dotsmith: 8x1 codes 65-67 layout rows msb baseline 1000 */\n"
                         "const uint8_t f[] = {0x41, 0x42, 0x43};\n";
              }),
         "f: its comment states baseline row 1000, outside the cell's rows 0 to 0"},
        {"U8g2UnicodeTablePastTheEnd", text("unicode.c", [=] { return u8g2("\\1", "\\5"); }),
         "f: its header places its Unicode table at byte 296, past its end at byte 45"},
        {"U8g2EntryOfLengthZero", text("jump.c", [=] { return u8g2("\\0", "\\0"); }),
         "f: its 8-bit table ends at byte 28 (an entry of length 0), but its Unicode table "
         "starts at byte 40: the bytes between are never read"},
        {"LvglRangeBeyondUnicode", text("beyond.c", [=] { return lvgl("0x110000", "3", "1", ""); }),
         "lit: cmaps: line 8, column 20: range_start 1114112 is no code point"},
        {"LvglRangeNegative", text("negative.c", [=] { return lvgl("-65", "3", "1", ""); }),
         "lit: cmaps: line 8, column 20: range_start -65 is no code point"},
        {"LvglRangeOfNoCodes", text("empty.c", [=] { return lvgl("65", "0", "1", ""); }),
         "lit: cmaps: line 8, column 40: range_length 0 holds no code"},
        {"LvglFirstIdReserved", text("reserved.c", [=] { return lvgl("65", "3", "0", ""); }),
         "lit: cmaps: line 8, column 61: glyph_id_start 0 is LVGL's reserved glyph"},
        {"LvglSparseListOfZeros", text("zeros.c", [=] { return lvgl("65", "3", "1", "0, 0, 0"); }),
         "lit: list: value 2 (0) does not follow 0 upwards, as LVGL's search of the list needs"},
        {"LvglSparseListUnsorted",
         text("unsorted.c", [=] { return lvgl("65", "3", "1", "0, 2, 1"); }),
         "lit: list: value 3 (1) does not follow 2 upwards, as LVGL's search of the list needs"},
        {"LvglSparseListBeyondItsRange",
         text("beyond.c", [=] { return lvgl("65", "3", "1", "0, 1, 3"); }),
         "lit: list: value 3 (3) lies beyond the map's range_length 3"},
        {"LvglKernPairPastTheGlyphs", text("past.c", [=] { return pairs("1, 2, 1, 4", "2"); }),
         "lit: ids: pair 2 (1, 4): glyph 4 is none of glyph_dsc's 4 ids (0 counting) but the "
         "reserved 0"},
        {"LvglKernPairCountBeyondItsIds", text("count.c", [=] { return pairs("1, 2, 1, 3", "3"); }),
         "pair_cnt 3 pairs, but ids holds 4 ids"},
        {"LvglKernPairsOutOfOrder", text("order.c", [=] { return pairs("2, 1, 1, 3", "2"); }),
         "lit: ids: pair 2 (1, 3) does not follow (2, 1) upwards, as LVGL's search of the pairs "
         "needs"},
        {"LvglKernClassBeyondItsCount",
         text("class.c", [=] { return classes("0, 1, 3, 0", "-8, -4"); }),
         "lit: left: value 3 (3) is no class of the 2 its count gives"},
        {"LvglKernClassesForFewerGlyphs",
         text("short.c", [=] { return classes("0, 1", "-8, -4"); }),
         "lit: left holds 2 classes, but LVGL looks one up for each of glyph_dsc's 4 ids (0 "
         "counting)"},
        {"LvglKernClassValuesTooFew", text("values.c", [=] { return classes("0, 1, 2, 0", "-8"); }),
         "right_class_cnt 1 values, but values holds 1"},
        {"GfxOffsetBeyondItsByte",
         text("offset.h",
              [] {
                  return "const uint8_t TinyBitmaps[] = {0x69, 0xF9};\n"
                         "const GFXglyph TinyGlyphs[] = {{0, 4, 4, 5, 200, -4}};\n"
                         "const GFXfont Tiny = {(uint8_t *)TinyBitmaps, (GFXglyph *)TinyGlyphs, "
                         "65, 65, 8};\n";
              }),
         "Tiny: TinyGlyphs, entry 1 (code 65): xOffset 200 is not an int8_t (-128 to 127)"},
        // TFT_eSPI's smooth fonts state their sizes before their dots: each
        // is checked against the file before anything is held.
        {"VlwOfTwoToTheThirtyOneGlyphs",
         binary("count.vlw", [] { return VlwOf(1u << 31, 1, 'A', 2, 1, std::string(2, '\xff')); }),
         "its header states 2147483648 glyphs, more than the 65535 TFT_eSPI's loader counts"},
        {"VlwGlyphBeyondItsDots",
         binary("dots.vlw", [] { return VlwOf(1, 1, 'A', 255, 255, std::string(2, '\xff')); }),
         "glyph 1 (U+0041): its 255 x 255 dots from byte 52 run past its end at byte 54"},
        // 65535 glyphs of 255 x 255 stated, and 15 MB that hold 213 of them.
        {"VlwOfFifteenMegabytes",
         binary("large.vlw",
                [] {
                    std::string bytes = VlwOf(65535, 65535, 0, 255, 255, "");
                    bytes.resize(15u << 20, '\x80');
                    return bytes;
                }),
         "glyph 214 (U+00D5): its 255 x 255 dots from byte 15685329 run past its end at byte "
         "15728640"},
        {"VlwEndlessZeros",  // a name of the format for a device that never ends
         [](const std::string& folder) {
             const std::string path = folder + "/zeros.vlw";
             if (symlink("/dev/zero", path.c_str()) != 0) return MadeInput{"", nullptr};
             return MadeInput{path, nullptr};
         },
         "larger than 16 MB: not a font this program reads"},
    };
}

}  // namespace dotsmith::testing
