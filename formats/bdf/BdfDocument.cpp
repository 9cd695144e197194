#include "BdfDocument.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "formats/bdf/BdfFineMetrics.h"
#include "formats/bdf/BdfGlyphText.h"
#include "formats/bdf/BdfParse.h"
#include "formats/bdf/BdfRewrite.h"

namespace dotsmith {

BdfDocument ReadBdfDocument(std::string text) {
    BdfDocument read;
    UnicodeFont& font = read.font;
    const BdfParse parse = ParseBdf(text, [&](BdfRecord& record) -> std::string {
        if (!record.encoded) return "";  // kept with the file's text, written back as it was
        if (font.Glyph(record.glyph.code))
            return "a second glyph for code point " + std::to_string(record.glyph.code);
        return font.SetGlyph(std::move(record.glyph));
    });
    if (!parse.error.empty()) {
        read.error = parse.error;
        read.font = UnicodeFont();
        return read;
    }
    font.depth = parse.header.depth;
    font.name = parse.header.name;
    const FontLine line = BdfFontLine(parse.header);
    font.ascent = line.ascent;
    font.descent = line.descent;
    read.warnings = parse.warnings;
    ApplyBdfFineMetrics(parse.metrics, font, read.warnings);
    font.source = std::make_shared<const KeptSource>(KeptSource{kBdfSource, std::move(text)});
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
    if (font.source && font.source->format == kBdfSource)
        if (std::optional<std::string> kept = RewriteKeptBdf(font)) return std::move(*kept);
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
    // SIZE says the same point size and resolution as the properties.
    const std::string pointSize = number(7, std::to_string(pixels * 10));
    const std::string resolutionX = number(8, "72"), resolutionY = number(9, "72");
    std::vector<std::pair<std::string, std::string>> properties = {
        {"FOUNDRY", Quoted(xlfd[0])},
        {"FAMILY_NAME", Quoted(xlfd[1])},
        {"WEIGHT_NAME", Quoted(xlfd[2])},
        {"SLANT", Quoted(xlfd[3])},
        {"SETWIDTH_NAME", Quoted(xlfd[4])},
        {"PIXEL_SIZE", number(6, std::to_string(pixels))},
        {"POINT_SIZE", pointSize},  // a point a dot at 72 dpi, unless the name says
        {"RESOLUTION_X", resolutionX},
        {"RESOLUTION_Y", resolutionY},
        {"SPACING", Quoted(xlfd[10].empty() ? (cells ? "C" : "P") : xlfd[10])},
        {"AVERAGE_WIDTH", number(11, averageWidth)},
        {"CHARSET_REGISTRY", "\"ISO10646\""},
        {"CHARSET_ENCODING", "\"1\""},
        {"FONT_ASCENT", std::to_string(font.ascent)},
        {"FONT_DESCENT", std::to_string(font.descent)},
    };
    // A greymap states its depth where BDF 2.3 does: SIZE's fourth number and
    // the BITS_PER_PIXEL property.
    const bool grey = font.depth != 1;
    if (grey) properties.emplace_back("BITS_PER_PIXEL", std::to_string(font.depth));
    std::string text =
        std::string(grey ? "STARTFONT 2.3" : "STARTFONT 2.1") + "\nFONT " + name + "\nSIZE " +
        std::to_string((std::stoi(pointSize) + 5) / 10) + " " + resolutionX + " " + resolutionY +
        (grey ? " " + std::to_string(font.depth) : std::string()) + "\nFONTBOUNDINGBOX " +
        std::to_string(std::max(1, right - left)) + " " + std::to_string(height) + " " +
        std::to_string(left) + " " + std::to_string(std::min(bottom, -font.descent)) +
        "\nSTARTPROPERTIES " + std::to_string(properties.size()) + "\n";
    for (const auto& [key, value] : properties) text += key + " " + value + "\n";
    text += "ENDPROPERTIES\nCHARS " + std::to_string(font.Size()) + "\n" +
            BdfFineMetricsText(FineMetricsOf(font), "\n");
    // Each glyph's lines of at most 120 characters, and its rows.
    std::size_t size = text.size() + 16;
    for (const auto& [codePoint, g] : font.Glyphs())
        size += 120 + static_cast<std::size_t>(g.height) * ((g.width * font.depth + 7) / 8 * 2 + 1);
    text.reserve(size);
    for (const auto& [codePoint, g] : font.Glyphs())
        AppendBdfGlyph(text, g, font.depth, g.advance * 1000 / pixels, "\n");
    text += "ENDFONT\n";
    return text;
}

}  // namespace dotsmith
