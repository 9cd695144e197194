/*
 * Checks that a message box shows a path of 300 characters or more whole, wrapped inside its label
 * and no wider than the screen. The box is modal and blocks its caller, so a timer set beforehand
 * measures and closes it from within, and the checks run after the call returns.
 */
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "ui/toolkit/UserDialogs.h"

using namespace dotsmith::ui;

class UserDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void messageBoxShowsALongFileNameWhole_data();
    void messageBoxShowsALongFileNameWhole();
};

void UserDialogsTest::messageBoxShowsALongFileNameWhole_data() {
    QTest::addColumn<QString>("name");
    // 5 + 60 + 1 + 120 + 1 + 110 + 4 = 301 characters, with slashes between the parts; the other
    // row is 5 + 291 + 4 = 300 in one unbroken name.
    QTest::newRow("300-characters-in-folders") << "/tmp/" + QString("a").repeated(60) + "/" +
                                                      QString("b").repeated(120) + "/" +
                                                      QString("c").repeated(110) + ".imp";
    QTest::newRow("300-characters-in-one-name") << "/tmp/" + QString("x").repeated(291) + ".imp";
}

void UserDialogsTest::messageBoxShowsALongFileNameWhole() {
    QFETCH(QString, name);
    QVERIFY(name.size() >= 300);
    const QString text = QStringLiteral("Unable to open %1!").arg(name);

    // What the box showed, taken while it is open and checked once it has closed.
    QString shown;
    QRect needed, label, screen, box;
    QTimer::singleShot(0, this, [&] {
        auto* messageBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no box open, shown stays empty and the text comparison below fails.
        if (!messageBox) return;
        if (auto* text = messageBox->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            shown = text->text();
            label = text->rect();
            // The height is generous so that only the label's width limits the wrapping.
            needed = text->fontMetrics().boundingRect(QRect(0, 0, label.width(), 100000),
                                                      Qt::TextWordWrap, shown);
        }
        box = messageBox->rect();
        screen = messageBox->screen()->availableGeometry();
        // Without this MessageBox() would not return.
        messageBox->close();
    });
    QtUserDialogs dialogs;
    dialogs.MessageBox(nullptr, text, QStringLiteral("Load Image Map"), MB_OK | MB_ICONWARNING);

    // Zero-width spaces are invisible break points, so they are taken out before comparing.
    QCOMPARE(shown.remove(QChar(0x200B)), text);
    // Every line of the wrapped text fits the label, and the box fits the screen.
    QVERIFY2(needed.width() <= label.width(), qPrintable(QString::number(needed.width())));
    QVERIFY(needed.height() <= label.height());
    QVERIFY(box.width() <= screen.width());
}

QTEST_MAIN(UserDialogsTest)
#include "UserDialogsTest.moc"
