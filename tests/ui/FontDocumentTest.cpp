// The document on its own, of either kind of file: what each kind allows,
// the image map's glyphs as the one font model gives them, saving to the
// kind a name asks for, and what the recovery file keeps.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "fileio/ImageMapFile.h"
#include "fontimport/FontDocument.h"
#include "fontmap/FontDepth.h"
#include "formats/gfx/GfxExport.h"
#include "tests/support/Glyph.h"
#include "ui/FontDocument.h"

using namespace dotsmith;
using namespace dotsmith::ui;

// Runs the document class through its edits, undo, selection, saving and recovery, mostly as
// tables whose rows are run for an image map and for a glyph font. Each test builds a fresh
// document through the helpers, notes its step count, glyphs or frame, acts on it and compares the
// new state with what was noted. Saved files are read back from disk and turned into rows of '#'
// and '.', so that either kind can be held against the same drawings. The temporary folder is the
// one thing the tests share.
Q_DECLARE_METATYPE(dotsmith::DocumentKind)
Q_DECLARE_METATYPE(dotsmith::ui::DocumentEdit)

namespace {

// Both drawings have ink in their first and last row and column, so cropping a glyph to its ink
// gives exactly these rows back. The comparisons after CroppedToInk rely on that; a drawing with a
// blank edge would no longer match itself.
const testing::Rows kA = {".#.", "#.#", "###", "#.#", "#.#"};
const testing::Rows kC = {"###", "#..", "#..", "#..", "###"};

// The glyph of rows standing on the baseline, one dot of space after it.
PlacedGlyph GlyphOfRows(int code, const testing::Rows& rows) {
    // The width comes from the first row alone, so rows must hold at least one row and all must be
    // equally long; otherwise the flat list of dots no longer fits width times height.
    PlacedGlyph glyph;
    glyph.code = code;
    glyph.width = static_cast<int>(rows[0].size());
    glyph.height = static_cast<int>(rows.size());
    // Row 0 is the baseline row and rows above it are negative: five rows give a top of -4, so the
    // glyph covers rows -4 to 0.
    glyph.top = 1 - glyph.height;
    glyph.advance = glyph.width + 1;
    for (const std::string& row : rows)
        for (char dot : row) glyph.dots.push_back(dot == '#');
    return glyph;
}

// 'A', 'C' and U+00C9 (a block), five rows above the baseline and one below.
UnicodeFont ThreeGlyphs() {
    // The codes leave gaps on purpose of the neighbour rows: 'B' is not in the font, so 'C' comes
    // straight after 'A', and 0xC9 after that.
    UnicodeFont font;
    font.name = "three";
    font.ascent = 5;
    font.descent = 1;
    font.SetGlyph(GlyphOfRows('A', kA));
    font.SetGlyph(GlyphOfRows('C', kC));
    font.SetGlyph(GlyphOfRows(0xC9, {"###", "###", "###", "###", "###"}));
    return font;
}

// An image map of 3 x 6 cells over 'A' to 'Z' with 'A' and 'C' drawn, 'A'
// current, the drawing one step.
void DrawImageMap(FontDocument& document) {
    // Settings and drawing share one Edit, so the document starts with one step on its undo stack.
    // Tests therefore compare step counts with a count taken after this, not with zero.
    document.Edit("Draw", [&] {
        FontMap& font = document.Font();
        font.SetDefaults();
        font.ApplySettings(3, 6, 'A', 'Z', 0);
        testing::DrawGlyph(font, 'A', kA);
        testing::DrawGlyph(font, 'C', kC);
    });
    // Selected after the edit, because the range that holds 'A' is only set inside it.
    document.SelectCode('A');
}

// The document of kind: the image map above, or ThreeGlyphs as a file of
// that kind at path, 'A' current.
void MakeDocument(FontDocument& document, DocumentKind kind, const QString& path) {
    // The path is not used for an image map, so such a document does not get a file name from
    // here.
    if (kind == DocumentKind::ImageMap) return DrawImageMap(document);
    document.OpenGlyphs(ThreeGlyphs(), kind, path, 'A');
}

// Works from the glyph's own box, not from the cell or the baseline: two glyphs with the same dots
// at different heights give the same rows. Where the position matters, the tests compare frames
// instead.
testing::Rows RowsOf(const PlacedGlyph& glyph) {
    testing::Rows rows(glyph.height, std::string(glyph.width, '.'));
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column)
            if (glyph.Dot(column, row)) rows[row][column] = '#';
    return rows;
}

