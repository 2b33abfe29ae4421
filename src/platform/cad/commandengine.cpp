/*
 * Runs numbered drawing commands from the prompt line and mouse. run() either acts at once (zooms,
 * undo, redo, the polar toggle, dialogs, printing) or stores the command in m_command with a
 * phase. click() then feeds it picks or polar-snapped points, and finish() (a right click) closes
 * a selection phase or an open-ended path. Fixed-point commands complete in pointsDone() once they
 * have as many points as their table entry asks for, and end() resets the per-command state and
 * prompt. m_selection outlives each command; it is pruned of handles the drawing no longer holds
 * after undo, redo and before each edit. preview() draws rubber-band outlines toward the pointer.
 */
#include "commandengine.h"

#include "errors.h"
#include "numbers.h"
#include "pick.h"
#include "prompter.h"
#include "render.h"

#include <QPainter>
#include <QPrinter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// Every command: its number, its name in the prompt line, and what it asks
// for point by point (the last text repeats for open-ended commands).
struct CommandInfo
{
    // The number that run(), click(), pointsDone() and preview() switch on.
    int number;
    const char *name;
    // For fixed-point commands the count of asks is also the number of points click() waits for:
    // Zoom Window has two, so its second click calls pointsDone(). Open-ended commands have their
    // own click branches, so their asks only drive the prompt.
    QVector<const char *> asks;
};

// Built once on first call; info() hands out pointers into this static table, which stay valid for
// the program's life.
const QVector<CommandInfo> &commandTable()
{
    // The two Circle entries differ by number: 220 takes a diameter, 221 a centre and a point on
    // the circle.
    static const QVector<CommandInfo> table = {
        {102, "Zoom Extents", {}},
        {103, "Zoom In", {}},
        {104, "Zoom Out", {}},
        {105, "Zoom Previous", {}},
        {106, "Zoom Window", {"first corner", "opposite corner"}},
        {111, "Pan", {"point to move from", "point to move to"}},
        {205, "Line", {"first point", "next point (right click to end)"}},
        {209, "Polyline", {"first point", "next point (right click to end)"}},
        {211, "Ellipse", {"centre", "end of the axis", "distance across the axis"}},
        {212, "Rectangle", {"first corner", "opposite corner"}},
        {220, "Circle", {"first point of the diameter", "second point of the diameter"}},
        {221, "Circle", {"centre", "point on the circle"}},
        {242, "Spline", {"first point", "next point (right click to end)"}},
        {245, "Text", {"start of the text"}},
        {247, "Leader", {"tip of the arrow", "next point (right click to end)"}},
        {249, "MultiText", {"top left corner of the text"}},
        {255, "Edit Raster", {}},
        {301, "Undo", {}},
        {302, "Redo", {}},
        {306, "Properties", {}},
        {311, "Erase", {}},
        {312, "Copy", {"base point", "second point"}},
        {313, "Move", {"base point", "second point"}},
        {314, "Rotate", {"centre of rotation", "point giving the angle"}},
        {315, "Scale", {"base point"}},
        {316, "Mirror", {"first point of the mirror line", "second point of the mirror line"}},
        {317, "Explode", {}},
        {427, "Polar", {}},
        {501, "Select", {"pick an object (right click to end)"}},
        {502, "Select W", {"first corner", "opposite corner"}},
        {801, "Layers", {}},
        {802, "Layer Order", {}},
        {806, "Text Style", {}},
        {901, "Print", {}},
        {911, "Cancel", {}},
        {912, "Regenerate", {}},
        {952, "Measure", {"first point", "next point (right click to end)"}},
    };
    return table;
}

