// The glyph editor window (F4): the current character at any zoom with
// drawing tools, every action of the font in menus, and a status bar with
// the code, the cursor's cell and the cell size. It shows the same font as
// the editor's grid and the Font window; each change shows in all three.
#pragma once

#include <QActionGroup>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QTimer>
#include <optional>

#include "ui/ActionManager.h"
#include "ui/CharacterQuestion.h"
#include "ui/FontDocument.h"
#include "ui/GlyphCanvas.h"

namespace dotsmith::ui {

class GlyphEditor : public QMainWindow {
    Q_OBJECT
public:
    // The menus run the editor's actions; the reference glyph is asked through question.
    GlyphEditor(FontDocument& document, const ActionManager& actions,
                const CharacterQuestion& question);

    GlyphCanvas* Canvas;
    QScrollArea* Area;
    QLabel* Status;
    class GlyphPreview* Preview;
    // A grey font's levels, shown for such a font alone.
    class LevelPalette* Palette;

    // Zooms to pixels a cell, keeping the cell under the viewport's point where it is.
    void ZoomAt(int zoom, QPoint viewportPoint);
    void ZoomBy(int steps);
    // The largest zoom at which the cells in use fill the view.
    void ZoomToFit();

    // The glyph editor's own keys, for the key list.
    static QList<std::pair<QString, QString>> OwnKeys();

public slots:
    void ShowStatus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    // Places the canvas with its top-left at want in the view (centred, when
    // not kept), scrolled where it is larger than the view.
    void PlaceCanvas(std::optional<QPoint> want);
    QPoint CanvasInView() const;
    QAction* Add(QMenu* menu, const QString& text, const QKeySequence& key,
                 const std::function<void()>& run);
    // A menu item that runs one of the editor's own actions (whose keys work
    // in every window).
    void AddEditorAction(QMenu* menu, const QString& text, const char* name);

    static constexpr int kPointerStatusMs = 50;

    FontDocument& document_;
    const ActionManager& actions_;
    const CharacterQuestion& question_;
    QTimer statusTimer_;
    // The scroll area's widget, at least the view's size, that the canvas
    // stands in where PlaceCanvas puts it.
    QWidget* stage_;
    // The canvas is centred until the user zooms or the frame moves.
    bool centred_ = true;
};

}  // namespace dotsmith::ui
