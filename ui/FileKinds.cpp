/*
 * Gives the two kinds of document, an image map and a font as it is, their own answers to the same
 * calls: the glyphs, the listed codes, frames to draw and edit, saving and the copy for recovery.
 * The fonts themselves belong to FontDocument; a kind holds only values worked out from them,
 * which Forget drops and the next call finds again. Edits go through the document's undo stack or
 * its EditGlyphs. A save to the other kind replaces the document's kind, and with it the object
 * that is running, so such methods take what they need into locals first.
 */
#include "FileKinds.h"

#include <memory>
#include <sstream>
#include <utility>

#include "formats/gfx/GfxExport.h"
#include "imagemap/ImageMap.h"
#include "ui/DocumentFiles.h"
#include "ui/EditSteps.h"

namespace dotsmith::ui {

// Found at the first call and kept until Forget, so Forget has to follow a change of the glyphs or
// the old reach is given.
GlyphReach FontDocument::FileKind::Reach() const {
    if (!reach_) reach_ = ReachOf(Glyphs());
    return *reach_;
}

void FontDocument::FileKind::Forget() {
    reach_.reset();
}

// Writes first and touches the document only when that worked. For the same kind the document just
// takes the path; otherwise it is opened anew as the font written, with the current code carried
// over.
FileResult FontDocument::FileKind::SaveGlyphs(const QString& path, DocumentKind kind,
                                              bool sameKind) {
    FontDocument& document = document_;  // this kind goes when the document changes kind
    const UnicodeFont& glyphs = Glyphs();
    const QString error = WriteFontAsIs(path, glyphs, kind);
    if (!error.isEmpty()) return {FileStatus::CannotWrite, error, {}};
    if (sameKind)
        document.AdoptFile(path);
    else
        document.OpenGlyphs(glyphs, kind, path, CurrentCode());
    return {};
}

// The image map.

bool FontDocument::ImageMapKind::Allows(DocumentEdit edit) const {
    return edit == DocumentEdit::CellSettings || edit == DocumentEdit::HiddenStore;
}

int FontDocument::ImageMapKind::CurrentCode() const {
    return document_.font_->CurChar();
}

// The settings that the kept glyphs and baseline depend on, used to tell whether they are out of
// date. Clearing the current code lets the user move between characters without either being found
// again.
FontSettings FontDocument::ImageMapKind::Cell(const FontMap& font) {
    FontSettings cell = font.Settings();
    cell.curChar = 0;  // the current code changes no glyph
    return cell;
}

// Found again after Forget or when the settings differ from those it was made with. The second
// test is needed because settings can change before Forget is called; changed dots alone do not
// show there and rely on Forget.
const UnicodeFont& FontDocument::ImageMapKind::Glyphs() const {
    if (!glyphs_ || glyphsFrom_ != Cell(*document_.font_)) {
        glyphs_ = GlyphsOfImageMap(*document_.font_);
        glyphsFrom_ = Cell(*document_.font_);
    }
    return *glyphs_;
}

// The vector is refilled in place, so a reference from an earlier call shows the new range and its
// iterators no longer hold. A range of 32 to 34 gives 32, 33, 34.
const std::vector<int>& FontDocument::ImageMapKind::ListedCodes() const {
    // The range, found at every call: a Config changes it before it says so.
    listed_.clear();
    for (int code = document_.font_->FirstChar(); code <= document_.font_->LastChar(); ++code)
        listed_.push_back(code);
    return listed_;
}

// The settings noted beside the glyphs and the baseline may stay, as an empty value is enough to
// have each found again.
void FontDocument::ImageMapKind::Forget() {
    FileKind::Forget();
    glyphs_.reset();
    baselineRow_.reset();
}

GlyphFrame FontDocument::ImageMapKind::CurrentFrame() const {
    const FontMap& font = *document_.font_;
    return FrameOf(font, font.CurChar(), BaselineRow());
}

int FontDocument::ImageMapKind::BaselineRow() const {
    // Asked at every event of a drag (the glyph editor's pen drag benchmark),
    // and found from most capitals' ink, so kept until the glyphs change.
    const FontMap& font = *document_.font_;
    if (!baselineRow_ || baselineFrom_ != Cell(font)) {
        std::string why;
        baselineRow_ = DefaultBaselineRow(font, why);
        baselineFrom_ = Cell(font);
    }
    return *baselineRow_;
}

// The other character is framed on the current one's baseline row, so the two line up. A code no
// image map has gives an empty frame of the current size.
GlyphFrame FontDocument::ImageMapKind::FrameOfCode(int code, GlyphFrame current) const {
    if (!InCodeRange(code)) return GlyphFrame(current.width, current.height);
    return FrameOf(*document_.font_, code, current.baselineRow);
}

void FontDocument::ImageMapKind::EditFrame(const QString& text,
                                           const std::function<void(GlyphFrame&)>& edit) {
    FontDocument& document = document_;
    FontMap& font = *document.font_;
    const int code = font.CurChar();
    GlyphFrame frame = CurrentFrame();
    // Both states are read back from the font rather than from the frame, so the step holds what
    // was really stored. An edit that leaves the glyph as it was adds no step, though GlyphChanged
    // is still sent.
    const GlyphBits before = font.Glyph(code);
    edit(frame);
    StoreFrame(frame, font, code);
    const GlyphBits after = font.Glyph(code);
    if (after != before)
        document.undoStack_.push(new CharCellsStep(text, font, code, before, after,
                                                   [&document] { emit document.FontChanged(); }));
    emit document.GlyphChanged(code);
}

bool FontDocument::ImageMapKind::FlipCell(int column, int row) {
    FontDocument& document = document_;
    FontMap& font = *document.font_;
    if (!font.ToggleCell(column, row)) return false;
    // Copied into the step and its callback, since another character may be current when the step
    // is undone.
    const int code = font.CurChar();
    // QUndoStack::push calls the step's redo at once, when the cell has already been flipped
    // above.
    document.undoStack_.push(new FlipCellStep(
        font, code, column, row,
        [&document, code](int column, int row) { emit document.CellChanged(code, column, row); },
        [&document] { emit document.FontChanged(); }));
    emit document.CellChanged(code, column, row);
    return true;
}

// Already an image map, so there is no misfit and no loss to ask about.
ImageMapFit FontDocument::ImageMapKind::FitImageMap() const {
    return {};
}

FileResult FontDocument::ImageMapKind::SaveAsImageMap(const QString& path) {
    FileResult result = WriteImageMapFile(path, *document_.font_);
    result.reason.clear();  // the status says it
    if (result.ok()) document_.AdoptFile(path);
    return result;
}

// False whatever the kind: an image map that is written as a font changes the document's kind.
FileResult FontDocument::ImageMapKind::SaveAsFontAsIs(const QString& path, DocumentKind kind) {
    return SaveGlyphs(path, kind, false);
}

// The whole image map goes into the copy, so no list of removed characters is needed.
RecoveryCopy FontDocument::ImageMapKind::CopyForRecovery() const {
    std::ostringstream text;
    WriteImageMap(text, *document_.font_);
    return {QStringLiteral(".imp"), QByteArray::fromStdString(text.str()), {}, {}};
}

// A font as it is.

bool FontDocument::FontAsIsKind::Allows(DocumentEdit edit) const {
    return edit == DocumentEdit::AddGlyphs || edit == DocumentEdit::GlyphAdvance ||
           edit == DocumentEdit::Depth;
}

int FontDocument::FontAsIsKind::CurrentCode() const {
    return document_.codePoint_;
}

const UnicodeFont& FontDocument::FontAsIsKind::Glyphs() const {
    return document_.glyphs_;
}

// Filled when empty and then kept, so added or removed glyphs show only after Forget. A font
// without glyphs keeps an empty list.
const std::vector<int>& FontDocument::FontAsIsKind::ListedCodes() const {
    const UnicodeFont& glyphs = document_.glyphs_;
    if (listed_.empty() && glyphs.Size() > 0) {
        listed_.reserve(glyphs.Size());
        for (const auto& entry : glyphs.Glyphs()) listed_.push_back(entry.first);
    }
    return listed_;
}

void FontDocument::FontAsIsKind::Forget() {
    FileKind::Forget();
    listed_.clear();
}

GlyphFrame FontDocument::FontAsIsKind::CurrentFrame() const {
    // The reference character is optional, and without one FrameOf gets a null glyph.
    const std::optional<int> reference = document_.reference_;
    return FrameOf(document_.glyphs_, document_.codePoint_,
                   reference ? document_.glyphs_.Glyph(*reference) : nullptr);
}

// Lays the other glyph into a frame of the current one's size, origin on origin and baseline on
// baseline. With origin column 2 and baseline row 10 there, and 4 and 12 here, its dot at column
// 3, row 8 lands at column 5, row 10. The current frame comes by value, so clearing it leaves the
// caller's alone.
GlyphFrame FontDocument::FontAsIsKind::FrameOfCode(int code, GlyphFrame current) const {
    const GlyphFrame other = FrameOf(document_.glyphs_, code);
    ClearFrame(current);
    for (int row = 0; row < other.height; ++row)
        for (int column = 0; column < other.width; ++column)
            if (other.Dot(column, row))
                current.Set(column - other.originColumn + current.originColumn,
                            row - other.baselineRow + current.baselineRow, true);
    return current;
}

void FontDocument::FontAsIsKind::EditFrame(const QString& text,
                                           const std::function<void(GlyphFrame&)>& edit) {
    GlyphFrame frame = CurrentFrame();
    // Copied before the edit, so the glyph is stored under the code the frame was taken from. The
    // glyph it replaces is handed to GlyphOfFrame as well, or null where the font has none.
    const int codePoint = document_.codePoint_;
    document_.EditGlyphs(text, {codePoint}, [&](UnicodeFont& font) {
        edit(frame);
        font.SetGlyph(GlyphOfFrame(frame, codePoint, font.Glyph(codePoint)));
    });
}

bool FontDocument::FontAsIsKind::FlipCell(int column, int row) {
    // Tested before the edit, so a click outside the frame makes no undo step.
    if (!CurrentFrame().Contains(column, row)) return false;
    EditFrame(tr("Flip"),
              [&](GlyphFrame& frame) { frame.Set(column, row, !frame.Dot(column, row)); });
    return true;
}

ImageMapFit FontDocument::FontAsIsKind::FitImageMap() const {
    FontMap fitted;
    return Fit(fitted);
}

// Leaves the converted font in fitted for a caller that goes on to write it. What would be lost is
// worked out only for a font that fits, so an empty lost means nothing until the error has been
// tested.
ImageMapFit FontDocument::FontAsIsKind::Fit(FontMap& fitted) const {
    ImageMapFit fit;
    fitted.SetDefaults();
    fit.fit = ToFontMap(document_.glyphs_, UnicodeToLatin1, fitted);
    if (fit.fit.error.empty()) fit.lost = NotKeptInImageMap(document_.glyphs_);
    return fit;
}

FileResult FontDocument::FontAsIsKind::SaveAsImageMap(const QString& path) {
    auto fitted = std::make_unique<FontMap>();  // a quarter megabyte: not on the stack
    const ImageMapFit fit = Fit(*fitted);
    if (!fit.fit.error.empty())
        return {FileStatus::Refused, QString::fromStdString(fit.fit.what), {}};
    FileResult result = WriteImageMapFile(path, *fitted);
    result.reason.clear();  // the status says it
    if (!result.ok()) return result;
    // The image map is the document now: its history starts with it.
    FontDocument& document = document_;  // this kind goes with the font as it is
    // Comes only after the file is written, so a failed save leaves the font as it is open. From
    // here on only locals and the path are used, as the members went with this kind.
    document.BecomeImageMap();
    *document.font_ = *fitted;
    document.AdoptFile(path);
    emit document.FontChanged();
    return result;
}

// A BDF font saved as BDF keeps its document and takes the new path; saved as .hex it is opened
// anew as that kind.
FileResult FontDocument::FontAsIsKind::SaveAsFontAsIs(const QString& path, DocumentKind kind) {
    return SaveGlyphs(path, kind, kind == kind_);
}

RecoveryCopy FontDocument::FontAsIsKind::CopyForRecovery() const {
    // The glyphs that differ from the file's: the rest is on disk. A font
    // with no file yet (a new one) is kept whole.
    RecoveryCopy copy{QStringLiteral(".bdf"), {}, {}, {}};
    const UnicodeFont& font = document_.glyphs_;
    if (document_.FileName().isEmpty()) {
        copy.font =
            QByteArray::fromStdString(WriteFontDocument(font, DocumentKind::Bdf, copy.error));
        return copy;
    }
    // Carries the font's own measures along with the changed glyphs. If 65 and 66 changed since
    // the save and 66 was then deleted, the copy holds the glyph of 65 and lists 66 as removed.
    UnicodeFont changes;
    changes.name = font.name;
    changes.ascent = font.ascent;
    changes.descent = font.descent;
    changes.depth = font.depth;  // a grey glyph's levels are kept at its depth
    for (const int codePoint : document_.changedSinceSaved_) {
        if (const PlacedGlyph* glyph = font.Glyph(codePoint))
            changes.SetGlyph(*glyph);
        else
            copy.removed.push_back(codePoint);
    }
    copy.font =
        QByteArray::fromStdString(WriteFontDocument(changes, DocumentKind::Bdf, copy.error));
    return copy;
}

bool FontDocument::FontAsIsKind::LeaveForImageMap() {
    document_.BecomeImageMap();  // this kind goes here
    return true;
}

}  // namespace dotsmith::ui
