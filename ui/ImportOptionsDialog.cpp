#include "ImportOptionsDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <new>

#include "fontimport/CodePage.h"
#include "fontimport/FontDocument.h"
#include "fontimport/FontImport.h"
#include "fontimport/ImportInto.h"
#include "fontimport/NewFont.h"
#include "formats/gfx/GfxExport.h"
#include "formats/source/StatedFont.h"
#include "imagemap/CodeList.h"
#include "ui/EditorWords.h"
#include "ui/GlyphPainter.h"

namespace dotsmith::ui {

namespace {

constexpr int kDefaultPixelSize = 16;
constexpr int kPreviewZoom = 3;

// The glyphs of a font as it is that would come in, a sentence a line.
QStringList GlyphsSummary(const DocumentRead& read) {
    const UnicodeFont& font = read.font;
    QStringList lines;
    int width = 0, height = 0;
    for (const auto& [codePoint, glyph] : font.Glyphs()) {
        width = std::max(width, glyph.width);
        height = std::max(height, glyph.height);
    }
    lines << QStringLiteral("Will import %1, each at its own size, up to %2 x %3 dots.")
                 .arg(QString::fromStdString(CharacterCount(font.Size())))
                 .arg(width)
                 .arg(height);
    if (!read.missing.Empty())
        lines
            << QStringLiteral("No glyph: %1").arg(QString::fromStdString(SpansNamed(read.missing)));
    if (!read.unrenderable.Empty())
        lines << QStringLiteral("Not rendered: %1")
                     .arg(QString::fromStdString(SpansNamed(read.unrenderable)));
    for (const std::string& warning : read.warnings) lines << QString::fromStdString(warning);
    return lines;
}

}  // namespace

ImportPreview::ImportPreview(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(kPreviewZoom * kMaxRows + 8);
}

void ImportPreview::Show(const FontMap* font) {
    font_ = font;
    // As wide as every glyph that would come in; the scroll area shows a part.
    resize(sizeHint());
    update();
}

int ImportPreview::Step() const {
    return (font_ ? font_->CharWidth() : kMaxColumns) * kPreviewZoom + 8;
}

int ImportPreview::Count() const {
    return font_ ? font_->LastChar() - font_->FirstChar() + 1 : 0;
}

QSize ImportPreview::sizeHint() const {
    return {std::max(kGlyphs, Count()) * Step() + 8,
            (font_ ? font_->CharHeight() : kMaxRows) * kPreviewZoom + 8};
}

void ImportPreview::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, Qt::white);
    if (!font_) return;
    const int step = Step();
    // Only the glyphs in view.
    const int first = std::max(0, (area.left() - 4) / step);
    const int last = std::min(Count() - 1, (area.right() - 4) / step);
    for (int i = first; i <= last; ++i) {
        const QPoint origin(4 + i * step, 4);
        painter.setPen(QColor(0xD0, 0xD0, 0xD0));
        painter.drawRect(
            QRect(origin, QSize(font_->CharWidth(), font_->CharHeight()) * kPreviewZoom)
                .adjusted(-1, -1, 0, 0));
        PaintGlyph(painter, *font_, font_->FirstChar() + i, origin, kPreviewZoom, GlyphLook::Dots,
                   area);
    }
}

