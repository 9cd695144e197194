#include "StringFit.h"

#include "fontimport/TextCodes.h"
#include "fontmap/GlyphInk.h"

namespace dotsmith {

namespace {

// Characters that are blank on purpose.
bool IsBlank(std::uint32_t character) {
    return character == ' ' || character == 0xA0 || character == '\t';
}

}  // namespace

StringsReport CheckStrings(const FontMap& font, const std::string& text,
                           const std::string& encoding, const std::function<int(int)>& advance,
                           std::optional<int> width) {
    StringsReport report;
    CharacterEncoder encoder(encoding);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const int number = ++report.lines;
        const auto characters = DecodeUtf8(line);
        if (!characters) {
            report.problems.push_back({number, 1, "the line is not UTF-8"});
            continue;
        }
        int pixels = 0;
        int column = 0;
        for (const std::uint32_t character : *characters) {
            ++column;
            const std::string shown = "'" + Utf8(character) + "'";
            const auto code = encoder.Encode(character);
            if (!code) {
                report.problems.push_back(
                    {number, column,
                     shown + " has no code " +
                         (encoding.empty() ? std::string("from 0 to 255") : "in " + encoding)});
                pixels += font.CharWidth();
                continue;
            }
            const std::string named = shown + " (" + std::to_string(*code) + ")";
            if (!font.InRange(*code)) {
                report.problems.push_back({number, column,
                                           named + " is not in the font (codes " +
                                               std::to_string(font.FirstChar()) + " to " +
                                               std::to_string(font.LastChar()) + ")"});
                pixels += font.CharWidth();
                continue;
            }
            if (!IsBlank(character) && InkOf(font, *code).Empty())
                report.problems.push_back({number, column, named + " has no dots in the font"});
            pixels += advance(*code);
        }
        report.widest = std::max(report.widest, pixels);
        if (width && pixels > *width)
            report.problems.push_back({number, 1,
                                       "the line is " + std::to_string(pixels) +
                                           " pixels wide, more than " + std::to_string(*width)});
    }
    return report;
}

}  // namespace dotsmith