// The dots of code's glyph as the file at path holds them, cropped to its dots.
testing::Rows RowsInFile(const QString& path, DocumentKind kind, int code) {
    // An image map needs its own reader and a crop out of its cell; the other kinds are read as
    // placed glyphs. A failure comes back as a single word in place of rows, so the caller's
    // comparison fails and shows the word, and a missing glyph is never dereferenced.
    if (kind == DocumentKind::ImageMap) {
        FontMap font;
        font.SetDefaults();
        if (!ReadImageMapFile(path, font).ok()) return {"unreadable"};
        // The dots alone: any baseline row crops them alike.
        return RowsOf(CroppedToInk(CropGlyph(font, code, 0)));
    }
    const DocumentRead read = ReadFontDocumentFile(path.toStdString(), kind);
    const PlacedGlyph* glyph = read.font.Glyph(code);
    if (!glyph) return {"missing"};
    return RowsOf(CroppedToInk(*glyph));
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name without the ending. The two names must stay in step.
class FontDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void anEditHappensWhereTheKindAllowsIt_data();
    void anEditHappensWhereTheKindAllowsIt();
    void anImageMapsGlyphsFollowItsStore();
    void anImageMapsFrameStandsOnItsCapitals();
    void anEditOfTheGlyphIsOneStepBothWays_data();
    void anEditOfTheGlyphIsOneStepBothWays();
    void neighboursComeFromTheListing_data();
    void neighboursComeFromTheListing();
    void savesAsTheKindItsNameAsks_data();
    void savesAsTheKindItsNameAsks();
    void aSaveThatFailsChangesNothing_data();
    void aSaveThatFailsChangesNothing();
    void theRecoveryCopyIsWhatTheKindKeeps();

private:
    // One folder serves all tests and goes when the test object does. File names must not clash:
    // the failing saves to e.hex and f.hex check that no such file exists, so no other test may
    // write one.
    QTemporaryDir folder;
};

void FontDocumentTest::anEditHappensWhereTheKindAllowsIt_data() {
    // A column of this type, and the QFETCH that reads it, need the enum known to Qt's meta type
    // system, hence the declarations at the top.
    QTest::addColumn<DocumentKind>("kind");
    QTest::addColumn<DocumentEdit>("edit");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("imagemap-advance")
        << DocumentKind::ImageMap << DocumentEdit::GlyphAdvance << false;
    QTest::newRow("imagemap-add") << DocumentKind::ImageMap << DocumentEdit::AddGlyphs << false;
    QTest::newRow("bdf-advance") << DocumentKind::Bdf << DocumentEdit::GlyphAdvance << true;
    QTest::newRow("bdf-add") << DocumentKind::Bdf << DocumentEdit::AddGlyphs << true;
    QTest::newRow("hex-add") << DocumentKind::Hex << DocumentEdit::AddGlyphs << true;
    QTest::newRow("imagemap-depth") << DocumentKind::ImageMap << DocumentEdit::Depth << false;
    QTest::newRow("bdf-depth") << DocumentKind::Bdf << DocumentEdit::Depth << true;
}

