#include "drawingsetup.h"

#include "blocklibrary.h"
#include "drawing.h"
#include "drawingstate.h"
#include "errors.h"
#include "imagefile.h"
#include "jobfoot.h"
#include "jobnames.h"
#include "numbers.h"
#include "paths.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "side.h"
#include "sizechart.h"

#include <QFileInfo>

#include <optional>

namespace {

// The feet whose photo a drawing shows: one foot, both, or none.
struct ShownFeet
{
    bool both = false;
    std::optional<Side> foot; // the one foot, unless both
};

constexpr double kGraphicRasterScale = 480.0;

ShownFeet shownFeet(DrawingHostKind kind, const ScriptRecord &job)
{
    if (kind == DrawingHostKind::Graphic)
        return {false, sideNamed(job.CurrentFoot)};
    if (const std::optional<Side> side = selectedSide(job.GraphicSelection))
        return {false, side};
    return {job.GraphicSelection == kBothFeetSelected, std::nullopt};
}

QString defaultJobDrawingFile(DrawingHostKind kind)
{
    const ScriptRecord &job = currentJob();
    const JobKind jobKind = kind == DrawingHostKind::Rigid ? JobKind::Rigid : JobKind::Soft;
    return joinPath(job.CurrentFolder, jobFileStem(JobBaseName(job), jobKind) + QStringLiteral(".Vec"));
}

QString drawingFile(DrawingHostKind kind, const SetUpHooks &hooks)
{
    const ScriptRecord &job = currentJob();
    QString fromScan;
    if (const std::optional<Side> foot = sideNamed(job.CurrentFoot))
        fromScan = drawingFileForScan(jobFoot(job, *foot).scanFile);
    if (!fromScan.isEmpty())
        return fromScan;
    if (kind == DrawingHostKind::Graphic)
        return QStringLiteral("Default.Vec");
    return hooks.jobDrawingFile ? hooks.jobDrawingFile() : defaultJobDrawingFile(kind);
}

// The four layers, whatever any flag says, each added only when this
// drawing lacks it.
void ensureLayers(DrawingHost &host)
{
    cad::Drawing &d = host.drawing();
    int ids[4];
    for (int i = 0; i < 4; ++i) {
        const QString name = QString::fromLatin1(kDrawingLayerNames[i]);
        ids[i] = d.layerId(name);
        if (!ids[i])
            ids[i] = d.addLayer(name, drawingLayerColour(host.kind(), i));
    }
    DrawingState &state = drawingState();
    state.ImageLayer = ids[0];
    state.InsoleLayer = ids[1];
    state.ClientLayer = ids[2];
    state.ScaleLayer = ids[3];
    if (host.kind() != DrawingHostKind::Graphic)
        currentJob().DrawingLayersFlag = true;
}

// "Image" current and locked (the photo is not dragged by accident), the
// layers ordered "Image" at the back to "Scale" in front.
void orderLayers(cad::Drawing &d)
{
    d.setCurrentLayer(QStringLiteral("Image"));
    for (int i = 0; i < 4; ++i)
        if (cad::Layer *layer = d.modifyLayer(d.layerId(QString::fromLatin1(kDrawingLayerNames[i]))))
            layer->order = 3 - i;
    if (cad::Layer *image = d.modifyLayer(d.layerId(QStringLiteral("Image"))))
        image->locked = true;
}

// Whether the host's own photo raster of that file is still in its drawing.
bool showsPhoto(DrawingHost &host, const QString &image)
{
    const cad::Entity *raster = host.rasterEntity ? host.drawing().entity(host.rasterEntity) : nullptr;
    return raster && raster->kind == cad::Kind::Raster && raster->imagePath == image;
}

// The photo shown takes the file's pixels as they are now (a burn or the
// photo windows may have rewritten it); a file that cannot be read leaves
// the pixels shown and is raised once the set-up is done.
void refreshPhoto(DrawingHost &host, const QString &image, const SetUpHooks &hooks,
                  std::optional<SolvaneError> &unreadablePhoto)
{
    if (!File_Exists(image))
        return;
    try {
        const QImage pixels = hooks.loadPhoto ? hooks.loadPhoto(image) : loadImageFile(image);
        // Pixels that did not change leave the entity (and its undo steps) alone.
        if (host.drawing().entity(host.rasterEntity)->image.cacheKey() == pixels.cacheKey())
            return;
        cad::Entity *raster = host.drawing().modify(host.rasterEntity);
        raster->image = pixels;
        raster->imageSize = pixels.size();
    } catch (const SolvaneError &error) {
        unreadablePhoto = error;
    }
}

// The look every set-up gives the drawing: the background (white on the
// panes, pale blue on the Graphic Screen), the block library and the
// "Standard" text and dimension styles.
void setStyles(DrawingHost &host, bool pane)
{
    host.drawing().setBackground(pane ? QColor(255, 255, 255) : QColor(216, 223, 243));
    readBlockLibrary(drawingState());
    Set_Text_Style(host, QStringLiteral("Standard"));
    Set_Dim_Scale(host, QStringLiteral("Standard"), 2.0);
}

// A pane starts with empty pointer and size lines and "Ready".
void clearPaneLines(DrawingHost &host)
{
    host.showX(QString());
    host.showY(QString());
    host.showSize(QString());
    host.showMessage(QStringLiteral("Ready"));
}

// A pane with no side chosen shows the foot the job is on, then makes its
// job sketch.
void choosePaneSide(const SetUpHooks &hooks)
{
    ScriptRecord &job = currentJob();
    if (job.GraphicSelection.isEmpty()) {
        if (const std::optional<Side> foot = sideNamed(job.CurrentFoot))
            job.GraphicSelection = graphicSelectionOf(*foot);
    }
    if (hooks.jobSketch)
        hooks.jobSketch();
}

struct SidePhoto
{
    QString image;
    double rasterScale = kGraphicRasterScale;
};

// The photo of the side shown. For one foot the size line shows its size
// (on the Graphic Screen the main window's, which the job takes), and the
// job takes the template and foot lengths that size gives; a pane sizes the
// photo by that template length.
SidePhoto sidePhoto(DrawingHost &host, const ShownFeet &shown, const SetUpHooks &hooks)
{
    ScriptRecord &job = currentJob();
    if (shown.both) {
        host.showSize(QString());
        return {job.JobImageFile};
    }
    const bool pane = host.kind() != DrawingHostKind::Graphic;
    const Side side = *shown.foot;
    JobFoot foot = jobFoot(job, side);
    if (!pane && hooks.mainWindowFootSize)
        foot.size = hooks.mainWindowFootSize(side);
    host.showSize(QStringLiteral("Size: ") + foot.size);
    foot.templateLength = Get_Template_Length(job, num::leadingNumber(foot.size));
    foot.footLength = footLengthFor(foot.templateLength);
    return {foot.graphicFile, pane ? foot.templateLength * 3 / 480 : kGraphicRasterScale};
}

// Whether a pane lacks the image it draws over: none named or, on the rigid
// pane, none on the disk either.
bool paneImageMissing(DrawingHostKind kind, const QString &image)
{
    return isAbsentPath(image) || (kind == DrawingHostKind::Rigid && !File_Exists(image));
}

// Makes room on a pane for its photo: everything drawn goes, unless the
// drawing is kept, and then only a photo of another file. Returns whether
// the photo is to be placed anew.
bool makeRoomForPhoto(DrawingHost &host, const QString &image, const SetUpHooks &hooks,
                      std::optional<SolvaneError> &unreadablePhoto)
{
    if (!hooks.keepDrawing) {
        Delete_Entities(host);
        return true;
    }
    if (showsPhoto(host, image)) {
        refreshPhoto(host, image, hooks, unreadablePhoto);
        return false;
    }
    if (host.rasterEntity)
        host.drawing().erase(host.rasterEntity);
    return true;
}

// Places the photo as the host's raster at the origin. A photo not on the
// disk (not taken yet, or moved away) leaves the drawing without one, so
// the user can still draw; one that cannot be read is raised once the
// set-up is done.
void placePhoto(DrawingHost &host, const SidePhoto &photo, const SetUpHooks &hooks,
                std::optional<SolvaneError> &unreadablePhoto)
{
    host.rasterEntity = 0;
    if (isAbsentPath(photo.image) || !File_Exists(photo.image))
        return;
    cad::Drawing &drawing = host.drawing();
    try {
        host.rasterEntity = hooks.loadPhoto ? drawing.addRasterImage(hooks.loadPhoto(photo.image), photo.image,
                                                                     QPointF(0, 0), photo.rasterScale)
                                            : drawing.addRaster(photo.image, QPointF(0, 0), photo.rasterScale);
    } catch (const SolvaneError &error) {
        unreadablePhoto = error;
    }
}

// The photo of the side the job names, on the locked "Image" layer at the
// back. False when a pane has no image to draw over: its drawing then stays
// as it was, its current layer included, so what the user draws next does
// not land on the locked photo layer, where it could not be picked again.
bool showSidePhoto(DrawingHost &host, const SetUpHooks &hooks, std::optional<SolvaneError> &unreadablePhoto)
{
    ScriptRecord &job = currentJob();
    const ShownFeet shown = shownFeet(host.kind(), job);
    if (!shown.both && !shown.foot)
        return true;
    cad::Drawing &drawing = host.drawing();
    const int layerBefore = drawing.currentLayer();
    orderLayers(drawing);
    const SidePhoto photo = sidePhoto(host, shown, hooks);
    bool placeAnew = true;
    if (host.kind() != DrawingHostKind::Graphic) {
        if (paneImageMissing(host.kind(), photo.image)) {
            drawing.setCurrentLayer(layerBefore);
            return false;
        }
        placeAnew = makeRoomForPhoto(host, photo.image, hooks, unreadablePhoto);
    }
    host.imageFile = photo.image;
    job.CurrentImageFile = photo.image;
    if (placeAnew)
        placePhoto(host, photo, hooks, unreadablePhoto);
    return true;
}

// The user draws on "Client"; the view shows the whole drawing (the Graphic
// Screen a step further out), the pick starts afresh, and the default text
// height follows the drawing's height. An empty drawing keeps the height it
// had, so text stays visible.
void fitView(DrawingHost &host)
{
    cad::Drawing &drawing = host.drawing();
    DrawingState &state = drawingState();
    drawing.setCurrentLayer(QStringLiteral("Client"));
    host.redraw();
    host.runDrawingCommand(102); // Zoom Extents
    if (host.kind() == DrawingHostKind::Graphic)
        host.runDrawingCommand(104); // Zoom Out
    state.PickX = 0;
    state.PickY = 0;
    readDrawingExtents(drawing, state);
    const double height = (state.DrawingTop - state.DrawingBottom) * 0.05;
    if (height > 0)
        drawing.setDefaultTextHeight(height);
}

} // namespace

