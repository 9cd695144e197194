#include "TextPicture.h"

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

}  // namespace dotsmith
