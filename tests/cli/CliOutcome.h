// Runs dotsmith-cli's commands in the test's own process and keeps what they print.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "cli/Commands.h"

namespace dotsmith::testing {

struct CliOutcome {
    int code;
    QString out;
    QString err;
};

inline CliOutcome RunCliCaptured(const QStringList& args) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int code = cli::RunCli(args, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {code, out, err};
}

}  // namespace dotsmith::testing
