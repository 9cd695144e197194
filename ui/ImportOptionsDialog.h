// The choices of an import (Ctrl+I), as dotsmith-cli import takes them: the
// pixel size of an outline font, the cell (fitted to the ink or the current
// one), the baseline row, the range and the code page, and for arrays and raw
// bytes how the glyphs lie in them; or the glyphs into the current font,
// which keeps its cell, range and other characters. Into a font as it is,
// only the pixel size and the characters: each glyph comes at its own size.
// A preview shows the glyphs as they would come in, or why the file would be
// refused.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <memory>
#include <string>

#include "fontimport/FontImport.h"
#include "fontmap/FontMap.h"
#include "ui/GlyphStrip.h"

namespace dotsmith::ui {

// The first glyphs of a font, side by side.
class ImportPreview : public QWidget {
public:
    static constexpr int kGlyphs = 8;  // in view at first
    explicit ImportPreview(QWidget* parent = nullptr);
    void Show(const FontMap* font);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int Step() const;   // pixels from one glyph to the next
    int Count() const;  // the glyphs that would come in

    const FontMap* font_ = nullptr;
};

// What the import goes into: the image map's one cell of at most 32 x 32, or
// a font as it is, where each glyph comes at its own size, up to 255 x 255.
enum class ImportTarget { ImageMap, FontAsIs };

class ImportOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // data: the file's bytes, kept by the caller while the dialog lives;
    // current: the font the import goes into (for a font as it is, the
    // colours of its preview).
    ImportOptionsDialog(const std::string& data, const QString& name, const FontMap& current,
                        QWidget* parent = nullptr, ImportTarget target = ImportTarget::ImageMap);

    ImportOptions Options() const;
    // Imports the file into font with the choices as they stand.
    ImportReport Apply(FontMap& font) const;
    // The font as the import would make it, and what the import says.
    const FontMap& Result() const { return *result_; }
    bool Refused() const { return !report_.error.empty(); }
    // For a font as it is: the glyphs as they would come in.
    const DocumentRead& Glyphs() const { return glyphs_; }

    QSpinBox* PixelSize;
    QRadioButton* FittedCell;
    QRadioButton* CurrentCell;
    QCheckBox* IntoCurrent;
    QCheckBox* BaselineGiven;
    QSpinBox* BaselineRow;
    QLineEdit* Range;
    QComboBox* CodePage;
    QGroupBox* Bytes;  // checked: the file is read as glyphs of bytes
    QSpinBox* ByteWidth;
    QSpinBox* ByteHeight;
    QComboBox* ByteLayout;
    QComboBox* BitOrder;
    QSpinBox* FirstCode;
    QSpinBox* Offset;
    QLabel* Message;
    ImportPreview* Preview;     // into the image map
    GlyphStrip* GlyphsPreview;  // into a font as it is
    QScrollArea* PreviewArea;   // scrolls through every glyph that would come in
    QDialogButtonBox* Buttons;

public slots:
    // Imports into a copy with the choices as they stand, and shows the outcome.
    void Update();

private:
    // Reads the glyphs of a font as it is with the choices as they stand.
    void UpdateGlyphs();

    const std::string& data_;
    const FontMap& current_;
    const ImportTarget target_;
    DocumentRead glyphs_;
    std::unique_ptr<FontMap> result_;
    ImportReport report_;
};

}  // namespace dotsmith::ui