// A linear search; null for an unknown number, which knows(), run() and nextPrompt() test for.
const CommandInfo *info(int number)
{
    for (const CommandInfo &c : commandTable())
        if (c.number == number)
            return &c;
    return nullptr;
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

// Degrees from atan2, in the range -180 to 180; from (0,0) to (0,1) gives 90.
double angleOf(QPointF from, QPointF to)
{
    return qRadiansToDegrees(std::atan2(to.y() - from.y(), to.x() - from.x()));
}

// Five points, the first repeated last so the drawn outline closes; pointsDone() drops that repeat
// and passes the closed flag instead.
QPolygonF rectangle(QPointF a, QPointF b)
{
    return QPolygonF({a, QPointF(b.x(), a.y()), b, QPointF(a.x(), b.y()), a});
}

// 73 points 5 degrees apart, the last equal to the first; rx lies along the axis turned by
// `degrees` about the centre.
QPolygonF ellipseOutline(QPointF centre, double rx, double ry, double degrees)
{
    QPolygonF outline;
    const double turn = qDegreesToRadians(degrees);
    for (int i = 0; i <= 72; ++i) {
        const double t = 2 * M_PI * i / 72;
        const double x = rx * std::cos(t), y = ry * std::sin(t);
        outline << centre + QPointF(x * std::cos(turn) - y * std::sin(turn), x * std::sin(turn) + y * std::cos(turn));
    }
    return outline;
}

// The distance of p from the line through a and b.
double acrossLine(QPointF p, QPointF a, QPointF b)
{
    // Coincident a and b give no line, so the distance to a is used rather than dividing by zero.
    const double length = distance(a, b);
    if (length <= 0)
        return distance(a, p);
    // The cross product's size over the base length: a (0,0), b (2,0), p (1,3) gives |2·(0−3) −
    // (−1)·0| / 2 = 3.
    return std::abs((b.x() - a.x()) * (a.y() - p.y()) - (a.x() - p.x()) * (b.y() - a.y())) / length;
}

} // namespace

// Keeps references, so the drawing and viewport must outlive the engine.
CommandEngine::CommandEngine(Drawing &drawing, Viewport &viewport, QObject *parent)
    : QObject(parent),
      m_drawing(drawing),
      m_viewport(viewport)
{}

bool CommandEngine::knows(int number)
{
    return info(number) != nullptr;
}

// Emits only on a real change, so repeated identical prompts send no signal.
void CommandEngine::setPrompt(const QString &text)
{
    if (text == m_prompt)
        return;
    m_prompt = text;
    emit promptChanged(m_prompt);
}

// When idle m_command is 0, info() finds nothing and the prompt stays; commands with no asks keep
// whatever prompt they have.
void CommandEngine::nextPrompt()
{
    const CommandInfo *c = info(m_command);
    if (!c)
        return;
    const QString name = QString::fromLatin1(c->name);
    if (m_phase == Phase::Selecting) {
        setPrompt(name + QStringLiteral(": select objects (right click when done)"));
        return;
    }
    if (c->asks.isEmpty())
        return;
    // The step is the points collected, capped at the last ask: a Polyline with 5 points shows
    // asks[min(5, 1)], "next point".
    const qsizetype step = std::min<qsizetype>(m_points.size(), c->asks.size() - 1);
    setPrompt(name + QStringLiteral(": ") + QString::fromLatin1(c->asks[step]));
}

// Resets only per-command state; m_selection and m_polar survive, so a selection carries into the
// next command.
void CommandEngine::end()
{
    m_command = 0;
    m_phase = Phase::Points;
    m_points.clear();
    m_measured = 0;
    setPrompt(QStringLiteral("Command:"));
    emit changed();
}

void CommandEngine::cancel()
{
    end();
}

// Commands that work on the selection; run() puts them in the selecting phase when nothing is
// selected.
bool CommandEngine::needsSelection(int number) const
{
    switch (number) {
    case 255:
    case 306:
    case 311:
    case 312:
    case 313:
    case 314:
    case 315:
    case 316:
    case 317: return true;
    default: return false;
    }
}

// Drops handles the drawing does not hold and duplicates, keeping the order of first appearance.
void CommandEngine::setSelection(const QVector<Handle> &handles)
{
    m_selection.clear();
    for (Handle h : handles)
        if (m_drawing.entity(h) && !m_selection.contains(h))
            m_selection << h;
    emit changed();
}

void CommandEngine::clearSelection()
{
    m_selection.clear();
    emit changed();
}

// Removes handles whose entity has gone (after undo, for one), keeping the order of the rest.
void CommandEngine::pruneSelection()
{
    m_selection.erase(
        std::remove_if(m_selection.begin(), m_selection.end(), [this](Handle h) { return !m_drawing.entity(h); }),
        m_selection.end());
}

