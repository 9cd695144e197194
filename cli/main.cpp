// dotsmith-cli: the editor's companion on the command line. Needs no display
// and loads no part of Qt that draws: pictures are written with libpng.
#include <QStringList>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/Commands.h"
#include "cli/InputOutput.h"

int main(int argc, char* argv[]) {
    // No application object: the commands need none, and it costs start-up time.
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = dotsmith::cli::RunCli(args, out, err);
    // A full disk or a closed pipe must not pass for success. A failure the
    // command has already reported (its raw bytes) is not reported twice.
    errno = 0;
    out.flush();
    int error = errno;
    if (out.status() != QTextStream::Ok || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        if (!error) error = errno ? errno : EIO;
        if (!dotsmith::cli::StandardOutputFailed())
            err << "dotsmith-cli: stdout: " << std::strerror(error) << "\n";
        return code != 0 ? code : 1;
    }
    return code;
}
