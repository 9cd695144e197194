#include "Application.h"

#include <QMessageBox>
#include <stdexcept>

namespace dotsmith::ui {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void TApplication::Initialize() {
    setQuitOnLastWindowClosed(true);
}

// The name, not the display name: Qt would add a display name to every window caption.
void TApplication::SetTitle(const QString& title) {
    setApplicationName(title);
}

QString TApplication::Title() const {
    return applicationName();
}

int TApplication::Run(QWidget& mainForm) {
    mainForm.show();
    return exec();
}

void TApplication::ShowException(const std::exception& error) {
    const QString message = QString::fromLocal8Bit(error.what());
    if (dialogs_)
        dialogs_->MessageBox(activeWindow(), message, Title(), MB_OK | MB_ICONERROR);
    else
        QMessageBox::critical(activeWindow(), Title(), message);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // Qt lets no exception through its event loop: stop it where the event is delivered.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
    return false;
}

}  // namespace dotsmith::ui