// Starting a command ends any one in progress, discarding its points.
void CommandEngine::run(int number)
{
    if (m_command)
        end();
    const CommandInfo *c = info(number);
    if (!c) {
        setPrompt(QStringLiteral("Unknown command %1").arg(number));
        return;
    }
    // Immediate commands break to reset the prompt to "Command:" and emit changed(); Polar returns
    // early to keep its on/off prompt. Cancel clears the selection (the running command was
    // already ended above), and Regenerate only emits changed().
    switch (number) {
    case 102: m_viewport.zoomExtents(m_drawing.extents()); break;
    case 103: m_viewport.zoomBy(2); break;
    case 104: m_viewport.zoomBy(0.5); break;
    case 105: m_viewport.previous(); break;
    case 301:
        m_drawing.undo();
        pruneSelection();
        break;
    case 302:
        m_drawing.redo();
        pruneSelection();
        break;
    case 427:
        m_polar = !m_polar;
        setPrompt(m_polar ? QStringLiteral("Polar: on") : QStringLiteral("Polar: off"));
        emit changed();
        return;
    case 801: editLayers(); break;
    case 802: editLayerOrder(); break;
    case 806: editTextStyle(); break;
    case 901: print(); break;
    case 911: m_selection.clear(); break;
    case 912: break;
    default:
        m_command = number;
        // With a selection already present a selection command skips straight to points: Erase
        // erases at once through selectionReady(), while Move goes on to ask for its base point.
        m_phase = needsSelection(number) && m_selection.isEmpty() ? Phase::Selecting : Phase::Points;
        nextPrompt();
        if (m_phase == Phase::Points && needsSelection(number))
            selectionReady();
        return;
    }
    setPrompt(QStringLiteral("Command:"));
    emit changed();
}

// Toggling (the Select command) removes an entity already selected; the selecting phase only adds.
// A miss returns a 0 handle and emits nothing.
void CommandEngine::pickInto(QPointF point, double tolerance, bool toggle)
{
    const Handle h = pickEntity(m_drawing, point, tolerance);
    if (!h)
        return;
    if (m_selection.contains(h)) {
        if (toggle)
            m_selection.removeAll(h);
    } else {
        m_selection << h;
    }
    emit changed();
}

// The selection is there: commands that need no point act now.
void CommandEngine::selectionReady()
{
    // Set before acting, so commands that go on to take points (Copy, Move, Rotate, Scale, Mirror)
    // are ready for them when the default branch prompts.
    m_phase = Phase::Points;
    switch (m_command) {
    case 255: editRaster(); break;
    case 306: editProperties(); break;
    case 311: eraseSelection(); break;
    case 317: explodeSelection(); break;
    default: nextPrompt(); return;
    }
    // Commands acting on the selection alone finish here and reset the prompt.
    end();
}

// Snaps only once a point exists, while taking points, and only for commands whose next point is
// measured from the last one.
QPointF CommandEngine::polarAdjusted(QPointF point) const
{
    if (!m_polar || m_points.isEmpty() || m_phase != Phase::Points)
        return point;
    switch (m_command) {
    case 205:
    case 209:
    case 212:
    case 242:
    case 247:
    case 312:
    case 313:
    case 314:
    case 952: break;
    default: return point;
    }
    // Every 15 degrees from the last point, at the clicked distance.
    const QPointF from = m_points.last();
    const double length = distance(from, point);
    // From (0,0) a click at (10,1) lies at about 5.7 degrees, rounds to 0, and becomes (10.05, 0):
    // the angle snaps, the clicked length is kept.
    const double snapped = qDegreesToRadians(std::round(angleOf(from, point) / 15.0) * 15.0);
    return from + QPointF(std::cos(snapped) * length, std::sin(snapped) * length);
}

