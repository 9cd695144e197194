#include "TextPicture.h"

#include <cstdio>

namespace dotsmith {

std::string ShowCharacters(const FontMap& font, int first, int last) {
    std::string text;
    for (int code = first; code <= last; ++code) {
        char title[32];
        std::snprintf(title, sizeof title, "%d 0x%02X\n", code, code);
        if (!text.empty()) text += "\n";
        text += title;
        for (int row = 0; row < font.CharHeight(); ++row) {
            for (int column = 0; column < font.CharWidth(); ++column)
                text += font.Cell(code, column, row) ? '#' : '.';
            text += '\n';
        }
    }
    return text;
}

}  // namespace dotsmith
