#include "Recovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUndoStack>
#include <QUrl>
#include <sstream>

#include "fileio/ImageMapFile.h"
#include "imagemap/ImageMap.h"

namespace dotsmith::ui {

namespace {

// The lines after the image map; the reader stops before them.
const QByteArray kFileLine = "' Unsaved changes to: ";
const QByteArray kChangedLine = "' Last changed: ";
const QByteArray kCodeLine = "' Editing code: ";
// A recovery file is an image map and two lines, far less than this.
constexpr qint64 kLargestRecoveryFile = 1 << 20;

QString LockOf(const QString& path) {
    return path.chopped(4) + QStringLiteral(".lock");
}

QByteArray LineAfter(const QByteArray& text, const QByteArray& start) {
    const qsizetype at = text.lastIndexOf("\n" + start);
    if (at < 0) return {};
    const qsizetype from = at + 1 + start.size();
    return text.mid(from, text.indexOf('\n', from) - from).trimmed();
}

}  // namespace

Recovery::Recovery(const FontMap& font, QUndoStack& steps, std::function<QString()> fileName,
                   QObject* parent)
    : QObject(parent), font_(font), steps_(steps), fileName_(std::move(fileName)) {
    timer_.setSingleShot(true);
    timer_.setInterval(kDelayMs);
    connect(&timer_, &QTimer::timeout, this, &Recovery::WriteNow);
    const auto changed = [this] {
        if (steps_.isClean())
            Discard();
        else if (!timer_.isActive())
            timer_.start();
    };
    connect(&steps_, &QUndoStack::indexChanged, this, changed);
    connect(&steps_, &QUndoStack::cleanChanged, this, changed);  // a save
}

Recovery::~Recovery() {
    Discard();
}

QString Recovery::Folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/recovery");
}

void Recovery::WriteNow() {
    timer_.stop();
    if (steps_.isClean()) return Discard();
    if (!lock_) {
        if (!QDir().mkpath(Folder())) return Fail(QStringLiteral("the folder cannot be made"));
        path_ = Folder() + QStringLiteral("/%1-%2.imp")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QDateTime::currentMSecsSinceEpoch());
        lock_ = std::make_unique<QLockFile>(LockOf(path_));
        lock_->setStaleLockTime(0);  // held for as long as the editor runs
        if (!lock_->tryLock(0)) {
            lock_.reset();
            return Fail(QStringLiteral("its lock cannot be made"));
        }
    }
    std::ostringstream text;
    WriteImageMap(text, font_);
    QByteArray bytes = QByteArray::fromStdString(text.str());
    bytes += kFileLine + QUrl::toPercentEncoding(Canonical(fileName_()), "/ ") + "\r\n";
    bytes += kChangedLine + QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8() + "\r\n";
    bytes += kCodeLine + QByteArray::number(font_.CurChar()) + "\r\n";
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Fail(file.errorString());
    failing_ = false;
    emit Written(path_);
}

void Recovery::Fail(const QString& why) {
    if (failing_) return;
    failing_ = true;
    emit Failed(why);
}

QString Recovery::Canonical(const QString& fileName) {
    if (fileName.isEmpty()) return {};
    const QFileInfo file(fileName);
    const QString canonical = file.canonicalFilePath();  // empty when the file is gone
    return canonical.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : canonical;
}

void Recovery::Discard() {
    timer_.stop();
    if (!path_.isEmpty()) QFile::remove(path_);
}

std::optional<Recovery::Left> Recovery::FindLeft(const QString& fileName) {
    QDir folder(Folder());
    const QStringList names =
        folder.entryList({QStringLiteral("*.imp")}, QDir::Files, QDir::Time);  // newest first
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        if (path == path_) continue;
        auto lock = std::make_unique<QLockFile>(LockOf(path));
        lock->setStaleLockTime(0);  // only an editor that is gone leaves its lock
        if (!lock->tryLock(0)) continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray text = file.read(kLargestRecoveryFile);
        Left left{
            path, QUrl::fromPercentEncoding(LineAfter(text, kFileLine)),
            QDateTime::fromString(QString::fromUtf8(LineAfter(text, kChangedLine)), Qt::ISODate),
            std::nullopt};
        bool number = false;
        const int code = LineAfter(text, kCodeLine).toInt(&number);
        if (number && InCodeRange(code)) left.code = code;
        if (!fileName.isEmpty() && Canonical(left.fileName) != Canonical(fileName)) continue;
        held_ = std::move(lock);
        return left;
    }
    return std::nullopt;
}

bool Recovery::ReadLeft(const Left& left, FontMap& font) {
    return ReadImageMapFile(left.path, font).ok();
}

void Recovery::Forget(const Left& left) {
    QFile::remove(left.path);
    held_.reset();
}

void Recovery::Keep(const Left&) {
    held_.reset();
}

}  // namespace dotsmith::ui