void CommandEngine::click(QPointF point, double tolerance)
{
    // Clicks with no command running are ignored.
    if (!m_command)
        return;
    if (m_phase == Phase::Selecting) {
        // During selection a click picks without toggling, so clicking an entity twice keeps it
        // selected.
        pickInto(point, tolerance, false);
        return;
    }
    // Snapping happens before the point is stored, so drawn and recorded points are the snapped
    // ones, as preview() shows them.
    point = polarAdjusted(point);
    switch (m_command) {
    // Select never ends on a click; only finish() ends it.
    case 501: pickInto(point, tolerance, true); return;
    case 205:
        // Each second point makes one segment, then m_points shrinks to that end so the next
        // segment and polar snapping start from it.
        m_points << point;
        if (m_points.size() >= 2) {
            m_drawing.checkpoint();
            m_drawing.addLine(m_points[m_points.size() - 2], m_points.last());
            m_points = {m_points.last()};
            emit changed();
        }
        break;
    // Emits the running total and the last segment's length; the first click only sets the start.
    case 952:
        if (!m_points.isEmpty()) {
            const double last = distance(m_points.last(), point);
            m_measured += last;
            emit measured(m_measured, last);
        }
        m_points << point;
        break;
    case 209:
    case 242:
    case 247: m_points << point; break;
    case 245:
    case 249: {
        // Copied because end() clears m_command, and ended first so the prompt resets before the
        // text dialogs open.
        const int command = m_command;
        end();
        makeText(point, command == 249);
        return;
    }
    // Scale needs only its base point; the factor is typed, so it does not add the point.
    case 315: scaleSelection(point); return;
    default:
        m_points << point;
        // Ellipse finishes on its third point, the two-point commands on their second.
        if (m_points.size() >= info(m_command)->asks.size()) {
            pointsDone();
            return;
        }
    }
    // Reached by open-ended commands and by fixed ones still waiting for points.
    nextPrompt();
    emit changed();
}

// A command with a fixed number of points has them all.
void CommandEngine::pointsDone()
{
    // Each command reaching here asks for at least two points, so a and b are both points the user
    // clicked.
    const QPointF a = m_points.value(0), b = m_points.value(1);
    switch (m_command) {
    case 106: m_viewport.zoomWindow(a, b); break;
    // panBy() takes a screen offset, so both points are converted to screen coordinates first.
    case 111: m_viewport.panBy(m_viewport.toScreen(b) - m_viewport.toScreen(a)); break;
    case 211: {
        // The first radius is the centre-to-axis-end distance; the third point's distance across
        // that axis is the other radius.
        const double across = acrossLine(m_points.value(2), a, b);
        if (distance(a, b) > 0 && across > 0) {
            m_drawing.checkpoint();
            m_drawing.addEllipse(a, distance(a, b), across, angleOf(a, b));
        }
        break;
    }
    case 212:
        // A rectangle with no width or no height draws nothing.
        if (a.x() != b.x() && a.y() != b.y()) {
            m_drawing.checkpoint();
            QPolygonF corners = rectangle(a, b);
            corners.removeLast();
            m_drawing.addPolyline(corners, true);
        }
        break;
    case 220:
        if (distance(a, b) > 0) {
            m_drawing.checkpoint();
            m_drawing.addCircle((a + b) / 2, distance(a, b) / 2);
        }
        break;
    case 221:
        if (distance(a, b) > 0) {
            m_drawing.checkpoint();
            m_drawing.addCircle(a, distance(a, b));
        }
        break;
    case 312:
    // Copy and Move share the translation by b − a; only Copy duplicates first.
    case 313: transformSelection(Similarity::translation(b - a), m_command == 312); break;
    case 314:
        if (distance(a, b) > 0)
            transformSelection(Similarity::rotation(a, angleOf(a, b)), false);
        break;
    case 316:
        if (distance(a, b) > 0)
            transformSelection(Similarity::mirror(a, b), false);
        break;
    case 502: {
        // Window selection only adds to the selection, never removing what is already there.
        for (Handle h : entitiesInside(m_drawing, QRectF(a, b)))
            if (!m_selection.contains(h))
                m_selection << h;
        break;
    }
    default: break;
    }
    // Ends even when nothing was drawn, so a degenerate shape still returns to "Command:".
    end();
}

void CommandEngine::finish()
{
    // A right click with no command running does nothing.
    if (!m_command)
        return;
    if (m_phase == Phase::Selecting) {
        // A right click with nothing selected abandons the command.
        if (m_selection.isEmpty()) {
            end();
            return;
        }
        selectionReady();
        return;
    }
    finishPath();
}

