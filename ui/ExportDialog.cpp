/*
 * Turns a form into the choices of an export and shows their result before anything is saved.
 * Start fills the widgets from remembered settings, Settings reads them back as the command line
 * would state them, and Update exports those into outcome_ and refreshes the size, messages,
 * preview and command. ShowCommand is the cheaper refresh, which reuses the last outcome_ and so
 * must follow an Update. What a format takes is asked of Offers in two places, once to show rows
 * and once to read them, and the two must agree.
 */
#include "ExportDialog.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPixmap>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "fontimport/CodePage.h"
#include "formats/Formats.h"
#include "ui/toolkit/FileDialog.h"
#include "ui/toolkit/UserDialogs.h"

namespace dotsmith::ui {

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

std::string Std(const QString& text) {
    return text.toStdString();
}

// The file's first lines; of bytes, their first rows in hexadecimal.
QString PreviewOf(const std::string& text, bool binary) {
    // The line count is raised only while text remains, so both loops stop at the end of the text
    // or after kPreviewLines, whichever comes first.
    QString preview;
    int lines = 0;
    if (!binary) {
        std::size_t at = 0;
        while (at < text.size() && lines++ < ExportDialog::kPreviewLines) {
            // With no further newline find gives npos, which min turns into the end of the text.
            // For "a\nb" the first line ends at 1 and the second runs from 2 to 3; at then becomes
            // 4 and the loop ends. A final newline adds no empty line.
            const std::size_t end = std::min(text.find('\n', at), text.size());
            preview += QString::fromUtf8(text.data() + at, static_cast<qsizetype>(end - at)) + '\n';
            at = end + 1;
        }
        return preview;
    }
    // Sixteen bytes a row, so 40 rows show at most the first 640 bytes.
    constexpr std::size_t kRow = 16;
    for (std::size_t at = 0; at < text.size() && lines++ < ExportDialog::kPreviewLines;
         at += kRow) {
        QStringList bytes;
        // The last row may be short, hence the min. The cast to unsigned char keeps a byte such as
        // 0xFF from being widened as a negative number where char is signed; padding to two digits
        // prints 10 as "0a".
        for (std::size_t i = at; i < std::min(at + kRow, text.size()); ++i)
            bytes << QStringLiteral("%1").arg(static_cast<unsigned char>(text[i]), 2, 16,
                                              QLatin1Char('0'));
        preview += bytes.join(' ') + '\n';
    }
    return preview;
}

// What a grey font refused by a format of one bit can do: go to one bit as
// the user chooses, or to a format that holds its levels.
QString GreyWayOut() {
    // Collected from the table of formats, so a format added there with its grey flag set is named
    // here without a change.
    QStringList grey;
    for (const ExportFormat& format : ExportFormats())
        if (format.grey) grey << Text(format.name);
    return ExportDialog::tr(
               "Font Depth... (in the glyph editor's Edit menu) takes the font to "
               "one bit by a threshold, previewed; or choose a format of grey "
               "levels: %1.")
        .arg(grey.join(QStringLiteral(", ")));
}

}  // namespace

