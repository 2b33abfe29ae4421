/*
 * The window for one foot. It builds the 3D viewport, the hidden trim panel, the status bar and
 * the menu bar, and connects most menu items to member handlers that run through runCommand. A
 * model file is read by readModelFile, then showModel replaces the viewport's model and empties
 * the undo ring, and fit frames it. Each side's file paths and flags live in the current job's
 * foot record, reached through jobFoot(currentJob(), side). Captures for printing, the clipboard
 * and the texture cover the client area below the menu bar and are also kept in m_picture1.
 */
#include "footview.h"

#include "distform.h"
#include "footviewport.h"
#include "footviewshared.h"
#include "gridform.h"
#include "helppage.h"
#include "jobfoot.h"
#include "lcf_file.h"
#include "mesh_edits.h"
#include "messagetext.h"
#include "paths.h"
#include "prompter.h"
#include "runandwait.h"
#include "scanfileset.h"
#include "screenfit.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "stl_reader.h"
#include "trimpanel.h"
#include "vrml_reader.h"
#include "windowregistry.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Description and pattern pairs joined by "|"; the LCF load and save dialogs share this filter.
const QString kLcfFilter = QStringLiteral("LCF File (*.Lcf)|*.Lcf|All Files (*.*)|*.*");
const QString kStlFilter = QStringLiteral("STL File (*.Stl)|*.Stl|All Files (*.*)|*.*");

// The places the views open at, in pixels (the stored layout in twips / 15).
constexpr int kClientWidth = 545, kClientHeight = 487;
// The right view opens at x 560, just past the left view's 6 + 545 = 551 pixels, so the two sit
// side by side at the same height.
constexpr int kLeftX = 6, kRightX = 560, kTop = 383;

// Returns a reference into the current job's foot record, so assigning to it changes the job. The
// job is looked up on every call, not once.
QString &scanFile(Side side)
{
    return jobFoot(currentJob(), side).scanFile;
}
QString &lcfFile(Side side)
{
    return jobFoot(currentJob(), side).lcfFile;
}

// The undo ring's slot files are written in the program's root folder.
std::filesystem::path workingFolder()
{
    return std::filesystem::path(Paths::root().toStdString());
}

} // namespace

// Each side names its undo files differently ("UndoL" or "UndoR"), so the two views can share one
// working folder.
FootView::FootView(Side side, QWidget *parent)
    : QMainWindow(parent),
      m_side(side),
      m_undo(workingFolder(), side == Side::Left ? "UndoL" : "UndoR")
{
    // The same name the window registry uses for this side.
    setObjectName(viewWindowName(side));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(8, 8, 8, 8);
    m_viewport = new view::FootViewport(central);
    m_viewport->setObjectName(side == Side::Left ? QStringLiteral("KernelCAD1") : QStringLiteral("KernelCAD2"));
    layout->addWidget(m_viewport);
    setCentralWidget(central);
    // The click's screen position is dropped; only whether the model was hit, and where, goes on
    // to the measuring code.
    connect(m_viewport, &view::FootViewport::clicked, this,
            [this](const QPointF &, bool hit, const mesh::Vec3 &point) { viewportClicked(hit, point); });
    // The view's own tools: each removal is one step of the undo ring, and
    // "v" then "g" opens this view's grid window as "Grid Position" does.
    m_viewport->setEditGuard([this] { return snapshotBeforeEdit(); });
    // The status text the viewport sends after an edit goes straight to the status panel.
    connect(m_viewport, &view::FootViewport::edited, this, &FootView::Write_Status);
    connect(m_viewport, &view::FootViewport::gridWindowRequested, this,
            [this] { runCommand([this] { mnuGridPos_Click(); }); });
    // Keys typed into the window go to the view and its tools.
    m_viewport->setFocus();

    // The trimming panel stands over the 3D display, hidden until "Trim".
    m_trimPanel = new TrimPanel(central);
    // Integer division: 100 / 15 gives 6 pixels, the same twips-to-pixels rule as the constants
    // above.
    m_trimPanel->move(100 / 15, 100 / 15);
    // The shown plane follows every move or tilt made with the panel.
    connect(m_trimPanel, &TrimPanel::planeChanged, this,
            [this] { m_viewport->setDisplayPlane(m_trimPanel->plane().displayPlane()); });
    connect(m_trimPanel, &TrimPanel::trimRequested, this, [this] { runCommand([this] { Do_Trim(); }); });
    connect(m_trimPanel, &TrimPanel::closeRequested, this, &FootView::closeTrimPanel);

    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusPanel = new QLabel(bar);
    m_statusPanel->setObjectName(QStringLiteral("StatusBar1_Panel1"));
    bar->addWidget(m_statusPanel, 1);
    setStatusBar(bar);

    buildMenus();

    // Window load: shaded with axes, captioned after the scan, the grid
    // plane back to "End", ring from slot 1.
    m_viewport->setShaded(true);
    m_viewport->setAxesShown(true);
    // The caption starts from the job's scan path for this side, which may be empty.
    setCaption(scanFile(side));
    // The shared grid-plane setting goes back to End each time a view is made.
    gridPlane() = mesh::GridPlane::End;
    // wholeMenuBarWidth leaves the window very wide, so this resize must follow it. The width is
    // at least 545, and the height adds the menu bar so that the client area stays 487 pixels
    // tall.
    resize(std::max(kClientWidth, wholeMenuBarWidth()), kClientHeight + menuBar()->sizeHint().height());
    move(side == Side::Left ? kLeftX : kRightX, kTop);
    redraw();
}