int drawingLayerColour(DrawingHostKind kind, int layerIndex)
{
    static constexpr int colours[4] = {1, 1, 1, 4};
    if (layerIndex == 2 && kind == DrawingHostKind::Graphic)
        return 7;
    return layerIndex >= 0 && layerIndex < 4 ? colours[layerIndex] : 7;
}

QString drawingFileForScan(const QString &scanFile)
{
    if (isAbsentPath(scanFile))
        return {};
    const QString name = Get_File_Name(scanFile);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot > 0 ? scanFile.left(scanFile.size() - (name.size() - dot)) : scanFile;
    return stem + QStringLiteral(".Vec");
}

SetUpEnd setUpDrawing(DrawingHost &host, const SetUpHooks &hooks)
{
    const bool pane = host.kind() != DrawingHostKind::Graphic;
    setStyles(host, pane);
    if (pane)
        clearPaneLines(host);
    drawingState().DrawingFile = drawingFile(host.kind(), hooks);
    ensureLayers(host);
    if (pane)
        choosePaneSide(hooks);

    std::optional<SolvaneError> unreadablePhoto;
    if (!showSidePhoto(host, hooks, unreadablePhoto))
        return SetUpEnd::ImageTestFailed;
    fitView(host);
    if (!pane)
        host.setCaption(QStringLiteral("Graphic Screen: ") + currentJob().CurrentFoot + QStringLiteral(" Foot"));

    // A photo that could not be read is told once the drawing is ready to
    // use without it.
    if (unreadablePhoto)
        throw *unreadablePhoto;
    return SetUpEnd::Finished;
}

