#include "ImageMapFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>

#include "imagemap/ImageMap.h"

namespace dotsmith {

namespace {

const QString kFolder = QStringLiteral("is a folder");

// The header and 256 lines of 32 columns of 4 bytes, " $XX," each.
constexpr qsizetype kLargestImageMap = 32 + kCodeCount * (13 + 5 * kMaxColumns * 4);

// A stream whose text lands in a QByteArray.
class ByteArrayBuffer : public std::streambuf {
public:
    explicit ByteArrayBuffer(QByteArray& bytes) : bytes_(bytes) {}

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        bytes_.append(text, static_cast<qsizetype>(count));
        return count;
    }
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) bytes_.append(static_cast<char>(c));
        return traits_type::not_eof(c);
    }

private:
    QByteArray& bytes_;
};

QString Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// All of bytes into fd, a short write tried again.
bool WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = write(fd, data, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// As QSaveFile writes, a file beside the target renamed over it once whole,
// with the target's permissions (a new file's from the umask), but without
// its wait for the disk: that wait was a tenth of converting GNU Unifont to
// BDF and all of its time beyond pcf2bdf's (bench/run-all.sh).
FileResult WriteFileCached(const QString& path, const QByteArray& bytes) {
    const QByteArray target = QFile::encodeName(path);
    struct stat existing {};
    mode_t mode = 0;
    if (stat(target.constData(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    QByteArray beside = target + ".XXXXXX";
    const int fd = mkostemp(beside.data(), O_CLOEXEC);
    if (fd < 0) return {FileStatus::CannotOpen, Reason(errno), {}};
    const auto fail = [&](int error) {
        unlink(beside.constData());
        return FileResult{FileStatus::CannotWrite, Reason(error), {}};
    };
    if (fchmod(fd, mode) != 0 || !WriteAll(fd, bytes)) {
        const int error = errno;
        close(fd);
        return fail(error);
    }
    if (close(fd) != 0) return fail(errno);
    if (rename(beside.constData(), target.constData()) != 0) return fail(errno);
    return {};
}

}  // namespace

FileResult ReadImageMapFile(const QString& path, FontMap& font) {
    if (QFileInfo(path).isDir()) return {FileStatus::CannotOpen, kFolder, {}};
    errno = 0;
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    if (!in.is_open())
        return {
            FileStatus::CannotOpen, QString::fromLocal8Bit(std::strerror(errno ? errno : EIO)), {}};
    const ReadResult result = ReadImageMap(in, font);
    if (!result.ok()) return {FileStatus::Refused, QString::fromStdString(result.reason), {}};
    return {FileStatus::Ok,
            {},
            QString::fromStdString(CutOffMessage(result, font.FirstChar(), font.LastChar()))};
}

FileResult WriteImageMapFile(const QString& path, const FontMap& font) {
    // Sized once for the largest font, so the text is not copied as it grows.
    QByteArray bytes;
    bytes.reserve(kLargestImageMap);
    ByteArrayBuffer buffer(bytes);
    std::ostream text(&buffer);
    WriteImageMap(text, font);
    return WriteFileWhole(path, bytes);
}

FileResult WriteFileWhole(const QString& path, const QByteArray& bytes, Durability durability) {
    if (QFileInfo(path).isDir()) return {FileStatus::CannotOpen, kFolder, {}};
    if (durability == Durability::Cached) return WriteFileCached(path, bytes);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {FileStatus::CannotOpen, file.errorString(), {}};
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {FileStatus::CannotWrite, reason, {}};
    }
    return {};
}

}  // namespace dotsmith
