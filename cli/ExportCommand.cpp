#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "cli/Arguments.h"
#include "cli/CommandRuns.h"
#include "cli/Documents.h"
#include "cli/InputOutput.h"
#include "formats/Formats.h"
#include "formats/pbasic/Pbasic.h"
#include "imagemap/CodeList.h"
#include "imagemap/ImageMapLayout.h"

namespace dotsmith::cli {

namespace {

// The options only some formats take; each format's row in the table says which.
const char* const kFormatOptions[] = {"name",   "layout",   "bit-order", "header", "progmem",
                                      "widths", "baseline", "advance",   "space",  "label"};

// "c and raw": the formats that take the option, from the table.
QString FormatsTaking(const QString& option) {
    QStringList names;
    for (const ExportFormat& format : ExportFormats())
        if (std::count(format.options.begin(), format.options.end(), option.toStdString()))
            names << QString::fromStdString(format.name);
    return names.join(QStringLiteral(", "));
}

// The C name from the file's name when --name is not given.
QString NameFromFile(const QString& file) {
    QString name =
        file == QStringLiteral("-") ? QStringLiteral("font") : QFileInfo(file).completeBaseName();
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    if (!IsCName(name)) name.prepend(QStringLiteral("font_"));
    return name;
}

// The name the font takes: --name's, else one made of the file's.
std::string FontName(QCommandLineParser& parser) {
    const QString file = parser.positionalArguments().front();
    return (parser.isSet("name") ? parser.value("name") : NameFromFile(file)).toStdString();
}

// The text is written from where it lies: of a font of Unicode's size it is
// tens of megabytes.
int Written(QCommandLineParser& parser, QTextStream& out, QTextStream& err,
            const ExportFormat& format, const std::string& text, const std::string& error) {
    if (!error.empty())
        return Fail(err, parser.positionalArguments().front(), QString::fromStdString(error));
    return Emit(parser, out, err,
                QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())),
                format.binary);
}

// A font kept as it is (BDF, .hex, any font file): as the format holds it
// (one whose library draws only bytes, with --encoding, each character at
// its byte in that code page), or, for one that holds only what an image map
// does, put into that box through the code page of --encoding. The font is
// the command's own, chosen from in place.
int ExportFont(QCommandLineParser& parser, QTextStream& out, QTextStream& err,
               const ExportFormat& format, ExportRequest request, UnicodeFont& font) {
    const QString file = parser.positionalArguments().front();
    if (parser.isSet("baseline"))
        return UsageError(
            err, "export: --baseline applies to an image map; " + file + " has its own baseline");
    if (parser.isSet("header")) return UsageError(err, "export: --header applies to an image map");
    QString error;
    if (!KeepChosenGlyphs(parser, font, error)) return Fail(err, file, error);
    if (font.Size() == 0) return Fail(err, file, QStringLiteral("the font holds no glyph"));
    // A font's own name stays unless --name is given; one without takes the
    // name asked for.
    if (parser.isSet("name") || font.name.empty()) font.name = request.name;
    std::string error8;
    const auto page = ChosenCodePage(parser, error);
    if (!page) return UsageError(err, "export: " + error);
    if (format.drawsBytes && parser.isSet("encoding")) {
        UnicodeFont coded = OnCodes(font, page->ToCode(), error8);
        if (!error8.empty())
            return Fail(err, file, QString::fromStdString(error8 + ": " + kNoCodeWayOut));
        font = std::move(coded);
    }
    if (!format.imageMapOnly) {
        const std::string text = format.write(font, request, error8);
        return Written(parser, out, err, format, text, error8);
    }
    FontMap box;
    box.SetDefaults();
    font.name.clear();  // "the font" in what does not fit
    const FittedFont fitted = ToFontMap(font, page->ToCode(), box);
    if (!fitted.error.empty())
        return Fail(err, file,
                    QString::fromStdString("--format " + format.name +
                                           " holds what an image map does (codes 0 to 255, "
                                           "32 x 32 dots): " +
                                           fitted.error));
    request.codes.clear();
    for (const auto& [codePoint, glyph] : font.Glyphs())
        request.codes.push_back(*page->Code(codePoint));
    std::sort(request.codes.begin(), request.codes.end());
    request.gfx.baselineRow = fitted.baselineRow;
    request.gfx.baselineWhy = "the font's own";
    const UnicodeFont boxed = ImageMapToWrite(box, request.codes, request, Latin1ToUnicode);
    return Written(parser, out, err, format, format.write(boxed, request, error8), error8);
}

// The image map's codes as the characters --encoding gives them, for a
// format keyed by character.
int ExportCharacters(QCommandLineParser& parser, QTextStream& out, QTextStream& err,
                     const ExportFormat& format, ExportRequest request, const FontMap& font) {
    QString error;
    const auto page = ChosenCodePage(parser, error);
    if (!page) return UsageError(err, "export: " + error);
    std::vector<int> undefined;
    UnicodeFont glyphs =
        ImageMapToWrite(font, request.codes, request, page->ToUnicode(), &undefined);
    // Its glyphs stand at characters now, not at the cell's codes: each
    // format writes them as a font of its own glyphs.
    glyphs.cell.reset();
    request.marks.reset();
    if (!undefined.empty())
        err << "export: warning: " << parser.value("encoding") << " leaves "
            << QString::fromStdString(CodesAre(undefined)) << " undefined; they are left out\n";
    std::string error8;
    const std::string text = format.write(glyphs, request, error8);
    return Written(parser, out, err, format, text, error8);
}

}  // namespace

