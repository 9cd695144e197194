// The kept scroll bar paints as a plain one does, its painting made again
// after each change that it shows.
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "ui/KeptScrollBar.h"

using dotsmith::ui::KeptScrollBar;

using Change = std::function<void(QScrollBar&)>;
// Lets the data table hold a function as a column value, which QFETCH later takes out by this
// type.
Q_DECLARE_METATYPE(Change)

class KeptScrollBarTest : public QObject {
    Q_OBJECT
private slots:
    void PaintsAsAPlainOneAfterAChange_data();
    void PaintsAsAPlainOneAfterAChange();
};

// Each row changes one thing a scroll bar shows: value, range, page, size or enabled state.
void KeptScrollBarTest::PaintsAsAPlainOneAfterAChange_data() {
    QTest::addColumn<Change>("change");
    QTest::newRow("moved") << Change([](QScrollBar& bar) { bar.setValue(900); });
    QTest::newRow("longer-range") << Change([](QScrollBar& bar) { bar.setMaximum(100000); });
    QTest::newRow("larger-page") << Change([](QScrollBar& bar) { bar.setPageStep(800); });
    QTest::newRow("taller") << Change([](QScrollBar& bar) { bar.resize(14, 700); });
    QTest::newRow("disabled") << Change([](QScrollBar& bar) { bar.setEnabled(false); });
}

void KeptScrollBarTest::PaintsAsAPlainOneAfterAChange() {
    QFETCH(Change, change);
    KeptScrollBar kept(Qt::Vertical);
    QScrollBar plain(Qt::Vertical);
    for (QScrollBar* bar : {static_cast<QScrollBar*>(&kept), &plain}) {
        bar->setRange(0, 1000);
        bar->setPageStep(100);
        bar->setValue(100);
        bar->resize(14, 500);
    }
    // Grabbing here makes the kept bar paint before the change, so a painting wrongly reused
    // afterwards would differ from the plain bar's.
    const QImage before = kept.grab().toImage();
    QCOMPARE(before, plain.grab().toImage());
    change(kept);
    change(plain);
    const QImage after = kept.grab().toImage();
    QCOMPARE(after, plain.grab().toImage());
    // Proves that the change shows. Were both images the same, a bar that went on using its old
    // painting would pass the comparison above.
    QVERIFY(after != before);
}

QTEST_MAIN(KeptScrollBarTest)
#include "KeptScrollBarTest.moc"
