// The editor's settings file, kept between runs:
// $XDG_CONFIG_HOME/Dotsmith/dotsmith.conf on Linux.
#pragma once

#include <QSettings>
#include <QString>

namespace dotsmith::ui {

inline QSettings UserSettings() {
    return QSettings(QStringLiteral("Dotsmith"), QStringLiteral("dotsmith"));
}

}  // namespace dotsmith::ui
