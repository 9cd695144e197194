/*
 * Writes the line by which a source file's comment states its font's cell, codes and layout or
 * baseline, and finds that line again among the comments. FindStatedFont tries the stated line in
 * every comment before the older sentences, and FindStatedCell builds a cell from what it finds;
 * the ascent and descent have a line and a search of their own. Text of another form yields
 * nothing, while a statement that contradicts itself yields a font with error set, so callers must
 * look at error before using the rest. Writers and readers share their words, and a change to one
 * side needs the same change on the other.
 */
#include "StatedFont.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "fontmap/AsciiText.h"
#include "fontmap/UnicodeFont.h"
#include "imagemap/CodeList.h"

namespace dotsmith {

namespace {

// The StatedLine writers and FromLine share this mark; StatedLineOf and FindStatedLine spell it
// out themselves and must be kept the same.
constexpr std::string_view kMark = "dotsmith: ";

// A decimal number of at most 4 digits at text[at], moving at past it.
std::optional<int> NumberAt(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    int value = 0;
    while (at < text.size() && IsAsciiDigit(text[at]) && at - start < 4)
        value = value * 10 + (text[at++] - '0');
    // A fifth digit refuses the whole number, so "12345" is not read as 1234 and a value never
    // passes 9999. at may have moved even when nothing is returned.
    if (at == start || (at < text.size() && IsAsciiDigit(text[at]))) return std::nullopt;
    return value;
}

// The decimal number that ends just before text[end], or nothing; start
// becomes where it begins.
std::optional<int> NumberBefore(std::string_view text, std::size_t end, std::size_t& start) {
    // Walks back over at most 4 digits, then lets NumberAt read them forwards; start is set even
    // when nothing is returned.
    start = end;
    while (start > 0 && IsAsciiDigit(text[start - 1]) && end - start < 4) --start;
    if (start == end || (start > 0 && IsAsciiDigit(text[start - 1]))) return std::nullopt;
    std::size_t at = start;
    return NumberAt(text, at);
}

// Only a space parts words, and a run of spaces yields no empty word. The words are views into
// line.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool Fits(const StatedFont& font) {
    return InSizeRange(font.width) && InSizeRange(font.height) && !font.codes.empty();
}

// A font beyond the image map's box: any glyph the Unicode font holds.
bool FitsAsIs(const StatedFont& font) {
    return font.width >= 1 && font.height >= 1 && font.width <= kLargestGlyphSide &&
           font.height <= kLargestGlyphSide && !font.codes.empty();
}

// A baseline row stands in the cell: a row below it would make the font's
// ascent or descent one no reader takes.
void CheckBaseline(StatedFont& font) {
    // Rows count from 0, so a height of 13 allows rows 0 to 12. The font is kept with an error,
    // not dropped, so that the caller can say what is wrong.
    if (font.baselineRow && *font.baselineRow >= font.height)
        font.error = "its comment states baseline row " + std::to_string(*font.baselineRow) +
                     ", outside the cell's rows 0 to " + std::to_string(font.height - 1);
}

// "0,2,1": the columns of "left", one a code; nothing for a word of another form.
std::optional<std::vector<int>> ColumnsOf(std::string_view word) {
    std::vector<int> columns;
    std::size_t at = 0;
    while (true) {
        const auto column = NumberAt(word, at);
        if (!column) return std::nullopt;
        columns.push_back(*column);
        // Ends only right after a number: "0,2," goes round once more, finds no digit and is
        // refused, as is an empty word.
        if (at == word.size()) return columns;
        if (word[at++] != ',') return std::nullopt;
    }
}

// The columns stated stand one a code, each inside the cell.
void CheckColumns(StatedFont& font) {
    // No columns means none were stated. An error already set by CheckBaseline is kept, not
    // overwritten.
    if (font.left.empty() || !font.error.empty()) return;
    if (font.left.size() != font.codes.size()) {
        font.error = "its comment states " + std::to_string(font.left.size()) +
                     " columns for its " + std::to_string(font.codes.size()) + " codes";
        return;
    }
    for (std::size_t i = 0; i < font.left.size(); ++i)
        if (font.left[i] >= font.width) {
            font.error = "its comment states column " + std::to_string(font.left[i]) +
                         " for code " + std::to_string(font.codes[i]) +
                         ", outside the cell's columns 0 to " + std::to_string(font.width - 1);
            return;
        }
}

// "dotsmith: 8x13 codes 32-126 layout rows msb" or "... baseline 10"; with
// asIs, of any cell and character a font beyond the box has.
std::optional<StatedFont> FromLine(std::string_view comment, bool asIs = false) {
    const std::size_t mark = comment.find(kMark);
    if (mark == std::string_view::npos) return std::nullopt;
    std::string_view line = comment.substr(mark + kMark.size());
    // Only the rest of the marked line counts; without a line end, find gives npos and substr
    // takes everything.
    line = line.substr(0, line.find('\n'));
    const std::vector<std::string_view> words = Words(line);
    // The line of StatedLineOf carries the same mark, but its second word is a number, so it is
    // passed over here.
    if (words.size() < 3 || words[1] != "codes") return std::nullopt;
    StatedFont font;
    std::size_t at = 0;
    const auto width = NumberAt(words[0], at);
    // "8x13" leaves at on the x after the width, and on the end of the word after the height;
    // anything left over, as in "8x13px", refuses the line.
    if (!width || at >= words[0].size() || words[0][at++] != 'x') return std::nullopt;
    const auto height = NumberAt(words[0], at);
    if (!height || at != words[0].size()) return std::nullopt;
    font.width = *width;
    font.height = *height;
    std::string error;
    // Every code, as the array's glyphs follow them one by one: at most 4 MB
    // for all of Unicode, however often the comment repeats it.
    auto codes = asIs ? ParseCodePointList(words[2], error).value_or(CodeSpans()).Codes()
                      : ParseCodeList(words[2], error).value_or(std::vector<int>());
    // A list that cannot be parsed has become an empty one above, so it ends here too and its
    // error text is dropped.
    if (codes.empty()) return std::nullopt;
    font.codes = std::move(codes);
    // What follows the word after "layout" or "baseline"; empty past the end.
    std::size_t i = 3;
    const auto next = [&]() { return i < words.size() ? words[i++] : std::string_view(); };
    while (i < words.size()) {
        // A word that is no key is passed over, so a line with further words still reads.
        const std::string_view key = next();
        if (key == "layout") {
            font.layout = LayoutNamed(next());
            if (!font.layout) return std::nullopt;
            // Pages are stated without a bit order, so the next word is already a key.
            if (*font.layout == Layout::Pages) continue;
            const auto order = BitOrderNamed(next());
            if (!order) return std::nullopt;
            font.order = *order;
        } else if (key == "baseline") {
            const std::string_view row = next();
            std::size_t digits = 0;
            font.baselineRow = NumberAt(row, digits);
            if (!font.baselineRow || digits != row.size()) return std::nullopt;
        } else if (key == "left") {
            auto columns = ColumnsOf(next());
            if (!columns) return std::nullopt;
            font.left = std::move(*columns);
        }
    }
    // The size is checked first, and a font outside it is no statement at all. The two checks
    // after it only set error on a font that is still returned.
    if (!(asIs ? FitsAsIs(font) : Fits(font))) return std::nullopt;
    CheckBaseline(font);
    CheckColumns(font);
    return font;
}

// The sentences of files written before the stated line:
// "W x H dots, codes F ..." with "Layout: ..." (C) or "measured from row N" (GFX).
std::optional<StatedFont> FromSentences(std::string_view comment) {
    constexpr std::string_view kCodes = " dots, codes ";
    const std::size_t codes = comment.find(kCodes);
    if (codes == std::string_view::npos) return std::nullopt;
    std::size_t times = 0;
    std::size_t start = 0;
    const auto height = NumberBefore(comment, codes, times);
    // In "8 x 13 dots, codes 32" the height 13 starts at index 4, so " x " must stand at index 1
    // and the width ends there. The test for times below 3 keeps the unsigned subtraction from
    // wrapping.
    if (!height || times < 3 || comment.substr(times - 3, 3) != " x ") return std::nullopt;
    const auto width = NumberBefore(comment, times - 3, start);
    std::size_t at = codes + kCodes.size();
    const auto first = NumberAt(comment, at);
    if (!width || !first || !InCodeRange(*first)) return std::nullopt;
    StatedFont font;
    font.width = *width;
    font.height = *height;
    font.codes = {*first};  // the glyphs run on from the first
    if (!Fits(font)) return std::nullopt;

    constexpr std::string_view kRow = "measured from row ";
    // A baseline row makes the statement complete, with no layout looked for. The search starts
    // after the first code, at at.
    const std::size_t row = comment.find(kRow, at);
    if (row != std::string_view::npos) {
        std::size_t digits = row + kRow.size();
        font.baselineRow = NumberAt(comment, digits);
        if (!font.baselineRow) return std::nullopt;
        CheckBaseline(font);
        return font;
    }
    // The layout sentence is not parsed: each layout and bit order is put into words for a cell of
    // this size and looked for in the comment. The first match wins, so the order of the loops
    // decides should two read alike.
    FontMap sized;
    sized.SetSize(font.width, font.height);
    for (const Layout layout : {Layout::Columns, Layout::Rows, Layout::Pages})
        for (const BitOrder order : {BitOrder::Msb, BitOrder::Lsb})
            if (comment.find("Layout: " + LayoutInWords(sized, layout, order), at) !=
                std::string_view::npos) {
                font.layout = layout;
                font.order = order;
                return font;
            }
    return std::nullopt;
}

}  // namespace