ExportDialog::ExportDialog(const UnicodeFont& font, const FontMap* imageMap,
                           const ExportSettings& start, bool modified, UserDialogs& dialogs,
                           QWidget* parent)
    : QDialog(parent),
      font_(font),
      imageMap_(imageMap),
      source_(start.choices.source),
      modified_(modified),
      dialogs_(dialogs) {
    setWindowTitle(tr("Export"));
    // The item's text is for reading; its data is the format's name, which FindExportFormat looks
    // up. The lookups below use the result unchecked, which holds because the items come from the
    // same table.
    Format = new QComboBox;
    for (const ExportFormat& format : ExportFormats())
        Format->addItem(Text(format.name + ": " + format.help), Text(format.name));
    Output = new QLineEdit;
    Browse = new QPushButton(tr("Browse..."));
    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(Output, 1);
    outputRow->addWidget(Browse);

    Name = new QLineEdit;
    // The placeholders show what an empty field stands for, and Settings passes an empty field on
    // as no option at all.
    Name->setPlaceholderText(Text(NameFromFile(source_)));
    Label = new QLineEdit;
    Label->setPlaceholderText(QStringLiteral("FONT"));
    Layout = new QComboBox;
    Layout->addItem(tr("Columns, left to right, the bottom row in bit 0"), "columns");
    Layout->addItem(tr("Rows, top to bottom"), "rows");
    Layout->addItem(tr("Pages of 8 rows, the top row in bit 0"), "pages");
    BitOrder = new QComboBox;
    BitOrder->addItem(tr("Most significant bit first"), "msb");
    BitOrder->addItem(tr("Least significant bit first"), "lsb");
    Header = new QLineEdit;
    Header->setPlaceholderText(tr("none"));
    Progmem = new QCheckBox(tr("In AVR program memory (PROGMEM)"));
    Widths = new QCheckBox(tr("A table of each character's width"));
    Baseline = new QSpinBox;
    // A spin box shows its special text at its minimum, so the minimum stands for "not given": -1
    // here, because row 0 is a real row, and 0 for the advance, the space and the threshold. The
    // highest row is the cell's height less one: 15 for a cell 16 dots high.
    Baseline->setRange(-1, imageMap ? imageMap->CharHeight() - 1 : 0);
    Baseline->setSpecialValueText(tr("the row the capitals stand on"));
    Advance = new QSpinBox;
    Advance->setRange(0, 255);
    Advance->setSpecialValueText(tr("each glyph its own"));
    Space = new QSpinBox;
    Space->setRange(0, 255);
    Space->setSpecialValueText(tr("the median advance"));
    Scale = new QSpinBox;
    Scale->setRange(1, 16);
    // The default comes from ExportRequest, and Settings compares with the same value, so an
    // untouched scale stays out of the command.
    Scale->setValue(ExportRequest().scale);
    Scale->setSuffix(tr(" pixels a dot"));
    Plain = new QCheckBox(tr("Cells alone, without labels or margins, for import to read back"));
    Threshold = new QSpinBox;
    Threshold->setRange(0, TopLevel(font.depth));
    Threshold->setSpecialValueText(tr("none: the levels as they are"));
    Threshold->setPrefix(tr("ink from level "));
    Bpp = new QComboBox;
    // Empty data marks the font's own depth, so Settings can tell it from the same depth chosen by
    // number, which does go into the command.
    Bpp->addItem(tr("the font's own, %n bit(s) a dot", nullptr, font.depth), QString());
    for (const int depth : {1, 2, 4, 8})
        Bpp->addItem(tr("%n bit(s) a dot", nullptr, depth), QString::number(depth));
    NoKerning = new QCheckBox(tr("No kerning: each glyph moves on by its own advance"));
    Compress = new QCheckBox(tr("Glyphs compressed (LVGL built with LV_USE_FONT_COMPRESSED)"));

    // The first string of a tuple is the option's long name. It becomes the key in optionRows_ and
    // is what ShowFormatRows passes to Offers, so it must be spelled as the options are there.
    // Check boxes carry their own text and get an empty label.
    options_ = new QFormLayout;
    options_->addRow(tr("Format:"), Format);
    options_->addRow(tr("File:"), outputRow);
    for (const auto& [option, label, widget] :
         {std::tuple{"name", tr("Name in C:"), static_cast<QWidget*>(Name)},
          std::tuple{"label", tr("PBASIC label:"), static_cast<QWidget*>(Label)},
          std::tuple{"layout", tr("Bytes:"), static_cast<QWidget*>(Layout)},
          std::tuple{"bit-order", tr("Bit order:"), static_cast<QWidget*>(BitOrder)},
          std::tuple{"header", tr("C header file:"), static_cast<QWidget*>(Header)},
          std::tuple{"progmem", QString(), static_cast<QWidget*>(Progmem)},
          std::tuple{"widths", QString(), static_cast<QWidget*>(Widths)},
          std::tuple{"baseline", tr("Baseline row:"), static_cast<QWidget*>(Baseline)},
          std::tuple{"advance", tr("Every advance:"), static_cast<QWidget*>(Advance)},
          std::tuple{"space", tr("An empty glyph's advance:"), static_cast<QWidget*>(Space)},
          std::tuple{"scale", tr("Picture:"), static_cast<QWidget*>(Scale)},
          std::tuple{"plain", QString(), static_cast<QWidget*>(Plain)},
          std::tuple{"bpp", tr("Depth:"), static_cast<QWidget*>(Bpp)},
          std::tuple{"no-kerning", QString(), static_cast<QWidget*>(NoKerning)},

          std::tuple{"compress", QString(), static_cast<QWidget*>(Compress)}}) {
        options_->addRow(label, widget);
        optionRows_[option] = widget;
    }
    // Any format takes a threshold; only a grey font has levels to choose from.
    options_->addRow(tr("One bit:"), Threshold);
    Range = new QLineEdit;
    Range->setPlaceholderText(tr("every character, or codes as 32-126,160 or U+0410-U+044F"));
    Characters = new QLineEdit;
    Characters->setPlaceholderText(tr("and the characters of a text"));
    CodePage = new QComboBox;
    // Empty data again means that no code page is passed on.
    CodePage->addItem(tr("none: codes are Unicode's"), QString());
    for (const std::string& name : CodePageNames()) CodePage->addItem(Text(name), Text(name));
    options_->addRow(tr("Characters:"), Range);
    options_->addRow(QString(), Characters);
    options_->addRow(tr("Code page:"), CodePage);

    Size = new QLabel;
    Messages = new QLabel;
    Messages->setWordWrap(true);
    Preview = new QPlainTextEdit;
    Preview->setReadOnly(true);
    Preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    Preview->setFont(QFont(QStringLiteral("monospace")));
    Picture = new QLabel;
    PicturePreview = new QScrollArea;
    PicturePreview->setWidget(Picture);
    PicturePreview->setBackgroundRole(QPalette::Dark);
    CommandLine = new QLineEdit;
    CommandLine->setReadOnly(true);
    CopyCommand = new QPushButton(tr("Copy"));
    auto* commandRow = new QHBoxLayout;
    commandRow->addWidget(CommandLine, 1);
    commandRow->addWidget(CopyCommand);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    Buttons->button(QDialogButtonBox::Ok)->setText(tr("Export"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options_);
    layout->addWidget(Size);
    layout->addWidget(Messages);
    layout->addWidget(Preview, 1);
    layout->addWidget(PicturePreview, 1);
    layout->addWidget(new QLabel(tr("The same from a build script:")));
    layout->addLayout(commandRow);
    layout->addWidget(Buttons);

    // The fields are filled before the signals are connected, so that setting them does not run an
    // export for one field after another; the single Update at the end does the work.
    Start(start);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Browse, &QPushButton::clicked, this, &ExportDialog::ChooseOutput);
    connect(CopyCommand, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(CommandLine->text()); });
    for (QComboBox* box : {Format, Layout, BitOrder, CodePage, Bpp})
        connect(box, &QComboBox::currentIndexChanged, this, &ExportDialog::Update);
    // The file's name changes only the command line, unless a C header is
    // written beside it, whose place the C file names.
    connect(Output, &QLineEdit::textChanged, this, [this] {
        // Reading the settings anew tells whether a header applies: Header may hold text while the
        // chosen format does not take one.
        if (Settings().choices.header)
            Update();
        else
            ShowCommand();
    });
    for (QLineEdit* line : {Name, Label, Header, Range, Characters})
        connect(line, &QLineEdit::textChanged, this, &ExportDialog::Update);
    for (QCheckBox* box : {Progmem, Widths, Plain, Compress})
        connect(box, &QCheckBox::toggled, this, &ExportDialog::Update);
    for (QSpinBox* box : {Baseline, Advance, Space, Scale, Threshold})
        connect(box, &QSpinBox::valueChanged, this, &ExportDialog::Update);
    Update();
}

