// Export... and Export Again: the dialog, the writing, and the choices each
// document file was last exported with, so that after an edit Export Again
// rewrites the same file the same way without asking, in a later run too.
#pragma once

#include <QString>
#include <QWidget>
#include <map>
#include <optional>

#include "ui/ExportDialog.h"
#include "ui/FontDocument.h"
#include "ui/toolkit/UserDialogs.h"

namespace dotsmith::ui {

class DocumentExports {
public:
    static inline const QString kTitle = QStringLiteral("Export");

    // The dialogs and messages stand on editor.
    DocumentExports(QWidget& editor, FontDocument& document, UserDialogs& dialogs);

    // The dialog, starting from the document's last export (or the last of
    // any); writes when accepted. True when written.
    bool Export();
    // The document's last export again; the dialog when it has none.
    bool ExportAgain();
    // The document file's last export, in this run or an earlier one; or null.
    const ExportSettings* Remembered();

private:
    // Writes what the export makes of the document now, each file whole or
    // not at all; says what went wrong and what the library will not draw.
    bool Write(const ExportSettings& settings);
    const UnicodeFont& Glyphs() const { return document_.Glyphs(); }
    const FontMap* ImageMap() const;

    QWidget& editor_;
    FontDocument& document_;
    UserDialogs& dialogs_;
    std::map<QString, ExportSettings> remembered_;  // by the document's file
    std::optional<ExportSettings> last_;
};

}  // namespace dotsmith::ui
