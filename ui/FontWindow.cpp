#include "FontWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace dotsmith::ui {

QString PrintableCharacters(const FontMap& font) {
    QString text;
    for (int code = font.FirstChar(); code <= font.LastChar(); ++code)
        if (QChar(code).isPrint() && !QChar(code).isSpace()) text += QChar(code);
    return text;
}

FontWindow::FontWindow(const FontMap& font, QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(tr("Font"));

    SampleText = new QLineEdit(PrintableCharacters(font));
    SampleText->setToolTip(tr("Text set in the font"));
    ZoomSpin = new QSpinBox;
    ZoomSpin->setRange(1, SampleLine::kMaxZoom);
    ZoomSpin->setSuffix(QStringLiteral("\u00D7"));
    ZoomSpin->setValue(2);
    ProportionalBox = new QCheckBox(tr("&Proportional"));
    ProportionalBox->setToolTip(tr("Each character as wide as its dots and one column"));
    auto* zoomLabel = new QLabel(tr("&Zoom:"));
    zoomLabel->setBuddy(ZoomSpin);

    Sample = new SampleLine(font);
    Sample->SetText(SampleText->text());
    auto* sampleArea = new QScrollArea;
    sampleArea->setWidget(Sample);
    sampleArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sampleArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    sampleArea->setFixedHeight(SampleLine::kMaxZoom * kMaxRows / 4 + 2 * SampleLine::kMargin);

    Table = new GlyphTable(font);
    TableArea = new QScrollArea;
    TableArea->setWidget(Table);
    TableArea->setWidgetResizable(true);
    TableArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* controls = new QHBoxLayout;
    controls->addWidget(SampleText, 1);
    controls->addWidget(zoomLabel);
    controls->addWidget(ZoomSpin);
    controls->addWidget(ProportionalBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(sampleArea);
    layout->addWidget(TableArea, 1);
    resize(560, 480);

    connect(SampleText, &QLineEdit::textChanged, Sample, &SampleLine::SetText);
    connect(ZoomSpin, &QSpinBox::valueChanged, Sample, &SampleLine::SetZoom);
    connect(ProportionalBox, &QCheckBox::toggled, Sample, &SampleLine::SetProportional);
    connect(Table, &GlyphTable::CodeChosen, this, &FontWindow::CodeChosen);
    connect(Table, &GlyphTable::CodeOpened, this, &FontWindow::CodeOpened);
}

void FontWindow::ShowGlyph(int code) {
    Sample->ShowGlyph(code);
    Table->ShowGlyph(code);
}

void FontWindow::ShowFont() {
    Sample->ShowFont();
    Table->ShowFont();
}

void FontWindow::ShowCurrent(int code) {
    Table->ShowCurrent(code);
    // The current code stays in view, wherever it was chosen.
    const QRect cell = Table->CodeRect(code);
    TableArea->ensureVisible(cell.center().x(), cell.center().y(), cell.width() / 2,
                             cell.height() / 2);
}

}  // namespace dotsmith::ui