// Puts remembered choices into the widgets. Values that no longer fit fall back instead of
// failing: an unknown format becomes u8g2, and an unknown or missing entry of the other lists
// becomes their first item.
void ExportDialog::Start(const ExportSettings& start) {
    const ExportChoices& choices = start.choices;
    const int format = Format->findData(Text(choices.format));
    // An index of -1 would leave no current format, and Settings dereferences the format it looks
    // up, so u8g2 has to stay in the table.
    Format->setCurrentIndex(format >= 0 ? format : Format->findData(QStringLiteral("u8g2")));
    Output->setText(start.output);
    Name->setText(Text(choices.name.value_or("")));
    Label->setText(Text(choices.label.value_or("")));
    // findData gives -1 for a value not in the list, and max turns that into item 0, the default.
    Layout->setCurrentIndex(std::max(0, Layout->findData(Text(choices.layout.value_or("")))));
    BitOrder->setCurrentIndex(std::max(0, BitOrder->findData(Text(choices.bitOrder.value_or("")))));
    Header->setText(Text(choices.header.value_or("")));
    Progmem->setChecked(choices.progmem);
    Widths->setChecked(choices.widths);
    // Missing text, or text that is not a whole number from 0 to 255, gives none, the value at
    // which the option counts as not given. The spin box then holds the number to its own range: a
    // baseline of 20 in a cell 16 dots high becomes 15.
    const auto number = [](const std::optional<std::string>& text, int none) {
        return text ? ParseWholeNumber(*text, 0, 255).value_or(none) : none;
    };
    Baseline->setValue(number(choices.baseline, -1));
    Advance->setValue(number(choices.advance, 0));
    Space->setValue(number(choices.space, 0));
    Scale->setValue(number(choices.scale, ExportRequest().scale));
    Plain->setChecked(choices.plain);
    Threshold->setValue(number(choices.threshold, 0));
    Bpp->setCurrentIndex(std::max(0, Bpp->findData(Text(choices.bpp.value_or("")))));
    NoKerning->setChecked(choices.noKerning);
    Compress->setChecked(choices.compress);
    Range->setText(Text(choices.characters.range.value_or("")));
    Characters->setText(Text(choices.characters.chars.value_or("")));
    CodePage->setCurrentIndex(
        std::max(0, CodePage->findData(Text(choices.characters.encoding.value_or("")))));
}

