/*
 * Draws the font file into one copy of the existing font, then merges the wanted glyphs into a
 * second copy, and assigns that to the font as the last step. An unreadable file or a code outside
 * the range therefore returns with the font as it was.
 */
#include "ImportInto.h"

#include <algorithm>
#include <memory>

#include "fontmap/FontMerge.h"
#include "imagemap/CodeList.h"

namespace dotsmith {

ImportReport ImportInto(const std::string& data, ImportOptions options, FontMap& into,
                        int intoBaselineRow) {
    if (options.codes.empty()) {  // a font file fills the font's own range
        options.first = into.FirstChar();
        options.last = into.LastChar();
    }
    // The font's baseline row is a default only along with its own cell; in a cell the caller
    // gives, the row is left as fitted.
    if (!options.cellWidth) {
        options.cellWidth = into.CharWidth();
        options.cellHeight = into.CharHeight();
        if (!options.baselineRow) options.baselineRow = intoBaselineRow;
    }
    auto imported = std::make_unique<FontMap>(into);
    ImportReport report = ImportFontData(data, options, *imported);
    if (!report.error.empty()) return report;
    // The range is asked of the imported font, not of options, because a font kept as source
    // brings its own.
    const std::vector<int> codes = options.codes.empty()
                                       ? CodeSpan(imported->FirstChar(), imported->LastChar())
                                       : options.codes;
    std::vector<int> outside;
    for (const int code : codes)
        if (code < into.FirstChar() || code > into.LastChar()) outside.push_back(code);
    if (!outside.empty()) {
        report.error = CodesAre(outside) + " outside the font's range " +
                       std::to_string(into.FirstChar()) + " to " + std::to_string(into.LastChar()) +
                       "; widen its range first";
        report.intoRefused = true;
        return report;
    }
    // A font that states no baseline stands level with the cell's top.
    const int fromBaseline = report.baselineRow >= 0 ? report.baselineRow : intoBaselineRow;
    auto merged = std::make_unique<FontMap>(into);
    const std::vector<int> clipped =
        MergeGlyphs(*imported, fromBaseline, codes, *merged, intoBaselineRow);
    into = *merged;
    // Dots can be lost twice, when drawn in the import's cell and when shifted to this baseline; a
    // code lost both times is listed once.
    for (const int code : clipped)
        if (std::find(report.clipped.begin(), report.clipped.end(), code) == report.clipped.end())
            report.clipped.push_back(code);
    std::sort(report.clipped.begin(), report.clipped.end());
    // From here the report describes the font imported into, whose cell may differ from the one
    // the glyphs were drawn in.
    report.width = into.CharWidth();
    report.height = into.CharHeight();
    report.baselineRow = intoBaselineRow;
    report.characters = static_cast<int>(codes.size());
    return report;
}

}  // namespace dotsmith
