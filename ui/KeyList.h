// The window F1 opens: every key of the editor and what it does.
#pragma once

#include <QTableWidget>
#include <QWidget>

#include "ui/ActionManager.h"

namespace dotsmith::ui {

class KeyListWindow : public QWidget {
    Q_OBJECT
public:
    KeyListWindow(const QList<KeyHelp>& keys, QWidget* parent);

    QTableWidget* Table;
};

}  // namespace dotsmith::ui
