/*
 * Implements the Graphic Screen window. A central surface holds a prompt strip, a layer combo box,
 * a drawing view and a four-panel status bar, all placed by hand whenever the surface is resized.
 * Construction builds the widgets and menus and lays them out. It then runs the shared drawing
 * set-up for the current foot and marks the result saved, so only later edits count as changes.
 * Menu items go through useTool, which either runs a tool's steps on the view or performs its
 * action. The layer strip mirrors the drawing's layers and current layer, and choosing an entry
 * changes the current layer.
 */
#include "graphicform.h"

#include "drawingsetup.h"
#include "drawingstate.h"
#include "drawingview.h"
#include "footinfo.h"
#include "insoleoutline.h"
#include "jobfoot.h"
#include "programhooks.h"
#include "prompter.h"
#include "scriptrecord.h"
#include "shellservices.h"
#include "vecfile.h"
#include "windowregistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStatusBar>

namespace {

// The "Save" tool's behaviour is installed from outside with setGraphicScreenSave, and save()
// calls whatever is installed.
ProgramHook<std::function<void(GraphicForm &)>> saveHook(QStringLiteral("the Graphic Screen's \"Save\""));

// The hidden file items' dialog, proposing the drawing's file.
Prompter::FileRequest vecRequest(const QString &title)
{
    // The dialog starts in the job's folder and proposes the drawing file last opened or saved.
    // The filter is made of pipe-separated pairs of description and pattern.
    Prompter::FileRequest request;
    request.title = title;
    request.folder = currentJob().CurrentFolder;
    request.fileName = drawingState().DrawingFile;
    request.filter = QStringLiteral("Drawing File (*.Vec)|*.Vec|All Files (*.*)|*.*");
    request.defaultExtension = QStringLiteral("Vec");
    return request;
}

} // namespace

void setGraphicScreenSave(std::function<void(GraphicForm &)> save)
{
    saveHook.install(std::move(save));
}

GraphicForm::GraphicForm(QWidget *parent)
    : QMainWindow(parent),
      DrawingHost(DrawingHostKind::Graphic)
{
    setObjectName(QStringLiteral("GraphicForm"));
    setWindowTitle(QStringLiteral("Graphic Screen"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildSurface();
    buildMenus();
    resize(1000, 750);
    // Lay the window out now, before it is shown, so the set-up fits the
    // photo to the view's real size rather than to a view of no size.
    layout()->activate();

    // The load: the set-up for the foot the 3D view named. Later "Edit
    // Image"s only raise this window, so the foot is the one loaded now.
    m_foot = currentJob().CurrentFoot;
    SetUpHooks hooks;
    // Without shell services the hook stays empty, and the set-up falls back to the job's stored
    // size.
    if (shellServices())
        hooks.mainWindowFootSize = [](Side side) { return shellServices()->sizeListText(side); };
    // Gives the view its geometry and viewport size before the set-up fits the photo.
    placeControls();
    // The SetUpEnd result is not used here; the image test it reports belongs to the panes only.
    runCommand([&] { setUpDrawing(*this, hooks); });
    // Because the set-up's result is marked saved, closing right away asks nothing; only later
    // edits make mayClose ask.
    m_view->drawing().markSaved();
    refreshLayerStrip();
}

void GraphicForm::buildSurface()
{
    // The surface is watched for resizes so that placeControls can redo the hand layout.
    m_surface = new QWidget(this);
    m_surface->setObjectName(QStringLiteral("Surface"));
    setCentralWidget(m_surface);
    m_surface->installEventFilter(this);

    // Strip 101: what the command in progress asks for.
    m_promptStrip = new QLabel(m_surface);
    m_promptStrip->setObjectName(QStringLiteral("Strip101"));
    m_promptStrip->setFrameShape(QFrame::StyledPanel);
    m_promptStrip->setAccessibleName(QStringLiteral("Command prompt"));
    // Strip 102: the current layer.
    m_layerStrip = new QComboBox(m_surface);
    m_layerStrip->setObjectName(QStringLiteral("Strip102"));
    m_layerStrip->setAccessibleName(QStringLiteral("Current layer"));

    m_view = new cad::DrawingView(m_surface);
    m_view->setObjectName(QStringLiteral("Vecad1"));
    m_view->setPromptLineShown(false);

    m_statusBar = new QStatusBar(m_surface);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    // Four panels are created. The third (index 2) gets stretch 1, so it takes the spare width;
    // ShowStatus writes to it.
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(m_statusBar);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        m_panels[i]->setMinimumWidth(90);
        m_statusBar->addWidget(m_panels[i], i == 2 ? 1 : 0);
    }

    connect(m_view, &cad::DrawingView::promptChanged, m_promptStrip, &QLabel::setText);
    // View events are forwarded to the shared drawing handlers, with this window as the host.
    connect(m_view, &cad::DrawingView::picked, this, [this](QPointF p) { onDrawingPick(*this, p.x(), p.y()); });
    connect(m_view, &cad::DrawingView::pointerMoved, this,
            [this](QPointF p) { onDrawingPointer(*this, p.x(), p.y()); });
    connect(m_view, &cad::DrawingView::measured, this,
            [this](double total, double last) { onDrawingMeasure(*this, total, last); });
    // The strip is refreshed after every command-engine change and every change of current layer,
    // so layers that commands add or rename show up.
    connect(&m_view->engine(), &cad::CommandEngine::changed, this, &GraphicForm::refreshLayerStrip);
    connect(m_view, &cad::DrawingView::currentLayerChanged, this, &GraphicForm::refreshLayerStrip);
    // Combo index i is layer id i + 1, because layer ids start at 1. The view redraws only when
    // setCurrentLayer accepts the id. refreshLayerStrip blocks signals, so this runs only when the
    // user picks an entry.
    connect(m_layerStrip, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && m_view->drawing().setCurrentLayer(index + 1))
            m_view->redraw();
    });
}

