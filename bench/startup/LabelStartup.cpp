// The reference: the least a window with text costs, a Qt window of the
// editor's size with one label and one button, shown the same way.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "bench/startup/FirstPaint.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(472, 155);
    window.setWindowTitle(QStringLiteral("Label"));
    QLabel label(QStringLiteral("Character:"), &window);
    label.setGeometry(8, 104, 49, 13);
    QPushButton button(QStringLiteral("Load"), &window);
    button.setGeometry(8, 8, 57, 25);
    QuitAfterFirstPaint quit(window);
    window.show();
    return app.exec();
}
