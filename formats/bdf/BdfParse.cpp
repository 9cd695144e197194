/*
 * Reads BDF text in one pass over its lines and hands each finished glyph to the caller's
 * function. A file must first pass the check for STARTFONT and the check of its declarations. Then
 * the parser sends each line to the code for the part of the file it stands in, and certain lines
 * move it to another part. The first error, its own or one the caller's function returns, ends the
 * reading; warnings do not. Beside the values it keeps the lines and byte offsets they came from.
 * A second function reduces a text that parses to what the reader saw of it.
 */
#include "BdfParse.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "fontmap/AsciiText.h"
#include "fontmap/UnicodeFont.h"
#include "formats/bdf/BdfDeclarations.h"

namespace dotsmith {

namespace {

// Upper case throughout, because MisspeltKeyword compares upper-cased letters with these. The list
// serves that check alone; what a keyword does is decided in HeaderLine and GlyphLine.
constexpr std::array<std::string_view, 21> kKeywords = {"STARTFONT",
                                                        "COMMENT",
                                                        "CONTENTVERSION",
                                                        "FONT",
                                                        "SIZE",
                                                        "FONTBOUNDINGBOX",
                                                        "METRICSSET",
                                                        "SWIDTH",
                                                        "DWIDTH",
                                                        "SWIDTH1",
                                                        "DWIDTH1",
                                                        "VVECTOR",
                                                        "STARTPROPERTIES",
                                                        "ENDPROPERTIES",
                                                        "CHARS",
                                                        "STARTCHAR",
                                                        "ENCODING",
                                                        "BBX",
                                                        "BITMAP",
                                                        "ENDCHAR",
                                                        "ENDFONT"};

// Changes ASCII letters only, whatever the locale.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The keyword a word would be in upper case, when it is one only so.
std::optional<std::string_view> MisspeltKeyword(std::string_view word) {
    for (const std::string_view keyword : kKeywords) {
        // An exact match is skipped, so a correct keyword gives nullopt: 'Bbx' yields BBX, while
        // 'BBX' and 'BBOX' yield nothing.
        if (keyword.size() != word.size() || keyword == word) continue;
        bool same = true;
        for (std::size_t i = 0; i < word.size() && same; ++i) same = Upper(word[i]) == keyword[i];
        if (same) return keyword;
    }
    return std::nullopt;
}

// Header stands both for the lines before the first glyph and for those between glyphs;
// glyphsStarted_ tells the two apart.
enum class Part { Header, Properties, Glyph, Rows, AfterRows, AfterEnd };

// Good for one Run, which moves the result out. The glyph function is held by reference and must
// outlive the parser.
class Parser {
public:
    Parser(std::string_view text, const std::function<std::string(BdfRecord&)>& glyph)
        : text_(text), glyph_(glyph) {}

    BdfParse Run() {
        BdfLines lines(text_);
        BdfLine line;
        long long last = 0;
        // Error only records its text, so this condition is what stops the reading once a line has
        // failed.
        while (read_.error.empty() && lines.Next(line)) {
            last = line.number;
            Line(line);
        }
        if (!read_.error.empty()) return std::move(read_);
        // The text has run out without an error, so the part it stopped in tells which closing
        // line is missing.
        if (part_ == Part::Glyph || part_ == Part::Rows || part_ == Part::AfterRows)
            return Fail(last, 1, "the file ends inside a glyph");
        if (part_ == Part::Properties) return Fail(last, 1, "the file ends before ENDPROPERTIES");
        if (part_ != Part::AfterEnd) return Fail(last, 1, "the file ends before ENDFONT");
        // A wrong count is only a warning, since glyphs are found by their STARTCHAR: CHARS 95
        // over 94 glyphs still reads all 94. A file without CHARS is not compared.
        if (read_.header.charsLine && read_.header.chars != held_)
            read_.warnings.push_back(BdfAt(read_.header.charsLine->number, 1,
                                           "CHARS " + std::to_string(read_.header.chars) +
                                               ", but the file holds " + std::to_string(held_) +
                                               " glyphs; all of them are read"));
        return std::move(read_);
    }

private:
    // Empties read_ into the return value, so Run has to return straight after it; Error leaves
    // read_ in place.
    BdfParse Fail(long long line, std::size_t column, const std::string& what) {
        read_.error = BdfAt(line, column, what);
        return std::move(read_);
    }
    // Does not leave the calling method. A caller that must not go on has to return after it,
    // which is why many write return Error(...).
    void Error(const BdfLine& line, std::size_t column, const std::string& what) {
        read_.error = BdfAt(line.number, column, what);
    }

