// The font being edited and everything that belongs with it: the undo steps,
// the file it belongs to and whether it matches that file, the current code
// and the glyph editor's selection. Commands change the document, which says
// what changed; every view (the editor's grid, the Font window, the glyph
// editor) follows what it says.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <memory>

#include "fontmap/FontMap.h"

namespace dotsmith::ui {

class FontDocument : public QObject {
    Q_OBJECT
public:
    // The undo history keeps this many steps (about 67 KB at most each).
    static constexpr int kUndoLimit = 500;

    explicit FontDocument(QObject* parent = nullptr);
    ~FontDocument() override;

    FontMap& Font() { return *font_; }
    const FontMap& Font() const { return *font_; }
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

private:
    // Runs edit and pushes what it changed as one step; false when it changed nothing.
    bool Record(const QString& text, const std::function<void()>& edit);
    void Step(bool forward);

    std::unique_ptr<FontMap> font_;
    QUndoStack undoStack_;
    QString fileName_;
    QRect selection_;
};

}  // namespace dotsmith::ui
