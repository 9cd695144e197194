#include "ImageMapBudget.h"

#include "ColumnCode.h"

namespace dotsmith {

int BytesPerCharacter(const FontMap& font) {
    return font.CharWidth() * BytesPerColumn(font.CharHeight());
}

int DataBytes(const FontMap& font) {
    return (font.LastChar() - font.FirstChar() + 1) * BytesPerCharacter(font);
}

}  // namespace dotsmith
