#include "BdfDocument.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "formats/bdf/BdfDeclarations.h"

namespace dotsmith {

namespace {

int HexValue(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

// The words of a line, parted by blanks.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<long long> Number(std::string_view word) {
    long long value = 0;
    std::size_t i = word.size() > 1 && (word[0] == '-' || word[0] == '+') ? 1 : 0;
    if (i == word.size()) return std::nullopt;
    for (; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9' || value > 100000000000LL) return std::nullopt;
        value = value * 10 + (word[i] - '0');
    }
    return word[0] == '-' ? -value : value;
}

std::string At(long long line, std::size_t column, const std::string& what) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

}  // namespace

BdfDocument ReadBdfDocument(std::string_view text) {
    BdfDocument read;
    if (!IsBdf(text)) {
        read.error = "line 1, column 1: not a BDF font (no STARTFONT)";
        return read;
    }
    if (std::string why = CheckBdfDeclarations(text); !why.empty()) {
        read.error = why;
        return read;
    }
    UnicodeFont& font = read.font;
    std::optional<PlacedGlyph> glyph;  // the glyph between STARTCHAR and ENDCHAR
    bool encoded = false;
    int rowsLeft = -1;  // the rows of BITMAP still to come; -1 outside it
    bool ended = false;
    long long number = 0;
    const auto fail = [&](std::size_t column, const std::string& what) {
        read.error = At(number, column, what);
        read.font = UnicodeFont();
        return read;
    };
    for (std::size_t start = 0; start < text.size() && !ended;) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        const std::vector<std::string_view> words = Words(line);
        if (rowsLeft > 0) {
            // A row: two hexadecimal digits a byte, the leftmost dot in bit 7.
            const std::string_view row = words.empty() ? std::string_view() : words[0];
            if (row == "ENDCHAR")
                return fail(1, "ENDCHAR after " + std::to_string(glyph->height - rowsLeft) +
                                   " of the glyph's " + std::to_string(glyph->height) + " rows");
            const std::size_t bytes = (static_cast<std::size_t>(glyph->width) + 7) / 8;
            if (row.size() < bytes * 2)
                return fail(1, "a row of " + std::to_string(row.size()) +
                                   " hexadecimal digits, where the box needs " +
                                   std::to_string(bytes * 2));
            for (std::size_t i = 0; i < bytes * 2; ++i)
                if (HexValue(row[i]) < 0) return fail(i + 1, "no hexadecimal digit");
            const int y = glyph->height - rowsLeft;
            for (int x = 0; x < glyph->width; ++x)
                glyph->dots[static_cast<std::size_t>(y) * glyph->width + x] =
                    (HexValue(row[static_cast<std::size_t>(x / 4)]) >> (3 - x % 4)) & 1;
            --rowsLeft;
            continue;
        }
        if (words.empty() || words[0] == "COMMENT") continue;
        const std::string_view key = words[0];
        const auto numbers = [&](std::size_t count) -> std::optional<std::vector<long long>> {
            if (words.size() < count + 1) return std::nullopt;
            std::vector<long long> values;
            for (std::size_t i = 1; i <= count; ++i) {
                const auto value = Number(words[i]);
                if (!value) return std::nullopt;
                values.push_back(*value);
            }
            return values;
        };
        if (key == "FONT" && words.size() > 1) {
            font.name = std::string(line.substr(line.find(words[1])));
            while (!font.name.empty() && font.name.back() == '\r') font.name.pop_back();
        } else if (key == "FONT_ASCENT" || key == "FONT_DESCENT") {
            const auto values = numbers(1);
            if (!values || (*values)[0] < 0 || (*values)[0] > kLargestGlyphSide)
                return fail(1, std::string(key) + " takes a number from 0 to " +
                                   std::to_string(kLargestGlyphSide));
            (key == "FONT_ASCENT" ? font.ascent : font.descent) = static_cast<int>((*values)[0]);
        } else if (key == "STARTCHAR") {
            if (glyph) return fail(1, "STARTCHAR before the ENDCHAR of the glyph before");
            glyph = PlacedGlyph();
            encoded = false;
        } else if (key == "ENCODING") {
            const auto values = numbers(1);
            if (!glyph || !values) return fail(1, "ENCODING takes a number, inside a glyph");
            const long long code = (*values)[0];
            if (code != -1 && (code < 0 || code > kLastCodePoint))
                return fail(1, "ENCODING " + std::to_string(code) + " is no code point");
            encoded = code != -1;
            glyph->code = static_cast<int>(code);
        } else if (key == "DWIDTH") {
            const auto values = numbers(2);
            if (!glyph || !values || (*values)[0] < -kLargestGlyphSide ||
                (*values)[0] > kLargestGlyphSide)
                return fail(1, "DWIDTH takes an advance of at most " +
                                   std::to_string(kLargestGlyphSide) + ", inside a glyph");
            glyph->advance = static_cast<int>((*values)[0]);
        } else if (key == "BBX") {
            const auto values = numbers(4);
            if (!glyph || !values) return fail(1, "BBX takes four numbers, inside a glyph");
            const auto& v = *values;
            // Size and place within their bounds by the check of the declarations.
            glyph->width = static_cast<int>(v[0]);
            glyph->height = static_cast<int>(v[1]);
            glyph->x = static_cast<int>(v[2]);
            glyph->top = static_cast<int>(-v[3] - v[1] + 1);
        } else if (key == "BITMAP") {
            if (!glyph) return fail(1, "BITMAP outside a glyph");
            glyph->dots.assign(static_cast<std::size_t>(glyph->width) * glyph->height, 0);
            rowsLeft = glyph->height;
        } else if (key == "ENDCHAR") {
            if (!glyph || rowsLeft > 0) return fail(1, "ENDCHAR before the glyph's rows end");
            rowsLeft = -1;
            if (encoded) {
                if (font.Glyph(glyph->code))
                    return fail(1, "a second glyph for code point " + std::to_string(glyph->code));
                if (std::string why = font.SetGlyph(std::move(*glyph)); !why.empty())
                    return fail(1, why);
            }
            glyph.reset();
        } else if (key == "ENDFONT") {
            ended = true;
        }
    }
    if (rowsLeft > 0 || glyph) return fail(1, "the file ends inside a glyph");
    if (!ended) return fail(1, "the file ends before ENDFONT");
    return read;
}

