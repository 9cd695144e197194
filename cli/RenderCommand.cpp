/*
 * Draws a file as a PNG, either a sheet of glyphs or a line of text. Render asks whether the file
 * holds an image map and passes other fonts to RenderFont, since the two differ in how characters
 * are chosen and spaced. Both paths end alike: sheets go through Sheet and WriteSheet, and text is
 * measured, drawn, encoded and handed to Emit.
 */
#include "cli/Arguments.h"
#include "cli/CommandRuns.h"
#include "cli/Documents.h"
#include "fontimport/FontImport.h"
#include "formats/sheet/SheetPicture.h"
#include "formats/sheet/SheetReader.h"
#include "imagemap/CodeList.h"

namespace dotsmith::cli {

namespace {

// A picture too large is refused before anything is drawn.
int TooLarge(QCommandLineParser& parser, QTextStream& err, const PictureSize& size) {
    return Fail(err, parser.value("output"),
                QStringLiteral("the picture would be %1 x %2 pixels, more than %3 a side")
                    .arg(size.width)
                    .arg(size.height)
                    .arg(kMaxPictureSide));
}

// The sheet, as the sheet export draws it.
int Sheet(QCommandLineParser& parser, QTextStream& out, QTextStream& err, const UnicodeFont& font,
          const FontMap* imageMap, const std::vector<int>& codes, int scale, bool plain = false) {
    // The image map may be null, for a font that has none. A non-empty error is the sign of
    // failure and is reported against the output, not the input.
    std::string error;
    const std::string png = WriteSheet(font, imageMap, codes, scale, plain, error);
    if (!error.empty()) return Fail(err, parser.value("output"), QString::fromStdString(error));
    return Emit(parser, out, err, QByteArray::fromStdString(png), true);
}

// A font kept as it is: a sheet of its glyphs (or those of --range), or a
// line of --text with each glyph's own advance.
int RenderFont(QCommandLineParser& parser, QTextStream& out, QTextStream& err, int scale,
               const DocumentFile& read) {
    const QString file = parser.positionalArguments().front();
    if (parser.isSet("plain"))
        return UsageError(err, "render: --plain draws an image map's cells; " + file +
                                   " keeps each glyph as it is");
    const bool text = parser.isSet("text");
    if (text && parser.isSet("range")) return UsageError(err, "render: give --text or --range");
    QString error;
    auto loaded = read.Load(error);
    // A file that was read but has no dots ends with kFailure, to tell it apart from one that
    // could not be read.
    if (!loaded)
        return Fail(err, file, error, FoundNoDots(error.toStdString()) ? kFailure : kUnreadable);
    UnicodeFont& font = loaded->font;
    std::vector<int> codePoints;
    std::vector<int> lacking;
    if (text) {
        // Converting to UCS-4 joins surrogate pairs, so a character beyond U+FFFF is looked up as
        // one code point rather than two halves.
        for (const uint character : parser.value("text").toUcs4()) {
            codePoints.push_back(static_cast<int>(character));
            // Repeated characters are listed again here, which keeps the comparison of the two
            // sizes below correct: "aa" without a glyph for it gives 2 of 2.
            if (!font.Glyph(static_cast<int>(character)))
                lacking.push_back(static_cast<int>(character));
        }
        // An empty text has nothing lacking and so does not fail here. If at least one character
        // has a glyph, the rest are only warned about.
        if (!lacking.empty() && lacking.size() == codePoints.size())
            return Fail(err, file, "the font has none of the text");
        if (!lacking.empty())
            err << "dotsmith-cli: warning: the font has no glyph for, left out: "
                << CodePointsNamed(CodeSpans::Of(lacking)) << "\n";
    } else {
        // The font is cut down in place, which is why it is held by a reference that is not const.
        if (!KeepChosenGlyphs(parser, font, error)) return Fail(err, file, error);
        for (const auto& [codePoint, glyph] : font.Glyphs()) codePoints.push_back(codePoint);
    }
    // No list of codes is needed, because the font now holds just the glyphs to draw.
    if (!text) return Sheet(parser, out, err, font, nullptr, {}, scale);
    // Measuring and drawing get the same code points and scale, so the size tested is that of the
    // picture made.
    const PictureSize size = FontTextSize(font, codePoints, scale);
    if (!size.fits()) return TooLarge(parser, err, size);
    const auto png = EncodePng(RenderFontText(font, codePoints, scale));
    if (!png) return Fail(err, parser.value("output"), "cannot make the PNG");
    return Emit(parser, out, err, QByteArray::fromStdString(*png), true);
}

}  // namespace

int Render(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1 || !parser.isSet("output"))
        return UsageError(err, "render: give FILE and -o OUT.png");
    const auto scale = ParseNumber(parser.value("scale"), 1, 16);
    if (!scale) return UsageError(err, "render: --scale needs 1 to 16");
    const DocumentFile read = DocumentFile::Shown(parser, files[0]);
    // The kind of file is settled before it is loaded, because each path checks its own options
    // first.
    if (!read.HoldsImageMap()) return RenderFont(parser, out, err, *scale, read);
    QString error;
    ImportOptions source;  // checked before the file is read: a usage error comes first
    // The parsed options are not used afterwards; the call is made for its errors.
    if (!ParseSourceOptions(parser, QStringLiteral("render"), source, error))
        return UsageError(err, error);
    QString cutOff;
    const auto document = read.Load(error, &cutOff);
    if (!document)
        return Fail(err, files[0], error,
                    FoundNoDots(error.toStdString()) ? kFailure : kUnreadable);
    // No null test is needed, as files without an image map have gone to RenderFont. The pointer
    // comes from document, which stays alive until the picture is made.
    const FontMap* font = document->ImageMap();
    // A non-zero status ends the command before anything is drawn.
    if (const int status = RefuseCutOff(parser, err, files[0], cutOff, true)) return status;

