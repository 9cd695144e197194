// What a BDF cannot say of its own and this program keeps in comments of a
// fixed form, which other readers pass over: advances finer than DWIDTH's
// whole dots, kerning, and the marks of glyphs the font lacks (a font of
// digits read from u8g2 keeps its header's descent of g). In the header,
// before the first glyph:
//   COMMENT dotsmith-advance U+0041 7.5
//   COMMENT dotsmith-kerning U+0041 U+0056 -1.0625
//   COMMENT dotsmith-mark descent-g -8
// a code point, then distances in dots to a sixteenth; a mark's name, then
// its row from the baseline. DWIDTH stays the advance rounded, so a reader
// that passes over these lines reads the font.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "fontmap/Kerning.h"
#include "fontmap/UnicodeFont.h"
#include "formats/bdf/BdfLines.h"

namespace dotsmith {

struct BdfFineMetrics {
    // Advances in 1/kAdvanceParts dot that are no whole dots, by code point,
    // with the lines that state them.
    std::map<int, int> advances;
    std::map<int, long long> advanceLines;
    Kerning kerning;
    GlyphMarks marks;

    bool Empty() const { return advances.empty() && kerning.Empty() && marks == GlyphMarks{}; }
    friend bool operator==(const BdfFineMetrics& a, const BdfFineMetrics& b) {
        return a.advances == b.advances && a.kerning == b.kerning && a.marks == b.marks;
    }
};

// Whether a COMMENT line is one of these.
bool IsBdfFineMetricsLine(std::string_view line);

// Adds what the line states to metrics; else says what is wrong, "line 4,
// column 26: ...". A pair or an advance stated twice is wrong.
std::string ReadBdfFineMetricsLine(const BdfLine& line, BdfFineMetrics& metrics);

// What the font has to state: its marks only of the glyphs it lacks.
BdfFineMetrics FineMetricsOf(const UnicodeFont& font);

// Gives the font what the lines stated: each advance to its glyph where the
// glyph's DWIDTH is that advance rounded (else a warning says it is passed
// over), the kerning and the marks.
void ApplyBdfFineMetrics(const BdfFineMetrics& metrics, UnicodeFont& font,
                         std::vector<std::string>& warnings);

// The lines, each ended by lineEnd: advances in code point order, pairs, marks.
std::string BdfFineMetricsText(const BdfFineMetrics& metrics, std::string_view lineEnd);

}  // namespace dotsmith
