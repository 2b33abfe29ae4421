/*
 * MeasureTool is a small state machine. start turns it on in Distance mode with a display,
 * angleMode switches a running tool to Angle, and stop returns every field to its initial value.
 * click collects picked points, up to two, and hover records the pointer only while Dynamic has
 * one point. overlay turns this state into markers, a line, a label, a miss hint and a guide for
 * the next step.
 */
#include "measure_tool.h"

#include "fixed_text.h"
#include "plangeometry.h"
#include "vec_math.h"

#include <cmath>

namespace view {

void MeasureTool::start(MeasureDisplay display)
{
    m_mode = Mode::Distance;
    m_display = display;
    m_points.clear();
    m_hover.reset();
    m_missed = false;
}

void MeasureTool::angleMode()
{
    if (m_mode == Mode::Off)
        return;
    m_mode = Mode::Angle;
    m_points.clear();
    m_hover.reset();
    m_missed = false;
}

// Back to Off, Static, no points, no hover and no miss.
void MeasureTool::stop()
{
    *this = MeasureTool{};
}

bool MeasureTool::followsPointer() const
{
    return m_mode == Mode::Distance && m_display == MeasureDisplay::Dynamic && m_points.size() == 1;
}

bool MeasureTool::click(const std::optional<mesh::Vec3> &picked)
{
    if (m_mode == Mode::Off)
        return false;
    // A miss uses up the click but keeps the points; the next hit clears the hint.
    m_missed = !picked;
    if (!picked)
        return true;
    // A click after a full pair starts a new pair with this point.
    if (m_points.size() == 2)
        m_points.clear();
    m_points.push_back(*picked);
    m_hover.reset();
    return true;
}

void MeasureTool::hover(const std::optional<mesh::Vec3> &picked)
{
    if (followsPointer())
        m_hover = picked;
}

MeasureTool::Overlay MeasureTool::overlay() const
{
    Overlay out;
    if (m_mode == Mode::Off)
        return out;
    out.points = m_points;
    if (m_missed)
        out.hint = kMissText;
    const std::string tool = m_mode == Mode::Angle ? "Angle: " : "Measure: ";
    if (m_points.empty())
        out.guide = tool + "click the first point on the scan (Esc ends)";
    else if (m_points.size() == 1)
        out.guide = tool + "click the second point";
    else
        out.guide = tool + "click for a new pair (Esc ends)";
    // In Dynamic mode the pointer's point serves as the second marker, with a live length.
    if (m_points.size() == 1 && followsPointer() && m_hover) {
        out.points.push_back(*m_hover);
        out.line = true;
        out.label = lengthLabel(m_points[0], *m_hover);
    } else if (m_points.size() == 2) {
        out.line = true;
        out.label =
            m_mode == Mode::Angle ? slopeLabel(m_points[0], m_points[1]) : lengthLabel(m_points[0], m_points[1]);
    }
    return out;
}

std::string MeasureTool::lengthLabel(const mesh::Vec3 &a, const mesh::Vec3 &b)
{
    // One decimal place, in millimetres.
    return mesh::fixedText(Get_Distance_3D(a.x, a.y, a.z, b.x, b.y, b.z), 1) + " mm";
}

std::string MeasureTool::slopeLabel(const mesh::Vec3 &a, const mesh::Vec3 &b)
{
    const double plan = std::hypot(b.x - a.x, b.y - a.y);
    const double rise = std::abs(b.z - a.z);
    // The rise is made non-negative, so the result lies between 0 and 90. Example: from (0,0,0) to
    // (3,4,5) the plan length is 5 and the rise 5, giving "45.00 deg". Coincident points give 0.
    const double degrees = plan == 0 && rise == 0 ? 0 : std::atan2(rise, plan) * mesh::kDegreesPerRadian;
    return mesh::fixedText(degrees, 2) + " deg";
}

} // namespace view
