#include "ImageMapBudget.h"

#include "ColumnCode.h"
#include "Export.h"

namespace dotsmith {

int BytesPerCharacter(const FontMap& font) {
    return BytesPerGlyph(font.CharWidth(), font.CharHeight(), Layout::Columns);
}

int DataBytes(const FontMap& font) {
    return (font.LastChar() - font.FirstChar() + 1) * BytesPerCharacter(font);
}

}  // namespace dotsmith
