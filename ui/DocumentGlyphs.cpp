/*
 * Gives the views one list of codes and one font for either kind of document. With code points,
 * the document's own data is passed on; for an image map, a converted copy is kept in mutable
 * members. Codes(), Font() and Reach() first call Follow(), which converts again if the range or
 * cell size differs. Edited dots are not noticed there, so Refresh(code) has to be called after
 * them.
 */
#include "DocumentGlyphs.h"

#include <algorithm>
#include <limits>
#include <string>

#include "formats/gfx/GfxExport.h"
#include "imagemap/CodeList.h"

namespace dotsmith::ui {

DocumentTraits TraitsOf(const FontDocument& document) {
    return {document.Allows(DocumentEdit::AddGlyphs), document.Allows(DocumentEdit::GlyphAdvance),
            !document.Allows(DocumentEdit::CellSettings),
            document.Allows(DocumentEdit::HiddenStore)};
}

ShownGlyphs::ShownGlyphs(const FontDocument& document) : document_(document) {
    Refresh();
}

void ShownGlyphs::Refresh() {
    traits_ = TraitsOf(document_);
    Convert();
}

void ShownGlyphs::Convert() const {
    codes_.clear();
    converted_ = UnicodeFont();
    if (traits_.codePoints) return;  // the document's own glyphs
    const FontMap& font = document_.Font();
    convertedFor_ = font.Settings();
    std::string why;
    baselineRow_ = DefaultBaselineRow(font, why);
    codes_ = RangeCodes(font);
    converted_ = FromFontMap(font, codes_, baselineRow_, Latin1ToUnicode);
    reach_ = ReachOf(converted_);
}

void ShownGlyphs::Follow() const {
    if (traits_.codePoints) return;
    const FontSettings now = document_.Font().Settings();
    if (now.firstChar != convertedFor_.firstChar || now.lastChar != convertedFor_.lastChar ||
        now.charWidth != convertedFor_.charWidth || now.charHeight != convertedFor_.charHeight)
        Convert();
}

// Replaces one kept glyph instead of converting the whole range, and falls back to Convert() when
// the code has no kept glyph or has left the range.
void ShownGlyphs::Refresh(int code) {
    if (traits_.codePoints) return;
    const FontMap& font = document_.Font();
    const PlacedGlyph* before = converted_.Glyph(code);
    if (!before || !font.InRange(code)) return Convert();
    const UnicodeFont one = FromFontMap(font, {code}, baselineRow_, Latin1ToUnicode);
    const PlacedGlyph* glyph = one.Glyph(code);
    if (!glyph) return Convert();
    // The baseline row is where glyphs' dots end (the capitals' lowest row):
    // only a glyph whose dots now end elsewhere may move it, and then every
    // glyph stands on the new row. Finding it costs more than the glyph.
    const auto bottom = [](const PlacedGlyph& g) {
        // With top 2 and height 7 the dots end at 9; growing upward to top 1 and height 8 still
        // gives 9, so the row is not searched for. An empty glyph gets the lowest int, so gaining
        // the first dots or losing the last counts as a move.
        return g.Empty() ? std::numeric_limits<int>::min() : g.top + g.height;
    };
    if (bottom(*glyph) != bottom(*before)) {
        std::string why;
        if (DefaultBaselineRow(font, why) != baselineRow_) return Convert();
    }
    converted_.SetGlyph(*glyph);
}

const std::vector<int>& ShownGlyphs::Codes() const {
    Follow();
    return traits_.codePoints ? document_.ListedCodes() : codes_;
}

int ShownGlyphs::IndexOf(int code) const {
    const std::vector<int>& codes = Codes();
    // The search needs ascending codes and stops at the first one not below code, hence the
    // equality test: in 10, 20, 30, code 20 gives 1 and 25 gives -1.
    const auto found = std::lower_bound(codes.begin(), codes.end(), code);
    return found != codes.end() && *found == code ? static_cast<int>(found - codes.begin()) : -1;
}

const UnicodeFont& ShownGlyphs::Font() const {
    Follow();
    return traits_.codePoints ? document_.Glyphs() : converted_;
}

const PlacedGlyph* ShownGlyphs::Glyph(int code) const {
    return Font().Glyph(code);
}

GlyphReach ShownGlyphs::Reach() const {
    Follow();
    return traits_.codePoints ? document_.Reach() : reach_;
}

}  // namespace dotsmith::ui
