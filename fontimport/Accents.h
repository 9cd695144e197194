// Accented letters built from their parts, as Unicode decomposes them
// (É is E and U+0301): the base letter's glyph and the accent's, from the
// spacing accent the font has (´ ` ^ ~ ¨ ° ¸ ...) or the combining mark's own
// glyph. Unicode's decompositions come from ICU.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fontimport/CodePage.h"
#include "fontmap/FontMap.h"
#include "fontmap/GlyphCompose.h"
#include "fontmap/UnicodeFont.h"
#include "imagemap/CodeList.h"

namespace dotsmith {

// A character's base and mark, and where the mark goes; nothing for one
// Unicode does not decompose into a letter and one mark.
struct LetterParts {
    int base = 0;
    int mark = 0;
    MarkPlace place = MarkPlace::Above;
};
std::optional<LetterParts> PartsOf(int codePoint);
// The letter the accent stands on: above i or j, the dotless letter where
// the font has one with dots.
int BaseOf(const UnicodeFont& font, const LetterParts& parts);

struct BuiltLetter {
    int codePoint = 0;
    int base = 0;              // the glyph the letter was built on
    int accent = 0;            // the accent's glyph
    bool drawnAccent = false;  // drawn for a font that has none
};

struct LacksParts {
    int codePoint = 0;
    std::string why;  // "no decomposition", "the font has no glyph for U+00B4 or U+0301"
};

struct Composed {
    std::vector<BuiltLetter> built;
    std::vector<LacksParts> lacking;
    CodeSpans unparted;  // asked for as spans, and Unicode gives them no letter and mark
};

// Each character of codePoints built into the font from its parts, in
// order, so that a letter built may be the base of the next (Ấ from Â);
// the characters the font has glyphs with dots for already are passed over,
// and so are those Unicode gives no parts unless they were asked for by name.
// Where an accent comes from: the font alone, or, for a font with no glyph
// of it, a plain accent drawn to the letter's size.
enum class AccentSource { Font, FontOrDrawn };

Composed ComposeLetters(UnicodeFont& font, const std::vector<int>& codePoints, bool asked = true,
                        AccentSource source = AccentSource::Font);
// The same for spans, in increasing order, visiting only the characters
// Unicode decomposes: those it gives no parts go to unparted, as spans, when
// asked for.
Composed ComposeSpans(UnicodeFont& font, const CodeSpans& codePoints, bool asked = true,
                      AccentSource source = AccentSource::Font);

// The same in an image map: its codes the characters of page, each glyph
// standing on baselineRow; a letter whose dots would leave the cell is not
// built, and says so. Codes outside the range are passed over.
Composed ComposeInImageMap(FontMap& font, const std::vector<int>& codes, const CodePage& page,
                           int baselineRow, bool asked = true,
                           AccentSource source = AccentSource::Font);

// "É from E + ´" (or "+ a drawn ´"): a letter and its parts, as the font's characters.
std::string DescribeBuilt(const BuiltLetter& letter);

}  // namespace dotsmith