namespace {

// The fields of an X logical font description, "-FOUNDRY-FAMILY-...", or
// nothing for a name that is none.
std::optional<std::vector<std::string>> XlfdFields(const std::string& name) {
    if (name.empty() || name[0] != '-') return std::nullopt;
    std::vector<std::string> fields;
    std::size_t at = 1;
    for (;;) {
        const std::size_t dash = name.find('-', at);
        fields.push_back(name.substr(at, dash == std::string::npos ? dash : dash - at));
        if (dash == std::string::npos) break;
        at = dash + 1;
    }
    if (fields.size() != 14) return std::nullopt;
    return fields;
}

// A name as an XLFD's family: its dashes would part fields.
std::string Family(std::string name) {
    for (char& c : name)
        if (c == '-') c = ' ';
    return name;
}

std::string Quoted(std::string text) {
    for (std::size_t at = 0; (at = text.find('"', at)) != std::string::npos; at += 2)
        text.insert(at, 1, '"');
    return "\"" + text + "\"";
}

}  // namespace

std::string WriteBdfDocument(const UnicodeFont& font) {
    // The box every glyph fits in, from the origin.
    int left = 0, right = 0, bottom = 0, top = 0;  // top: rows above the origin
    int firstAdvance = -1;
    bool cells = true;  // every glyph advances alike and stays within its advance
    long long advances = 0;
    for (const auto& [codePoint, g] : font.Glyphs()) {
        advances += g.advance;
        if (firstAdvance < 0) firstAdvance = g.advance;
        cells = cells && g.advance == firstAdvance;
        if (g.width == 0 || g.height == 0) continue;
        cells = cells && g.x >= 0 && g.x + g.width <= g.advance;
        left = std::min(left, g.x);
        right = std::max(right, g.x + g.width);
        top = std::max(top, -g.top + 1);
        bottom = std::min(bottom, -(g.top + g.height - 1));
    }
    const int height = std::max(1, std::max(top, font.ascent) - std::min(bottom, -font.descent));
    const int pixels = std::max(1, font.ascent + font.descent);
    const std::string averageWidth = std::to_string(
        font.Size() ? advances * 10 / static_cast<long long>(font.Size()) : pixels * 10);
    // Named as the X fonts are, in ISO 10646 whatever the name said before.
    std::vector<std::string> xlfd = XlfdFields(font.name).value_or(std::vector<std::string>{
        "dotsmith", font.name.empty() ? "dotsmith" : Family(font.name), "Medium", "R", "Normal", "",
        std::to_string(pixels), std::to_string(pixels * 10), "72", "72", cells ? "C" : "P",
        averageWidth, "", ""});
    xlfd[12] = "ISO10646";
    xlfd[13] = "1";
    std::string name;
    for (const std::string& field : xlfd) name += "-" + field;
    // The properties say what the name says, where it says a number.
    const auto number = [&](std::size_t field, const std::string& otherwise) {
        const std::string& value = xlfd[field];
        const bool digits = !value.empty() && value.size() < 10 &&
                            value.find_first_not_of("0123456789") == std::string::npos;
        return digits ? value : otherwise;
    };
    const std::vector<std::pair<std::string, std::string>> properties = {
        {"FOUNDRY", Quoted(xlfd[0])},
        {"FAMILY_NAME", Quoted(xlfd[1])},
        {"WEIGHT_NAME", Quoted(xlfd[2])},
        {"SLANT", Quoted(xlfd[3])},
        {"SETWIDTH_NAME", Quoted(xlfd[4])},
        {"PIXEL_SIZE", number(6, std::to_string(pixels))},
        {"POINT_SIZE", number(7, std::to_string(pixels * 10))},  // a point a dot at 72 dpi
        {"RESOLUTION_X", number(8, "72")},
        {"RESOLUTION_Y", number(9, "72")},
        {"SPACING", Quoted(xlfd[10].empty() ? (cells ? "C" : "P") : xlfd[10])},
        {"AVERAGE_WIDTH", number(11, averageWidth)},
        {"CHARSET_REGISTRY", "\"ISO10646\""},
        {"CHARSET_ENCODING", "\"1\""},
        {"FONT_ASCENT", std::to_string(font.ascent)},
        {"FONT_DESCENT", std::to_string(font.descent)},
    };
    std::string text = "STARTFONT 2.1\nFONT " + name + "\nSIZE " + std::to_string(pixels) +
                       " 72 72\nFONTBOUNDINGBOX " + std::to_string(std::max(1, right - left)) +
                       " " + std::to_string(height) + " " + std::to_string(left) + " " +
                       std::to_string(std::min(bottom, -font.descent)) + "\nSTARTPROPERTIES " +
                       std::to_string(properties.size()) + "\n";
    for (const auto& [key, value] : properties) text += key + " " + value + "\n";
    text += "ENDPROPERTIES\nCHARS " + std::to_string(font.Size()) + "\n";
    // Each glyph's lines of at most 120 characters, and its rows.
    std::size_t size = text.size() + 16;
    for (const auto& [codePoint, g] : font.Glyphs())
        size += 120 + static_cast<std::size_t>(g.height) * ((g.width + 7) / 8 * 2 + 1);
    text.reserve(size);
    const auto add = [&](long long value) { text += std::to_string(value); };
    for (const auto& [codePoint, g] : font.Glyphs()) {
        text += "STARTCHAR ";
        text += CodePointName(codePoint);
        text += "\nENCODING ";
        add(codePoint);
        text += "\nSWIDTH ";
        add(g.advance * 1000 / pixels);
        text += " 0\nDWIDTH ";
        add(g.advance);
        text += " 0\nBBX ";
        add(g.width);
        text += ' ';
        add(g.height);
        text += ' ';
        add(g.x);
        text += ' ';
        add(-(g.top + g.height - 1));
        text += "\nBITMAP\n";
        static const char* const digits = "0123456789ABCDEF";
        for (int y = 0; y < g.height; ++y) {
            for (int byte = 0; byte < (g.width + 7) / 8; ++byte) {
                int value = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int x = byte * 8 + bit;
                    if (x < g.width && g.Dot(x, y)) value |= 0x80 >> bit;
                }
                text += digits[value >> 4];
                text += digits[value & 0xF];
            }
            text += '\n';
        }
        text += "ENDCHAR\n";
    }
    text += "ENDFONT\n";
    return text;
}

}  // namespace dotsmith
