/*
 * Carries what BDF's own fields leave out, advances in fractions of a dot, kerning and marks, in
 * COMMENT lines that begin with a mark word. On reading, IsBdfFineMetricsLine picks such lines,
 * ReadBdfFineMetricsLine gathers them into a BdfFineMetrics, and ApplyBdfFineMetrics puts that on
 * the font once its glyphs are there. On writing, FineMetricsOf takes from a font only what its
 * glyphs do not already tell, and BdfFineMetricsText makes the lines. Malformed lines are errors,
 * while an advance that does not match its glyph is only a warning.
 */
#include "BdfFineMetrics.h"

#include <optional>
#include <vector>
#include "fontmap/AsciiText.h"

namespace dotsmith {

namespace {

constexpr std::string_view kAdvanceMark = "dotsmith-advance";
constexpr std::string_view kKerningMark = "dotsmith-kerning";
constexpr std::string_view kMarkMark = "dotsmith-mark";

// The marks by their names in the lines, in the order they are written.
struct MarkName {
    std::string_view name;
    // A pointer to member, so that one table serves reading, writing and FineMetricsOf, and a new
    // mark needs only a row.
    std::optional<int> GlyphMarks::*mark;
    int codePoint;  // the glyph it is measured from
};
constexpr MarkName kMarkNames[] = {
    {"ascent-A", &GlyphMarks::ascentA, 'A'},
    {"descent-g", &GlyphMarks::descentG, 'g'},
    {"ascent-(", &GlyphMarks::ascentParenthesis, '('},
    {"descent-(", &GlyphMarks::descentParenthesis, '('},
};

// "dotsmith-mark descent-g -8"
std::string ReadMarkLine(const BdfLine& line, const BdfWord& mark, GlyphMarks& marks) {
    const auto wrong = [&](const BdfWord& at, const std::string& what) {
        return BdfAt(line.number, at.column, what);
    };
    std::string names;
    for (const MarkName& m : kMarkNames) names += (names.empty() ? "" : ", ") + std::string(m.name);
    const std::string form =
        std::string(kMarkMark) + " takes a mark (" + names + ") and its row from the baseline (-8)";
    // All three words are taken first and then checked from left to right, so the message points
    // at the column of the first wrong one.
    const BdfWord name = WordAfter(line.text, mark);
    const BdfWord row = WordAfter(line.text, name);
    const BdfWord more = WordAfter(line.text, row);
    const MarkName* known = nullptr;
    for (const MarkName& m : kMarkNames)
        if (m.name == name.text) known = &m;
    if (!known) return wrong(name, form);
    const auto value = BdfNumber(row.text);
    if (!value || *value < -kFarthestLineReach || *value > kFarthestLineReach)
        return wrong(row, form + ", within " + std::to_string(kFarthestLineReach) + " rows");
    if (!more.text.empty()) return wrong(more, form + ", and nothing after them");
    // Tests whether a row was given, not its value: a mark on row 0 counts as given too.
    if (marks.*(known->mark)) return wrong(mark, "a second " + std::string(known->name));
    marks.*(known->mark) = static_cast<int>(*value);
    return "";
}

// "U+0041" to "U+10FFFF": a character's code point.
std::optional<int> CodePointWord(std::string_view word) {
    // Two characters of prefix and four to six digits: "U+41" is too short. Six hex digits at most
    // also keep the value within an int before its range is checked.
    if (word.size() < 6 || word.size() > 8 || word.substr(0, 2) != "U+") return std::nullopt;
    int value = 0;
    for (const char c : word.substr(2)) {
        const int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
    }
    if (value > kLastCodePoint || IsSurrogate(value)) return std::nullopt;
    return value;
}

// "-1.0625": dots to a sixteenth, as DotsText writes them, in 1/kAdvanceParts
// dot; at most six whole digits and four decimals.
std::optional<int> DotsWord(std::string_view word) {
    // The sign is taken off first and put back at the end; otherwise "-0.5", whose whole part is
    // 0, would lose it.
    const bool negative = !word.empty() && word[0] == '-';
    if (negative) word.remove_prefix(1);
    const std::size_t point = word.find('.');
    const std::string_view whole = word.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : word.substr(point + 1);
    // Digits are needed on both sides of a point: "5." and ".5" are both refused.
    if (whole.empty() || whole.size() > 6 || decimals.size() > 4 ||
        (point != std::string_view::npos && decimals.empty()))
        return std::nullopt;
    // Whole numbers keep the conversion exact. "-1.0625" gives 10000 + 600 + 20 + 5 = 10625 units,
    // and 10625 * 16 / 10000 = 17 sixteenths, returned as -17. "0.1" gives 1000 units, and 16000
    // leaves a remainder, so it is refused rather than rounded.
    long long units = 0;  // ten-thousandths of a dot
    for (const std::string_view digits : {whole, decimals})
        for (const char c : digits)
            if (c < '0' || c > '9') return std::nullopt;
    for (const char c : whole) units = units * 10 + (c - '0');
    units *= 10000;
    long long place = 1000;
    for (const char c : decimals) {
        units += (c - '0') * place;
        place /= 10;
    }
    if (units * kAdvanceParts % 10000 != 0) return std::nullopt;  // no whole sixteenth
    const long long parts = units * kAdvanceParts / 10000;
    return static_cast<int>(negative ? -parts : parts);
}

}  // namespace

// Looks only at the word after the line's first, so the caller has to see to the COMMENT keyword
// itself.
bool IsBdfFineMetricsLine(std::string_view line) {
    const std::string_view mark = NthWord(line, 1).text;
    return mark == kAdvanceMark || mark == kKerningMark || mark == kMarkMark;
}

// Returns an empty string when the line was taken, else the message with its line and column. Call
// it only for lines IsBdfFineMetricsLine accepts: a mark that is neither the marks' nor the
// kerning's is read as an advance.
std::string ReadBdfFineMetricsLine(const BdfLine& line, BdfFineMetrics& metrics) {
    const BdfWord mark = NthWord(line.text, 1);
    if (mark.text == kMarkMark) return ReadMarkLine(line, mark, metrics.marks);
    const bool kerning = mark.text == kKerningMark;
    const std::string form = kerning ? std::string(kKerningMark) +
                                           " takes two code points (U+0041) "
                                           "and a distance in dots (-1.5)"
                                     : std::string(kAdvanceMark) +
                                           " takes a code point (U+0041) and an advance in dots "
                                           "(7.5), to a sixteenth";
    const auto wrong = [&](const BdfWord& at, const std::string& what) {
        return BdfAt(line.number, at.column, what);
    };
    std::vector<int> codes;
    BdfWord word = mark;
    for (int i = 0; i < (kerning ? 2 : 1); ++i) {
        word = WordAfter(line.text, word);
        const auto code = CodePointWord(word.text);
        if (!code) return wrong(word, form);
        codes.push_back(*code);
    }
    word = WordAfter(line.text, word);
    const auto parts = DotsWord(word.text);
    if (!parts) return wrong(word, form);
    const BdfWord more = WordAfter(line.text, word);
    if (!more.text.empty()) return wrong(more, form + ", and nothing after them");
    if (kerning) {
        // A distance of 0 stands for no kerning, so a pair counts as given once its distance is
        // something else.
        if (metrics.kerning.Value(codes[0], codes[1]) != 0)
            return wrong(mark, "a second kerning of " + CodePointName(codes[0]) + " " +
                                   CodePointName(codes[1]));
        const std::string why = metrics.kerning.Set(codes[0], codes[1], *parts);
        return why.empty() ? "" : wrong(word, why);
    }
    // The bound is in dots and the value in parts of a dot, hence the factor. Kerning has returned
    // above, as its distance may be negative.
    if (*parts < 0 || *parts > kLargestGlyphSide * kAdvanceParts)
        return wrong(word,
                     "an advance from 0 to " + std::to_string(kLargestGlyphSide) + " dots is read");
    if (!metrics.advances.emplace(codes[0], *parts).second)
        return wrong(mark, "a second advance of " + CodePointName(codes[0]));
    // Recorded with each advance, because ApplyBdfFineMetrics looks the line up with at(), which
    // throws for a code without one.
    metrics.advanceLines[codes[0]] = line.number;
    return "";
}

// Leaves out advances of whole dots, which DWIDTH states: of 16 parts a dot, 120 (7.5 dots) is
// kept and 112 (7 dots) is not. No line numbers are filled in, so the result is for
// BdfFineMetricsText and not for ApplyBdfFineMetrics.
BdfFineMetrics FineMetricsOf(const UnicodeFont& font) {
    BdfFineMetrics metrics;
    for (const auto& [code, g] : font.Glyphs())
        if (g.FineAdvance() % kAdvanceParts != 0) metrics.advances.emplace(code, g.FineAdvance());
    metrics.kerning = font.kerning;
    // A mark is kept only when the font lacks the glyph it is measured from; with the glyph there,
    // the glyph itself tells it.
    for (const MarkName& m : kMarkNames)
        if (!font.Glyph(m.codePoint)) metrics.marks.*(m.mark) = font.marks.*(m.mark);
    return metrics;
}

// Needs the font's glyphs in place, with their advances from DWIDTH. DWIDTH wins over a line that
// contradicts it: 7.25 refines a DWIDTH of 7, but beside a DWIDTH of 8 it is dropped with a
// warning.
void ApplyBdfFineMetrics(const BdfFineMetrics& metrics, UnicodeFont& font,
                         std::vector<std::string>& warnings) {
    for (const auto& [code, parts] : metrics.advances) {
        const PlacedGlyph* glyph = font.Glyph(code);
        const std::string at = BdfAt(metrics.advanceLines.at(code), 1, "");
        if (!glyph) {
            warnings.push_back(at + "no glyph of " + CodePointName(code) +
                               " for its advance; the line is passed over");
            continue;
        }
        if (WholeDots(parts) != glyph->advance) {
            warnings.push_back(at + "the advance " + DotsText(parts) + " of " +
                               CodePointName(code) + " is not its DWIDTH " +
                               std::to_string(glyph->advance) + " rounded; DWIDTH is taken");
            continue;
        }
        PlacedGlyph finer = *glyph;
        finer.fineAdvance = parts;
        font.SetGlyph(std::move(finer));  // the same box: it fits as it did
    }
    // Both replace what the font had, even when the metrics hold none.
    font.kerning = metrics.kerning;
    font.marks = metrics.marks;
}

// Writes the form ReadBdfFineMetricsLine takes, so the two must change together. Metrics that hold
// nothing give an empty text, and the file then gains no lines.
std::string BdfFineMetricsText(const BdfFineMetrics& metrics, std::string_view lineEnd) {
    std::string text;
    for (const auto& [code, parts] : metrics.advances)
        text += "COMMENT " + std::string(kAdvanceMark) + " " + CodePointName(code) + " " +
                DotsText(parts) + std::string(lineEnd);
    for (const auto& [pair, parts] : metrics.kerning.Pairs())
        text += "COMMENT " + std::string(kKerningMark) + " " + CodePointName(pair.first) + " " +
                CodePointName(pair.second) + " " + DotsText(parts) + std::string(lineEnd);
    for (const MarkName& m : kMarkNames)
        if (const auto row = metrics.marks.*(m.mark))
            text += "COMMENT " + std::string(kMarkMark) + " " + std::string(m.name) + " " +
                    std::to_string(*row) + std::string(lineEnd);
    return text;
}

}  // namespace dotsmith
