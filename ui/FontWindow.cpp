/*
 * Shows a font as a line of sample text above a scrolling table of its glyphs. Both widgets read
 * the glyphs through shown_, which therefore has to be refreshed before either repaints. The
 * window does not listen to the document itself: its Show methods are to be called when a glyph,
 * the font, the current code or a draft changes. Choices made in the table go out as signals, and
 * the document is only read. firstShown_ remembers the code at the top of the view, so the place
 * is kept when the table reflows.
 */
#include "FontWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "fontimport/CharacterQuery.h"
#include "ui/KeptScrollBar.h"

namespace dotsmith::ui {

namespace {

// The sample: the first printable characters after the space, as many as an
// image map's range holds at most.
constexpr int kSampleCharacters = kCodeCount;
constexpr int kFirstSampleCode = 0x21;

}  // namespace

// Starts at the first code from 0x21 on, which needs the codes in ascending order. Codes that are
// skipped do not count: 0x20, 0x21, 0x41, 0x7F and 0xA0 give "!A", the last two being a control
// and a space.
QString PrintableCharacters(const ShownGlyphs& shown) {
    QString text;
    const std::vector<int>& codes = shown.Codes();
    int count = 0;
    for (auto each = std::lower_bound(codes.begin(), codes.end(), kFirstSampleCode);
         each != codes.end() && count < kSampleCharacters; ++each) {
        const auto character = static_cast<char32_t>(*each);
        if (!QChar::isPrint(character) || QChar::isSpace(character)) continue;
        // A character above U+FFFF takes two units of the QString, so count is kept apart from the
        // text's length.
        text += QString::fromUcs4(&character, 1);
        ++count;
    }
    return text;
}

FontWindow::FontWindow(const FontDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Window), document_(document), shown_(document) {
    setWindowTitle(tr("Font"));
    traits_ = shown_.Traits();

    SampleText = new QLineEdit(PrintableCharacters(shown_));
    SampleText->setToolTip(tr("Text set in the font"));
    ZoomSpin = new QSpinBox;
    ZoomSpin->setRange(1, SampleLine::kMaxZoom);
    ZoomSpin->setSuffix(QStringLiteral("\u00D7"));
    ZoomSpin->setValue(2);
    ProportionalBox = new QCheckBox(tr("&Proportional"));
    ProportionalBox->setToolTip(tr("Each character as wide as its dots and one column"));
    auto* zoomLabel = new QLabel(tr("&Zoom:"));
    zoomLabel->setBuddy(ZoomSpin);

    Sample = new SampleLine(document, shown_);
    // Set by hand, since the text field is connected to the sample only further down.
    Sample->SetText(SampleText->text());
    sampleArea_ = new QScrollArea;
    sampleArea_->setWidget(Sample);
    sampleArea_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // The Unicode blocks of a font as it is: choosing one scrolls to its first glyph.
    BlockBox = new QComboBox;
    BlockBox->setToolTip(tr("Scroll to a Unicode block"));

    Table = new GlyphTable(document, shown_);
    TableArea = new QScrollArea;
    TableArea->setVerticalScrollBar(new KeptScrollBar(Qt::Vertical));
    TableArea->setWidget(Table);
    // The table takes the width of the view and reflows to it, so it needs no horizontal bar.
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
    layout->addWidget(sampleArea_);
    layout->addWidget(TableArea, 1);
    resize(560, 480);

    connect(SampleText, &QLineEdit::textChanged, Sample, &SampleLine::SetText);
    connect(ZoomSpin, &QSpinBox::valueChanged, Sample, &SampleLine::SetZoom);
    // Connected after SetZoom, so the sample already has its new height when the area is fitted to
    // it.
    connect(ZoomSpin, &QSpinBox::valueChanged, this, &FontWindow::FitSampleArea);
    connect(ProportionalBox, &QCheckBox::toggled, Sample, &SampleLine::SetProportional);
    connect(Table, &GlyphTable::CodeChosen, this, &FontWindow::CodeChosen);
    connect(Table, &GlyphTable::CodeOpened, this, &FontWindow::CodeOpened);
    // activated comes only from the user's choice. The setCurrentIndex calls that follow the view
    // or the current code do not raise it, so they never scroll the table.
    connect(BlockBox, &QComboBox::activated, this,
            [this](int index) { ScrollTo(BlockBox->itemData(index).toInt()); });
    connect(TableArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &FontWindow::FollowView);
    Table->installEventFilter(this);
    ListBlocks();
    FitSampleArea();
}

void FontWindow::FitSampleArea() {
    // At least a line of 32 rows at 2x, so that a small font's window keeps
    // its shape; a line higher than the most scrolls.
    constexpr int kLeast = SampleLine::kMaxZoom * kMaxRows / 4 + 2 * SampleLine::kMargin;
    constexpr int kMost = SampleLine::kMaxZoom * kMaxRows + 2 * SampleLine::kMargin;
    const int frame = 2 * sampleArea_->frameWidth();
    // Room for the horizontal bar is kept even while it is hidden, so a text growing too long does
    // not lose part of its height to it.
    const int bar = sampleArea_->horizontalScrollBar()->sizeHint().height();
    const int line = Sample->sizeHint().height();
    sampleArea_->setVerticalScrollBarPolicy(line > kMost ? Qt::ScrollBarAsNeeded
                                                         : Qt::ScrollBarAlwaysOff);
    sampleArea_->setFixedHeight(std::clamp(line, kLeast, kMost) + frame + bar);
}

void FontWindow::FollowView() {
    // While the table reflows, the bar moves by itself; taking the code from it then would lose
    // the one to come back to.
    if (reflowing_) return;
    const int code = Table->CodeAt(QPoint(0, TableArea->verticalScrollBar()->value()));
    if (code < 0) return;
    firstShown_ = code;
    if (!traits_.codePoints) return;
    const int block = BlockBox->findText(QString::fromStdString(BlockName(code)));
    if (block >= 0) BlockBox->setCurrentIndex(block);
}

// Only a change of width moves codes to other rows, so a change of height alone is let through.
// The event is never swallowed: the table still handles its own resize.
bool FontWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Table && event->type() == QEvent::Resize && firstShown_ >= 0 &&
        static_cast<QResizeEvent*>(event)->oldSize().width() !=
            static_cast<QResizeEvent*>(event)->size().width()) {
        // The table reflows to its new width: the code first in view stays
        // first, once the scroll bar has its new range.
        reflowing_ = true;
        QTimer::singleShot(0, this, [this] {
            // Cleared before scrolling, so that FollowView takes note of the place reached.
            reflowing_ = false;
            ScrollTo(firstShown_);
        });
    }
    return QWidget::eventFilter(watched, event);
}