void GraphicForm::buildMenus()
{
    QMenuBar *bar = menuBar();
    for (const ToolMenu &menu : graphicScreenMenus()) {
        // A menu with no items becomes a bar action, found by the menu's own name. A menu with
        // items is built entry by entry from the tool table.
        const DrawingTool *barTool = menu.items.isEmpty() ? findMenuTool(menu.name) : nullptr;
        if (barTool) {
            // A menu-bar item that acts when clicked.
            QAction *item = bar->addAction(menu.caption);
            item->setObjectName(menu.name);
            connect(item, &QAction::triggered, this, [this, barTool] { useTool(*barTool); });
            continue;
        }
        QMenu *m = bar->addMenu(menu.caption);
        m->setObjectName(menu.name);
        m->setAccessibleName(menu.caption);
        for (const QString &entry : menu.items) {
            if (entry == QLatin1String("-") || entry == QLatin1String("(-)")) {
                m->addSeparator()->setVisible(entry == QLatin1String("-"));
                continue;
            }
            const DrawingTool *tool = findTool(entry);
            // Every entry must name a tool in the table.
            Q_ASSERT(tool);
            QAction *item = m->addAction(tool->menuCaption);
            item->setObjectName(tool->menuItem);
            connect(item, &QAction::triggered, this, [this, tool] { useTool(*tool); });
            // Open VEC and Save VEC are built and connected like the other items, but they are
            // hidden and disabled.
            if (tool->action == ToolAction::OpenVec || tool->action == ToolAction::SaveVec) {
                item->setVisible(false);
                item->setEnabled(false);
            }
        }
    }
}

// Runs inside runCommand. Steps tools finish in runTool; every other tool is dispatched on its
// action. ToolAction::Steps never reaches the switch, because runTool returns true for it.
void GraphicForm::useTool(const DrawingTool &tool)
{
    runCommand([&] {
        if (runTool(tool, ToolPlace::Menu, *m_view))
            return;
        switch (tool.action) {
        case ToolAction::Save: save(); break;
        case ToolAction::OpenVec: mnuOpen_Click(); break;
        case ToolAction::SaveVec: mnuSave_Click(); break;
        case ToolAction::SetScale: windowRegistry().show(QStringLiteral("ScaleForm")); break;
        case ToolAction::AddFeatures: windowRegistry().show(QStringLiteral("BlockForm1")); break;
        case ToolAction::LoadTemplate:
            loadTemplate(*this);
            // Load Template can add or switch to the Insole layer, so the strip is refreshed.
            refreshLayerStrip();
            break;
        case ToolAction::FootInfo: footInfo(); break;
        case ToolAction::Close:
            // Close asks before closing. The close() call made here is not spontaneous, so
            // closeEvent does not ask a second time.
            if (mayClose())
                close();
            break;
        case ToolAction::Steps: break;
        }
    });
}

