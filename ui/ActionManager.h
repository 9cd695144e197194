// The editor's actions by name: each registered once with its text and keys,
// found by name from any window's menu, and listed for the key list. The
// keys work in every window of the editor.
#pragma once

#include <QAction>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace dotsmith::ui {

// A key of the editor and what it does, as the key list shows it.
struct KeyHelp {
    QString keys;
    QString meaning;
};

class ActionManager {
public:
    // After an action runs, the window its key was pressed in is active again,
    // unless the action brings a window of its own forward.
    enum class Focus { ReturnToWindow, StayWhereItWent };

    // The actions live on host, whose keys they are; host outlives this.
    explicit ActionManager(QWidget& host) : host_(host) {}

    // A name given twice is a fault of the program: it stops, naming it.
    QAction* Add(const QString& name, const QString& text, const QList<QKeySequence>& keys,
                 const std::function<void()>& run, Focus focus = Focus::ReturnToWindow);
    // The action named name. A name that no action has is a fault of the
    // program, found at once: it stops, naming it, in every build.
    QAction* Find(const QString& name) const;
    // Whether some action has key as one of its shortcuts.
    bool HasKey(QKeyCombination key) const;
    // The keys of the actions named (of every action, when none is named) go
    // to the actions while control has the focus, not to its text: a line
    // edit's own undo would take Ctrl+Z.
    void LeaveKeysTo(QWidget& control, const QStringList& names = {}) const;
    // Every action's keys and text, in the order they were added.
    QList<KeyHelp> Keys() const;
    const QList<QAction*>& Actions() const { return actions_; }

private:
    QAction* Lookup(const QString& name) const;

    QWidget& host_;
    QList<QAction*> actions_;  // owned by host_
};

}  // namespace dotsmith::ui
