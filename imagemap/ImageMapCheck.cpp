#include "ImageMapCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>

#include "fontmap/AsciiText.h"
#include "fontmap/FontMap.h"
#include "imagemap/ColumnCode.h"
#include "imagemap/ImageMapHeader.h"
#include "imagemap/ImageMapLayout.h"
#include "imagemap/Tokens.h"

namespace dotsmith {

namespace {

constexpr const char* kByteForm = "a byte must be \"$\" and two hexadecimal digits";

struct Line {
    std::string_view text;
    bool crlf;
    bool ended;
};

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        const bool ended = end != std::string_view::npos;
        const bool crlf = ended && !line.empty() && line.back() == '\r';
        if (crlf) line.remove_suffix(1);
        lines.push_back({line, crlf, ended});
        text = ended ? text.substr(end + 1) : std::string_view();
    }
    return lines;
}

struct Header {
    long long values[4];
    std::string_view texts[4];  // each number as written
    int columns[4];             // where each number starts
};

// "' W, H, FIRST, LAST" exactly; on a departure, the column where it starts.
std::optional<Header> ParseHeader(std::string_view text, std::vector<Problem>& problems) {
    std::size_t pos = 0;
    auto fail = [&](const std::string& what) {
        problems.push_back({1, static_cast<int>(pos) + 1,
                            "header is not of the form ' WIDTH, HEIGHT, FIRST, LAST: " + what});
        return std::nullopt;
    };
    if (text.substr(0, 2) != "' ") return fail("it must begin with an apostrophe and a space");
    // The reader's numbers, then nothing but ", " between them: no sign, no other space.
    const HeaderNumbers numbers = ParseHeaderNumbers(text);
    Header header{};
    pos = 2;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (text.substr(pos, 2) != ", ") return fail("expected a comma and a space");
            pos += 2;
        }
        if (i >= numbers.count || numbers.begin[i] != pos || !IsAsciiDigit(text[pos]))
            return fail("expected a number");
        header.columns[i] = static_cast<int>(pos) + 1;
        header.values[i] = numbers.values[i];
        header.texts[i] = text.substr(pos, numbers.end[i] - pos);
        pos = numbers.end[i];
    }
    if (pos != text.size()) return fail("unexpected text after the last number");
    return header;
}

bool CheckRange(const Header& header, std::vector<Problem>& problems) {
    static constexpr const char* kNames[] = {"width", "height", "first character",
                                             "last character"};
    bool ok = true;
    for (int i = 0; i < 4; ++i) {
        const int low = i < 2 ? kMinSize : kMinCode;
        const int high = i < 2 ? kMaxSize : kMaxCode;
        if (header.values[i] >= low && header.values[i] <= high) continue;
        problems.push_back({1, header.columns[i],
                            std::string(kNames[i]) + " " + std::string(header.texts[i]) +
                                " is outside " + std::to_string(low) + " to " +
                                std::to_string(high)});
        ok = false;
    }
    return ok;
}

// The writer's layout on top of the reader's tokens: the first "$" at
// kFirstByte, then every byte as "$HH" with ", " between them, nothing after the last.

