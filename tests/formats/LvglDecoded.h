// An LVGL C font decoded by the tests' own code, as LVGL's font format
// describes it and apart from the reader's: the numbers of its arrays, a
// glyph description's fields, and each glyph's levels from its bitmap, plain
// or compressed.
#pragma once

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace dotsmith {

// The numbers of the C array that follows marker in text.
inline std::vector<long> LvglArrayAfter(const std::string& text, const std::string& marker) {
    std::vector<long> numbers;
    std::size_t at = text.find(marker);
    if (at == std::string::npos) return numbers;
    at = text.find('{', at) + 1;
    const std::size_t end = text.find("};", at);
    while (at < end) {
        if (text.compare(at, 2, "/*") == 0) {
            at = text.find("*/", at) + 2;
        } else if (std::isdigit(static_cast<unsigned char>(text[at]))) {
            char* stop = nullptr;
            numbers.push_back(std::strtol(text.c_str() + at, &stop, 0));
            at = static_cast<std::size_t>(stop - text.c_str());
        } else {
            ++at;
        }
    }
    return numbers;
}

// One field of a glyph description or descriptor: ".box_w = 3".
inline long LvglFieldOf(const std::string& description, const std::string& field) {
    const std::size_t at = description.find("." + field + " = ");
    return at == std::string::npos
               ? -1
               : std::strtol(description.c_str() + at + field.size() + 4, nullptr, 10);
}

// The levels of a glyph of width x height compressed from bytes[offset] on:
// the values of bpp bits most significant bit first; a value equal to the
// one before it (unless it ends a run) starts a run, in which each 1 bit
// repeats it, a 0 bit ends it, and the 11th 1 bit brings a 6-bit count C:
// C copies in all (none when C is 0), the run ended. prefilter: each row
// after the first was XORed with the row above. Nothing when the bits run
// out first.
inline std::optional<std::vector<std::uint8_t>> LvglRleDecoded(const std::vector<long>& bytes,
                                                               std::size_t offset, int width,
                                                               int height, int bpp,
                                                               bool prefilter) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::size_t bit = offset * 8;
    bool short_ = false;
    const auto take = [&](int bits) {
        unsigned value = 0;
        for (int i = 0; i < bits; ++i, ++bit) {
            if (bit / 8 >= bytes.size()) {
                short_ = true;
                return 0u;
            }
            value = value * 2 + ((bytes[bit / 8] >> (7 - bit % 8)) & 1);
        }
        return value;
    };
    std::vector<std::uint8_t> out;
    bool compared = false;  // the first value, and one that ends a run, start none
    while (out.size() < count && !short_) {
        const unsigned value = take(bpp);
        const bool run = compared && value == out.back();
        out.push_back(static_cast<std::uint8_t>(value));
        compared = !run;
        for (int ones = 1; run && out.size() < count && !short_ && take(1) == 1; ++ones) {
            if (ones < 11) {
                out.push_back(static_cast<std::uint8_t>(value));
                continue;
            }
            out.insert(out.end(), take(6), static_cast<std::uint8_t>(value));
            break;
        }
    }
    if (short_) return std::nullopt;
    out.resize(count);
    const std::size_t w = static_cast<std::size_t>(width);
    for (std::size_t i = w; prefilter && i < count; ++i) out[i] ^= out[i - w];
    return out;
}

// Each glyph's levels as LVGL draws them from the file: glyph_dsc's lines
// in order (the reserved id 0 first), their pixels from bitmap_index on,
// plain or compressed as the descriptor's bitmap_format says. A glyph whose
// bits run past the array comes out empty.
inline std::vector<std::vector<std::uint8_t>> LvglDecodedGlyphs(const std::string& text, int bpp) {
    const std::vector<long> bitmap = LvglArrayAfter(text, "glyph_bitmap[] =");
    const long format = LvglFieldOf(text.substr(text.find("font_dsc = {")), "bitmap_format");
    std::vector<std::vector<std::uint8_t>> glyphs;
    std::size_t at = text.find("glyph_dsc[] = {");
    for (;;) {
        at = text.find("{.bitmap_index", at);
        if (at == std::string::npos) break;
        const std::string line = text.substr(at, text.find('}', at) - at);
        at += line.size();
        const long index = LvglFieldOf(line, "bitmap_index");
        const int width = static_cast<int>(LvglFieldOf(line, "box_w"));
        const int height = static_cast<int>(LvglFieldOf(line, "box_h"));
        if (format != 0) {
            glyphs.push_back(LvglRleDecoded(bitmap, static_cast<std::size_t>(index), width, height,
                                            bpp, format == 1)
                                 .value_or(std::vector<std::uint8_t>{}));
            continue;
        }
        std::vector<std::uint8_t> levels;
        for (long i = 0; i < static_cast<long>(width) * height; ++i) {
            const long bit = i * bpp;
            const long byte = bitmap.at(static_cast<std::size_t>(index + bit / 8));
            levels.push_back(
                static_cast<std::uint8_t>(byte >> (8 - bpp - bit % 8) & ((1 << bpp) - 1)));
        }
        glyphs.push_back(levels);
    }
    return glyphs;
}

}  // namespace dotsmith
