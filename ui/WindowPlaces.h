// Where the editor's windows stood and how large they were, kept between runs
// in the user's settings, each window under a name of its own.
#pragma once

class QString;
class QWidget;

namespace dotsmith::ui {

// Gives window the place and size last remembered under name, kept inside
// the screen; false (and window as it was) when none was remembered.
bool RestorePlace(QWidget& window, const QString& name);

void RememberPlace(const QWidget& window, const QString& name);

}  // namespace dotsmith::ui