// The drawing is marked saved only after the hook returns. A hook that raises leaves the drawing
// marked as changed.
void GraphicForm::save()
{
    saveHook.get()(*this);
    m_view->drawing().markSaved();
}

bool GraphicForm::mayClose()
{
    // A drawing unchanged since its last save closes without a question.
    if (!m_view->drawing().changedSinceSaved())
        return true;
    switch (UI().message(QStringLiteral("Save the drawing?"), QStringLiteral("Graphic Screen"),
                         Prompter::Icon::Question, Prompter::Buttons::YesNoCancel)) {
    case Prompter::Answer::Yes: {
        bool saved = false;
        // saved is set only after save() returns, so a save that does not complete does not let
        // the window close.
        runCommand([&] {
            save();
            saved = true;
        });
        return saved;
    }
    case Prompter::Answer::No: return true;
    // Cancel, or any other answer, keeps the window open.
    default: return false;
    }
}

void GraphicForm::closeEvent(QCloseEvent *event)
{
    // The title bar's close is the user's; "Close" asked already, and an
    // unload by the program (shut-down) closes without a question.
    if (event->spontaneous() && !mayClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// The area is inset 10 on the left and right, 30 from the top (below the strips) and 35 from the
// bottom (above the status bar). Example: a 1000×700 surface gives a 980×635 area at (10,30).
QRect GraphicForm::drawingArea(QSize surface)
{
    return QRect(10, 30, surface.width() - 20, surface.height() - 65);
}

bool GraphicForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_surface && event->type() == QEvent::Resize)
        placeControls();
    return QMainWindow::eventFilter(watched, event);
}

void GraphicForm::placeControls()
{
    const QSize size = m_surface->size();
    m_promptStrip->setGeometry(10, 1, 300, 22);
    m_layerStrip->setGeometry(320, 1, 120, 22);
    // Skipped while the surface has no size. A surface too small for the margins gets a zero-size
    // view at (10,30) instead of a negative size.
    if (size.width() > 0 && size.height() > 0) {
        const QRect area = drawingArea(size);
        m_view->setGeometry(area.width() > 0 && area.height() > 0 ? area : QRect(10, 30, 0, 0));
        // Keeps the viewport's size in step with the widget's size.
        m_view->viewport().setSize(m_view->size());
    }
    const int barHeight = 25;
    // The status bar spans the full width and sits 2 pixels above the bottom edge.
    m_statusBar->setGeometry(0, size.height() - barHeight - 2, size.width(), barHeight);
}

// The combo is rebuilt only when the layer names differ from what it shows. Signals are blocked,
// so setting the index here never feeds back into setCurrentLayer.
void GraphicForm::refreshLayerStrip()
{
    const cad::Drawing &d = m_view->drawing();
    QStringList names;
    for (int id = 1; id <= d.layerCount(); ++id)
        names << d.layer(id)->name;
    const QSignalBlocker block(m_layerStrip);
    QStringList shown;
    for (int i = 0; i < m_layerStrip->count(); ++i)
        shown << m_layerStrip->itemText(i);
    if (shown != names) {
        m_layerStrip->clear();
        m_layerStrip->addItems(names);
    }
    // Layer ids are 1-based. A current layer of 0 would give index -1, which clears the combo's
    // selection.
    m_layerStrip->setCurrentIndex(d.currentLayer() - 1);
}

// panel runs from 1 to 4. repaint paints at once, so the text shows even in the middle of a long
// command.
void GraphicForm::setPanel(int panel, const QString &text)
{
    m_panels[panel - 1]->setText(text);
    m_panels[panel - 1]->repaint();
}

