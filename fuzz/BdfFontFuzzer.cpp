// Any bytes as a BDF font: what its declarations ask for is checked before
// FreeType reads it, so FreeType never allocates beyond the bound of the
// run (a memory limit is a finding). A refused font changes nothing; an
// imported one is sound. The program's own BDF reader reads the same bytes,
// and what it reads comes back the same through its writer; accented
// letters are built from whatever parts it has.
#include <memory>
#include <string>

#include "fontimport/Accents.h"
#include "fontimport/FontImport.h"
#include "formats/bdf/BdfDeclarations.h"
#include "formats/bdf/BdfDocument.h"
#include "fuzz/FuzzChecks.h"

using namespace dotsmith;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto font = std::make_unique<FontMap>();
    static auto before = std::make_unique<FontMap>();
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!IsBdf(text)) text = "STARTFONT 2.1\n" + text;  // every input reaches the BDF path
    const std::string declared = CheckBdfDeclarations(text);
    *font = FontMap();
    font->SetDefaults();
    *before = *font;
    ImportOptions options;
    options.first = 0;
    options.last = 255;
    const ImportReport report = ImportFontData(text, options, *font);
    if (!declared.empty()) fuzz::Require(report.error == declared, "a refused BDF says why");
    fuzz::CheckReadOrUnchanged(report.error, *font, *before);

    // The program's own reader: its bounds are the same declarations', and
    // what it reads is written and read back the same.
    const BdfDocument document = ReadBdfDocument(text);
    if (!declared.empty()) fuzz::Require(!document.error.empty(), "the same declarations refused");
    if (!document.error.empty()) return 0;
    const BdfDocument again = ReadBdfDocument(WriteBdfDocument(document.font));
    fuzz::Require(again.error.empty(), "a BDF written reads back");
    fuzz::CheckSameGlyphs(document.font, again.font);

    // Accented letters built from whatever parts the font has.
    UnicodeFont accented = document.font;
    std::vector<int> letters;
    for (int codePoint = 0xC0; codePoint <= 0x17F; ++codePoint) letters.push_back(codePoint);
    for (const BuiltLetter& letter : ComposeLetters(accented, letters).built)
        fuzz::Require(accented.Glyph(letter.codePoint) != nullptr, "a letter built is held");
    return 0;
}
