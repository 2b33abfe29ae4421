/*
 * Works out a two-point measurement from picked points and formats it for the "Distances" window
 * and the status line, while MeasureSession steps through picking the first point and then the
 * second. Until start() is called, and again once a measurement ends, click() returns an Ignored
 * result with no status and changes nothing. A miss leaves the stage and the points as they were.
 */
#include "measure.h"

#include "fixed_text.h"
#include "plangeometry.h"
#include "vec_math.h"

#include <cmath>

namespace mesh {

Measurement measureBetween(const Vec3 &first, const Vec3 &second)
{
    const double x1 = first.x, y1 = first.y, z1 = first.z;
    const double x2 = second.x, y2 = second.y, z2 = second.z;
    Measurement m;
    m.point1 = first;
    m.point2 = second;
    m.distance3D = Get_Distance_3D(x1, y1, z1, x2, y2, z2);
    // Each call zeroes the coordinates of the other axes, so only one axis adds to the distance.
    m.distanceX = Get_Distance_3D(x1, 0, 0, x2, 0, 0);
    m.distanceY = Get_Distance_3D(0, y1, 0, 0, y2, 0);
    m.distanceZ = Get_Distance_3D(0, 0, z1, 0, 0, z2);
    m.distanceXY = Get_Distance_3D(x1, y1, 0, x2, y2, 0);
    // Two points at one place in plan have no slope: the window shows none.
    if (x1 == x2 && y1 == y2)
        m.angleXY = std::nullopt;
    else
        m.angleXY = Get_Angle_Deg(x1, y1, x2, y2);
    return m;
}

DistancesTexts distancesTexts(const Measurement &m)
{
    return {
        fixedText(m.distance3D, 1), fixedText(m.distanceXY, 1), m.angleXY ? fixedText(*m.angleXY, 2) : std::string(),
        fixedText(m.distanceX, 1),  fixedText(m.distanceY, 1),  fixedText(m.distanceZ, 1)};
}

std::string distanceStatusText(const Measurement &m)
{
    return "Distance: " + fixedText(m.distance3D, 2);
}

long long twipsToPixels(double twips, double twipsPerPixel)
{
    // A zero, negative or NaN scale gives 0 rather than dividing: 22.5 twips at 15 per pixel is
    // 1.5, which rounds to 2.
    if (twips == 0 || !(twipsPerPixel > 0))
        return 0;
    return roundHalfEven(twips / twipsPerPixel);
}

std::string MeasureSession::start()
{
    m_pickFirst = true;
    m_pickSecond = false;
    return kPickFirstText;
}

MeasureSession::ClickResult MeasureSession::click(const std::optional<Vec3> &picked)
{
    using Kind = ClickResult::Kind;
    if (m_pickFirst) {
        // A miss keeps the stage and the points: the user clicks again.
        if (!picked)
            return {Kind::Missed, kMissedFirstText};
        m_point1 = *picked;
        m_pickFirst = false;
        m_pickSecond = true;
        return {Kind::FirstPicked, kPickSecondText};
    }
    if (m_pickSecond) {
        if (!picked)
            return {Kind::Missed, kMissedSecondText};
        m_point2 = *picked;
        m_results = measureBetween(m_point1, m_point2);
        // Clearing this flag makes stage() Idle, so later clicks are ignored until start() is
        // called again.
        m_pickSecond = false;
        return {Kind::Measured, distanceStatusText(m_results)};
    }
    return {};
}

MeasureSession::Stage MeasureSession::stage() const
{
    if (m_pickFirst)
        return Stage::WaitingForFirst;
    return m_pickSecond ? Stage::WaitingForSecond : Stage::Idle;
}

} // namespace mesh
