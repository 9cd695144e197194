/*
 * Compares two fonts by their settings and then code by code as text pictures, and writes only
 * what differs. Equal fonts therefore give an empty string.
 */
#include "FontDiff.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "TextPicture.h"

namespace dotsmith {

namespace {

// The picture of a code, or nothing where the font's range lacks it.
std::vector<std::string> PictureOf(const FontMap& font, int code) {
    // No rows at all is not the same as rows of blanks, so a blank character that only one font's
    // range holds still counts as a difference.
    return font.InRange(code) ? CharacterRows(font, code) : std::vector<std::string>{};
}

}  // namespace

std::string DiffFonts(const FontMap& a, const FontMap& b) {
    std::string text;
    const std::pair<const char*, std::pair<int, int>> settings[] = {
        {"width", {a.CharWidth(), b.CharWidth()}},
        {"height", {a.CharHeight(), b.CharHeight()}},
        {"first code", {a.FirstChar(), b.FirstChar()}},
        {"last code", {a.LastChar(), b.LastChar()}},
    };
    for (const auto& [what, values] : settings)
        if (values.first != values.second)
            text += std::string(what) + ": " + std::to_string(values.first) + " | " +
                    std::to_string(values.second) + "\n";

    // Covers both ranges and whatever lies between them; a code in neither has two empty pictures
    // and is skipped as equal.
    const int first = std::min(a.FirstChar(), b.FirstChar());
    const int last = std::max(a.LastChar(), b.LastChar());
    for (int code = first; code <= last; ++code) {
        const auto left = PictureOf(a, code);
        const auto right = PictureOf(b, code);
        if (left == right) continue;
        char title[32];
        std::snprintf(title, sizeof title, "%d 0x%02X\n", code, code);
        text += std::string(text.empty() ? "" : "\n") + title;
        // Pads the left side where its picture has run out of rows, keeping the bar in line. A
        // code the first font lacks gets no padding.
        const std::size_t width = a.InRange(code) ? static_cast<std::size_t>(a.CharWidth()) : 0;
        for (std::size_t row = 0; row < std::max(left.size(), right.size()); ++row) {
            std::string line = row < left.size() ? left[row] : std::string(width, ' ');
            line += " | ";
            if (row < right.size()) line += right[row];
            while (!line.empty() && line.back() == ' ') line.pop_back();
            text += line + "\n";
        }
    }
    return text;
}

}  // namespace dotsmith
