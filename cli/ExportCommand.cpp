/*
 * Runs the export of one font: the options become an ExportChoices, LoadDocument reads the file,
 * and ExportFont turns the glyphs, with the image map's store if there is one, into text for Emit.
 * Options that can be judged alone are checked before the file is read, so a mistaken one costs no
 * reading. Those that depend on the kind of file wait until it is loaded.
 */
#include "cli/Arguments.h"
#include "cli/CommandRuns.h"
#include "cli/Documents.h"
#include "cli/InputOutput.h"
#include "fontexport/FontExport.h"

namespace dotsmith::cli {

namespace {

// The options as export's choices; --range, --chars and the rest come once
// the font is read, as --chars-from reads a file.
ExportChoices ChoicesOf(QCommandLineParser& parser) {
    // Takes the first positional argument unchecked, so the caller must have made sure there is
    // one.
    ExportChoices choices;
    choices.format = parser.value("format").toStdString();
    choices.source = parser.positionalArguments().front().toStdString();
    // An option not given leaves its field at the default of ExportChoices, so an absent option
    // stays distinct from one given as an empty string.
    for (const auto& [option, value] :
         {std::pair{"name", &choices.name}, std::pair{"layout", &choices.layout},
          std::pair{"bit-order", &choices.bitOrder}, std::pair{"header", &choices.header},
          std::pair{"baseline", &choices.baseline}, std::pair{"advance", &choices.advance},
          std::pair{"space", &choices.space}, std::pair{"label", &choices.label},
          std::pair{"scale", &choices.scale}, std::pair{"threshold", &choices.threshold},
          std::pair{"bpp", &choices.bpp}})
        if (parser.isSet(option)) *value = parser.value(option).toStdString();
    choices.progmem = parser.isSet("progmem");
    choices.widths = parser.isSet("widths");
    choices.plain = parser.isSet("plain");
    choices.noKerning = parser.isSet("no-kerning");
    choices.compress = parser.isSet("compress");
    return choices;
}

}  // namespace

int Export(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) return UsageError(err, "export: give one FILE");
    ExportChoices choices = ChoicesOf(parser);
    if (const std::string why = CheckExportChoices(choices); !why.empty())
        return UsageError(err, "export: " + QString::fromStdString(why));
    if (parser.isSet("header") && !parser.isSet("output"))
        return UsageError(err, "export: --header needs -o OUT.c");
    std::optional<int> pixelSize;
    // The assignment inside the condition keeps the parsed number; an empty result, as for 0 or
    // 257, ends the command here.
    if (parser.isSet("pixel-size") &&
        !(pixelSize = ParseNumber(parser.value("pixel-size"), 1, 256)))
        return UsageError(err, "export: --pixel-size needs 1 to 256");

    QString error;
    QString cutOff;
    auto document = LoadDocument(files[0], error, &cutOff, pixelSize);
    if (!document) return Fail(err, files[0], error, kUnreadable);
    if (document->ImageMap()) {
        if (pixelSize)
            return UsageError(err, "export: --pixel-size applies to an outline font; " + files[0] +
                                       " is an image map");
        // Status 0 lets the export go on; any other is returned as the command's own.
        if (const int status = RefuseCutOff(parser, err, files[0], cutOff, true)) return status;
    }
    const auto characters = CharactersGiven(parser, error);
    if (!characters) return Fail(err, files[0], error);
    choices.characters = *characters;

    // Of a font of Unicode's size the text is tens of megabytes: it is
    // written from where it lies.
    const ExportOutcome outcome =
        ExportFont(choices, std::move(document->font), document->ImageMap());
    if (!outcome.header.empty()) {
        // Written before the main text, so a header that cannot be written stops the command with
        // nothing sent to the output.
        const QString path = parser.value("header");
        error = WriteOutput(path, QByteArray::fromStdString(outcome.header), parser.isSet("force"));
        if (!error.isEmpty()) return Fail(err, path, error);
    }
    for (const std::string& warning : outcome.warnings)
        err << "export: warning: " << QString::fromStdString(warning) << "\n";
    // The outcome tells a wrong combination of options, reported as a usage error, from a failure
    // over this font, reported against its file.
    if (!outcome.ok())
        return outcome.usage ? UsageError(err, "export: " + QString::fromStdString(outcome.error))
                             : Fail(err, files[0], QString::fromStdString(outcome.error));
    // The lookup is dereferenced untested, so it relies on the format name having passed the
    // checks above.
    const bool binary = FindExportFormat(choices.format)->binary;
    // fromRawData does not copy: outcome must stay alive and unchanged until Emit returns.
    return Emit(
        parser, out, err,
        QByteArray::fromRawData(outcome.text.data(), static_cast<qsizetype>(outcome.text.size())),
        binary);
}

}  // namespace dotsmith::cli