void FontDocumentTest::anEditHappensWhereTheKindAllowsIt() {
    QFETCH(DocumentKind, kind);
    QFETCH(DocumentEdit, edit);
    QFETCH(bool, allowed);
    FontDocument document;
    MakeDocument(document, kind, folder.filePath("font"));
    // Allows is only the document's answer; the rest of the test performs the edit and checks that
    // the outcome agrees with it.
    QCOMPARE(document.Allows(edit), allowed);
    const int steps = document.UndoStack().count();
    const std::size_t glyphs = document.Glyphs().Size();
    if (edit == DocumentEdit::GlyphAdvance) {
        // 9 differs from both starting advances, 3 in the image map's cells and 4 in the glyph
        // font, so reading 9 afterwards can only mean that the edit took place.
        document.SetAdvance(9);
        QCOMPARE(document.CurrentFrame().advance == 9, allowed);
    } else if (edit == DocumentEdit::Depth) {
        QCOMPARE(document.ReplaceGlyphs("Depth", AtDepth(document.Glyphs(), 2)), allowed);
        QCOMPARE(document.Glyphs().depth, allowed ? 2 : 1);
    } else {
        // 0x417 lies outside 'A' to 'Z' and is not one of the three glyphs. Selecting it has to
        // add a glyph where that is allowed, taking 3 to 4, and leave the image map at 26.
        document.SelectCodePoint(0x417);
        QCOMPARE(document.Glyphs().Glyph(0x417) != nullptr, allowed);
        QCOMPARE(document.Glyphs().Size(), glyphs + (allowed ? 1 : 0));
    }
    // A refused edit must leave no step behind, or the user would have an undo that does nothing.
    QCOMPARE(document.UndoStack().count(), steps + (allowed ? 1 : 0));
}

void FontDocumentTest::anImageMapsGlyphsFollowItsStore() {
    FontDocument document;
    DrawImageMap(document);
    const UnicodeFont& glyphs = document.Glyphs();
    // The whole range 'A' to 'Z' counts, 26 codes, though only two of them are drawn.
    QCOMPARE(glyphs.Size(), std::size_t{26});
    QVERIFY(glyphs.cell.has_value());
    QCOMPARE(glyphs.cell->width, 3);
    QCOMPARE(glyphs.cell->height, 6);
    QCOMPARE(RowsOf(*document.Glyphs().Glyph('A')), kA);
    // The advance is the cell's width, 3, and not the 4 that GlyphOfRows gives the same drawing.
    QCOMPARE(document.Glyphs().Glyph('A')->advance, 3);

    // A flip of the current glyph, and its undo.
    QVERIFY(document.FlipCell(1, 0));
    // The flipped dot is the only one in the top row of 'A', so that row goes blank and the ink is
    // four rows high. Both sides are cropped because the blank row may be kept on one side and not
    // on the other.
    testing::Rows flipped = kA;
    flipped[0][1] = '.';
    QCOMPARE(RowsOf(CroppedToInk(*document.Glyphs().Glyph('A'))),
             RowsOf(CroppedToInk(GlyphOfRows('A', flipped))));
    document.Undo();
    QCOMPARE(RowsOf(*document.Glyphs().Glyph('A')), kA);

    // A new range lists and holds its own codes.
    document.Edit("Config", [&] { document.Font().ApplySettings(3, 6, 'A', 'C', 0); });
    QCOMPARE(document.Glyphs().Size(), std::size_t{3});
    // 'B' is listed although nothing is drawn in it: an image map lists its range, not its ink.
    QCOMPARE(document.ListedCodes(), (std::vector<int>{'A', 'B', 'C'}));
    QCOMPARE(RowsOf(*document.Glyphs().Glyph('C')), kC);
    QCOMPARE(document.Reach().right, 3);
}