FootView::~FootView() = default;

const mesh::Model &FootView::model() const
{
    return m_viewport->model();
}

// Leaves the window 8192 pixels wide; the caller has to set the real size afterwards.
int FootView::wholeMenuBarWidth()
{
    // The stored width hides the last menus behind the bar's overflow
    // button. The bar lays its items out within the window's width, so a
    // window wide for a moment lets it tell the width all of them take.
    resize(8192, height());
    return menuBar()->sizeHint().width();
}

// The object name lets an item be found by name, separate from its visible caption.
QAction *FootView::addItem(QMenu *menu, const QString &caption, const QString &name)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

void FootView::buildMenus()
{
    // Each item of the bar has its own access key (Alt and the letter after
    // the "&"): "Settings" has the S, so "Sizes" and "Script" take another.
    QMenuBar *bar = menuBar();
    // Items connected through `command` run their handler inside runCommand. Items connected
    // directly (Quit, the presets, the grid planes, rotations, scales, Smooth and others) skip it.
    auto command = [this](QAction *action, void (FootView::*slot)()) {
        connect(action, &QAction::triggered, this, [this, slot] { runCommand([this, slot] { (this->*slot)(); }); });
    };

    QMenu *files = bar->addMenu(QStringLiteral("&Files"));
    files->setObjectName(QStringLiteral("mnuFiles"));
    command(addItem(files, QStringLiteral("Load"), QStringLiteral("mnuLoadLCF")), &FootView::mnuLoadLCF_Click);
    command(addItem(files, QStringLiteral("Save"), QStringLiteral("mnuSaveLCF")), &FootView::mnuSaveLCF_Click);
    command(addItem(files, QStringLiteral("Load STL"), QStringLiteral("mnuLoadStl")), &FootView::mnuLoadStl_Click);
    files->addSeparator();
    command(addItem(files, QStringLiteral("Clean Mesh"), QStringLiteral("mnuCleanMesh")),
            &FootView::mnuCleanMesh_Click);
    // Added disabled and never connected, so it does nothing.
    addItem(files, QStringLiteral("Print 1:1"), QStringLiteral("mnuPrint"))->setEnabled(false);
    command(addItem(files, QStringLiteral("Print Display"), QStringLiteral("mnuPrintD")), &FootView::mnuPrintD_Click);
    command(addItem(files, QStringLiteral("ClipBoard"), QStringLiteral("mnuClip")), &FootView::mnuClip_Click);
    files->addSeparator();
    // Closing runs closeEvent, which removes this side's undo files.
    connect(addItem(files, QStringLiteral("Quit"), QStringLiteral("mnuQuit")), &QAction::triggered, this,
            &QWidget::close);

    QMenu *undo = bar->addMenu(QStringLiteral("&Undo"));
    undo->setObjectName(QStringLiteral("mnuUndo1"));
    command(addItem(undo, QStringLiteral("Undo All"), QStringLiteral("mnuUndoAll")), &FootView::mnuUndoAll_Click);
    command(addItem(undo, QStringLiteral("Undo"), QStringLiteral("mnuUndo")), &FootView::mnuUndo_Click);

    QMenu *views = bar->addMenu(QStringLiteral("&Views"));
    views->setObjectName(QStringLiteral("mnuViews"));
    auto presetItem = [this](QMenu *menu, const QString &caption, const QString &name, mesh::ViewPreset which) {
        connect(addItem(menu, caption, name), &QAction::triggered, this, [this, which] { preset(which); });
    };
    // The object names do not follow the caption order (Top is mnuView4, Right is mnuView1).
    presetItem(views, QStringLiteral("Top"), QStringLiteral("mnuView4"), mesh::ViewPreset::Top);
    presetItem(views, QStringLiteral("Bottom"), QStringLiteral("mnuView2"), mesh::ViewPreset::Bottom);
    presetItem(views, QStringLiteral("Left"), QStringLiteral("mnuView3"), mesh::ViewPreset::Left);
    presetItem(views, QStringLiteral("Right"), QStringLiteral("mnuView1"), mesh::ViewPreset::Right);
    presetItem(views, QStringLiteral("Front"), QStringLiteral("mnuView5"), mesh::ViewPreset::Front);
    presetItem(views, QStringLiteral("Back"), QStringLiteral("mnuView6"), mesh::ViewPreset::Back);
    views->addSeparator();
    command(addItem(views, QStringLiteral("Zoom Window"), QStringLiteral("mnuZoomW")), &FootView::mnuZoomW_Click);
    // "Reset" is simply fit: the whole model framed in the current viewing direction.
    command(addItem(views, QStringLiteral("Reset"), QStringLiteral("mnuReset")), &FootView::fit);

    QMenu *image = bar->addMenu(QStringLiteral("&Image"));
    image->setObjectName(QStringLiteral("mnuImage"));
    command(addItem(image, QStringLiteral("Brighten"), QStringLiteral("mnuBrighten")), &FootView::mnuBrighten_Click);
    command(addItem(image, QStringLiteral("Edit Image"), QStringLiteral("mnuImage1")), &FootView::mnuImage1_Click);

    QMenu *measure = bar->addMenu(QStringLiteral("&Measure"));
    measure->setObjectName(QStringLiteral("mnuMeasure"));
    command(addItem(measure, QStringLiteral("3D Distance"), QStringLiteral("mnuDist")), &FootView::mnuDist_Click);
    measure->addSeparator();
    connect(addItem(measure, QStringLiteral("Dynamic Display"), QStringLiteral("mnuDistance1")), &QAction::triggered,
            this, [this] { measureDisplay(true); });
    connect(addItem(measure, QStringLiteral("Static Display"), QStringLiteral("mnuDistance2")), &QAction::triggered,
            this, [this] { measureDisplay(false); });
    measure->addSeparator();
    command(addItem(measure, QStringLiteral("Angle"), QStringLiteral("mnuAngle")), &FootView::mnuAngle_Click);
    measure->addSeparator();
    auto planeItem = [this](QMenu *menu, const QString &caption, const QString &name, mesh::GridPlane plane) {
        connect(addItem(menu, caption, name), &QAction::triggered, this, [this, plane] { gridPlaneItem(plane); });
    };
    planeItem(measure, QStringLiteral("Grid End"), QStringLiteral("mnuGridE"), mesh::GridPlane::End);
    planeItem(measure, QStringLiteral("Grid Side"), QStringLiteral("mnuGridS"), mesh::GridPlane::Side);
    planeItem(measure, QStringLiteral("Grid Plan"), QStringLiteral("mnuGridP"), mesh::GridPlane::Plan);
    measure->addSeparator();
    command(addItem(measure, QStringLiteral("Grid Position"), QStringLiteral("mnuGridPos")),
            &FootView::mnuGridPos_Click);
    command(addItem(measure, QStringLiteral("Grid Off"), QStringLiteral("mnuGridOff")), &FootView::mnuGridOff_Click);

    QMenu *settings = bar->addMenu(QStringLiteral("&Settings"));
    settings->setObjectName(QStringLiteral("mnuSettings"));
    // Kept so its check mark can follow the shading state. It starts unchecked because the
    // constructor turns shading on.
    m_wireframe = addItem(settings, QStringLiteral("Wireframe"), QStringLiteral("mnuWireframe"));
    m_wireframe->setCheckable(true);
    command(m_wireframe, &FootView::mnuWireframe_Click);
    m_axes = addItem(settings, QStringLiteral("Axes"), QStringLiteral("mnuAxes"));
    m_axes->setCheckable(true);
    // Checked from the start to match setAxesShown(true) in the constructor.
    m_axes->setChecked(true);
    command(m_axes, &FootView::mnuAxes_Click);
    settings->addSeparator();
    connect(addItem(settings, QStringLiteral("Smooth"), QStringLiteral("mnuSmooth")), &QAction::triggered, this,
            [this] { smooth(); });
    settings->addSeparator();
    // scaleBy saves an undo snapshot first and does not scale if that fails.
    connect(addItem(settings, QStringLiteral("Scale 25.4"), QStringLiteral("mnuToMetric")), &QAction::triggered, this,
            [this] { scaleBy(mesh::kInchesToMillimetres); });
    connect(addItem(settings, QStringLiteral("Scale 1000"), QStringLiteral("mnuScale1000")), &QAction::triggered, this,
            [this] { scaleBy(mesh::kScale1000); });

    // Trim, Sizes and Script are plain actions on the bar itself, with no drop-down menu.
    QAction *trim = bar->addAction(QStringLiteral("&Trim"));
    trim->setObjectName(QStringLiteral("mnuTrim"));
    command(trim, &FootView::mnuTrim_Click);
    QAction *sizes = bar->addAction(QStringLiteral("Si&zes"));
    sizes->setObjectName(QStringLiteral("mnuSizes"));
    connect(sizes, &QAction::triggered, this, [this] { openWindow(QStringLiteral("FootSize")); });
    QAction *script = bar->addAction(QStringLiteral("S&cript"));
    script->setObjectName(QStringLiteral("mnuScript"));
    command(script, &FootView::mnuScript_Click);

    QMenu *position = bar->addMenu(QStringLiteral("&Position"));
    position->setObjectName(QStringLiteral("mnuPosition"));
    command(addItem(position, QStringLiteral("Mirror"), QStringLiteral("mnuFlip")), &FootView::mnuFlip_Click);
    QMenu *rotateMenu = position->addMenu(QStringLiteral("Rotate"));
    rotateMenu->setObjectName(QStringLiteral("mnuRotate"));
    auto rotateItem = [this](QMenu *menu, const QString &caption, const QString &name, mesh::Axis axis) {
        connect(addItem(menu, caption, name), &QAction::triggered, this, [this, axis] { rotate(axis); });
    };
    rotateItem(rotateMenu, QStringLiteral("X 90 (red)"), QStringLiteral("mnuRotX"), mesh::Axis::X);
    rotateItem(rotateMenu, QStringLiteral("Y 90 (green)"), QStringLiteral("mnuRotY"), mesh::Axis::Y);
    rotateItem(rotateMenu, QStringLiteral("Z 90 (blue)"), QStringLiteral("mnuRotZ"), mesh::Axis::Z);

    QMenu *pellmar = bar->addMenu(QStringLiteral("P&ellmar/ZKT"));
    pellmar->setObjectName(QStringLiteral("mnuPellmar"));
    // These call Change_Brightness directly, with no undo snapshot, unlike Image > Brighten, which
    // opens a separate window.
    connect(addItem(pellmar, QStringLiteral("Brighten"), QStringLiteral("mnuPlus")), &QAction::triggered, this,
            [this] { Change_Brightness(mesh::kBrighten); });
    connect(addItem(pellmar, QStringLiteral("Darken"), QStringLiteral("mnuMinus")), &QAction::triggered, this,
            [this] { Change_Brightness(mesh::kDarken); });
    pellmar->addSeparator();
    presetItem(pellmar, QStringLiteral("View Sole"), QStringLiteral("mnuViewSole"), mesh::ViewPreset::Sole);
    command(addItem(pellmar, QStringLiteral("Save Texture"), QStringLiteral("mnuSaveTex")),
            &FootView::mnuSaveTex_Click);

    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    command(addItem(help, QStringLiteral("Help"), QStringLiteral("mnuHelp1")), &FootView::mnuHelp1_Click);
    connect(addItem(help, QStringLiteral("Keyboard"), QStringLiteral("mnuHelp2")), &QAction::triggered, this,
            [this] { openWindow(QStringLiteral("Help1")); });
}

