// What the editor's file buttons and keys do: Load, Save and Save As, Ctrl+O,
// Ctrl+N, Ctrl+Shift+N, Ctrl+I, the exports and a dropped file. Each asks first where unsaved
// changes
// would be lost; the reading and writing are the file handler's.
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/DocumentExports.h"
#include "ui/FileHandler.h"
#include "ui/FontDocument.h"
#include "ui/toolkit/FileDialog.h"
#include "ui/toolkit/UserDialogs.h"

namespace dotsmith::ui {

class FileCommands {
public:
    // The dialogs stand on editor; showFirstCode shows the document once a
    // file is read, and after a Load the user cancelled.
    FileCommands(QWidget& editor, FontDocument& document, FileHandler& files, UserDialogs& dialogs,
                 std::function<void()> showFirstCode);

    // False when the user chose to keep the modified font.
    bool MayDiscardChanges(const QString& question);
    // Ctrl+S: the current file without a dialog, or the dialog when there is none.
    // True when the file was written.
    bool SaveToCurrentFile();
    // The Save button and Ctrl+Shift+S: always the dialog. True when written.
    bool SaveAs();
    // The Load button: an image map chosen in a dialog.
    void Load();
    // Ctrl+O: an image map, a BDF or a .hex font, chosen in a dialog.
    void Open();
    // Ctrl+N: the start-up font with no file.
    void New();
    // Ctrl+Shift+N: a font as it is from the New Font dialog, with no file;
    // cell, when given, is where the dialog starts.
    void NewFont(std::optional<QSize> cell = std::nullopt);
    // After Config was typed a cell larger than an image map's: says why it
    // was limited and offers New Font with that cell; true when it was taken.
    bool OfferNewFont(QSize asked);
    // Ctrl+I: a font file chosen in a dialog, into the current range, or its
    // glyphs into a font as it is.
    void ImportChosen();
    // Imports any font FreeType reads as one step; a refused file changes nothing.
    void ImportFrom(const QString& name);
    // An image map loads, as Load does; a BDF or .hex font opens; any other file imports.
    void OpenDropped(const QString& name);
    // Ctrl+Shift+E and Ctrl+E: the document's exports.
    DocumentExports& Exports() { return exports_; }
    // Says that what works on a document of one cell alone does not on this one; true then.
    bool RefuseForFontAsIs(const QString& what);

    TFileDialog OpenDialog1;
    TFileDialog SaveDialog1;
    TFileDialog ImportDialog;
    // Ctrl+O's dialog, and Save As for a font as it is: image maps, BDF and .hex fonts.
    TFileDialog OpenFontDialog;
    TFileDialog SaveFontDialog;

private:
    // The folder of the current file, where a dialog starts.
    void StartInFolder(TFileDialog& dialog) const;

    QWidget& editor_;
    FontDocument& document_;
    FileHandler& files_;
    UserDialogs& dialogs_;
    std::function<void()> showFirstCode_;
    DocumentExports exports_;
};

}  // namespace dotsmith::ui
