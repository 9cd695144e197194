// Any bytes as a BDF font: the program's own reader reads it whole before
// FreeType does, so FreeType never allocates beyond the bound of the run (a
// memory limit is a finding). A refused font changes nothing; an imported
// one is sound. What the reader reads is written back byte for byte, reads
// back the same when written new, and keeps a change made to it (its
// kerning's too); accented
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
    // Untouched, the file comes back byte for byte.
    fuzz::Require(WriteBdfDocument(document.font) == text, "a BDF read is written as it was");
    // Written new, without the file, it reads back the same.
    UnicodeFont fresh = document.font;
    fresh.source.reset();
    const BdfDocument again = ReadBdfDocument(WriteBdfDocument(fresh));
    fuzz::Require(again.error.empty(), "a BDF written reads back");
    fuzz::CheckSameGlyphs(document.font, again.font);
    fuzz::Require(again.font.kerning == document.font.kerning, "a BDF's kerning reads back");
    // One glyph changed (a dot, its advance) and one added: the kept file
    // holds the change, and reads back as the font.
    UnicodeFont edited = document.font;
    for (const auto& [codePoint, glyph] : document.font.Glyphs()) {
        PlacedGlyph changed = glyph;
        if (!changed.dots.empty()) changed.dots[size % changed.dots.size()] ^= 1;
        changed.advance = changed.advance == 0 ? 1 : -changed.advance;
        fuzz::Require(edited.SetGlyph(changed).empty(), "a glyph read is held again");
        PlacedGlyph added = glyph;
        added.code = codePoint == kLastCodePoint ? 0 : codePoint + 1;
        if (added.code >= 0xD800 && added.code <= 0xDFFF) added.code = 0xE000;  // no surrogate
        if (!edited.Glyph(added.code)) fuzz::Require(edited.SetGlyph(added).empty(), "added");
        break;
    }
    // And a pair kerned otherwise.
    fuzz::Require(edited.kerning.Set(0x41, 0x56, 1 + edited.kerning.Value(0x41, 0x56)).empty() ||
                      edited.kerning.Size() >= kMostKerningPairs,
                  "a pair is kerned");
    const BdfDocument rewritten = ReadBdfDocument(WriteBdfDocument(edited));
    fuzz::Require(rewritten.error.empty(), "a kept BDF with a change reads back");
    fuzz::CheckSameGlyphs(edited, rewritten.font);
    fuzz::Require(rewritten.font.kerning == edited.kerning, "a kept BDF's kerning changes");

    // Accented letters built from whatever parts the font has.
    UnicodeFont accented = document.font;
    std::vector<int> letters;
    for (int codePoint = 0xC0; codePoint <= 0x17F; ++codePoint) letters.push_back(codePoint);
    for (const BuiltLetter& letter : ComposeLetters(accented, letters).built)
        fuzz::Require(accented.Glyph(letter.codePoint) != nullptr, "a letter built is held");
    return 0;
}
