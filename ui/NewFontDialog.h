// New Font (Ctrl+Shift+N): the cell, the line, the characters (listed, a code
// page's, or those of a text or firmware source file) and their glyphs, empty
// or drawn from a font file at a pixel size. The font is made on the side as
// the choices change; a preview shows it, or why it cannot be made.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <string>

#include "fontimport/NewFont.h"
#include "ui/GlyphStrip.h"
#include "ui/toolkit/FileDialog.h"

namespace dotsmith::ui {

class NewFontDialog : public QDialog {
    Q_OBJECT
public:
    // colours: the font whose colours the preview takes; the file dialogs go through dialogs.
    NewFontDialog(const FontMap& colours, UserDialogs& dialogs, QWidget* parent = nullptr);

    // Starts with this cell (from a Config asked for more than an image map holds).
    void StartWithCell(int width, int height);
    NewFontChoices Choices() const;
    // The font as the choices make it; its error is empty when OK may be pressed.
    const NewFont& Made() const { return made_; }

    QSpinBox* CellWidth;
    QSpinBox* CellHeight;
    QSpinBox* Ascent;
    QSpinBox* Descent;
    QRadioButton* ListedCharacters;
    QLineEdit* CharacterList;
    QRadioButton* CodePageCharacters;
    QComboBox* CodePage;
    QRadioButton* FileCharacters;
    QLineEdit* CharactersFile;
    QPushButton* ChooseCharactersFile;
    QRadioButton* EmptyGlyphs;
    QRadioButton* DrawnGlyphs;
    QLineEdit* FontFile;
    QPushButton* ChooseFontFile;
    QSpinBox* PixelSize;
    GlyphStrip* Preview;
    QScrollArea* PreviewArea;
    QLabel* Message;
    QDialogButtonBox* Buttons;

    TFileDialog CharactersDialog;
    TFileDialog FontDialog;

public slots:
    // Makes the font with the choices as they stand, and shows the outcome.
    void Update();

private:
    // The ascent and descent make the height: one follows the other, and
    // both keep their shares of a height changed. Until the pixel size is
    // chosen, it follows the height.
    void KeepLine(QSpinBox* changed);
    // The bytes of a file, read again only when its name changes.
    struct ReadFile {
        QString name;
        std::string bytes;
        std::string error;
    };
    const ReadFile& Read(ReadFile& file, const QString& name, bool characters) const;
    std::optional<CodeSpans> Characters(std::string& error) const;

    mutable ReadFile characters_;
    mutable ReadFile font_;
    NewFont made_;
    double ascentShare_;  // of the height, as the user last set the line
    bool pixelSizeChosen_ = false;
};

}  // namespace dotsmith::ui
