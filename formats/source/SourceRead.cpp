/*
 * Puts a font read from source into an image map, and gives the readers of such fonts their shared
 * steps. A reader picks its initializer by name or as the only one that fits, gathers the comments
 * that initializer owns, and spreads its packed numbers out to one level a dot. FitSourceFont then
 * narrows the glyphs and the stated cell to the codes asked for, has FitGlyphs place them, and
 * returns the outcome with its warnings. No state is kept between calls.
 */
#include "SourceRead.h"

#include <algorithm>

#include "fontmap/ImageMapLine.h"

namespace dotsmith {

SourceRead FitSourceFont(const SourceFont& read, int lowest, int highest, FontMap& font) {
    if (!read.error.empty()) return {read.error, -1};
    if (std::string grey = OneBitRefused(read.font.depth, "an image map"); !grey.empty())
        return {(read.name.empty() ? "" : read.name + ": ") + grey, -1};
    // held[i] is the code of glyphs[i]. Neither is sorted here: the increasing order SourceRead
    // promises is the order Glyphs() gives.
    std::vector<PlacedGlyph> glyphs;
    std::vector<int> held;
    for (const auto& [code, glyph] : read.font.Glyphs()) {
        if (code < lowest || code > highest) continue;
        glyphs.push_back(glyph);
        held.push_back(code);
    }
    const FittedFont fitted =
        FitGlyphs(glyphs, StatedCellWithin(read.cell, lowest, highest), read.name, font);
    SourceRead result{fitted.error, fitted.baselineRow, std::move(held), FitWarnings(read, fitted)};
    // No list means that every code of the range has a glyph; an empty list would say that none
    // has.
    if (read.wholeRun) result.held.reset();
    if (!read.statesBaseline) result.baselineRow = -1;
    return result;
}

std::optional<StatedCell> StatedCellWithin(std::optional<StatedCell> cell, int lowest,
                                           int highest) {
    // A negative firstCode marks a cell that states no range. A stated 32 to 126 asked for 65 to
    // 90 becomes 65 to 90; asked for 200 to 255 it becomes 200 to 126, which holds no code.
    if (cell && cell->firstCode >= 0) {
        cell->firstCode = std::max(cell->firstCode, lowest);
        cell->lastCode = std::min(cell->lastCode, highest);
    }
    return cell;
}

std::vector<std::string> FitWarnings(const SourceFont& read, const FittedFont& fitted) {
    if (!fitted.error.empty()) return {};
    std::vector<std::string> warnings = read.fitWarnings;
    if (const std::string lost = NotKeptInImageMap(read.font); !lost.empty())
        warnings.push_back(read.name + ": " + lost +
                           " are not kept, as an image map holds whole dots and no kerning; "
                           "import -o FONT.bdf keeps them");
    return warnings;
}

void SetLine(SourceFont& read) {
    if (read.line) {
        read.font.ascent = read.line->ascent;
        read.font.descent = read.line->descent;
    } else if (read.cell) {
        const FontLine line = LineOfCell(read.cell->height, read.cell->baselineRow);
        read.font.ascent = line.ascent;
        read.font.descent = line.descent;
    } else {
        // This case goes by the glyphs, so they must be in read.font before SetLine is called.
        SetLineFromGlyphs(read.font);
    }
}

const CInitializer* ChooseInitializer(const std::vector<CInitializer>& found,
                                      const std::string& name, bool (*fits)(const CInitializer&),
                                      const std::string& what, std::string& error) {
    // These point into found, and so does the result: it holds only while found is unchanged. On
    // success error is left as it was.
    std::vector<const CInitializer*> candidates;
    for (const CInitializer& initializer : found)
        if (fits(initializer) && (name.empty() || initializer.name == name))
            candidates.push_back(&initializer);
    if (candidates.size() == 1) return candidates.front();
    if (candidates.empty()) {
        error = name.empty() ? "no " + what + " found" : "no " + what + " called " + name;
        return nullptr;
    }
    error = "more than one " + what + " (";
    for (std::size_t i = 0; i < candidates.size(); ++i)
        error += (i ? ", " : "") + candidates[i]->name;
    error += "); --name chooses one";
    return nullptr;
}

const CInitializer* FindInitializer(const std::vector<CInitializer>& found,
                                    const std::string& name) {
    for (const CInitializer& initializer : found)
        if (initializer.name == name) return &initializer;
    return nullptr;
}

std::vector<std::string_view> CommentsOf(const CSource& source,
                                         std::initializer_list<const CInitializer*> parts) {
    // A part is matched by its index, so each must point into source.initializers; nullptr is
    // passed over. The break adds a comment once even when a part is listed twice.
    std::vector<std::string_view> comments;
    for (std::size_t i = 0; i < source.comments.size(); ++i)
        for (const CInitializer* part : parts)
            if (part && source.commentOwners[i] ==
                            static_cast<std::size_t>(part - source.initializers.data())) {
                comments.push_back(source.comments[i]);
                break;
            }
    return comments;
}

std::vector<std::uint8_t> PackedLevels(const Numbers& numbers, std::size_t offset,
                                       std::size_t count, int depth) {
    if (depth == 1) return PackedDots(numbers, offset, count);
    std::vector<std::uint8_t> levels(count);
    const int top = (1 << depth) - 1;
    for (std::size_t i = 0; i < count; ++i) {
        // With depth 2, the byte 0x1B gives 0, 1, 2, 3: level 1 starts at bit 2 and is shifted
        // down by 8 - 2 - 2 = 4. The depth must divide 8, or a level would straddle two bytes.
        const std::size_t bit = i * static_cast<std::size_t>(depth);
        levels[i] = static_cast<std::uint8_t>(
            numbers[offset + bit / 8] >> (8 - depth - static_cast<int>(bit % 8)) & top);
    }
    return levels;
}

std::vector<std::uint8_t> PackedDots(const Numbers& numbers, std::size_t offset,
                                     std::size_t count) {
    std::vector<std::uint8_t> dots(count);
    // A byte at a time: a look-up of the number at every dot was a sixth of
    // reading a font (BM_ReadFormat).
    std::uint8_t* dot = dots.data();
    std::size_t at = offset;
    for (std::size_t whole = count / 8; whole > 0; --whole, ++at)
        for (int bit = 7; bit >= 0; --bit) *dot++ = (numbers[at] >> bit) & 1;
    // The dots left over: for a count of 13, bits 7 to 3 of the second byte. When count is a
    // multiple of 8 the loop does not run, so no number past the last one needed is read.
    for (int bit = 7; bit > 7 - static_cast<int>(count % 8); --bit)
        *dot++ = (numbers[at] >> bit) & 1;
    return dots;
}

// "line 1, column 25: value 2 (256) is not a byte"
std::string NotAByte(const CInitializer& initializer) {
    // Call it only when a value outside 0..255 was found: firstNonByte is SIZE_MAX otherwise and
    // indexes nothing. The message counts from 1, so index 1 is "value 2", and prefers the text as
    // written because numbers holds a capped value.
    return InWords(initializer.firstNonBytePlace) + ": value " +
           std::to_string(initializer.firstNonByte + 1) + " (" +
           (initializer.firstNonByteText.empty()
                ? std::to_string(initializer.numbers[initializer.firstNonByte])
                : initializer.firstNonByteText) +
           ") is not a byte";
}

}  // namespace dotsmith
