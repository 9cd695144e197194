// The Font window: a sample line set in the font and every code of the
// document, following each change live, a drag included. Clicking a code
// chooses it in the editor; a font as it is scrolls by Unicode block.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QWidget>

#include "ui/DocumentGlyphs.h"
#include "ui/FontDocument.h"
#include "ui/GlyphTable.h"
#include "ui/SampleLine.h"

namespace dotsmith::ui {

class FontWindow : public QWidget {
    Q_OBJECT
public:
    FontWindow(const FontDocument& document, QWidget* parent);

    QLineEdit* SampleText;
    QSpinBox* ZoomSpin;
    QCheckBox* ProportionalBox;
    QComboBox* BlockBox;
    SampleLine* Sample;
    GlyphTable* Table;
    QScrollArea* TableArea;

public slots:
    void ShowGlyph(int code);
    void ShowFont();
    void ShowCurrent(int code);
    void ShowDraft(int code, const QRect& cells);

signals:
    void CodeChosen(int code);
    // A double-click or Enter on a code: to be edited in the glyph editor.
    void CodeOpened(int code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ListBlocks();
    // The table scrolled so that code's row is at the top.
    void ScrollTo(int code);
    // The view scrolled: the block list names the block of its first code.
    void FollowView();
    // The sample area as high as the line at its zoom, up to a limit.
    void FitSampleArea();

    const FontDocument& document_;
    ShownGlyphs shown_;      // before the views that read it
    DocumentTraits traits_;  // what the sample and the blocks were made for
    QScrollArea* sampleArea_;
    // The code at the view's top-left, kept while a resize reflows the table.
    int firstShown_ = -1;
    bool reflowing_ = false;
};

// The printable characters among the codes listed, in order, up to as many
// as an image map's range holds.
QString PrintableCharacters(const ShownGlyphs& shown);

}  // namespace dotsmith::ui