// Reads the form as the command line's choices. Options at their default are left out, which keeps
// the command short and lets Start restore the same default from their absence.
ExportSettings ExportDialog::Settings() const {
    ExportSettings settings;
    ExportChoices& choices = settings.choices;
    choices.format = Std(Format->currentData().toString());
    choices.source = source_;
    // Never null, since the current item's data is a name from the table.
    const ExportFormat& format = *FindExportFormat(choices.format);
    // An option the export does not take stays unsaid; so do those left as
    // they would be unsaid.
    const auto takes = [&](const char* option) { return Offers(format, option, imageMap_); };
    const auto text = [](const QLineEdit* line) -> std::optional<std::string> {
        if (line->text().isEmpty()) return std::nullopt;
        return Std(line->text());
    };
    if (takes("name")) choices.name = text(Name);
    if (takes("label")) choices.label = text(Label);
    const QString layout = Layout->currentData().toString();
    if (takes("layout") && layout != QStringLiteral("columns")) choices.layout = Std(layout);
    const QString order = BitOrder->currentData().toString();
    // Pages fix the order themselves, with the top row in bit 0, so an order chosen earlier for
    // another layout is not passed on.
    if (takes("bit-order") && layout != QStringLiteral("pages") && order != QStringLiteral("msb"))
        choices.bitOrder = Std(order);
    if (takes("header") && !Header->text().isEmpty()) {
        // Beside the file written unless told otherwise, wherever the command runs.
        const QString folder = QFileInfo(Output->text()).absolutePath();
        // With the output /p/out/font.c and the header ../inc/font.h, the folder is /p/out and the
        // cleaned result /p/inc/font.h. A header given with an absolute path keeps it.
        choices.header = Std(QDir::cleanPath(QDir(folder).absoluteFilePath(Header->text())));
    }
    choices.progmem = takes("progmem") && Progmem->isChecked();
    choices.widths = takes("widths") && Widths->isChecked();
    // Row 0 is a valid baseline, so the test is for 0 or more, unlike the advance and the space,
    // whose 0 means not given.
    if (takes("baseline") && Baseline->value() >= 0)
        choices.baseline = std::to_string(Baseline->value());
    if (takes("advance") && Advance->value() > 0)
        choices.advance = std::to_string(Advance->value());
    if (takes("space") && Space->value() > 0) choices.space = std::to_string(Space->value());
    if (takes("scale") && Scale->value() != ExportRequest().scale)
        choices.scale = std::to_string(Scale->value());
    choices.plain = takes("plain") && Plain->isChecked();
    // Asked of ThresholdOffered and not of takes, since the threshold depends on the font and not
    // on the format.
    if (ThresholdOffered() && Threshold->value() > 0)
        choices.threshold = std::to_string(Threshold->value());
    if (takes("bpp") && !Bpp->currentData().toString().isEmpty())
        choices.bpp = Std(Bpp->currentData().toString());
    choices.noKerning = takes("no-kerning") && NoKerning->isChecked();
    choices.compress = takes("compress") && Compress->isChecked();
    choices.characters.range = text(Range);
    choices.characters.chars = text(Characters);
    if (!CodePage->currentData().toString().isEmpty())
        choices.characters.encoding = Std(CodePage->currentData().toString());
    settings.output = Output->text();
    return settings;
}

