// The application object: its title, the event loop, and the standard error
// box for an exception that escapes an event handler (the program goes on).
#pragma once

#include <QApplication>
#include <exception>

#include "UserDialogs.h"

namespace dotsmith::ui {

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    void Initialize();
    void SetTitle(const QString& title);
    QString Title() const;

    // Shows the main window and dispatches events until it closes.
    int Run(QWidget& mainForm);

    // The error box goes through these dialogs, or a plain QMessageBox without them.
    void SetDialogs(UserDialogs* dialogs) { dialogs_ = dialogs; }
    void ShowException(const std::exception& error);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    UserDialogs* dialogs_ = nullptr;
};

}  // namespace dotsmith::ui
