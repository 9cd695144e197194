// The registry of the editor's actions: found by name with their keys,
// listed in order, the window a key was pressed in active again afterwards,
// and a name given twice or never given stopping the program at once.
#include <sys/resource.h>

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <string_view>

#include "ui/ActionManager.h"

using namespace dotsmith::ui;

namespace {

// The faults a child run of this test commits, each of which must stop it.
constexpr std::string_view kFaultSwitch = "--commit-fault";

// Runs in the child process only. A fault name that matches neither case falls through to the 0 as
// well, so a misspelt one fails the parent's test instead of passing unseen.
int CommitFault(std::string_view fault) {
    // The child is meant to stop: it leaves no core file behind.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    QWidget host;
    ActionManager actions(host);
    // A good action comes first: the second fault needs a name already taken, and the first asks
    // for one that differs by a single letter.
    actions.Add(QStringLiteral("undo"), QStringLiteral("Undo"), {QKeySequence::Undo}, [] {});
    if (fault == "unknown-name") actions.Find(QStringLiteral("undoo"));
    // The label and keys differ from the first action's, so only the name can be what clashes.
    if (fault == "name-given-twice")
        actions.Add(QStringLiteral("undo"), QStringLiteral("Again"), {}, [] {});
    return 0;  // reached only when the fault went unnoticed
}

}  // namespace

// Qt Test runs each slot on its own, and one with a _data partner once for each row. Every test
// builds its own host and ActionManager, so no action carries over to the next.
class ActionManagerTest : public QObject {
    Q_OBJECT
private slots:
    void findsEachActionByNameWithItsKeys();
    void keysAreListedInTheOrderAdded();
    void theWindowAKeyWasPressedInIsActiveAgain_data();
    void theWindowAKeyWasPressedInIsActiveAgain();
    void aFaultyNameStopsTheProgram_data();
    void aFaultyNameStopsTheProgram();
};

void ActionManagerTest::findsEachActionByNameWithItsKeys() {
    QWidget host;
    ActionManager actions(host);
    int undone = 0, redone = 0;
    QAction* undo = actions.Add(QStringLiteral("undo"), QStringLiteral("Undo"),
                                {QKeySequence(Qt::CTRL | Qt::Key_Z)}, [&] { ++undone; });
    QAction* redo = actions.Add(
        QStringLiteral("redo"), QStringLiteral("Redo"),
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
        [&] { ++redone; });
    QCOMPARE(actions.Find(QStringLiteral("undo")), undo);
    QCOMPARE(actions.Find(QStringLiteral("redo")), redo);
    QVERIFY(host.actions().contains(undo) && host.actions().contains(redo));  // their keys work
    // With this context a key works whichever of the program's windows is active, which is why the
    // window to return to matters in the test further down.
    QCOMPARE(undo->shortcutContext(), Qt::ApplicationShortcut);
    // Ctrl+Y is the second key of redo, so this fails if only an action's first key is looked at.
    QVERIFY(actions.HasKey(Qt::CTRL | Qt::Key_Y));
    QVERIFY(!actions.HasKey(Qt::CTRL | Qt::Key_X));
    // Triggering what Find returned, with a counter for each action, shows that the name leads to
    // its own handler and to no other.
    actions.Find(QStringLiteral("redo"))->trigger();
    QCOMPARE(redone, 1);
    QCOMPARE(undone, 0);
}

void ActionManagerTest::keysAreListedInTheOrderAdded() {
    QWidget host;
    ActionManager actions(host);
    actions.Add(QStringLiteral("next"), QStringLiteral("the next code"),
                {QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, [] {});
    actions.Add(
        QStringLiteral("redo"), QStringLiteral("redo it"),
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
        [] {});
    const QList<KeyHelp> keys = actions.Keys();
    // QCOMPARE leaves the test on a mismatch, so the indexing below never runs on a shorter list.
    // Two entries for three keys: an action's keys share one entry, joined by "or".
    QCOMPARE(keys.size(), 2);
    QCOMPARE(keys[0].keys, QStringLiteral("Ctrl+PgDown"));
    QCOMPARE(keys[0].meaning, QStringLiteral("the next code"));
    QCOMPARE(keys[1].keys, QStringLiteral("Ctrl+Shift+Z or Ctrl+Y"));
    QCOMPARE(keys[1].meaning, QStringLiteral("redo it"));
}

void ActionManagerTest::theWindowAKeyWasPressedInIsActiveAgain_data() {
    QTest::addColumn<bool>("opensItsWindow");
    QTest::newRow("returns-to-the-window") << false;
    QTest::newRow("stays-on-the-window-it-brought-forward") << true;
}

// The order matters: both windows are on screen before either is activated, and the other one is
// active before the trigger, as it would be when a key is pressed in it.
void ActionManagerTest::theWindowAKeyWasPressedInIsActiveAgain() {
    QFETCH(bool, opensItsWindow);
    QWidget host, other;
    host.setWindowTitle(QStringLiteral("host"));
    other.setWindowTitle(QStringLiteral("other"));
    host.show();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host) && QTest::qWaitForWindowExposed(&other));
    ActionManager actions(host);
    // As a dialog or a window of the action's own would: the host comes forward.
    bool hostCameForward = false;
    QAction* action = actions.Add(
        QStringLiteral("bringHost"), QStringLiteral("Host"), {},
        [&] {
            // The handler waits until the host is really active, so the focus has already moved by
            // the time it returns.
            host.activateWindow();
            hostCameForward = QTest::qWaitForWindowActive(&host);
        },
        opensItsWindow ? ActionManager::Focus::StayWhereItWent
                       : ActionManager::Focus::ReturnToWindow);
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    action->trigger();
    // Without this check the returning row could pass for nothing: had the host never come
    // forward, the other window would simply have stayed active.
    QVERIFY(hostCameForward);
    QWidget* expected = opensItsWindow ? &host : &other;
    // Activation goes through the window system and arrives later, so the comparison is repeated
    // until it holds or times out.
    QTRY_COMPARE(QApplication::activeWindow(), expected);
}

void ActionManagerTest::aFaultyNameStopsTheProgram_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("said");
    // The first column must match a name CommitFault compares with; the second is looked for
    // anywhere in what the child writes to stderr.
    QTest::newRow("unknown-name") << "unknown-name"
                                  << "no action is named \"undoo\"";
    QTest::newRow("name-given-twice") << "name-given-twice"
                                      << "two actions are named \"undo\"";
}

// The fault ends the whole process, so it is committed in a second run of this same program and
// judged from outside.
void ActionManagerTest::aFaultyNameStopsTheProgram() {
    QFETCH(QString, fault);
    QFETCH(QString, said);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kFaultSwitch.data(), int(kFaultSwitch.size())), fault});
    // False if the child never started or still runs after 30 seconds, so neither is taken for the
    // expected stop.
    QVERIFY(child.waitForFinished(30000));
    // Any ordinary exit, whatever its code, is a NormalExit and fails here. As a crash for some
    // other reason would pass, the message is checked too.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const QString stderrText = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(stderrText.contains(said), qPrintable(stderrText));
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The switch is handled before QTest::qExec, which would refuse it as an unknown option. The
    // application object comes first in either case, as CommitFault creates a widget. Comparing
    // with a string_view compares the text, not the pointers.
    if (argc == 3 && argv[1] == kFaultSwitch) return CommitFault(argv[2]);
    ActionManagerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ActionManagerTest.moc"