void Delete_Entities(DrawingHost &host)
{
    cad::Drawing &d = host.drawing();
    if (d.count() <= 0)
        return;
    d.eraseAll();
    host.redraw();
}

void readDrawingExtents(const cad::Drawing &drawing, DrawingState &state)
{
    if (drawing.count() == 0) {
        state.DrawingBottom = 0;
        state.DrawingTop = 0;
        return;
    }
    const QRectF box = drawing.extents(); // y up: top() is the lowest y
    state.DrawingBottom = box.top();
    state.DrawingTop = box.bottom();
}

void Set_Text_Style(DrawingHost &host, const QString &style)
{
    cad::Drawing &d = host.drawing();
    const int id = d.addTextStyle(style);
    d.modifyTextStyle(id)->fontFile = QStringLiteral("Simplex.Vcf");
    readDrawingExtents(d, drawingState());
    d.modifyTextStyle(id)->size = 0.05;
}

void Set_Dim_Scale(DrawingHost &host, const QString &style, double sc)
{
    cad::Drawing &d = host.drawing();
    for (double &size : d.modifyDimStyle(d.addDimStyle(style))->sizes)
        size *= sc;
}

void Set_Text_Scale(DrawingHost &host, const QString &style, double sc)
{
    cad::Drawing &d = host.drawing();
    d.modifyTextStyle(d.addTextStyle(style))->size *= sc;
}

cad::Handle Insert_Foot_Block(DrawingHost &host, const QString &blockFile, double x, double y, double z, double scale)
{
    Q_UNUSED(z);
    cad::Drawing &d = host.drawing();
    const cad::Handle inserted = d.insertBlock(d.loadBlockFile(blockFile), QPointF(x, y), scale);
    if (!inserted)
        throw SolvaneError(
            ErrorNumber::BadFileFormat,
            QStringLiteral("Cannot insert the block %1: %2").arg(blockFile, cad::expansionLimitProblem()));
    return inserted;
}

void onDrawingPick(DrawingHost &host, double x, double y)
{
    DrawingState &state = drawingState();
    if (!state.PickFlag) {
        state.PickX = x;
        state.PickY = y;
        state.PickFlag = true;
    }
    onDrawingPointer(host, x, y);
}

void onDrawingPointer(DrawingHost &host, double x, double y)
{
    host.showX(num::formatFixed(x, 2));
    host.showY(num::formatFixed(y, 2));
}

void onDrawingMeasure(DrawingHost &host, double total, double last)
{
    host.showMessage(QStringLiteral("Length: ") + num::format0_0(last) + QStringLiteral("   Total: ")
                     + num::format0_0(total));
}
