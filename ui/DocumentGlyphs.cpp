#include "DocumentGlyphs.h"

#include <algorithm>
#include <string>

#include "formats/gfx/GfxExport.h"
#include "imagemap/CodeList.h"

namespace dotsmith::ui {

DocumentTraits TraitsOf(const FontDocument& document) {
    const bool asItIs = document.HoldsGlyphs();
    return {asItIs, asItIs, asItIs, !asItIs};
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

void ShownGlyphs::Refresh(int code) {
    if (traits_.codePoints) return;
    const FontMap& font = document_.Font();
    std::string why;
    if (DefaultBaselineRow(font, why) != baselineRow_ || !font.InRange(code))
        return Convert();  // every glyph stands on the new row
    const UnicodeFont one = FromFontMap(font, {code}, baselineRow_, Latin1ToUnicode);
    if (const PlacedGlyph* glyph = one.Glyph(code)) converted_.SetGlyph(*glyph);
}

const std::vector<int>& ShownGlyphs::Codes() const {
    Follow();
    return traits_.codePoints ? document_.ListedCodes() : codes_;
}

int ShownGlyphs::IndexOf(int code) const {
    const std::vector<int>& codes = Codes();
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