// These names are written into files and read back by LayoutNamed; changing one makes lines
// already written unreadable.
const char* LayoutName(Layout layout) {
    return layout == Layout::Rows ? "rows" : layout == Layout::Pages ? "pages" : "columns";
}

const char* BitOrderName(BitOrder order) {
    return order == BitOrder::Lsb ? "lsb" : "msb";
}

std::optional<Layout> LayoutNamed(std::string_view name) {
    // Compares with LayoutName's own words, so the spelling stands in one place. A new layout must
    // join this list, and the one in FromSentences, to be found.
    for (const Layout layout : {Layout::Columns, Layout::Rows, Layout::Pages})
        if (name == LayoutName(layout)) return layout;
    return std::nullopt;
}

std::optional<BitOrder> BitOrderNamed(std::string_view name) {
    // Matches whole names exactly, against the words BitOrderName writes.
    for (const BitOrder order : {BitOrder::Msb, BitOrder::Lsb})
        if (name == BitOrderName(order)) return order;
    return std::nullopt;
}

std::string StatedLine(int width, int height, const std::vector<int>& codes, Layout layout,
                       BitOrder order) {
    // FromLine takes the code list as a single word, so WriteCodeList must put no space in it.
    std::string line = std::string(kMark) + std::to_string(width) + "x" + std::to_string(height) +
                       " codes " + WriteCodeList(codes) + " layout " + LayoutName(layout);
    if (layout != Layout::Pages) line += std::string(" ") + BitOrderName(order);
    return line;
}

