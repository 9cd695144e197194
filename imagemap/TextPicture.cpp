/*
 * Writes characters as rows of '#' and '.', and brings such text back into a font. ShowCharacters
 * puts a code line above each picture; ParsePicture skips that line, checks the text and returns
 * rows, which PlacePicture or PlacePictureAt then copies into a character. Rows may differ in
 * length, so both measure each row on its own.
 */
#include "TextPicture.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace dotsmith {

std::vector<std::string> CharacterRows(const FontMap& font, int code) {
    std::vector<std::string> rows;
    for (int row = 0; row < font.CharHeight(); ++row) {
        std::string text;
        for (int column = 0; column < font.CharWidth(); ++column)
            text += font.Cell(code, column, row) ? '#' : '.';
        rows.push_back(text);
    }
    return rows;
}

std::string ShowCharacters(const FontMap& font, const std::vector<int>& codes) {
    std::string text;
    for (const int code : codes) {
        char title[32];
        std::snprintf(title, sizeof title, "%d 0x%02X\n", code, code);
        if (!text.empty()) text += "\n";
        text += title;
        for (const std::string& row : CharacterRows(font, code)) text += row + '\n';
    }
    return text;
}

namespace {

// "65 0x41": a decimal code, spaces, and the same in hexadecimal.
bool IsCodeLine(std::string_view line) {
    std::size_t i = 0;
    // The cast to unsigned char is needed because isdigit and isxdigit are undefined for the
    // negative values a plain char can hold, EOF aside.
    const auto digits = [&](auto isDigit) {
        const std::size_t start = i;
        while (i < line.size() && isDigit(static_cast<unsigned char>(line[i]))) ++i;
        return i > start;
    };
    const auto spaces = [&] {
        while (i < line.size() && line[i] == ' ') ++i;
    };
    spaces();
    if (!digits(::isdigit)) return false;
    // At least one space is needed here in effect: in "650x41" the decimal digits would take the
    // 0, leaving no "0x" to match.
    spaces();
    if (line.substr(i, 2) != "0x" && line.substr(i, 2) != "0X") return false;
    i += 2;
    if (!digits(::isxdigit)) return false;
    spaces();
    return i == line.size();
}

// The views point into text, which must outlive them. Empty lines at either end are dropped, but
// one between rows stays and becomes a clear row; a line of spaces does not count as empty.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::size_t start = 0;
    while (start < lines.size() && lines[start].empty()) ++start;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(start));
    return lines;
}

}  // namespace

std::optional<std::vector<std::string>> ParsePicture(std::string_view text) {
    std::vector<std::string_view> lines = Lines(text);
    if (!lines.empty() && IsCodeLine(lines.front())) lines.erase(lines.begin());
    std::vector<std::string> rows;
    bool marked = false;
    for (const std::string_view line : lines) {
        std::string row;
        for (const char c : line) {
            // Tested ahead of the size limits, so a wrong character rejects the text even where
            // the row or column would be dropped.
            if (c != '#' && c != '.' && c != ' ') return std::nullopt;
            // Spaces alone do not make a picture; at least one '#' or '.' must appear.
            marked = marked || c != ' ';
            if (row.size() < kMaxColumns) row += c == '#' ? '#' : '.';
        }
        if (rows.size() < kMaxRows) rows.push_back(row);
    }
    if (!marked) return std::nullopt;
    return rows;
}

void PlacePicture(FontMap& font, int code, const std::vector<std::string>& rows) {
    font.ClearCode(code);
    const int height = std::min(font.CharHeight(), static_cast<int>(rows.size()));
    for (int row = 0; row < height; ++row) {
        const int width = std::min(font.CharWidth(), static_cast<int>(rows[row].size()));
        // ClearCode has already blanked the character, so only the dots need setting.
        for (int column = 0; column < width; ++column)
            if (rows[row][column] == '#') font.SetCell(code, column, row, 1);
    }
}

void PlacePictureAt(FontMap& font, int code, const std::vector<std::string>& rows, int column,
                    int row) {
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            // column and row may be negative: at column -2 the picture's first two columns fall
            // off the left edge and the third lands in column 0.
            const int c = column + x, r = row + y;
            if (c >= 0 && r >= 0 && c < font.CharWidth() && r < font.CharHeight())
                font.SetCell(code, c, r, rows[y][x] == '#');
        }
}

}  // namespace dotsmith
