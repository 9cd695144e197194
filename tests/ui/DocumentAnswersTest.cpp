// The answers the editor's windows take from the document: where a code key
// leads among the codes listed, what a dropped file does by its name, and
// how the glyph editor's status names a glyph of each kind of document.
#include <QTest>
#include <vector>

#include "ui/DocumentAnswers.h"

using namespace dotsmith::ui;

// Drives StepAmong, WhatDropDoes, CaptionOf and HexCode directly, with no window shown. The first
// two are table tests: Qt Test runs the slot ending in _data, then the slot of the same name once
// per row, which fetches its columns by name. The three types declared here travel in those
// columns as QVariant, which needs them known as metatypes. The caption tests build a FontDocument
// in memory and compare the text of the caption it gives.
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(DroppedFile)

class DocumentAnswersTest : public QObject {
    Q_OBJECT
private slots:
    void aStepLeadsAmongTheListedCodes_data();
    void aStepLeadsAmongTheListedCodes();
    void aDroppedFileDoesWhatItsNameSays_data();
    void aDroppedFileDoesWhatItsNameSays();
    void anImageMapsGlyphIsNamedByCodeAndCell();
    void aGlyphOfAFontAsItIsIsNamedByCodePointAndAdvance();
};

void DocumentAnswersTest::aStepLeadsAmongTheListedCodes_data() {
    QTest::addColumn<std::vector<int>>("codes");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("step");
    QTest::addColumn<std::optional<int>>("reached");
    const std::vector<int> sparse = {32, 65, 0xC9, 0x4E00};
    QTest::newRow("next") << sparse << 65 << 1 << std::optional<int>(0xC9);
    QTest::newRow("previous") << sparse << 0xC9 << -1 << std::optional<int>(65);
    // Code 0x4E00 is the last one, so one step on gives an empty optional: the list does not wrap
    // round to 32.
    QTest::newRow("next-after-the-last") << sparse << 0x4E00 << 1 << std::optional<int>();
    QTest::newRow("previous-before-the-first") << sparse << 32 << -1 << std::optional<int>();
    // A step of 0x110000, the number of Unicode code points, overshoots either end from wherever
    // it starts. It must give the end itself, here 32, where a step of 1 past the end gives
    // nothing.
    QTest::newRow("first") << sparse << 0xC9 << -0x110000 << std::optional<int>(32);
    QTest::newRow("last") << sparse << 65 << 0x110000 << std::optional<int>(0x4E00);
    // A current code that no glyph has yet, between two that do.
    QTest::newRow("next-from-between") << sparse << 100 << 1 << std::optional<int>(0xC9);
    QTest::newRow("previous-from-between") << sparse << 100 << -1 << std::optional<int>(65);
    // An image map's current code outside its range, as after its range shrank.
    QTest::newRow("next-from-beyond-the-last")
        << sparse << 0x5000 << 1 << std::optional<int>(0x4E00);
    // Stepping back from 20 goes up to 32: from outside the list the answer is its nearer end,
    // while the same step from 32 itself gives nothing.
    QTest::newRow("previous-from-before-the-first") << sparse << 20 << -1 << std::optional<int>(32);
    QTest::newRow("no-codes") << std::vector<int>{} << 65 << 1 << std::optional<int>();
    // A long step gives the end of the list, and an empty list has none, so the result is empty
    // here too.
    QTest::newRow("no-codes-first")
        << std::vector<int>{} << 65 << -0x110000 << std::optional<int>();
}

void DocumentAnswersTest::aStepLeadsAmongTheListedCodes() {
    QFETCH(std::vector<int>, codes);
    QFETCH(int, current);
    QFETCH(int, step);
    QFETCH(std::optional<int>, reached);
    QCOMPARE(StepAmong(codes, current, step), reached);
}

void DocumentAnswersTest::aDroppedFileDoesWhatItsNameSays_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<DroppedFile>("does");
    // The test writes none of these files, so the answer has to come from the name alone.
    QTest::newRow("image-map") << "/fonts/fixed.imp" << DroppedFile::Loads;
    QTest::newRow("image-map-in-capitals") << "/fonts/FIXED.IMP" << DroppedFile::Loads;
    QTest::newRow("bdf") << "/fonts/helvR12.bdf" << DroppedFile::Opens;
    QTest::newRow("hex") << "/fonts/unifont.hex" << DroppedFile::Opens;
    QTest::newRow("truetype") << "/fonts/DejaVuSans.ttf" << DroppedFile::Imports;
    QTest::newRow("c-source") << "/fonts/font.h" << DroppedFile::Imports;
}

void DocumentAnswersTest::aDroppedFileDoesWhatItsNameSays() {
    QFETCH(QString, name);
    QFETCH(DroppedFile, does);
    QCOMPARE(WhatDropDoes(name), does);
}

void DocumentAnswersTest::anImageMapsGlyphIsNamedByCodeAndCell() {
    FontDocument document;
    document.Font().SetSize(6, 5);
    document.Font().SetRange(32, 126);
    // 0x4A is 4 * 16 + 10 = 74, inside the range 32 to 126 set above; the caption gives both
    // forms.
    document.SelectCode(0x4A);
    const GlyphCaption caption = CaptionOf(document, 0x4A, document.CurrentFrame());
    QCOMPARE(caption.name, QStringLiteral("Code 74 0x4A"));  // as the main window writes it
    QCOMPARE(HexCode(0x4A), QStringLiteral("0x4A"));
    QCOMPARE(caption.size, QStringLiteral("6 × 5"));
}

void DocumentAnswersTest::aGlyphOfAFontAsItIsIsNamedByCodePointAndAdvance() {
    dotsmith::UnicodeFont font;
    font.ascent = 8;
    font.descent = 2;
    dotsmith::PlacedGlyph glyph;
    glyph.code = 0xC9;
    glyph.advance = 7;
    font.SetGlyph(glyph);
    FontDocument document;
    document.OpenGlyphs(font, dotsmith::DocumentKind::Bdf, QStringLiteral("letters.bdf"), 0xC9);
    const GlyphCaption caption = CaptionOf(document, 0xC9, document.CurrentFrame());
    QCOMPARE(caption.name, QStringLiteral("U+00C9"));
    // The second text is the glyph's own advance of 7, not the font's height of 8 + 2 = 10.
    QCOMPARE(caption.size, QStringLiteral("advance 7"));
}

QTEST_MAIN(DocumentAnswersTest)
#include "DocumentAnswersTest.moc"
