// Files the tool writes: never over an existing file unless forced, and
// whole or not at all (a file beside the target replaces it once complete).
#pragma once

#include <QByteArray>
#include <QString>

namespace dotsmith::cli {

// Empty on success, else what went wrong.
QString WriteOutputFile(const QString& path, const QByteArray& bytes, bool force);

}  // namespace dotsmith::cli
