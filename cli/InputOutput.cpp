/*
 * Moves bytes between the tool and files, devices or standard streams. WriteOutput first resolves
 * links, then looks at what the target is, and only then chooses between a direct write and a
 * whole-file replacement. Errors travel back as text, empty for success, and a failed write to
 * standard output also sets a flag shared through StandardOutputFailed.
 */
#include "InputOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "fileio/ImageMapFile.h"

namespace dotsmith::cli {

namespace {

QString Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Follows a chain of symbolic links to the file that gets the content.
QString LinkTarget(const QString& path) {
    QString target = path;
    // The limit of 40 hops ends a loop of links. A link whose target does not exist is followed
    // too, so the file is created where the link points.
    for (int hops = 0; hops < 40 && QFileInfo(target).isSymLink(); ++hops)
        target = QFileInfo(target).symLinkTarget();
    return target;
}

// A device, FIFO or socket: written as it is, with no file beside it.
QString WriteDirectly(const QString& path, const QByteArray& bytes) {
    // There is no create flag, because the caller has just seen the path exist.
    const int fd = open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return QStringLiteral("cannot be opened for writing: ") + Reason(errno);
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // One call may take only part of the data: if 4 of 10 bytes go out, the pointer moves on
        // by 4 and the loop continues with 6. An interrupted call is repeated.
        const ssize_t written = write(fd, data, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // The error is saved before close, which may overwrite errno. A return of 0 sets no
            // errno, so EIO stands in.
            const int error = written < 0 ? errno : EIO;
            close(fd);
            return QStringLiteral("cannot be written: ") + Reason(error);
        }
        data += written;
        left -= written;
    }
    // Some write errors appear only on closing, so this result counts too.
    if (close(fd) != 0) return QStringLiteral("cannot be written: ") + Reason(errno);
    return {};
}

}  // namespace

QString WriteOutput(const QString& path, const QByteArray& bytes, bool force) {
    if (path == QStringLiteral("-")) {
        const QString error = WriteStandardOutput(bytes);
        return error.isEmpty() ? error : QStringLiteral("cannot be written: ") + error;
    }
    const QString target = LinkTarget(path);
    struct stat status {};
    // When stat fails, the write is attempted and gives its own reason. The order matters: devices
    // are written before the force test, so they never need --force.
    if (stat(QFile::encodeName(target).constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return QStringLiteral("is a directory");
        if (!S_ISREG(status.st_mode)) return WriteDirectly(target, bytes);
        if (!force) return QStringLiteral("already exists; give --force to replace it");
    }
    const FileResult result = WriteFileWhole(target, bytes, Durability::Cached);
    switch (result.status) {
        case FileStatus::Ok:
            return {};
        case FileStatus::CannotOpen:
            return QStringLiteral("cannot be opened for writing: ") + result.reason;
        default:
            return QStringLiteral("cannot be written: ") + result.reason;
    }
}

namespace {
// Once set, it stays set for the rest of the run.
bool standardOutputFailed = false;
}

QString WriteStandardOutput(const QByteArray& bytes) {
    // Cleared so that an older error is not reported for this write.
    errno = 0;
    const auto size = static_cast<std::size_t>(bytes.size());
    // Without the flush, bytes could sit in the buffer and fail later unnoticed.
    if (std::fwrite(bytes.constData(), 1, size, stdout) != size || std::fflush(stdout) != 0) {
        standardOutputFailed = true;
        return Reason(errno ? errno : EIO);
    }
    return {};
}

bool StandardOutputFailed() {
    return standardOutputFailed;
}

QByteArray ReadInput(const QString& path, QString& error, qint64 limit) {
    QFile file;
    if (path == QStringLiteral("-")) {
        if (!file.open(stdin, QIODevice::ReadOnly)) error = QStringLiteral("cannot be read");
    } else if (QFileInfo(path).isDir()) {
        error = QStringLiteral("is a directory");
    } else {
        file.setFileName(path);
        errno = 0;
        if (!file.open(QIODevice::ReadOnly)) error = Reason(errno ? errno : ENOENT);
    }
    // The caller must pass in an empty error: text left from before would stop the read here.
    if (!error.isEmpty()) return {};
    QByteArray bytes = file.read(limit + 1);
    // A failed read may still return part of the data, so callers test error before using the
    // bytes.
    if (file.error() != QFileDevice::NoError) error = file.errorString();
    return bytes;
}

}  // namespace dotsmith::cli
