/*
 * Lays out the glyph window: a GlyphCanvas on a scrolled stage, with its preview, level palette,
 * status line, menus and tool bar. Document signals refresh the canvas first and the status text
 * after it; menu items act on this window or trigger an action of the ActionManager it is given.
 * Zooms, resizes and frame changes end in PlaceCanvas, which turns a wanted corner in the viewport
 * into a stage size, a canvas position and scroll values. There centred_ decides whether that
 * corner counts or the canvas is centred: ZoomToFit sets it, ZoomAt and a moved frame clear it.
 */
#include "GlyphEditor.h"

#include <QHBoxLayout>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "fontmap/GlyphDrawing.h"
#include "ui/DocumentAnswers.h"
#include "ui/GlyphPreview.h"
#include "ui/LevelPalette.h"

namespace dotsmith::ui {

namespace {

// Each zoom step multiplies the cell size by about 1.25, and changes it by at least a pixel.
int NextZoom(int zoom, int steps) {
    // Only the sign of steps counts. From 24, in gives 30 and out gives 19; from 3, out gives 2.
    // At small sizes rounding alone could stand still (2 / 1.25 rounds back to 2), hence the step
    // of at least one. The canvas's zoom limits are not applied here: out from 2 gives 1.
    constexpr double kZoomStep = 1.25;
    return steps > 0 ? std::max(zoom + 1, int(std::lround(zoom * kZoomStep)))
                     : std::min(zoom - 1, int(std::lround(zoom / kZoomStep)));
}

}  // namespace

GlyphEditor::GlyphEditor(FontDocument& document, const ActionManager& actions,
                         const CharacterQuestion& question)
    : QMainWindow(nullptr), document_(document), actions_(actions), question_(question) {
    setWindowTitle(tr("Glyph"));
    // The stage is a plain widget larger than the canvas where needed, so that the canvas can
    // stand anywhere in the view. The scroll area owns it after setWidget and, not being set to
    // resize its widget, leaves its size to PlaceCanvas.
    stage_ = new QWidget;
    Canvas = new GlyphCanvas(document_, stage_);
    Area = new QScrollArea;
    Area->setWidget(stage_);
    // Installed after stage_, Canvas and Area are set, since the filter uses all three.
    Area->viewport()->installEventFilter(this);  // Ctrl+wheel zooms; a resize places the canvas
    Preview = new GlyphPreview(*Canvas, document_);
    Palette = new LevelPalette(*Canvas, document_.Font());
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* layout = new QHBoxLayout;
    layout->addWidget(Area, 1);
    layout->addWidget(Preview, 0, Qt::AlignTop);
    column->addLayout(layout, 1);
    column->addWidget(Palette);
    setCentralWidget(central);
    Status = new QLabel;
    statusBar()->addWidget(Status, 1);
    // Needs Canvas: the tool bar checks the button of the canvas's current tool.
    BuildMenus();
    resize(560, 560);

    // The canvas is connected before the status for the signals both take: Qt calls slots in the
    // order of connection, so ShowStatus reads a frame that Refresh has already renewed.
    connect(&document, &FontDocument::CellChanged, Canvas, &GlyphCanvas::Refresh);
    connect(&document, &FontDocument::GlyphChanged, Canvas, &GlyphCanvas::Refresh);
    connect(&document, &FontDocument::FontChanged, Canvas, &GlyphCanvas::Refresh);
    connect(&document, &FontDocument::CurrentChanged, Canvas, &GlyphCanvas::Refresh);
    connect(&document, &FontDocument::FontChanged, this, &GlyphEditor::ShowStatus);
    // The palette's swatches are in the font's colours.
    connect(&document, &FontDocument::FontChanged, Palette, qOverload<>(&QWidget::update));
    connect(&document, &FontDocument::CurrentChanged, this, &GlyphEditor::ShowStatus);
    // An edit may change the level shown at the cursor.
    connect(&document, &FontDocument::GlyphChanged, this, &GlyphEditor::ShowStatus);
    connect(Canvas, &GlyphCanvas::CursorMoved, this, &GlyphEditor::ShowStatus);
    connect(Canvas, &GlyphCanvas::ZoomChanged, this, &GlyphEditor::ShowStatus);
    // A stroke or the advance that grows the frame moves the canvas, not the
    // glyph's cells on the screen; another glyph keeps the canvas's corner.
    connect(Canvas, &GlyphCanvas::FrameMoved, this, [this](QPoint by) {
        // Cleared first, as PlaceCanvas ignores the place it is given while centred_ is set.
        centred_ = false;
        // The cells moved right and down within the canvas by this much, so its corner goes back
        // by the same: with the corner at 100, 80 and a shift of 24, 0 it goes to 76, 80.
        PlaceCanvas(CanvasInView() - by);
    });
    // The canvas may have another size now, so the stage and the scroll bars are worked out again
    // about the same corner, or about the centre while centred_ holds.
    for (auto changed : {&GlyphCanvas::PreviewChanged, &GlyphCanvas::ZoomChanged})
        connect(Canvas, changed, this, [this] { PlaceCanvas(CanvasInView()); });
    // The pointer's cell is shown a few times a second, not at every cell a
    // stroke crosses: laying out the status text costs more than the stroke.
    statusTimer_.setSingleShot(true);
    statusTimer_.setInterval(kPointerStatusMs);
    connect(&statusTimer_, &QTimer::timeout, this, &GlyphEditor::ShowStatus);
    connect(Canvas, &GlyphCanvas::PointerMoved, this, [this] {
        // A running timer is left alone. Starting it again at each move would hold the text back
        // until the pointer rested; this way it is renewed during a stroke, and the last cell is
        // still shown when the timer ends.
        if (!statusTimer_.isActive()) statusTimer_.start();
    });
    ShowStatus();
}

// Makes an item that has its own key in this window. The menu owns the action, and the connection
// ends with the editor, so run may capture this.
QAction* GlyphEditor::Add(QMenu* menu, const QString& text, const QKeySequence& key,
                          const std::function<void()>& run) {
    QAction* action = menu->addAction(text);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, run);
    return action;
}

