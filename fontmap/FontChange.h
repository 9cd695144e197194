// What one edit did to the font, for undo and redo: the settings before and
// after, and the glyphs whose cells changed, each before and after. Built by
// comparing a snapshot taken before the edit with the font after it.
#pragma once

#include <cstddef>
#include <vector>

#include "fontmap/FontMap.h"

namespace dotsmith {

// Every glyph and the settings, taken just before an edit.
struct FontSnapshot {
    explicit FontSnapshot(const FontMap& font);

    FontSettings settings;
    std::array<GlyphBits, kCodeCount> glyphs;
};

struct GlyphChange {
    int code;
    GlyphBits before;
    GlyphBits after;
};

class FontChange {
public:
    FontChange(const FontSnapshot& before, const FontMap& after);

    // True when the edit changed no cell and no setting other than CurChar.
    bool Empty() const;

    void Undo(FontMap& font) const;
    void Redo(FontMap& font) const;

    const std::vector<GlyphChange>& Glyphs() const { return glyphs_; }

    // What this change holds in memory, its own size included.
    std::size_t MemoryBytes() const;

private:
    FontSettings before_;
    FontSettings after_;
    std::vector<GlyphChange> glyphs_;
};

}  // namespace dotsmith
