/*
 * A widget that shows one foot model through a camera and turns mouse and key input into camera
 * moves, picks and edits of item 0 of the model. The display is an OpenGL view when
 * openGLAvailable() allows it, otherwise a label; either one fills the widget and lets mouse
 * events through, so this widget handles them all. A press records the pixel, button and
 * modifiers. Moves then draw a rubber band, extend the outline, zoom, slide or turn, and a release
 * finishes the zoom window or the rectangle selection, or reports a click. Removals all go through
 * removeFromFoot(), whose modelChanged() clears the selection, the closed state of the outline and
 * the message. setSelection() bumps a generation counter so the display rebuilds its highlight
 * only on real changes.
 */
#include "footviewport.h"

#include "glmeshview.h"
#include "picking.h"
#include "vec_math.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineF>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace view {

namespace {
// A press that moves less than this before its release is a click, not a drag.
constexpr double kClickSlop = 4.0;
// Degrees of turn per pixel of a left drag.
constexpr double kTurnPerPixel = 0.5;
// Magnification per pixel of a right drag upwards.
constexpr double kZoomPerPixel = 1.01;
// A hand-drawn outline takes a point when the pointer has moved this far.
constexpr double kOutlineStep = 2.0;

} // namespace

// Only exactly one gets the singular: 0 gives "0 triangles".
QString count(std::size_t triangles)
{
    return triangles == 1 ? QStringLiteral("1 triangle") : QStringLiteral("%1 triangles").arg(triangles);
}

bool FootViewport::openGLAvailable()
{
    // The lambda runs once per process, on the first call; later calls return the cached answer.
    // It proves drawing works by creating a throwaway context and offscreen surface and making
    // them current, then releasing them.
    static const bool available = [] {
        const QString platform = QGuiApplication::platformName();
        // These platforms have no screen to draw on, whatever the driver offers.
        if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
            return false;
        QOpenGLContext context;
        if (!context.create())
            return false;
        QOffscreenSurface surface;
        // The surface takes the context's format so makeCurrent() can pair the two.
        surface.setFormat(context.format());
        surface.create();
        if (!surface.isValid() || !context.makeCurrent(&surface))
            return false;
        context.doneCurrent();
        return true;
    }();
    return available;
}

FootViewport::FootViewport(QWidget *parent)
    : QWidget(parent)
{
    if (openGLAvailable()) {
        m_gl = new GlMeshView(this);
        m_display = m_gl;
    } else {
        auto *label = new QLabel(tr("3D display unavailable"), this);
        label->setObjectName(QStringLiteral("ViewportFallback"));
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        m_display = label;
    }
    // The viewport itself takes the mouse, whichever display it holds.
    m_display->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The display covers the whole widget; resizeEvent() keeps it so, and the camera starts with
    // the widget's current size.
    m_display->setGeometry(rect());
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(16, 16);
    m_camera.setViewport(width(), height());
}

FootViewport::~FootViewport() = default;

void FootViewport::setModel(mesh::Model model)
{
    m_model = std::move(model);
    modelChanged();
}

void FootViewport::modelChanged()
{
    // Marks of another geometry mark nothing now; a closed outline is
    // closed again for the model as it is. What the view last said was
    // said of the model before (an undone removal is no removal).
    m_outlineClosed = false;
    m_message.clear();
    setSelection({});
    // The fallback label has no geometry to rebuild, so only the OpenGL display is told.
    if (m_gl) {
        m_gl->invalidateGeometry();
        m_gl->update();
    }
}

void FootViewport::redraw()
{
    m_display->update();
}

void FootViewport::setShaded(bool shaded)
{
    m_shaded = shaded;
    redraw();
}

void FootViewport::setAxesShown(bool shown)
{
    m_axes = shown;
    redraw();
}

void FootViewport::fit()
{
    // The camera takes the current widget size first, so the fit frames the model for the shape
    // actually on screen.
    m_camera.setViewport(width(), height());
    m_camera.fit(m_model.bounds());
    redraw();
}