// Hides the rows of options the format does not take. Their widgets keep their values, so going
// back to the earlier format brings them back; Settings leaves them out meanwhile by the same
// test.
void ExportDialog::ShowFormatRows() {
    const ExportFormat& format = *FindExportFormat(Std(Format->currentData().toString()));
    for (const auto& [option, widget] : optionRows_) {
        options_->setRowVisible(widget, Offers(format, option, imageMap_));
    }
    // With pages the choice has no effect, so it is greyed but stays in view.
    BitOrder->setEnabled(Layout->currentData().toString() != QStringLiteral("pages"));
    options_->setRowVisible(Threshold, ThresholdOffered());
}

// An image map is excluded whatever the depth of font_, and a font of one bit has no grey levels
// to cut.
bool ExportDialog::ThresholdOffered() const {
    return !imageMap_ && font_.depth != 1;
}

// Puts the format's name into the file's, so the proposal for one format does not replace
// another's, nor a BDF export its source: /f/big.bdf exported as bdf gives /f/big_bdf.bdf. Without
// a source the name starts with "font", in the current folder.
QString ExportDialog::ProposedOutput() const {
    const QString format = Format->currentData().toString();
    const QString extension = format == QStringLiteral("bdf")         ? QStringLiteral("bdf")
                              : format == QStringLiteral("pbasic")    ? QStringLiteral("bs2")
                              : FindExportFormat(Std(format))->binary ? QStringLiteral("bin")
                                                                      : QStringLiteral("h");
    // completeBaseName drops only the last extension, so big.v2.bdf keeps "big.v2".
    const QFileInfo source(source_.empty() ? QStringLiteral("font") : Text(source_));
    return QDir(source.absolutePath())
        .filePath(QStringLiteral("%1_%2.%3").arg(source.completeBaseName(), format, extension));
}

