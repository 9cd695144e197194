#include "ImageMapFile.h"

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

FileResult WriteFileWhole(const QString& path, const QByteArray& bytes) {
    if (QFileInfo(path).isDir()) return {FileStatus::CannotOpen, kFolder, {}};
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