void CommandEngine::finishPath()
{
    // Copies taken because end() clears them; ending first resets the prompt before the leader's
    // text dialog.
    const int command = m_command;
    const QVector<QPointF> points = m_points;
    end();
    // Fewer than two points draw nothing; Line and Measure reach the default branch and only end,
    // without emitting changed().
    if (points.size() < 2)
        return;
    switch (command) {
    case 209:
        m_drawing.checkpoint();
        m_drawing.addPolyline(points);
        break;
    case 242:
        m_drawing.checkpoint();
        m_drawing.addSpline(points);
        break;
    case 247: {
        QString text;
        // A cancelled dialog still makes the leader, with empty text.
        if (!UI().textInput(QStringLiteral("Enter the leader's text (may be empty)"), QStringLiteral("Text"), QString(),
                            QStringLiteral("Leader"), text))
            text.clear();
        m_drawing.checkpoint();
        const Handle h = m_drawing.addLeader(points, text);
        if (Entity *e = m_drawing.modify(h)) {
            // Text height and arrow size both follow the drawing's default text height.
            e->height = m_drawing.defaultTextHeight();
            e->arrowSize = m_drawing.defaultTextHeight();
        }
        break;
    }
    default: return;
    }
    emit changed();
}

// Plain text asks once; MultiText asks line by line until an empty line or a cancel, joining lines
// with newlines. Nothing entered changes nothing.
void CommandEngine::makeText(QPointF at, bool multi)
{
    QStringList lines;
    for (;;) {
        QString line;
        const QString prompt = multi ? QStringLiteral("Enter line %1 of the text (empty to end)").arg(lines.size() + 1)
                                     : QStringLiteral("Enter the text");
        if (!UI().textInput(prompt, QStringLiteral("Text"), QString(),
                            multi ? QStringLiteral("MultiText") : QStringLiteral("Text"), line)
            || line.isEmpty())
            break;
        lines << line;
        if (!multi)
            break;
    }
    if (lines.isEmpty())
        return;
    m_drawing.checkpoint();
    if (multi)
        m_drawing.addMultiText(at, lines.join(u'\n'));
    else
        m_drawing.addText(at, lines.first());
    emit changed();
}

// Copies are checked against kMaxExpandedEntities before any change, so when SolvaneError is
// thrown the drawing is left untouched.
void CommandEngine::transformSelection(const Similarity &t, bool copy)
{
    pruneSelection();
    if (m_selection.isEmpty())
        return;
    if (copy) {
        qint64 added = 0;
        // Dereferenced without a check because pruneSelection() above removed handles without an
        // entity.
        for (Handle h : std::as_const(m_selection))
            added += m_drawing.expansionOf(*m_drawing.entity(h));
        if (m_drawing.expandedCount() + added > kMaxExpandedEntities)
            throw SolvaneError(ErrorNumber::BadFileFormat,
                               QStringLiteral("The copy cannot be made: ") + expansionLimitProblem() + u'.');
    }
    m_drawing.checkpoint();
    QVector<Handle> moved;
    for (Handle h : std::as_const(m_selection)) {
        const Handle target = copy ? m_drawing.duplicate(h) : h;
        m_drawing.transform(target, t);
        moved << target;
    }
    emit changed();
}

void CommandEngine::scaleSelection(QPointF base)
{
    // Scale is complete with its base point, so the command ends before the factor is asked.
    end();
    QString typed;
    if (!askNumber(QStringLiteral("Enter the scale factor"), QStringLiteral("Factor"), QStringLiteral("1"),
                   QStringLiteral("Scale"), typed))
        return;
    const QString trimmed = typed.trimmed();
    // Text that is not numeric counts as 0 and gets the same warning; negative factors are
    // accepted.
    const double factor = num::isNumericText(trimmed) ? num::leadingNumber(trimmed) : 0;
    // A factor of 0 would collapse the selection into its base point.
    if (factor == 0 || !std::isfinite(factor)) {
        UI().message(QStringLiteral("The scale factor must be a number other than 0."), QStringLiteral("Scale"),
                     Prompter::Icon::Warning);
        return;
    }
    pruneSelection();
    if (m_selection.isEmpty())
        return;
    m_drawing.checkpoint();
    for (Handle h : std::as_const(m_selection))
        m_drawing.scaleAbout(h, base, factor);
    emit changed();
}

