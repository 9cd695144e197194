/*
 * Turns one font file or PNG sheet into either a Unicode font document or an image map. Import
 * looks at the output name first: a document path without --into goes to ImportDocument, and
 * everything else is built in a FontMap. Options are checked before the input is read, apart from
 * the sheet options and those limits that depend on the font itself. A step that fails returns its
 * status at once, so Emit is reached only with a complete text in memory. The summary and warnings
 * follow a successful Emit.
 */
#include <QFile>
#include <iostream>
#include <set>
#include <sstream>
#include <tuple>

#include "cli/Arguments.h"
#include "cli/CommandRuns.h"
#include "cli/Documents.h"
#include "cli/InputOutput.h"
#include "fontimport/FontDocument.h"
#include "fontimport/FontFile.h"
#include "fontimport/FontImport.h"
#include "fontimport/ImportInto.h"
#include "fontmap/FontDepth.h"
#include "fontmap/UnicodeFontText.h"
#include "formats/gfx/GfxExport.h"
#include "imagemap/CodeList.h"
#include "imagemap/ImageMap.h"

namespace dotsmith::cli {

namespace {

// A font read as it is moved to the depth --threshold or --bpp asks: a
// bitmap font keeps its own unless told. 0, or the status of why not.
int ChangeDepth(QCommandLineParser& parser, QTextStream& err, const QString& file,
                std::optional<int> threshold, UnicodeFont& font) {
    // A threshold takes precedence: when it is given, --bpp is not looked at here. ImportDocument
    // has already put the two together through ThresholdBesideDepth.
    if (threshold) {
        // This needs the depth of the font as read, so it cannot be done with the other option
        // checks.
        if (const std::string why = ThresholdRefused(*threshold, font.depth); !why.empty())
            return UsageError(err, "import: " + QString::fromStdString(why));
        font = Thresholded(font, *threshold);
        return 0;
    }
    if (!parser.isSet("bpp")) return 0;
    // The conversion needs no check of its own, because ImportDocument has refused any value that
    // is not a depth before the file was read.
    const int depth = parser.value("bpp").toInt();
    // Only the step to one bit can be refused here; depths 2, 4 and 8 go straight to AtDepth.
    if (depth == 1)
        if (const std::string why = OneBitRefused(font.depth, "--bpp 1"); !why.empty())
            return Fail(err, file, QString::fromStdString(why + ThresholdWayOut(font.depth)));
    font = AtDepth(font, depth);
    return 0;
}

// A font file into a BDF or .hex font, every glyph as it is.
int ImportDocument(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    const QString file = parser.positionalArguments().front();
    const QString output = parser.value("output");
    // An option that has no meaning for a document is refused rather than ignored, and before any
    // input is read. Both values go into one arg call, so a percent sign in the output name is not
    // taken for a placeholder.
    for (const char* option : {"map", "encoding", "cell", "baseline", "layout", "bit-order",
                               "first", "offset", "scale", "gap", "columns"})
        if (parser.isSet(option))
            return UsageError(err, QStringLiteral("import: --%1 goes with an image map (-o "
                                                  "OUT.imp); %2 keeps each glyph as it is")
                                       .arg(option, output));
    DocumentOptions options;
    QString error;
    // No value means the options were wrong, while an empty set means no characters were singled
    // out. The message for a font without glyphs below relies on that difference.
    const auto chosen = ChosenCodePoints(parser, error);
    if (!chosen) return UsageError(err, "import: " + error);
    options.codePoints = *chosen;
    if (parser.isSet("pixel-size")) {
        options.pixelSize = ParseNumber(parser.value("pixel-size"), 1, kLargestPixelSize);
        if (!options.pixelSize)
            return UsageError(
                err, QStringLiteral("import: --pixel-size needs 1 to %1").arg(kLargestPixelSize));
    }
    if (parser.isSet("name")) options.name = parser.value("name").toStdString();
    if (parser.isSet("bpp")) {
        // The range alone is not enough: 3 lies between 1 and 8 but is no depth, so IsDepth
        // decides.
        const auto bits = ParseNumber(parser.value("bpp"), 1, 8);
        if (!bits || !IsDepth(*bits))
            return UsageError(err, QStringLiteral("import: --bpp needs 1, 2, 4 or 8"));
        options.depth = *bits;
    }
    std::optional<int> threshold;
    if (parser.isSet("threshold")) {
        // The font's own depth is not known yet, so the level is held only to the highest one of 8
        // bits. ChangeDepth checks it again against the depth that was read.
        threshold = ParseNumber(parser.value("threshold"), 1, TopLevel(8));
        if (!threshold)
            return UsageError(
                err,
                QStringLiteral("import: --threshold needs a level from 1 to %1").arg(TopLevel(8)));
        if (const std::string why = ThresholdBesideDepth(options.depth); !why.empty())
            return UsageError(err, "import: " + QString::fromStdString(why));
    }
    options.kerning = !parser.isSet("no-kerning");
    // The result is declared outside the block because it outlives the input bytes.
    DocumentRead read;
    {
        // The file's bytes go before the document is written: the font and
        // its text together are the command's peak.
        FontBytes input = file == QStringLiteral("-")
                              ? ReadFontStream(std::cin)
                              : ReadFontFile(QFile::encodeName(file).toStdString());
        if (!input.error.empty())
            return Fail(err, file, QString::fromStdString(input.error), kUnreadable);
        // The buffer is moved into the reader, which is why input is not const here; its data must
        // not be used after this call.
        read = ReadFontDocument(std::move(input.data), options);
    }
    if (!read.error.empty())
        return Fail(err, file, QString::fromStdString(read.error), kUnreadable);
    // A read without an error can still yield no glyph, and an empty font is not written. The
    // message depends on whether characters were asked for.
    if (read.font.Size() == 0)
        return Fail(err, file,
                    options.codePoints.Empty() ? QStringLiteral("the font holds no glyph")
                                               : "no glyph of " + CodePointsNamed(read.missing));
    // The depth changes before the text is made, so both the text and the figures reported later
    // describe the converted font.
    if (const int status = ChangeDepth(parser, err, file, threshold, read.font)) return status;
    std::string why;
    const std::string text = FontText(read.font, output, why);
    // The reason, not an empty text, is the sign of failure.
    if (!why.empty()) return Fail(err, file, QString::fromStdString(why));
    // The text is written from where it lies: a font of Unicode's size is megabytes.
    const QByteArray bytes =
        QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size()));
    // The byte array borrows the memory of text without copying it, so text must stay alive and
    // unchanged until Emit returns.
    if (const int code = Emit(parser, out, err, bytes, true)) return code;
    out << "Imported " << QString::fromStdString(DescribeFont(read.font)) << ": " << output << "\n";
    if (!read.missing.Empty()) out << "No glyph: " << CodePointsNamed(read.missing) << "\n";
    if (!read.unrenderable.Empty())
        out << "FreeType could not render: " << CodePointsNamed(read.unrenderable) << "\n";
    // Warnings, like the missing and unrenderable glyphs above, are only told: the command still
    // ends with 0.
    for (const std::string& warning : read.warnings)
        out << "Warning: " << QString::fromStdString(warning) << "\n";
    return 0;
}

}  // namespace

