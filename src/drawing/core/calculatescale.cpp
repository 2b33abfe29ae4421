/*
 * Carries out the Calculate Scale steps on one DrawingHost: starting a reference line on "Scale",
 * scaling the host's photo by the typed distance over the line's length, and quitting back to
 * "Client". makeCurrent looks up layers by index into kDrawingLayerNames and gives them the host's
 * colour.
 */
#include "calculatescale.h"

#include "drawing.h"
#include "drawinghost.h"
#include "drawingsetup.h"
#include "numbers.h"
#include "prompter.h"

#include <cmath>

namespace {

// Indexes into kDrawingLayerNames, the same order ensureLayers uses for ClientLayer (2) and
// ScaleLayer (3).
constexpr int kClientLayer = 2;
constexpr int kScaleLayer = 3;

void makeCurrent(DrawingHost &host, int layerIndex)
{
    cad::Drawing &d = host.drawing();
    d.setCurrentLayer(
        d.addLayer(QString::fromLatin1(kDrawingLayerNames[layerIndex]), drawingLayerColour(host.kind(), layerIndex)));
}

void warn(const QString &text)
{
    UI().message(text, QStringLiteral("Warning"), Prompter::Icon::Warning, Prompter::Buttons::Ok);
}

} // namespace

void startReferenceLine(DrawingHost &host)
{
    makeCurrent(host, kScaleLayer);
    host.runDrawingCommand(205);
}

ScaleOutcome setDrawingScale(DrawingHost &host, bool referenceLineFlag, const QString &distance)
{
    if (!referenceLineFlag) {
        warn(QStringLiteral("Please Draw a Reference Line"));
        return ScaleOutcome::NoReferenceLine;
    }
    // A distance of 0 or below would shrink the photo to nothing or turn it
    // over; nothing is changed until a real length is typed.
    const double d = num::leadingNumber(distance);
    // Written as a negation so that NaN is refused along with 0 and negative values.
    if (!(d > 0)) {
        warn(QStringLiteral("Please Enter the Actual Distance"));
        return ScaleOutcome::NoDistance;
    }
    cad::Drawing &drawing = host.drawing();
    const int layer = drawing.layerId(QString::fromLatin1(kDrawingLayerNames[kScaleLayer]));
    // A layer id of 0 means no such layer; a missing layer or line gives NoLine without any
    // warning.
    const cad::Handle line = layer ? drawing.newestLine(layer) : 0;
    const std::optional<QLineF> ends = line ? drawing.lineEnds(line) : std::nullopt;
    if (!ends)
        return ScaleOutcome::NoLine;

    const double length = std::hypot(ends->x2() - ends->x1(), ends->y2() - ends->y1());
    const double factor = length != 0.0 ? d / length : 1.0;
    makeCurrent(host, kClientLayer);
    // The checkpoint comes before the scaling and erasing, so one undo step reverses both.
    drawing.checkpoint();
    // The photo is scaled only when the host has a raster with a positive scale; otherwise only
    // the line is removed.
    if (host.rasterEntity && drawing.rasterScale(host.rasterEntity) > 0)
        drawing.scaleAbout(host.rasterEntity, QPointF(0, 0), factor);
    drawing.erase(line);
    host.redraw();
    host.runDrawingCommand(102);
    return ScaleOutcome::Scaled;
}

void quitScale(DrawingHost &host)
{
    makeCurrent(host, kClientLayer);
    host.runDrawingCommand(911);
}
