/*
 * Recognises font bytes by their content, reads them into a UnicodeFont with the reader that fits,
 * and writes such a font back as BDF or .hex. ReadFontDocument is the general path: it inflates
 * gzip, tries the formats in a fixed order and then drops glyphs that were not asked for.
 * ReadFontDocumentFile is for a file that must be of a given kind: it checks the bytes with
 * KindMismatch before reading, and sends .hex to ReadHexLines, which works through the input in
 * pieces. Failures come back as text in the result's error, to be tested before the font is used.
 */
#include "FontDocument.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <utility>

#include "fontimport/FontFile.h"
#include "fontimport/Gzip.h"
#include "fontmap/ImageMapLine.h"
#include "formats/Formats.h"
#include "formats/bdf/BdfDeclarations.h"
#include "formats/bdf/BdfDocument.h"
#include "formats/hex/UnifontHex.h"
#include "formats/lvgl/LvglBinary.h"
#include "formats/sheet/SheetReader.h"
#include "formats/vlw/VlwReader.h"
#include "imagemap/CodeList.h"

namespace dotsmith {

namespace {

// Only text is lowered, so end must be given in lower case: "A.BDF" ends with ".bdf". The size
// test comes first because the iterator would otherwise start before the text.
bool EndsWith(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) return false;
    return std::equal(
        end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// A file that only the image map's import reads (a sheet, raw bytes): its
// codes as Latin-1 characters, each glyph standing on the cell's bottom row
// unless the import found a baseline.
DocumentRead ReadThroughImageMap(const std::string& data, const DocumentOptions& options) {
    DocumentRead read;
    FontMap font;
    font.SetDefaults();
    ImportOptions import;
    import.first = kMinCode;
    import.last = kMaxCode;
    import.name = options.name;
    import.pixelSize = options.pixelSize;
    const ImportReport report = ImportFontData(data, import, font);
    if (!report.error.empty()) {
        read.error = report.error;
        return read;
    }
    std::string why;
    // Row 0 is a baseline the import may find; a negative row means it found none.
    const int baselineRow =
        report.baselineRow >= 0 ? report.baselineRow : DefaultBaselineRow(font, why);
    read.font = FromFontMap(font, RangeCodes(font), baselineRow, Latin1ToUnicode);
    read.warnings = report.warnings;
    return read;
}

}  // namespace

DocumentKind DocumentKindOfPath(std::string_view path) {
    if (EndsWith(path, "." + ExtensionOf(DocumentKind::Bdf))) return DocumentKind::Bdf;
    if (EndsWith(path, "." + ExtensionOf(DocumentKind::Hex))) return DocumentKind::Hex;
    return DocumentKind::ImageMap;
}

std::string ExtensionOf(DocumentKind kind) {
    static const char* const kExtensions[] = {"imp", "bdf", "hex"};  // in DocumentKind's order
    // The kind is the index, so a new DocumentKind needs its entry in the array, at the same
    // position.
    return kExtensions[static_cast<int>(kind)];
}

DocumentKind DocumentKindOfData(std::string_view data) {
    if (IsBdf(data)) return DocumentKind::Bdf;
    if (IsUnifontHex(data)) return DocumentKind::Hex;
    // ImageMap is what remains when the other tests fail; nothing here checks that the bytes are
    // one.
    return DocumentKind::ImageMap;
}

// Walks the font's glyphs in order and adds the gaps between them. For the span 65 to 70 and
// glyphs at 66 and 67, it adds 65 to 65, then 67 to 66, then 68 to 70. A gap that ends before it
// starts, as between neighbouring glyphs, has to add nothing.
CodeSpans LackedGlyphs(const UnicodeFont& font, const CodeSpans& codePoints) {
    CodeSpans missing;
    // Only the font's glyphs within each span are visited: a span costs what it finds.
    for (const CodeSpans::Span& span : codePoints.Spans()) {
        int next = span.first;  // the lowest code of the span not yet found
        for (auto it = font.Glyphs().lower_bound(span.first);
             it != font.Glyphs().end() && it->first <= span.last; ++it) {
            missing.Add(next, it->first - 1);
            next = it->first + 1;
        }
        missing.Add(next, span.last);
    }
    return missing;
}

UnicodeFont ChosenGlyphs(const UnicodeFont& font, const CodeSpans& codePoints, CodeSpans* missing) {
    UnicodeFont chosen;
    chosen.name = font.name;
    chosen.ascent = font.ascent;
    chosen.descent = font.descent;
    chosen.depth = font.depth;  // its glyphs' levels mean what they meant
    chosen.source = font.source;
    chosen.marks = MarksOf(font);  // a header measures glyphs the part may lack
    for (const CodeSpans::Span& span : codePoints.Spans())
        for (auto it = font.Glyphs().lower_bound(span.first);
             it != font.Glyphs().end() && it->first <= span.last; ++it)
            chosen.SetGlyph(it->second);  // a part of a font that was held
    // The kerning between the glyphs kept: fewer pairs than the font held.
    for (const auto& [pair, parts] : font.kerning.Pairs())
        if (chosen.Glyph(pair.first) && chosen.Glyph(pair.second))
            chosen.kerning.Set(pair.first, pair.second, parts);
    // Added to what missing already holds, so a caller can gather the gaps of several calls.
    if (missing) missing->Add(LackedGlyphs(font, codePoints));
    return chosen;
}

bool HoldsFontFile(const std::string& data) {
    // HoldsSourceFont comes last because it parses the whole text as C source; a match on an
    // earlier test spares that work.
    return IsGzip(data) || IsBinaryFontFile(data) || IsBdf(data) || IsUnifontHex(data) ||
           IsPng(data) || HoldsSourceFont(data);
}

bool HoldsSourceFont(const std::string& data) {
    // BDF and .hex are text too, so they are ruled out before the text is parsed as C.
    if (!IsText(data) || IsBinaryFontFile(data) || IsBdf(data) || IsUnifontHex(data)) return false;
    const CSource source = ReadCSource(data);
    return source.error.empty() && SourceFormatOf(source) != nullptr;
}

DocumentRead ReadFontDocument(std::string data, const DocumentOptions& options) {
    DocumentRead read;
    // The readers of this program read the text gzip holds.
    FontBytes inflated;
    const bool gzip = IsGzip(data);
    if (gzip) {
        inflated = Gunzip(data);
        if (!inflated.error.empty()) {
            read.error = inflated.error;
            return read;
        }
    }
    // A reference, not a copy: the inflated bytes for gzip, else the bytes as given. The tests
    // below use text where the format may come gzipped and data where the bytes must be as they
    // arrived.
    const std::string& text = *(gzip ? &inflated.data : &data);
    if (IsBdf(text)) {
        // The font keeps the text: moved there, never held twice.
        BdfDocument bdf = ReadBdfDocument(gzip ? std::move(inflated.data) : std::move(data));
        read.error = bdf.error;
        read.warnings = std::move(bdf.warnings);
        read.font = std::move(bdf.font);
    } else if (IsUnifontHex(text)) {
        HexRead hex = ReadUnifontHex(text);
        read.error = hex.error;
        read.font = std::move(hex.font);
    } else if (IsLvglBinaryFont(text)) {
        SourceFont found = ReadLvglBinaryFont(text);
        read.error = found.error;
        read.font = std::move(found.font);
    } else if (IsText(data) && !IsBinaryFontFile(data) && !IsPng(data)) {
        // Text with an opening that IsBinaryFontFile knows, such as %!PS-AdobeFont, does not get
        // here and goes on to FreeType.
        const CSource source = ReadCSource(data);
        if (!source.error.empty()) {
            read.error = source.error;
            return read;
        }
        read.warnings = source.warnings;
        std::optional<SourceFont> found = ReadSourceFont(source, options.name);
        if (!found) {
            read.error = "not a font: its text holds none of the fonts looked for (" +
                         SourceFormatNames() + "), and FreeType does not read it";
            return read;
        }
        read.error = found->error;
        read.font = std::move(found->font);
        // The name found beside the font is used only when the font carries none itself.
        if (read.font.name.empty()) read.font.name = found->name;
    } else if (IsVlw(text)) {
        VlwRead vlw = ReadVlw(text);
        read.error = vlw.error;
        read.font = std::move(vlw.font);
    } else if (IsPng(data)) {
        return ReadThroughImageMap(data, options);
    } else {
        // FreeType gets the bytes as they arrived, still compressed if they were gzip, and the
        // options with them, since this return skips the choice of glyphs below.
        return ReadFreeTypeFont(data, options);
    }
    if (!read.error.empty()) {
        // A reader may have filled part of the font before it failed; that part is dropped, while
        // the warnings stay.
        read.font = UnicodeFont();
        return read;
    }
    if (!options.codePoints.Empty()) {
        // The glyphs not chosen go from the font read, which is never copied.
        read.missing = LackedGlyphs(read.font, options.codePoints);
        // The codes are gathered first and removed afterwards, because removing a glyph while
        // walking the font's glyphs would upset the loop. With glyphs 65 to 70 and 65, 66 and 80
        // asked for, 80 is missing and 67 to 70 go.
        std::vector<int> unchosen;
        for (const auto& [codePoint, glyph] : read.font.Glyphs())
            if (!options.codePoints.Contains(codePoint)) unchosen.push_back(codePoint);
        for (const int codePoint : unchosen) read.font.RemoveGlyph(codePoint);
    }
    return read;
}

namespace {

// Cuts the incoming pieces into lines, whatever their borders: after "ab\ncd" the line "ab" is
// taken and "cd" waits, and a next piece "e\n" completes "cde".
DocumentRead ReadHexLines(const std::string& path) {
    DocumentRead read;
    UnifontHexReader reader;
    std::string line;  // the part of a line read so far
    bool first = true;
    bool stopped = false;
    std::string mismatch;
    // The first line tells a .hex file as KindMismatch does; then each line is read.
    const auto take = [&](std::string_view line) {
        // The exchange clears first on the first call, so the check of the format runs once and
        // later lines go straight to the reader.
        if (std::exchange(first, false) && !IsUnifontHex(line)) {
            mismatch = KindMismatch(line, DocumentKind::Hex);
            return false;
        }
        return reader.Line(line);
    };
    const FontPieces pieces = [&](std::string_view piece) {
        for (std::size_t end; (end = piece.find('\n')) != std::string_view::npos;) {
            line.append(piece.substr(0, end));
            piece.remove_prefix(end + 1);
            // Sets stopped and returns false, which ends the reading. Such a stop gives no reading
            // error, so stopped is what tells it from the end of the input.
            if (!take(line)) return !(stopped = true);
            line.clear();
        }
        line.append(piece);
        return true;
    };
    read.error =
        path == "-" ? ReadFontStreamPieces(std::cin, pieces) : ReadFontFilePieces(path, pieces);
    // Takes a last line that has no newline. An empty input has had no line taken, so first is
    // still set and the empty line is put to the format check. After a stop, line still holds the
    // line that was refused and must not be taken again.
    if (read.error.empty() && !stopped && (!line.empty() || first)) take(line);
    // A failure to read the input is reported ahead of a mismatch of kind.
    if (read.error.empty()) read.error = mismatch;
    if (!read.error.empty()) return read;
    // Also reached when the reader itself stopped at a line; its error then comes from Finish.
    HexRead hex = reader.Finish();
    read.error = hex.error;
    read.font = std::move(hex.font);
    return read;
}

}  // namespace

DocumentRead ReadFontDocumentFile(const std::string& path, DocumentKind kind) {
    if (kind == DocumentKind::Hex) return ReadHexLines(path);
    FontBytes input = path == "-" ? ReadFontStream(std::cin) : ReadFontFile(path);
    DocumentRead read;
    read.error = input.error;
    // Each step runs only while there is no error, so the first failure is the one reported. The
    // kind is judged on the bytes as they are, before any inflating.
    if (read.error.empty()) read.error = KindMismatch(input.data, kind);
    if (read.error.empty()) read = ReadFontDocument(std::move(input.data), {});
    return read;
}

// For BDF, error is left as the caller passed it; the other kinds may set it.
std::string WriteFontDocument(const UnicodeFont& font, DocumentKind kind, std::string& error) {
    switch (kind) {
        case DocumentKind::Bdf:
            return WriteBdfDocument(font);
        case DocumentKind::Hex:
            return WriteUnifontHex(font, error);
        case DocumentKind::ImageMap:
            break;
    }
    error = "an image map is written from the image map's font";
    return "";
}

std::string KindMismatch(std::string_view data, DocumentKind kind) {
    // The message names the kind that was wanted, not the one found: a BDF font asked for as .hex
    // is told it is not a .hex font.
    if (DocumentKindOfData(data) == kind) return "";
    return kind == DocumentKind::Bdf ? "not a BDF font (no STARTFONT)"
                                     : "not a .hex font (its first line is no code point, a "
                                       "colon and hexadecimal digits)";
}

}  // namespace dotsmith
