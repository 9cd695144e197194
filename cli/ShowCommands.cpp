#include "cli/Arguments.h"
#include "cli/CommandRuns.h"
#include "fontimport/FontImport.h"
#include "imagemap/CodeList.h"
#include "imagemap/FontDiff.h"
#include "imagemap/TextPicture.h"

namespace dotsmith::cli {

int Show(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) return UsageError(err, "show: give one FILE");
    // The options are checked before the file is read: a usage error comes first.
    const bool code = parser.isSet("code");
    const bool range = parser.isSet("range");
    QString error;
    std::optional<std::vector<int>> codes;
    if (code) {
        codes = ParseCodes(parser.value("code"), error);
        if (!codes || codes->size() != 1)
            return UsageError(err, "show: --code needs one code from " + CodeLimits());
    }
    if (range && !(codes = ParseCodes(parser.value("range"), error)))
        return UsageError(err, "show: --range: " + error);
    ImportOptions source;  // checked before the file is read: a usage error comes first
    if (!ParseSourceOptions(parser, QStringLiteral("show"), source, error))
        return UsageError(err, error);
    QString cutOff;
    const auto font = LoadAnyFont(parser, files[0], error, &cutOff);
    if (!font)
        return Fail(err, files[0], error,
                    FoundNoDots(error.toStdString()) ? kFailure : kUnreadable);
    const int status = RefuseCutOff(parser, err, files[0], cutOff, false);
    if (!codes) {
        codes = RangeCodes(*font);
    } else if (!font->InRange(codes->front()) || !font->InRange(codes->back())) {
        return Fail(err, files[0],
                    QStringLiteral("%1 %2 is outside the file's range %3")
                        .arg(code ? "code" : "range", parser.value(code ? "code" : "range"),
                             RangeOf(*font)));
    }
    out << QString::fromStdString(ShowCharacters(*font, *codes));
    return status;
}

// As diff does: 0 the same, 1 different, 2 trouble.
int Diff(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) return UsageError(err, "diff: give two FILEs");
    QString error;
    const auto a = LoadImageMap(files[0], error);
    if (!a) return Fail(err, files[0], error, kUnreadable);
    const auto b = LoadImageMap(files[1], error);
    if (!b) return Fail(err, files[1], error, kUnreadable);
    const std::string text = DiffFonts(*a, *b);
    if (text.empty()) return 0;
    out << "--- " << files[0] << " | +++ " << files[1] << "\n" << QString::fromStdString(text);
    return kFailure;
}

}  // namespace dotsmith::cli
