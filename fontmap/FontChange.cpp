/*
 * Records an edit as the difference between a snapshot and the font after it, holding both states
 * of each changed glyph, so that Undo and Redo write stored values back.
 */
#include "FontChange.h"

namespace dotsmith {

FontSnapshot::FontSnapshot(const FontMap& font) : settings(font.Settings()) {
    for (int code = 0; code < kCodeCount; ++code) glyphs[code] = font.Glyph(code);
}

FontChange::FontChange(const FontSnapshot& before, const FontMap& after)
    : before_(before.settings), after_(after.Settings()) {
    for (int code = 0; code < kCodeCount; ++code) {
        const GlyphBits now = after.Glyph(code);
        if (now != before.glyphs[code]) glyphs_.push_back({code, before.glyphs[code], now});
    }
    // MemoryBytes counts capacity, so spare room would be charged too.
    glyphs_.shrink_to_fit();
}

bool FontChange::Empty() const {
    FontSettings before = before_;
    // Changes a copy, so a differing curChar is ignored here while before_ keeps the one Undo
    // restores.
    before.curChar = after_.curChar;
    return glyphs_.empty() && before == after_;
}

void FontChange::Undo(FontMap& font) const {
    for (const GlyphChange& glyph : glyphs_) font.SetGlyph(glyph.code, glyph.before);
    font.SetSettings(before_);
}

void FontChange::Redo(FontMap& font) const {
    for (const GlyphChange& glyph : glyphs_) font.SetGlyph(glyph.code, glyph.after);
    font.SetSettings(after_);
}

std::size_t FontChange::MemoryBytes() const {
    return sizeof(*this) + glyphs_.capacity() * sizeof(GlyphChange);
}

}  // namespace dotsmith