// Opens by registry name; the windows named here are registered elsewhere.
void FootView::openWindow(const QString &name)
{
    windowRegistry().show(name);
}

void FootView::showFileError(const std::exception &error)
{
    // Every file error appears as one warning box titled "Error".
    UI().message(errorMessage(QString::fromUtf8(error.what())), QStringLiteral("Error"), Prompter::Icon::Warning);
}

// --- Model files -----------------------------------------------------------

mesh::Model FootView::readModelFile(const QString &path)
{
    // Only the "lcf" extension picks the LCF loader; every other path goes to the VRML reader.
    return hasExtension(path, QStringLiteral("lcf")) ? mesh::loadLcfFile(path.toStdString())
                                                     : mesh::readVrmlFile(path.toStdString());
}

void FootView::loadModelFile(const QString &path)
{
    // The file is read before anything is touched, so a read that throws leaves the viewport,
    // texture folder and undo ring unchanged.
    mesh::Model model = readModelFile(path);
    // Textures are looked up in the folder of the file just read.
    m_viewport->setTextureFolder(QFileInfo(path).path());
    showModel(std::move(model), path);
    fit();
}

void FootView::importStl(const QString &path)
{
    mesh::Model model = mesh::readStlFile(path.toStdString());
    m_viewport->setTextureFolder(QFileInfo(path).path());
    showModel(std::move(model), path);
    // Framed as a model file is: the view may still frame another scan.
    fit();
}

