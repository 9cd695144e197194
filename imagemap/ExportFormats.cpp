/*
 * Holds the table of export formats, and the PBASIC writer that one of its rows calls. A caller
 * finds a row by name and calls its write function with a font and an ExportRequest; the row's
 * lambda picks out the fields its writer needs and ignores the rest. Lookup and the list of names
 * both walk the same table, so they follow its rows and their order.
 */
#include "ExportFormats.h"

#include <memory>
#include <sstream>

#include "ImageMap.h"
#include "ImageMapBudget.h"
#include "imagemap/CodeList.h"

namespace dotsmith {

std::string ExportPbasic(const FontMap& font, const std::string& label,
                         const std::vector<int>& codes) {
    // The DATA lines run from the first code to the last, gaps included.
    auto lines = std::make_unique<FontMap>(font);
    // Narrows the range on a copy, because the caller's font is const. Codes 65 and 70 alone give
    // six characters, 65 to 70; with no codes the copy keeps the font's own range.
    if (!codes.empty()) lines->SetRange(codes.front(), codes.back());
    const int count = lines->LastChar() - lines->FirstChar() + 1;
    std::ostringstream text;
    text << "' " << label << ": " << font.CharWidth() << " x " << font.CharHeight()
         << " dots, codes " << lines->FirstChar() << " to " << lines->LastChar() << " ("
         << CharacterCount(count) << "), " << DataBytes(*lines) << " bytes\r\n";
    WriteDataLines(text, *lines, label);
    return text.str();
}

const std::vector<ExportFormat>& ExportFormats() {
    // Built on the first call and not changed after, so the pointers FindExportFormat returns stay
    // valid. The lambdas must capture nothing, or they would not convert to the plain function
    // pointer in write.
    static const std::vector<ExportFormat> formats = {
        {"c",
         {"layout", "bit-order", "header", "progmem", "widths"},
         "const uint8_t NAME[], a comment per character",
         false,
         [](const FontMap& font, const ExportRequest& r) {
             return ExportC(font, r.name, r.layout, r.order, r.codes, r.c);
         }},
        {"gfx",
         {"baseline", "advance", "space"},
         "an Adafruit GFX font",
         false,
         [](const FontMap& font, const ExportRequest& r) {
             return ExportGfx(font, r.name, r.codes, r.gfx);
         }},
        {"bdf",
         {"baseline"},
         "a BDF 2.1 font",
         false,
         [](const FontMap& font, const ExportRequest& r) {
             return ExportBdf(font, r.name, r.gfx.baselineRow, r.codes);
         }},
        {"raw",
         {"layout", "bit-order"},
         "the bytes alone",
         true,
         [](const FontMap& font, const ExportRequest& r) {
             return ExportRaw(font, r.layout, r.order, r.codes);
         }},
        {"pbasic",
         {"label"},
         "the DATA lines under a PBASIC label of its own",
         false,
         [](const FontMap& font, const ExportRequest& r) {
             return ExportPbasic(font, r.name, r.codes);
         }},
    };
    return formats;
}

const ExportFormat* FindExportFormat(std::string_view name) {
    for (const ExportFormat& format : ExportFormats())
        if (format.name == name) return &format;
    return nullptr;
}

std::string ExportFormatNames(std::string_view separator) {
    std::string names;
    for (const ExportFormat& format : ExportFormats())
        names += (names.empty() ? "" : std::string(separator)) + format.name;
    return names;
}

}  // namespace dotsmith
