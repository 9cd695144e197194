// The editor opening fonts as large as the readers take holds the font once:
// over the editor with a font of one glyph, no more than the font model's
// own cost, its views' list of code points and a few megabytes (a .hex file
// is read a line at a time, a BDF whole).
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "tests/cli/MeasuredRun.h"
#include "tests/support/Files.h"
#include "tests/support/LargeFonts.h"

using namespace dotsmith::testing;

Q_DECLARE_METATYPE(std::function<LargeFont(const std::string&)>)

class OpenedFontPeakTest : public QObject {
    Q_OBJECT

private slots:
    void opensTheFontOnce_data();
    void opensTheFontOnce();
};

using Maker = std::function<LargeFont(const std::string&)>;

void OpenedFontPeakTest::opensTheFontOnce_data() {
    QTest::addColumn<Maker>("make");
    QTest::addColumn<bool>("readWhole");
    QTest::newRow("hex") << Maker([](const std::string& folder) {
        return WriteLargeHex(folder + "/large.hex");
    }) << false;
    QTest::newRow("empty-glyphs-bdf") << Maker([](const std::string& folder) {
        return WriteEmptyGlyphsBdf(folder + "/empty.bdf");
    }) << true;
    QTest::newRow("largest-glyphs-bdf") << Maker([](const std::string& folder) {
        return WriteLargestGlyphsBdf(folder + "/largest.bdf");
    }) << true;
}

void OpenedFontPeakTest::opensTheFontOnce() {
    if (!kLargeInputsMeasured) QSKIP("the sanitizer's own memory is not the program's");
    QFETCH(Maker, make);
    QFETCH(bool, readWhole);
    QTemporaryDir folder;
    const LargeFont font = make(folder.path().toStdString());
    const QString tiny = WriteFile(folder, "tiny.hex", "0041:00000000000000000000000000000000\n");
    const QString said = folder.filePath("said.txt");
    const auto [tinyCode, tinyKb] =
        RunMeasuredProgram(DOTSMITH_OPENED_FONT_CHILD, {tiny}, -1, said);
    QCOMPARE(tinyCode, 0);
    QVERIFY(ReadFile(said).split('\n').contains("1 glyphs"));  // its messages aside
    const auto [code, peakKb] = RunMeasuredProgram(DOTSMITH_OPENED_FONT_CHILD,
                                                   {QString::fromStdString(font.path)}, -1, said);
    QCOMPARE(code, 0);
    QVERIFY(ReadFile(said).split('\n').contains(QByteArray::number(font.glyphs) + " glyphs"));
    const long inputKb =
        readWhole ? static_cast<long>(QFileInfo(QString::fromStdString(font.path)).size() >> 10)
                  : 0;
    const long heldKb = static_cast<long>(HeldBytes(font) >> 10);
    // The Font window and the glyph editor open with such a font and share
    // one list of its code points, an int a glyph.
    const long listedKb = static_cast<long>(font.glyphs * sizeof(int) >> 10);
    constexpr long kSlackKb = 8 * 1024;
    QVERIFY2(peakKb - tinyKb < inputKb + heldKb + listedKb + kSlackKb,
             qPrintable(QStringLiteral("peak %1 KB over %2 KB; input %3 KB, font %4 KB, list %5 KB")
                            .arg(peakKb)
                            .arg(tinyKb)
                            .arg(inputKb)
                            .arg(heldKb)
                            .arg(listedKb)));
}

QTEST_GUILESS_MAIN(OpenedFontPeakTest)
#include "OpenedFontPeakTest.moc"
