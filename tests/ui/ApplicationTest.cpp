/*
 * Posts two user events to an object whose handler throws on the first, then checks that the
 * exception became one error message in the scripted dialogs and that the second event was still
 * delivered. main builds a TApplication by hand, since the test casts the running application to
 * that type.
 */
#include <QTest>
#include <stdexcept>

#include "tests/ui/ScriptedDialogs.h"
#include "ui/toolkit/Application.h"

using namespace dotsmith;
using namespace dotsmith::ui;

namespace {

class Throwing : public QObject {
public:
    int handled = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) return QObject::event(event);
        // The count rises before the throw, so the failed delivery counts too and two events leave
        // handled at 2.
        if (++handled == 1) throw std::runtime_error("The handler failed.");
        return true;
    }
};

}  // namespace

class ApplicationTest : public QObject {
    Q_OBJECT
private slots:
    void exceptionFromAHandlerIsShownAndTheProgramGoesOn();
};

void ApplicationTest::exceptionFromAHandlerIsShownAndTheProgramGoesOn() {
    auto* application = static_cast<TApplication*>(QCoreApplication::instance());
    testing::ScriptedDialogs dialogs;
    application->SetDialogs(&dialogs);
    application->SetTitle("Dotsmith");

    Throwing receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::processEvents();

    QCOMPARE(receiver.handled, 2);
    QCOMPARE(dialogs.messages.size(), std::size_t{1});
    QCOMPARE(dialogs.messages[0].text, QString("The handler failed."));
    QCOMPARE(dialogs.messages[0].caption, QString("Dotsmith"));
    QCOMPARE(dialogs.messages[0].flags, MB_ICONERROR);
    // dialogs is a local, so the application must let go of it before it is destroyed.
    application->SetDialogs(nullptr);
}

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ApplicationTest.moc"
