// Fonts kept as they are, beyond the image map's box (BDF and .hex files),
// as the commands read and choose from them.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "fontimport/CodePage.h"
#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"
#include "imagemap/CodeList.h"

namespace dotsmith::cli {

// A font a command reads, as the one font model; an image map keeps its
// own store beside it for the commands that show its cells or write it back.
struct Document {
    // Every font's glyphs; an image map's as ImageMapFont gives them.
    UnicodeFont font;
    std::unique_ptr<FontMap> imageMap;  // an image map's store; null for any other font
};

// Whether the path names a font kept as it is: .bdf or .hex.
bool IsDocumentPath(const QString& path);

// Whether the file is a font file (PCF, TrueType and the rest FreeType
// knows by their first bytes, BDF, .hex) rather than an image map or source:
// by its name, else by its first bytes. A FIFO, a device or standard input is
// read only once, by the image map's reader.
bool IsFontFile(const QString& path);

// Whether show and render take the file as a font kept as it is: a bitmap
// font file (BDF, .hex, PCF), or a C array whose comment states a font beyond the image map's box
// (as the export writes one of such a font). Told a --layout, a source is an
// image map's, and told --plain or --cell, a font file; standard input is
// read only once, as an image map's.
bool HoldsFontAsIs(QCommandLineParser& parser, const QString& path);

// The image map (as LoadImageMap reads it) at path, or any other font as
// import reads it to a BDF or .hex font: BDF, .hex, PCF, TrueType and the
// rest FreeType reads (outline fonts at pixelSize, else 16), fonts kept as
// source (the array or font called name, or the only one), PNG sheets. A
// file whose bytes are none of those is an image map's.
std::optional<Document> LoadDocument(const QString& path, QString& error, QString* cutOff = nullptr,
                                     std::optional<int> pixelSize = std::nullopt,
                                     const std::string& name = {});

// The font kept as it is at path, as import reads it: a BDF or .hex
// document (of the kind its name says), or the font of a source (its array
// or font called name, or the only one).
std::optional<UnicodeFont> LoadFontAsIs(const QString& path, QString& error,
                                        const std::string& name = {});

// The characters of --range (U+0410-U+044F, 0x20-0x7E), --chars and
// --chars-from, as spans; empty when none is given.
std::optional<CodeSpans> ChosenCodePoints(QCommandLineParser& parser, QString& error);

// Leaves in the font only the glyphs of the chosen characters, each of
// which it must hold; all of them when none is chosen. False, with why, and
// the font as it was otherwise.
bool KeepChosenGlyphs(QCommandLineParser& parser, UnicodeFont& font, QString& error);

// The code page of --encoding, Latin-1 without it; nothing, with why, for
// an encoding iconv does not know.
std::optional<CodePage> ChosenCodePage(QCommandLineParser& parser, QString& error);

// "U+0410, U+0412 to U+044F (63 characters)": the first few spans of a list of characters.
QString CodePointsNamed(const CodeSpans& codePoints);

}  // namespace dotsmith::cli
