// The editor window: the enlarged grid of the current character, the
// character box with its hexadecimal label, and the buttons to load, save,
// invert, clear, configure and close; keys for the rest (copy and paste,
// shift and flip, moving between codes, import, the font and key windows),
// which its actions, clipboard, accent builder and other windows carry out.
// Owns the document for the whole run.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QUndoStack>
#include <QWidget>
#include <functional>
#include <memory>

#include "fontmap/FontMap.h"
#include "ui/AccentBuilder.h"
#include "ui/ActionManager.h"
#include "ui/CharacterQuestion.h"
#include "ui/EditorActions.h"
#include "ui/EditorWindows.h"
#include "ui/FileCommands.h"
#include "ui/FontDocument.h"
#include "ui/GlyphClipboard.h"
#include "ui/GlyphGrid.h"
#include "ui/toolkit/BitBtn.h"
#include "ui/toolkit/CSpinEdit.h"
#include "ui/toolkit/Panel.h"
#include "ui/toolkit/UserDialogs.h"

namespace dotsmith::ui {

class TCfgForm;
class FontWindow;
class KeyListWindow;
class Recovery;
class GlyphEditor;
class FileHandler;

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
    void SaveBtnClick() { fileCommands_->SaveAs(); }
    void LoadBtnClick() { fileCommands_->Load(); }
    void CfgBtnClick();
    void ApplyLayout();

    // Ctrl+S: the current file without a dialog, or the dialog when there is none.
    // True when the file was written.
    bool SaveToCurrentFile() { return fileCommands_->SaveToCurrentFile(); }
    // Load, Save, Ctrl+O, Ctrl+N, Ctrl+I and a dropped file.
    FileCommands& Files() { return *fileCommands_; }

    // Undo and redo, which also give back the file that went with the font.
    void Undo();
    void Redo();

    // Whole-glyph edits, each one step, the same for every kind of document.
    void ShiftChar(int columns, int rows);
    void FlipHorizontally();
    void FlipVertically();

    // The code made current through the character box, as typing it would;
    // in a font as it is, the code point.
    void SelectCode(int code);
    // The next (1) or previous (-1) code, or the first (below -1) or last (above 1).
    void StepCode(int step);
    // A BDF or .hex font opens as it is, an image map loads, any other font file imports.
    void OpenDropped(const QString& name) { fileCommands_->OpenDropped(name); }

    // F2, F1 and F4: the windows are made on first use.
    FontWindow* ShowFontWindow() { return windows_->ShowFontWindow(); }
    KeyListWindow* ShowKeyList() { return windows_->ShowKeyList(); }
    GlyphEditor* ShowGlyphEditor() { return windows_->ShowGlyphEditor(); }

    // The editor's actions by name ("undo", "invert", "next" ...), for the
    // menus of other windows; their keys work in every window.
    const ActionManager& Actions() const { return actions_; }
    // Every key of the editor with its meaning, the keys of the actions first.
    QList<KeyHelp> KeyTable() const { return EditorKeyTable(actions_); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Warn(const QString& text, const QString& caption);
    void AddShortcuts();
    // The main window for a font as it is: its glyph on the grid when it fits.
    void ShowGlyphsDocument();
    void OpenStartupFile();
    // Offers what an editor that did not close left behind (for the start-up
    // file, when there is one); true when it was recovered.
    bool OfferRecovery();
    // After a load or Config: the first code current, the layout, the box and the grid.
    void ShowFirstCode();
    // The whole view from the font: layout, character box, label and grid.
    void ShowFont();
    // The current code in the character box, its label and the grid; an image
    // map's layout stays as its settings last made it.
    void ShowCurrent();
    void UpdateCaption();
    // Whether typed text is no code of the range yet but the start of one.
    bool MayStillGrow(const QString& text) const;

    std::unique_ptr<FontDocument> document_;
    UserDialogs& dialogs_;
    TCfgForm* CfgForm = nullptr;
    bool shown_ = false;
    QString startupFile_;
    ActionManager actions_;
    CharacterQuestion question_;
    std::unique_ptr<EditorWindows> windows_;
    std::unique_ptr<GlyphClipboard> clipboard_;
    std::unique_ptr<AccentBuilder> accents_;
    GlyphFrame shownFrame_;  // the grid's, while a font as it is is open
    // What the grid shows in place of the image map's store: shownFrame_ when it fits.
    const GlyphFrame* gridFrame_ = nullptr;
    // Last, so that it goes before the font and the steps it follows.
    std::unique_ptr<Recovery> recovery_;
    std::unique_ptr<FileHandler> files_;  // the document's files
    std::unique_ptr<FileCommands> fileCommands_;
};

}  // namespace dotsmith::ui
