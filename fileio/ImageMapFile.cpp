#include "ImageMapFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "imagemap/ImageMap.h"

namespace dotsmith {

namespace {
const QString kFolder = QStringLiteral("is a folder");
}

FileResult ReadImageMapFile(const QString& path, FontMap& font) {
    if (QFileInfo(path).isDir()) return {FileStatus::CannotOpen, kFolder};
    errno = 0;
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    if (!in.is_open())
        return {FileStatus::CannotOpen, QString::fromLocal8Bit(std::strerror(errno ? errno : EIO))};
    const ReadResult result = ReadImageMap(in, font);
    if (!result.ok()) return {FileStatus::Refused, QString::fromStdString(result.reason)};
    return {};
}

FileResult WriteImageMapFile(const QString& path, const FontMap& font) {
    std::ostringstream text;
    WriteImageMap(text, font);
    return WriteFileWhole(path, QByteArray::fromStdString(text.str()));
}

FileResult WriteFileWhole(const QString& path, const QByteArray& bytes) {
    if (QFileInfo(path).isDir()) return {FileStatus::CannotOpen, kFolder};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {FileStatus::CannotOpen, file.errorString()};
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {FileStatus::CannotWrite, reason};
    }
    return {};
}

}  // namespace dotsmith
