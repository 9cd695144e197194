#include <QTextStream>
#include <algorithm>

#include "cli/Arguments.h"
#include "cli/CommandRuns.h"
#include "cli/Documents.h"
#include "fontimport/Accents.h"
#include "fontimport/FontDocument.h"
#include "fontimport/TextCodes.h"
#include "formats/gfx/GfxExport.h"
#include "imagemap/CodeList.h"

namespace dotsmith::cli {

namespace {

// The letters of Latin-1 and Latin Extended-A, which are most of what
// firmware greets with.
constexpr int kFirstAccented = 0xC0;
constexpr int kLastAccented = 0x17F;

// A character as a message shows it: itself, or U+001B for one that prints nothing.
QString Shown(int codePoint) {
    if (QChar::isPrint(static_cast<char32_t>(codePoint)))
        return QString::fromStdString(Utf8(static_cast<std::uint32_t>(codePoint)));
    return QString::fromStdString(CodePointName(codePoint));
}

// What was built and what lacks its parts, a line each kind; a long list is
// cut to its first letters and a count, so that a span of a million prints a
// few lines.
void Report(QTextStream& report, const Composed& composed) {
    constexpr std::size_t kNamed = 40;  // enough to see what is wrong
    // A few characters without parts are named among the rest, many as spans.
    std::vector<LacksParts> notBuilt = composed.lacking;
    const bool fewUnparted = composed.unparted.Count() <= kNamed;
    if (fewUnparted)
        for (const int codePoint : composed.unparted.Codes())
            notBuilt.push_back({codePoint, "Unicode gives it no letter and mark"});
    std::stable_sort(
        notBuilt.begin(), notBuilt.end(),
        [](const LacksParts& a, const LacksParts& b) { return a.codePoint < b.codePoint; });
    QStringList built, lacking;
    for (std::size_t i = 0; i < composed.built.size() && i < kNamed; ++i)
        built << QString::fromStdString(DescribeBuilt(composed.built[i]));
    for (std::size_t i = 0; i < notBuilt.size() && i < kNamed; ++i)
        lacking << Shown(notBuilt[i].codePoint) + " (" + QString::fromStdString(notBuilt[i].why) +
                       ")";
    const auto more = [&](std::size_t count) {
        return count > kNamed ? QStringLiteral(" and %1 more")
                                    .arg(QString::fromStdString(Thousands(count - kNamed)))
                              : QString();
    };
    report << "Built " << QString::fromStdString(Thousands(composed.built.size()))
           << (composed.built.size() == 1 ? " letter" : " letters")
           << (built.isEmpty() ? QString() : ": " + built.join(QStringLiteral(", ")))
           << more(composed.built.size()) << "\n";
    if (!lacking.isEmpty())
        report << "Not built: " << lacking.join(QStringLiteral(", ")) << more(notBuilt.size())
               << "\n";
    if (!fewUnparted)
        report << "Not built, as Unicode gives them no letter and mark: "
               << QString::fromStdString(SpansNamed(composed.unparted)) << "\n";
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
    if (!WritesBackTo(files[0], output))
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
    FontMap* imageMap = document->ImageMap();
    if (!imageMap) {
        auto chosen = ChosenCodePoints(parser, error);
        if (!chosen) return UsageError(err, "compose: " + error);
        const bool asked = !chosen->Empty();
        if (!asked) *chosen = CodeSpans{{kFirstAccented, kLastAccented}};
        composed = ComposeSpans(document->font, *chosen, asked, AccentSourceOf(parser));
    } else {
        // An image map's codes are the characters of its code page.
        FontMap& font = *imageMap;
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
        document->ImageMapEdited();
    }
    std::string why;
    const std::string text = DocumentText(*document, output, why);
    if (!why.empty()) return Fail(err, output, QString::fromStdString(why));
    // Written from where it lies: a font of Unicode's size is tens of megabytes.
    const QByteArray written =
        QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size()));
    if (const int code = Emit(parser, out, err, written, true)) return code;
    Report(report, composed);
    const bool none = composed.lacking.empty() && composed.unparted.Empty();
    return composed.built.empty() && !none ? kFailure : 0;
}

}  // namespace dotsmith::cli