void FootViewport::setDisplayPlane(const std::optional<mesh::Plane> &plane)
{
    m_displayPlane = plane;
    redraw();
}

void FootViewport::startZoomWindow()
{
    // Doesn't leave the edit tool; mousePressEvent() skips starting an outline while the zoom
    // window waits, and the next left drag goes to the zoom instead.
    m_zoomWindow = true;
    m_rubberBand = QRectF();
    setCursor(Qt::CrossCursor);
}

void FootViewport::startMeasuring()
{
    // Leaving the edit tool first gives the left clicks back to the measuring tool.
    leaveEditTool();
    m_measure.start(m_measureDisplay);
    updateTracking();
    redraw();
}

void FootViewport::measureAngles()
{
    m_measure.angleMode();
    updateTracking();
    redraw();
}

void FootViewport::updateTracking()
{
    // Mouse tracking only while the measuring tool follows the pointer, so button-less moves
    // arrive for hover() and not otherwise.
    setMouseTracking(m_measure.followsPointer());
}

void FootViewport::startRectangleSelection()
{
    startEditTool(EditTool::Rectangle);
}

void FootViewport::startOutlineCut()
{
    startEditTool(EditTool::Outline);
}

void FootViewport::startEditTool(EditTool tool)
{
    // One tool at a time takes the left button: the measuring stops.
    leaveEditTool();
    m_measure.stop();
    updateTracking();
    m_editTool = tool;
    redraw();
}

void FootViewport::leaveEditTool()
{
    m_editTool = EditTool::None;
    m_outline.clear();
    m_outlineClosed = false;
    m_message.clear();
    setSelection({});
    redraw();
}

void FootViewport::setSelection(mesh::TriangleSelection selection)
{
    // Empty over empty is no change: the generation stays, so repeated leaveEditTool() or
    // modelChanged() calls cause no rebuild. Going from a non-empty selection to empty bumps it
    // once.
    if (selection.empty() && m_selection.empty())
        return;
    m_selection = std::move(selection);
    ++m_selectionGeneration;
}

std::vector<mesh::PixelPoint> FootViewport::outlinePixels() const
{
    std::vector<mesh::PixelPoint> pixels;
    pixels.reserve(m_outline.size());
    // The outline is kept as 3D points and projected again with the current camera on every call,
    // so its pixels follow slides and zooms.
    for (const mesh::Vec3 &p : m_outline)
        pixels.push_back(m_camera.toPixel(p));
    return pixels;
}

std::vector<QPointF> FootViewport::outline() const
{
    std::vector<QPointF> points;
    for (const mesh::PixelPoint &p : outlinePixels())
        points.emplace_back(p.x, p.y);
    return points;
}

void FootViewport::say(const QString &message)
{
    m_message = message;
    redraw();
}

void FootViewport::setWindowHint(const QString &text)
{
    m_windowHint = text;
    redraw();
}

QString FootViewport::hint() const
{
    // Order of precedence: the last message, then the edit tool's prompt, then the measuring
    // tool's hint and guide, then the window's hint.
    if (!m_message.isEmpty())
        return m_message;
    switch (m_editTool) {
    case EditTool::Rectangle:
        if (!m_selection.empty())
            return QStringLiteral("Select: Delete removes the %1 selected (e ends)")
                .arg(count(mesh::selectedCount(m_selection)));
        return QStringLiteral("Select: drag a rectangle over the part to remove, then Delete (e ends)");
    case EditTool::Outline:
        if (m_outline.empty())
            return QStringLiteral("Cut: draw an outline with the left button, then c and x (e ends)");
        if (!m_outlineClosed)
            return QStringLiteral("Cut: c closes the outline, x cuts (e ends)");
        return QStringLiteral("Cut: x removes the %1 %2 (e ends)")
            .arg(count(mesh::selectedCount(m_selection)),
                 mesh::outlineTurn(outlinePixels()) == mesh::OutlineTurn::Clockwise ? QStringLiteral("inside")
                                                                                    : QStringLiteral("outside"));
    case EditTool::None: break;
    }
    const MeasureTool::Overlay measure = m_measure.overlay();
    if (!measure.hint.empty())
        return QString::fromStdString(measure.hint);
    if (!measure.guide.empty())
        return QString::fromStdString(measure.guide);
    return m_windowHint;
}

