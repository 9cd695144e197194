/*
 * Runs the file commands: it asks the user what is needed, hands the work to the FileHandler or
 * the document and then has the editor show the first character. Commands that load, open or start
 * a font first go through MayDiscardChanges, which may itself save, and stop when it says no. An
 * import goes ahead without that question, whether chosen or dropped. The file dialogs are
 * members, so their settings last from one use to the next.
 */
#include "FileCommands.h"

#include <QFileInfo>
#include <algorithm>

#include "ui/DocumentAnswers.h"
#include "ui/NewFontDialog.h"

namespace dotsmith::ui {

namespace {

const QString kImageMapFilter = QStringLiteral("Image Map (*.imp)|*.imp|All Files (*.*)|*.*");
// Ctrl+O and the saving of a font as it is: every kind of document the editor keeps.
const QString kDocumentFilter = QStringLiteral(
    "Fonts (*.imp *.bdf *.hex)|*.imp|Image Map (*.imp)|*.imp|BDF Font (*.bdf)|*.bdf|GNU Unifont "
    "Hex (*.hex)|*.hex|All Files (*.*)|*.*");
const QString kFontFilter = QStringLiteral(
    "Fonts (*.bdf *.pcf *.pcf.gz *.hex *.ttf *.otf *.ttc *.h *.c *.png *.bin)|*.bdf|All Files "
    "(*.*)|*.*");

}  // namespace

FileCommands::FileCommands(QWidget& editor, FontDocument& document, FileHandler& files,
                           UserDialogs& dialogs, std::function<void()> showFirstCode)
    : OpenDialog1(TFileDialogKind::Open, &editor, dialogs),
      SaveDialog1(TFileDialogKind::Save, &editor, dialogs),
      ImportDialog(TFileDialogKind::Open, &editor, dialogs),
      OpenFontDialog(TFileDialogKind::Open, &editor, dialogs),
      SaveFontDialog(TFileDialogKind::Save, &editor, dialogs),
      editor_(editor),
      document_(document),
      files_(files),
      dialogs_(dialogs),
      showFirstCode_(std::move(showFirstCode)),
      exports_(editor, document, dialogs) {
    // The two image map dialogs share their filter and extension. SaveAs also reads this extension
    // to recognise an image map.
    for (TFileDialog* dialog : {&OpenDialog1, &SaveDialog1}) {
        dialog->Filter = kImageMapFilter;
        dialog->DefaultExt = QStringLiteral("imp");
    }
    OpenDialog1.Title = FileHandler::kLoadTitle;
    OpenDialog1.Options = ofFileMustExist;
    SaveDialog1.Title = FileHandler::kSaveTitle;
    SaveDialog1.Options = ofOverwritePrompt;
    ImportDialog.Title = FileHandler::kImportTitle;
    ImportDialog.Filter = kFontFilter;
    ImportDialog.Options = ofFileMustExist;
    OpenFontDialog.Title = FileHandler::kOpenTitle;
    OpenFontDialog.Filter = kDocumentFilter;
    OpenFontDialog.Options = ofFileMustExist;
    SaveFontDialog.Title = FileHandler::kSaveFontTitle;
    SaveFontDialog.Filter = kDocumentFilter;
    SaveFontDialog.Options = ofOverwritePrompt;
}

// True means the caller may replace the document. A clean undo stack has nothing to lose, so
// nothing is asked.
bool FileCommands::MayDiscardChanges(const QString& question) {
    if (document_.UndoStack().isClean()) return true;
    const QString& fileName = document_.FileName();
    // By its name, as the caption names it.
    const QString name = fileName.isEmpty()
                             ? QStringLiteral("the font")
                             : QStringLiteral("\"%1\"").arg(QFileInfo(fileName).fileName());
    // Both values go into one arg call, which fills them in a single pass, so a file name that
    // contains %1 or %2 is not filled in again.
    const QString text = QStringLiteral("Save the changes to %1 %2?").arg(name, question);
    switch (dialogs_.AskToSave(&editor_, text, QStringLiteral("Dotsmith"))) {
        case SaveAnswer::Save:
            // The answer is whether the save worked. A save dialog cancelled here or a failed
            // write gives false, so the changes are still there afterwards.
            return SaveToCurrentFile();
        case SaveAnswer::Discard:
            return true;
        case SaveAnswer::Cancel:
            break;
    }
    return false;
}

bool FileCommands::SaveToCurrentFile() {
    if (document_.FileName().isEmpty()) return SaveAs();
    return files_.SaveTo(document_.FileName());
}

bool FileCommands::SaveAs() {
    // An image map keeps its own dialog; any other document offers every kind it may be saved as.
    const QString extension = SavedExtension(document_);
    // SaveDialog1 is picked only when the extension equals its own, so setting DefaultExt below
    // leaves it unchanged and the test still holds next time. SaveFontDialog's extension follows
    // the document.
    TFileDialog& dialog = extension == SaveDialog1.DefaultExt ? SaveDialog1 : SaveFontDialog;
    dialog.FileName = document_.FileName();
    dialog.DefaultExt = extension;
    if (!dialog.Execute()) return false;
    return files_.SaveTo(dialog.FileName);
}

void FileCommands::StartInFolder(TFileDialog& dialog) const {
    // Gives the dialog the folder alone, without the file's name. A document with no file leaves
    // the dialog as its last use left it.
    if (!document_.FileName().isEmpty()) dialog.FileName = QFileInfo(document_.FileName()).path();
}

void FileCommands::Load() {
    if (!MayDiscardChanges(QStringLiteral("before loading another file"))) return;
    StartInFolder(OpenDialog1);
    if (OpenDialog1.Execute() && !files_.Open(OpenDialog1.FileName)) return;
    showFirstCode_();
}

void FileCommands::Open() {
    if (!MayDiscardChanges(QStringLiteral("before opening another file"))) return;
    StartInFolder(OpenFontDialog);
    // The first character is shown only after a font was really opened; cancelling or a failure
    // leaves the view alone.
    if (OpenFontDialog.Execute() && files_.Open(OpenFontDialog.FileName)) showFirstCode_();
}

void FileCommands::New() {
    if (MayDiscardChanges(QStringLiteral("before starting a new font"))) files_.New();
}

// The cell, when given, only fills in the dialog's start, so the user can still change or cancel
// it. The document is not touched until the dialog is accepted and its font was made without an
// error.
void FileCommands::NewFont(std::optional<QSize> cell) {
    if (!MayDiscardChanges(QStringLiteral("before starting a new font"))) return;
    NewFontDialog dialog(document_.Font(), dialogs_, &editor_);
    if (cell) dialog.StartWithCell(cell->width(), cell->height());
    if (!dialogs_.ExecuteDialog(dialog) || !dialog.Made().error.empty()) return;
    // A font as it is with no file yet: Save asks for a name, a BDF's first.
    document_.OpenGlyphs(dialog.Made().font, DocumentKind::Bdf, QString());
    showFirstCode_();
}

// Called with a cell size wider or higher than an image map may have. True means the offer was
// taken, even if the New Font dialog is then cancelled; false leaves the caller to go on with the
// limited size.
bool FileCommands::OfferNewFont(QSize asked) {
    // Keeps a side from 1 to the largest a glyph may have, so a side of 0 is offered as 1.
    const auto within = [](int side, int most) { return std::clamp(side, 1, most); };
    const QSize limited(LimitSize(asked.width()), LimitSize(asked.height()));
    const QSize offered(within(asked.width(), kLargestGlyphSide),
                        within(asked.height(), kLargestGlyphSide));
    // The message shows the limited size and the offered one, so the user can compare both with
    // what was asked. %9 stands twice in the text, and its one arg fills both places.
    const QString text =
        QStringLiteral(
            "An image map's cell is at most %1 x %2 dots, so Config makes it %3 x %4, not "
            "%5 x %6.\n\nStart a font of %7 x %8 with New Font (Ctrl+Shift+N) instead? A font as "
            "it is keeps glyphs of up to %9 x %9 dots, and saves as BDF.")
            .arg(kMaxColumns)
            .arg(kMaxRows)
            .arg(limited.width())
            .arg(limited.height())
            .arg(asked.width())
            .arg(asked.height())
            .arg(offered.width())
            .arg(offered.height())
            .arg(kLargestGlyphSide);
    if (!dialogs_.AskYesNo(&editor_, text, QStringLiteral("Config"))) return false;
    NewFont(offered);
    return true;
}

// A guard for commands that need a fixed cell: true means the command was refused and the user
// told why, so the caller must stop.
bool FileCommands::RefuseForFontAsIs(const QString& what) {
    if (HasFixedCell(document_)) return false;
    dialogs_.MessageBox(
        &editor_,
        QStringLiteral("%1 works on image maps; %2 keeps each glyph at its own size.\n\nOpen or "
                       "start an image map (Ctrl+N) for it.")
            .arg(what, QFileInfo(document_.FileName()).fileName()),
        QStringLiteral("Dotsmith"), MB_OK | MB_ICONWARNING);
    return true;
}

void FileCommands::ImportChosen() {
    StartInFolder(ImportDialog);
    if (ImportDialog.Execute()) ImportFrom(ImportDialog.FileName);
}

void FileCommands::ImportFrom(const QString& name) {
    const std::optional<QStringList> summary = files_.Import(name);
    // No summary means that nothing was imported, so neither the view nor the closing message
    // follows.
    if (!summary) return;
    showFirstCode_();
    dialogs_.MessageBox(&editor_, summary->join(QLatin1Char('\n')), FileHandler::kImportTitle,
                        MB_OK | MB_ICONINFORMATION);
}

// Sorts a dropped file by what WhatDropDoes says of it. An import returns at once; opening and
// loading differ only in the wording of the question, and both end in files_.Open.
void FileCommands::OpenDropped(const QString& name) {
    const DroppedFile does = WhatDropDoes(name);
    if (does == DroppedFile::Imports) return ImportFrom(name);
    const QString question = does == DroppedFile::Opens
                                 ? QStringLiteral("before opening another file")
                                 : QStringLiteral("before loading another file");
    if (MayDiscardChanges(question) && files_.Open(name)) showFirstCode_();
}

}  // namespace dotsmith::ui
