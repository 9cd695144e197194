#include <QTextStream>
#include <sstream>

#include "cli/Arguments.h"
#include "cli/CommandRuns.h"
#include "cli/Documents.h"
#include "fontimport/Accents.h"
#include "fontimport/FontDocument.h"
#include "fontimport/TextCodes.h"
#include "formats/gfx/GfxExport.h"
#include "imagemap/CodeList.h"
#include "imagemap/ImageMap.h"

namespace dotsmith::cli {

namespace {

// The letters of Latin-1 and Latin Extended-A, which are most of what
// firmware greets with.
constexpr int kFirstAccented = 0xC0;
constexpr int kLastAccented = 0x17F;

// What was built and what lacks its parts, a line each kind.
void Report(QTextStream& report, const Composed& composed) {
    QStringList built, lacking;
    for (const BuiltLetter& letter : composed.built)
        built << QString::fromStdString(DescribeBuilt(letter));
    for (const LacksParts& letter : composed.lacking)
        lacking << QString::fromStdString(Utf8(static_cast<std::uint32_t>(letter.codePoint)) +
                                          " (" + letter.why + ")");
    report << "Built " << composed.built.size()
           << (composed.built.size() == 1 ? " letter" : " letters")
           << (built.isEmpty() ? QString() : ": " + built.join(QStringLiteral(", "))) << "\n";
    if (!lacking.isEmpty()) report << "Not built: " << lacking.join(QStringLiteral(", ")) << "\n";
}

AccentSource AccentSourceOf(QCommandLineParser& parser) {
    return parser.isSet("draw-accents") ? AccentSource::FontOrDrawn : AccentSource::Font;
}

}  // namespace

int Compose(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1 || !parser.isSet("output"))
        return UsageError(err, "compose: give FONT and -o OUT");
    const QString output = parser.value("output");
    if (IsDocumentPath(files[0]) != IsDocumentPath(output) && output != QStringLiteral("-"))
        return UsageError(err,
                          "compose: OUT is of FONT's kind: an image map to an image map, a "
                          "BDF or .hex font to either");
    QString error;
    QString cutOff;
    auto document = LoadDocument(files[0], error, &cutOff);
    if (!document) return Fail(err, files[0], error, kUnreadable);
    if (const int status = RefuseCutOff(parser, err, files[0], cutOff, true)) return status;
    QTextStream& report = output == QStringLiteral("-") ? err : out;

    Composed composed;
    std::string text;
    if (!document->imageMap) {
        auto chosen = ChosenCodePoints(parser, error);
        if (!chosen) return UsageError(err, "compose: " + error);
        const bool asked = !chosen->empty();
        if (!asked) *chosen = CodeSpan(kFirstAccented, kLastAccented);
        composed = ComposeLetters(document->font, *chosen, asked, AccentSourceOf(parser));
        std::string why;
        text = WriteFontDocument(document->font,
                                 output == QStringLiteral("-")
                                     ? DocumentKindOfPath(files[0].toStdString())
                                     : DocumentKindOfPath(output.toStdString()),
                                 why);
        if (!why.empty()) return Fail(err, output, QString::fromStdString(why));
    } else {
        // An image map's codes are the characters of its code page.
        FontMap& font = *document->imageMap;
        const auto codes = CodesToWrite(parser, font, error);
        if (!codes) return Fail(err, files[0], error);
        const auto page = ChosenCodePage(parser, error);
        if (!page) return UsageError(err, "compose: " + error);
        std::string why;
        const int baselineRow = DefaultBaselineRow(font, why);
        const bool asked =
            parser.isSet("range") || parser.isSet("chars") || parser.isSet("chars-from");
        composed =
            ComposeInImageMap(font, *codes, *page, baselineRow, asked, AccentSourceOf(parser));
        std::ostringstream imageMap;
        WriteImageMap(imageMap, font);
        text = imageMap.str();
    }
    // Written from where it lies: a font of Unicode's size is tens of megabytes.
    const QByteArray written =
        QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size()));
    if (const int code = Emit(parser, out, err, written, true)) return code;
    Report(report, composed);
    return composed.built.empty() && !composed.lacking.empty() ? kFailure : 0;
}

}  // namespace dotsmith::cli
