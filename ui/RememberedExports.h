// The export each document file was last written with, kept between runs in
// the editor's settings, so that Export Again rewrites the firmware's header
// the same way on another day too.
#pragma once

#include <QString>
#include <optional>

#include "ui/ExportDialog.h"

namespace dotsmith::ui {

std::optional<ExportSettings> RecalledExport(const QString& documentFile);

void RememberExport(const QString& documentFile, const ExportSettings& settings);

}  // namespace dotsmith::ui