std::string StatedLine(int width, int height, const std::vector<int>& codes, int baselineRow,
                       const std::vector<int>& left) {
    std::string line = std::string(kMark) + std::to_string(width) + "x" + std::to_string(height) +
                       " codes " + WriteCodeList(codes) + " baseline " +
                       std::to_string(baselineRow);
    // left holds one column a code, in the order of codes: 0, 2, 1 is written " left 0,2,1", and
    // an empty left adds nothing, which CheckColumns takes as none stated.
    for (std::size_t i = 0; i < left.size(); ++i)
        line += (i ? "," : " left ") + std::to_string(left[i]);
    return line;
}

std::optional<StatedFont> FindStatedFont(const std::vector<std::string_view>& comments) {
    // Two passes, so that a stated line in a later comment wins over sentences in an earlier one.
    // A font with error set also ends the search.
    for (const std::string_view comment : comments)
        if (auto font = FromLine(comment)) return font;
    for (const std::string_view comment : comments)
        if (auto font = FromSentences(comment)) return font;
    return std::nullopt;
}

std::optional<StatedFont> FindStatedFontAsIs(const std::vector<std::string_view>& comments) {
    // Only the stated line is tried here: the sentences are read for the image map's sizes alone.
    for (const std::string_view comment : comments)
        if (auto font = FromLine(comment, true)) return font;
    return std::nullopt;
}

std::string StatedLineOf(int ascent, int descent) {
    // FindStatedLine reads these exact words back with its prefix and its sscanf format.
    return "dotsmith: ascent " + std::to_string(ascent) + " descent " + std::to_string(descent);
}

std::optional<FontLine> FindStatedLine(const std::vector<std::string_view>& comments) {
    static constexpr std::string_view kPrefix = "dotsmith: ascent ";
    for (const std::string_view comment : comments) {
        const std::size_t at = comment.find(kPrefix);
        if (at == std::string_view::npos) continue;
        int ascent = 0, descent = 0;
        char end = 0;
        // sscanf needs a terminated string, which a view into the source is not, so a copy of at
        // most 40 characters is made.
        const std::string line(comment.substr(at + kPrefix.size(), 40));
        // "10 descent 3" converts two values, and a third when a character follows the descent;
        // both are taken. A comment whose values fall outside 0 to 255 is passed over and the
        // search goes on.
        if (std::sscanf(line.c_str(), "%d descent %d%c", &ascent, &descent, &end) >= 2 &&
            ascent >= 0 && descent >= 0 && ascent <= 255 && descent <= 255)
            return FontLine{ascent, descent};
    }
    return std::nullopt;
}

std::optional<StatedCell> FindStatedCell(const std::vector<std::string_view>& comments,
                                         std::string& error) {
    const auto stated = FindStatedFont(comments);
    // error is left as it was on this path, so the caller must pass it in empty to tell "no cell
    // stated" from "stated wrongly".
    if (!stated || !stated->baselineRow) return std::nullopt;
    error = stated->error;
    if (!error.empty()) return std::nullopt;
    // The codes need not be in order, hence the search for both ends. They are never empty here,
    // as both forms of statement refuse a font without codes.
    const auto [first, last] = std::minmax_element(stated->codes.begin(), stated->codes.end());
    StatedCell cell{stated->width, stated->height, *stated->baselineRow};
    cell.firstCode = *first;
    cell.lastCode = *last;
    // left is empty or as long as codes, since CheckColumns sets an error otherwise and that has
    // returned above. Codes 65,66 with columns 0,2 give cell.left[65] = 0 and cell.left[66] = 2.
    for (std::size_t i = 0; i < stated->left.size(); ++i)
        cell.left[stated->codes[i]] = stated->left[i];
    return cell;
}

}  // namespace dotsmith