bool FootViewport::removeFromFoot(const mesh::TriangleSelection &chosen, const QString &nothingText)
{
    // Only item 0 is edited. A selection whose size differs from its triangle count belongs to
    // other geometry and is refused like an empty one.
    mesh::Mesh *foot = m_model.empty() ? nullptr : &m_model.objects.front();
    const std::size_t removed = mesh::selectedCount(chosen);
    if (!foot || removed == 0 || chosen.size() != foot->triangles.size()) {
        say(nothingText);
        return false;
    }
    // Refused before the guard, so a refusal leaves no undo step behind.
    if (removed == foot->triangles.size()) {
        say(QStringLiteral("That would remove the whole scan: nothing was removed"));
        return false;
    }
    // A guard that returns false leaves the model unchanged and says nothing.
    if (m_editGuard && !m_editGuard())
        return false;
    // Example: with 20000 triangles and 2293 marked, 17707 remain and the view says and emits
    // "2293 triangles removed". The message is set after modelChanged(), which would clear it.
    mesh::removeTriangles(*foot, chosen);
    m_outline.clear();
    modelChanged();
    const QString what = count(removed) + QStringLiteral(" removed");
    say(what);
    emit edited(what);
    return true;
}

void FootViewport::closeOutline()
{
    // Fewer than three points can't enclose anything.
    if (m_outline.size() < 3) {
        say(QStringLiteral("Cut: draw an outline first"));
        return;
    }
    if (mesh::outlineTurn(outlinePixels()) == mesh::OutlineTurn::None) {
        say(QStringLiteral("Cut: the outline encloses nothing; draw it again"));
        return;
    }
    m_message.clear();
    m_outlineClosed = true;
    // An empty model yields a selection over an empty mesh, so a later removeFromFoot() refuses it
    // with the nothing text.
    setSelection(
        mesh::outlineCutSelection(m_model.empty() ? mesh::Mesh{} : m_model.objects.front(), m_camera, outlinePixels()));
    redraw();
}

void FootViewport::cutWithOutline()
{
    if (!m_outlineClosed)
        closeOutline();
    // Still open means closeOutline() refused and has already said why.
    if (!m_outlineClosed)
        return;
    const bool inside = mesh::outlineTurn(outlinePixels()) == mesh::OutlineTurn::Clockwise;
    const mesh::TriangleSelection chosen = m_selection;
    removeFromFoot(chosen, inside ? QStringLiteral("Cut: nothing lies inside the outline")
                                  : QStringLiteral("Cut: nothing lies outside the outline"));
}

std::optional<mesh::Vec3> FootViewport::pickAt(const QPointF &pixel) const
{
    // Casts the ray through the pixel and keeps the nearest hit on the model.
    const auto hit = mesh::pickNearest(m_model, m_camera.rayThroughPixel(pixel.x(), pixel.y()));
    if (!hit)
        return std::nullopt;
    return hit->point;
}

QPointF FootViewport::toPixel(const mesh::Vec3 &point) const
{
    const mesh::PixelPoint p = m_camera.toPixel(point);
    return {p.x, p.y};
}

QImage FootViewport::grabFrame()
{
    // The OpenGL view is read from its framebuffer; the label is grabbed as a widget.
    if (m_gl)
        return m_gl->grabFramebuffer();
    return m_display->grab().toImage();
}

void FootViewport::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The camera first: the OpenGL display draws as soon as it is resized,
    // and a frame drawn with the old shape would stay on the screen.
    m_camera.setViewport(width(), height());
    m_display->setGeometry(rect());
    redraw();
}

