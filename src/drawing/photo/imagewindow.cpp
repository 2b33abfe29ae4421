/*
 * Shows one image through an ImageView, with a status bar of four panels and the File, Edit and
 * View menus. The constructor builds the client widget, the view and the status bar. buildMenus
 * runs separately and routes every item except Close through connectCommand, so each command runs
 * inside runCommand. Subclasses add their own items through the addFileItems and addOwnMenus
 * hooks. All commands act on document(), which the view supplies. The zoom and redraw commands
 * record an undo step before they change the picture. Every resize of the client lays the status
 * bar out again through the event filter.
 */
#include "imagewindow.h"

#include "imagedocument.h"
#include "imageview.h"
#include "photocore.h"
#include "prompter.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

namespace {
// Used as the title of the Information message box.
const QString kAppTitle = QStringLiteral("Solvane");
}

// The view and the status bar are children of the client widget, which is a child of the window,
// so Qt parent ownership deletes them with the window.
ImageWindow::ImageWindow(const Options &options, QWidget *parent)
    : QMainWindow(parent),
      m_options(options),
      m_client(new QWidget(this)),
      m_view(new ImageView(m_client)),
      m_statusBar(new QStatusBar(m_client))
{
    setObjectName(options.name);
    setWindowTitle(options.caption);
    // Closing the window destroys it, so any state the window holds lasts only while it is open.
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(m_client);
    // Lets eventFilter see the client's resize events, so the status bar follows the window's
    // size.
    m_client->installEventFilter(this);

    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    // Minimum pixel widths of the four panels: X, Y, the status text and F. The status text's 0 is
    // made up for by stretch factor 1, so that panel takes all spare width.
    static const int widths[4] = {90, 90, 0, 110};
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(m_statusBar);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        m_panels[i]->setMinimumWidth(widths[i]);
        m_statusBar->addWidget(m_panels[i], i == 2 ? 1 : 0);
    }
    // When the view reports that it has finished, the status text returns to "Ready".
    connect(m_view, &ImageView::completed, this, [this] { ShowStatus(QStringLiteral("Ready")); });
}

ImageDocument *ImageWindow::document() const
{
    return m_view->document();
}

namespace {
// Sets the text and paints it at once, instead of waiting for the event loop.
void showNow(QLabel *panel, const QString &text)
{
    panel->setText(text);
    // The text must be seen while the picture is worked on.
    panel->repaint();
}
} // namespace

// The status text goes to the third panel, X to the first, Y to the second and F to the fourth.
void ImageWindow::ShowStatus(const QString &text)
{
    showNow(m_panels[2], text);
}

void ImageWindow::ShowStatusX(const QString &text)
{
    showNow(m_panels[0], text);
}

void ImageWindow::ShowStatusY(const QString &text)
{
    showNow(m_panels[1], text);
}

void ImageWindow::ShowStatusF(const QString &text)
{
    showNow(m_panels[3], text);
}

QString ImageWindow::panelText(int panel) const
{
    return panel >= 1 && panel <= 4 ? m_panels[panel - 1]->text() : QString();
}

// The undo step is recorded before the percent is known, so it is recorded even when
// zoomFitPercent returns nothing and the zoom stays as it was.
void ImageWindow::ZoomFit()
{
    ShowStatus(QStringLiteral("Zoom Fit ...."));
    document()->recordUndoStep();
    // The image size is passed in pixels and the view size in twips; a view 400 pixels high is
    // passed as 400 × kTwipsPerPixel.
    const auto percent = photo::zoomFitPercent(document()->pixelHeight(), document()->pixelWidth(),
                                               float(m_view->height() * photo::kTwipsPerPixel),
                                               float(m_view->width() * photo::kTwipsPerPixel));
    if (!percent)
        return;
    document()->setZoom(*percent);
    ShowStatus(photo::zoomText(*percent));
}

// Scans the zoomSteps table for an entry with this zoom. A percent with no entry does nothing, and
// each matching entry runs in turn: its first text, an undo step, the zoom, then its second text.
void ImageWindow::zoomStep(int percent)
{
    for (const photo::ZoomStep &step : photo::zoomSteps()) {
        if (step.zoom != percent)
            continue;
        ShowStatus(step.firstText);
        document()->recordUndoStep();
        document()->setZoom(step.zoom);
        ShowStatus(step.secondText);
    }
}

// Only an Ok answer goes on to save. saveImage is virtual, so the subclass decides where the image
// is written.
void ImageWindow::mnuSave_Click()
{
    if (UI().message(QStringLiteral("This will overwrite the existing file. Are you Sure?"), QStringLiteral("Warning"),
                     Prompter::Icon::Warning, Prompter::Buttons::OkCancel)
        != Prompter::Answer::Ok)
        return;
    saveImage();
}