int Import(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1 || !parser.isSet("output"))
        return UsageError(err, "import: give FONTFILE and -o OUT.imp");
    // With --into the result is an image map whatever the output is called, so the document path
    // is not taken.
    if (IsDocumentPath(parser.value("output")) && !parser.isSet("into"))
        return ImportDocument(parser, out, err);
    // The value is compared as text, so only a plain 1 passes.
    if (parser.isSet("bpp") && parser.value("bpp") != QStringLiteral("1"))
        return UsageError(err, QStringLiteral("import: --bpp %1 keeps grey levels, which an "
                                              "image map does not hold: write -o OUT.bdf")
                                   .arg(parser.value("bpp")));
    if (parser.isSet("no-kerning"))
        return UsageError(err, QStringLiteral("import: --no-kerning goes with -o OUT.bdf; an "
                                              "image map holds no kerning"));
    ImportOptions options;
    QString error;
    const auto chosen = ChosenCodes(parser, error);
    if (!chosen) return UsageError(err, "import: " + error);
    if (parser.isSet("map") && !ParseMap(parser.value("map"), options.map, error))
        return UsageError(err, "import: --map: " + error);
    // The set merges the chosen codes with the target codes of --map, sorts them and drops
    // duplicates. The first and last entries are therefore the limits: codes 65 and 66 with a
    // mapping to 200 give first 65 and last 200, while options.codes holds just those three. With
    // no codes at all, the options keep their defaults.
    std::set<int> codes(chosen->begin(), chosen->end());
    for (const auto& [source, code] : options.map) codes.insert(code);
    if (!codes.empty()) {
        options.codes.assign(codes.begin(), codes.end());
        options.first = options.codes.front();
        options.last = options.codes.back();
        // The codes as spans, however long the list that gave them.
        options.rangeText = WriteCodeList(options.codes);
    }
    if (parser.isSet("encoding")) options.encoding = parser.value("encoding").toStdString();
    // This must come before the --cell test, which depends on whether options.bytes has been set.
    if (!ParseSourceOptions(parser, QStringLiteral("import"), options, error))
        return UsageError(err, error);
    if (parser.isSet("cell") && !options.bytes) {
        const auto cell = ParseCell(parser.value("cell"));
        if (!cell) return UsageError(err, "import: --cell needs WxH, each from " + SizeLimits());
        // One size serves both kinds of input: the cell of a rendered font and the cell of a
        // sheet. Which applies is not known until the bytes are read.
        std::tie(options.cellWidth, options.cellHeight) = *cell;
        options.sheet.cell = cell;
    }
    // A sheet's layout: what is given, the rest from the sheet's own record.
    const std::tuple<const char*, std::optional<int>*, int, int> numbers[] = {
        {"scale", &options.sheet.scale, 1, 64},
        {"gap", &options.sheet.gap, 0, 1024},
        {"threshold", &options.sheet.threshold, 1, 255},
        {"columns", &options.sheet.columns, 1, kCodeCount},
        {"first", &options.sheet.first, kMinCode, kMaxCode}};
    // Options that are not given are skipped first, because an unset value and a failed parse both
    // leave the optional empty. After the skip, empty can only mean a bad number.
    for (const auto& [option, value, low, high] : numbers) {
        if (!parser.isSet(option)) continue;
        *value = ParseNumber(parser.value(option), low, high);
        if (!*value)
            return UsageError(
                err, QStringLiteral("import: --%1 needs %2 to %3").arg(option).arg(low).arg(high));
    }
    if (parser.isSet("pixel-size")) {
        options.pixelSize = ParseNumber(parser.value("pixel-size"), 1, kLargestPixelSize);
        if (!options.pixelSize)
            return UsageError(
                err, QStringLiteral("import: --pixel-size needs 1 to %1").arg(kLargestPixelSize));
    }
    if (parser.isSet("baseline")) {
        // Rows count from 0, so the highest one is one less than the number of rows.
        options.baselineRow = ParseNumber(parser.value("baseline"), 0, kMaxRows - 1);
        if (!options.baselineRow)
            return UsageError(
                err,
                QStringLiteral("import: --baseline needs a row from 0 to %1").arg(kMaxRows - 1));
    }
    std::unique_ptr<FontMap> font;
    // Glyphs go into an existing map with --into, else into a fresh one with default settings. The
    // existing map is loaded and checked before the font is read, so a bad map ends the command
    // early.
    if (parser.isSet("into")) {
        QString cutOff;
        font = LoadImageMap(parser.value("into"), error, &cutOff);
        if (!font) return Fail(err, parser.value("into"), error, kUnreadable);
        if (const int status = RefuseCutOff(parser, err, parser.value("into"), cutOff, true))
            return status;
    } else {
        font = std::make_unique<FontMap>();
        font->SetDefaults();
    }
    const FontBytes input = files[0] == QStringLiteral("-")
                                ? ReadFontStream(std::cin)
                                : ReadFontFile(QFile::encodeName(files[0]).toStdString());
    if (!input.error.empty())
        return Fail(err, files[0], QString::fromStdString(input.error), kUnreadable);
    // The sheet's options, known to fit only once the file is seen to be one.
    if (!options.bytes && !IsPng(input.data))
        for (const char* option : {"first", "scale", "gap", "columns", "threshold"})
            if (parser.isSet(option))
                return UsageError(err, QStringLiteral("import: --%1 goes with a PNG sheet%2")
                                           .arg(option, QString(option) == "first"
                                                            ? QStringLiteral(", or with --layout")
                                                            : QString()));
    ImportReport report;
    if (parser.isSet("into")) {
        std::string why;
        // The default row comes from the loaded map and is worked out even when --baseline is
        // given, which then wins.
        const int baseline = options.baselineRow.value_or(DefaultBaselineRow(*font, why));
        report = ImportInto(input.data, options, *font, baseline);
    } else {
        report = ImportFontData(input.data, options, *font);
    }
    // The file named is the one at fault: the --into map when it refused the glyphs, else the
    // font. A refusal or a font without dots ends with kFailure; other errors count as unreadable
    // input.
    if (!report.error.empty()) {
        return Fail(err, report.intoRefused ? parser.value("into") : files[0],
                    QString::fromStdString(report.error),
                    FoundNoDots(report.error) || report.intoRefused ? kFailure : kUnreadable);
    }

    // The whole map is put together in memory first, so Emit gets complete content.
    std::ostringstream text;
    WriteImageMap(text, *font);
    const QString output = parser.value("output");
    if (const int code = Emit(parser, out, err, QByteArray::fromStdString(text.str()), true))
        return code;

    // The report goes where it cannot mix with an image map written to standard output.
    QTextStream& report_ = output == QStringLiteral("-") ? err : out;
    const std::vector<std::string> summary = ImportSummary(report);
    // The first summary line is the headline and carries the output name; the loop below starts at
    // 1 to print the rest. ImportSummary has to return at least one line for this.
    report_ << QString::fromStdString(summary.front()) << ": " << output << "\n";
    for (std::size_t i = 1; i < summary.size(); ++i)
        report_ << QString::fromStdString(summary[i]) << "\n";
    return 0;
}

}  // namespace dotsmith::cli