// Makes an item that stands for an action of actions_. The name must be one that Find knows, as
// its result is used at once. The key's text is read when the menu is built and does not follow a
// later change of the shortcut.
void GlyphEditor::AddEditorAction(QMenu* menu, const QString& text, const char* name) {
    QAction* source = actions_.Find(QString::fromLatin1(name));
    // The key is only shown here (after the tab, where a menu shows keys): it
    // works through the editor's own action, the one action with that key.
    QAction* item = menu->addAction(text + QLatin1Char('\t') +
                                    source->shortcut().toString(QKeySequence::NativeText));
    connect(item, &QAction::triggered, source, &QAction::trigger);
}

// Items made by AddEditorAction pass the work on to an action outside this window; those made by
// Add do it here, mostly on Canvas. Checkable items do not keep the state themselves: the canvas
// does, and the check marks are read from it each time the menu opens.
void GlyphEditor::BuildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    AddEditorAction(file, tr("&New"), "new");
    AddEditorAction(file, tr("New &Font..."), "newFont");
    AddEditorAction(file, tr("&Load..."), "load");
    AddEditorAction(file, tr("&Save"), "save");
    AddEditorAction(file, tr("Save &As..."), "saveAs");
    AddEditorAction(file, tr("&Import..."), "import");
    AddEditorAction(file, tr("&Export..."), "export");
    AddEditorAction(file, tr("Export A&gain"), "exportAgain");
    file->addSeparator();
    Add(file, tr("&Close Window"), QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    AddEditorAction(edit, tr("&Undo"), "undo");
    AddEditorAction(edit, tr("&Redo"), "redo");
    edit->addSeparator();
    AddEditorAction(edit, tr("Cu&t"), "cut");
    AddEditorAction(edit, tr("&Copy"), "copy");
    AddEditorAction(edit, tr("&Paste"), "paste");
    edit->addSeparator();
    Add(edit, tr("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A),
        [this] { Canvas->SelectAll(); });
    Add(edit, tr("&Delete"), QKeySequence(Qt::Key_Delete), [this] { Canvas->DeleteSelection(); });
    Add(edit, tr("&Fill Selection"), QKeySequence(Qt::Key_Return),
        [this] { Canvas->FillSelection(); });
    AddEditorAction(edit, tr("C&lear"), "clear");
    AddEditorAction(edit, tr("&Invert"), "invert");
    edit->addSeparator();
    AddEditorAction(edit, tr("Font Dept&h..."), "depth");

    QMenu* glyph = menuBar()->addMenu(tr("&Glyph"));
    AddEditorAction(glyph, tr("Shift &Left"), "shiftLeft");
    AddEditorAction(glyph, tr("Shift &Right"), "shiftRight");
    AddEditorAction(glyph, tr("Shift &Up"), "shiftUp");
    AddEditorAction(glyph, tr("Shift &Down"), "shiftDown");
    AddEditorAction(glyph, tr("Flip &Horizontally"), "flipH");
    AddEditorAction(glyph, tr("Flip &Vertically"), "flipV");
    QAction* rotate = Add(glyph, tr("R&otate 90°"), QKeySequence(Qt::ALT | Qt::Key_R), [this] {
        // Asked here too, because the key works without the menu having been opened, and the
        // item's enabled state is found just as the menu opens.
        if (!HasFixedCell(document_)) return;
        document_.EditChar(tr("Rotate"), [this] { RotateCharClockwise(document_.Font()); });
    });
    // A quarter turn swaps width and height, so the item is offered for a square cell alone, such
    // as 8 by 8 but not 8 by 16.
    connect(glyph, &QMenu::aboutToShow, this, [this, rotate] {
        rotate->setEnabled(HasFixedCell(document_) &&
                           document_.Font().CharWidth() == document_.Font().CharHeight());
    });
    AddEditorAction(glyph, tr("&Build Accented Letter"), "buildAccented");
    glyph->addSeparator();
    // SetMirror takes both axes at once, so each item turns its own round and hands the other back
    // as it is.
    QAction* mirrorLeftRight =
        Add(glyph, tr("&Mirror Left to Right"), QKeySequence(Qt::Key_M),
            [this] { Canvas->SetMirror(!Canvas->MirrorsLeftRight(), Canvas->MirrorsTopBottom()); });
    QAction* mirrorTopBottom =
        Add(glyph, tr("Mirror &Top to Bottom"), QKeySequence(Qt::SHIFT | Qt::Key_M),
            [this] { Canvas->SetMirror(Canvas->MirrorsLeftRight(), !Canvas->MirrorsTopBottom()); });
    for (QAction* mirror : {mirrorLeftRight, mirrorTopBottom}) mirror->setCheckable(true);
    glyph->addSeparator();
    Add(glyph, tr("Level Towards &Paper"), QKeySequence(Qt::Key_BracketLeft),
        [this] { Canvas->StepInkLevel(-1); });
    Add(glyph, tr("Level Towards &Ink"), QKeySequence(Qt::Key_BracketRight),
        [this] { Canvas->StepInkLevel(1); });
    Add(glyph, tr("Pic&k the Level at the Cursor"), QKeySequence(Qt::Key_I),
        [this] { Canvas->PickInkLevel(Canvas->Cursor()); });
    // Triggering a checkable action flips its own mark; reading the canvas again keeps the mark
    // right when mirroring was changed by other means.
    connect(glyph, &QMenu::aboutToShow, this, [this, mirrorLeftRight, mirrorTopBottom] {
        mirrorLeftRight->setChecked(Canvas->MirrorsLeftRight());
        mirrorTopBottom->setChecked(Canvas->MirrorsTopBottom());
    });

    QMenu* view = menuBar()->addMenu(tr("&View"));
    // setShortcuts replaces the one key given to Add by two: on many keyboards plus is Shift with
    // the equals key, and Ctrl+= zooms in without Shift.
    Add(view, tr("Zoom &In"), QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { ZoomBy(1); })
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    Add(view, tr("Zoom &Out"), QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { ZoomBy(-1); });
    Add(view, tr("&Fit"), QKeySequence(Qt::CTRL | Qt::Key_0), [this] { ZoomToFit(); });
    view->addSeparator();
    QAction* onion = Add(view, tr("&Onion Skin"), QKeySequence(Qt::Key_O),
                         [this] { Canvas->SetOnionSkin(!Canvas->OnionSkin()); });
    onion->setCheckable(true);
    connect(view, &QMenu::aboutToShow, this,
            [this, onion] { onion->setChecked(Canvas->OnionSkin()); });
    Add(view, tr("&Reference Glyph..."), QKeySequence(Qt::SHIFT | Qt::Key_R), [this] {
        // No answer leaves the present reference in place; taking it away is the work of No
        // Reference below.
        if (const std::optional<int> code = question_.AskGlyph(document_, tr("Reference glyph")))
            Canvas->SetReference(*code);
    });
    Add(view, tr("No Reference"), QKeySequence(Qt::SHIFT | Qt::Key_O),
        [this] { Canvas->SetReference(std::nullopt); });
    view->addSeparator();
    AddEditorAction(view, tr("Font &Window"), "fontWindow");
    AddEditorAction(view, tr("&Keys"), "keyList");

    QMenu* go = menuBar()->addMenu(tr("G&o"));
    AddEditorAction(go, tr("&Next Code"), "next");
    AddEditorAction(go, tr("&Previous Code"), "previous");
    AddEditorAction(go, tr("&First Code"), "first");
    AddEditorAction(go, tr("&Last Code"), "last");
    AddEditorAction(go, tr("&Go to Code..."), "goTo");

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    AddEditorAction(help, tr("&Keys"), "keyList");

    QToolBar* tools = addToolBar(tr("Tools"));
    // An action group is exclusive by default, so checking one tool unchecks the one before.
    auto* group = new QActionGroup(this);
    for (const ToolEntry& info : CanvasTools()) {
        QAction* action = tools->addAction(tr(info.name));
        action->setCheckable(true);
        action->setShortcut(QKeySequence(info.key));
        action->setToolTip(
            QStringLiteral("%1 (%2): %3")
                .arg(tr(info.name), QKeySequence(info.key).toString(), tr(info.help)));
        action->setChecked(info.id == Canvas->CurrentTool());
        group->addAction(action);
        // The tool's id is copied into the handler, which runs long after the loop's info has
        // gone.
        connect(action, &QAction::triggered, this,
                [this, tool = info.id] { Canvas->SetTool(tool); });
    }
}

// Builds the whole line anew from the document and the canvas, so it can be called after any
// change. The character is left out when it cannot be printed, the level in a font of one bit or
// with the cursor outside the frame, and the pointer when it is off the glyph.
void GlyphEditor::ShowStatus() {
    const FontDocument& document = document_;
    const int code = document.CurrentCode();
    const char32_t point = static_cast<char32_t>(code);
    const QString character = QChar::isPrint(point)
                                  ? QStringLiteral(" '%1'").arg(QString::fromUcs4(&point, 1))
                                  : QString();
    const GlyphFrame& frame = Canvas->Frame();
    const CellPoint cursor = Canvas->Cursor();
    const std::optional<CellPoint> pointer = Canvas->Pointer();
    const GlyphCaption caption = CaptionOf(document, code, frame);
    // A grey dot's level, at the cursor.
    const QString level = frame.ink > 1 && frame.Contains(cursor.column, cursor.row)
                              ? tr(" level %1").arg(frame.Level(cursor.column, cursor.row))
                              : QString();
    // The first arg fills two markers together; each later one fills the lowest marker left, so
    // the calls must stay in the order of the numbers. Parts that do not apply are passed as empty
    // strings to keep that count.
    Status->setText(tr("%1%2   cell %3, %4%5%6   %7   zoom %8")
                        .arg(caption.name, character)
                        .arg(cursor.column)
                        .arg(cursor.row)
                        .arg(level)
                        .arg(pointer
                                 ? tr("   pointer %1, %2").arg(pointer->column).arg(pointer->row)
                                 : QString())
                        .arg(caption.size)
                        .arg(Canvas->Zoom()));
}

// The canvas's corner in the viewport's pixels, negative where it is scrolled out to the left or
// above. PlaceCanvas takes the same measure, so handing this back to it keeps the canvas where it
// is.
QPoint GlyphEditor::CanvasInView() const {
    return Canvas->mapTo(Area->viewport(), QPoint(0, 0));
}

// Puts the canvas's top-left corner at want, in viewport pixels; without want, or while centred_
// is set, the canvas is centred. In a view 500 wide, a canvas of 300 then stands at 100, and one
// of 800 at 0.
void GlyphEditor::PlaceCanvas(std::optional<QPoint> want) {
    const QSize view = Area->viewport()->size(), canvas = Canvas->size();
    // Centred where it fits, else from its top-left corner, where an image
    // map's cells in use are.
    if (centred_ || !want)
        want = QPoint(std::max(0, view.width() - canvas.width()) / 2,
                      std::max(0, view.height() - canvas.height()) / 2);
    // Along each side: the stage is wide enough that the canvas stands at
    // want, scrolled there when want is left of or above the view.
    struct Side {
        int stage, scroll, at;
    };
    const auto side = [](int view, int canvas, int want) {
        // Right of or below the view's edge no scrolling is needed: view 500, canvas 300 and want
        // 100 give a stage of 500 with the canvas at 100.
        if (want >= 0) return Side{std::max(view, want + canvas), 0, want};
        // The stage must exceed the view by at least the scroll, or the bar could not go that far:
        // view 500, canvas 550 and want -120 give a stage of 620, scrolled by 120.
        return Side{std::max(view - want, canvas), -want, 0};
    };
    const Side across = side(view.width(), canvas.width(), want->x());
    const Side down = side(view.height(), canvas.height(), want->y());
    // Sized before the bars are set: their ranges come from the stage's size, and setValue cuts a
    // value to the range.
    stage_->resize(across.stage, down.stage);
    Canvas->move(across.at, down.at);
    Area->horizontalScrollBar()->setValue(across.scroll);
    Area->verticalScrollBar()->setValue(down.scroll);
}

// Zooms about a point of the viewport. The spot under it is noted in cells, with fractions, before
// the zoom changes, since afterwards the same pixel belongs to another cell.
void GlyphEditor::ZoomAt(int zoom, QPoint viewportPoint) {
    const int before = Canvas->Zoom();
    const QPoint canvasPoint = Canvas->mapFrom(Area->viewport(), viewportPoint);
    const double cellX = double(canvasPoint.x()) / before, cellY = double(canvasPoint.y()) / before;
    Canvas->SetZoom(zoom);
    // The same spot of the same cell lies under the point again.
    centred_ = false;
    // With the canvas's corner at 20 and zoom 24, the point 140 is 120 pixels in, at cell 5. At
    // zoom 30 cell 5 starts at 150, so the corner goes to -10. Zoom() is read again so that the
    // place fits the zoom the canvas really has.
    PlaceCanvas(viewportPoint - QPoint(int(std::lround(cellX * Canvas->Zoom())),
                                       int(std::lround(cellY * Canvas->Zoom()))));
}

void GlyphEditor::ZoomBy(int steps) {
    // Around the cell cursor when it is in view, else around the ink, so that a
    // zoom never ends on an empty grey stretch.
    const QRect view = Area->viewport()->rect();
    QPoint around = Canvas->mapTo(Area->viewport(), Canvas->CellCentre(Canvas->Cursor()));
    if (!view.contains(around)) {
        const GlyphFrame& frame = Canvas->Frame();
        // The middle cell of the frame's body, in whole cells: left 2 and width 5 give column 4.
        around = Canvas->mapTo(Area->viewport(),
                               Canvas->CellCentre({frame.body.left + frame.body.width / 2,
                                                   frame.body.top + frame.body.height / 2}));
        // Neither is in view, so what lies in the middle stays there.
        if (!view.contains(around)) around = view.center();
    }
    ZoomAt(NextZoom(Canvas->Zoom(), steps), around);
}

// Whole division gives the largest zoom at which both sides fit: a 16 by 32 frame in a view of 500
// by 400 gives min(31, 12), so 12. The frame must have at least one column and one row.
void GlyphEditor::ZoomToFit() {
    const GlyphFrame& frame = Canvas->Frame();
    const QSize view = Area->viewport()->size();
    Canvas->SetZoom(std::min(view.width() / frame.width, view.height() / frame.height));
    // Stays set, so that later resizes centre the canvas again, though they do not fit the zoom
    // anew.
    centred_ = true;
    PlaceCanvas(std::nullopt);
}

// A resize is acted on and then passed on, so the scroll area still gets it. A wheel turn without
// Ctrl is passed on too, and scrolls.
bool GlyphEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Area->viewport() && event->type() == QEvent::Resize) PlaceCanvas(CanvasInView());
    if (watched == Area->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // One wheel event is one zoom step, however large its delta.
            ZoomAt(NextZoom(Canvas->Zoom(), wheel->angleDelta().y() > 0 ? 1 : -1),
                   wheel->position().toPoint());
            // Taken here, or the scroll area would scroll by the same turn.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Pairs of a key and what it does, for a list of keys. The tools come from CanvasTools, so a new
// tool appears by itself; the other entries are written by hand and must be kept in step with
// BuildMenus and with the canvas's own keys and drags.
QList<std::pair<QString, QString>> GlyphEditor::OwnKeys() {
    QList<std::pair<QString, QString>> keys;
    for (const ToolEntry& info : CanvasTools())
        keys.push_back({QKeySequence(info.key).toString(),
                        QStringLiteral("glyph editor: %1 tool, %2").arg(info.name, info.help)});
    keys +=
        {{QStringLiteral("Arrows"), QStringLiteral("glyph editor: move the cell cursor")},
         {QStringLiteral("Shift+Arrows"),
          QStringLiteral("glyph editor: grow a selection from the cursor")},
         {QStringLiteral("Space"), QStringLiteral("glyph editor: flip the cell under the cursor")},
         {QStringLiteral("Ctrl+A"), QStringLiteral("glyph editor: select the cells in use")},
         {QStringLiteral("Del"), QStringLiteral("glyph editor: clear the selection's dots")},
         {QStringLiteral("Enter"),
          QStringLiteral("glyph editor: fill the selection with dots (of the chosen level)")},
         {QStringLiteral("["),
          QStringLiteral("glyph editor: a grey font's tools draw one level nearer paper")},
         {QStringLiteral("]"),
          QStringLiteral("glyph editor: a grey font's tools draw one level nearer ink")},
         {QStringLiteral("I"),
          QStringLiteral("glyph editor: the tools draw the level of the cell under the cursor "
                         "(a grey font)")},
         {QStringLiteral("Alt+Click"),
          QStringLiteral("glyph editor: the tools draw the level of the dot clicked (a grey "
                         "font); a click on the palette chooses a level")},
         {QStringLiteral("M"),
          QStringLiteral("glyph editor: mirror drawing left to right, on or off")},
         {QStringLiteral("Shift+M"),
          QStringLiteral("glyph editor: mirror drawing top to bottom, on or off")},
         {QStringLiteral("Esc"), QStringLiteral("glyph editor: drop the selection")},
         {QStringLiteral("O"),
          QStringLiteral("glyph editor: onion skin, the code before shown faint, on or off")},
         {QStringLiteral("Shift+R"),
          QStringLiteral("glyph editor: a reference glyph shown faint under this one (E under "
                         "\u00C9)")},
         {QStringLiteral("Shift+O"), QStringLiteral("glyph editor: no reference glyph")},
         {QStringLiteral("Drag the advance marker"),
          QStringLiteral("glyph editor: a BDF or .hex glyph's advance")},
         {QStringLiteral("Alt+R"),
          QStringLiteral("glyph editor: rotate the character 90° (square cells)")},
         {QStringLiteral("Ctrl++ or Ctrl+- or Ctrl+Wheel"),
          QStringLiteral("glyph editor: zoom in or out, keeping the cell under the pointer")},
         {QStringLiteral("Ctrl+0"), QStringLiteral("glyph editor: zoom to fit the cells in use")},
         {QStringLiteral("Ctrl+W"), QStringLiteral("glyph editor: close the window")}};
    return keys;
}

}  // namespace dotsmith::ui