void FontWindow::ListBlocks() {
    BlockBox->clear();
    BlockBox->setVisible(traits_.codePoints);
    ProportionalBox->setVisible(!traits_.ownAdvances);
    if (!traits_.codePoints) return;
    QString last;
    // Codes come in ascending order, so a new name means a new block. Each entry keeps its first
    // code for ScrollTo: 0x41, 0x42 and 0x391 give two entries, holding 0x41 and 0x391.
    for (const int codePoint : shown_.Codes()) {
        const QString block = QString::fromStdString(BlockName(codePoint));
        if (block == last) continue;
        BlockBox->addItem(block, codePoint);
        last = block;
    }
}

void FontWindow::ScrollTo(int code) {
    const QRect cell = Table->CodeRect(code);
    // The bar limits the value to its range, so a cell in the last rows may end up below the top
    // of the view.
    TableArea->verticalScrollBar()->setValue(cell.top());
}

// A draft is kept apart from the document's glyphs until it is recorded, so shown_ needs no
// refresh here.
void FontWindow::ShowDraft(int code, const QRect& cells) {
    Sample->ShowDraft(code, cells);
    Table->ShowDraft(code, cells);
}

void FontWindow::ShowGlyph(int code) {
    shown_.Refresh(code);
    Sample->ShowGlyph(code);
    Table->ShowGlyph(code);
}

void FontWindow::ShowFont() {
    shown_.Refresh();
    // Text the user typed stays through ordinary changes to the font and is replaced only when the
    // traits differ. setText passes the new sample on to the sample line by its signal.
    if (traits_ != shown_.Traits()) {
        // Another kind of document: its own sample and blocks.
        traits_ = shown_.Traits();
        SampleText->setText(PrintableCharacters(shown_));
        ListBlocks();
    }
    Sample->ShowFont();
    Table->ShowFont();
    FitSampleArea();
}

void FontWindow::ShowCurrent(int code) {
    Table->ShowCurrent(code);
    if (traits_.codePoints) {
        // The block list names the current glyph's block.
        const int block = BlockBox->findText(QString::fromStdString(BlockName(code)));
        if (block >= 0) BlockBox->setCurrentIndex(block);
    }
    // The current code stays in view, wherever it was chosen.
    const QRect cell = Table->CodeRect(code);
    // The margins are half the cell on each side of its centre, so the whole cell comes into view;
    // for one of 20 x 24 they are 10 and 12. Nothing scrolls when it is in view already.
    TableArea->ensureVisible(cell.center().x(), cell.center().y(), cell.width() / 2,
                             cell.height() / 2);
}

}  // namespace dotsmith::ui