void FootViewport::mousePressEvent(QMouseEvent *event)
{
    // The last position starts at the press, so the first drag delta is measured from there, slop
    // included.
    m_pressPos = m_lastPos = event->position();
    m_pressButton = event->button();
    m_pressModifiers = event->modifiers();
    m_dragging = false;
    m_message.clear();
    if (m_editTool == EditTool::Outline && m_pressButton == Qt::LeftButton && !m_zoomWindow) {
        // A new outline each time the button goes down.
        m_outline = {m_camera.rayThroughPixel(m_pressPos.x(), m_pressPos.y()).origin};
        m_outlineClosed = false;
        setSelection({});
        redraw();
    }
    event->accept();
}

void FootViewport::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    if (m_pressButton == Qt::NoButton) {
        if (m_measure.followsPointer()) {
            m_measure.hover(pickAt(pos));
            redraw();
        }
        return;
    }
    // Manhattan distance: moving 2 px right and 1 px down (3) is still a click, 3 and 2 (5) starts
    // a drag. Once dragging, returning to the press point doesn't make it a click again.
    if (!m_dragging && (pos - m_pressPos).manhattanLength() < kClickSlop)
        return;
    m_dragging = true;
    // A left drag draws while a zoom window waits or an edit tool runs; the zoom window wins over
    // the outline.
    const bool drawing = m_pressButton == Qt::LeftButton && (m_zoomWindow || m_editTool != EditTool::None);
    if (drawing && (m_zoomWindow || m_editTool == EditTool::Rectangle)) {
        // Normalized, so a drag in any direction gives a rectangle with positive size.
        m_rubberBand = QRectF(m_pressPos, pos).normalized();
        redraw();
        return;
    }
    if (drawing) {
        // A new point only after 2 px from where the last point now lands on screen, which keeps
        // the outline from filling with near-duplicates.
        const bool movedOn = m_outline.empty() || QLineF(toPixel(m_outline.back()), pos).length() >= kOutlineStep;
        if (movedOn) {
            m_outline.push_back(m_camera.rayThroughPixel(pos.x(), pos.y()).origin);
            redraw();
        }
        return;
    }
    const QPointF delta = pos - m_lastPos;
    m_lastPos = pos;
    if (m_pressButton == Qt::RightButton) {
        // The factor is 1.01 to the power of minus dy: dragging up 10 px (dy = -10) gives about
        // 1.105 per move, and dragging down gives the inverse. The zoom centre stays the point
        // pressed for the whole drag.
        m_camera.zoom(std::pow(kZoomPerPixel, -delta.y()),
                      m_camera.rayThroughPixel(m_pressPos.x(), m_pressPos.y()).origin);
        redraw();
        return;
    }
    // Shift held at the press or now makes a left drag slide.
    const bool slide =
        m_pressButton == Qt::MiddleButton || ((m_pressModifiers | event->modifiers()) & Qt::ShiftModifier);
    mesh::Frame &eye = m_camera.eyeFrame();
    if (slide) {
        // The scene follows the pointer: the view's centre moves the other way.
        const double scale = m_camera.unitsPerPixel();
        // Units per pixel makes the scene move pixel for pixel with the pointer; y is negated the
        // other way because screen y grows downwards.
        eye.moveBy(m_camera.right() * (-delta.x() * scale) + m_camera.up() * (delta.y() * scale));
    } else {
        // 0.5 degrees per pixel: 20 px to the right turns -10 degrees about the eye's own Y axis.
        eye.turnAboutOwnAxis(mesh::Axis::Y, -delta.x() * kTurnPerPixel);
        eye.turnAboutOwnAxis(mesh::Axis::X, -delta.y() * kTurnPerPixel);
    }
    redraw();
}