    // The count numbers after the keyword, each within [low, high]; false,
    // with the error, when one is missing, is no number or is out of bounds;
    // more words may follow when extra allows them.
    bool Numbers(const BdfLine& line, const BdfWord& keyword, std::size_t count, long long low,
                 long long high, std::vector<long long>& values, bool extra = false) {
        values.clear();
        BdfWord word = keyword;
        for (std::size_t i = 0; i < count; ++i) {
            word = WordAfter(line.text, word);
            // A missing word is empty and so no number either; its column then points past the
            // line's end, where the number should have stood.
            const auto value = BdfNumber(word.text);
            if (!value) {
                Error(line, word.column,
                      std::string(keyword.text) + " takes " + std::to_string(count) +
                          (count == 1 ? " number" : " numbers") +
                          (word.text.empty()
                               ? ""
                               : ": '" + std::string(word.text.substr(0, 20)) + "' is none"));
                return false;
            }
            if (*value < low || *value > high) {
                Error(line, word.column,
                      std::string(keyword.text) + " " + std::string(word.text) + ": from " +
                          std::to_string(low) + " to " + std::to_string(high) + " are read");
                return false;
            }
            values.push_back(*value);
        }
        // word is now the last number read, so whatever follows it is one too many.
        if (!extra) {
            const BdfWord more = WordAfter(line.text, word);
            if (!more.text.empty()) {
                Error(line, more.column,
                      std::string(keyword.text) + " takes " + std::to_string(count) +
                          (count == 1 ? " number" : " numbers") + ", and '" +
                          std::string(more.text.substr(0, 20)) + "' follows them");
                return false;
            }
        }
        return true;
    }

    void Line(const BdfLine& line) {
        // Comes before every other test: while rows are due, each line counts as a row, blank ones
        // and comments too. A box of width 0 but some height needs no digits, so blank lines serve
        // as its rows.
        if (part_ == Part::Rows) return Row(line);
        const BdfWord keyword = WordAt(line.text);
        if (keyword.text.empty()) return;
        // Blank lines were let through above, but a COMMENT after ENDFONT is refused, because this
        // test comes before the one for comments.
        if (part_ == Part::AfterEnd)
            return Error(line, keyword.column,
                         "text after ENDFONT: one file holds one font, and nothing follows it");
        if (keyword.text == "COMMENT") {
            // Before the first glyph only, where a writer that keeps the file restates them.
            if (part_ != Part::Header || glyphsStarted_ || !IsBdfFineMetricsLine(line.text)) return;
            // An empty answer leaves error empty and the reading goes on; any other text ends it.
            read_.error = ReadBdfFineMetricsLine(line, read_.metrics);
            read_.metricsLines.push_back({line.begin, line.next});
            return;
        }
        // Property names are the font's own, so they skip the test for misspelt keywords: a
        // property called 'font' is no mistake.
        if (part_ == Part::Properties) return Property(line, keyword);
        // Unknown words in the header are passed over further on, so without this test 'dwidth 8
        // 0' would vanish silently and the glyphs would get another advance.
        if (const auto keywordMeant = MisspeltKeyword(keyword.text))
            return Error(line, keyword.column,
                         "'" + std::string(keyword.text) +
                             "' is no keyword: BDF's are in upper case (" +
                             std::string(*keywordMeant) + ")");
        if (part_ == Part::Header && glyphsStarted_ && keyword.text != "STARTCHAR" &&
            keyword.text != "ENDFONT")
            return Error(line, keyword.column,
                         "'" + std::string(keyword.text.substr(0, 20)) +
                             "' between glyphs, where STARTCHAR or ENDFONT belongs");
        if (part_ == Part::Header) return HeaderLine(line, keyword);
        GlyphLine(line, keyword);
    }