void FootView::showModel(mesh::Model model, const QString &source)
{
    // showModel does not frame; the loaders call fit after it.
    m_viewport->setModel(std::move(model));
    m_modelSource = source;
    // A newly shown model starts with an empty undo ring, so an undo can never bring back an
    // earlier file's model.
    clearUndo();
}

qint64 FootView::saveModel(const QString &path) const
{
    mesh::saveLcfFile(m_viewport->model(), path.toStdString());
    // The byte count is read back from the file on disk after writing.
    return QFileInfo(path).size();
}

// --- Edits and undo ----------------------------------------------------------

void FootView::smooth()
{
    // editedMesh can give null (no mesh to edit); then nothing is smoothed and nothing is redrawn.
    if (mesh::Mesh *m = mesh::editedMesh(m_viewport->model())) {
        mesh::smooth(*m);
        m_viewport->modelChanged();
    }
}

void FootView::Change_Brightness(double amount)
{
    if (mesh::Mesh *m = mesh::editedMesh(m_viewport->model())) {
        // The view is refreshed only when changeBrightness reports a change, for example when the
        // mesh has vertex colours.
        if (mesh::changeBrightness(*m, amount))
            m_viewport->modelChanged();
    }
}

void FootView::Make_Undo()
{
    m_undo.save(m_viewport->model());
}

