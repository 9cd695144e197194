// The kinds of file a FontDocument can be, each the one place of what it
// keeps, allows and how it saves; the document holds one and asks it, never
// which kind it is. Private to the document: only FontDocument.cpp and
// FileKinds.cpp include this.
#pragma once

#include <optional>
#include <vector>

#include "ui/FontDocument.h"

namespace dotsmith::ui {

class FontDocument::FileKind {
public:
    explicit FileKind(FontDocument& document) : document_(document) {}
    virtual ~FileKind() = default;
    FileKind(const FileKind&) = delete;
    FileKind& operator=(const FileKind&) = delete;

    virtual DocumentKind Id() const = 0;
    virtual bool Allows(DocumentEdit edit) const = 0;
    virtual int CurrentCode() const = 0;
    virtual const UnicodeFont& Glyphs() const = 0;
    // In order; found again after Forget.
    virtual const std::vector<int>& ListedCodes() const = 0;
    GlyphReach Reach() const;
    // The glyphs changed: what was found from them is found again.
    virtual void Forget();

    virtual GlyphFrame CurrentFrame() const = 0;
    // code's glyph on current, the current glyph's frame.
    virtual GlyphFrame FrameOfCode(int code, GlyphFrame current) const = 0;
    virtual void EditFrame(const QString& text, const std::function<void(GlyphFrame&)>& edit) = 0;
    virtual bool FlipCell(int column, int row) = 0;

    virtual ImageMapFit FitImageMap() const = 0;
    // Saves as the kind of file named; the document then is of that kind.
    virtual FileResult SaveAsImageMap(const QString& path) = 0;
    virtual FileResult SaveAsFontAsIs(const QString& path, DocumentKind kind) = 0;
    virtual RecoveryCopy CopyForRecovery() const = 0;
    // The document becomes the image map, its history starting anew; false
    // when it was one already (and nothing changed).
    virtual bool LeaveForImageMap() = 0;

protected:
    FontDocument& document_;
    // A font as it is saved: the document is then that font, of kind.
    FileResult SaveGlyphs(const QString& path, DocumentKind kind, bool sameKind);

private:
    mutable std::optional<GlyphReach> reach_;
};

// One cell of at most 32 x 32, codes 0 to 255 (Latin-1), one advance, and
// the hidden 32 x 32 store of each code, which Font() is.
class FontDocument::ImageMapKind : public FontDocument::FileKind {
public:
    using FileKind::FileKind;

    DocumentKind Id() const override { return DocumentKind::ImageMap; }
    bool Allows(DocumentEdit edit) const override;
    int CurrentCode() const override;
    const UnicodeFont& Glyphs() const override;
    const std::vector<int>& ListedCodes() const override;
    void Forget() override;
    GlyphFrame CurrentFrame() const override;
    GlyphFrame FrameOfCode(int code, GlyphFrame current) const override;
    void EditFrame(const QString& text, const std::function<void(GlyphFrame&)>& edit) override;
    bool FlipCell(int column, int row) override;
    ImageMapFit FitImageMap() const override;
    FileResult SaveAsImageMap(const QString& path) override;
    FileResult SaveAsFontAsIs(const QString& path, DocumentKind kind) override;
    RecoveryCopy CopyForRecovery() const override;
    bool LeaveForImageMap() override { return false; }

private:
    // The settings that shape the glyphs: all but the current code.
    static FontSettings Cell(const FontMap& font);
    // DefaultBaselineRow of the store.
    int BaselineRow() const;

    // The store's glyphs and baseline row, found again when the cell or the
    // range differs from what they were found from, or after Forget.
    mutable std::optional<UnicodeFont> glyphs_;
    mutable FontSettings glyphsFrom_;
    mutable std::optional<int> baselineRow_;
    mutable FontSettings baselineFrom_;
    mutable std::vector<int> listed_;
};

// A BDF or .hex font: any code point, each glyph its own box and advance.
class FontDocument::FontAsIsKind : public FontDocument::FileKind {
public:
    FontAsIsKind(FontDocument& document, DocumentKind kind) : FileKind(document), kind_(kind) {}

    DocumentKind Id() const override { return kind_; }
    bool Allows(DocumentEdit edit) const override;
    int CurrentCode() const override;
    const UnicodeFont& Glyphs() const override;
    const std::vector<int>& ListedCodes() const override;
    void Forget() override;
    GlyphFrame CurrentFrame() const override;
    GlyphFrame FrameOfCode(int code, GlyphFrame current) const override;
    void EditFrame(const QString& text, const std::function<void(GlyphFrame&)>& edit) override;
    bool FlipCell(int column, int row) override;
    ImageMapFit FitImageMap() const override;
    FileResult SaveAsImageMap(const QString& path) override;
    FileResult SaveAsFontAsIs(const QString& path, DocumentKind kind) override;
    RecoveryCopy CopyForRecovery() const override;
    bool LeaveForImageMap() override;

private:
    // The image map the font fits, in fitted.
    ImageMapFit Fit(FontMap& fitted) const;

    DocumentKind kind_;
    mutable std::vector<int> listed_;
};

}  // namespace dotsmith::ui
