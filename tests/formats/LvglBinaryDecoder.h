// A decoder of LVGL's binary font of the test's own, from the format's
// description: the tables head, cmap, loca, glyf and kern in that order,
// little-endian numbers, each glyph a bit stream from the highest bit of
// its first byte (its advance, x, y, width, height, then the plain bitmap).
// It shares nothing with the writer, so that both must agree with the layout.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/formats/LvglDecoded.h"

namespace dotsmith::testing {

struct BinGlyph {
    int advance = 0;  // in 1/16 dot
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<int> levels;  // row by row
};

struct BinFont {
    std::string error;
    int bpp = 0, ascent = 0, descent = 0, kernScale = 0, tables = 0;
    int locaFormat = 0, idFormat = 0, advanceFormat = 0, compression = 0;
    int xyBits = 0, whBits = 0, advanceBits = 0;
    int kernFormat = -1;                  // none
    std::vector<std::string> tableNames;  // in the file's order
    std::map<int, BinGlyph> glyphs;       // by code point
    std::map<int, int> idOf;              // code point to glyph id
    // By the glyph ids' code points: the 8-bit value before kern_scale.
    std::map<std::pair<int, int>, int> kerning;
};

inline BinFont DecodeLvglBinary(const std::string& file) {
    BinFont font;
    const auto byte = [&](std::size_t at) -> int {
        if (at >= file.size()) {
            if (font.error.empty()) font.error = "read past the end at " + std::to_string(at);
            return 0;
        }
        return static_cast<unsigned char>(file[at]);
    };
    const auto u16 = [&](std::size_t at) { return byte(at) + 256 * byte(at + 1); };
    const auto s16 = [&](std::size_t at) {
        const int v = u16(at);
        return v < 32768 ? v : v - 65536;
    };
    const auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(u16(at)) +
               65536u * static_cast<std::uint32_t>(u16(at + 2));
    };
    // Each table: its length (from its own start) and its four letters.
    std::map<std::string, std::pair<std::size_t, std::size_t>> tables;  // name: start, length
    for (std::size_t at = 0; at + 8 <= file.size();) {
        const std::size_t length = u32(at);
        const std::string name = file.substr(at + 4, 4);
        font.tableNames.push_back(name);
        tables[name] = {at, length};
        if (length < 8) {
            font.error = "table " + name + " of length " + std::to_string(length);
            return font;
        }
        at += length;
    }
    for (const char* name : {"head", "cmap", "loca", "glyf"})
        if (!tables.count(name)) {
            font.error = std::string("no ") + name;
            return font;
        }
    const std::size_t head = tables["head"].first;
    font.tables = u16(head + 12);
    font.ascent = u16(head + 16);
    font.descent = s16(head + 18);
    const int defaultAdvance = u16(head + 30);
    font.kernScale = u16(head + 32);
    font.locaFormat = byte(head + 34);
    font.idFormat = byte(head + 35);
    font.advanceFormat = byte(head + 36);
    font.bpp = byte(head + 37);
    font.xyBits = byte(head + 38);
    font.whBits = byte(head + 39);
    font.advanceBits = byte(head + 40);
    font.compression = byte(head + 41);

    // loca: an offset into glyf for each glyph id, from glyf's own start.
    const std::size_t loca = tables["loca"].first;
    const std::uint32_t ids = u32(loca + 8);
    std::vector<std::size_t> offsets;
    for (std::uint32_t id = 0; id < ids; ++id)
        offsets.push_back(font.locaFormat ? u32(loca + 12 + 4 * id) : u16(loca + 12 + 2 * id));
    const auto [glyf, glyfLength] = tables["glyf"];

