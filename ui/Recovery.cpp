#include "Recovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUndoStack>
#include <QUrl>
#include <exception>
#include <new>

#include "fileio/ImageMapFile.h"
#include "fontimport/FontFile.h"
#include "fontmap/FontDepth.h"
#include "ui/DocumentFiles.h"

namespace dotsmith::ui {

namespace {

// The lines after the image map; the reader stops before them.
const QByteArray kFileLine = "' Unsaved changes to: ";
const QByteArray kChangedLine = "' Last changed: ";
const QByteArray kCodeLine = "' Editing code: ";
const QByteArray kRemovedLine = "' Removed: ";
// The font's name as it is: a BDF written new states a name of its own.
const QByteArray kNameLine = "' Font name: ";
// The lines after the font, read from the end of the file: far less than this
// (the removed glyphs' list of a whole font included).
constexpr qint64 kTrailerBytes = 8 << 20;

// The lock beside a recovery file: its name less ".imp" or ".bdf".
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

Recovery::Recovery(const FontDocument& document, QUndoStack& steps,
                   std::function<QString()> fileName, QObject* parent)
    : QObject(parent), document_(document), steps_(steps), fileName_(std::move(fileName)) {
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
    // Written on a timer, so nothing it throws may reach the window: a copy
    // it cannot make is said as any other.
    try {
        WriteCopy();
    } catch (const std::bad_alloc&) {
        Fail(QStringLiteral("there is not enough memory to write it"));
    } catch (const std::exception& fault) {
        Fail(QString::fromLocal8Bit(fault.what()));
    }
}

void Recovery::WriteCopy() {
    timer_.stop();
    if (steps_.isClean()) return Discard();
    if (!lock_) {
        if (!QDir().mkpath(Folder())) return Fail(QStringLiteral("the folder cannot be made"));
        base_ = Folder() + QStringLiteral("/%1-%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QDateTime::currentMSecsSinceEpoch());
        lock_ = std::make_unique<QLockFile>(base_ + QStringLiteral(".lock"));
        lock_->setStaleLockTime(0);  // held for as long as the editor runs
        if (!lock_->tryLock(0)) {
            lock_.reset();
            return Fail(QStringLiteral("its lock cannot be made"));
        }
    }
    // The kind of document, and so the extension, may have changed since the last write.
    const RecoveryCopy copy = document_.CopyForRecovery();
    if (!copy.error.empty()) return Fail(QString::fromStdString(copy.error));
    const QString path = base_ + copy.extension;
    if (path != path_ && !path_.isEmpty()) QFile::remove(path_);
    path_ = path;
    QByteArray removed;
    for (const int codePoint : copy.removed) removed += " " + QByteArray::number(codePoint);
    QByteArray bytes = copy.font;
    bytes += kFileLine + QUrl::toPercentEncoding(Canonical(fileName_()), "/ ") + "\r\n";
    bytes += kChangedLine + QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8() + "\r\n";
    bytes += kCodeLine + QByteArray::number(document_.CurrentCode()) + "\r\n";
    bytes += kRemovedLine + removed.trimmed() + "\r\n";
    bytes += kNameLine + QUrl::toPercentEncoding(QString::fromStdString(document_.Glyphs().name)) +
             "\r\n";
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
    const QStringList names = folder.entryList({QStringLiteral("*.imp"), QStringLiteral("*.bdf")},
                                               QDir::Files, QDir::Time);  // newest first
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        if (path == path_) continue;
        auto lock = std::make_unique<QLockFile>(LockOf(path));
        lock->setStaleLockTime(0);  // only an editor that is gone leaves its lock
        if (!lock->tryLock(0)) continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        // No more room asked for than the file has: read() takes all it is told up front.
        const qint64 trailer = std::min<qint64>(kTrailerBytes, file.size());
        file.seek(file.size() - trailer);
        const QByteArray text = file.read(trailer);
        Left left{
            path,
            QUrl::fromPercentEncoding(LineAfter(text, kFileLine)),
            QDateTime::fromString(QString::fromUtf8(LineAfter(text, kChangedLine)), Qt::ISODate),
            std::nullopt,
            path.endsWith(QStringLiteral(".bdf")),
            {},
            std::nullopt};
        bool number = false;
        const int code = LineAfter(text, kCodeLine).toInt(&number);
        // Of any kind: recovering an image map keeps it only within its range.
        if (number && code >= 0 && code <= kLastCodePoint) left.code = code;
        for (const QByteArray& word : LineAfter(text, kRemovedLine).split(' '))
            if (const int removed = word.toInt(&number); number) left.removed.push_back(removed);
        if (const QByteArray name = LineAfter(text, kNameLine); !name.isEmpty())
            left.name = QUrl::fromPercentEncoding(name).toStdString();
        if (!fileName.isEmpty() && Canonical(left.fileName) != Canonical(fileName)) continue;
        held_ = std::move(lock);
        return left;
    }
    return std::nullopt;
}

bool Recovery::ReadLeft(const Left& left, FontMap& font) {
    return ReadImageMapFile(left.path, font).ok();
}

QString Recovery::ReadLeftGlyphs(const Left& left, UnicodeFont& font, std::set<int>& changed) {
    // A font with no file was kept whole: its changes are all of it.
    OpenedFont file = left.fileName.isEmpty() ? OpenedFont() : ReadFontAsIs(left.fileName);
    if (!file.error.isEmpty()) return left.fileName + QStringLiteral(": ") + file.error;
    // The changes: a BDF font, up to the lines after it.
    const FontBytes changes = ReadFontFile(QFile::encodeName(left.path).toStdString());
    if (!changes.error.empty()) return QString::fromStdString(changes.error);
    const std::size_t end = changes.data.rfind("\n" + kFileLine.toStdString());
    DocumentRead read =
        ReadFontDocument(changes.data.substr(0, end == std::string::npos ? end : end + 1), {});
    if (!read.error.empty()) return QString::fromStdString(read.error);
    // A font moved to another depth keeps every glyph among its changes; the
    // file's levels would mean another thing at the depth the changes have.
    if (read.font.depth != file.font.depth) file.font = AtDepth(file.font, read.font.depth);
    file.font.name = left.name ? *left.name : read.font.name;
    file.font.ascent = read.font.ascent;
    file.font.descent = read.font.descent;
    for (const auto& entry : read.font.Glyphs())
        if (const std::string why = file.font.SetGlyph(entry.second); !why.empty())
            return QString::fromStdString(why);
    for (const int codePoint : left.removed) file.font.RemoveGlyph(codePoint);
    font = std::move(file.font);
    changed.clear();
    for (const auto& entry : read.font.Glyphs()) changed.insert(entry.first);
    changed.insert(left.removed.begin(), left.removed.end());
    return QString();
}

void Recovery::Forget(const Left& left) {
    QFile::remove(left.path);
    held_.reset();
}

void Recovery::Keep(const Left&) {
    held_.reset();
}

}  // namespace dotsmith::ui
