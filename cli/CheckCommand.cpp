#include <string_view>

#include "cli/Arguments.h"
#include "cli/Check.h"
#include "cli/CommandRuns.h"
#include "cli/InputOutput.h"

namespace dotsmith::cli {

int Check(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    if (parser.positionalArguments().isEmpty()) return UsageError(err, "check: no FILE given");
    const bool strict = parser.isSet("strict");
    int result = 0;
    for (const QString& path : parser.positionalArguments()) {
        QString error;
        const QByteArray text = ReadInput(path, error);
        if (!error.isEmpty()) {
            Fail(err, path, "cannot be read: " + error);
            result = kUnreadable;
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
        if (failed && result == 0) result = kFailure;
    }
    return result;
}

}  // namespace dotsmith::cli