// Panel 3 is the wide message panel; panels 1 and 2 take X and Y, and panel 4 takes the F text.
void GraphicForm::ShowStatus(const QString &text)
{
    setPanel(3, text);
}

void GraphicForm::ShowStatusX(const QString &text)
{
    setPanel(1, text);
}

void GraphicForm::ShowStatusY(const QString &text)
{
    setPanel(2, text);
}

void GraphicForm::ShowStatusF(const QString &text)
{
    setPanel(4, text);
}

QString GraphicForm::statusText(int panel) const
{
    // Any panel outside 1 to 4 gives an empty string.
    return panel >= 1 && panel <= 4 ? m_panels[panel - 1]->text() : QString();
}

cad::Drawing &GraphicForm::drawing()
{
    return m_view->drawing();
}

void GraphicForm::runDrawingCommand(int number)
{
    m_view->runDrawingCommand(number);
}

void GraphicForm::redraw()
{
    m_view->redraw();
    refreshLayerStrip();
}

// Draws the insole outline at CurrentFoot's foot length, mirrored for the left foot. Without a
// side it uses length 1, unmirrored. A checkpoint is taken before the closed polyline is added.
void GraphicForm::Draw_Insole()
{
    const ScriptRecord &job = currentJob();
    double length = 1;
    bool mirrored = false;
    if (const std::optional<Side> side = sideNamed(job.CurrentFoot)) {
        length = jobFoot(job, *side).footLength;
        mirrored = *side == Side::Left;
    }
    QVector<QPointF> points;
    for (const insole::OutlinePoint &p : insole::outlinePoints(length, mirrored))
        points << QPointF(p.x, p.y);
    m_view->drawing().checkpoint();
    m_view->drawing().addPolyline(points, true);
    m_view->redraw();
}

// Splits a packed colour: red is the low byte, green the next byte and blue the third. Example:
// 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
short GraphicForm::RedVal(qint32 value)
{
    return short(value & 0xFF);
}

short GraphicForm::GreenVal(qint32 value)
{
    return short((value / 256) & 0xFF);
}

short GraphicForm::BlueVal(qint32 value)
{
    return short((value / 65536) & 0xFF);
}

void GraphicForm::mnuOpen_Click()
{
    DrawingState &state = drawingState();
    const QString path = UI().openFile(vecRequest(QStringLiteral("Open a Drawing File")));
    if (path.isEmpty())
        return;
    // Read whole first: a file that is no drawing leaves this one as it was.
    cad::Drawing opened;
    try {
        opened = cad::readVecFile(path);
    } catch (const SolvaneError &error) {
        UI().message(error.description(), QStringLiteral("Open VEC"), Prompter::Icon::Warning);
        return;
    }
    // Reached only after a successful read. The path becomes the proposed file, a checkpoint is
    // taken, the content is replaced, the selection is cleared and the view zooms to extents
    // (102).
    state.DrawingFile = path;
    m_view->drawing().checkpoint();
    m_view->drawing().replaceContent(std::move(opened));
    m_view->clearSelection();
    runDrawingCommand(102);
    refreshLayerStrip();
    ShowStatus(QStringLiteral("File Opened"));
}

void GraphicForm::mnuSave_Click()
{
    DrawingState &state = drawingState();
    const QString path = UI().saveFile(vecRequest(QStringLiteral("Save the Drawing File")));
    if (path.isEmpty())
        return;
    cad::writeVecFile(m_view->drawing(), path); // whole or not at all; raises on failure
    // DrawingFile changes only after the write returns. The drawing's saved mark is left alone
    // here; only the Save tool sets it.
    state.DrawingFile = path;
    ShowStatus(QStringLiteral("File Saved"));
}

// Registers a factory under "GraphicForm" so the window registry can create the window. Each
// window deletes itself when closed (WA_DeleteOnClose).
void registerGraphicScreen()
{
    windowRegistry().registerFactory(QStringLiteral("GraphicForm"), []() -> QWidget * { return new GraphicForm; });
}
