/*
 * Passes a file dialog's request to UserDialogs and rewrites its filter for Qt.
 */
#include "FileDialog.h"

#include <QStringList>

#include "UserDialogs.h"

namespace dotsmith::ui {

bool TFileDialog::Execute() {
    return dialogs_.ExecuteFileDialog(owner_, *this);
}

QString ToQtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList names;
    // Even parts are the names; a last name without a pattern is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) names << parts[i];
    return names.join(QStringLiteral(";;"));
}

}  // namespace dotsmith::ui
