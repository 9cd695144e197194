// The document's files: opening an image map or a font as it is, saving to
// the kind a name asks for, a new font, an import, and what an editor that
// did not close left behind. Each failure is a warning the user sees, and
// leaves the document and the files as they were; so does anything that
// throws (memory running out, say), refused with what was wrong. The main window asks for
// names and shows what changed; this does the rest.
#pragma once

#include <QStringList>
#include <QWidget>
#include <optional>

#include "fontimport/FontDocument.h"
#include "ui/FontDocument.h"
#include "ui/Recovery.h"
#include "ui/toolkit/UserDialogs.h"

namespace dotsmith::ui {

class FileHandler {
public:
    // The captions of the messages, which name the operation.
    static inline const QString kLoadTitle = QStringLiteral("Load Image Map");
    static inline const QString kSaveTitle = QStringLiteral("Save Image Map");
    static inline const QString kImportTitle = QStringLiteral("Import Font");
    static inline const QString kOpenTitle = QStringLiteral("Open Font");
    static inline const QString kSaveFontTitle = QStringLiteral("Save Font");

    // window is what the dialogs stand on.
    FileHandler(FontDocument& document, Recovery& recovery, UserDialogs& dialogs, QWidget& window);

    // An image map is read into the font as one step; a .bdf or .hex file
    // becomes the document. False, with a warning, when it cannot be.
    bool Open(const QString& name);
    // The document as the kind name's extension asks for: an image map, or
    // a BDF or .hex font, which the document then is. A font as it is that
    // an image map cannot hold is said, and BDF offered.
    bool SaveTo(const QString& name);
    // The start-up font with no file, as one step.
    void New();
    // Imports a font file into the document as one step, after the import
    // dialog; the summary to show, or nothing when refused or cancelled.
    std::optional<QStringList> Import(const QString& name);
    // Offers what an editor that did not close left behind (for startupFile,
    // when given); the code to show once it is recovered, or nothing.
    std::optional<int> OfferRecovery(const QString& startupFile);

private:
    void Warn(const QString& text, const QString& caption);
    // Runs a file operation, which says its own failures; what it throws is
    // said as failed (memory: "failed: there is not enough memory to need.")
    // and gives refused. Each operation reads on the side and changes the
    // document only when nothing more can fail.
    template <typename Result, typename Operation>
    Result Guarded(const QString& failed, const QString& need, const QString& caption,
                   Result refused, Operation operation);
    std::optional<QStringList> ImportFont(const QString& name);
    // Into a font as it is: the glyphs chosen come at their own sizes, as one step.
    std::optional<QStringList> ImportGlyphs(const QString& name, const std::string& data);
    bool OpenFontAsIs(const QString& name);
    bool OpenImageMap(const QString& name);
    // Saves the document as name's kind asks for, saying a failure.
    bool Save(const QString& name);
    // The name to save an image map of the document to, after asking about
    // what it would lose or a BDF beside it for a font it cannot hold; nothing
    // when the user said no.
    std::optional<QString> AskToSaveAsImageMap(const QString& name);
    std::optional<int> RecoverImageMap(const Recovery::Left& left);
    std::optional<int> RecoverGlyphs(const Recovery::Left& left);

    FontDocument& document_;
    Recovery& recovery_;
    UserDialogs& dialogs_;
    QWidget& window_;
};

}  // namespace dotsmith::ui
