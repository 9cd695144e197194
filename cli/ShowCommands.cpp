/*
 * Prints glyphs as text and compares two documents. Show splits by kind of file: ShowFont works
 * with Unicode glyphs, while image maps are shown by code within their range. Diff loads both
 * files and passes on the differences piece by piece. In both commands the exit status carries the
 * outcome.
 */
#include <utility>

#include "cli/Arguments.h"
#include "cli/CommandRuns.h"
#include "cli/Documents.h"
#include "fontimport/FontDocument.h"
#include "fontimport/FontImport.h"
#include "fontmap/UnicodeFontText.h"
#include "imagemap/CodeList.h"
#include "imagemap/TextPicture.h"

namespace dotsmith::cli {

namespace {

// A font kept as it is: each glyph of the characters asked for (--code,
// --range), else every glyph, in the font's line.
int ShowFont(QCommandLineParser& parser, QTextStream& out, QTextStream& err,
             const DocumentFile& read) {
    const QString file = parser.positionalArguments().front();
    CodeSpans listed;
    // If both options are given, each is checked, and the range replaces the single code because
    // it comes later.
    for (const char* option : {"code", "range"}) {
        if (!parser.isSet(option)) continue;
        std::string why;
        const auto codes = ParseCodePointList(parser.value(option).toStdString(), why);
        // The name is wrapped in a QByteArray so that its text is compared; two plain character
        // pointers would be compared by address.
        if (!codes || (QByteArray(option) == "code" && codes->Count() != 1))
            return UsageError(err, QStringLiteral("show: --%1: %2")
                                       .arg(option, codes ? QStringLiteral("give one character")
                                                          : QString::fromStdString(why)));
        listed = *codes;
    }
    QString error;
    const auto loaded = read.Load(error);
    if (!loaded)
        return Fail(err, file, error, FoundNoDots(error.toStdString()) ? kFailure : kUnreadable);
    const UnicodeFont& font = loaded->font;
    const CodeSpans missing = LackedGlyphs(font, listed);
    // One missing glyph refuses the whole request, before any glyph is printed.
    if (!missing.Empty())
        return Fail(err, file, "the font has no glyph for " + CodePointsNamed(missing));
    std::vector<int> codePoints;
    // An empty selection means every glyph. The output follows the order of the font's glyphs, not
    // the order in which characters were asked for.
    for (const auto& [codePoint, glyph] : font.Glyphs())
        if (listed.Empty() || listed.Contains(codePoint)) codePoints.push_back(codePoint);
    // The text arrives in pieces and each is passed to the stream as it comes.
    ShowGlyphs(font, codePoints, [&out](const std::string& piece) { out << piece.c_str(); });
    return 0;
}

}  // namespace

int Show(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) return UsageError(err, "show: give one FILE");
    const DocumentFile read = DocumentFile::Shown(parser, files[0]);
    if (!read.HoldsImageMap()) return ShowFont(parser, out, err, read);
    // The options are checked before the file is read: a usage error comes first.
    const bool code = parser.isSet("code");
    const bool range = parser.isSet("range");
    QString error;
    std::optional<std::vector<int>> codes;
    if (code) {
        codes = ParseCodes(parser.value("code"), error);
        // A list or span can parse well and still be refused, because --code takes exactly one.
        if (!codes || codes->size() != 1)
            return UsageError(err, "show: --code needs one code from " + CodeLimits());
    }
    // The list is assigned inside the condition, so without --range an earlier --code value is
    // left alone.
    if (range && !(codes = ParseCodes(parser.value("range"), error)))
        return UsageError(err, "show: --range: " + error);
    ImportOptions source;  // checked before the file is read: a usage error comes first
    if (!ParseSourceOptions(parser, QStringLiteral("show"), source, error))
        return UsageError(err, error);
    QString cutOff;
    const auto document = read.Load(error, &cutOff);
    if (!document)
        return Fail(err, files[0], error,
                    FoundNoDots(error.toStdString()) ? kFailure : kUnreadable);
    const FontMap* font = document->ImageMap();
    // The status is kept rather than returned, so a cut-off file is still shown and the command
    // ends with this value.
    const int status = RefuseCutOff(parser, err, files[0], cutOff, false);
    // Still empty here means neither option was given, so the file's whole range is shown.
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
    // The files are loaded in turn, so if the first fails, the second is not opened.
    const auto a = LoadDocument(files[0], error);
    if (!a) return Fail(err, files[0], error, kUnreadable);
    const auto b = LoadDocument(files[1], error);
    if (!b) return Fail(err, files[1], error, kUnreadable);
    const QString heading = "--- " + files[0] + " | +++ " + files[1] + "\n";
    bool first = true;
    const bool differ = a->Diff(*b, [&](const std::string& piece) {
        // The heading is held back until the first difference: exchange returns true once and
        // leaves false behind. Two equal files therefore print nothing.
        if (std::exchange(first, false)) out << heading;
        out << piece.c_str();
    });
    // Here kFailure means that the files differ; a file that cannot be loaded has already returned
    // kUnreadable.
    return differ ? kFailure : 0;
}

}  // namespace dotsmith::cli
