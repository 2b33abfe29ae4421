#pragma once
// The shell's two measuring procedures, which the foot views' two-point
// measurement ("3D Distance") computes its results with. Plain C++ without
// Qt, so the mesh core calls the very same code as the rest of the program;
// shellhelpers.h offers them with the other small procedures.

#include <cmath>

namespace geometry {

// The program's own constant for turning radians into degrees.
constexpr double kDegreesPerRadian = 57.29577951;

} // namespace geometry

// sqrt(dx^2 + dy^2 + dz^2), each difference the second value less the first.
inline double Get_Distance_3D(double x1, double y1, double z1, double x2, double y2, double z2)
{
    const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The plan slope of the line through two points in degrees, -90 to 90, the
// same whichever point comes first. A line along y (equal x) gives 90
// instead of failing. Two points at one place in plan have no slope and give
// 0; the "Distances" window leaves its angle box empty for them.
inline double Get_Angle_Deg(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1, dy = y2 - y1;
    if (dx == 0)
        return dy == 0 ? 0.0 : 90.0;
    return std::atan(dy / dx) * geometry::kDegreesPerRadian;
}