void ExportDialog::ChooseOutput() {
    TFileDialog dialog(TFileDialogKind::Save, this, dialogs_);
    dialog.Title = tr("Export");
    dialog.Filter = QStringLiteral("All Files (*.*)|*.*");
    dialog.Options = ofOverwritePrompt;
    dialog.FileName = Output->text();
    // Setting the text fires textChanged, which refreshes the command or, with a header, runs the
    // whole Update. Cancelling leaves the field as it was.
    if (dialog.Execute()) Output->setText(dialog.FileName);
}

void ExportDialog::Update() {
    ShowFormatRows();
    // A name the user typed is kept. Only an empty field or the last proposal is replaced, so the
    // proposal follows the format until it is edited. This comes before Settings is read, because
    // the output and the header's folder are taken from the field.
    if (Output->text().isEmpty() || Output->text() == proposed_) {
        proposed_ = ProposedOutput();
        // Without the blocker setText would fire textChanged, which with a header calls Update
        // again from inside this one.
        const QSignalBlocker quiet(Output);
        Output->setText(proposed_);
    }
    const ExportSettings settings = Settings();
    const ExportFormat& format = *FindExportFormat(settings.choices.format);
    // Kept in a member because ShowCommand and Outcome read it after this call.
    outcome_ = ExportFont(settings.choices, font_, imageMap_);
    QStringList messages;
    if (outcome_.ok()) {
        // No size is an answer too: for some choices ExportSize has none to give, and the label
        // says so.
        const auto size = ExportSize(settings.choices, font_, imageMap_);
        Size->setText(
            size ? tr("%1 bytes in the firmware").arg(*size)
                 : tr("The firmware's bytes are not counted for %1.").arg(Text(format.name)));
        for (const std::string& warning : outcome_.warnings) messages << Text(warning);
    } else {
        Size->setText(tr("Nothing can be written:"));
        messages << Text(outcome_.error);
        // Advice for a grey font that met a format of one bit; it is added to the exporter's own
        // error, which stays in first place.
        if (font_.depth != 1 && !format.grey) messages << GreyWayOut();
    }
    // The command reads the font from its file. With no file there is no command at all, while
    // with unsaved changes the command is shown but would export the older font.
    if (source_.empty())
        messages << tr("The command needs the font in a file: save it first.");
    else if (modified_)
        messages << tr("The command reads the file, which lacks the changes since it was saved.");
    Messages->setText(messages.join('\n'));
    // A picture is shown as it is drawn; any other file by its first lines.
    QImage picture;
    // Binary does not mean a picture. Bytes that do not load as PNG leave the image null, and the
    // preview then falls back to rows in hexadecimal.
    if (format.binary)
        picture.loadFromData(reinterpret_cast<const uchar*>(outcome_.text.data()),
                             static_cast<int>(outcome_.text.size()), "PNG");
    Picture->setPixmap(QPixmap::fromImage(picture));
    // The scroll area does not resize its widget by default, so the label has to take the size of
    // the new picture itself.
    Picture->adjustSize();
    PicturePreview->setVisible(!picture.isNull());
    Preview->setVisible(picture.isNull());
    Preview->setPlainText(picture.isNull() ? PreviewOf(outcome_.text, format.binary) : QString());
    ShowCommand();
}

void ExportDialog::ShowCommand() {
    const ExportSettings settings = Settings();
    // The command carries the output as it stands in the field, while the outcome behind the OK
    // button dates from the last Update. That is enough when only the file's name changed, since
    // without a header the name does not alter what is written.
    CommandLine->setText(source_.empty() ? QString()
                                         : QStringLiteral("dotsmith-cli ") +
                                               Text(ShellLine(ExportArguments(
                                                   settings.choices, Std(settings.output)))));
    // An empty file name blocks OK even when the export itself succeeds.
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(outcome_.ok() && !settings.output.isEmpty());
}

}  // namespace dotsmith::ui
