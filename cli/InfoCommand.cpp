/*
 * Prints one line of figures for each file given, carrying on past files that fail. The threshold
 * is checked once before the loop, then against each file's depth. The exit status collects what
 * went wrong along the way.
 */
#include <algorithm>

#include "cli/Arguments.h"
#include "cli/CommandRuns.h"
#include "cli/Documents.h"
#include "fontmap/FontDepth.h"

namespace dotsmith::cli {

int Info(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    if (parser.positionalArguments().isEmpty()) return UsageError(err, "info: no FILE given");
    std::optional<int> threshold;
    // The value is assigned inside the condition, so the parse runs only when the option is set.
    if (parser.isSet("threshold") &&
        !(threshold = ParseNumber(parser.value("threshold"), 1, TopLevel(8))))
        return UsageError(
            err, QStringLiteral("info: --threshold needs a level from 1 to %1").arg(TopLevel(8)));
    int result = 0;
    for (const QString& path : parser.positionalArguments()) {
        QString error;
        QString cutOff;
        auto document = LoadDocument(path, error, &cutOff);
        if (!document) {
            Fail(err, path, error);
            // The remaining files are still described; only the status remembers this one.
            result = kUnreadable;
            continue;
        }
        if (threshold) {
            // An image map has one bit a dot, and no level above 1.
            const int depth = document->ImageMap() ? 1 : document->font.depth;
            if (const std::string why = ThresholdRefused(*threshold, depth); !why.empty()) {
                Fail(err, path, QString::fromStdString(why));
                result = kUnreadable;
                continue;
            }
            // For an image map the threshold is checked but changes nothing.
            if (!document->ImageMap()) document->font = Thresholded(document->font, *threshold);
        }
        // A cut-off file still gets its line of figures. Taking the maximum keeps a higher status
        // left by an earlier file.
        if (RefuseCutOff(parser, err, path, cutOff, false)) result = std::max(result, kFailure);
        out << path << ": " << document->Figures() << "\n";
    }
    return result;
}

}  // namespace dotsmith::cli
