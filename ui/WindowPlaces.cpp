#include "WindowPlaces.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QWidget>

namespace dotsmith::ui {

namespace {

// The program's settings file, $XDG_CONFIG_HOME/Dotsmith/dotsmith.conf on Linux.
QSettings Settings() {
    return QSettings(QStringLiteral("Dotsmith"), QStringLiteral("dotsmith"));
}

QString Key(const QString& name) {
    return QStringLiteral("windows/") + name;
}

}  // namespace

bool RestorePlace(QWidget& window, const QString& name) {
    const QByteArray place = Settings().value(Key(name)).toByteArray();
    return !place.isEmpty() && window.restoreGeometry(place);
}

void RememberPlace(const QWidget& window, const QString& name) {
    Settings().setValue(Key(name), window.saveGeometry());
}

}  // namespace dotsmith::ui