void FootViewport::mouseReleaseEvent(QMouseEvent *event)
{
    // A click of any button, with any modifier, is a click: the two-point
    // measurement takes its points from whichever button the user clicks.
    const bool wasClick = !m_dragging && event->button() == m_pressButton;
    const bool wasDrag = m_dragging;
    m_pressButton = Qt::NoButton;
    m_dragging = false;
    if (m_zoomWindow && event->button() == Qt::LeftButton) {
        // A left click without a drag keeps the zoom window waiting for a drag.
        if (wasDrag && !m_rubberBand.isEmpty()) {
            m_camera.zoomToRectangle({m_rubberBand.left(), m_rubberBand.top()},
                                     {m_rubberBand.right(), m_rubberBand.bottom()});
            m_zoomWindow = false;
            m_rubberBand = QRectF();
            unsetCursor();
            redraw();
        }
        return;
    }
    if (m_editTool == EditTool::Rectangle && event->button() == Qt::LeftButton) {
        // A drag selects what lies under its rectangle, to where the button
        // went up; a click selects nothing.
        const QPointF end = event->position();
        mesh::TriangleSelection chosen;
        if (wasDrag && !m_model.empty())
            chosen = mesh::selectInRectangle(m_model.objects.front(), m_camera, {m_pressPos.x(), m_pressPos.y()},
                                             {end.x(), end.y()});
        // A drag that marks nothing stores an empty selection, so the generation doesn't change
        // when there was none before.
        setSelection(mesh::selectedCount(chosen) > 0 ? std::move(chosen) : mesh::TriangleSelection{});
        m_rubberBand = QRectF();
        redraw();
    }
    // Outline releases never report a click, even without a drag.
    if (m_editTool == EditTool::Outline && event->button() == Qt::LeftButton)
        return;
    if (!wasClick)
        return;
    const QPointF pixel = event->position();
    const auto hit = pickAt(pixel);
    if (event->button() == Qt::LeftButton && m_measure.click(hit)) {
        updateTracking();
        redraw();
    }
    // Any button's click is reported; a miss sends a default Vec3 with hit false.
    emit clicked(pixel, hit.has_value(), hit.value_or(mesh::Vec3{}));
}

void FootViewport::wheelEvent(QWheelEvent *event)
{
    // 120 units is one wheel notch: one notch forward zooms by 1.1, one back by 1/1.1; a purely
    // horizontal scroll (y 0) is ignored.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0) {
        const QPointF at = event->position();
        m_camera.zoom(std::pow(1.1, steps), m_camera.rayThroughPixel(at.x(), at.y()).origin);
        redraw();
    }
    event->accept();
}

void FootViewport::keyPressEvent(QKeyEvent *event)
{
    // "s" and "v" start a pair of keys; any other key ends the wait.
    const int pending = std::exchange(m_pendingKey, 0);
    m_message.clear();
    const int key = event->key();
    const bool outline = m_editTool == EditTool::Outline;
    if (key == Qt::Key_S || key == Qt::Key_V)
        m_pendingKey = key;
    else if (key == Qt::Key_2 && pending == Qt::Key_S)
        startRectangleSelection();
    else if (key == Qt::Key_G && pending == Qt::Key_V)
        emit gridWindowRequested();
    else if (key == Qt::Key_L)
        startOutlineCut();
    else if (key == Qt::Key_C && outline)
        closeOutline();
    else if (key == Qt::Key_X && outline)
        cutWithOutline();
    else if (key == Qt::Key_Delete && m_editTool == EditTool::Rectangle)
        removeFromFoot(m_selection, QStringLiteral("Select: nothing is selected; drag a rectangle over the part"));
    else if (key == Qt::Key_E)
        leaveEditTool();
    else if (key == Qt::Key_W)
        startZoomWindow();
    else if (key == Qt::Key_M)
        startMeasuring();
    else if (key == Qt::Key_A)
        measureAngles();
    else if (key == Qt::Key_Escape) {
        // Esc ends the zoom window, the measuring tool and any edit tool together.
        m_zoomWindow = false;
        m_rubberBand = QRectF();
        unsetCursor();
        m_measure.stop();
        updateTracking();
        leaveEditTool();
    } else {
        // Unhandled keys go to the base class and cause no redraw.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    redraw();
}

} // namespace view