    void HeaderLine(const BdfLine& line, const BdfWord& keyword) {
        BdfHeader& header = read_.header;
        const std::string_view key = keyword.text;
        std::vector<long long> v;
        if (key == "STARTFONT") {
            if (startFont_)
                Error(line, keyword.column, "a second STARTFONT: one file holds one font");
            startFont_ = true;
            header.startLine = line;
        } else if (key == "FONT") {
            const BdfWord name = WordAfter(line.text, keyword);
            // The name is the rest of the line with its inner spaces, not one word. With no name
            // the column is one past the end, and substr gives an empty string.
            header.name = std::string(line.text.substr(name.column - 1));
            while (!header.name.empty() &&
                   (header.name.back() == ' ' || header.name.back() == '\t'))
                header.name.pop_back();
            header.fontLine = line;
        } else if (key == "SIZE") {
            // More words are allowed because the depth may follow: in 'SIZE 16 75 75 4' it is word
            // 4. Without it header.depth keeps the value it started with.
            if (!Numbers(line, keyword, 3, 0, 100000, v, true)) return;
            header.pointSize = v[0];
            header.resolutionX = v[1];
            header.sizeLine = line;
            const BdfWord depth = NthWord(line.text, 4);
            if (depth.text.empty()) return;
            header.depthColumn = depth.column;
            const auto bits = BdfNumber(depth.text);
            // Clamped before the cast, since a large number could wrap to a valid depth:
            // 4294967297 would become 1 in a 32-bit int. Clamped to 9 it is refused.
            if (!bits || !IsDepth(static_cast<int>(std::clamp<long long>(*bits, 0, 9))))
                return Error(line, depth.column,
                             "SIZE's fourth number is the bits a pixel, 1, 2, 4 or 8, not '" +
                                 std::string(depth.text.substr(0, 20)) + "'");
            header.depth = static_cast<int>(*bits);
        } else if (key == "FONTBOUNDINGBOX") {
            if (!Numbers(line, keyword, 4, -kLargestFontBox, kLargestFontBox, v)) return;
            header.box = BdfBox{static_cast<int>(v[0]), static_cast<int>(v[1]),
                                static_cast<int>(v[2]), static_cast<int>(v[3])};
            header.boxLine = line;
        } else if (key == "METRICSSET") {
            if (!Numbers(line, keyword, 1, 0, 2, v)) return;
            if (v[0] == 2)
                Error(line, keyword.column,
                      "METRICSSET 2: the font has only metrics for writing down the page, and "
                      "fonts written across it are read");
        } else if (key == "DWIDTH") {
            if (!Numbers(line, keyword, 2, -kLargestGlyphSide, kLargestGlyphSide, v)) return;
            // The advance for glyphs without a DWIDTH of their own; EndGlyph falls back on it.
            header.advance = static_cast<int>(v[0]);
        } else if (key == "STARTPROPERTIES") {
            if (!Numbers(line, keyword, 1, 0, 1000000, v)) return;
            // The stated number is only kept. ENDPROPERTIES, not this count, closes the block.
            header.properties = v[0];
            header.propertiesLine = line;
            part_ = Part::Properties;
        } else if (key == "ENDPROPERTIES") {
            Error(line, keyword.column, "ENDPROPERTIES without STARTPROPERTIES");
        } else if (key == "CHARS") {
            if (!Numbers(line, keyword, 1, 0, 100000000, v)) return;
            header.chars = v[0];
            header.charsLine = line;
        } else if (key == "STARTCHAR") {
            // Marks where the header's text ends. Only the first STARTCHAR may set it; in a font
            // without glyphs ENDFONT does so instead.
            if (!glyphsStarted_) header.glyphsBegin = line.begin;
            StartGlyph(line);
        } else if (key == "ENDFONT") {
            if (!glyphsStarted_) header.glyphsBegin = line.begin;
            End(line);
        } else if (key == "ENCODING" || key == "BBX" || key == "BITMAP" || key == "ENDCHAR") {
            Error(line, keyword.column, std::string(key) + " outside a glyph, before STARTCHAR");
        }
        // Any other line (SWIDTH, CONTENTVERSION, a keyword of a later
        // version) is the file's own, kept with the header's text.
    }

