/*
 * Checks files and reports what it finds on the output stream, in two modes that Check tells apart
 * by --strings. With it, CheckStrings loads one font and measures the strings against it, in cells
 * or with the advances of the font or an export format, and Reported prints the result. Without
 * it, Check walks all the files given: image maps are checked as raw text, and other fonts pass
 * when their reader accepts them. A bad file does not stop the walk; the exit code keeps the worst
 * result, kUnreadable over kFailure over 0.
 */
#include <QRegularExpression>
#include <limits>
#include <memory>
#include <sstream>
#include <string_view>

#include "cli/Arguments.h"
#include "cli/CommandRuns.h"
#include "cli/Documents.h"
#include "cli/InputOutput.h"
#include "fontimport/CodePage.h"
#include "fontimport/StringFit.h"
#include "fontimport/TextCodes.h"
#include "formats/Formats.h"
#include "imagemap/ImageMap.h"
#include "imagemap/ImageMapBudget.h"
#include "imagemap/ImageMapCheck.h"
#include "imagemap/ImageMapLayout.h"

namespace dotsmith::cli {

namespace {

// Checking holds the file in memory: a bound well above the largest image map.
constexpr qint64 kLargestCheckedFile = 1 << 20;
static_assert(kLargestImageMap < kLargestCheckedFile,
              "check must take the largest image map whole");

// The problems found, or how wide the strings are drawn; format: as whose
// advances (none: the image map's cells, or a font's own advances), and
// whether with the font's kerning.
int Reported(QTextStream& out, const QString& strings, const StringsReport& report,
             const ExportFormat* format, bool cells = true, bool kerned = false) {
    // Problems are the command's result, so they go to out and not to err; when there are any, no
    // width is given.
    for (const StringProblem& problem : report.problems)
        out << strings << ":" << problem.line << ":" << problem.column << ": "
            << QString::fromStdString(problem.message) << "\n";
    if (!report.problems.empty()) return kFailure;
    out << strings << ": " << report.lines << (report.lines == 1 ? " string" : " strings")
        << " drawn in full, the widest " << report.widest << " pixels"
        << (format  ? " as " + QString::fromStdString(format->name) + " draws them"
            : cells ? QStringLiteral(" in cells")
                    : QStringLiteral(" with the font's advances"))
        << (kerned ? ", with the font's kerning" : "") << "\n";
    return 0;
}

// check FONT --strings FILE: the firmware's strings against the font.
int CheckStrings(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) return UsageError(err, "check: --strings checks one FONT");
    for (const char* option : {"strict", "max-bytes"})
        if (parser.isSet(option))
            return UsageError(
                err, QStringLiteral("check: --%1 checks image maps, not --strings").arg(option));
    const ExportFormat* format = nullptr;
    if (parser.isSet("format") &&
        !(format = FindExportFormat(parser.value("format").toStdString())))
        return UsageError(err, "check: --format must be one of " +
                                   QString::fromStdString(ExportFormatNames(", ")));
    std::optional<int> width;
    // The assignment sits inside the condition: an absent option leaves width empty and is no
    // error, while a given one that does not parse is.
    if (parser.isSet("width") && !(width = ParseNumber(parser.value("width"), 1, 100000)))
        return UsageError(err, "check: --width needs a number of pixels from 1 to 100000");
    const std::string encoding =
        parser.isSet("encoding") ? parser.value("encoding").toStdString() : std::string();
    if (!CodePage::Named(encoding))
        return UsageError(
            err, "check: --encoding: iconv does not know '" + parser.value("encoding") + "'");
    QString error;
    const auto document = LoadDocument(files[0], error);
    if (!document) return Fail(err, files[0], error, kUnreadable);
    const QString strings = parser.value("strings");
    const QByteArray text = ReadInput(strings, error, kLargestCharsFile);
    if (error.isEmpty() && text.size() > kLargestCharsFile)
        error =
            QStringLiteral("larger than %1 bytes: not a file of strings").arg(kLargestCharsFile);
    if (!error.isEmpty()) return Fail(err, strings, error, kUnreadable);
    const FontMap* font = document->ImageMap();
    if (!font) {
        // A font kept as it is draws each character with its own glyph and
        // advance, as the format does (with its kerning, where the library
        // kerns); a format of the image map's box would draw it in cells.
        if (parser.isSet("encoding") || (format && format->imageMapOnly))
            return UsageError(err, QStringLiteral("check: --%1 goes with an image map; %2 draws "
                                                  "each character with its own advance")
                                       .arg(parser.isSet("encoding")
                                                ? QStringLiteral("encoding")
                                                : "format " + QString::fromStdString(format->name),
                                            files[0]));
        // The report mentions kerning only when all three hold: a format was chosen, it kerns, and
        // the font has pairs.
        const bool kerned = format && Kerns(*format) && !document->font.kerning.Empty();
        return Reported(out, strings,
                        CheckStrings(document->font, text.toStdString(), width, format), format,
                        false, kerned);
    }

