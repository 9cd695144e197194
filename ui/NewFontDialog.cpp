/*
 * Lets the user describe a new font by its cell, line, characters and glyph source, and makes that
 * font while the dialog is still open, so that the preview and the summary show the result. A
 * change in a field leads to Update, which collects the fields through Characters and Choices,
 * calls MakeNewFont and keeps the outcome in made_. An error takes the place of the summary and
 * disables OK. For the height, ascent and descent, KeepLine runs first, so Update sees numbers
 * that agree. Files named in the fields go through Read, which remembers the last one by name.
 */
#include "NewFontDialog.h"

#include <QButtonGroup>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>
#include <new>

#include "fontimport/CodePage.h"
#include "fontimport/FontFile.h"
#include "fontimport/FontImport.h"
#include "fontimport/TextCodes.h"
#include "ui/EditorWords.h"

namespace dotsmith::ui {

namespace {

const QString kTextFilter =
    QStringLiteral("Text and Source (*.txt *.c *.h *.cpp *.hpp *.ino)|*.txt|All Files (*.*)|*.*");
const QString kFontFilter = QStringLiteral(
    "Fonts (*.ttf *.otf *.ttc *.bdf *.pcf *.pcf.gz *.hex)|*.ttf|All Files (*.*)|*.*");

QSpinBox* Spin(int low, int high, int value) {
    auto* spin = new QSpinBox;
    // The range comes before the value, because a new spin box stops at 99 and would cut a larger
    // start value down.
    spin->setRange(low, high);
    spin->setValue(value);
    return spin;
}

// A label whose key goes to the field beside it.
QLabel* Labelled(const QString& text, QWidget* field) {
    auto* label = new QLabel(text);
    label->setBuddy(field);
    return label;
}

// A line edit and its Browse button side by side.
QHBoxLayout* FileRow(QLineEdit* name, QPushButton* browse) {
    auto* row = new QHBoxLayout;
    row->addWidget(name, 1);
    row->addWidget(browse);
    return row;
}

}  // namespace

NewFontDialog::NewFontDialog(const FontMap& colours, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      CharactersDialog(TFileDialogKind::Open, this, dialogs),
      FontDialog(TFileDialogKind::Open, this, dialogs) {
    setWindowTitle(tr("New Font"));
    const NewFontChoices start;
    // The part of the cell above the baseline, kept as a fraction so that KeepLine can apply it to
    // another height.
    ascentShare_ = static_cast<double>(start.ascent) / start.height;
    CellWidth = Spin(1, kLargestGlyphSide, start.width);
    CellHeight = Spin(1, kLargestGlyphSide, start.height);
    Ascent = Spin(1, kLargestGlyphSide, start.ascent);
    // One less than the largest side, since the ascent takes at least one row. KeepLine narrows
    // both maximums to the actual height at the first change of height, ascent or descent.
    Descent = Spin(0, kLargestGlyphSide - 1, start.descent);
    ListedCharacters = new QRadioButton(tr("&Listed:"));
    CharacterList = new QLineEdit(QStringLiteral("U+0020-U+007E"));
    CharacterList->setPlaceholderText(tr("0-9, A-Z, U+0410-U+044F"));
    CodePageCharacters = new QRadioButton(tr("A code &page's 256:"));
    CodePage = new QComboBox;
    for (const std::string& page : CodePageNames()) CodePage->addItem(QString::fromStdString(page));
    FileCharacters = new QRadioButton(tr("Those of a text or &source file:"));
    CharactersFile = new QLineEdit;
    ChooseCharactersFile = new QPushButton(tr("Browse…"));
    ListedCharacters->setChecked(true);
    // Two choices, each of its own buttons.
    auto* characterChoice = new QButtonGroup(this);
    // Radio buttons under one parent exclude each other by default, so without separate groups
    // choosing Empty would clear the choice of characters.
    for (QRadioButton* button : {ListedCharacters, CodePageCharacters, FileCharacters})
        characterChoice->addButton(button);
    EmptyGlyphs = new QRadioButton(tr("&Empty"));
    DrawnGlyphs = new QRadioButton(tr("&Drawn from a font file:"));
    EmptyGlyphs->setChecked(true);
    auto* glyphChoice = new QButtonGroup(this);
    for (QRadioButton* button : {EmptyGlyphs, DrawnGlyphs}) glyphChoice->addButton(button);
    FontFile = new QLineEdit;
    ChooseFontFile = new QPushButton(tr("Bro&wse…"));
    PixelSize = Spin(1, kLargestPixelSize, start.pixelSize);
    Preview = new GlyphStrip(colours);
    PreviewArea = new QScrollArea;
    PreviewArea->setWidget(Preview);
    PreviewArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The horizontal scroll bar takes its height from the area, and with the vertical bar off the
    // rows it covered could not be scrolled to by a bar, so its height is added.
    PreviewArea->setMinimumHeight(128 + PreviewArea->horizontalScrollBar()->sizeHint().height());
    Message = new QLabel;
    Message->setWordWrap(true);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto* cell = new QHBoxLayout;
    cell->addWidget(CellWidth);
    cell->addWidget(new QLabel(QStringLiteral("×")));
    cell->addWidget(CellHeight);
    cell->addWidget(new QLabel(tr("dots, up to %1 × %1").arg(kLargestGlyphSide)), 1);
    auto* line = new QHBoxLayout;
    line->addWidget(Labelled(tr("&Ascent:"), Ascent));
    line->addWidget(Ascent);
    line->addWidget(Labelled(tr("Desce&nt:"), Descent));
    line->addWidget(Descent);
    line->addStretch(1);
    auto* characters = new QGridLayout;
    characters->addWidget(ListedCharacters, 0, 0);
    characters->addWidget(CharacterList, 0, 1);
    characters->addWidget(CodePageCharacters, 1, 0);
    characters->addWidget(CodePage, 1, 1);
    characters->addWidget(FileCharacters, 2, 0);
    characters->addLayout(FileRow(CharactersFile, ChooseCharactersFile), 2, 1);
    auto* glyphs = new QGridLayout;
    glyphs->addWidget(EmptyGlyphs, 0, 0);
    glyphs->addWidget(DrawnGlyphs, 1, 0);
    glyphs->addLayout(FileRow(FontFile, ChooseFontFile), 1, 1);
    auto* size = new QHBoxLayout;
    size->addWidget(Labelled(tr("Pi&xel size:"), PixelSize));
    size->addWidget(PixelSize);
    size->addStretch(1);
    glyphs->addLayout(size, 2, 1);
    auto* form = new QFormLayout;
    form->addRow(tr("Cell:"), cell);
    form->addRow(tr("Line:"), line);
    form->addRow(tr("Characters:"), characters);
    form->addRow(tr("Glyphs:"), glyphs);
    auto* layout = new QVBoxLayout(this);
    // Adding the form to the dialog's own layout makes the dialog the parent, and so the owner, of
    // the widgets created above without one.
    layout->addLayout(form);
    layout->addWidget(PreviewArea);
    layout->addWidget(Message);
    layout->addWidget(Buttons);
    CharactersDialog.Title = tr("Characters of a File");
    CharactersDialog.Filter = kTextFilter;
    CharactersDialog.Options = ofFileMustExist;
    FontDialog.Title = tr("Draw from a Font File");
    FontDialog.Filter = kFontFilter;
    FontDialog.Options = ofFileMustExist;

    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected before Update, because Qt calls slots in the order they were connected: Update
    // must find the ascent, descent and pixel size already adjusted.
    for (QSpinBox* spin : {CellHeight, Ascent, Descent})
        connect(spin, &QSpinBox::valueChanged, this, [this, spin] { KeepLine(spin); });
    // From the first change made here, the pixel size no longer follows the cell height. KeepLine
    // blocks this signal when it sets the size itself, or its own change would count as the
    // user's.
    connect(PixelSize, &QSpinBox::valueChanged, this, [this] { pixelSizeChosen_ = true; });
    for (QSpinBox* spin : {CellWidth, CellHeight, Ascent, Descent, PixelSize})
        connect(spin, &QSpinBox::valueChanged, this, &NewFontDialog::Update);
    for (QRadioButton* button :
         {ListedCharacters, CodePageCharacters, FileCharacters, EmptyGlyphs, DrawnGlyphs})
        connect(button, &QRadioButton::toggled, this, &NewFontDialog::Update);
    // textChanged also fires for setText, so a name put in by a Browse button updates the font
    // just as typing does.
    for (QLineEdit* edit : {CharacterList, CharactersFile, FontFile})
        connect(edit, &QLineEdit::textChanged, this, &NewFontDialog::Update);
    connect(CodePage, &QComboBox::currentIndexChanged, this, &NewFontDialog::Update);
    // Choosing a file chooses what it is for.
    connect(ChooseCharactersFile, &QPushButton::clicked, this, [this] {
        CharactersDialog.FileName = CharactersFile->text();
        if (!CharactersDialog.Execute()) return;
        // Needed here because setText does not emit textEdited, the signal that selects the choice
        // when the user types. A cancelled dialog returns earlier and leaves choice and name as
        // they were.
        FileCharacters->setChecked(true);
        CharactersFile->setText(CharactersDialog.FileName);
    });
    connect(ChooseFontFile, &QPushButton::clicked, this, [this] {
        FontDialog.FileName = FontFile->text();
        if (!FontDialog.Execute()) return;
        DrawnGlyphs->setChecked(true);
        FontFile->setText(FontDialog.FileName);
    });
    // Typing into a choice's field chooses it.
    const auto choosing = [](QLineEdit* edit, QRadioButton* choice) {
        QObject::connect(edit, &QLineEdit::textEdited, choice,
                         [choice] { choice->setChecked(true); });
    };
    choosing(CharacterList, ListedCharacters);
    choosing(CharactersFile, FileCharacters);
    choosing(FontFile, DrawnGlyphs);
    // activated comes from the user alone, and also when the same page is picked again, so that
    // pick still selects the choice.
    connect(CodePage, &QComboBox::activated, CodePageCharacters,
            [this] { CodePageCharacters->setChecked(true); });
    // Nothing has been signalled since the connections were made, so this first call fills the
    // message and preview and sets the state of OK and the pixel size.
    Update();
}

// Works through the spin boxes' signals: the new height scales the ascent in KeepLine, and the
// pixel size follows unless it was already chosen. Values outside the range are clamped by the
// boxes.
void NewFontDialog::StartWithCell(int width, int height) {
    CellWidth->setValue(width);
    CellHeight->setValue(height);
}

// Restores ascent + descent = height after one of the three changed. A new height keeps the
// ascent's share, a new descent sets the ascent, and a new ascent sets the descent. With height
// 16, a descent of 4 gives ascent 12 and share 0.75; height 24 then gives 18 and 6.
void NewFontDialog::KeepLine(QSpinBox* changed) {
    // Lowering a maximum can change a value as well, so the signals are blocked before that.
    // Otherwise KeepLine would call itself and Update would run on half-adjusted numbers.
    const QSignalBlocker ascent(Ascent), descent(Descent), pixels(PixelSize);
    const int height = CellHeight->value();
    Ascent->setMaximum(height);
    Descent->setMaximum(height - 1);
    if (changed == CellHeight) {
        // A small share can round to 0, as 0.1 of height 2 does; the box's minimum of 1 then holds
        // and the descent becomes 1.
        Ascent->setValue(static_cast<int>(std::lround(ascentShare_ * height)));
        if (!pixelSizeChosen_) PixelSize->setValue(height);
    } else if (changed == Descent) {
        Ascent->setValue(height - Descent->value());
    }
    Descent->setValue(height - Ascent->value());
    // A change of height leaves the share alone, so rounding does not build up. Share 0.8 gives 13
    // at height 16, 6 at height 8 and 13 again at 16; recomputed each time it would give 13, 7 and
    // 14.
    if (changed != CellHeight) ascentShare_ = static_cast<double>(Ascent->value()) / height;
}

const NewFontDialog::ReadFile& NewFontDialog::Read(ReadFile& file, const QString& name,
                                                   bool characters) const {
    // Update runs at every keystroke in any field, so an unchanged name is answered from memory, a
    // failed read included. A file altered on disk is therefore not read again until the name
    // changes.
    if (file.name == name) return file;
    file.name = name;
    const std::string path = QFile::encodeName(name).toStdString();
    if (characters) {
        // Qualified because the dialog's line edit of the same name hides the type.
        dotsmith::CharactersFile read = ReadCharactersFile(path);
        file.bytes = std::move(read.text);
        file.error = std::move(read.error);
    } else {
        FontBytes read = ReadFontFile(path);
        file.bytes = std::move(read.data);
        file.error = std::move(read.error);
    }
    // Choices takes the bytes without looking at the error, so a failed read must leave none
    // behind.
    if (!file.error.empty()) file.bytes.clear();
    return file;
}

// Gives the characters of the selected choice, or nothing with the reason in error. The file
// choice needs no test of its own: the button group keeps one of the three checked.
std::optional<CodeSpans> NewFontDialog::Characters(std::string& error) const {
    if (ListedCharacters->isChecked()) {
        const auto characters = ParseCharacterList(CharacterList->text().toStdString(), error);
        if (!characters) error = tr("Characters: ").toStdString() + error;
        return characters;
    }
    if (CodePageCharacters->isChecked()) {
        // Qualified because the radio button of the same name hides the function.
        const auto characters = dotsmith::CodePageCharacters(CodePage->currentText().toStdString());
        if (!characters) error = "iconv does not know " + CodePage->currentText().toStdString();
        return characters;
    }
    if (CharactersFile->text().isEmpty()) {
        error = tr("Choose the text or source file whose characters the font holds.").toStdString();
        return std::nullopt;
    }
    const ReadFile& file = Read(characters_, CharactersFile->text(), true);
    if (!file.error.empty()) {
        error = CharactersFile->text().toStdString() + ": " + file.error;
        return std::nullopt;
    }
    const auto characters = CharactersOfText(file.bytes);
    if (!characters)
        error = CharactersFile->text().toStdString() +
                ": the text is not UTF-8: " + Utf8Fault(file.bytes);
    return characters;
}

NewFontChoices NewFontDialog::Choices() const {
    NewFontChoices choices;  // its characters are none while the list is wrong
    choices.width = CellWidth->value();
    choices.height = CellHeight->value();
    choices.ascent = Ascent->value();
    choices.descent = Descent->value();
    std::string error;
    choices.characters = Characters(error).value_or(CodeSpans());
    // Without a font file, or with one that could not be read, drawnFrom holds no bytes; the error
    // itself is reported by Update, not here.
    if (DrawnGlyphs->isChecked() && !FontFile->text().isEmpty())
        choices.drawnFrom = Read(font_, FontFile->text(), false).bytes;
    choices.pixelSize = PixelSize->value();
    return choices;
}

void NewFontDialog::Update() {
    PixelSize->setEnabled(DrawnGlyphs->isChecked());
    std::string error;
    const bool chosen = Characters(error).has_value();
    // The font file is looked at only once the characters are right, so the message names one
    // problem at a time, the characters' first.
    if (chosen && DrawnGlyphs->isChecked()) {
        if (FontFile->text().isEmpty())
            error = tr("Choose the font file the glyphs are drawn from.").toStdString();
        else if (const ReadFile& file = Read(font_, FontFile->text(), false); !file.error.empty())
            error = FontFile->text().toStdString() + ": " + file.error;
    }
    Preview->Show(nullptr);  // before the font it shows goes
    const NewFontChoices choices = Choices();
    // Run on each change of a choice, within the dialog's own events, where
    // nothing thrown may go: too much to make is a refusal like any other.
    try {
        // With an error already known nothing is made, and the result carries just that message,
        // so the lines below treat both kinds of failure alike.
        made_ = error.empty() ? MakeNewFont(choices) : NewFont{error, {}, {}, {}, {}};
    } catch (const std::bad_alloc&) {
        made_ = NewFont{"there is not enough memory to make it", {}, {}, {}, {}};
    }
    QStringList lines;
    if (made_.error.empty())
        for (const std::string& line : NewFontSummary(made_, choices))
            lines << QString::fromStdString(line);
    else
        lines << InEditorWords(made_.error);
    Message->setText(lines.join(QLatin1Char('\n')));
    // The preview gets a pointer into made_, not a font of its own, so made_ has to keep this font
    // for as long as it is shown.
    Preview->Show(made_.error.empty() ? &made_.font : nullptr);
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(made_.error.empty());
}

}  // namespace dotsmith::ui