    void Property(const BdfLine& line, const BdfWord& name) {
        BdfHeader& header = read_.header;
        if (name.text == "ENDPROPERTIES") {
            header.endPropertiesLine = line;
            part_ = Part::Header;
            return;
        }
        std::vector<long long> v;
        if (name.text == "BITS_PER_PIXEL") {
            // SIZE states how the rows are packed; the property must agree.
            if (!Numbers(line, name, 1, 0, 1000000, v)) return;
            // Read again only for its column, so that the message points at the value and not at
            // the name.
            const BdfWord value = WordAfter(line.text, name);
            if (v[0] != header.depth)
                return Error(line, value.column,
                             "BITS_PER_PIXEL " + std::to_string(v[0]) + ", where SIZE states " +
                                 std::to_string(header.depth) +
                                 (header.depth == 1 ? " bit a pixel" : " bits a pixel"));
            header.bitsPerPixelLine = line;
            return;
        }
        if (name.text != "FONT_ASCENT" && name.text != "FONT_DESCENT") return;
        // The upper bound is the one BdfFontLine clamps the box's rows to, so a stated line and
        // one taken from the box keep to the same range.
        if (!Numbers(line, name, 1, 0, kFarthestLineReach, v)) return;
        // A property stated twice overwrites value and line together, so the two stay a pair.
        const bool ascent = name.text == "FONT_ASCENT";
        (ascent ? header.ascent : header.descent) = static_cast<int>(v[0]);
        (ascent ? header.ascentLine : header.descentLine) = line;
    }

    void StartGlyph(const BdfLine& line) {
        glyphsStarted_ = true;
        // A fresh record keeps the previous glyph's lines, dots and letter case out of this one.
        // Code -1 stands until an ENCODING gives another.
        record_ = BdfRecord();
        record_.begin = line.begin;
        record_.glyph.code = -1;
        start_ = line.number;
        encodingLine_ = 0;
        bbx_ = false;
        part_ = Part::Glyph;
    }

    void End(const BdfLine& line) {
        read_.endFont = line.begin;
        part_ = Part::AfterEnd;
    }

    void GlyphLine(const BdfLine& line, const BdfWord& keyword) {
        const std::string_view key = keyword.text;
        PlacedGlyph& glyph = record_.glyph;
        std::vector<long long> v;
        if (key == "STARTCHAR") {
            Error(line, keyword.column, "STARTCHAR before the ENDCHAR of the glyph before");
        } else if (key == "ENCODING") {
            // Lines are numbered from 1, so 0 can mean that no ENCODING has come yet.
            if (encodingLine_)
                return Error(line, keyword.column,
                             "a second ENCODING in the glyph (the first is on line " +
                                 std::to_string(encodingLine_) + ")");
            // Set before the number is looked at, so that ENCODING -1 also counts as stated when
            // EndGlyph asks for one.
            encodingLine_ = line.number;
            const BdfWord word = WordAfter(line.text, keyword);
            const auto code = BdfNumber(word.text);
            if (!code)
                return Error(line, keyword.column, "ENCODING takes a number, inside a glyph");
            if (*code == -1) return;  // a glyph without a code; a second number is kept as it is
            if (*code < 0 || *code > kLastCodePoint)
                return Error(line, keyword.column,
                             "ENCODING " + std::to_string(*code) + " is no code point");
            // Surrogates lie within the range tested above and need a test of their own: 55296 is
            // D800 in hexadecimal, half of a UTF-16 pair.
            if (IsSurrogate(static_cast<int>(*code)))
                return Error(line, keyword.column,
                             "ENCODING " + std::to_string(*code) + " is " +
                                 CodePointName(static_cast<int>(*code)) +
                                 ", a surrogate: no character");
            // Reached only by a glyph with a code; after -1 the method has already returned, so a
            // second number is accepted there.
            if (const BdfWord more = WordAfter(line.text, word); !more.text.empty())
                return Error(line, more.column,
                             "ENCODING takes one number, and '" +
                                 std::string(more.text.substr(0, 20)) + "' follows it");
            record_.encoded = true;
            glyph.code = static_cast<int>(*code);
        } else if (key == "SWIDTH") {
            record_.swidth = line;
        } else if (key == "DWIDTH") {
            if (!Numbers(line, keyword, 2, -kLargestGlyphSide, kLargestGlyphSide, v)) return;
            // Only the movement across the page becomes the advance, and it may be negative. The
            // second number is checked for its range, then left in the kept line.
            glyph.advance = static_cast<int>(v[0]);
            record_.dwidth = line;
        } else if (key == "BBX") {
            if (bbx_) return Error(line, keyword.column, "a second BBX in the glyph");
            // The declarations' check has bounded the box and its place.
            if (!Numbers(line, keyword, 4, -kFarthestGlyphOffset - kLargestGlyphSide,
                         kFarthestGlyphOffset + kLargestGlyphSide, v))
                return;
            bbx_ = true;
            glyph.width = static_cast<int>(v[0]);
            glyph.height = static_cast<int>(v[1]);
            glyph.x = static_cast<int>(v[2]);
            // Turns the bottom row, counted upward, into the top row, counted downward: 'BBX 8 16
            // 0 -2' gives 2 - 16 + 1 = -13, and the rows run from -13 to 2. BdfBoxLine does the
            // reverse.
            glyph.top = static_cast<int>(-v[3] - v[1] + 1);
            record_.bbx = line;
        } else if (key == "BITMAP") {
            // The box sets how many dots to allocate and how many rows to expect, so it has to be
            // known by now.
            if (!bbx_) return Error(line, keyword.column, "BITMAP before the glyph's BBX");
            glyph.dots.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
            record_.bitmap = line;
            rows_ = 0;
            // A box without height has no rows to wait for; in Rows the ENDCHAR line would be
            // taken for one.
            part_ = glyph.height > 0 ? Part::Rows : Part::AfterRows;
        } else if (key == "ENDCHAR") {
            EndGlyph(line, keyword);
        } else if (key == "ENDFONT" || key == "STARTFONT" || key == "CHARS" ||
                   key == "STARTPROPERTIES" || key == "FONTBOUNDINGBOX") {
            Error(line, keyword.column,
                  std::string(key) + " inside the glyph that STARTCHAR on line " +
                      std::to_string(start_) + " began");
        } else if (part_ == Part::AfterRows) {
            // An unknown word is passed over before the rows but refused after them, where it may
            // well be a row too many, such as 'FF'.
            Error(line, keyword.column,
                  "'" + std::string(key.substr(0, 20)) + "' after the glyph's " +
                      std::to_string(glyph.height) + " rows, where ENDCHAR belongs");
        }
        // SWIDTH1, DWIDTH1, VVECTOR and the like are kept with the glyph's text.
    }

