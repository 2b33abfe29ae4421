/*
 * Implements the drawing widget: it owns the drawing, the viewport and a command engine built on
 * both, and turns Qt mouse, wheel and key events into engine calls, picks and view changes. Each
 * paint renders the drawing, then dashed boxes round the selection, the engine's rubber band at
 * the pointer, and the prompt strip. An armed pick takes the next left click before the engine
 * sees it, and running a command or pressing Esc cancels it. After a command or an outside change,
 * noteCurrentLayer compares the drawing's current layer with the last one seen and signals only a
 * real change.
 */
#include "drawingview.h"

#include "cadviewdialogs.h"
#include "pick.h"
#include "prompter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace cad {

// m_drawing and m_viewport are declared before m_engine, so they are already built when the engine
// is given them; the view is the engine's parent.
DrawingView::DrawingView(QWidget *parent)
    : QWidget(parent),
      m_engine(new CommandEngine(m_drawing, m_viewport, this))
{
    // Key focus is needed for Esc and Enter, and mouse tracking delivers moves with no button
    // held, so the rubber band and pointerMoved follow the pointer.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The viewport needs the widget size and the reserved prompt strip before the first paint;
    // resizeEvent repeats both steps.
    m_viewport.setSize(size());
    reserveForPromptLine();
    // Seeded with the drawing's layer so that the first noteCurrentLayer signals only a real
    // change.
    m_currentLayer = m_drawing.currentLayer();
    m_engine->setDialogs(std::make_shared<QtCommandDialogs>(this));
    connect(m_engine, &CommandEngine::changed, this, [this] {
        update();
        noteCurrentLayer();
    });
    connect(m_engine, &CommandEngine::measured, this, &DrawingView::measured);
    connect(m_engine, &CommandEngine::promptChanged, this, [this](const QString &text) {
        emit promptChanged(text);
        update();
    });
}

DrawingView::~DrawingView()
{
    // Whoever armed a pick on this view hears that no point will come.
    cancelPick();
}

void DrawingView::runDrawingCommand(int number)
{
    // Logged before running, so a number that is unknown or fails still shows in commandLog().
    m_log << number;
    cancelPick();
    runCommand([&] { m_engine->run(number); });
    update();
    noteCurrentLayer();
}

void DrawingView::redraw()
{
    update();
    noteCurrentLayer();
}

// Compares against the last layer seen rather than hooking every change, so one signal covers
// commands, tools and outside edits alike.
void DrawingView::noteCurrentLayer()
{
    const int layer = m_drawing.currentLayer();
    if (layer == m_currentLayer)
        return;
    m_currentLayer = layer;
    emit currentLayerChanged(layer);
}

int DrawingView::promptLineHeight() const
{
    // Four pixels of padding round one text line: a font 16 pixels high gives a 20-pixel strip.
    return fontMetrics().height() + 4;
}

void DrawingView::reserveForPromptLine()
{
    // With no strip shown nothing is reserved, so "Zoom Extents" may use the full height.
    m_viewport.setReservedBottom(m_promptShown ? promptLineHeight() : 0);
}

void DrawingView::armPick()
{
    // The running command is cancelled so that the armed click cannot also feed it.
    m_engine->cancel();
    m_pickArmed = true;
}

void DrawingView::cancelPick()
{
    // Only an armed pick signals, so repeated calls from Esc, a command and the destructor give at
    // most one pickCancelled.
    if (!m_pickArmed)
        return;
    m_pickArmed = false;
    emit pickCancelled();
}

Handle DrawingView::entityAt(QPointF world) const
{
    // The tolerance is kPickPixels over the viewport scale: at 10 pixels a unit, 5 pixels reach
    // 0.5 drawing units.
    return pickEntity(m_drawing, world, tolerance());
}

void DrawingView::setPromptLineShown(bool shown)
{
    m_promptShown = shown;
    reserveForPromptLine();
    update();
}

void DrawingView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    RenderOptions options;
    options.rasterCache = &m_rasters;
    cad::render(painter, m_drawing, m_viewport.transform(), options);

    // The selection: a dashed box round each chosen entity.
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen dashed(QColor(0, 120, 215), 1, Qt::DashLine);
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    for (Handle h : selection())
        if (const Entity *e = m_drawing.entity(h))
            painter.drawRect(m_viewport.transform().mapRect(m_drawing.entityExtents(*e)).adjusted(-2, -2, 2, 2));

    // The rubber band of the command in progress.
    painter.setPen(QPen(QColor(255, 128, 0), 1, Qt::DashLine));
    // The preview takes the pointer in drawing units and gives outlines in drawing units, which
    // are mapped to screen here.
    for (const QPolygonF &outline : m_engine->preview(toWorld(m_pointer)))
        painter.drawPolyline(m_viewport.transform().map(outline));

    if (m_promptShown && !prompt().isEmpty()) {
        const QRect line(0, height() - promptLineHeight(), width(), promptLineHeight());
        painter.fillRect(line, palette().window());
        painter.setPen(palette().windowText().color());
        painter.drawText(line.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, prompt());
    }
}

void DrawingView::resizeEvent(QResizeEvent *)
{
    m_viewport.setSize(size());
    reserveForPromptLine();
}

void DrawingView::mousePressEvent(QMouseEvent *event)
{
    // Remembering the pointer lets the next paint draw the preview from the clicked point.
    m_pointer = event->position();
    const QPointF world = toWorld(event->position());
    switch (event->button()) {
    case Qt::LeftButton:
        // picked goes out for every left click; an armed pick then takes the click, the engine
        // never sees it, and the early return skips the repaint.
        emit picked(world);
        if (m_pickArmed) {
            m_pickArmed = false;
            emit armedPick(world);
            return;
        }
        runCommand([&] { m_engine->click(world, tolerance()); });
        break;
    case Qt::RightButton: runCommand([&] { m_engine->finish(); }); break;
    case Qt::MiddleButton:
        m_dragging = true;
        m_dragFrom = event->position();
        break;
    default: break;
    }
    update();
}

void DrawingView::mouseMoveEvent(QMouseEvent *event)
{
    m_pointer = event->position();
    if (m_dragging) {
        // The pixel movement divided by the scale gives drawing units; y is negated because the
        // drawing is y up while screen y grows downward. Dragging 20 pixels right at scale 4 moves
        // the centre 5 units left.
        const QPointF delta = event->position() - m_dragFrom;
        m_dragFrom = event->position();
        m_viewport.setView(m_viewport.centre() - QPointF(delta.x(), -delta.y()) / m_viewport.scale(),
                           m_viewport.scale());
    }
    emit pointerMoved(toWorld(event->position()));
    update();
}

void DrawingView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton)
        m_dragging = false;
}

void DrawingView::wheelEvent(QWheelEvent *event)
{
    // angleDelta is in eighths of a degree and a usual wheel notch is 120, so one notch gives a
    // factor of 1.25 and one notch back gives 0.8.
    const int steps = event->angleDelta().y();
    if (steps == 0)
        return;
    m_viewport.zoomAt(event->position(), std::pow(1.25, steps / 120.0));
    update();
    event->accept();
}

void DrawingView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        cancelPick();
        m_engine->cancel();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: runCommand([&] { m_engine->finish(); }); break;
    // Other keys go to QWidget so that the parent can have them; the return skips the repaint.
    default: QWidget::keyPressEvent(event); return;
    }
    update();
}

} // namespace cad
