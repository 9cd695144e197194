// The editor window: the enlarged grid of the current character, the
// character box with its hexadecimal label, and the buttons to load, save,
// invert, clear, configure and close. Owns the font for the whole run.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QUndoStack>
#include <QWidget>
#include <functional>
#include <memory>

#include "fontmap/FontMap.h"
#include "ui/toolkit/BitBtn.h"
#include "ui/toolkit/CSpinEdit.h"
#include "ui/toolkit/Canvas.h"
#include "ui/toolkit/FileDialog.h"
#include "ui/toolkit/PaintBox.h"
#include "ui/toolkit/Panel.h"
#include "ui/toolkit/UserDialogs.h"

namespace dotsmith::ui {

class TCfgForm;

class TMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TMainForm(UserDialogs& dialogs, QWidget* parent = nullptr);
    ~TMainForm() override;

    // An image map to open once the window is first shown, as Load would.
    void OpenAtStart(const QString& name);

    // The dialog that the Config button shows; created after this window.
    void SetCfgForm(TCfgForm* form) { CfgForm = form; }

    FontMap& Font() { return *font_; }

    // Every change to the font is one step here; clean where the file on disk matches.
    QUndoStack& UndoStack() { return undoStack_; }
    // The file last loaded or saved, or an empty string before either.
    const QString& FileName() const { return fileName_; }

    // The outer width, frame included.
    int Width() const;
    void SetWidth(int outerWidth);

    QLabel* Label1;
    TPanel* Panel1;
    TPaintBox* Box;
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

    void FormShow();
    // Paints the cells that meet exposed, over the window's colour.
    void BoxPaint(TCanvas& canvas, const QRect& exposed);
    void DrawCell(TCanvas& canvas, int column, int row, std::uint8_t value);
    // Any button: flips the cell under the pointer and repaints only it.
    void BoxMouseDown(int x, int y);
    void ClearBtnClick();
    void InvertBtnClick();
    void RefreshBtnClick();
    void CSpinEdit1Change();
    void SaveBtnClick();
    void LoadBtnClick();
    void CfgBtnClick();
    void ApplyLayout();

    // Ctrl+S: the current file without a dialog, or the dialog when there is none.
    // True when the file was written.
    bool SaveToCurrentFile();
    // The Save button and Ctrl+Shift+S: always the dialog. True when written.
    bool SaveAs();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Warn(const QString& text, const QString& caption);
    void AddShortcuts();
    bool SaveTo(const QString& name);
    // Reads the file into the font as one step; warns and changes nothing when it cannot.
    bool LoadFile(const QString& name);
    void OpenStartupFile();
    // The file now matches the font: it names the caption and marks the clean point.
    void AdoptFile(const QString& name);
    // After a load or Config: the first code current, the layout, the box and the grid.
    void ShowFirstCode();
    // Runs edit and, when it changed the font, pushes it as one undoable step.
    void Edit(const QString& text, const std::function<void()>& edit);
    // The whole view from the font: layout, character box, label and grid.
    void ShowFont();
    void ShowCell(int column, int row);
    // False when the user chose to keep the modified font.
    bool MayDiscardChanges(const QString& question);
    void UpdateCaption();

    std::unique_ptr<FontMap> font_;
    UserDialogs& dialogs_;
    TCfgForm* CfgForm = nullptr;
    bool shown_ = false;
    QUndoStack undoStack_;
    QString fileName_;
    QString startupFile_;
};

}  // namespace dotsmith::ui
