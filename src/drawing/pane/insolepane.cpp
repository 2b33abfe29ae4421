/*
 * The insole pane of a prescription window's drawing tab. There is one pane for each kind, soft or
 * rigid, held in a static guarded pointer and remade when the tab's host widget changes. The pane
 * passes itself as host to the shared drawing routines and routes its four status lines to the
 * tab's labels. It records whose foot photo the set-up placed, so that a burn reloads that foot. A
 * new job clears the drawing, and the last pane to go empties the photo cache.
 */
#include "insolepane.h"

#include "drawingsetup.h"
#include "drawingview.h"
#include "errors.h"
#include "imageburn.h"
#include "jobevents.h"
#include "jobfoot.h"
#include "jobnames.h"
#include "messagetext.h"
#include "paths.h"
#include "photocache.h"
#include "prompter.h"
#include "savefile.h"
#include "scriptrecord.h"

#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPointer>

namespace {

// QPointer turns null once its pane is destroyed, so a pane deleted with its host widget is never
// handed out again.
QPointer<InsolePane> &existing(DrawingHostKind kind)
{
    static QPointer<InsolePane> soft, rigid;
    return kind == DrawingHostKind::Rigid ? rigid : soft;
}

// One foot or both feet count as a side; any other selection shows none.
bool showsSide(const QString &selection)
{
    return selectedSide(selection) || selection == kBothFeetSelected;
}

} // namespace

InsolePane &InsolePane::inTab(const DrawingPaneTab &tab, DrawingHostKind kind)
{
    QPointer<InsolePane> &pane = existing(kind);
    // A pane parented to a different host widget, as after the window is made again, is replaced
    // by a new one under the current tab.
    if (!pane || pane->parent() != tab.drawingHost)
        pane = new InsolePane(tab, kind);
    return *pane;
}

InsolePane *InsolePane::existingPane(DrawingHostKind kind)
{
    return existing(kind).data();
}

InsolePane::InsolePane(const DrawingPaneTab &tab, DrawingHostKind kind)
    : QObject(tab.drawingHost),
      InsolePaneTarget(kind),
      m_tab(tab)
{
    // The view is a child of the tab's host widget and is added to that widget's layout when it
    // has one.
    m_view = new cad::DrawingView(tab.drawingHost);
    m_view->setObjectName(QStringLiteral("InsoleDrawing"));
    m_view->setAccessibleName(QStringLiteral("Insole drawing"));
    if (QLayout *layout = tab.drawingHost->layout())
        layout->addWidget(m_view);
    connect(m_view, &cad::DrawingView::picked, this, [this](QPointF p) { onDrawingPick(*this, p.x(), p.y()); });
    connect(m_view, &cad::DrawingView::pointerMoved, this,
            [this](QPointF p) { onDrawingPointer(*this, p.x(), p.y()); });
    connect(m_view, &cad::DrawingView::measured, this,
            [this](double total, double last) { onDrawingMeasure(*this, total, last); });
    // Each new job wipes the drawing and what it was placed from.
    connect(&JobEvents::instance(), &JobEvents::newJobStarted, this, &InsolePane::forgetDrawing);
}

InsolePane::~InsolePane()
{
    // A window opened again makes its new pane before the old one goes.
    auto another = [this](DrawingHostKind k) { return existing(k) && existing(k) != this; };
    // The cache is cleared only when no other live pane of either kind is recorded. A reopened
    // window's new pane has already taken the static pointer, so its photos stay cached.
    if (!another(DrawingHostKind::Soft) && !another(DrawingHostKind::Rigid))
        panePhotoCache().clear();
}

void InsolePane::Load_Vec_File(PaneDrawing drawing)
{
    const DrawingHostKind paneKind = kind();
    SetUpHooks hooks;
    hooks.keepDrawing = drawing == PaneDrawing::Kept;
    hooks.jobSketch = [paneKind] { paneJobSketch(currentJob(), paneKind); };
    hooks.loadPhoto = [](const QString &path) { return panePhotoCache().load(path); };
    // The side whose photo went in, noted even when the photo could not be
    // read (the set-up then raises after finishing).
    auto notePlacedSide = [this] {
        // Left or Right records that side. The both-feet selection clears it, so a burn of the job
        // sketch reloads no foot. Any other selection keeps the earlier value.
        const QString &selection = currentJob().GraphicSelection;
        if (const std::optional<Side> side = selectedSide(selection))
            m_imageFoot = side;
        else if (selection == kBothFeetSelected)
            m_imageFoot.reset();
    };
    SetUpEnd end = SetUpEnd::ImageTestFailed;
    try {
        end = setUpDrawing(*this, hooks);
    } catch (...) {
        notePlacedSide();
        throw;
    }
    // A set-up that ends early without throwing leaves the recorded side as it was.
    if (end == SetUpEnd::Finished)
        notePlacedSide();
}

