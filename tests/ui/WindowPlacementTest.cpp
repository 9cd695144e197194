// At a scale factor of 2 (the test runs with QT_SCALE_FACTOR=2), the Font
// window and the key list open beside the editor and inside the screen's
// available area, as far as their sizes allow.
#include <QScreen>
#include <QTest>

#include "tests/ui/EditorUnderTest.h"
#include "ui/FontWindow.h"
#include "ui/KeyList.h"

using namespace dotsmith;
using namespace dotsmith::ui;

class WindowPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void opensInsideTheScreen_data();
    void opensInsideTheScreen();
};

void WindowPlacementTest::opensInsideTheScreen_data() {
    QTest::addColumn<int>("key");
    // The column is an int, so the key is cast here and back again in the test; QFETCH needs the
    // exact type the column was declared with.
    QTest::newRow("font-window") << int(Qt::Key_F2);
    QTest::newRow("key-list") << int(Qt::Key_F1);
}

void WindowPlacementTest::opensInsideTheScreen() {
    QFETCH(int, key);
    // An unset variable reads as an empty array and fails here, so a run at another scale cannot
    // pass for this one.
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
    testing::EditorUnderTest editor;
    QVERIFY(editor.Exposed());
    QApplication::setActiveWindow(&editor.form);
    QTest::keyClick(&editor.form, Qt::Key(key));
    QWidget* window = key == Qt::Key_F2
                          ? static_cast<QWidget*>(editor.form.findChild<FontWindow*>())
                          : editor.form.findChild<KeyListWindow*>();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect area = editor.form.screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    QVERIFY2(area.contains(frame.topLeft()), qPrintable(QString("%1,%2 in %3x%4")
                                                            .arg(frame.left())
                                                            .arg(frame.top())
                                                            .arg(area.width())
                                                            .arg(area.height())));
    // QRect's right() is left + width - 1: in an area 400 wide from 0, a frame 300 wide at 100
    // ends at 399 and just passes. A frame wider than the area is held to its top left corner
    // alone.
    if (frame.width() <= area.width()) QVERIFY(frame.right() <= area.right());
    if (frame.height() <= area.height()) QVERIFY(frame.bottom() <= area.bottom());
}

// The application is made before any test runs, so the scale factor must be in the environment
// when the program starts.
QTEST_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
