#include "FontWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "fontimport/CharacterQuery.h"

namespace dotsmith::ui {

namespace {

// A sample of a font as it is: its first printable characters from the space on.
constexpr int kSampleCharacters = 95;

}  // namespace

QString PrintableCharacters(const FontDocument& document) {
    QString text;
    if (!document.HoldsGlyphs()) {
        const FontMap& font = document.Font();
        for (int code = font.FirstChar(); code <= font.LastChar(); ++code)
            if (QChar(code).isPrint() && !QChar(code).isSpace()) text += QChar(code);
        return text;
    }
    const auto& glyphs = document.Glyphs().Glyphs();
    int count = 0;
    for (auto each = glyphs.lower_bound(0x21); each != glyphs.end() && count < kSampleCharacters;
         ++each) {
        const auto character = static_cast<char32_t>(each->first);
        if (!QChar::isPrint(character) || QChar::isSpace(character)) continue;
        text += QString::fromUcs4(&character, 1);
        ++count;
    }
    return text;
}

FontWindow::FontWindow(const FontDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Window), document_(document) {
    setWindowTitle(tr("Font"));
    showsGlyphs_ = document.HoldsGlyphs();

    SampleText = new QLineEdit(PrintableCharacters(document));
    SampleText->setToolTip(tr("Text set in the font"));
    ZoomSpin = new QSpinBox;
    ZoomSpin->setRange(1, SampleLine::kMaxZoom);
    ZoomSpin->setSuffix(QStringLiteral("\u00D7"));
    ZoomSpin->setValue(2);
    ProportionalBox = new QCheckBox(tr("&Proportional"));
    ProportionalBox->setToolTip(tr("Each character as wide as its dots and one column"));
    auto* zoomLabel = new QLabel(tr("&Zoom:"));
    zoomLabel->setBuddy(ZoomSpin);

    Sample = new SampleLine(document);
    Sample->SetText(SampleText->text());
    auto* sampleArea = new QScrollArea;
    sampleArea->setWidget(Sample);
    sampleArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sampleArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    sampleArea->setFixedHeight(SampleLine::kMaxZoom * kMaxRows / 4 + 2 * SampleLine::kMargin);

    // The Unicode blocks of a font as it is: choosing one scrolls to its first glyph.
    BlockBox = new QComboBox;
    BlockBox->setToolTip(tr("Scroll to a Unicode block"));

    Table = new GlyphTable(document);
    TableArea = new QScrollArea;
    TableArea->setWidget(Table);
    TableArea->setWidgetResizable(true);
    TableArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* controls = new QHBoxLayout;
    controls->addWidget(SampleText, 1);
    controls->addWidget(zoomLabel);
    controls->addWidget(ZoomSpin);
    controls->addWidget(ProportionalBox);
    controls->addWidget(BlockBox);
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
    connect(BlockBox, &QComboBox::activated, this,
            [this](int index) { ScrollTo(BlockBox->itemData(index).toInt()); });
    ListBlocks();
}

void FontWindow::ListBlocks() {
    BlockBox->clear();
    BlockBox->setVisible(document_.HoldsGlyphs());
    ProportionalBox->setVisible(!document_.HoldsGlyphs());  // each glyph has its advance
    if (!document_.HoldsGlyphs()) return;
    QString last;
    for (const int codePoint : document_.ListedCodes()) {
        const QString block = QString::fromStdString(BlockName(codePoint));
        if (block == last) continue;
        BlockBox->addItem(block, codePoint);
        last = block;
    }
}

void FontWindow::ScrollTo(int code) {
    const QRect cell = Table->CodeRect(code);
    TableArea->verticalScrollBar()->setValue(cell.top());
}

void FontWindow::ShowDraft(int code, const QRect& cells) {
    Sample->ShowDraft(code);
    Table->ShowDraft(code, cells);
}

void FontWindow::ShowGlyph(int code) {
    Sample->ShowGlyph(code);
    Table->ShowGlyph(code);
}

void FontWindow::ShowFont() {
    if (showsGlyphs_ != document_.HoldsGlyphs()) {
        // Another kind of document: its own sample and blocks.
        showsGlyphs_ = document_.HoldsGlyphs();
        SampleText->setText(PrintableCharacters(document_));
        ListBlocks();
    }
    Sample->ShowFont();
    Table->ShowFont();
}

void FontWindow::ShowCurrent(int code) {
    Table->ShowCurrent(code);
    if (document_.HoldsGlyphs()) {
        // The block list names the current glyph's block.
        const int block = BlockBox->findText(QString::fromStdString(BlockName(code)));
        if (block >= 0) BlockBox->setCurrentIndex(block);
    }
    // The current code stays in view, wherever it was chosen.
    const QRect cell = Table->CodeRect(code);
    TableArea->ensureVisible(cell.center().x(), cell.center().y(), cell.width() / 2,
                             cell.height() / 2);
}

}  // namespace dotsmith::ui
