/*
 * Orthographic camera state that keeps the extent a fit or zoom asked to see, and derives the
 * drawn view height from that extent and the viewport's shape. The eye frame gives the direction
 * of view, and its position is an offset that is added to m_centre to give the visible centre. The
 * camera maps pixels to scene rays and scene points back to pixels, and builds the column-major
 * clip matrix for the renderer. Changes to the kept extent or to the viewport must end in
 * frameKeptExtent(), or the view height goes stale.
 */
#include "camera.h"

#include "vec_math.h"

#include <algorithm>
#include <cmath>

namespace mesh {

namespace {
// A 10% margin: a foot 200 units long fits a view 220 units long.
constexpr double kFitMargin = 1.1;
}

void Camera::setViewport(int widthPixels, int heightPixels)
{
    // Clamping to 1 keeps aspect() and unitsPerPixel() from dividing by zero.
    m_width = std::max(1, widthPixels);
    m_height = std::max(1, heightPixels);
    frameKeptExtent();
}

void Camera::frameKeptExtent()
{
    // Takes the larger of the kept height and the height the kept width needs. For example, 300
    // wide and 100 high on a 600x300 viewport (aspect 2) gives 150. The 1e-9 floor keeps the
    // height positive for the divisions in toPixel.
    m_viewHeight = std::max({m_keptHeight, m_keptWidth / aspect(), 1e-9});
}

void Camera::applyPreset(ViewPreset preset)
{
    // Resetting and placing at the origin drops any offset, so each preset turns about m_centre.
    m_eye.reset();
    m_eye.place({0, 0, 0});
    // Each preset's turns are about the scene's axes. Turned about the
    // frame's own axes, "Left", "Right", "Front" and "Back" would all look
    // from the same side of the foot, only spun in the screen plane.
    auto turn = [&](Axis axis, double degrees) { m_eye.turnAboutSceneAxis(axis, degrees); };
    switch (preset) {
    // A turn of 0 leaves the reset orientation, which is the top view.
    case ViewPreset::Top: turn(Axis::Y, 0); break;
    case ViewPreset::Bottom:
        turn(Axis::Y, 180);
        turn(Axis::Z, 180);
        break;
    case ViewPreset::Left:
        turn(Axis::X, 270);
        turn(Axis::Y, 180);
        break;
    case ViewPreset::Right: turn(Axis::X, 90); break;
    case ViewPreset::Front:
        turn(Axis::Y, 90);
        turn(Axis::X, 90);
        break;
    case ViewPreset::Back:
        turn(Axis::Y, 270);
        turn(Axis::X, 90);
        break;
    case ViewPreset::Sole: turn(Axis::Y, 180); break;
    }
}

void Camera::fit(const Bounds &bounds)
{
    // With the eye at the origin, m_centre alone is the visible centre.
    m_eye.place({0, 0, 0});
    if (bounds.empty) {
        m_centre = {};
        m_keptWidth = 0;
        // Width 0 lets frameKeptExtent pick the 100-unit height whatever the aspect.
        m_keptHeight = m_depth = 100;
        frameKeptExtent();
        return;
    }
    m_centre = bounds.centre();
    // The box as the view sees it now, so a foot seen end-on still fills the
    // view; the depth holds the bounding sphere, whichever way the view turns.
    double across = 0, upwards = 0;
    // Bits 0, 1 and 2 of k pick max or min on x, y and z: k = 5 (binary 101) gives max.x, min.y,
    // max.z.
    for (int k = 0; k < 8; ++k) {
        const Vec3 corner{k & 1 ? bounds.max.x : bounds.min.x, k & 2 ? bounds.max.y : bounds.min.y,
                          k & 4 ? bounds.max.z : bounds.min.z};
        // Offsets are taken from the centre, so twice the largest gives the full width.
        across = std::max(across, 2 * std::abs(dot(corner - m_centre, right())));
        upwards = std::max(upwards, 2 * std::abs(dot(corner - m_centre, up())));
    }
    m_keptWidth = across * kFitMargin;
    m_keptHeight = std::max(upwards, 1e-6) * kFitMargin;
    frameKeptExtent();
    // The box diagonal is the bounding sphere's diameter, so no turn of the view cuts the scene
    // off.
    m_depth = std::max(length(bounds.size()), 1e-6) * kFitMargin;
}

void Camera::zoom(double factor, const Vec3 &about)
{
    // The negated test also rejects NaN, for which factor > 0 is false.
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    const Vec3 centre = visibleCentre();
    // Only the offset across the screen shrinks; depth does not matter to
    // an orthographic view.
    Vec3 offset = centre - about;
    offset = offset - towardsViewer() * dot(offset, towardsViewer());
    // Worked example: centre 10, about 0, factor 2 gives 10 - 10 + 5 = 5. The point stays half the
    // new, halved width away, so it keeps its pixel.
    const Vec3 newCentre = centre - offset + offset * (1 / factor);
    // m_centre is stored without the eye offset.
    m_centre = newCentre - m_eye.position();
    m_keptWidth /= factor;
    m_keptHeight /= factor;
    frameKeptExtent();
}

void Camera::zoomToRectangle(PixelPoint corner1, PixelPoint corner2)
{
    const double w = std::abs(corner2.x - corner1.x);
    const double h = std::abs(corner2.y - corner1.y);
    if (w <= 0 || h <= 0)
        return;
    // The ray's origin lies in the plane through the visible centre, so it becomes the new centre.
    const Ray middle = rayThroughPixel((corner1.x + corner2.x) / 2, (corner1.y + corner2.y) / 2);
    // The scale is read before the extent changes, because the rectangle is measured in the old
    // view's pixels.
    const double scale = unitsPerPixel();
    m_centre = middle.origin - m_eye.position();
    m_keptWidth = w * scale;
    m_keptHeight = h * scale;
    frameKeptExtent();
}

AxisRange Camera::visibleRange(Axis axis) const
{
    const int i = static_cast<int>(axis);
    const Vec3 c = visibleCentre();
    const double centre = i == 0 ? c.x : (i == 1 ? c.y : c.z);
    const double halfHeight = m_viewHeight / 2;
    // The width follows from the height and the pixel aspect; the picture is never stretched.
    const double halfWidth = halfHeight * m_width / m_height;
    const double halfDepth = m_depth / 2;
    const Mat3 &r = m_eye.rotation();
    // Adds each half extent of the view box, weighted by the magnitude of the rotation entry in
    // row i, to get how far the turned box reaches along scene axis i.
    const double reach = std::abs(r(i, 0)) * halfWidth + std::abs(r(i, 1)) * halfHeight + std::abs(r(i, 2)) * halfDepth;
    return {centre - reach, centre + reach};
}

Vec3 Camera::visibleCentre() const
{
    return m_centre + m_eye.position();
}

double Camera::unitsPerPixel() const
{
    return m_viewHeight / m_height;
}

Ray Camera::rayThroughPixel(double x, double y) const
{
    const double scale = unitsPerPixel();
    const double across = (x - m_width / 2.0) * scale;
    // Pixel y grows downwards, so it is flipped for the up axis.
    const double upwards = (m_height / 2.0 - y) * scale;
    return {visibleCentre() + right() * across + up() * upwards, -towardsViewer()};
}

PixelPoint Camera::toPixel(const Vec3 &scenePoint) const
{
    const Vec3 offset = scenePoint - visibleCentre();
    const double scale = unitsPerPixel();
    // This is the inverse of rayThroughPixel for points on its plane.
    return {m_width / 2.0 + dot(offset, right()) / scale, m_height / 2.0 - dot(offset, up()) / scale};
}

std::array<double, 16> Camera::viewProjection(const Bounds &scene) const
{
    const Vec3 c = visibleCentre();
    const double halfHeight = m_viewHeight / 2;
    const double halfWidth = halfHeight * m_width / m_height;
    double halfDepth = m_depth / 2;
    if (!scene.empty) {
        for (int k = 0; k < 8; ++k) {
            const Vec3 corner{k & 1 ? scene.max.x : scene.min.x, k & 2 ? scene.max.y : scene.min.y,
                              k & 4 ? scene.max.z : scene.min.z};
            // Deepens the box so the whole scene, not only the fitted bounds, lies between the
            // clip planes.
            halfDepth = std::max(halfDepth, std::abs(dot(corner - c, towardsViewer())));
        }
    }
    // A 1% margin keeps points on the box's faces inside the clip range, and 1e-6 keeps halfDepth
    // above zero.
    halfDepth = halfDepth * 1.01 + 1e-6;
    // Rows of the scene-to-clip map: clip = row . (p - c).
    const Vec3 rows[3] = {right() * (1 / halfWidth), up() * (1 / halfHeight), towardsViewer() * (-1 / halfDepth)};
    std::array<double, 16> m{};
    for (int row = 0; row < 3; ++row) {
        // Column-major: entry (row, column) is at column * 4 + row.
        m[0 * 4 + row] = rows[row].x;
        m[1 * 4 + row] = rows[row].y;
        m[2 * 4 + row] = rows[row].z;
        // The fourth column holds -row · c, so that clip = row · (p - c).
        m[3 * 4 + row] = -dot(rows[row], c);
    }
    // w stays 1, since an orthographic map has no perspective divide.
    m[15] = 1;
    return m;
}

} // namespace mesh
