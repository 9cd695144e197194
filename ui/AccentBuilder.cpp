/*
 * Builds the accented letter of the document's current code, by one path for a font with a fixed
 * cell and another for a font of separate glyphs. Both compose on a copy first. The outcome either
 * names the step and lets the one edit go ahead, or gives the reason for a warning and leaves the
 * document untouched.
 */
#include "AccentBuilder.h"

#include "fontimport/Accents.h"
#include "fontimport/CodePage.h"
#include "formats/gfx/GfxExport.h"
#include "ui/DocumentAnswers.h"

namespace dotsmith::ui {

void AccentBuilder::BuildCurrent() {
    if (HasFixedCell(document_))
        BuildInImageMap();
    else
        BuildGlyph();
}

void AccentBuilder::BuildInImageMap() {
    FontMap& font = document_.Font();
    const int code = font.CurChar();
    std::string why;
    const int baselineRow = DefaultBaselineRow(font, why);
    const CodePage latin1 = *CodePage::Named("");
    // Tried on a copy first, for what to call the step or why there is none.
    FontMap trial = font;
    const Composed composed =
        ComposeInImageMap(trial, {code}, latin1, baselineRow, true, AccentSource::FontOrDrawn);
    // With nothing built, an empty lacking list means the code was already drawn; it is tested
    // first because front() needs an element.
    if (composed.built.empty()) {
        Warn(composed.lacking.empty()
                 ? QStringLiteral("Code %1 has dots already; it stays as it is.").arg(code)
                 : QStringLiteral("Unable to build code %1: %2")
                       .arg(code)
                       .arg(QString::fromStdString(composed.lacking.front().why)));
        return;
    }
    document_.EditChar(
        QStringLiteral("Build ") + QString::fromStdString(DescribeBuilt(composed.built.front())),
        [&] {
            // Composed again on the real font, inside the edit, so the change belongs to the step.
            // The arguments must match the trial's, or the step's name could be wrong.
            ComposeInImageMap(font, {code}, latin1, baselineRow, true, AccentSource::FontOrDrawn);
        });
}

void AccentBuilder::BuildGlyph() {
    const int codePoint = document_.CurrentCode();
    UnicodeFont trial = document_.Glyphs();
    const Composed composed = ComposeLetters(trial, {codePoint}, true, AccentSource::FontOrDrawn);
    if (composed.built.empty()) {
        Warn(composed.lacking.empty()
                 ? QStringLiteral("%1 has dots already; it stays as it is.")
                       .arg(QString::fromStdString(CodePointName(codePoint)))
                 : QStringLiteral("Unable to build %1: %2")
                       .arg(QString::fromStdString(CodePointName(codePoint)),
                            QString::fromStdString(composed.lacking.front().why)));
        return;
    }
    // The glyph exists, since built is not empty; only it goes into the document, not the whole
    // trial font.
    const PlacedGlyph built = *trial.Glyph(codePoint);
    document_.EditGlyphs(
        QStringLiteral("Build ") + QString::fromStdString(DescribeBuilt(composed.built.front())),
        {codePoint}, [&](UnicodeFont& font) { font.SetGlyph(built); });
}

void AccentBuilder::Warn(const QString& text) {
    dialogs_.MessageBox(&editor_, text, QStringLiteral("Build"), MB_OK | MB_ICONWARNING);
}

}  // namespace dotsmith::ui