void CommandEngine::eraseSelection()
{
    pruneSelection();
    if (m_selection.isEmpty())
        return;
    m_drawing.checkpoint();
    for (Handle h : std::as_const(m_selection))
        m_drawing.erase(h);
    // Cleared because the erased handles no longer name entities.
    m_selection.clear();
}

void CommandEngine::explodeSelection()
{
    pruneSelection();
    if (m_selection.isEmpty())
        return;
    m_drawing.checkpoint();
    QVector<Handle> parts;
    for (Handle h : std::as_const(m_selection)) {
        const QVector<Handle> made = m_drawing.explode(h);
        // An entity that yields no parts stays selected as itself; parts that exist replace the
        // old selection.
        parts += made.isEmpty() ? QVector<Handle>{h} : made;
    }
    m_selection.clear();
    for (Handle h : parts)
        if (m_drawing.entity(h))
            m_selection << h;
}

void CommandEngine::editProperties()
{
    pruneSelection();
    if (m_selection.isEmpty() || !m_dialogs)
        return;
    // The dialog opens with the first selected entity's colour and layer; what is chosen is
    // applied to every selected entity.
    const Entity *first = m_drawing.entity(m_selection.first());
    QStringList names;
    for (int id = 1; id <= m_drawing.layerCount(); ++id)
        names << m_drawing.layer(id)->name;
    const Layer *layer = m_drawing.layer(first->layer);
    const std::optional<EntityProperties> chosen =
        m_dialogs->properties({first->colour, layer ? layer->name : QString()}, names);
    if (!chosen)
        return;
    const int layerId = m_drawing.layerId(chosen->layer);
    m_drawing.checkpoint();
    for (Handle h : std::as_const(m_selection)) {
        Entity *e = m_drawing.modify(h);
        // Colours are kept within 0..kByLayer; a zero layer id leaves each entity's layer as it
        // was.
        e->colour = std::clamp(chosen->colour, 0, kByLayer);
        if (layerId)
            e->layer = layerId;
    }
}

void CommandEngine::editRaster()
{
    // The last raster in the selection is the one edited; other selected entities are ignored.
    Handle raster = 0;
    for (Handle h : std::as_const(m_selection))
        if (const Entity *e = m_drawing.entity(h); e && e->kind == Kind::Raster)
            raster = h;
    if (!raster) {
        UI().message(QStringLiteral("Select a photo first (a photo on a locked layer cannot be selected)."),
                     QStringLiteral("Edit Raster"), Prompter::Icon::Information);
        return;
    }
    if (!m_dialogs)
        return;
    const Entity *e = m_drawing.entity(raster);
    const std::optional<RasterPlacement> chosen = m_dialogs->raster({e->anchor(), e->scale, e->angle}, e->imageSize);
    // A cancelled dialog, or a scale not above 0 or not finite, changes nothing.
    if (!chosen || !(chosen->scale > 0) || !std::isfinite(chosen->scale))
        return;
    m_drawing.checkpoint();
    Entity *changed = m_drawing.modify(raster);
    changed->points = {chosen->corner};
    changed->scale = chosen->scale;
    changed->angle = chosen->angle;
}

void CommandEngine::editLayers()
{
    if (!m_dialogs)
        return;
    // Layers are addressed by id 1..layerCount, so row i of the table is layer i + 1.
    LayerTable now;
    for (int id = 1; id <= m_drawing.layerCount(); ++id)
        now.layers << *m_drawing.layer(id);
    now.current = m_drawing.currentLayer();
    const std::optional<LayerTable> chosen = m_dialogs->layers(now);
    if (!chosen)
        return;
    m_drawing.checkpoint();
    for (qsizetype i = 0; i < chosen->layers.size(); ++i) {
        const Layer &wanted = chosen->layers[i];
        // Rows beyond the existing count become new layers; an existing layer's name is not
        // changed here.
        const int id = i < now.layers.size() ? int(i + 1) : m_drawing.addLayer(wanted.name, wanted.colour);
        if (Layer *layer = m_drawing.modifyLayer(id)) {
            layer->colour = std::clamp(wanted.colour, 0, 255);
            layer->visible = wanted.visible;
            layer->locked = wanted.locked;
        }
    }
    m_drawing.setCurrentLayer(chosen->current);
}