    // Each code's advance once: an empty glyph's may weigh every glyph.
    std::vector<int> advances(kCodeCount, font->CharWidth());
    if (format) {
        ExportRequest request;
        request.gfx.baselineRow = DefaultBaselineRow(*font, request.gfx.baselineWhy);
        // Latin1ToUnicode is used whatever --encoding says, so that code N becomes character N and
        // the loop below can ask for an advance by the code itself. The encoding is needed later,
        // to turn the strings into codes.
        const UnicodeFont glyphs =
            ImageMapToWrite(*font, RangeCodes(*font), request, Latin1ToUnicode);
        // Codes outside the font's range keep the cell's width, which the table was filled with.
        for (int code = font->FirstChar(); code <= font->LastChar(); ++code)
            advances[code] = DrawnAdvance(*format, glyphs, code);
    }
    const StringsReport report = CheckStrings(
        *font, text.toStdString(), encoding, [&](int code) { return advances[code]; }, width);
    return Reported(out, strings, report, format);
}

// A font kept as it is checks as its reader reads it: "FILE:LINE:COLUMN: message".
int CheckFont(QTextStream& out, QTextStream& err, const QString& path, const DocumentFile& read) {
    QString error;
    if (read.Load(error)) return 0;
    static const QRegularExpression place(QStringLiteral("^line (\\d+), column (\\d+): "));
    const auto match = place.match(error);
    if (!match.hasMatch()) return Fail(err, path, error, kUnreadable);
    out << path << ":" << match.captured(1) << ":" << match.captured(2) << ": "
        << error.mid(match.capturedLength()) << "\n";
    return kFailure;
}

}  // namespace

int Check(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    if (parser.isSet("strings")) return CheckStrings(parser, out, err);
    for (const char* option : {"width", "format", "encoding"})
        if (parser.isSet(option))
            return UsageError(err, QStringLiteral("check: --%1 goes with --strings").arg(option));
    if (parser.positionalArguments().isEmpty()) return UsageError(err, "check: no FILE given");
    const bool strict = parser.isSet("strict");
    std::optional<int> maxBytes;
    if (parser.isSet("max-bytes") &&
        !(maxBytes = ParseNumber(parser.value("max-bytes"), 0, std::numeric_limits<int>::max()))) {
        // This second reading only picks the message. 3000000000 does not fit an int but is a
        // number, so it is called too large; 12a is no number and gets the other text.
        bool number = false;
        parser.value("max-bytes").toULongLong(&number);
        return UsageError(err, number ? QStringLiteral("check: --max-bytes: %1 is more than any "
                                                       "file holds (at most %2)")
                                            .arg(parser.value("max-bytes"))
                                            .arg(std::numeric_limits<int>::max())
                                      : QStringLiteral("check: --max-bytes needs a whole number"));
    }
    int result = 0;
    for (const QString& path : parser.positionalArguments()) {
        const DocumentFile read = DocumentFile::Checked(path);
        if (!read.HoldsImageMap()) {
            // max works because the codes rise with severity: kFailure is 1, kUnreadable 2.
            result = std::max(result, CheckFont(out, err, path, read));
            continue;
        }
        QString error;
        // error is fresh in each pass, so one unreadable file does not make the next look
        // unreadable.
        const QByteArray text = ReadInput(path, error, kLargestCheckedFile);
        if (!error.isEmpty()) {
            // Fail's own return value is dropped, as an unreadable file outranks any earlier
            // result and sets it outright.
            Fail(err, path, "cannot be read: " + error);
            result = kUnreadable;
            continue;
        }
        if (text.size() > kLargestCheckedFile) {
            out << path << ": larger than any image map can be (over " << kLargestCheckedFile
                << " bytes); not read further\n";
            // An earlier kUnreadable must survive, so only a 0 is replaced.
            result = result ? result : kFailure;
            continue;
        }
        // The view borrows the bytes of text, which lives to the end of this pass. With the length
        // given, a zero byte in the file does not end the check early.
        const auto problems = CheckImageMap(
            std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        bool failed = false;
        for (const Problem& problem : problems) {
            // --strict clears this for every problem, which drops the prefix and makes the file
            // fail.
            const bool warning = problem.warning && !strict;
            out << path << ":" << problem.line << ":" << problem.column << ": "
                << (warning ? "warning: " : "") << QString::fromStdString(problem.message) << "\n";
            failed |= !warning;
        }
        // A file that already failed is not weighed as well. A total equal to the limit passes:
        // with --max-bytes 100, 100 bytes are allowed and 101 are not.
        if (maxBytes && !failed) {
            // A clean file reads as it checked, so its DATA bytes are known.
            std::istringstream stream(text.toStdString());
            auto font = std::make_unique<FontMap>();
            font->SetDefaults();
            if (ReadImageMap(stream, *font).ok() && DataBytes(*font) > *maxBytes) {
                out << path << ": " << DataBytes(*font) << " DATA bytes, more than the "
                    << *maxBytes << " allowed\n";
                failed = true;
            }
        }
        if (failed && result == 0) result = kFailure;
    }
    return result;
}

}  // namespace dotsmith::cli