ImportOptionsDialog::ImportOptionsDialog(const std::string& data, const QString& name,
                                         const FontMap& current, QWidget* parent,
                                         ImportTarget target)
    : QDialog(parent), data_(data), current_(current), target_(target) {
    setWindowTitle(tr("Import Font"));
    const bool outline = IsOutlineFont(data);

    PixelSize = new QSpinBox;
    PixelSize->setRange(1, kLargestPixelSize);
    PixelSize->setValue(kDefaultPixelSize);
    PixelSize->setEnabled(outline);
    FittedCell = new QRadioButton(tr("&Fitted to the characters' dots"));
    CurrentCell = new QRadioButton(
        tr("The &current cell, %1 × %2").arg(current.CharWidth()).arg(current.CharHeight()));
    FittedCell->setChecked(true);
    IntoCurrent =
        new QCheckBox(tr("&Into the current font, keeping its cell, range and other "
                         "characters"));
    BaselineGiven = new QCheckBox(tr("&Row on the baseline:"));
    BaselineRow = new QSpinBox;
    BaselineRow->setRange(0, kMaxRows - 1);
    BaselineRow->setEnabled(false);
    Range = new QLineEdit(QStringLiteral("%1-%2").arg(current.FirstChar()).arg(current.LastChar()));
    CodePage = new QComboBox;
    CodePage->addItem(QStringLiteral("Unicode"));  // the first: no code page
    for (const std::string& page : CodePageNames()) CodePage->addItem(QString::fromStdString(page));

    Bytes = new QGroupBox(tr("Read as glyphs of &bytes (arrays and raw files)"));
    Bytes->setCheckable(true);
    Bytes->setChecked(false);
    ByteWidth = new QSpinBox;
    ByteHeight = new QSpinBox;
    for (QSpinBox* size : {ByteWidth, ByteHeight}) size->setRange(kMinSize, kMaxSize);
    ByteWidth->setValue(current.CharWidth());
    ByteHeight->setValue(current.CharHeight());
    ByteLayout = new QComboBox;
    for (const Layout layout : {Layout::Columns, Layout::Rows, Layout::Pages})
        ByteLayout->addItem(QString::fromLatin1(LayoutName(layout)));
    BitOrder = new QComboBox;
    for (const dotsmith::BitOrder order : {dotsmith::BitOrder::Msb, dotsmith::BitOrder::Lsb})
        BitOrder->addItem(QString::fromLatin1(BitOrderName(order)));
    FirstCode = new QSpinBox;
    FirstCode->setRange(kMinCode, kMaxCode);
    FirstCode->setValue(current.FirstChar());
    Offset = new QSpinBox;
    Offset->setRange(0, std::numeric_limits<int>::max());
    auto* bytesForm = new QFormLayout(Bytes);
    auto* cell = new QHBoxLayout;
    cell->addWidget(ByteWidth);
    cell->addWidget(new QLabel(QStringLiteral("×")));
    cell->addWidget(ByteHeight);
    bytesForm->addRow(tr("Cell:"), cell);
    bytesForm->addRow(tr("Layout:"), ByteLayout);
    bytesForm->addRow(tr("Bit order:"), BitOrder);
    bytesForm->addRow(tr("First code:"), FirstCode);
    bytesForm->addRow(tr("Offset (raw bytes):"), Offset);

    Message = new QLabel;
    Message->setWordWrap(true);
    Preview = new ImportPreview;
    GlyphsPreview = new GlyphStrip(current);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto* form = new QFormLayout;
    form->addRow(tr("File:"), new QLabel(name));
    form->addRow(tr("&Pixel size:"), PixelSize);
    auto* cells = new QVBoxLayout;
    cells->addWidget(FittedCell);
    cells->addWidget(CurrentCell);
    form->addRow(tr("Cell:"), cells);
    form->addRow(QString(), IntoCurrent);
    auto* baseline = new QHBoxLayout;
    baseline->addWidget(BaselineGiven);
    baseline->addWidget(BaselineRow);
    form->addRow(tr("Baseline:"), baseline);
    form->addRow(tr("R&ange:"), Range);
    form->addRow(tr("Code &page:"), CodePage);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Bytes);
    PreviewArea = new QScrollArea;
    const bool asItIs = target_ == ImportTarget::FontAsIs;
    PreviewArea->setWidget(asItIs ? static_cast<QWidget*>(GlyphsPreview) : Preview);
    (asItIs ? static_cast<QWidget*>(Preview) : GlyphsPreview)->setParent(this);
    (asItIs ? static_cast<QWidget*>(Preview) : GlyphsPreview)->hide();
    PreviewArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PreviewArea->setMinimumHeight(kPreviewZoom * kMaxRows + 8 +
                                  PreviewArea->horizontalScrollBar()->sizeHint().height() + 4);
    layout->addWidget(PreviewArea);
    layout->addWidget(Message);
    layout->addWidget(Buttons);

    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(BaselineGiven, &QCheckBox::toggled, BaselineRow, &QWidget::setEnabled);
    // Into the current font, the glyphs take its cell.
    connect(IntoCurrent, &QCheckBox::toggled, this, [this](bool into) {
        FittedCell->setEnabled(!into);
        CurrentCell->setEnabled(!into);
    });
    for (QSpinBox* spin : {PixelSize, BaselineRow, ByteWidth, ByteHeight, FirstCode, Offset})
        connect(spin, &QSpinBox::valueChanged, this, &ImportOptionsDialog::Update);
    for (QComboBox* box : {CodePage, ByteLayout, BitOrder})
        connect(box, &QComboBox::currentIndexChanged, this, &ImportOptionsDialog::Update);
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(FittedCell), static_cast<QAbstractButton*>(CurrentCell),
          static_cast<QAbstractButton*>(BaselineGiven), static_cast<QAbstractButton*>(IntoCurrent)})
        connect(button, &QAbstractButton::toggled, this, &ImportOptionsDialog::Update);
    connect(Bytes, &QGroupBox::toggled, this, &ImportOptionsDialog::Update);
    connect(Range, &QLineEdit::textChanged, this, &ImportOptionsDialog::Update);
    if (asItIs) {
        // Each glyph keeps its own size and place: no cell, baseline or code page to choose.
        for (QWidget* choice :
             {static_cast<QWidget*>(FittedCell), static_cast<QWidget*>(CurrentCell),
              static_cast<QWidget*>(IntoCurrent), static_cast<QWidget*>(BaselineGiven),
              static_cast<QWidget*>(BaselineRow), static_cast<QWidget*>(CodePage),
              static_cast<QWidget*>(Bytes)}) {
            choice->hide();
            if (QWidget* label = form->labelForField(choice)) label->hide();
        }
        for (QLayout* row : {static_cast<QLayout*>(cells), static_cast<QLayout*>(baseline)})
            if (QWidget* label = form->labelForField(row)) label->hide();
        Range->setText(QStringLiteral("U+0020-U+007E"));
    }
    Update();
}