void FontDocumentTest::anImageMapsFrameStandsOnItsCapitals() {
    FontDocument document;
    DrawImageMap(document);
    std::string why;
    // The expected row is worked out from the font itself, so the frame is checked against the
    // store and not against its own earlier answer.
    const int drawn = DefaultBaselineRow(document.Font(), why);
    QCOMPARE(document.CurrentFrame().baselineRow, drawn);
    QCOMPARE(document.FrameOfCode('C').baselineRow, drawn);

    // Both capitals a row lower: the frame follows once the edit is told.
    document.Edit("Lower", [&] {
        for (const auto& [code, rows] : {std::pair{'A', kA}, std::pair{'C', kC}}) {
            testing::Rows lower = rows;
            // A blank row on top makes six rows, which just fills the cell of height 6. The ink
            // moves from rows 0 to 4 down to rows 1 to 5, and the baseline moves with it by one.
            lower.insert(lower.begin(), "...");
            testing::DrawGlyph(document.Font(), code, lower);
        }
    });
    const int lowered = DefaultBaselineRow(document.Font(), why);
    QCOMPARE(lowered, drawn + 1);
    QCOMPARE(document.CurrentFrame().baselineRow, lowered);
    document.Undo();
    QCOMPARE(document.CurrentFrame().baselineRow, drawn);
}

void FontDocumentTest::anEditOfTheGlyphIsOneStepBothWays_data() {
    QTest::addColumn<DocumentKind>("kind");
    QTest::newRow("imagemap") << DocumentKind::ImageMap;
    QTest::newRow("bdf") << DocumentKind::Bdf;
}

void FontDocumentTest::anEditOfTheGlyphIsOneStepBothWays() {
    QFETCH(DocumentKind, kind);
    FontDocument document;
    MakeDocument(document, kind, folder.filePath("font.bdf"));
    // Reads the frame anew at each call, so the same expression gives the state before the edit,
    // after it, and after undo and redo.
    const auto shown = [&] { return FrameRows(document.FrameOfCode('A')); };
    const std::vector<std::string> drawn = shown();
    const int steps = document.UndoStack().count();

    // An edit that changes no dot must not become a step.
    document.EditFrame("Nothing", [](GlyphFrame&) {});
    QCOMPARE(document.UndoStack().count(), steps);

    document.EditFrame("Invert", InvertFrame);
    const std::vector<std::string> inverted = shown();
    QVERIFY(inverted != drawn);
    QCOMPARE(document.UndoStack().count(), steps + 1);
    document.Undo();
    QCOMPARE(shown(), drawn);
    // The frame is only a view of the glyph, so the undo is checked in the font's own dots too.
    QCOMPARE(RowsOf(CroppedToInk(*document.Glyphs().Glyph('A'))), kA);
    document.Redo();
    QCOMPARE(shown(), inverted);
    document.Undo();
    QCOMPARE(shown(), drawn);
}

void FontDocumentTest::neighboursComeFromTheListing_data() {
    QTest::addColumn<DocumentKind>("kind");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("previous");  // -1: none
    QTest::addColumn<int>("next");
    QTest::newRow("imagemap-first") << DocumentKind::ImageMap << int('A') << -1 << int('B');
    QTest::newRow("imagemap-inside") << DocumentKind::ImageMap << int('C') << int('B') << int('D');
    QTest::newRow("imagemap-last") << DocumentKind::ImageMap << int('Z') << int('Y') << -1;
    // In a glyph font the neighbours are the glyphs it holds, so 'B' is skipped here, while in the
    // image map the blank 'B' is the next code.
    QTest::newRow("bdf-first") << DocumentKind::Bdf << int('A') << -1 << int('C');
    QTest::newRow("bdf-inside") << DocumentKind::Bdf << int('C') << int('A') << 0xC9;
    QTest::newRow("bdf-last") << DocumentKind::Bdf << 0xC9 << int('C') << -1;
}

void FontDocumentTest::neighboursComeFromTheListing() {
    QFETCH(DocumentKind, kind);
    QFETCH(int, current);
    QFETCH(int, previous);
    QFETCH(int, next);
    FontDocument document;
    MakeDocument(document, kind, folder.filePath("font.bdf"));
    document.SelectCode(current);
    // Every code in the table is already in its font, so this selects and adds nothing; an added
    // glyph would change the neighbours.
    document.SelectCodePoint(current);
    QCOMPARE(document.CurrentCode(), current);
    // No code in the table is negative, so -1 can stand for an empty optional at either end of the
    // listing.
    QCOMPARE(document.PreviousCode().value_or(-1), previous);
    QCOMPARE(document.NeighbourCode(-1).value_or(-1), previous);
    QCOMPARE(document.NeighbourCode(1).value_or(-1), next);
}

