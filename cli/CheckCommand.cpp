#include <limits>
#include <memory>
#include <sstream>
#include <string_view>

#include "cli/Arguments.h"
#include "cli/CommandRuns.h"
#include "cli/InputOutput.h"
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

}  // namespace

int Check(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    if (parser.positionalArguments().isEmpty()) return UsageError(err, "check: no FILE given");
    const bool strict = parser.isSet("strict");
    std::optional<int> maxBytes;
    if (parser.isSet("max-bytes") &&
        !(maxBytes = ParseNumber(parser.value("max-bytes"), 0, std::numeric_limits<int>::max()))) {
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
        QString error;
        const QByteArray text = ReadInput(path, error, kLargestCheckedFile);
        if (!error.isEmpty()) {
            Fail(err, path, "cannot be read: " + error);
            result = kUnreadable;
            continue;
        }
        if (text.size() > kLargestCheckedFile) {
            out << path << ": larger than any image map can be (over " << kLargestCheckedFile
                << " bytes); not read further\n";
            result = result ? result : kFailure;
            continue;
        }
        const auto problems = CheckImageMap(
            std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        bool failed = false;
        for (const Problem& problem : problems) {
            const bool warning = problem.warning && !strict;
            out << path << ":" << problem.line << ":" << problem.column << ": "
                << (warning ? "warning: " : "") << QString::fromStdString(problem.message) << "\n";
            failed |= !warning;
        }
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
