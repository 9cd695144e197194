// The reference: a bare Qt window of the editor's size, shown the same way.
#include <QApplication>
#include <QWidget>

#include "bench/startup/FirstPaint.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(472, 155);
    window.setWindowTitle(QStringLiteral("Bare"));
    QuitAfterFirstPaint quit(window);
    window.show();
    return app.exec();
}