int Export(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) return UsageError(err, "export: give one FILE");
    const ExportFormat* format = FindExportFormat(parser.value("format").toStdString());
    if (!format)
        return UsageError(err, "export: --format must be one of " +
                                   QString::fromStdString(ExportFormatNames(", ")));
    for (const char* option : kFormatOptions)
        if (parser.isSet(option) &&
            !std::count(format->options.begin(), format->options.end(), option))
            return UsageError(err, QStringLiteral("export: --%1 applies to --format %2 only")
                                       .arg(option, FormatsTaking(option)));
    ExportRequest request;
    QString why;
    if (!ParseLayoutOptions(parser, request.layout, request.order, why))
        return UsageError(err, "export: " + why);
    if (parser.isSet("header") && !parser.isSet("output"))
        return UsageError(err, "export: --header needs -o OUT.c");
    if (parser.isSet("name") && !IsCName(parser.value("name")))
        return UsageError(err, "export: --name must be a C identifier that is no keyword");
    std::string label;
    if (parser.isSet("label") && !IsPbasicName(parser.value("label").toStdString(), label))
        return UsageError(err, "export: --label: " + QString::fromStdString(label));

    for (const auto& [option, value] :
         {std::pair{"advance", &request.gfx.advance}, std::pair{"space", &request.gfx.space}})
        if (parser.isSet(option) && !(*value = ParseNumber(parser.value(option), 1, 255)))
            return UsageError(err, QStringLiteral("export: --%1 needs 1 to 255").arg(option));

    request.c.progmem = parser.isSet("progmem");
    request.c.widths = parser.isSet("widths");
    request.name = format->name != "pbasic" ? FontName(parser)
                   : parser.isSet("label")  ? parser.value("label").toStdString()
                                            : std::string(kFirstLabel);

    QString error;
    std::string error8;
    QString cutOff;
    std::optional<int> pixelSize;
    if (parser.isSet("pixel-size") &&
        !(pixelSize = ParseNumber(parser.value("pixel-size"), 1, 256)))
        return UsageError(err, "export: --pixel-size needs 1 to 256");
    auto document = LoadDocument(files[0], error, &cutOff, pixelSize);
    if (!document) return Fail(err, files[0], error, kUnreadable);
    const FontMap* font = document->ImageMap();
    if (!font) return ExportFont(parser, out, err, *format, request, document->font);
    if (pixelSize)
        return UsageError(err, "export: --pixel-size applies to an outline font; " + files[0] +
                                   " is an image map");
    if (const int status = RefuseCutOff(parser, err, files[0], cutOff, true)) return status;
    const auto codes = CodesToWrite(parser, *font, error);
    if (!codes) return Fail(err, files[0], error);
    request.codes = *codes;
    request.asked = *codes;
    const bool asked = parser.isSet("range") || parser.isSet("chars") || parser.isSet("chars-from");
    request.gfx.baselineRow = DefaultBaselineRow(*font, request.gfx.baselineWhy);
    if (format->unasked && !asked) {
        const auto page = ChosenCodePage(parser, error);
        if (!page) return UsageError(err, "export: " + error);
        request.codes =
            format->unasked(ImageMapToWrite(*font, request.codes, request, Latin1ToUnicode),
                            format->byCharacter ? page->ToUnicode() : Latin1ToUnicode);
    }

    if (parser.isSet("baseline")) {
        const auto row = ParseNumber(parser.value("baseline"), 0, font->CharHeight() - 1);
        if (!row)
            return UsageError(err, QStringLiteral("export: --baseline needs a row from 0 to %1")
                                       .arg(font->CharHeight() - 1));
        request.gfx.baselineRow = *row;
        request.gfx.baselineWhy = "as given";
    }
    // The one conversion of the image map: its codes stay codes (the
    // characters for a format keyed by them come of --encoding below). A
    // format that holds only an image map writes a range whole, from the
    // first code asked to the last.
    const UnicodeFont glyphs =
        ImageMapToWrite(*font,
                        format->imageMapOnly ? CodeSpan(request.codes.front(), request.codes.back())
                                             : request.codes,
                        request, Latin1ToUnicode);
    if (parser.isSet("header")) {
        request.c.header = QFileInfo(parser.value("header")).fileName().toStdString();
        const std::string header = ExportCHeader(glyphs, request.name, request.layout, request.c);
        const QString path = parser.value("header");
        error = WriteOutput(path, QByteArray::fromStdString(header), parser.isSet("force"));
        if (!error.isEmpty()) return Fail(err, path, error);
    }
    if (format->warning)
        if (const std::string warning = format->warning(glyphs, request); !warning.empty())
            err << "export: warning: " << QString::fromStdString(warning) << "\n";
    if (format->byCharacter && parser.isSet("encoding"))
        return ExportCharacters(parser, out, err, *format, request, *font);
    return Written(parser, out, err, *format, format->write(glyphs, request, error8), error8);
}

}  // namespace dotsmith::cli