// " $HH" tokens parted by ", " after "DATA ", as the writer lays them out.
void CheckCharacterLine(const Line& line, int number, int code, bool first, int width, int height,
                        std::vector<Problem>& problems) {
    const std::string_view text = line.text;
    const std::string label = first ? std::string(kFirstLabel) : std::string();
    const std::string field = label + std::string(kLabelWidth - label.size(), ' ');
    if (text.substr(0, kLabelWidth) != field) {
        problems.push_back({number, 1,
                            first ? "the first character's line must begin with \"" + field + "\""
                                  : "the label field must be six spaces"});
        return;
    }
    if (text.substr(kLabelWidth, std::strlen(kDataKeyword)) != kDataKeyword) {
        problems.push_back({number, static_cast<int>(kLabelWidth) + 1, "missing \"DATA \""});
        return;
    }
    const int bytesPerColumn = BytesPerColumn(height);
    const int expected = bytesPerColumn * width;
    const auto report = [&](std::size_t offset, const char* message) {
        problems.push_back({number, static_cast<int>(offset) + 1, message});
    };
    // The file ends in this line: where its bytes stop, it is cut, not misformed.
    const bool cut = !line.ended;
    const auto cutHere = [&](std::size_t at) {
        const std::string_view rest = at < text.size() ? text.substr(at) : std::string_view();
        return cut && rest.size() < 3 && (rest.empty() || rest[0] == '$') &&
               (rest.size() < 2 || HexDigit(rest[1]) >= 0);
    };
    std::vector<std::uint8_t> bytes;
    Tokenizer tokens(DataPart(text));
    for (std::size_t dollar = kFirstByte;; dollar += kByteStep) {
        if (!bytes.empty() && cutHere(dollar)) break;
        const auto token = tokens.Next();
        if (!token) {
            if (!bytes.empty()) report(dollar, kByteForm);  // after ", " a byte must follow
            break;
        }
        const std::size_t digits = kTokenSearchStart + token->offset;
        if (digits < dollar + 1 && text[dollar - 1] != ' ')
            return report(dollar - 1, "expected a space before the byte");
        const std::string_view t = token->text;
        if (digits != dollar + 1 || text[dollar] != '$' || t.size() < 2 || HexDigit(t[0]) < 0 ||
            HexDigit(t[1]) < 0 || (t.size() > 2 && HexDigit(t[2]) >= 0))
            return report(dollar, kByteForm);
        bytes.push_back(static_cast<std::uint8_t>(HexDigit(t[0]) * 16 + HexDigit(t[1])));
        if (std::islower(static_cast<unsigned char>(t[0])) ||
            std::islower(static_cast<unsigned char>(t[1])))
            problems.push_back({number, static_cast<int>(dollar) + 1,
                                "lower-case hexadecimal digits; the editor writes upper case",
                                true});
        const std::size_t after = digits + 2;
        if (after == text.size()) break;
        if (text[after] != ',') return report(after, "expected a comma");
        if (after + 1 == text.size() && cut) break;
        if (after + 1 == text.size() || text[after + 1] != ' ')
            return report(after + 1, "expected a space before the byte");
    }
    if (cut && static_cast<int>(bytes.size()) < expected) {
        problems.push_back({number, static_cast<int>(text.size()) + 1,
                            "the file ends inside the line of character " + std::to_string(code) +
                                ", which lacks " + std::to_string(expected - bytes.size()) +
                                " of its " + std::to_string(expected) + " bytes"});
        return;
    }
    if (static_cast<int>(bytes.size()) != expected) {
        problems.push_back({number, static_cast<int>(text.size()) + 1,
                            "expected " + std::to_string(expected) + " bytes (" +
                                std::to_string(bytesPerColumn) + " per column, " +
                                std::to_string(width) + " columns), found " +
                                std::to_string(bytes.size())});
        return;
    }
    // The first byte of a column carries the bits above the height, if any.
    const int spareBits = bytesPerColumn * 8 - height;
    if (spareBits == 0) return;
    const int mask = (0xFF << (8 - spareBits)) & 0xFF;
    for (int column = 0; column < width; ++column)
        if (bytes[column * bytesPerColumn] & mask) {
            problems.push_back(
                {number, 12 + 5 * column * bytesPerColumn + 1,
                 "column " + std::to_string(column) + " of character " + std::to_string(code) +
                     " sets bits above the character height of " + std::to_string(height)});
        }
}

void CheckCharacters(const Header& header, const std::vector<Line>& lines,
                     std::vector<Problem>& problems);

}  // namespace

std::vector<Problem> CheckImageMap(std::string_view text) {
    std::vector<Problem> problems;
    const std::vector<Line> lines = SplitLines(text);
    if (lines.empty()) {
        problems.push_back({1, 1, "the file is empty"});
        return problems;
    }

    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (!lines[i].ended) {
            problems.push_back({number, static_cast<int>(lines[i].text.size()) + 1,
                                "the last line has no line end"});
        } else if (lines[i].crlf != lines[0].crlf) {
            problems.push_back({number, static_cast<int>(lines[i].text.size()) + 1,
                                std::string("line ends with ") + (lines[i].crlf ? "CR LF" : "LF") +
                                    " where the first line ends with " +
                                    (lines[0].crlf ? "CR LF" : "LF")});
        }
    }
    if (!lines[0].ended)
        problems.push_back(
            {1, static_cast<int>(lines[0].text.size()) + 1, "the last line has no line end"});
    else if (!lines[0].crlf)
        problems.push_back({1, static_cast<int>(lines[0].text.size()) + 1,
                            "lines end with LF alone; the editor writes CR LF", true});

    const auto header = ParseHeader(lines[0].text, problems);
    if (header && CheckRange(*header, problems)) CheckCharacters(*header, lines, problems);
    std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return problems;
}

namespace {

void CheckCharacters(const Header& header, const std::vector<Line>& lines,
                     std::vector<Problem>& problems) {
    const int width = static_cast<int>(header.values[0]);
    const int height = static_cast<int>(header.values[1]);
    const int first = static_cast<int>(header.values[2]);
    const int last = static_cast<int>(header.values[3]);

    const int expectedLines = last >= first ? last - first + 1 : 0;
    const int foundLines = static_cast<int>(lines.size()) - 1;
    for (int i = 0; i < std::min(expectedLines, foundLines); ++i)
        CheckCharacterLine(lines[i + 1], i + 2, first + i, i == 0, width, height, problems);
    if (foundLines < expectedLines) {
        problems.push_back({foundLines + 2, 1,
                            "the header's range " + std::to_string(first) + " to " +
                                std::to_string(last) + " needs " + std::to_string(expectedLines) +
                                " character lines, found " + std::to_string(foundLines)});
    } else if (foundLines > expectedLines) {
        problems.push_back({expectedLines + 2, 1,
                            "line beyond the header's range " + std::to_string(first) + " to " +
                                std::to_string(last)});
    }
}

}  // namespace

}  // namespace dotsmith
