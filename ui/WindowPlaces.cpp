/*
 * Stores a window's geometry as the bytes Qt makes of it, under windows/ and the window's name.
 * Each call opens the settings afresh, and an absent or empty entry leaves the window untouched.
 */
#include "WindowPlaces.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QWidget>

#include "ui/UserSettings.h"

namespace dotsmith::ui {

namespace {

QString Key(const QString& name) {
    return QStringLiteral("windows/") + name;
}

}  // namespace

bool RestorePlace(QWidget& window, const QString& name) {
    const QByteArray place = UserSettings().value(Key(name)).toByteArray();
    return !place.isEmpty() && window.restoreGeometry(place);
}

void RememberPlace(const QWidget& window, const QString& name) {
    UserSettings().setValue(Key(name), window.saveGeometry());
}

}  // namespace dotsmith::ui