void FontDocumentTest::savesAsTheKindItsNameAsks_data() {
    QTest::addColumn<DocumentKind>("from");
    QTest::addColumn<QString>("name");
    QTest::addColumn<DocumentKind>("to");
    QTest::newRow("imagemap-to-imagemap")
        << DocumentKind::ImageMap << "a.imp" << DocumentKind::ImageMap;
    QTest::newRow("imagemap-to-bdf") << DocumentKind::ImageMap << "b.bdf" << DocumentKind::Bdf;
    QTest::newRow("bdf-to-bdf") << DocumentKind::Bdf << "d.bdf" << DocumentKind::Bdf;
    QTest::newRow("bdf-to-imagemap") << DocumentKind::Bdf << "f.imp" << DocumentKind::ImageMap;
}

void FontDocumentTest::savesAsTheKindItsNameAsks() {
    QFETCH(DocumentKind, from);
    QFETCH(QString, name);
    QFETCH(DocumentKind, to);
    FontDocument document;
    MakeDocument(document, from, folder.filePath("opened.bdf"));
    // Only the glyph font takes this, going from 4 to 5. An image map refuses it, and there the
    // drawing itself is the unsaved change.
    document.SetAdvance(5);  // a change the file does not have, in a font as it is
    const int steps = document.UndoStack().count();
    // The spies are made after the setup, so they count only the signals that the save sends.
    QSignalSpy fileChanged(&document, &FontDocument::FileChanged);
    QSignalSpy fontChanged(&document, &FontDocument::FontChanged);
    const QString path = folder.filePath(name);

    const FileResult result = document.Save(path);
    QVERIFY2(result.ok(), qPrintable(result.reason));
    QCOMPARE(document.Kind(), to);
    QCOMPARE(document.FileName(), path);
    QVERIFY(document.UndoStack().isClean());
    QVERIFY(!fileChanged.isEmpty());
    // A font of another kind is shown anew; one of the same keeps its history.
    QCOMPARE(!fontChanged.isEmpty(), from != to);
    if (from == to) QCOMPARE(document.UndoStack().count(), steps);
    // Read back from disk, which shows that the file was really written in the target kind and not
    // just that the document says so.
    QCOMPARE(RowsInFile(path, to, 'A'), kA);
    QCOMPARE(RowsInFile(path, to, 'C'), kC);
    // The document's own glyphs must also survive the change of kind, not only those in the file.
    QCOMPARE(RowsOf(CroppedToInk(*document.Glyphs().Glyph('C'))), kC);
}

void FontDocumentTest::aSaveThatFailsChangesNothing_data() {
    QTest::addColumn<DocumentKind>("from");
    QTest::addColumn<QString>("name");
    // The value goes with the kind being written, not the one being left: both rows that end in
    // .imp expect an empty reason, the others a text.
    QTest::addColumn<bool>("saysWhy");  // a font as it is says what stopped it
    QTest::addColumn<QString>("in");    // an empty string: a folder that is there
    QTest::newRow("imagemap-to-imagemap")
        << DocumentKind::ImageMap << "a.imp" << false << "no such folder";
    QTest::newRow("imagemap-to-bdf")
        << DocumentKind::ImageMap << "b.bdf" << true << "no such folder";
    QTest::newRow("bdf-to-bdf") << DocumentKind::Bdf << "c.bdf" << true << "no such folder";
    QTest::newRow("bdf-to-imagemap") << DocumentKind::Bdf << "d.imp" << false << "no such folder";
    // Written nowhere: .hex holds only glyphs 16 rows high.
    QTest::newRow("imagemap-to-hex") << DocumentKind::ImageMap << "e.hex" << true << "";
    QTest::newRow("bdf-to-hex") << DocumentKind::Bdf << "f.hex" << true << "";
}

