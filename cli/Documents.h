// How the commands read a file into a Document and write one back, by the
// kind of file each is, and choose from its characters.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/Document.h"
#include "fontimport/CodePage.h"
#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"
#include "imagemap/CodeList.h"

namespace dotsmith::cli {

// Whether the path names a font kept as it is: .bdf or .hex; an image map
// otherwise. What a file is written as goes by this name alone.
bool IsDocumentPath(const QString& path);

// Whether a font read from the path from is written back to the path to:
// an image map to an image map, a BDF or .hex font to either; to standard
// output ("-") always, as the kind it was read as.
bool WritesBackTo(const QString& from, const QString& to);

// The text of a font written as the kind of file path names (BDF or .hex);
// empty, with why, for a font that kind cannot hold.
std::string FontText(const UnicodeFont& font, const QString& path, std::string& error);
// The text of a document written to path: an image map's store as an image
// map, any other font as FontText writes it; "-" writes the kind it was read as.
std::string DocumentText(const Document& document, const QString& path, std::string& error);

// The image map (as LoadImageMap reads it) at path, or any other font as
// import reads it to a BDF or .hex font: BDF, .hex, PCF, TrueType and the
// rest FreeType reads (outline fonts at pixelSize, else 16), fonts kept as
// source (the array or font called name, or the only one), PNG sheets. A
// file whose bytes are none of those is an image map's. The one place a
// file's kind is told apart for reading, with DocumentFile's.
std::optional<Document> LoadDocument(const QString& path, QString& error, QString* cutOff = nullptr,
                                     std::optional<int> pixelSize = std::nullopt,
                                     const std::string& name = {});

// A file a command is about to read, whose kind is known before it is read,
// so that the options that go with that kind are checked first.
class DocumentFile {
public:
    // As show and render draw it: a bitmap font file (BDF, .hex, PCF) or a
    // C array whose comment states a font beyond the image map's box (as the
    // export writes one of such a font) is kept as it is. Told a --layout, a
    // source is an image map's, and told --plain or --cell, a font file goes
    // into one, as import puts it there; standard input is read only once, as
    // an image map's.
    static DocumentFile Shown(QCommandLineParser& parser, const QString& path);
    // As check reads it: a font file (PCF, TrueType and the rest FreeType
    // knows by their first bytes, BDF, .hex) by its name, else by its first
    // bytes, checks as its reader reads it; anything else is an image map's
    // text. A FIFO, a device or standard input is read only once, as an
    // image map's.
    static DocumentFile Checked(const QString& path);

    // Whether the file is read into an image map: Document::ImageMap's
    // question, asked before the file is read.
    bool HoldsImageMap() const { return imageMap_; }
    // The document, with what an image map lacks at its end in *cutOff: for
    // Shown, a source or font file read into an image map as the source
    // options say; for Checked, an image map as LoadImageMap reads it; a font
    // as LoadDocument reads it.
    std::optional<Document> Load(QString& error, QString* cutOff = nullptr) const;

private:
    DocumentFile(const QString& path, QCommandLineParser* parser, bool imageMap)
        : path_(path), parser_(parser), imageMap_(imageMap) {}
    QString path_;
    QCommandLineParser* parser_;
    bool imageMap_;
};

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
