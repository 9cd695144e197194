// Keeps the unsaved font of a running editor in a recovery file, so that a
// crash or a kill loses at most the last second of work, and finds what an
// editor that did not close left behind.
//
// Each running editor has its own file, <folder>/<id>.imp, held by a lock
// file beside it: the font as an image map, then comment lines naming the
// image map it belongs to, when it last changed, the code being edited, the
// glyphs removed and the font's name. A font as it is (a BDF or .hex file,
// which may be large) is kept as <folder>/<id>.bdf: only its glyphs that
// differ from its file, as BDF, then the same lines. The document gives what
// its kind keeps (FontDocument::CopyForRecovery). A file whose lock no
// running editor holds was left behind. The file is written about a second
// after a change, never on the paint path, and removed when the font matches
// its file again (a save) and when the editor closes.
#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fontmap/FontMap.h"
#include "ui/FontDocument.h"

class QUndoStack;

namespace dotsmith::ui {

class Recovery : public QObject {
    Q_OBJECT
public:
    // What an editor that did not close left behind.
    struct Left {
        QString path;      // the recovery file
        QString fileName;  // the image map the font belongs to; empty for an untitled font
        QDateTime changed;
        std::optional<int> code;          // the code being edited at the last change
        bool glyphs = false;              // a font as it is: its changes to fileName
        std::vector<int> removed;         // of a font as it is, the glyphs it no longer has
        std::optional<std::string> name;  // of a font as it is, its name as it was
    };

    // Follows the steps on the document; fileName gives the file the font belongs to.
    Recovery(const FontDocument& document, QUndoStack& steps, std::function<QString()> fileName,
             QObject* parent = nullptr);
    // Closing keeps nothing.
    ~Recovery() override;

    // A recovery file no running editor holds: the one for fileName (an
    // absolute path) when given, else the newest. It stays held by this
    // editor until Forget, so that no other editor offers it too.
    std::optional<Left> FindLeft(const QString& fileName);
    // The font it holds; false when it is no image map.
    static bool ReadLeft(const Left& left, FontMap& font);
    // A font as it is: its file (none for a font kept whole, which has no
    // file yet) with the changes applied, and the glyphs that differ from
    // the file's; the error, or an empty string.
    static QString ReadLeftGlyphs(const Left& left, UnicodeFont& font, std::set<int>& changed);
    void Forget(const Left& left);
    // Leaves it for the next start, held by no editor.
    void Keep(const Left& left);
    // A path as the recovery file names it: absolute, links resolved.
    static QString Canonical(const QString& fileName);

    // Writes the recovery file now, or removes it when the font matches its file.
    void WriteNow();
    // Removes the recovery file until the next change: the editor closes.
    void Discard();
    // This editor's own recovery file (it exists only while there are unsaved changes).
    const QString& Path() const { return path_; }
    static QString Folder();

    // About a second: a stroke of edits is one write, and a kill loses at most this.
    static constexpr int kDelayMs = 1000;

signals:
    void Written(const QString& path);
    // The recovery file could not be written: once, until a write succeeds
    // again. Each later change tries again.
    void Failed(const QString& why);

private:
    const FontDocument& document_;
    QUndoStack& steps_;
    std::function<QString()> fileName_;
    QTimer timer_;
    QString path_;
    QString base_;  // the folder and name of this editor's file, without the extension
    std::unique_ptr<QLockFile> lock_;  // this editor's, from its first write
    std::unique_ptr<QLockFile> held_;  // a left file's, while it is offered
    bool failing_ = false;             // a failure was told and no write has succeeded since

    void WriteCopy();
    void Fail(const QString& why);
};

}  // namespace dotsmith::ui
