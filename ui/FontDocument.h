// The font being edited and everything that belongs with it: the undo steps,
// the file it belongs to and whether it matches that file, the current code
// and the glyph editor's selection. Every kind of file gives its glyphs as
// one UnicodeFont; what a kind keeps, allows and how it saves lives in its
// kind object (ui/FileKinds.h): an image map (one cell of at most 32 x 32,
// codes 0 to 255, one advance, the hidden 32 x 32 store of each code), or a
// font as it is (a BDF or .hex file: any code point, glyphs of their own
// sizes). Commands change the document, which says what changed; every view
// (the editor's grid, the Font window, the glyph editor) follows what it says.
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

#include "fileio/ImageMapFile.h"
#include "fontimport/FontDocument.h"
#include "fontmap/FontMap.h"
#include "fontmap/GlyphFrame.h"
#include "fontmap/UnicodeFont.h"

namespace dotsmith::ui {

// Edits that not every kind of file allows: a view or tool that offers one
// asks FontDocument::Allows, never which kind the document is.
enum class DocumentEdit {
    AddGlyphs,     // a code point the font lacks gets a glyph of its own
    GlyphAdvance,  // each glyph its own advance
    CellSettings,  // the one cell's size, the range and the output type (Config, Import)
    HiddenStore,   // cells beyond the cell in use, kept for each code (Rotate, the 32 x 32 grid)
    Depth,         // the font moves to another depth, its levels with it
};

// Whether the document fits an image map, or why not (error and misfit as
// ToFontMap says them); lost names what one would not keep ("12 kerning
// pairs"), empty when it keeps everything.
struct ImageMapFit {
    FittedFont fit;
    std::string lost;
};

// What a recovery file keeps of the document: the font as its kind keeps it
// (an image map whole; a font as it is, only its glyphs that differ from its
// file, as BDF, or all of them while it has no file), the file's extension
// (".imp", ".bdf") and the code points whose glyphs were removed since the
// file was saved.
struct RecoveryCopy {
    QString extension;
    QByteArray font;
    std::vector<int> removed;
    std::string error;  // why the copy cannot be made; empty when it can
};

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
    DocumentKind Kind() const;
    // Whether the document is a font as it is rather than an image map.
    bool HoldsGlyphs() const { return Kind() != DocumentKind::ImageMap; }
    // Whether the kind of file the document is allows edit.
    bool Allows(DocumentEdit edit) const;
    // The document's glyphs, of any kind: an image map's range as Latin-1
    // characters on its baseline row (DefaultBaselineRow), in its cell. An
    // image map's follow the document's signals: a change made to Font()
    // directly shows here once FontChanged (or GlyphChanged) says it.
    const UnicodeFont& Glyphs() const;
    // The code being edited: the image map's current code, or a code point.
    int CurrentCode() const;
    // The current glyph laid out for drawing; for an image map, its corner
    // in use with the cursor on the export's baseline row (which, as
    // Glyphs(), follows the document's signals).
    GlyphFrame CurrentFrame() const;
    // Runs edit on the current glyph's frame and keeps what changed as one step.
    void EditFrame(const QString& text, const std::function<void(GlyphFrame&)>& edit);
    // Runs edit on a font as it is and keeps the glyphs of codePoints it
    // changed as one step; false when it changed none.
    bool EditGlyphs(const QString& text, const std::vector<int>& codePoints,
                    const std::function<void(UnicodeFont&)>& edit);
    // A font as it is becomes font (the same font at another depth, say) as
    // one step, every glyph counting as changed; false when the kind does
    // not allow DocumentEdit::Depth or nothing changed.
    bool ReplaceGlyphs(const QString& text, UnicodeFont font);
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
    // A glyph shown under the current one (E under \u00C9), or none: a font
    // as it is frames the current glyph wide enough to hold it whole too.
    void SetReference(std::optional<int> code) { reference_ = code; }
    std::optional<int> Reference() const { return reference_; }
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

    // Writes the document to path as the kind of file its name asks for; the
    // document is then of that kind, belongs to path and says so. A font as
    // it is saved as an image map is fitted first (FitImageMap), and what it
    // would lose is lost: ask before. On failure the document and the file
    // stay as they were; reason says what stopped a font as it is, and is
    // empty for an image map, whose status says it.
    FileResult Save(const QString& path);
    // What saving the document as an image map would make of it.
    ImageMapFit FitImageMap() const;
    // What the recovery file keeps of the document now.
    RecoveryCopy CopyForRecovery() const;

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
    // A font as it is became the document: opened, dropped or recovered.
    void GlyphsOpened();

private:
    class FileKind;  // ui/FileKinds.h
    class ImageMapKind;
    class FontAsIsKind;

    // Runs edit and pushes what it changed as one step; false when it changed nothing.
    bool Record(const QString& text, const std::function<void()>& edit);
    void Step(bool forward);
    // The document is the image map, with no history, file or selection.
    void BecomeImageMap();

    std::unique_ptr<FontMap> font_;
    UnicodeFont glyphs_;  // of a font as it is
    int codePoint_ = 0;
    std::optional<int> reference_;
    std::set<int> changedSinceSaved_;
    std::unique_ptr<FileKind> kind_;
    std::optional<GlyphFrame> draft_;
    QRect draftCells_;  // changed since the views last heard
    QTimer draftTimer_;
    QUndoStack undoStack_;
    QString fileName_;
    QRect selection_;
};

}  // namespace dotsmith::ui