void InsolePane::Delete_Entities()
{
    ::Delete_Entities(*this);
}

void InsolePane::forgetDrawing()
{
    // Selection and history are dropped with the entities. Then rasterEntity 0 and an empty
    // imageFile make any later burn stop before writing.
    m_view->clearSelection();
    drawing().clearHistory();
    ::Delete_Entities(*this);
    rasterEntity = 0;
    imageFile.clear();
    m_imageFoot.reset();
}

void InsolePane::Insert_Foot_Block(const QString &blockFile, double x, double y, double z, double scale)
{
    ::Insert_Foot_Block(*this, blockFile, x, y, z, scale);
}

void InsolePane::Set_Text_Style(const QString &style)
{
    ::Set_Text_Style(*this, style);
}

void InsolePane::Set_Text_Scale(const QString &style, double sc)
{
    ::Set_Text_Scale(*this, style, sc);
}

void InsolePane::Set_Dim_Scale(const QString &style, double sc)
{
    ::Set_Dim_Scale(*this, style, sc);
}

void InsolePane::Save_Image()
{
    // Only a pane that shows a side has an image of its own to write.
    burnIntoImage(*this, {showsSide(currentJob().GraphicSelection), m_imageFoot});
}

void InsolePane::burnFromPalette()
{
    // Unlike Save_Image, the palette's save writes whatever the selection is.
    burnIntoImage(*this, {true, m_imageFoot});
}

cad::Drawing &InsolePane::drawing()
{
    return m_view->drawing();
}

void InsolePane::runDrawingCommand(int number)
{
    m_view->runDrawingCommand(number);
}

void InsolePane::setLine(int index, const QString &text)
{
    // The index 0 to 3 picks one of the tab's four labels; a missing label drops the text.
    if (QLabel *label = m_tab.statusLabels[std::size_t(index)])
        label->setText(text);
}

void InsolePane::showX(const QString &text)
{
    setLine(0, text);
}

void InsolePane::showY(const QString &text)
{
    setLine(1, text);
}

void InsolePane::showMessage(const QString &text)
{
    setLine(2, text);
}

QString InsolePane::messageShown() const
{
    const QLabel *label = m_tab.statusLabels[2];
    return label ? label->text() : QString();
}

void InsolePane::showSize(const QString &text)
{
    setLine(3, text);
}

void InsolePane::redraw()
{
    m_view->redraw();
}

// Names the job sketch and, when the job has a Graphics tab and no sketch file exists yet, copies
// the blank GraphicImage.Jpg from the working folder onto it. A naming error is shown and ends the
// routine; a copy error is shown too.
void paneJobSketch(ScriptRecord &job, DrawingHostKind kind)
{
    if (!job.GraphicsTabFlag)
        return;
    const bool rigid = kind == DrawingHostKind::Rigid;
    // The sketch is not what the pane is for: a sketch that cannot be named
    // or made is reported, and the drawing is set up all the same.
    try {
        // A rigid sketch needs both names; until then it keeps the one it had.
        if (!rigid || (!job.ClientFirstName.isEmpty() && !job.ClientSurname.isEmpty()))
            nameJobSketch(job, rigid ? JobKind::Rigid : JobKind::Soft);
    } catch (const SolvaneError &error) {
        showError(error.description());
        return;
    }
    // An absent sketch name leaves nothing to copy to.
    if (isAbsentPath(job.JobImageFile) || QFile::exists(job.JobImageFile))
        return; // an existing sketch is never replaced
    const QString blank = resolvePathNocase(Paths::root(), QStringLiteral("GraphicImage.Jpg"));
    // Without the installed blank picture there is nothing to copy, and nothing is said.
    if (blank.isEmpty())
        return;
    try {
        copyWholeFile(blank, job.JobImageFile);
    } catch (const SolvaneError &error) {
        showError(error.description());
    }
}
