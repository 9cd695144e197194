#include "OutputFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace dotsmith::cli {

QString WriteOutputFile(const QString& path, const QByteArray& bytes, bool force) {
    const QFileInfo info(path);
    if (info.isDir()) return QStringLiteral("is a folder");
    if (info.exists() && !force)
        return QStringLiteral("already exists; give --force to replace it");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot be opened for writing: ") + file.errorString();
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        return QStringLiteral("cannot be written: ") + file.errorString();
    }
    return {};
}

}  // namespace dotsmith::cli