    void Row(const BdfLine& line) {
        const BdfWord row = WordAt(line.text);
        PlacedGlyph& glyph = record_.glyph;
        // Tested before the digits, since otherwise a glyph with too few rows would be reported as
        // having a bad row.
        if (row.text == "ENDCHAR")
            return Error(line, row.column,
                         "ENDCHAR after " + std::to_string(rows_) + " of the glyph's " +
                             std::to_string(glyph.height) + " rows");
        // Two hexadecimal digits a byte, the leftmost dot in bit 7; a row may
        // have more bytes than its box needs.
        const int depth = read_.header.depth;
        // The bits are rounded up to whole bytes, two digits each: width 10 at depth 1 is 10 bits,
        // so 2 bytes and 4 digits; width 5 at depth 2 comes to the same.
        const std::size_t digits = (static_cast<std::size_t>(glyph.width) * depth + 7) / 8 * 2;
        if (row.text.size() < digits)
            return Error(line, row.column,
                         "a row of " + std::to_string(row.text.size()) +
                             " hexadecimal digits, where the box needs " + std::to_string(digits));
        // Digits beyond the box are checked as well, though no dot is taken from them.
        for (std::size_t i = 0; i < row.text.size(); ++i) {
            if (HexDigit(row.text[i]) < 0)
                return Error(line, row.column + i, "no hexadecimal digit");
            // One lower-case letter marks the whole glyph; AppendBdfRows has a matching choice of
            // case.
            if (row.text[i] >= 'a' && row.text[i] <= 'f') record_.lowerCaseRows = true;
        }
        if (const BdfWord more = WordAfter(line.text, row); !more.text.empty())
            return Error(line, more.column, "text after the glyph's row");
        const std::size_t y = static_cast<std::size_t>(rows_);
        const int darkest = TopLevel(depth);
        for (int x = 0; x < glyph.width; ++x) {
            const std::size_t bit = static_cast<std::size_t>(x) * depth;
            const int byte =
                HexDigit(row.text[bit / 8 * 2]) << 4 | HexDigit(row.text[bit / 8 * 2 + 1]);
            // Depth divides 8, so a dot lies within one byte. At depth 2, dot 5 starts at bit 10:
            // byte 1, digits 2 and 3, shifted right by 8 - 2 - 2 = 4 and masked with 3. The shift
            // binds tighter than the mask.
            const int pixel = byte >> (8 - depth - static_cast<int>(bit % 8)) & darkest;
            glyph.dots[y * glyph.width + x] = static_cast<std::uint8_t>(pixel);
        }
        // Counts the row just stored; after the box's last one, Line stops treating lines as rows.
        if (++rows_ == glyph.height) part_ = Part::AfterRows;
    }

