/*
 * Exports the document's font to text files and remembers the settings under the document's file
 * name. Export asks through the dialog while ExportAgain reuses what is remembered, and both end
 * in Write, which generates the text, writes the files and only then records the settings. A
 * failed export therefore leaves the earlier settings in place. Remembered looks in this run's map
 * first and then in the stored exports, copying what it finds there into the map.
 */
#include "DocumentExports.h"

#include <QCoreApplication>
#include <QStringList>

#include "fileio/ImageMapFile.h"
#include "ui/RememberedExports.h"

namespace dotsmith::ui {

namespace {

QString ExportsTr(const char* text) {
    return QCoreApplication::translate("DocumentExports", text);
}

}  // namespace

DocumentExports::DocumentExports(QWidget& editor, FontDocument& document, UserDialogs& dialogs)
    : editor_(editor), document_(document), dialogs_(dialogs) {}

const FontMap* DocumentExports::ImageMap() const {
    // Null tells the export that there is no image map behind the glyphs.
    return document_.HoldsGlyphs() ? nullptr : &document_.Font();
}

// The pointer leads into remembered_, where an entry stays put while others are added, but the
// next successful Write for the same file changes what it points to.
const ExportSettings* DocumentExports::Remembered() {
    const QString file = document_.FileName();
    auto found = remembered_.find(file);
    if (found == remembered_.end()) {
        // An export of an earlier run of the editor.
        std::optional<ExportSettings> recalled = RecalledExport(file);
        // A miss is not noted in the map, so the stored exports are asked again next time.
        if (!recalled) return nullptr;
        found = remembered_.emplace(file, std::move(*recalled)).first;
    }
    return &found->second;
}

bool DocumentExports::Export() {
    ExportSettings start;
    if (const ExportSettings* remembered = Remembered())
        start = *remembered;
    else if (last_)
        start = {last_->choices, QString()};  // another file's choices, a file of its own
    // Set last, whichever start was taken, because choices from another file would still name that
    // file as the source.
    start.choices.source = document_.FileName().toStdString();
    ExportDialog dialog(Glyphs(), ImageMap(), start, !document_.UndoStack().isClean(), dialogs_,
                        &editor_);
    if (!dialogs_.ExecuteDialog(dialog)) return false;
    return Write(dialog.Settings());
}

bool DocumentExports::ExportAgain() {
    const ExportSettings* remembered = Remembered();
    if (!remembered) return Export();
    return Write(*remembered);
}

bool DocumentExports::Write(const ExportSettings& settings) {
    const ExportOutcome outcome = ExportFont(settings.choices, Glyphs(), ImageMap());
    // Checked before the first write, so a font that cannot be exported leaves the existing files
    // as they are.
    if (!outcome.ok()) {
        dialogs_.MessageBox(&editor_,
                            ExportsTr("Nothing was written to %1: %2")
                                .arg(settings.output, QString::fromStdString(outcome.error)),
                            kTitle, MB_ICONERROR);
        return false;
    }
    const auto write = [this](const QString& path, const std::string& text) {
        const FileResult result = WriteFileWhole(path, QByteArray::fromStdString(text));
        if (!result.ok())
            dialogs_.MessageBox(&editor_,
                                ExportsTr("%1 could not be written: %2").arg(path, result.reason),
                                kTitle, MB_ICONERROR);
        return result.ok();
    };
    // The header is optional and goes first; if it fails, the main output is not attempted.
    if (settings.choices.header &&
        !write(QString::fromStdString(*settings.choices.header), outcome.header))
        return false;
    if (!write(settings.output, outcome.text)) return false;
    // Reached only when every file was written. The map serves this run, RememberExport a later
    // one, and last_ gives a start to files never exported before.
    remembered_[document_.FileName()] = settings;
    RememberExport(document_.FileName(), settings);
    last_ = settings;
    // Warnings do not make the export fail: the files stand, the settings are kept and the result
    // is still true.
    if (!outcome.warnings.empty()) {
        QStringList warnings;
        for (const std::string& warning : outcome.warnings)
            warnings << QString::fromStdString(warning);
        dialogs_.MessageBox(
            &editor_, ExportsTr("%1 is written; but %2").arg(settings.output, warnings.join('\n')),
            kTitle, MB_ICONWARNING);
    }
    return true;
}

}  // namespace dotsmith::ui
