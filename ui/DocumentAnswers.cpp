/*
 * Answers the questions whose result depends on whether the document has a fixed cell, and sends
 * each one to the matching calls of the document. HasFixedCell is the one test behind most of
 * them, so a new kind of document is placed by what it allows. Nothing is stored here; the
 * functions work on the document passed in.
 */
#include "DocumentAnswers.h"

#include <algorithm>

#include "imagemap/CodeList.h"
#include "imagemap/TextPicture.h"
#include "ui/DocumentFiles.h"

namespace dotsmith::ui {

bool HasFixedCell(const FontDocument& document) {
    return document.Allows(DocumentEdit::CellSettings);
}

void MakeCurrent(FontDocument& document, int code) {
    if (HasFixedCell(document))
        document.SelectCode(code);
    else
        document.SelectCodePoint(code);
}

void StartAtFirstCode(FontDocument& document) {
    if (HasFixedCell(document)) document.SelectCode(document.Font().FirstChar());
}

// The codes must be ascending, since the ends are taken as the lowest and the highest. Among 32,
// 65 and 66, step -2 gives 32 and step 2 gives 66; from a current 200, step 1 gives 66.
std::optional<int> StepAmong(const std::vector<int>& codes, int current, int step) {
    if (codes.empty()) return std::nullopt;
    if (step < -1) return codes.front();
    if (step > 1) return codes.back();
    // A current code beyond an end (an image map's, after its range shrank)
    // steps onto that end.
    if (step > 0 && current > codes.back()) return codes.back();
    if (step < 0 && current < codes.front()) return codes.front();
    return NeighbourAmong(codes, current, step);
}

QString SavedExtension(const FontDocument& document) {
    return QString::fromStdString(ExtensionOf(document.Kind()));
}

void EditFromClear(FontDocument& document, const QString& text,
                   const std::function<void(GlyphFrame&)>& edit) {
    if (!HasFixedCell(document)) {
        // Clearing and editing share one call, so they make a single step.
        document.EditFrame(text, [&](GlyphFrame& frame) {
            ClearFrame(frame);
            if (edit) edit(frame);
        });
        return;
    }
    FontMap& font = document.Font();
    document.EditChar(text, [&] {
        // Clears the code in the font itself, because a frame does not carry the cells hidden
        // beyond the corner in use.
        font.ClearChar();
        if (!edit) return;
        // Taken after the clear, so edit starts from a blank frame; it is a copy, which StoreFrame
        // has to write back.
        GlyphFrame frame = document.CurrentFrame();
        edit(frame);
        StoreFrame(frame, font, font.CurChar());
    });
}

std::string PictureOfCurrent(const FontDocument& document) {
    if (HasFixedCell(document)) return ShowCharacters(document.Font(), {document.CurrentCode()});
    std::string picture;
    for (const std::string& row : FrameRows(document.CurrentFrame())) picture += row + "\n";
    return picture;
}

QString HexCode(int code) {
    // Two digits at least: 5 gives "0x05" and 197 gives "0xC5".
    return QString::asprintf("0x%02X", code);
}

GlyphCaption CaptionOf(const FontDocument& document, int code, const GlyphFrame& frame) {
    if (HasFixedCell(document))
        return {QStringLiteral("Code %1 %2").arg(code).arg(HexCode(code)),
                QStringLiteral("%1 × %2").arg(frame.width).arg(frame.height)};
    return {QString::fromStdString(CodePointName(code)),
            QStringLiteral("advance %1").arg(frame.advance)};
}

DroppedFile WhatDropDoes(const QString& name) {
    // The image map kind also covers names with other extensions, so the ending decides between
    // loading and importing.
    if (KindOfFileName(name) != DocumentKind::ImageMap) return DroppedFile::Opens;
    return name.endsWith(QStringLiteral(".imp"), Qt::CaseInsensitive) ? DroppedFile::Loads
                                                                      : DroppedFile::Imports;
}

}  // namespace dotsmith::ui
