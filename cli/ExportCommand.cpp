#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "cli/Arguments.h"
#include "cli/CommandRuns.h"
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

    QString error;
    std::string error8;
    QString cutOff;
    const auto font = LoadImageMap(files[0], error, &cutOff);
    if (!font) return Fail(err, files[0], error, kUnreadable);
    if (const int status = RefuseCutOff(parser, err, files[0], cutOff, true)) return status;
    const auto codes = CodesToWrite(parser, *font, error);
    if (!codes) return Fail(err, files[0], error);
    request.codes = *codes;

    request.gfx.baselineRow = DefaultBaselineRow(*font, request.gfx.baselineWhy);
    if (parser.isSet("baseline")) {
        const auto row = ParseNumber(parser.value("baseline"), 0, font->CharHeight() - 1);
        if (!row)
            return UsageError(err, QStringLiteral("export: --baseline needs a row from 0 to %1")
                                       .arg(font->CharHeight() - 1));
        request.gfx.baselineRow = *row;
        request.gfx.baselineWhy = "as given";
    }
    const QString name = parser.isSet("name") ? parser.value("name") : NameFromFile(files[0]);
    request.name = format->name != "pbasic" ? name.toStdString()
                   : parser.isSet("label")  ? parser.value("label").toStdString()
                                            : std::string(kFirstLabel);
    request.c.progmem = parser.isSet("progmem");
    request.c.widths = parser.isSet("widths");
    if (parser.isSet("header")) {
        request.c.header = QFileInfo(parser.value("header")).fileName().toStdString();
        const std::string header =
            ExportCHeader(*font, request.name, request.layout, request.codes, request.c);
        const QString path = parser.value("header");
        error = WriteOutput(path, QByteArray::fromStdString(header), parser.isSet("force"));
        if (!error.isEmpty()) return Fail(err, path, error);
    }
    if (format->warning)
        if (const std::string warning = format->warning(*font, request); !warning.empty())
            err << "export: warning: " << QString::fromStdString(warning) << "\n";
    const std::string text = format->write(*font, request, error8);
    if (!error8.empty()) return Fail(err, files[0], QString::fromStdString(error8));
    return Emit(parser, out, err, QByteArray::fromStdString(text), format->binary);
}

}  // namespace dotsmith::cli
