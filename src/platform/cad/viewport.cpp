/*
 * Maps between drawing points and screen pixels for a view defined by a centre point and a scale,
 * and keeps a bounded stack of earlier views. Every change of view goes through setView(), which
 * drops non-finite input and clamps the scale. zoomExtents, zoomBy, zoomWindow and panBy each call
 * keep() before changing anything, so previous() can step back to the view they left; zoomAt does
 * not call keep().
 */
#include "viewport.h"

#include <algorithm>
#include <cmath>

namespace cad {

void Viewport::setView(QPointF centre, double scale)
{
    // A non-finite centre or scale is ignored, and so is a scale of zero or less, so the old value
    // stays in place.
    if (std::isfinite(centre.x()) && std::isfinite(centre.y()))
        m_centre = centre;
    if (std::isfinite(scale) && scale > 0)
        m_scale = std::clamp(scale, kMinScale, kMaxScale);
}

QPointF Viewport::toScreen(QPointF world) const
{
    // Screen y grows downward, so the world y offset is subtracted. Example: size 100x100, centre
    // (0,0), scale 2 maps world (10,5) to screen (70,40).
    return {m_size.width() / 2 + m_scale * (world.x() - m_centre.x()),
            m_size.height() / 2 - m_scale * (world.y() - m_centre.y())};
}

QPointF Viewport::toWorld(QPointF screen) const
{
    return {m_centre.x() + (screen.x() - m_size.width() / 2) / m_scale,
            m_centre.y() - (screen.y() - m_size.height() / 2) / m_scale};
}

QTransform Viewport::transform() const
{
    const QPointF origin = toScreen(QPointF(0, 0));
    // The negative y scale flips the y axis, and the translation is the screen point where the
    // world origin lands.
    return QTransform(m_scale, 0, 0, -m_scale, origin.x(), origin.y());
}

void Viewport::keep()
{
    m_previous.push_back({m_centre, m_scale});
    // Past kMaxPrevious entries the oldest views are dropped first.
    while (int(m_previous.size()) > kMaxPrevious)
        m_previous.pop_front();
}

void Viewport::zoomExtents(const QRectF &extents)
{
    keep();
    // A view too short for its prompt line fits into the whole of it.
    const double reserved = m_reservedBottom < m_size.height() ? m_reservedBottom : 0;
    const double height = m_size.height() - reserved;
    // A default rectangle, with zero size at the origin, counts as nothing and centres the origin.
    const QPointF centre = extents.isNull() && extents.topLeft().isNull() ? QPointF(0, 0) : extents.center();
    const double w = extents.width() * (1 + 2 * kMargin);
    const double h = extents.height() * (1 + 2 * kMargin);
    double scale = m_scale;
    // When one side is zero, only the other side sets the scale; when both are zero, the current
    // scale stays.
    if (w > 0 && h > 0)
        scale = std::min(m_size.width() / w, height / h);
    else if (w > 0)
        scale = m_size.width() / w;
    else if (h > 0)
        scale = height / h;
    setView(centre, scale);
    // The fitted box sits in the middle of the free part: the view's centre
    // moves down by half the reserved strip.
    setView(QPointF(centre.x(), centre.y() - reserved / 2 / m_scale), m_scale);
}

void Viewport::zoomBy(double factor)
{
    if (!(factor > 0))
        return;
    keep();
    setView(m_centre, m_scale * factor);
}

void Viewport::zoomWindow(QPointF a, QPointF b)
{
    const QRectF box = QRectF(a, b).normalized();
    // A box with both sides zero leaves the view and the history unchanged.
    if (box.width() <= 0 && box.height() <= 0)
        return;
    keep();
    double scale;
    if (box.width() <= 0)
        scale = m_size.height() / box.height();
    else if (box.height() <= 0)
        scale = m_size.width() / box.width();
    else
        scale = std::min(m_size.width() / box.width(), m_size.height() / box.height());
    setView(box.center(), scale);
}

void Viewport::panBy(QPointF screenDelta)
{
    keep();
    // The y term changes sign because screen y points down.
    setView(m_centre - QPointF(screenDelta.x() / m_scale, -screenDelta.y() / m_scale), m_scale);
}

bool Viewport::previous()
{
    if (m_previous.empty())
        return false;
    const View back = m_previous.back();
    m_previous.pop_back();
    m_centre = back.centre;
    m_scale = back.scale;
    return true;
}

void Viewport::zoomAt(QPointF screen, double factor)
{
    if (!(factor > 0))
        return;
    const QPointF under = toWorld(screen);
    setView(m_centre, m_scale * factor);
    // Shift so the same drawing point lies under the pointer again.
    const QPointF now = toWorld(screen);
    // This uses the scale after clamping, so the point stays under the pointer even when the zoom
    // was clamped.
    setView(m_centre + (under - now), m_scale);
}

} // namespace cad
