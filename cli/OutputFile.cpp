/*
 * Refuses to replace an existing file unless forced, then leaves the writing to WriteFileWhole and
 * turns its result into an error text.
 */
#include "OutputFile.h"

#include <QFileInfo>

#include "fileio/ImageMapFile.h"

namespace dotsmith::cli {

QString WriteOutputFile(const QString& path, const QByteArray& bytes, bool force) {
    const QFileInfo info(path);
    // A folder passes this test even without force; if opening fails, its reason is returned
    // without a prefix.
    if (!info.isDir() && info.exists() && !force)
        return QStringLiteral("already exists; give --force to replace it");
    const FileResult result = WriteFileWhole(path, bytes);
    switch (result.status) {
        case FileStatus::Ok:
            return {};
        case FileStatus::CannotOpen:
            return info.isDir() ? result.reason
                                : QStringLiteral("cannot be opened for writing: ") + result.reason;
        default:
            return QStringLiteral("cannot be written: ") + result.reason;
    }
}

}  // namespace dotsmith::cli
