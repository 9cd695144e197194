// The editor window: the enlarged grid of the current character, the
// character box with its hexadecimal label, and the buttons to load, save,
// invert, clear, configure and close; keys for the rest (copy and paste,
// shift and flip, moving between codes, import, the font and key windows).
// Owns the font for the whole run.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QUndoStack>
#include <QWidget>
#include <functional>
#include <memory>

#include "fontmap/FontMap.h"
#include "ui/FontDocument.h"
#include "ui/GlyphGrid.h"
#include "ui/toolkit/BitBtn.h"
#include "ui/toolkit/CSpinEdit.h"
#include "ui/toolkit/FileDialog.h"
#include "ui/toolkit/Panel.h"
#include "ui/toolkit/UserDialogs.h"

namespace dotsmith::ui {

class TCfgForm;
class FontWindow;
class KeyListWindow;
class Recovery;
class GlyphEditor;
class GlyphCanvas;
class FileHandler;

// A key of the editor and what it does, as the key list shows it.
struct KeyHelp {
    QString keys;
    QString meaning;
};

class TMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TMainForm(UserDialogs& dialogs, QWidget* parent = nullptr);
    ~TMainForm() override;

    // An image map to open once the window is first shown, as Load would.
    void OpenAtStart(const QString& name);

    // The dialog that the Config button shows; created after this window.
    void SetCfgForm(TCfgForm* form) { CfgForm = form; }

    // The font, its undo steps and its file, which every window shows.
    FontDocument& Document() { return *document_; }
    FontMap& Font() { return document_->Font(); }
    const FontMap& Font() const { return document_->Font(); }
    // Every change to the font is one step here; clean where the file on disk matches.
    QUndoStack& UndoStack() { return document_->UndoStack(); }
    // The file last loaded or saved, or an empty string before either.
    const QString& FileName() const { return document_->FileName(); }
    // The unsaved font kept on disk against a crash; offered back at the next start.
    Recovery& RecoveryData() { return *recovery_; }

    // The outer width, frame included.
    int Width() const;
    void SetWidth(int outerWidth);

    QLabel* Label1;
    TPanel* Panel1;
    GlyphGrid* Box;
    QPushButton* LoadBtn;
    QPushButton* SaveBtn;
    QPushButton* InvertBtn;
    QPushButton* ClearBtn;
    QPushButton* CfgBtn;
    TBitBtn* BitBtn1;
    QPushButton* RefreshBtn;
    TCSpinEdit* CSpinEdit1;
    TPanel* HexLbl;
    TFileDialog OpenDialog1;
    TFileDialog SaveDialog1;
    TFileDialog ImportDialog;
    // Ctrl+O's dialog, and Save As for a font as it is: image maps, BDF and .hex fonts.
    TFileDialog OpenFontDialog;
    TFileDialog SaveFontDialog;
    // In place of the grid, what it cannot show of a font as it is.
    QLabel* FrameNote;

    void FormShow();
    // Any button on the grid: flips that cell and repaints only it.
    void BoxMouseDown(int column, int row);
    void ClearBtnClick();
    void InvertBtnClick();
    void RefreshBtnClick();
    void CSpinEdit1Change();
    // The code in the character box made current, limited to the range.
    void SelectTypedCode();
    void SaveBtnClick();
    void LoadBtnClick();
    void CfgBtnClick();
    void ApplyLayout();

    // Ctrl+S: the current file without a dialog, or the dialog when there is none.
    // True when the file was written.
    bool SaveToCurrentFile();
    // The Save button and Ctrl+Shift+S: always the dialog. True when written.
    bool SaveAs();

    // Undo and redo, which also give back the file that went with the font.
    void Undo();
    void Redo();

    // The current character on the clipboard: as text, the picture
    // ShowCharacters draws; beside it, kGlyphMimeType with its exact size.
    void CopyChar();
    void CutChar();
    // The clipboard's picture replaces the current character; a clipboard
    // holding no picture changes nothing.
    void PasteChar();
    void ShiftChar(int columns, int rows);
    void FlipHorizontally();
    void FlipVertically();
    // The current code's accented letter (as Latin-1) from its letter and accent.
    void BuildAccentedLetter();