ImportOptions ImportOptionsDialog::Options() const {
    ImportOptions options;
    std::string error;
    const auto codes = ParseCodeList(Range->text().toStdString(), error);
    if (codes) {
        options.codes = *codes;
        options.first = codes->front();
        options.last = codes->back();
        options.rangeText = WriteCodeList(*codes);  // as spans, however it was typed
    } else {
        options.first = current_.FirstChar();
        options.last = current_.LastChar();
    }
    if (CodePage->currentIndex() > 0) options.encoding = CodePage->currentText().toStdString();
    if (PixelSize->isEnabled()) options.pixelSize = PixelSize->value();
    if (CurrentCell->isChecked()) {
        options.cellWidth = current_.CharWidth();
        options.cellHeight = current_.CharHeight();
    }
    if (BaselineGiven->isChecked()) options.baselineRow = BaselineRow->value();
    if (Bytes->isChecked()) {
        options.bytes = dotsmith::ByteLayout{ByteWidth->value(),
                                             ByteHeight->value(),
                                             *LayoutNamed(ByteLayout->currentText().toStdString()),
                                             *BitOrderNamed(BitOrder->currentText().toStdString()),
                                             FirstCode->value(),
                                             {}};
        if (Offset->value() > 0) options.offset = Offset->value();
    }
    return options;
}

ImportReport ImportOptionsDialog::Apply(FontMap& font) const {
    if (!IntoCurrent->isChecked()) return ImportFontData(data_, Options(), font);
    std::string why;
    const int baseline =
        BaselineGiven->isChecked() ? BaselineRow->value() : DefaultBaselineRow(font, why);
    return ImportInto(data_, Options(), font, baseline);
}

void ImportOptionsDialog::UpdateGlyphs() {
    std::string rangeError;
    const std::optional<CodeSpans> characters =
        ParseCharacterList(Range->text().toStdString(), rangeError);
    GlyphsPreview->Show(nullptr);  // before the font it shows goes
    try {
        DocumentOptions options;
        if (characters) options.codePoints = *characters;
        if (PixelSize->isEnabled()) options.pixelSize = PixelSize->value();
        glyphs_ = characters ? ReadFontDocument(data_, options) : DocumentRead();
        if (characters && glyphs_.error.empty()) {
            glyphs_.font = ChosenGlyphs(glyphs_.font, *characters);
            if (glyphs_.font.Size() == 0)
                glyphs_.error = "the font has no glyph for " + SpansNamed(*characters);
        }
    } catch (const std::bad_alloc&) {
        glyphs_ = DocumentRead();
        glyphs_.error = "there is not enough memory to read it";
    }
    if (!characters) glyphs_.error = rangeError;
    report_ = ImportReport();
    report_.error = glyphs_.error;
    Message->setText(!characters ? tr("Range: %1").arg(QString::fromStdString(rangeError))
                     : glyphs_.error.empty() ? GlyphsSummary(glyphs_).join(QLatin1Char('\n'))
                                             : InEditorWords(glyphs_.error));
    GlyphsPreview->Show(glyphs_.error.empty() ? &glyphs_.font : nullptr);
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(glyphs_.error.empty());
}

void ImportOptionsDialog::Update() {
    if (target_ == ImportTarget::FontAsIs) return UpdateGlyphs();
    std::string rangeError;
    const bool rangeOk = ParseCodeList(Range->text().toStdString(), rangeError).has_value();
    // Run on each change of a choice, within the dialog's own events, where
    // nothing thrown may go: too much to read is a refusal like any other.
    try {
        result_ = std::make_unique<FontMap>(current_);
        report_ = Apply(*result_);
    } catch (const std::bad_alloc&) {
        report_ = ImportReport();
        report_.error = "there is not enough memory to read it";
    }
    QString text;
    if (!rangeOk) {
        text = tr("Range: %1").arg(QString::fromStdString(rangeError));
        report_.error = rangeError;
    } else if (!report_.error.empty()) {
        // The choices live in this dialog, not on a command line.
        text = InEditorWords(report_.error);
        if (report_.beyondImageMap)
            text += tr("\n\nA font as it is takes glyphs of up to %1 × %1 dots: make one with "
                       "New Font (Ctrl+Shift+N) and import into it.")
                        .arg(kLargestGlyphSide);
    } else {
        QStringList lines;
        for (const std::string& line : ImportSummary(report_, false))
            lines << QString::fromStdString(line);
        text = lines.join(QLatin1Char('\n'));
    }
    Message->setText(text);
    Preview->Show(report_.error.empty() ? result_.get() : nullptr);
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(report_.error.empty());
}

}  // namespace dotsmith::ui