void FontDocumentTest::aSaveThatFailsChangesNothing() {
    QFETCH(DocumentKind, from);
    QFETCH(QString, name);
    QFETCH(bool, saysWhy);
    QFETCH(QString, in);
    FontDocument document;
    const QString opened = folder.filePath("opened.bdf");
    MakeDocument(document, from, opened);
    document.SetAdvance(5);
    // Noted before the save and compared after it: a failed save that marked the stack clean would
    // let unsaved work pass for saved.
    const bool clean = document.UndoStack().isClean();
    const QString fileName = document.FileName();
    const int steps = document.UndoStack().count();
    const std::size_t glyphs = document.Glyphs().Size();
    // A row that names a folder gets a path through a directory that does not exist, so the file
    // cannot be created there.
    const QString path = folder.filePath(in.isEmpty() ? name : in + "/" + name);

    const FileResult result = document.Save(path);
    QVERIFY(!result.ok());
    QCOMPARE(!result.reason.isEmpty(), saysWhy);
    QCOMPARE(document.Kind(), from);
    QCOMPARE(document.FileName(), fileName);
    QCOMPARE(document.UndoStack().isClean(), clean);
    QCOMPARE(document.UndoStack().count(), steps);
    QCOMPARE(document.Glyphs().Size(), glyphs);
    QVERIFY(!QFileInfo::exists(path));
}

void FontDocumentTest::theRecoveryCopyIsWhatTheKindKeeps() {
    FontDocument imageMap;
    DrawImageMap(imageMap);
    const RecoveryCopy whole = imageMap.CopyForRecovery();
    QCOMPARE(whole.extension, QStringLiteral(".imp"));
    QVERIFY(whole.removed.empty());
    const QString kept = folder.filePath("kept.imp");
    // The copy holds the bytes of a whole file, so it is written as it is and read back with the
    // ordinary reader.
    QVERIFY(WriteFileWhole(kept, whole.font).ok());
    FontMap read;
    read.SetDefaults();
    QVERIFY(ReadImageMapFile(kept, read).ok());
    // The current character is made equal first, so that the comparison is about the font and not
    // about which glyph was selected.
    read.SetCurChar(imageMap.Font().CurChar());
    QVERIFY(testing::SameFont(read, imageMap.Font()));

    // Of a font as it is, only what differs from its file.
    FontDocument asIs;
    asIs.OpenGlyphs(ThreeGlyphs(), DocumentKind::Bdf, folder.filePath("three.bdf"), 'A');
    // One glyph is changed, from advance 4 to 7, one is removed, and 0xC9 is left alone, so the
    // copy has all three cases to tell apart.
    asIs.SetAdvance(7);
    QVERIFY(asIs.EditGlyphs("Remove", {'C'}, [](UnicodeFont& font) { font.RemoveGlyph('C'); }));
    const RecoveryCopy changes = asIs.CopyForRecovery();
    QCOMPARE(changes.extension, QStringLiteral(".bdf"));
    // A removed glyph cannot show in a file of changed glyphs, so its code travels beside the file
    // in this list.
    QCOMPARE(changes.removed, std::vector<int>{'C'});
    const DocumentRead glyphs = ReadFontDocument(changes.font.toStdString(), {});
    QVERIFY2(glyphs.error.empty(), glyphs.error.c_str());
    // Only 'A' is in the copy: 'C' is gone and 0xC9 is as it was opened. 'A' comes with all its
    // dots, though only its advance changed.
    QCOMPARE(glyphs.font.Size(), std::size_t{1});
    QCOMPARE(glyphs.font.Glyph('A')->advance, 7);
    QCOMPARE(RowsOf(*glyphs.font.Glyph('A')), kA);
}

// Supplies main and runs the slots. The class has Q_OBJECT inside a .cpp, so its moc output has to
// be included here, after the class is defined.
QTEST_MAIN(FontDocumentTest)
#include "FontDocumentTest.moc"
