// The document's glyphs as every view lists and draws them, whatever kind of
// file holds them: an image map's codes enter as the one model's glyphs
// (through FromFontMap, on the export's baseline row); a font as it is
// stands as it is. The one place the views ask which kind the document is.
#pragma once

#include <vector>

#include "fontmap/PlacedGlyph.h"
#include "fontmap/UnicodeFont.h"
#include "ui/FontDocument.h"

namespace dotsmith::ui {

// What the views can do for the document's kind of file: each view that
// cannot serve a kind tests one of these, as a tool is enabled or not.
struct DocumentTraits {
    // Codes are Unicode code points (named in hexadecimal, grouped in
    // blocks), not an image map's codes 0 to 255.
    bool codePoints = false;
    // Each glyph keeps its own advance, drawn and dragged in the editor;
    // else every glyph advances the cell's width, and a sample may be set
    // proportionally from the dots.
    bool ownAdvances = false;
    // The font states its line (the editor draws its ascent); an image
    // map's line is its cell.
    bool ownLine = false;
    // The editor shows each code's whole hidden store (32 x 32 cells), the
    // cells past the corner in use greyed.
    bool wholeStore = false;

    friend bool operator==(const DocumentTraits& a, const DocumentTraits& b) {
        return a.codePoints == b.codePoints && a.ownAdvances == b.ownAdvances &&
               a.ownLine == b.ownLine && a.wholeStore == b.wholeStore;
    }
    friend bool operator!=(const DocumentTraits& a, const DocumentTraits& b) { return !(a == b); }
};
DocumentTraits TraitsOf(const FontDocument& document);

// The listed codes, the glyph of each and where they reach. A font as it is
// is read from the document as it stands; an image map's glyphs are kept
// here, found again by Refresh, so a paint costs what it shows.
class ShownGlyphs {
public:
    explicit ShownGlyphs(const FontDocument& document);

    // Which glyphs there are, the range or the cell may have changed.
    void Refresh();
    // code's dots (or advance) changed; an image map's baseline row may follow.
    void Refresh(int code);

    const DocumentTraits& Traits() const { return traits_; }
    // In order.
    const std::vector<int>& Codes() const;
    // The place of a code among Codes(), or -1.
    int IndexOf(int code) const;
    // Nothing for a code without a glyph.
    const PlacedGlyph* Glyph(int code) const;
    GlyphReach Reach() const;
    // The font shown: its line, its cell and its glyphs.
    const UnicodeFont& Font() const;

private:
    // An image map's codes as glyphs.
    void Convert() const;
    // Converts again when the image map's range or cell changed unsaid.
    void Follow() const;

    const FontDocument& document_;
    DocumentTraits traits_;
    // An image map's: its range, its glyphs and their reach, and the
    // settings and baseline row they were found for.
    mutable std::vector<int> codes_;
    mutable UnicodeFont converted_;
    mutable GlyphReach reach_;
    mutable int baselineRow_ = 0;
    mutable FontSettings convertedFor_;
};

}  // namespace dotsmith::ui
