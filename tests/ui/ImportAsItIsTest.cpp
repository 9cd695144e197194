// The import dialog for a font as it is: glyphs of any size up to 255 x 255,
// previewed, and Ctrl+I bringing them in as one step; and for an image map,
// a font too large for it said in the dialog's own words.
#include <QPushButton>
#include <QTest>
#include <cstdint>
#include <memory>
#include <vector>

#include "fontimport/FontFile.h"
#include "formats/bdf/BdfDocument.h"
#include "formats/vlw/VlwFont.h"
#include "tests/support/UnicodeGlyphs.h"
#include "tests/ui/EditorUnderTest.h"
#include "tests/ui/TinyBdf.h"
#include "tests/ui/Typing.h"
#include "ui/ImportOptionsDialog.h"

using namespace dotsmith;
using namespace dotsmith::ui;

namespace {

using testing::Type;

// init looks for this file before each test and skips the test without it, even the smooth font
// one, which writes its own files.
const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// Whether the widget shows anything dark: dots, not a blank strip.
bool ShowsInk(QWidget& widget) {
    // qGray runs from 0 for black to 255 for white, so below 64 means clearly dark: pale greys do
    // not count. The first such pixel ends the search.
    const QImage picture = widget.grab().toImage();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 64) return true;
    return false;
}

}  // namespace

class ImportAsItIsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fiftySixPixelsPreviewForAFontAsItIs();
    void fiftySixPixelsIntoAnImageMapSpeakOfTheDialogsFields();
    void ctrlIBringsTheGlyphsIntoAFontAsItIsAsOneStep();
    void ctrlIBringsASmoothFontsLevelsIntoAGreyFont();

private:
    std::unique_ptr<testing::EditorUnderTest> editor;
    TMainForm* form = nullptr;
};

void ImportAsItIsTest::init() {
    // A skip here leaves editor null, and cleanup's reset does nothing on a null pointer.
    if (!QFile::exists(kDejaVu)) QSKIP("DejaVu Sans is not installed (fonts-dejavu-core)");
    editor = std::make_unique<testing::EditorUnderTest>();
    form = &editor->form;
    QVERIFY(editor->Exposed());
}

void ImportAsItIsTest::cleanup() {
    editor.reset();
}

void ImportAsItIsTest::fiftySixPixelsPreviewForAFontAsItIs() {
    const FontBytes file = ReadFontFile(QFile::encodeName(kDejaVu).toStdString());
    // Built directly, without Ctrl+I, and told by its last argument to import into a font as it
    // is. The next test leaves that argument out and gets the image map's rules.
    ImportOptionsDialog dialog(file.data, kDejaVu, form->Font(), form, ImportTarget::FontAsIs);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // "0-9" means the characters, not codes 0 to 9: the glyph of '8' is found below.
    Type(dialog.Range, "0-9");
    Type(dialog.PixelSize, "56");
    QVERIFY(dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
    QVERIFY2(dialog.Message->text().startsWith("Will import 10 characters, each at its own size"),
             qPrintable(dialog.Message->text()));
    // The dialog has two previews, and the target decides which is shown. isVisible means
    // something here because the dialog itself has been shown.
    QVERIFY(dialog.GlyphsPreview->isVisible());
    QVERIFY(!dialog.Preview->isVisible());
    QVERIFY(ShowsInk(*dialog.GlyphsPreview));
    // The glyphs as FreeType draws them at 56 px: far beyond the image map's 32 rows.
    const PlacedGlyph* eight = dialog.Glyphs().font.Glyph('8');
    QVERIFY(eight);
    QVERIFY(eight->height >= 38);
    QVERIFY(!dialog.CodePage->isVisible());  // each glyph is at its code point
}

void ImportAsItIsTest::fiftySixPixelsIntoAnImageMapSpeakOfTheDialogsFields() {
    const FontBytes file = ReadFontFile(QFile::encodeName(kDejaVu).toStdString());
    ImportOptionsDialog dialog(file.data, kDejaVu, form->Font(), form);
    // The same ten digits as above, given by their codes: '0' is 48 and '9' is 57.
    Type(dialog.Range, "48-57");
    Type(dialog.PixelSize, "56");
    // This dialog is never shown, so the test asks about enabled buttons and text, which do not
    // depend on that, and not about visibility.
    QVERIFY(!dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
    const QString said = dialog.Message->text();
    QVERIFY2(said.contains("a pixel size of ") && said.contains("the current cell clips them"),
             qPrintable(said));
    // A message written for the command line would name options with "--", which a user of the
    // dialog cannot type.
    QVERIFY2(!said.contains("--"), qPrintable(said));
    QVERIFY2(said.contains("New Font (Ctrl+Shift+N)"), qPrintable(said));
}

void ImportAsItIsTest::ctrlIBringsTheGlyphsIntoAFontAsItIsAsOneStep() {
    const QString bdf = editor->WriteFile("tiny.bdf", testing::kTinyBdf);
    editor->dialogs.Answer(bdf);
    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_O));
    FontDocument& document = form->Document();
    QVERIFY(document.HoldsGlyphs());
    // Set before the key is sent, like the file's path below. The callback's result closes the
    // dialog, true as OK and false as Cancel, so another kind of dialog or a disabled OK ends in
    // no import and the size check fails.
    editor->dialogs.AnswerDialog([](QDialog& shown) {
        auto* dialog = qobject_cast<ImportOptionsDialog*>(&shown);
        if (!dialog) return false;
        Type(dialog->Range, "0-9");
        Type(dialog->PixelSize, "56");
        return dialog->Buttons->button(QDialogButtonBox::Ok)->isEnabled();
    });
    editor->dialogs.Answer(kDejaVu);
    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_I));
    const UnicodeFont& font = document.Glyphs();
    // The BDF's two glyphs and the ten digits. The undo takes the ten away together.
    QCOMPARE(font.Size(), std::size_t{12});
    QVERIFY(font.Glyph('8') && font.Glyph('8')->height >= 38);
    QCOMPARE(font.Glyph('A')->height, 5);  // the font's own glyphs stay
    QCOMPARE(editor->dialogs.messages.size(), std::size_t{1});
    QCOMPARE(editor->dialogs.messages[0].text,
             QString("Imported 10 characters, each at its own size."));
    QCOMPARE(document.UndoStack().count(), 1);
    document.Undo();
    QCOMPARE(document.Glyphs().Size(), std::size_t{2});
}