void FootView::writeInitialSnapshot()
{
    m_undo.startWithScan(m_viewport->model());
}

void FootView::clearUndo()
{
    m_undo.clear();
}

// --- Camera ------------------------------------------------------------------

void FootView::ViewBottom()
{
    // Each call brightens by the same step again and zooms once more, so repeated calls add up.
    m_viewport->camera().applyPreset(mesh::ViewPreset::Sole);
    Change_Brightness(mesh::kBrighten);
    scaleScreen();
    redraw();
}

void FootView::scaleScreen()
{
    m_viewport->camera().zoomScreen();
    redraw();
}

void FootView::fit()
{
    m_viewport->fit();
}

void FootView::redraw()
{
    m_viewport->redraw();
}

mesh::SceneGrid &FootView::grid()
{
    return m_viewport->grid();
}

void FootView::Grid_On()
{
    m_viewport->grid().setVisible(true);
    redraw();
}

// --- Window ------------------------------------------------------------------

void FootView::Write_Status(const QString &text)
{
    // repaint paints at once, so the text appears even while a long command still holds the event
    // loop.
    m_statusPanel->setText(text);
    m_statusPanel->repaint();
}

QString FootView::statusText() const
{
    return m_statusPanel->text();
}

Picture FootView::capture()
{
    // The client area: everything below the menu bar, as the window's own
    // capture has always been (3D view, trim panel, status bar).
    const QRect area = clientArea();
    // The picture is also kept in m_picture1 for callers that read it later.
    m_picture1 = Capture_Window(this, true, area.x(), area.y(), area.width(), area.height());
    return m_picture1;
}

