#include "BdfDeclarations.h"

#include <cstdlib>
#include <optional>
#include <vector>

namespace dotsmith {

namespace {

// The whitespace-separated numbers after a keyword; nothing when one is no
// decimal number or is beyond what a long long holds.
std::optional<std::vector<long long>> Numbers(std::string_view rest) {
    std::vector<long long> values;
    std::size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t' || rest[i] == '\r')) ++i;
        if (i == rest.size()) break;
        const std::size_t start = i;
        if (rest[i] == '-' || rest[i] == '+') ++i;
        long long value = 0;
        const std::size_t digits = i;
        while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') {
            if (value > 100000000000LL) return std::nullopt;
            value = value * 10 + (rest[i] - '0');
            ++i;
        }
        if (i == digits ||
            (i < rest.size() && rest[i] != ' ' && rest[i] != '\t' && rest[i] != '\r'))
            return std::nullopt;
        values.push_back(rest[start] == '-' ? -value : value);
    }
    return values;
}

bool StartsWithWord(std::string_view line, std::string_view word) {
    return line.substr(0, word.size()) == word &&
           (line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '\t' ||
            line[word.size()] == '\r');
}

std::string At(long long line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

}  // namespace

bool IsBdf(std::string_view data) {
    return StartsWithWord(data.substr(0, data.find('\n')), "STARTFONT");
}

std::string CheckBdfDeclarations(std::string_view data) {
    long long lineNumber = 0;
    long long charsLine = 0;
    long long declaredGlyphs = 0;
    long long heldGlyphs = 0;
    long long bitmapBytes = 0;
    const long long budget = static_cast<long long>(data.size()) + (1 << 20);
    for (std::size_t start = 0; start < data.size();) {
        std::size_t end = data.find('\n', start);
        if (end == std::string_view::npos) end = data.size();
        const std::string_view line = data.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        for (const std::string_view keyword : {"FONTBOUNDINGBOX", "BBX", "CHARS", "STARTCHAR"}) {
            if (!StartsWithWord(line, keyword)) continue;
            if (keyword == "STARTCHAR") {
                ++heldGlyphs;
                break;
            }
            const auto values = Numbers(line.substr(keyword.size()));
            const std::size_t wanted = keyword == "CHARS" ? 1 : 4;
            if (!values || values->size() != wanted)
                return At(lineNumber, std::string(keyword) + " takes " +
                                          (wanted == 1 ? "one number" : "four numbers") + ": '" +
                                          std::string(line.substr(0, 60)) + "'");
            if (keyword == "CHARS") {
                charsLine = lineNumber;
                declaredGlyphs = (*values)[0];
                if (declaredGlyphs < 0)
                    return At(lineNumber,
                              "CHARS " + std::to_string(declaredGlyphs) + " is no count of glyphs");
                break;
            }
            const long long width = (*values)[0];
            const long long height = (*values)[1];
            const bool glyph = keyword == "BBX";
            const long long largest = glyph ? kLargestGlyphSide : kLargestFontBox;
            if (width < 0 || height < 0 || width > largest || height > largest)
                return At(lineNumber, std::string(keyword) + " " + std::to_string(width) + " x " +
                                          std::to_string(height) +
                                          (glyph ? ": glyphs of at most " : ": fonts of at most ") +
                                          std::to_string(largest) + " x " +
                                          std::to_string(largest) + " dots are read");
            for (const long long offset : {(*values)[2], (*values)[3]})
                if (glyph && (offset < -kFarthestGlyphOffset || offset > kFarthestGlyphOffset))
                    return At(lineNumber, "BBX places the glyph " + std::to_string(offset) +
                                              " dots from its origin, more than " +
                                              std::to_string(kFarthestGlyphOffset));
            if (glyph) {
                bitmapBytes += (width + 7) / 8 * height;
                if (bitmapBytes > budget)
                    return At(lineNumber,
                              "the glyphs so far declare " + std::to_string(bitmapBytes) +
                                  " bytes of bitmaps, more than the file's " +
                                  std::to_string(data.size()) + " bytes could give them");
            }
            break;
        }
    }
    if (declaredGlyphs > heldGlyphs)
        return At(charsLine, "CHARS " + std::to_string(declaredGlyphs) + ", but the file holds " +
                                 std::to_string(heldGlyphs) + " glyphs");
    return "";
}

}  // namespace dotsmith