// A TFT_eSPI smooth font imported into a font of 8 bits a dot: its glyph
// comes in level for level, as one step.
void ImportAsItIsTest::ctrlIBringsASmoothFontsLevelsIntoAGreyFont() {
    // Builds both fonts, so the glyph to be imported and the one already there differ in code and
    // levels alone.
    const auto oneGlyph = [](int code, std::vector<std::uint8_t> levels) {
        UnicodeFont font = testing::OneGreyGlyph(8, std::move(levels), code);
        font.name = "Grey";
        return font;
    };
    const QString bdf = editor->WriteFile(
        "grey.bdf",
        QByteArray::fromStdString(WriteBdfDocument(oneGlyph('A', {255, 0, 255, 9, 9, 9}))));
    editor->dialogs.Answer(bdf);
    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_O));
    FontDocument& document = form->Document();
    QVERIFY(document.HoldsGlyphs());
    QCOMPARE(document.Glyphs().depth, 8);
    // Holds pairs one level apart, 1 and 2, 127 and 128, 254 and 255, which a conversion through
    // fewer bits would merge.
    const std::vector<std::uint8_t> levels{1, 128, 255, 254, 127, 2};
    std::string error;
    const QString vlw = editor->WriteFile(
        "smooth.vlw", QByteArray::fromStdString(WriteVlw(oneGlyph('B', levels), error)));
    // Compared as text, so that a failed write shows its reason.
    QCOMPARE(QString::fromStdString(error), QString());
    editor->dialogs.AnswerDialog([](QDialog& shown) {
        auto* dialog = qobject_cast<ImportOptionsDialog*>(&shown);
        return dialog && dialog->Buttons->button(QDialogButtonBox::Ok)->isEnabled();
    });
    editor->dialogs.Answer(vlw);
    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_I));
    const UnicodeFont& font = document.Glyphs();
    QCOMPARE(font.Size(), std::size_t{2});
    QCOMPARE(font.depth, 8);
    QVERIFY(font.Glyph('B'));
    QCOMPARE(font.Glyph('B')->dots, levels);
    // The levels alone would not show a glyph that came in at the wrong height, so its place is
    // checked too.
    QCOMPARE(font.Glyph('B')->top, -1);
    QCOMPARE(font.Glyph('A')->dots, (std::vector<std::uint8_t>{255, 0, 255, 9, 9, 9}));
    QCOMPARE(document.UndoStack().count(), 1);
    document.Undo();
    QCOMPARE(document.Glyphs().Size(), std::size_t{1});
}

// The .moc include after this line holds the meta-object code of the class above and must stay
// below it.
QTEST_MAIN(ImportAsItIsTest)
#include "ImportAsItIsTest.moc"
