// An icon from a PNG resource, decoded by libpng: Qt's own reader first
// finds and loads every image format plugin, a tenth of the editor's start.
#pragma once

#include <QIcon>
#include <QString>

namespace dotsmith::ui {

// The icon of the PNG at path (a resource such as ":/dotsmith/icon.png");
// a null icon when it is missing or no PNG.
QIcon PngIcon(const QString& path);

}  // namespace dotsmith::ui
