#include <QFileInfo>
#include <QRegularExpression>

#include "cli/Arguments.h"
#include "cli/CommandRuns.h"
#include "cli/InputOutput.h"
#include "imagemap/Export.h"
#include "imagemap/GfxExport.h"

namespace dotsmith::cli {

int Export(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) return UsageError(err, "export: give one FILE");
    const QString format = parser.value("format");
    if (format != "c" && format != "bdf" && format != "raw" && format != "gfx")
        return UsageError(err, "export: --format must be c, gfx, bdf or raw");
    const QString layoutName = parser.value("layout");
    const QString orderName = parser.value("bit-order");
    if (layoutName != "columns" && layoutName != "rows" && layoutName != "pages")
        return UsageError(err, "export: --layout must be columns, rows or pages");
    if (orderName != "msb" && orderName != "lsb")
        return UsageError(err, "export: --bit-order must be msb or lsb");
    const bool bytesFormat = format == "c" || format == "raw";
    if (!bytesFormat && (parser.isSet("layout") || parser.isSet("bit-order")))
        return UsageError(err,
                          "export: --layout and --bit-order do not apply to --format " + format);
    if (layoutName == "pages" && parser.isSet("bit-order"))
        return UsageError(err, "export: --bit-order does not apply to --layout pages");
    if (bytesFormat && parser.isSet("baseline"))
        return UsageError(err, "export: --baseline applies to --format bdf and gfx only");
    if (format != "gfx" && parser.isSet("advance"))
        return UsageError(err, "export: --advance applies to --format gfx only");
    for (const char* option : {"header", "progmem", "widths"})
        if (format != "c" && parser.isSet(option))
            return UsageError(
                err, QStringLiteral("export: --%1 applies to --format c only").arg(option));
    if (parser.isSet("header") && !parser.isSet("output"))
        return UsageError(err, "export: --header needs -o OUT.c");
    if (parser.isSet("name") && !IsCName(parser.value("name")))
        return UsageError(err, "export: --name must be a C identifier that is no keyword");
    std::optional<int> advance;
    if (parser.isSet("advance") && !(advance = ParseNumber(parser.value("advance"), 1, 255)))
        return UsageError(err, "export: --advance needs 1 to 255");
    const Layout layout = layoutName == "rows"    ? Layout::Rows
                          : layoutName == "pages" ? Layout::Pages
                                                  : Layout::Columns;
    const BitOrder order = orderName == "lsb" ? BitOrder::Lsb : BitOrder::Msb;

    QString error;
    const auto font = LoadImageMap(files[0], error);
    if (!font) return Fail(err, files[0], error, kUnreadable);
    const auto codes = CodesToWrite(parser, *font, error);
    if (!codes) return Fail(err, files[0], error);

    int baselineRow = font->CharHeight() - 1;
    if (parser.isSet("baseline")) {
        const auto row = ParseNumber(parser.value("baseline"), 0, font->CharHeight() - 1);
        if (!row)
            return UsageError(err, QStringLiteral("export: --baseline needs a row from 0 to %1")
                                       .arg(font->CharHeight() - 1));
        baselineRow = *row;
    }
    QString name = parser.value("name");
    if (name.isEmpty()) {
        name = files[0] == QStringLiteral("-") ? QStringLiteral("font")
                                               : QFileInfo(files[0]).completeBaseName();
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
        if (!IsCName(name)) name.prepend(QStringLiteral("font_"));
    }
    CExportOptions c;
    c.progmem = parser.isSet("progmem");
    c.widths = parser.isSet("widths");
    if (parser.isSet("header")) {
        c.header = QFileInfo(parser.value("header")).fileName().toStdString();
        const std::string header =
            ExportCHeader(*font, name.toStdString(), layout, order, *codes, c);
        const QString path = parser.value("header");
        error = WriteOutput(path, QByteArray::fromStdString(header), parser.isSet("force"));
        if (!error.isEmpty()) return Fail(err, path, error);
    }
    std::string bytes;
    if (format == "c") bytes = ExportC(*font, name.toStdString(), layout, order, *codes, c);
    if (format == "gfx")
        bytes = ExportGfx(*font, name.toStdString(), *codes, GfxOptions{baselineRow, advance});
    if (format == "bdf") bytes = ExportBdf(*font, name.toStdString(), baselineRow, *codes);
    if (format == "raw") bytes = ExportRaw(*font, layout, order, *codes);
    return Emit(parser, out, err, QByteArray::fromStdString(bytes), format == "raw");
}

}  // namespace dotsmith::cli
