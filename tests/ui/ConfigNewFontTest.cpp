// Config on an image map keeps its 32 x 32 cell, but a larger cell typed is
// said, and New Font offered with it.
#include <QTest>
#include <memory>

#include "tests/ui/EditorUnderTest.h"
#include "ui/NewFontDialog.h"

using namespace dotsmith;
using namespace dotsmith::ui;

class ConfigNewFontTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void aCellBeyond32IsSaidAndNewFontOffered_data();
    void aCellBeyond32IsSaidAndNewFontOffered();

private:
    std::unique_ptr<testing::EditorUnderTest> editor;
    TMainForm* form = nullptr;
};

void ConfigNewFontTest::init() {
    editor = std::make_unique<testing::EditorUnderTest>();
    form = &editor->form;
    QVERIFY(editor->Exposed());
}

void ConfigNewFontTest::cleanup() {
    editor.reset();
}

void ConfigNewFontTest::aCellBeyond32IsSaidAndNewFontOffered_data() {
    QTest::addColumn<QString>("width");  // typed; "" leaves the spin as shown
    QTest::addColumn<QString>("height");
    QTest::addColumn<bool>("takeNewFont");   // the answer to the offer
    QTest::addColumn<QString>("said");       // part of the offer; "" for none
    QTest::addColumn<QSize>("newFontCell");  // where New Font starts; empty when not shown
    QTest::addColumn<QSize>("applied");      // the image map's cell after, from 8 x 8

    QTest::newRow("clock-cell-taken") << "40"
                                      << "56" << true << "so Config makes it 32 x 32, not 40 x 56"
                                      << QSize(40, 56) << QSize(8, 8);
    QTest::newRow("tall-declined") << ""
                                   << "56" << false << "not 8 x 56" << QSize() << QSize(8, 32);
    QTest::newRow("beyond-255-offers-255")
        << "300"
        << "20" << true << "Start a font of 255 x 20" << QSize(255, 20) << QSize(8, 8);
    QTest::newRow("within-the-cell") << "20"
                                     << "24" << false << "" << QSize() << QSize(20, 24);
}

void ConfigNewFontTest::aCellBeyond32IsSaidAndNewFontOffered() {
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(bool, takeNewFont);
    QFETCH(QString, said);
    QFETCH(QSize, newFontCell);
    QFETCH(QSize, applied);

    // An 8 x 8 image map first: a declined offer shows in the limited cell.
    QVERIFY(editor->RunConfig([](TCfgForm& dialog) {
        dialog.XSpin->SetValue(8);
        dialog.YSpin->SetValue(8);
        QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
    }));
    QCOMPARE(QSize(form->Font().CharWidth(), form->Font().CharHeight()), QSize(8, 8));
    editor->dialogs.AnswerYesNo(takeNewFont);
    QSize started;
    editor->dialogs.AnswerDialog([&](QDialog& shown) {
        if (auto* dialog = qobject_cast<NewFontDialog*>(&shown))
            started = QSize(dialog->CellWidth->value(), dialog->CellHeight->value());
        return false;  // cancelled: the image map stays as it was
    });
    QVERIFY(editor->RunConfig([&](TCfgForm& dialog) {
        for (auto [spin, text] : {std::pair{dialog.XSpin, width}, {dialog.YSpin, height}})
            if (!text.isEmpty()) {
                spin->setFocus();
                spin->Editor()->selectAll();
                QTest::keyClicks(spin->Editor(), text);
            }
        QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
    }));
    const auto& questions = editor->dialogs.yesNoQuestions;
    if (said.isEmpty()) {
        QVERIFY(questions.empty());
    } else {
        QCOMPARE(questions.size(), std::size_t{1});
        QVERIFY2(questions[0].text.contains(said), qPrintable(questions[0].text));
        QVERIFY(questions[0].text.contains("New Font (Ctrl+Shift+N)"));
    }
    QCOMPARE(started, newFontCell);
    QCOMPARE(QSize(form->Font().CharWidth(), form->Font().CharHeight()), applied);
    QVERIFY(!form->Document().HoldsGlyphs());
}

QTEST_MAIN(ConfigNewFontTest)
#include "ConfigNewFontTest.moc"