    std::map<int, BinGlyph> byId;
    for (std::uint32_t id = 1; id < ids; ++id) {
        std::size_t bit = (glyf + offsets[id]) * 8;
        const auto bits = [&](int count) {
            long long value = 0;
            for (int i = 0; i < count; ++i, ++bit)
                value = value * 2 + (byte(bit / 8) >> (7 - bit % 8) & 1);
            return value;
        };
        const auto signedBits = [&](int count) {
            const long long value = bits(count);
            return value >= (1LL << (count - 1)) ? value - (1LL << count) : value;
        };
        BinGlyph g;
        const long long advance = font.advanceBits ? bits(font.advanceBits) : defaultAdvance;
        g.advance = static_cast<int>(font.advanceFormat ? advance : advance * 16);
        g.x = static_cast<int>(signedBits(font.xyBits));
        g.y = static_cast<int>(signedBits(font.xyBits));
        g.width = static_cast<int>(bits(font.whBits));
        g.height = static_cast<int>(bits(font.whBits));
        const std::size_t end = id + 1 < ids ? offsets[id + 1] : glyfLength;
        if (font.compression != 0) {
            // A compressed bitmap: LVGL's run-length stream from the next
            // whole byte to the glyph's end.
            if (bit % 8 != 0) font.error = "glyph " + std::to_string(id) + "'s bitmap in a byte";
            std::vector<long> stream;
            for (std::size_t at = bit / 8; at < glyf + end; ++at) stream.push_back(byte(at));
            const auto levels =
                LvglRleDecoded(stream, 0, g.width, g.height, font.bpp, font.compression == 1);
            if (!levels) font.error = "glyph " + std::to_string(id) + "'s stream runs over";
            if (levels)
                for (const std::uint8_t level : *levels) g.levels.push_back(level);
            byId[static_cast<int>(id)] = g;
            continue;
        }
        for (int i = 0; i < g.width * g.height; ++i)
            g.levels.push_back(static_cast<int>(bits(font.bpp)));
        if (bit > (glyf + end) * 8) font.error = "glyph " + std::to_string(id) + " runs over";
        byId[static_cast<int>(id)] = g;
    }

    // cmap: subtables of codes, each a header of 16 bytes.
    const std::size_t cmap = tables["cmap"].first;
    const std::uint32_t subtables = u32(cmap + 8);
    std::map<int, int> codeOfId;
    for (std::uint32_t s = 0; s < subtables; ++s) {
        const std::size_t sub = cmap + 12 + 16 * s;
        const std::uint32_t data = u32(sub), start = u32(sub + 4);
        const int length = u16(sub + 8), firstId = u16(sub + 10), entries = u16(sub + 12);
        const int type = byte(sub + 14);
        std::vector<std::pair<int, int>> codes;  // code, id
        if (type == 2) {  // format 0 tiny: consecutive codes, consecutive ids
            for (int i = 0; i < length; ++i) codes.push_back({start + i, firstId + i});
        } else if (type == 3) {  // sparse tiny: listed codes, consecutive ids
            for (int i = 0; i < entries; ++i)
                codes.push_back({start + u16(cmap + data + 2 * i), firstId + i});
        } else {
            font.error = "cmap type " + std::to_string(type);
        }
        for (const auto& [code, id] : codes) {
            if (!font.idOf.emplace(code, id).second) continue;
            if (!byId.count(id)) {
                font.error = "code " + std::to_string(code) + " maps to no glyph";
                continue;
            }
            font.glyphs[code] = byId[id];
            codeOfId[id] = code;
        }
    }

    if (tables.count("kern")) {
        const std::size_t kern = tables["kern"].first;
        const int format = byte(kern + 8);
        font.kernFormat = format;
        const auto note = [&](int left, int right, int value) {
            const int signedValue = value < 128 ? value : value - 256;
            if (codeOfId.count(left) && codeOfId.count(right))
                font.kerning[{codeOfId[left], codeOfId[right]}] = signedValue;
        };
        if (format == 0) {
            const std::uint32_t pairs = u32(kern + 12);
            const std::size_t idBytes = font.idFormat ? 2 : 1;
            const std::size_t values = kern + 16 + pairs * 2 * idBytes;
            for (std::uint32_t p = 0; p < pairs; ++p) {
                const std::size_t at = kern + 16 + p * 2 * idBytes;
                const int left = idBytes == 2 ? u16(at) : byte(at);
                const int right = idBytes == 2 ? u16(at + 2) : byte(at + 1);
                note(left, right, byte(values + p));
            }
        } else if (format == 3) {
            const int mapped = u16(kern + 12), lefts = byte(kern + 14), rights = byte(kern + 15);
            const std::size_t leftMap = kern + 16, rightMap = leftMap + mapped,
                              values = rightMap + mapped;
            for (int a = 1; a < mapped; ++a)
                for (int b = 1; b < mapped; ++b) {
                    const int l = byte(leftMap + a), r = byte(rightMap + b);
                    if (l == 0 || r == 0 || l > lefts || r > rights) continue;
                    const int value = byte(values + (l - 1) * rights + (r - 1));
                    if (value) note(a, b, value);
                }
        } else {
            font.error = "kern format " + std::to_string(format);
        }
    }
    return font;
}

}  // namespace dotsmith::testing
