#include "screen_selection.h"

#include "parallel.h"
#include "vertex_compaction.h"

#include <algorithm>
#include <cmath>

namespace mesh {

namespace {

// Every vertex where the camera shows it. The projection is affine, so a
// triangle's centre lands at the mean of its corners' pixels.
std::vector<PixelPoint> projectVertices(const Mesh &mesh, const Camera &camera)
{
    std::vector<PixelPoint> pixels(mesh.positions.size());
    const unsigned jobs = jobCount(pixels.size(), 1u << 16);
    runJobs(jobs, [&](unsigned job) {
        const Range r = jobRange(pixels.size(), jobs, job);
        for (std::size_t v = r.begin; v < r.end; ++v)
            pixels[v] = camera.toPixel(mesh.positions[v]);
    });
    return pixels;
}

// Flags the triangles whose centres `inside` accepts.
template <typename Inside>
TriangleSelection selectCentres(const Mesh &mesh, const Camera &camera, const Inside &inside)
{
    const std::vector<PixelPoint> pixels = projectVertices(mesh, camera);
    TriangleSelection selection(mesh.triangles.size(), 0);
    const unsigned jobs = jobCount(selection.size(), 1u << 16);
    runJobs(jobs, [&](unsigned job) {
        const Range r = jobRange(selection.size(), jobs, job);
        for (std::size_t t = r.begin; t < r.end; ++t) {
            const Triangle &tri = mesh.triangles[t];
            const PixelPoint &a = pixels[tri[0]], &b = pixels[tri[1]], &c = pixels[tri[2]];
            selection[t] = inside((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3) ? 1 : 0;
        }
    });
    return selection;
}

// Twice the outline's area as the shoelace sum gives it in pixels; with y
// downwards, positive for an outline that runs clockwise on the screen.
double doubledArea(const std::vector<PixelPoint> &outline)
{
    double sum = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const PixelPoint &a = outline[i];
        const PixelPoint &b = outline[(i + 1) % outline.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// The even-odd test of a closed outline. A hand-drawn outline has hundreds
// of points and a scan a million triangles, so each edge is filed under the
// horizontal bands it spans and a point looks only at its own band's edges.
class OutlineTest
{
public:
    explicit OutlineTest(const std::vector<PixelPoint> &outline)
        : m_outline(outline)
    {
        if (outline.size() < 3)
            return;
        m_low = m_high = outline[0].y;
        m_left = m_right = outline[0].x;
        for (const PixelPoint &p : outline) {
            m_low = std::min(m_low, p.y);
            m_high = std::max(m_high, p.y);
            m_left = std::min(m_left, p.x);
            m_right = std::max(m_right, p.x);
        }
        const std::size_t bands = std::clamp<std::size_t>(outline.size(), 1, 4096);
        m_bandHeight = std::max((m_high - m_low) / double(bands), 1e-9);
        m_bands.resize(bands);
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const PixelPoint &a = outline[i];
            const PixelPoint &b = outline[(i + 1) % outline.size()];
            if (a.y == b.y)
                continue; // a level edge is never crossed by a level ray
            const std::size_t first = band(std::min(a.y, b.y));
            const std::size_t last = band(std::max(a.y, b.y));
            for (std::size_t k = first; k <= last; ++k)
                m_bands[k].push_back(static_cast<std::uint32_t>(i));
        }
    }

    bool contains(double x, double y) const
    {
        if (m_bands.empty() || y < m_low || y > m_high || x < m_left || x > m_right)
            return false;
        bool inside = false;
        for (std::uint32_t i : m_bands[band(y)]) {
            const PixelPoint &a = m_outline[i];
            const PixelPoint &b = m_outline[(i + 1) % m_outline.size()];
            // A ray to the left of the point; half-open in y, so a corner
            // on the ray's height counts once.
            if ((a.y > y) != (b.y > y) && x > a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y))
                inside = !inside;
        }
        return inside;
    }

private:
    std::size_t band(double y) const
    {
        const double k = std::floor((y - m_low) / m_bandHeight);
        return static_cast<std::size_t>(std::clamp(k, 0.0, double(m_bands.size() - 1)));
    }

    const std::vector<PixelPoint> &m_outline;
    double m_low = 0, m_high = 0, m_left = 0, m_right = 0, m_bandHeight = 1;
    std::vector<std::vector<std::uint32_t>> m_bands;
};

} // namespace

std::size_t selectedCount(const TriangleSelection &selection)
{
    return static_cast<std::size_t>(std::count(selection.begin(), selection.end(), std::uint8_t(1)));
}

TriangleSelection selectInRectangle(const Mesh &mesh, const Camera &camera, PixelPoint corner1, PixelPoint corner2)
{
    const double left = std::min(corner1.x, corner2.x), right = std::max(corner1.x, corner2.x);
    const double top = std::min(corner1.y, corner2.y), bottom = std::max(corner1.y, corner2.y);
    return selectCentres(mesh, camera,
                         [&](double x, double y) { return x >= left && x <= right && y >= top && y <= bottom; });
}

TriangleSelection selectInOutline(const Mesh &mesh, const Camera &camera, const std::vector<PixelPoint> &outline)
{
    const OutlineTest test(outline);
    return selectCentres(mesh, camera, [&](double x, double y) { return test.contains(x, y); });
}

OutlineTurn outlineTurn(const std::vector<PixelPoint> &outline)
{
    if (outline.size() < 3)
        return OutlineTurn::None;
    const double area = doubledArea(outline);
    if (!std::isfinite(area) || area == 0)
        return OutlineTurn::None;
    return area > 0 ? OutlineTurn::Clockwise : OutlineTurn::AntiClockwise;
}

TriangleSelection outlineCutSelection(const Mesh &mesh, const Camera &camera, const std::vector<PixelPoint> &outline)
{
    const OutlineTurn turn = outlineTurn(outline);
    if (turn == OutlineTurn::None)
        return TriangleSelection(mesh.triangles.size(), 0);
    TriangleSelection selection = selectInOutline(mesh, camera, outline);
    if (turn == OutlineTurn::AntiClockwise)
        for (std::uint8_t &flag : selection)
            flag = flag ? 0 : 1;
    return selection;
}

RemoveOutcome removeTriangles(Mesh &mesh, const TriangleSelection &selection)
{
    if (selection.size() != mesh.triangles.size())
        return RemoveOutcome::NothingSelected;
    const std::size_t removed = selectedCount(selection);
    if (removed == 0)
        return RemoveOutcome::NothingSelected;
    if (removed == mesh.triangles.size())
        return RemoveOutcome::WouldLeaveNothing;
    largememory::Vector<Triangle> kept;
    kept.reserve(mesh.triangles.size() - removed);
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
        if (!selection[t])
            kept.push_back(mesh.triangles[t]);
    keepTriangles(mesh, std::move(kept));
    return RemoveOutcome::Removed;
}

} // namespace mesh