QRect FootView::clientArea() const
{
    // Example: a menu bar whose bottom edge is at y 21 gives an area starting at y 22, with height
    // reduced by 22. With no visible menu bar, the whole window is taken.
    const int top = menuBar()->isVisible() ? menuBar()->geometry().bottom() + 1 : 0;
    return QRect(0, top, width(), height() - top);
}

void FootView::showNormal()
{
    // Only the minimised flag is cleared; other state flags, such as maximised, stay as they are.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // The window is placed within the screen before it is shown and raised.
    fitOnScreen(this);
    show();
    raise();
}

void FootView::setCaption(const QString &path)
{
    // m_side.name() supplies "Left" or "Right", so the title reads "Left Foot: " followed by the
    // path in native separators.
    setWindowTitle(m_side.name() + QStringLiteral(" Foot: ") + QDir::toNativeSeparators(path));
}

void FootView::closeEvent(QCloseEvent *event)
{
    // Only this side's files: the other view may still be working on its own.
    m_undo.removeFiles();
    // The grid window acts on this view's grid only, so it goes with it.
    windowRegistry().unload(gridWindowName(m_side));
    // A half-second pause comes before the close is accepted; WA_DeleteOnClose then deletes the
    // window.
    Wait_Milliseconds(500);
    event->accept();
}

// --- Menu commands -----------------------------------------------------------

void FootView::mnuLoadLCF_Click()
{
    // Opens in the job's current folder, filtered to LCF files.
    Prompter::FileRequest request;
    request.title = QStringLiteral("Select a LCF File");
    request.folder = currentJob().CurrentFolder;
    request.filter = kLcfFilter;
    request.defaultExtension = QStringLiteral("Lcf");
    const QString path = UI().openFile(request);
    // A cancelled dialog changes nothing.
    if (path.isEmpty())
        return;
    try {
        loadModelFile(path);
    } catch (const std::exception &error) {
        showFileError(error);
        return;
    }
    // The job's LCF path and the caption change only after a load that succeeds.
    lcfFile(m_side) = path;
    setCaption(path);
}

void FootView::mnuSaveLCF_Click()
{
    ScriptRecord &job = currentJob();
    const QString scanName = jobFoot(job, m_side).scanFileName;
    try {
        // The snapshot comes first; if it cannot be written, the catch shows the error and nothing
        // is saved.
        Make_Undo();
        const QString suffix = QFileInfo(scanName).suffix();
        QString proposed;
        // The name is built from the scan name. "Scan01.wrl" has suffix "wrl", so it keeps left(10
        // - 3 - 1) = "Scan01" and becomes "Scan01.Lcf". A name without a suffix just gets ".Lcf";
        // an absent scan leaves the name empty.
        if (!isAbsentPath(scanName))
            proposed = (suffix.isEmpty() ? scanName : scanName.left(scanName.size() - suffix.size() - 1))
                       + QStringLiteral(".Lcf");
        // The proposed name is stored in the job before the dialog opens, so it stays there even
        // if the user cancels.
        lcfFile(m_side) = proposed;

        Prompter::FileRequest request;
        request.title = QStringLiteral("Enter a LCF File Name");
        request.folder = job.CurrentFolder;
        request.fileName = proposed;
        request.filter = kLcfFilter;
        request.defaultExtension = QStringLiteral("Lcf");
        const QString path = UI().saveFile(request);
        if (path.isEmpty()) {
            Write_Status(QStringLiteral("Ready"));
            return;
        }
        // The view is refreshed only when cleanMesh returns more than 1.
        if (mesh::cleanMesh(m_viewport->model()) > 1)
            m_viewport->modelChanged();
        Write_Status(QStringLiteral("Saving  ") + QDir::toNativeSeparators(path) + QStringLiteral("..."));
        const qint64 bytes = saveModel(path);
        lcfFile(m_side) = path;
        Write_Status(QString::number(bytes) + QStringLiteral(" bytes saved"));
        // A file smaller than kSmallestModelFile (1000 bytes) gives a warning, but the job still
        // records its path.
        if (bytes < kSmallestModelFile)
            UI().message(messageLines({QStringLiteral("Error: Invalid File (The Size is Too Small)"),
                                       QStringLiteral("Try Resaving the File")}),
                         QStringLiteral("Error"), Prompter::Icon::Warning);
    } catch (const std::exception &error) {
        showFileError(error);
    }
}

