// Image map files on disk, for the editor and dotsmith-cli alike: reading
// refuses a folder and reads in binary mode (the format has its own line
// ends); writing goes through a file beside the target that replaces it only
// once complete, so a failed write leaves the old file as it was.
#pragma once

#include <QByteArray>
#include <QString>

#include "fontmap/FontMap.h"

namespace dotsmith {

enum class FileStatus {
    Ok,
    CannotOpen,   // missing, a folder, no permission
    Refused,      // opened, but not an image map the reader takes; nothing changed
    CannotWrite,  // opened, but the bytes or the final rename failed; the old file stays
};

struct FileResult {
    FileStatus status = FileStatus::Ok;
    QString reason;  // for the user, empty when Ok
    // Read, but the file ends before its range does: what is missing.
    QString cutOff;
    bool ok() const { return status == FileStatus::Ok; }
};

// Replaces the settings and cells the file gives; a refused file changes nothing.
FileResult ReadImageMapFile(const QString& path, FontMap& font);

FileResult WriteImageMapFile(const QString& path, const FontMap& font);

// Whether a write waits until the bytes are on the disk: a font the editor
// saves does, so that a crash just after cannot lose it; a file a command
// makes leaves that to the system, as cp and the converters beside it do.
enum class Durability { Synced, Cached };

// Any bytes, whole or not at all.
FileResult WriteFileWhole(const QString& path, const QByteArray& bytes,
                          Durability durability = Durability::Synced);

}  // namespace dotsmith
