// The editor window: the enlarged grid of the current character, the
// character box with its hexadecimal label, and the buttons to load, save,
// invert, clear, configure and close. Owns the font for the whole run.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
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

    // The dialog that the Config button shows; created after this window.
    void SetCfgForm(TCfgForm* form) { CfgForm = form; }

    FontMap& Font() { return *font_; }

    // The outer width, frame included, as the design gives it.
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
    void BoxPaint(TCanvas& canvas);
    void DrawCell(TCanvas& canvas, int column, int row, std::uint8_t value);
    void BoxMouseDown(TMouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void ClearBtnClick();
    void InvertBtnClick();
    void RefreshBtnClick();
    void CSpinEdit1Change();
    void SaveBtnClick();
    void LoadBtnClick();
    void CfgBtnClick();
    void ApplyLayout();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Warn(const QString& text, const QString& caption);

    std::unique_ptr<FontMap> font_;
    UserDialogs& dialogs_;
    TCfgForm* CfgForm = nullptr;
    bool shown_ = false;
};

}  // namespace dotsmith::ui