// The dialog opens in the current directory, proposes the subclass's saveAsName() and uses the
// window's default extension. The filter lists description|pattern pairs.
void ImageWindow::mnuSaveAs_Click()
{
    Prompter::FileRequest request;
    request.title = QStringLiteral("Save the Image File");
    request.folder = QDir::currentPath();
    request.fileName = saveAsName();
    request.filter = QStringLiteral("JPEG File (*.Jpg)|*.Jpg|All Files (*.*)|*.*");
    request.defaultExtension = m_options.saveAsExtension;
    const QString chosen = UI().saveFile(request);
    // A cancelled dialog saves nothing; a failed save is reported by the
    // command's handler and leaves an older file whole.
    if (chosen.isEmpty())
        return;
    document()->save(chosen);
}

// Gathers the document's size, depth, resolution and grey range, and shows them formatted by
// informationText in a modal box. The status panel reads "Processing..." while the box is open and
// "Ready" after it.
void ImageWindow::mnuInfo_Click()
{
    const ImageDocument *doc = document();
    photo::ImageFacts facts;
    facts.width = doc->pixelWidth();
    facts.height = doc->pixelHeight();
    facts.bitDepth = doc->bitDepth();
    facts.resolutionX = doc->resolutionX();
    facts.resolutionY = doc->resolutionY();
    facts.greyStart = doc->greyRangeStart();
    facts.greyEnd = doc->greyRangeEnd();
    ShowStatus(QStringLiteral("Processing..."));
    UI().message(photo::informationText(facts), kAppTitle, Prompter::Icon::None, Prompter::Buttons::Ok);
    ShowStatus(QStringLiteral("Ready"));
}

void ImageWindow::mnuUndo_Click()
{
    document()->undo();
}

void ImageWindow::mnuRedo_Click()
{
    document()->redo();
}

void ImageWindow::mnuRedraw_Click()
{
    ShowStatus(QStringLiteral("Repainting ...."));
    // Recording the step first lets Undo return to the state before the repaint.
    document()->recordUndoStep();
    document()->redraw();
}

// The object name lets tests and callers find the item without its caption.
QAction *ImageWindow::addItem(QMenu *menu, const QString &caption, const QString &name)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

// The command is moved into the slot. Each trigger runs it through runCommand, which handles a
// command that fails.
void ImageWindow::connectCommand(QAction *action, std::function<void()> command)
{
    connect(action, &QAction::triggered, this, [command = std::move(command)] { runCommand(command); });
}

// Not called by the constructor. It calls the virtual hooks addFileItems and addOwnMenus, and a
// call made from the base constructor would reach only ImageWindow's versions. It must therefore
// run once the subclass is fully built.
void ImageWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    QMenu *file = bar->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connectCommand(addItem(file, QStringLiteral("Save"), QStringLiteral("mnuSave")), [this] { mnuSave_Click(); });
    connectCommand(addItem(file, QStringLiteral("Save As"), QStringLiteral("mnuSaveAs")),
                   [this] { mnuSaveAs_Click(); });
    file->addSeparator();
    connectCommand(addItem(file, QStringLiteral("Information"), QStringLiteral("mnuInfo")),
                   [this] { mnuInfo_Click(); });
    file->addSeparator();
    // The subclass's File items go between Information and Close.
    addFileItems(file);
    // Close is connected straight to QWidget::close, bypassing runCommand, so closeEvent overrides
    // still see it.
    connect(addItem(file, QStringLiteral("Close"), QStringLiteral("mnuQuit")), &QAction::triggered, this,
            &QWidget::close);

    QMenu *edit = bar->addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    connectCommand(addItem(edit, QStringLiteral("Undo"), QStringLiteral("mnuUndo")), [this] { mnuUndo_Click(); });
    connectCommand(addItem(edit, QStringLiteral("Redo"), QStringLiteral("mnuRedo")), [this] { mnuRedo_Click(); });

    QMenu *view = bar->addMenu(QStringLiteral("View"));
    view->setObjectName(QStringLiteral("mnuView"));
    // One View item per zoomSteps entry. The percent is captured by value, so each item keeps its
    // own zoom.
    for (const photo::ZoomStep &step : photo::zoomSteps()) {
        const int percent = step.zoom;
        connectCommand(addItem(view, step.caption, step.item), [this, percent] { zoomStep(percent); });
    }
    view->addSeparator();
    connectCommand(addItem(view, QStringLiteral("Zoom Fit"), QStringLiteral("mnuZoomFit")), [this] { ZoomFit(); });
    connectCommand(addItem(view, QStringLiteral("Redraw"), QStringLiteral("mnuRedraw")), [this] { mnuRedraw_Click(); });

    // The subclass's menus follow View on the menu bar.
    addOwnMenus();
}

void ImageWindow::placeImageControl(const QRect &geometry)
{
    // A negative width or height, as from a client smaller than its margins, is clamped to zero.
    m_view->setGeometry(geometry.x(), geometry.y(), std::max(0, geometry.width()), std::max(0, geometry.height()));
}

void ImageWindow::layoutClient()
{
    // Pins the status bar across the full width of the client's bottom edge, at the height it asks
    // for.
    const int barHeight = m_statusBar->sizeHint().height();
    m_statusBar->setGeometry(0, m_client->height() - barHeight, m_client->width(), barHeight);
}

bool ImageWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        layoutClient();
    // Passes the event on, so the resize itself still takes place.
    return QMainWindow::eventFilter(watched, event);
}
