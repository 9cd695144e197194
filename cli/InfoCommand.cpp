#include <algorithm>

#include "cli/Arguments.h"
#include "cli/CommandRuns.h"
#include "cli/Documents.h"

namespace dotsmith::cli {

int Info(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    if (parser.positionalArguments().isEmpty()) return UsageError(err, "info: no FILE given");
    int result = 0;
    for (const QString& path : parser.positionalArguments()) {
        QString error;
        QString cutOff;
        const auto document = LoadDocument(path, error, &cutOff);
        if (!document) {
            Fail(err, path, error);
            result = kUnreadable;
            continue;
        }
        if (RefuseCutOff(parser, err, path, cutOff, false)) result = std::max(result, kFailure);
        out << path << ": " << document->Figures() << "\n";
    }
    return result;
}

}  // namespace dotsmith::cli