void CommandEngine::editLayerOrder()
{
    if (!m_dialogs)
        return;
    QVector<Layer> layers;
    for (int id = 1; id <= m_drawing.layerCount(); ++id)
        layers << *m_drawing.layer(id);
    // The order is used only when it names as many layers as exist. Chosen [2, 3, 1] gives layer 2
    // order 2, layer 3 order 1, layer 1 order 0.
    const std::optional<QVector<int>> chosen = m_dialogs->layerOrder(layers, m_drawing.drawingOrder());
    if (!chosen || chosen->size() != layers.size())
        return;
    m_drawing.checkpoint();
    // The back layer gets the highest number.
    for (qsizetype i = 0; i < chosen->size(); ++i)
        if (Layer *layer = m_drawing.modifyLayer(chosen->at(i)))
            layer->order = int(chosen->size() - 1 - i);
}

void CommandEngine::editTextStyle()
{
    if (!m_dialogs)
        return;
    // The dialog edits the style that addTextStyle() returns for "Standard".
    const int id = m_drawing.addTextStyle(QStringLiteral("Standard"));
    const std::optional<TextStyleChoice> chosen =
        m_dialogs->textStyle({*m_drawing.textStyle(id), m_drawing.defaultTextHeight()});
    if (!chosen)
        return;
    m_drawing.checkpoint();
    TextStyle *style = m_drawing.modifyTextStyle(id);
    style->fontFile = chosen->style.fontFile;
    // A size not above 0 keeps the style's size; an unusable height keeps the default height.
    if (chosen->style.size > 0)
        style->size = chosen->style.size;
    if (chosen->textHeight > 0 && std::isfinite(chosen->textHeight))
        m_drawing.setDefaultTextHeight(chosen->textHeight);
}

void CommandEngine::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // Portrait only as the starting choice; the dialog may change it.
    printer.setPageOrientation(QPageLayout::Portrait);
    // A cancelled dialog prints nothing.
    if (!UI().printDialog(printer))
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        throw SolvaneError(ErrorNumber::FileWrite, QStringLiteral("The printer could not start printing."));
    // The page in device pixels; the drawing's extents are fitted into it.
    const QRectF page(QPointF(0, 0), QSizeF(painter.device()->width(), painter.device()->height()));
    QRectF extents = m_drawing.extents();
    // An empty drawing falls back to a unit square so fitTransform() gets a nonzero area.
    if (extents.isNull())
        extents = QRectF(0, 0, 1, 1);
    RenderOptions options;
    options.fillBackground = false;
    // Lines thicken with resolution: 4 device pixels at 600 dpi, and never below 1.
    options.lineWidth = std::max(1.0, printer.resolution() / 150.0);
    render(painter, m_drawing, fitTransform(extents, page), options);
    painter.end();
}

QVector<QPolygonF> CommandEngine::preview(QPointF pointer) const
{
    // No outline until the first point is placed, and none while selecting.
    if (!m_command || m_phase != Phase::Points || m_points.isEmpty())
        return {};
    const QPointF p = polarAdjusted(pointer);
    const QPointF a = m_points.first();
    switch (m_command) {
    case 106:
    case 212:
    case 502: return {rectangle(a, p)};
    // The diameter circle centres halfway between the points, as pointsDone() draws it.
    case 220: return {ellipseOutline((a + p) / 2, distance(a, p) / 2, distance(a, p) / 2, 0)};
    case 221: return {ellipseOutline(a, distance(a, p), distance(a, p), 0)};
    case 211:
        if (m_points.size() == 1)
            return {QPolygonF({a, p})};
        // After the axis is fixed, the pointer's distance across it is the second radius, as the
        // third click would give.
        return {ellipseOutline(a, distance(a, m_points[1]), acrossLine(p, a, m_points[1]), angleOf(a, m_points[1]))};
    case 312:
    case 313:
    case 314:
    case 316:
    case 111: return {QPolygonF({a, p})};
    // Open paths and Measure show their points so far plus the pointer; Line holds only its last
    // point, so it shows one segment.
    default: {
        QPolygonF path(m_points);
        path << p;
        return {path};
    }
    }
}

} // namespace cad