    std::vector<int> codes;
    QList<QChar> lacking;
    // The text is taken in 16-bit units, each one a code. Every unit is kept in codes, so the line
    // keeps its length, while lacking names a character once however often it occurs.
    for (const QChar c : parser.value("text")) {
        codes.push_back(c.unicode());
        if (!font->InRange(c.unicode()) && !lacking.contains(c)) lacking << c;
    }
    const bool text = parser.isSet("text");
    if (text && parser.isSet("range")) return UsageError(err, "render: give --text or --range");
    // Without --text, this list decides which cells the sheet shows. It needs the loaded map, so a
    // failure here is put down to the file and not to usage.
    auto sheetCodes = CodesToWrite(parser, *font, error);
    if (!sheetCodes) return Fail(err, files[0], error);
    const bool plain = parser.isSet("plain");
    if (plain && text) return UsageError(err, "render: --plain draws a sheet, not --text");
    if (text && !lacking.isEmpty()) {
        QString names;
        for (const QChar c : lacking) names += QStringLiteral(" '%1' (%2)").arg(c).arg(c.unicode());
        if (static_cast<std::size_t>(lacking.size()) == codes.size() || codes.empty())
            return Fail(err, files[0],
                        "the font's range " + RangeOf(*font) + " has none of the text:" + names);
        err << "dotsmith-cli: warning: the font's range " << RangeOf(*font)
            << " lacks, left blank:" << names << "\n";
    }
    // Both forms of the document go along: the font and the image map it came with.
    if (!text) return Sheet(parser, out, err, document->font, font, *sheetCodes, *scale, plain);
    // The size is known before anything is drawn; a picture too large is refused first.
    const PictureSize size = TextSize(*font, codes, *scale);
    if (!size.fits()) return TooLarge(parser, err, size);
    const auto png = EncodePng(RenderText(*font, codes, *scale));
    // Encoding can fail after drawing has succeeded; nothing has been written by then.
    if (!png) return Fail(err, parser.value("output"), "cannot make the PNG");
    return Emit(parser, out, err, QByteArray::fromStdString(*png), true);
}

}  // namespace dotsmith::cli