void FootView::mnuLoadStl_Click()
{
    Write_Status(QStringLiteral("Loading STL File..."));
    Prompter::FileRequest request;
    request.title = QStringLiteral("Select an STL File");
    // STL files are chosen from the job's data folder; LCF files are chosen from its current
    // folder.
    request.folder = currentJob().DataFolder;
    request.filter = kStlFilter;
    request.defaultExtension = QStringLiteral("Stl");
    const QString path = UI().openFile(request);
    if (path.isEmpty()) {
        Write_Status(QStringLiteral("Ready"));
        return;
    }
    try {
        // The scan path is recorded before the import, so a failing import still leaves the new
        // path in the job.
        scanFile(m_side) = path;
        importStl(path);
        // After the import, the view turns to the bottom preset, is framed, and the mesh is
        // smoothed. stlFlag is set only if all of these succeed.
        m_viewport->camera().applyPreset(mesh::ViewPreset::Bottom);
        fit();
        smooth();
        jobFoot(currentJob(), m_side).stlFlag = true;
        Write_Status(QStringLiteral("Ready"));
    } catch (const std::exception &error) {
        showFileError(error);
    }
}

void FootView::mnuSaveTex_Click()
{
    const QString scan = scanFile(m_side);
    // With no scan, this throws SolvaneError for the command handler to show, and nothing is
    // captured.
    if (isAbsentPath(scan))
        throw SolvaneError(ErrorNumber::FileNotFound, QStringLiteral("No scan is loaded in this view."));
    QString &graphic = jobFoot(currentJob(), m_side).graphicFile;
    // The JPEG path comes from the scan's file set and is written into the job before the image is
    // saved.
    graphic = scanFileSet(scan).snapshot;
    // The capture is saved as a JPEG with quality 90.
    Save_JPEG(capture(), graphic, 90);
}

void FootView::mnuPrintD_Click()
{
    const Picture picture = capture();
    QPrinter printer;
    QPainter painter;
    // The painter is ended only when the print dialog reports that it printed.
    if (Print_Picture_Dialog(printer, painter, picture))
        painter.end();
}

void FootView::mnuClip_Click()
{
    // capture also updates m_picture1, the same as printing does.
    QApplication::clipboard()->setImage(capture());
}

void FootView::mnuWireframe_Click()
{
    // Toggles shading; the Wireframe check mark is the opposite of shaded and is set from the
    // viewport's new state.
    m_viewport->setShaded(!m_viewport->shaded());
    m_wireframe->setChecked(!m_viewport->shaded());
    m_viewport->modelChanged();
}

void FootView::mnuAxes_Click()
{
    m_viewport->setAxesShown(!m_viewport->axesShown());
    m_axes->setChecked(m_viewport->axesShown());
}

void FootView::mnuBrighten_Click()
{
    // CurrentFoot tells the window being opened which side to work on.
    currentJob().CurrentFoot = m_side.name();
    openWindow(QStringLiteral("Brighten"));
}

void FootView::mnuImage1_Click()
{
    currentJob().CurrentFoot = m_side.name();
    openWindow(QStringLiteral("GraphicForm"));
}

void FootView::mnuHelp1_Click()
{
    showHelpPage();
}

void FootView::mnuScript_Click()
{
    // Runs the ViewScr program with no arguments and waits for it to become idle.
    Run_And_Wait_Idle(Paths::file(QStringLiteral("ViewScr")), {});
}
