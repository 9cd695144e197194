/*
 * Asks for a new depth and replaces all the document's glyphs with the converted font in a single
 * call. It returns false with the document unchanged when the document does not allow a depth
 * edit, the dialog is cancelled or the depth chosen is the one it has.
 */
#include "DepthCommand.h"

#include <QCoreApplication>

#include "ui/DepthDialog.h"

namespace dotsmith::ui {

bool ChangeDepth(FontDocument& document, UserDialogs& dialogs, QWidget& editor) {
    // A free function has no tr() of its own, so this one supplies the translation context.
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("ChangeDepth", text);
    };
    if (!document.Allows(DocumentEdit::Depth)) {
        dialogs.MessageBox(&editor,
                           tr("An image map holds one bit a dot. Save it as a BDF font "
                              "(Save As) to give it grey levels."),
                           tr("Depth"), MB_ICONINFORMATION);
        return false;
    }
    DepthDialog dialog(document.Glyphs(), document.CurrentCode(), &editor);
    if (!dialogs.ExecuteDialog(dialog)) return false;
    const DepthChoice choice = dialog.Choice();
    if (choice.depth == document.Glyphs().depth) return false;
    // The step's name tells how the levels went: 4 bits to 1 at level 8 reads "Threshold 8", 4
    // bits to 2 reads "2 bits a dot".
    const QString text = choice.depth == 1 && document.Glyphs().depth != 1
                             ? tr("Threshold %1").arg(choice.threshold)
                             : tr("%1 bits a dot").arg(choice.depth);
    return document.ReplaceGlyphs(text, AtChosenDepth(document.Glyphs(), choice));
}

}  // namespace dotsmith::ui