    void EndGlyph(const BdfLine& line, const BdfWord& keyword) {
        PlacedGlyph& glyph = record_.glyph;
        // Only a box with dots needs a BITMAP, so an empty glyph such as a space may leave it out.
        // The product is taken in long long to avoid overflow.
        if (!record_.bitmap && static_cast<long long>(glyph.width) * glyph.height > 0)
            return Error(line, keyword.column, "ENDCHAR before the glyph's BITMAP");
        if (!encodingLine_)
            return Error(line, keyword.column,
                         "the glyph that STARTCHAR on line " + std::to_string(start_) +
                             " began has no ENCODING");
        // The glyph's own DWIDTH comes first, then the header's, then the box's right edge: x 1
        // and width 7 give 8, and an edge left of the origin gives 0. Only the last is a guess and
        // warns.
        if (!record_.dwidth) {
            if (read_.header.advance) {
                glyph.advance = *read_.header.advance;
            } else {
                glyph.advance = std::max(0, glyph.x + glyph.width);
                read_.warnings.push_back(BdfAt(start_, 1,
                                               "the glyph has no DWIDTH: its advance is taken "
                                               "as its box's right edge, " +
                                                   std::to_string(glyph.advance)));
            }
        }
        // Gives the same place as an empty box at y 0, for which the BBX formula also yields top
        // 1.
        if (!bbx_) {
            glyph.width = glyph.height = 0;
            glyph.top = 1;
        }
        // The rows end where the ENDCHAR line begins, while the record ends after that line, its
        // line end included.
        record_.rowsEnd = line.begin;
        record_.end = line.next;
        ++held_;
        // Back to Header, where glyphsStarted_ now lets only STARTCHAR or ENDFONT follow, apart
        // from blank lines and comments.
        part_ = Part::Header;
        // The function may change the record or move from it, since StartGlyph makes a new one.
        // Any text it returns becomes an error at ENDCHAR and ends the reading.
        if (std::string why = glyph_(record_); !why.empty()) Error(line, keyword.column, why);
    }

    std::string_view text_;
    const std::function<std::string(BdfRecord&)>& glyph_;
    BdfParse read_;
    Part part_ = Part::Header;
    bool startFont_ = false;
    bool glyphsStarted_ = false;
    BdfRecord record_;
    long long start_ = 0;         // STARTCHAR's line
    long long encodingLine_ = 0;  // ENCODING's, 0 until it comes
    bool bbx_ = false;
    // Rows read so far of the current glyph, set back to 0 at its BITMAP.
    int rows_ = 0;
    // Glyphs brought to their ENDCHAR, with or without a code, for the comparison with CHARS.
    long long held_ = 0;
};

}  // namespace

BdfParse ParseBdf(std::string_view text, const std::function<std::string(BdfRecord&)>& glyph) {
    BdfParse read;
    if (!IsBdf(text)) {
        read.error = "line 1, column 1: not a BDF font (no STARTFONT)";
        return read;
    }
    // Goes over the declarations before any glyph is read: the parser allocates dots from BBX
    // relying on the bounds checked here, and a font refused here never reaches the caller's
    // function.
    if (std::string why = CheckBdfDeclarations(text); !why.empty()) {
        read.error = why;
        return read;
    }
    return Parser(text, glyph).Run();
}

std::string BdfAsRead(std::string_view text, std::string& error) {
    // Parsed only for its error: the function accepts every glyph, and the records are dropped.
    error = ParseBdf(text, [](BdfRecord&) { return std::string(); }).error;
    if (!error.empty()) return "";
    std::string read;
    read.reserve(text.size());
    BdfLines lines(text);
    for (BdfLine line; lines.Next(line);) {
        const BdfWord first = WordAt(line.text);
        // A comment shrinks to its keyword and other lines lose their leading blanks, but every
        // line stays, so line numbers still match the text. On a blank line the column is one past
        // the end, which leaves an empty line.
        read.append(first.text == "COMMENT"
                        ? first.text
                        : line.text.substr(std::min(first.column - 1, line.text.size())));
        // Whatever ended the line before, LF ends it here, even a last line that had no end.
        read += '\n';
    }
    return read;
}

}  // namespace dotsmith
