// The Font window: a sample line set in the font and every code of the range,
// following each change live. Clicking a code chooses it in the editor.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QWidget>

#include "fontmap/FontMap.h"
#include "ui/GlyphTable.h"
#include "ui/SampleLine.h"

namespace dotsmith::ui {

class FontWindow : public QWidget {
    Q_OBJECT
public:
    FontWindow(const FontMap& font, QWidget* parent);

    QLineEdit* SampleText;
    QSpinBox* ZoomSpin;
    QCheckBox* ProportionalBox;
    SampleLine* Sample;
    GlyphTable* Table;
    QScrollArea* TableArea;

public slots:
    void ShowGlyph(int code);
    void ShowFont();
    void ShowCurrent(int code);

signals:
    void CodeChosen(int code);
    // A double-click or Enter on a code: to be edited in the glyph editor.
    void CodeOpened(int code);
};

// The printable characters among the range's codes, in order.
QString PrintableCharacters(const FontMap& font);

}  // namespace dotsmith::ui
