#include "ActionManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <utility>

namespace dotsmith::ui {

namespace {

// Refuses a text control the keys of some actions, so that they reach the actions.
class KeysToActions : public QObject {
public:
    KeysToActions(const ActionManager& actions, QStringList names, QObject* parent)
        : QObject(parent), actions_(actions), names_(std::move(names)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride &&
            Takes(static_cast<QKeyEvent*>(event)->keyCombination())) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool Takes(QKeyCombination key) const {
        for (const QAction* action : actions_.Actions())
            if ((names_.isEmpty() || names_.contains(action->objectName())) &&
                action->shortcuts().contains(key))
                return true;
        return false;
    }

    const ActionManager& actions_;
    const QStringList names_;
};

}  // namespace

QAction* ActionManager::Add(const QString& name, const QString& text,
                            const QList<QKeySequence>& keys, const std::function<void()>& run,
                            Focus focus) {
    if (Lookup(name)) qFatal("two actions are named \"%s\"", qPrintable(name));
    auto* action = new QAction(text, &host_);
    action->setObjectName(name);
    action->setShortcuts(keys);
    // From every window of the editor: the Font window, the key list, the glyph editor.
    action->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(action, &QAction::triggered, &host_, [run, focus] {
        // A dialog stands on the editor's window; once it closes, the window the
        // key was pressed in is active again, so that its next key goes there.
        const QPointer<QWidget> from = QApplication::activeWindow();
        run();
        if (focus == Focus::StayWhereItWent || !from || !from->isVisible() ||
            QApplication::activeWindow() == from)
            return;
        from->raise();
        from->activateWindow();
    });
    host_.addAction(action);
    actions_.push_back(action);
    return action;
}

QAction* ActionManager::Lookup(const QString& name) const {
    for (QAction* action : actions_)
        if (action->objectName() == name) return action;
    return nullptr;
}

QAction* ActionManager::Find(const QString& name) const {
    QAction* action = Lookup(name);
    // A menu naming an action that is not there would do nothing when chosen:
    // stopped in release builds too, since a test run finds it at once.
    if (!action) qFatal("no action is named \"%s\"", qPrintable(name));
    return action;
}

bool ActionManager::HasKey(QKeyCombination key) const {
    for (const QAction* action : actions_)
        if (action->shortcuts().contains(key)) return true;
    return false;
}

void ActionManager::LeaveKeysTo(QWidget& control, const QStringList& names) const {
    control.installEventFilter(new KeysToActions(*this, names, &control));
}

QList<KeyHelp> ActionManager::Keys() const {
    QList<KeyHelp> table;
    for (const QAction* action : actions_) {
        QStringList keys;
        for (const QKeySequence& key : action->shortcuts())
            keys << key.toString(QKeySequence::PortableText);
        table.push_back({keys.join(QStringLiteral(" or ")), action->text()});
    }
    return table;
}

}  // namespace dotsmith::ui
