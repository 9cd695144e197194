// Any bytes as a font file for FreeType, read from memory, then the import's
// cell fitting and glyph copying on whatever FreeType makes of them. A refused
// font must change nothing; an imported one must leave a sound font whose
// dots all lie in its cell.
#include <cstring>
#include <memory>
#include <string>

#include "fontimport/FontImport.h"
#include "fuzz/FuzzChecks.h"

using namespace dotsmith;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto font = std::make_unique<FontMap>();
    static auto before = std::make_unique<FontMap>();
    *font = FontMap();
    font->SetDefaults();
    *before = *font;

    ImportOptions options;
    options.first = 0;
    options.last = 255;
    options.pixelSize = 12;
    const ImportReport report =
        ImportFontData(std::string(reinterpret_cast<const char*>(data), size), options, *font);
    if (!report.error.empty()) {
        fuzz::Require(std::memcmp(font.get(), before.get(), sizeof *font) == 0,
                      "a refused font changes nothing");
        return 0;
    }
    fuzz::CheckInvariants(*font);
    fuzz::Require(report.width == font->CharWidth() && report.height == font->CharHeight(),
                  "the report gives the cell");
    for (int code = 0; code < kCodeCount; ++code)
        for (int column = 0; column < kMaxColumns; ++column)
            for (int row = 0; row < kMaxRows; ++row)
                if (column >= font->CharWidth() || row >= font->CharHeight())
                    fuzz::Require(font->Cell(code, column, row) == 0, "every dot lies in the cell");
    return 0;
}
