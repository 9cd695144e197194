#include <QFile>
#include <iostream>
#include <sstream>
#include <tuple>

#include "cli/Arguments.h"
#include "cli/CommandRuns.h"
#include "cli/InputOutput.h"
#include "fontimport/FontFile.h"
#include "fontimport/FontImport.h"
#include "imagemap/ImageMap.h"

namespace dotsmith::cli {

int Import(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1 || !parser.isSet("output"))
        return UsageError(err, "import: give FONTFILE and -o OUT.imp");
    ImportOptions options;
    if (parser.isSet("range")) {
        QString error;
        const auto codes = ParseCodes(parser.value("range"), error);
        if (!codes) return UsageError(err, "import: --range: " + error);
        options.codes = *codes;
        options.first = codes->front();
        options.last = codes->back();
        options.rangeText = parser.value("range").toStdString();
    }
    if (parser.isSet("encoding")) {
        options.encoding = parser.value("encoding").toStdString();
        if (!KnownEncoding(options.encoding))
            return UsageError(
                err, "import: --encoding: iconv does not know '" + parser.value("encoding") + "'");
    }
    QString error;
    if (!ParseSourceOptions(parser, QStringLiteral("import"), options, error))
        return UsageError(err, error);
    if (parser.isSet("cell") && !options.bytes) {
        const auto cell = ParseCell(parser.value("cell"));
        if (!cell) return UsageError(err, "import: --cell needs WxH, each from " + SizeLimits());
        std::tie(options.cellWidth, options.cellHeight) = *cell;
    }
    if (parser.isSet("pixel-size")) {
        options.pixelSize = ParseNumber(parser.value("pixel-size"), 1, 256);
        if (!options.pixelSize) return UsageError(err, "import: --pixel-size needs 1 to 256");
    }
    if (parser.isSet("baseline")) {
        options.baselineRow = ParseNumber(parser.value("baseline"), 0, kMaxRows - 1);
        if (!options.baselineRow)
            return UsageError(
                err,
                QStringLiteral("import: --baseline needs a row from 0 to %1").arg(kMaxRows - 1));
    }
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    ImportReport report;
    if (files[0] == QStringLiteral("-")) {
        const FontBytes input = ReadFontStream(std::cin);
        if (!input.error.empty())
            return Fail(err, files[0], QString::fromStdString(input.error), kUnreadable);
        report = ImportFontData(input.data, options, *font);
    } else {
        report = ImportFont(QFile::encodeName(files[0]).toStdString(), options, *font);
    }
    if (!report.error.empty()) {
        const bool noDots = report.error.rfind("no glyph", 0) == 0;
        return Fail(err, files[0], QString::fromStdString(report.error),
                    noDots ? kFailure : kUnreadable);
    }

    std::ostringstream text;
    WriteImageMap(text, *font);
    const QString output = parser.value("output");
    if (const int code = Emit(parser, out, err, QByteArray::fromStdString(text.str()), true))
        return code;

    // The report goes where it cannot mix with an image map written to standard output.
    QTextStream& report_ = output == QStringLiteral("-") ? err : out;
    const std::vector<std::string> summary = ImportSummary(report);
    report_ << QString::fromStdString(summary.front()) << ": " << output << "\n";
    for (std::size_t i = 1; i < summary.size(); ++i)
        report_ << QString::fromStdString(summary[i]) << "\n";
    return 0;
}

}  // namespace dotsmith::cli
