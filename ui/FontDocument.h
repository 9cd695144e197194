// The font being edited and everything that belongs with it: the undo steps,
// the file it belongs to and whether it matches that file, the current code
// and the glyph editor's selection. The font is an image map, or a font as
// it is (a BDF or .hex file: any code point, glyphs of their own sizes). Commands change the
// document, which says what changed; every view (the editor's grid, the Font window, the glyph
// editor) follows what it says.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "fontimport/FontDocument.h"
#include "fontmap/FontMap.h"
#include "fontmap/GlyphFrame.h"
#include "fontmap/UnicodeFont.h"

namespace dotsmith::ui {

class FontDocument : public QObject {
    Q_OBJECT
public:
    // The undo history keeps this many steps (about 67 KB at most each).
    static constexpr int kUndoLimit = 500;

    explicit FontDocument(QObject* parent = nullptr);
    ~FontDocument() override;

    // The image map; while a font as it is is open, it stays as it was.
    FontMap& Font() { return *font_; }
    const FontMap& Font() const { return *font_; }
    DocumentKind Kind() const { return kind_; }
    // Whether the document is a font as it is rather than an image map.
    bool HoldsGlyphs() const { return kind_ != DocumentKind::ImageMap; }
    const UnicodeFont& Glyphs() const { return glyphs_; }
    // The code being edited: the image map's current code, or a code point.
    int CurrentCode() const;
    // The current glyph laid out for drawing; for an image map, its corner
    // in use with the cursor on the export's baseline row.
    GlyphFrame CurrentFrame() const;
    // Runs edit on the current glyph's frame and keeps what changed as one step.
    void EditFrame(const QString& text, const std::function<void(GlyphFrame&)>& edit);
    // Runs edit on a font as it is and keeps the glyphs of codePoints it
    // changed as one step; false when it changed none.
    bool EditGlyphs(const QString& text, const std::vector<int>& codePoints,
                    const std::function<void(UnicodeFont&)>& edit);
    // A font as it is becomes the document, named name; its history starts
    // here. current is made current (when not given, the first letter).
    void OpenGlyphs(UnicodeFont font, DocumentKind kind, const QString& name,
                    std::optional<int> current = std::nullopt);
    // The same for a font with changes its file has not (recovered): it is
    // modified, the glyphs of changed differing from the file's.
    void OpenChangedGlyphs(UnicodeFont font, DocumentKind kind, const QString& name, int current,
                           const std::set<int>& changed);
    // The document is the image map again (a Load or a new font), of no file
    // until one is adopted; its history starts here. False when it was one already.
    bool CloseGlyphs();
    // Makes a code point current in a font as it is; one it lacks gets an
    // empty glyph as one step ("Add U+00C9").
    void SelectCodePoint(int codePoint);
    // The code points of a font as it is whose glyphs may differ from its
    // file's: every one changed (or undone) since it was opened or saved.
    const std::set<int>& ChangedSinceSaved() const { return changedSinceSaved_; }
    // The code points before and after the current one among the font's glyphs.
    std::optional<int> NeighbourCode(int step) const;
    // The code before the current one: of the range, or among the glyphs.
    std::optional<int> PreviousCode() const;
    // The glyph of code laid out on the current glyph's frame: its dots at
    // their place against the same cursor, those outside the frame left out.
    GlyphFrame FrameOfCode(int code) const;
    // The highest row of code's dots on the current frame, or nothing.
    std::optional<int> TopRowOf(int code) const;
    // The current glyph's advance in a font as it is, as one step.
    void SetAdvance(int advance);

    // The codes the views list: the image map's range, or every code point
    // the font has a glyph for, in order.
    const std::vector<int>& ListedCodes() const;
    // Where the glyphs of a font as it is reach, for pictures of one size.
    GlyphReach Reach() const;

    // A drag in progress on the current glyph, as it will leave it: every
    // view shows it until it ends. BeginDraft gives the frame to change;
    // ShowDraft says which of its cells changed.
    GlyphFrame& BeginDraft(const GlyphFrame& from);
    void ShowDraft(const QRect& cells);
    // The other views follow a drag at about a screen's refresh, not at
    // every cell: they cost as much to paint as the canvas the drag is on.
    static constexpr int kDraftViewsMs = 16;
    void EndDraft();
    // The draft of the current glyph, or nothing while no drag goes on.
    const GlyphFrame* Draft() const { return draft_ ? &*draft_ : nullptr; }
    QUndoStack& UndoStack() { return undoStack_; }
    // The file last loaded or saved, or an empty string before either.
    const QString& FileName() const { return fileName_; }

    // Flips a cell of the current character as one step; false outside the cell in use.
    bool FlipCell(int column, int row);
    // Runs edit and, when it changed the font, pushes it as one step; then
    // says the whole font changed.
    void Edit(const QString& text, const std::function<void()>& edit);
    // The same for an edit of the current character.
    void EditChar(const QString& text, const std::function<void()>& edit);
    // The same for a Load or a new font: the font then belongs to another
    // file. edit says whether it did anything; a refused Load pushes nothing.
    bool EditFile(const QString& text, const std::function<bool()>& edit);
    // Makes code current, limited to the range; gives the code made current.
    int SelectCode(int code);
    // The file now matches the font: it is named and the clean point marked.
    void AdoptFile(const QString& name);
    // The font belongs to name without matching it (recovered changes).
    void BelongTo(const QString& name);
    // Undo and redo, which also give back the file that went with the font.
    void Undo();
    void Redo();

    QRect Selection() const { return selection_; }
    void SetSelection(const QRect& cells);

signals:
    // One cell of a glyph: a flip, or its undo.
    void CellChanged(int code, int column, int row);
    // Any cells of one glyph.
    void GlyphChanged(int code);
    // The settings and any glyph may have changed.
    void FontChanged();
    void CurrentChanged(int code);
    // The file's name or whether the font matches it.
    void FileChanged();
    void SelectionChanged();
    // Cells of the current glyph's draft changed; every cell (a null
    // rectangle) when it began or ended.
    void DraftChanged(int code, const QRect& cells);

private:
    // Runs edit and pushes what it changed as one step; false when it changed nothing.
    bool Record(const QString& text, const std::function<void()>& edit);
    void Step(bool forward);

    std::unique_ptr<FontMap> font_;
    DocumentKind kind_ = DocumentKind::ImageMap;
    UnicodeFont glyphs_;
    int codePoint_ = 0;
    std::set<int> changedSinceSaved_;
    std::optional<GlyphFrame> draft_;
    QRect draftCells_;  // changed since the views last heard
    QTimer draftTimer_;
    // Found again after a change to which glyphs there are.
    mutable std::vector<int> listed_;
    mutable std::optional<GlyphReach> reach_;
    void ForgetListing() {
        listed_.clear();
        reach_.reset();
    }
    QUndoStack undoStack_;
    QString fileName_;
    QRect selection_;
};

}  // namespace dotsmith::ui
