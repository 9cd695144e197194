// Fonts as they are, beyond the image map's box: any font file read into
// the Unicode font (BDF, .hex and TFT_eSPI's .vlw by this program's own
// readers, fonts kept as source by theirs, the rest through FreeType or the image map's import),
// and the documents the Unicode font is kept in, BDF and .hex.
#pragma once

#include <string>
#include <string_view>

#include "fontimport/FontImport.h"
#include "fontmap/UnicodeFont.h"

namespace dotsmith {

enum class DocumentKind { ImageMap, Bdf, Hex };

// The document a file's name says: .bdf and .hex are fonts as they are,
// anything else an image map.
DocumentKind DocumentKindOfPath(std::string_view path);
// The name's ending a document of that kind is saved under: "imp", "bdf", "hex".
std::string ExtensionOf(DocumentKind kind);
// The kind of a file's bytes: a BDF or .hex file, else an image map.
DocumentKind DocumentKindOfData(std::string_view data);

// Why data is no file of kind (Bdf or Hex), or an empty string when it is one.
std::string KindMismatch(std::string_view data, DocumentKind kind);

// Whether ReadFontDocument takes the bytes for a font, as import does: a
// font known by its first bytes (IsBinaryFontFile), gzip, BDF, .hex, a PNG
// sheet, or source that holds a font. Anything else is for the image map's reader.
bool HoldsFontFile(const std::string& data);
// Whether the bytes are text that holds a font kept as source.
bool HoldsSourceFont(const std::string& data);

// Every glyph of the file (of options.codePoints only, when given) at its
// code point; gzip is inflated first. An error leaves the font empty.
DocumentRead ReadFontDocument(std::string data, const DocumentOptions& options);

// A document of that kind (Bdf or Hex) from the file at path ("-" for
// standard input), read as ReadFontFile bounds it and refused as
// KindMismatch names what it is not. A .hex file is read a line at a time:
// a reader then holds its font, not the file.
DocumentRead ReadFontDocumentFile(const std::string& path, DocumentKind kind);

// The font as a document of that kind (Bdf or Hex); error says what the
// kind cannot hold, and the text is then empty.
std::string WriteFontDocument(const UnicodeFont& font, DocumentKind kind, std::string& error);

// The code points given that the font has no glyph for.
CodeSpans LackedGlyphs(const UnicodeFont& font, const CodeSpans& codePoints);
// Only the glyphs of the code points given, and the kerning between them;
// those asked for that the font lacks are added to missing. Time and memory
// follow the glyphs found and the pairs, not the spans' size.
UnicodeFont ChosenGlyphs(const UnicodeFont& font, const CodeSpans& codePoints,
                         CodeSpans* missing = nullptr);

}  // namespace dotsmith
