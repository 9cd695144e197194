// Where dotsmith-cli reads and writes. "-" is standard input or output. An
// existing device, FIFO or socket is opened and written directly, never
// replaced; a symbolic link stays a link and its target gets the content; a
// folder is refused. A regular file is written whole or not at all (a file
// beside it replaces it once complete) and never over an existing one unless
// forced.
#pragma once

#include <QByteArray>
#include <QString>

namespace dotsmith::cli {

// Empty on success, else what went wrong, for "dotsmith-cli: PATH: ...".
QString WriteOutput(const QString& path, const QByteArray& bytes, bool force);

// Writes and flushes standard output; empty on success, else the reason.
QString WriteStandardOutput(const QByteArray& bytes);
// Whether a write above has failed, so that the failure is told only once.
bool StandardOutputFailed();

// Reads an input file, "-" for standard input, up to limit bytes and one
// more, so that a caller sees an input larger than it takes without reading
// on; empty error on success.
QByteArray ReadInput(const QString& path, QString& error, qint64 limit);

}  // namespace dotsmith::cli
