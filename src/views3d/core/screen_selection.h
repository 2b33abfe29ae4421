#pragma once
// Choosing triangles of the foot by where they show on the screen, for the
// view's own 2D editing tools: the rectangle selection that Delete removes,
// and the outline cut. A triangle lies inside a shape when the centre of its
// corners lands inside it in the camera's projection, whatever its depth:
// the selection goes through the whole scan, so the sole and the top under
// one rectangle go together. Shapes are in pixels of the view, y downwards.
//
// Plain C++ on the mesh core, so the tools test without a window.

#include "camera.h"
#include "mesh_model.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mesh {

// One flag per triangle of a mesh (1: chosen), in triangle order.
using TriangleSelection = std::vector<std::uint8_t>;

std::size_t selectedCount(const TriangleSelection &selection);

// The triangles whose centres land inside the pixel rectangle spanned by
// two opposite corners, given in either order (edges included).
TriangleSelection selectInRectangle(const Mesh &mesh, const Camera &camera, PixelPoint corner1, PixelPoint corner2);

// The triangles whose centres land inside the outline, its last point joined
// to its first; where the outline crosses itself, a place inside it an odd
// number of times is inside. Fewer than three points enclose nothing.
TriangleSelection selectInOutline(const Mesh &mesh, const Camera &camera, const std::vector<PixelPoint> &outline);

// Which way the outline runs as the user sees it on the screen; an outline
// that encloses no area runs neither way.
enum class OutlineTurn { Clockwise, AntiClockwise, None };
OutlineTurn outlineTurn(const std::vector<PixelPoint> &outline);

// What the outline cut removes: drawn clockwise, everything inside the
// outline; anti-clockwise, everything outside it; an outline that runs
// neither way, nothing.
TriangleSelection outlineCutSelection(const Mesh &mesh, const Camera &camera, const std::vector<PixelPoint> &outline);

enum class RemoveOutcome {
    Removed, // the chosen triangles are gone
    NothingSelected, // unchanged
    WouldLeaveNothing, // refused, as a plane cut through all of the scan is: unchanged
};

// Removes the chosen triangles (a selection of another length chooses
// nothing) and the vertices no triangle uses any more, with their colours
// and texture coordinates.
RemoveOutcome removeTriangles(Mesh &mesh, const TriangleSelection &selection);

} // namespace mesh
