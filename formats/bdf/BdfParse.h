// The structure of a BDF file, as the reader and the writer that keeps a
// file as it was read both see it: the header's facts and the lines that
// state them, then each glyph with the lines that state its metrics and
// rows. Strict: every line has one meaning, and one that has none is named
// with its line and column.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fontmap/PlacedGlyph.h"
#include "formats/bdf/BdfFineMetrics.h"
#include "formats/bdf/BdfLines.h"

namespace dotsmith {

struct BdfBox {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;  // the bottom row, up from the baseline
};

struct BdfHeader {
    std::string name;
    std::optional<int> ascent;   // FONT_ASCENT
    std::optional<int> descent;  // FONT_DESCENT
    std::optional<BdfBox> box;   // FONTBOUNDINGBOX
    std::optional<int> advance;  // the font's own DWIDTH, for glyphs without one
    long long pointSize = 0;     // SIZE
    long long resolutionX = 0;
    int depth = 1;                // SIZE's fourth number: bits a pixel, 1, 2, 4 or 8
    std::size_t depthColumn = 0;  // where SIZE states it
    std::optional<BdfLine> sizeLine;
    // The lines a writer may restate, where the file has them.
    std::optional<BdfLine> fontLine, boxLine, charsLine, ascentLine, descentLine, propertiesLine,
        endPropertiesLine;
    std::optional<BdfLine> startLine, bitsPerPixelLine;  // STARTFONT, BITS_PER_PIXEL
    long long chars = -1;
    long long properties = 0;     // STARTPROPERTIES's count
    std::size_t glyphsBegin = 0;  // where the first STARTCHAR (or ENDFONT) starts
};

struct BdfRecord {
    std::size_t begin = 0;  // STARTCHAR's line
    std::size_t end = 0;    // the line after ENDCHAR's
    bool encoded = false;   // ENCODING -1 is a glyph without a code
    PlacedGlyph glyph;
    std::optional<BdfLine> swidth, dwidth, bbx, bitmap;
    std::size_t rowsEnd = 0;  // where ENDCHAR's line starts
    bool lowerCaseRows = false;
};

struct BdfParse {
    BdfHeader header;
    // What the header's comments of BdfFineMetrics state, and where each of
    // those lines starts and where the line after it does.
    BdfFineMetrics metrics;
    std::vector<std::pair<std::size_t, std::size_t>> metricsLines;
    std::size_t endFont = 0;  // where ENDFONT's line starts
    std::string error;        // "line 12, column 3: ..."
    std::vector<std::string> warnings;
};

// Reads the whole of text, its declarations checked first, giving each glyph
// to glyph as its ENDCHAR is read; a non-empty answer from glyph is the
// error, with ENDCHAR's line. A glyph's dots are its pixels' levels, from 0
// to TopLevel(header.depth).
BdfParse ParseBdf(std::string_view text, const std::function<std::string(BdfRecord&)>& glyph);

// The text as another BDF reader should see it, once this one has read it
// whole (error otherwise): each line as the tokenizer cut it, from its first
// word, ended by LF, a comment's words left out. So a file reads the same,
// or is refused the same, whoever reads its glyphs.
std::string BdfAsRead(std::string_view text, std::string& error);

}  // namespace dotsmith