    // The code made current through the character box, as typing it would;
    // in a font as it is, the code point.
    void SelectCode(int code);
    // The next (1) or previous (-1) code, or the first (below -1) or last (above 1).
    void StepCode(int step);
    // Ctrl+O: an image map, a BDF or a .hex font, chosen in a dialog.
    void OpenFont();

    // Ctrl+N: the start-up font with no file, after asking about unsaved changes.
    void NewFont();
    // Ctrl+I: a font file chosen in a dialog, into the current range.
    void ImportFontFile();
    // Imports any font FreeType reads as one step; a refused file changes nothing.
    void ImportFrom(const QString& name);
    // An image map loads, as Load does; any other file imports.
    void OpenDropped(const QString& name);

    // F2, F1 and F4: the windows are made on first use.
    FontWindow* ShowFontWindow();
    KeyListWindow* ShowKeyList();
    GlyphEditor* ShowGlyphEditor();
    // Ctrl+G: asks for a code (decimal, 0x hexadecimal, or the character
    // itself, taken as Latin-1) and makes it current.
    void GoToCode();
    // A character asked for as Go to asks, or nothing (cancelled, or not
    // found, which is said).
    std::optional<int> AskCharacter(const QString& caption);

    // One of the editor's actions, by name ("undo", "invert", "next" ...), for
    // the menus of other windows; its keys work in every window. A name that
    // no action has stops the program.
    QAction* NamedAction(const QString& name) const;
    // An edit of the current character from another window, as one undo step.
    void EditGlyph(const QString& text, const std::function<void()>& edit) { EditChar(text, edit); }
    // Every key of the editor with its meaning, the keys of the actions first.
    QList<KeyHelp> KeyTable() const;

    static inline const QString kGlyphMimeType = QStringLiteral("application/x-dotsmith-glyph");

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Warn(const QString& text, const QString& caption);
    void AddShortcuts();
    bool SaveTo(const QString& name);
    // Reads the file into the font as one step; warns and changes nothing when
    // it cannot. A .bdf or .hex file opens as a font as it is.
    bool LoadFile(const QString& name);
    // Says that what works on image maps alone does not on a font as it is; true then.
    bool RefuseForFontAsIs(const QString& what);
    // The main window for a font as it is: its glyph on the grid when it fits.
    void ShowGlyphsDocument();
    void BuildAccentedGlyph();
    void OpenStartupFile();
    // Offers what an editor that did not close left behind (for the start-up
    // file, when there is one); true when it was recovered.
    bool OfferRecovery();
    // The file now matches the font: it names the caption and marks the clean point.
    void AdoptFile(const QString& name);
    // After a load or Config: the first code current, the layout, the box and the grid.
    void ShowFirstCode();
    // Runs edit and, when it changed the font, pushes it as one undoable step.
    void Edit(const QString& text, const std::function<void()>& edit);
    // The same for an edit of the current character, which is then shown.
    void EditChar(const QString& text, const std::function<void()>& edit);
    // The whole view from the font: layout, character box, label and grid.
    void ShowFont();
    // False when the user chose to keep the modified font.
    bool MayDiscardChanges(const QString& question);
    void UpdateCaption();
    // Whether typed text is no code of the range yet but the start of one.
    bool MayStillGrow(const QString& text) const;
    // The glyph editor's canvas when its window is active and holds a
    // selection: the clipboard keys then work on the selection.
    GlyphCanvas* ActiveSelection() const;

    // name: how other windows find the action (NamedAction).
    QAction* AddAction(const char* name, const QString& text, const QList<QKeySequence>& keys,
                       const std::function<void()>& run);

    std::unique_ptr<FontDocument> document_;
    UserDialogs& dialogs_;
    TCfgForm* CfgForm = nullptr;
    bool shown_ = false;
    QString startupFile_;
    FontWindow* fontWindow_ = nullptr;
    KeyListWindow* keyList_ = nullptr;
    GlyphEditor* glyphEditor_ = nullptr;
    GlyphFrame shownFrame_;  // the grid's, while a font as it is is open
    // Last, so that it goes before the font and the steps it follows.
    std::unique_ptr<Recovery> recovery_;
    std::unique_ptr<FileHandler> files_;  // the document's files
};

}  // namespace dotsmith::ui
