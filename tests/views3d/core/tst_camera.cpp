/*
 * Checks the camera, the scene grid and picking against numbers worked out by hand. Each slot
 * builds a Camera or a SceneGrid, drives it through presets, fits, zooms, resizes or grid-window
 * button presses, and compares what it projects or picks with the expected values. Several tests
 * tie toPixel, rayThroughPixel and viewProjection to one another, so a change to one mapping that
 * the others do not follow fails here. Picking runs on boxes and grids from the shape fixtures,
 * and on the foot-like fixture mesh, where the expected hit is known in advance.
 */
#include "camera.h"
#include "grid.h"
#include "mesh_fixtures.h"
#include "picking.h"
#include "shape_fixtures.h"
#include "vec_math.h"

#include <QtTest>

#include <cmath>

using namespace mesh;
namespace fx = mesh::fixtures;
namespace sh = mesh::shapes;

// QFETCH and QTest::addColumn need these enums registered as meta types before they can be columns
// of a data table.
Q_DECLARE_METATYPE(mesh::ViewPreset)
Q_DECLARE_METATYPE(mesh::GridPlane)

namespace {

// Compares each coordinate within an absolute tolerance. The default 1e-9 suits exact quarter-turn
// arithmetic; callers pass a looser one where a point comes out of a ray-triangle intersection.
bool near(const Vec3 &a, const Vec3 &b, double tolerance = 1e-9)
{
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

// Formats a point as failure text for QVERIFY2, so a wrong pick or ray point is printed instead of
// only reported as false.
QString show(const Vec3 &v)
{
    return QString("(%1, %2, %3)").arg(v.x).arg(v.y).arg(v.z);
}

// Hands nine values to Mat3 in the order written. The presets table relies on this to write each
// expected rotation as three rows.
Mat3 rows(std::array<double, 9> m)
{
    return Mat3{m};
}

} // namespace

// One slot per camera, grid or picking behaviour. A slot ending in _data fills the rows that
// QFETCH reads in the slot of the same name.
class TestCamera : public QObject
{
    Q_OBJECT

private slots:
    void presets_data();
    void presets();
    void topUndoesAnyPreset();
    void fitShowsTheWholeModel_data();
    void fitShowsTheWholeModel();
    void zoomKeepsThePointInPlace();
    void screenZoomAndVisibleRange();
    void zoomToRectangle();
    void resizeRefitsWhatTheViewShowed_data();
    void resizeRefitsWhatTheViewShowed();
    void rayAndPixelAgree();
    void viewProjectionMatchesThePixels();
    void gridPlanes_data();
    void gridPlanes();
    void gridWindow();
    void pickNearestFromEitherSide();
    void aMissIsAMiss();
    void pickOnALargeScan();
    void pickAcrossObjects();
};

// Read by rows, each matrix's columns are the screen's right, its up, and the direction towards
// the viewer. For Right these are (1,0,0), (0,0,1) and (0,-1,0), the same towards-viewer vector
// that topUndoesAnyPreset expects for that preset.
void TestCamera::presets_data()
{
    QTest::addColumn<ViewPreset>("preset");
    QTest::addColumn<Mat3>("expected");
    // The eye frame's axes as columns: screen right, screen up, towards the viewer.
    QTest::newRow("Top") << ViewPreset::Top << rows({1, 0, 0, 0, 1, 0, 0, 0, 1});
    QTest::newRow("Bottom") << ViewPreset::Bottom << rows({1, 0, 0, 0, -1, 0, 0, 0, -1});
    QTest::newRow("View Sole") << ViewPreset::Sole << rows({-1, 0, 0, 0, 1, 0, 0, 0, -1});
    QTest::newRow("Right") << ViewPreset::Right << rows({1, 0, 0, 0, 0, -1, 0, 1, 0});
    QTest::newRow("Left") << ViewPreset::Left << rows({-1, 0, 0, 0, 0, 1, 0, 1, 0});
    QTest::newRow("Front") << ViewPreset::Front << rows({0, 0, 1, 1, 0, 0, 0, 1, 0});
    QTest::newRow("Back") << ViewPreset::Back << rows({0, 0, -1, -1, 0, 0, 0, 1, 0});
}

// Before the preset, the camera is fitted, zoomed twice and moved to (5,6,7). The checks then show
// that a preset replaces the rotation and puts the eye frame back at the origin, while the zoom
// level survives.
void TestCamera::presets()
{
    QFETCH(ViewPreset, preset);
    QFETCH(Mat3, expected);
    Camera camera;
    camera.setViewport(400, 300);
    camera.fit(Bounds{{-10, -20, 0}, {150, 40, 70}, false});
    camera.zoom(2, {0, 0, 0});
    const double height = camera.viewHeight();
    camera.eyeFrame().place({5, 6, 7});
    camera.applyPreset(preset);
    QCOMPARE(camera.eyeFrame().rotation(), expected); // quarter turns are exact
    QCOMPARE(camera.eyeFrame().position(), (Vec3{0, 0, 0}));
    QCOMPARE(camera.viewHeight(), height); // no preset zooms
    // Top, Bottom and View Sole look along z, so their screen up lies in the xy plane and is
    // covered by the rotation check alone.
    if (preset != ViewPreset::Top && preset != ViewPreset::Bottom && preset != ViewPreset::Sole)
        QCOMPARE(camera.up(), (Vec3{0, 0, 1})); // side views stand upright
}

// Top after any preset must give the identity again, which shows that presets set the rotation
// outright rather than turning from the current one.
void TestCamera::topUndoesAnyPreset()
{
    Camera camera;
    const ViewPreset all[] = {ViewPreset::Bottom, ViewPreset::Left, ViewPreset::Right,
                              ViewPreset::Front,  ViewPreset::Back, ViewPreset::Sole};
    for (const ViewPreset p : all) {
        camera.applyPreset(p);
        camera.applyPreset(ViewPreset::Top);
        QCOMPARE(camera.eyeFrame().rotation(), Mat3::identity());
    }
    // The four side views look from four different sides.
    std::vector<Vec3> sides;
    for (const ViewPreset p : {ViewPreset::Left, ViewPreset::Right, ViewPreset::Front, ViewPreset::Back}) {
        camera.applyPreset(p);
        sides.push_back(camera.towardsViewer());
    }
    QCOMPARE(sides[0], (Vec3{0, 1, 0}));
    QCOMPARE(sides[1], (Vec3{0, -1, 0}));
    QCOMPARE(sides[2], (Vec3{1, 0, 0}));
    QCOMPARE(sides[3], (Vec3{-1, 0, 0}));
    // "Bottom" and "View Sole" look from the same side, a half turn apart on screen.
    camera.applyPreset(ViewPreset::Bottom);
    const Vec3 bottomRight = camera.right(), bottomUp = camera.up(), bottomView = camera.towardsViewer();
    // From the table: Bottom has right (1,0,0) and up (0,-1,0), while Sole has (-1,0,0) and
    // (0,1,0); both look along (0,0,-1).
    camera.applyPreset(ViewPreset::Sole);
    QCOMPARE(camera.towardsViewer(), bottomView);
    QCOMPARE(camera.right(), -1.0 * bottomRight);
    QCOMPARE(camera.up(), -1.0 * bottomUp);
}

void TestCamera::fitShowsTheWholeModel_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("wide") << 800 << 300;
    QTest::newRow("tall") << 300 << 800;
    QTest::newRow("square") << 500 << 500;
}

// Runs wide, tall and square viewports through four presets. After each fit, every vertex must
// fall inside the pixel area and the picture must fill more than 85% of its width or height,
// centred on the bounds' centre.
void TestCamera::fitShowsTheWholeModel()
{
    QFETCH(int, width);
    QFETCH(int, height);
    const Mesh foot = fx::footLikeMesh(30, 12);
    const Bounds b = foot.bounds();
    Camera camera;
    camera.setViewport(width, height);
    for (const ViewPreset p : {ViewPreset::Top, ViewPreset::Left, ViewPreset::Front, ViewPreset::Sole}) {
        camera.applyPreset(p);
        camera.fit(b);
        double lowX = 1e9, highX = -1e9, lowY = 1e9, highY = -1e9;
        for (const Vec3 &v : foot.positions) {
            const PixelPoint px = camera.toPixel(v);
            lowX = std::min(lowX, px.x);
            highX = std::max(highX, px.x);
            lowY = std::min(lowY, px.y);
            highY = std::max(highY, px.y);
        }
        QVERIFY(lowX >= 0 && highX <= width && lowY >= 0 && highY <= height);
        // Framed, not lost in a corner: the model fills a good part of one side.
        QVERIFY(highX - lowX > 0.85 * width || highY - lowY > 0.85 * height);
        QVERIFY(near(camera.visibleCentre(), b.centre()));
    }
    // Default-constructed Bounds still leave a usable view: it is centred on the origin with a
    // positive view height.
    camera.fit(Bounds{});
    QCOMPARE(camera.visibleCentre(), (Vec3{0, 0, 0}));
    QVERIFY(camera.viewHeight() > 0);
}

// zoom(factor, point) divides the view height by the factor and keeps the point at the same pixel.
// With factor 3 the height becomes height / 3.
void TestCamera::zoomKeepsThePointInPlace()
{
    Camera camera;
    camera.setViewport(640, 480);
    camera.applyPreset(ViewPreset::Front);
    camera.fit(Bounds{{0, 0, 0}, {260, 100, 80}, false});
    const Vec3 point{200, 30, 60};
    const PixelPoint before = camera.toPixel(point);
    const double height = camera.viewHeight();
    camera.zoom(3, point);
    const PixelPoint after = camera.toPixel(point);
    QVERIFY(std::abs(after.x - before.x) < 1e-9 && std::abs(after.y - before.y) < 1e-9);
    QVERIFY(std::abs(camera.viewHeight() - height / 3) < 1e-12);
    // Magnified about the point: another point moves three times as far from it.
    const Vec3 other{100, 30, 20};
    // Zooming out by 1/3 returns to the fitted height, and zooming in by 3 gives the zoomed height
    // again. The other point's offset from the fixed point must therefore triple between o1 and
    // o3.
    camera.zoom(1.0 / 3, point);
    const PixelPoint o1 = camera.toPixel(other);
    camera.zoom(3, point);
    const PixelPoint o3 = camera.toPixel(other);
    QVERIFY(std::abs((o3.x - after.x) - 3 * (o1.x - after.x)) < 1e-6);
    // A zero or NaN factor must leave the view as it was, still at height / 3.
    camera.zoom(0, point);
    camera.zoom(std::nan(""), point);
    QVERIFY(std::abs(camera.viewHeight() - height / 3) < 1e-12);
}

// Works in the Top view, which the camera shows before any preset is applied. The fit centres the
// view on the origin.
void TestCamera::screenZoomAndVisibleRange()
{
    Camera camera;
    camera.setViewport(200, 100);
    camera.fit(Bounds{{-10, -10, -10}, {10, 10, 10}, false});
    // The factor viewHeight / 50 sets the height to exactly 50. The viewport is 200 x 100 pixels,
    // so the view is 100 wide, and the ranges come out as x from -50 to 50 and y from -25 to 25.
    camera.zoom(camera.viewHeight() / 50, camera.visibleCentre()); // 50 units high
    QVERIFY(std::abs(camera.viewHeight() - 50) < 1e-12);
    // Top view, 200 x 100 pixels: 100 units across x, 50 along y.
    QVERIFY(std::abs(camera.visibleRange(Axis::X).low + 50) < 1e-9);
    QVERIFY(std::abs(camera.visibleRange(Axis::X).high - 50) < 1e-9);
    QVERIFY(std::abs(camera.visibleRange(Axis::Y).high - 25) < 1e-9);
    // In Right the screen up column is (0,0,1) and right stays (1,0,0), so the ±25 moves to z
    // while x keeps ±50.
    camera.applyPreset(ViewPreset::Right); // y now runs into the screen, z up
    QVERIFY(std::abs(camera.visibleRange(Axis::Z).high - 25) < 1e-9);
    QVERIFY(std::abs(camera.visibleRange(Axis::X).high - 50) < 1e-9);
    // `ViewBottom` twice zooms twice about the visible centre.
    camera.zoom(2, {30, 0, 0});
    const Vec3 centre = camera.visibleCentre();
    const Vec3 fromRanges{camera.visibleRange(Axis::X).centre(), camera.visibleRange(Axis::Y).centre(),
                          camera.visibleRange(Axis::Z).centre()};
    QVERIFY(near(centre, fromRanges));
    const double height = camera.viewHeight();
    // Two screen zooms shrink the height by 2.25, which is 1.5 per step, about the visible centre,
    // and leave that centre in place.
    camera.zoomScreen();
    camera.zoomScreen();
    QVERIFY(std::abs(camera.viewHeight() - height / 2.25) < 1e-12);
    QVERIFY(near(camera.visibleCentre(), centre));
}

// The viewport is 400 x 200 pixels. The rectangle from (100,50) to (300,150) is 200 x 100, the
// same 2:1 shape, so after the zoom its corner points must land exactly on pixels (0,0) and
// (400,200).
void TestCamera::zoomToRectangle()
{
    Camera camera;
    camera.setViewport(400, 200);
    camera.fit(Bounds{{0, 0, 0}, {100, 100, 10}, false});
    const Vec3 a = camera.rayThroughPixel(100, 50).origin;
    const Vec3 b = camera.rayThroughPixel(300, 150).origin;
    // The corners are given bottom-right first, so the order of the two corners must not matter.
    camera.zoomToRectangle({300, 150}, {100, 50});
    // The rectangle had the view's own shape, so its corners reach the corners.
    const PixelPoint pa = camera.toPixel(a), pb = camera.toPixel(b);
    QVERIFY(std::abs(pa.x) < 1e-9 && std::abs(pa.y) < 1e-9);
    QVERIFY(std::abs(pb.x - 400) < 1e-9 && std::abs(pb.y - 200) < 1e-9);
    const double height = camera.viewHeight();
    // A rectangle of zero width must be ignored, and the height must stay unchanged.
    camera.zoomToRectangle({10, 10}, {10, 90}); // no width
    QCOMPARE(camera.viewHeight(), height);
}

// Three rows resize an unzoomed view. The last row first zooms by 1.5, and for it the test checks
// only the height and the clip-space agreement, not that the corners stay in sight.
void TestCamera::resizeRefitsWhatTheViewShowed_data()
{
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::addColumn<double>("zoom");
    QTest::newRow("wider and lower") << QSize(545, 430) << QSize(641, 300) << 1.0;
    QTest::newRow("larger") << QSize(545, 430) << QSize(700, 600) << 1.0;
    QTest::newRow("narrow and tall") << QSize(545, 430) << QSize(200, 641) << 1.0;
    QTest::newRow("zoomed, then narrower") << QSize(545, 430) << QSize(300, 430) << 1.5;
}

// A foot 270 long and 100 wide, seen from the top: after any resize the
// part the view was framed or zoomed to show is whole in sight, and fills
// the new view's width or height as a fresh fit would.
void TestCamera::resizeRefitsWhatTheViewShowed()
{
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QFETCH(double, zoom);
    const Bounds foot{{-135, -50, 0}, {135, 50, 40}, false};
    Camera camera;
    camera.setViewport(from.width(), from.height());
    camera.fit(foot);
    camera.zoom(zoom, foot.centre());
    // Resizing after the fit and zoom must give the same view height as fitting a fresh camera to
    // the new size and zooming by the same factor.
    camera.setViewport(to.width(), to.height());

    Camera fresh;
    fresh.setViewport(to.width(), to.height());
    fresh.fit(foot);
    fresh.zoom(zoom, foot.centre());
    QVERIFY2(std::abs(camera.viewHeight() - fresh.viewHeight()) < 1e-9,
             qPrintable(QStringLiteral("%1 against %2").arg(camera.viewHeight()).arg(fresh.viewHeight())));
    // Unzoomed, every corner lands inside the view; the clip space agrees.
    const std::array<double, 16> m = camera.viewProjection(foot);
    for (int k = 0; k < 8; ++k) {
        const Vec3 corner{k & 1 ? foot.max.x : foot.min.x, k & 2 ? foot.max.y : foot.min.y,
                          k & 4 ? foot.max.z : foot.min.z};
        const PixelPoint px = camera.toPixel(corner);
        // Reads the first row of the 4x4 matrix stored by columns, giving clip x. (clipX + 1) / 2
        // * width must equal the pixel x from toPixel.
        const double clipX = m[0] * corner.x + m[4] * corner.y + m[8] * corner.z + m[12];
        QVERIFY(std::abs((clipX + 1) / 2 * to.width() - px.x) < 1e-9);
        if (zoom == 1.0)
            QVERIFY2(px.x >= 0 && px.x <= to.width() && px.y >= 0 && px.y <= to.height(),
                     qPrintable(QStringLiteral("%1 %2").arg(px.x).arg(px.y)));
    }
    // The picture keeps its proportions: a unit across is as many pixels as a unit up.
    const PixelPoint o = camera.toPixel({0, 0, 0}), x = camera.toPixel({10, 0, 0}), y = camera.toPixel({0, 10, 0});
    // Pixel y grows downwards, so the upward offset on screen is o.y - y.y.
    QVERIFY(std::abs((x.x - o.x) - (o.y - y.y)) < 1e-9);
    // A pick after the resize meets the point drawn under the pixel.
    const Vec3 target{100, -30, 40};
    const PixelPoint at = camera.toPixel(target);
    // The target (100,-30,40) lies on the top face, z = 40, of a box with the foot's bounds. A
    // top-view ray through its pixel must hit that face first.
    const auto hit = pickNearest(sh::box(foot.min, foot.max), camera.rayThroughPixel(at.x, at.y));
    QVERIFY(hit);
    QVERIFY2(near(hit->point, target, 1e-6), qPrintable(show(hit->point)));
}

// Across four presets, a ray through the pixel of a point must run along -towardsViewer, the same
// direction for every pixel, and pass through the point.
void TestCamera::rayAndPixelAgree()
{
    Camera camera;
    camera.setViewport(640, 480);
    camera.fit(Bounds{{0, 0, 0}, {260, 100, 80}, false});
    for (const ViewPreset p : {ViewPreset::Top, ViewPreset::Back, ViewPreset::Left, ViewPreset::Bottom}) {
        camera.applyPreset(p);
        const Vec3 point{37, 81, 12};
        const PixelPoint px = camera.toPixel(point);
        const Ray ray = camera.rayThroughPixel(px.x, px.y);
        QCOMPARE(ray.direction, -1.0 * camera.towardsViewer());
        // The point lies on the ray's line.
        const Vec3 d = point - ray.origin;
        // t is the projection of d on the direction. ray.at(t) gives the point back only if the
        // point lies on the ray's line and the direction is of unit length.
        const double t = d.x * ray.direction.x + d.y * ray.direction.y + d.z * ray.direction.z;
        QVERIFY2(near(ray.at(t), point, 1e-9), qPrintable(show(ray.at(t))));
    }
    // In Top view, pixel y counts downwards while scene y grows upwards on screen, and pixel x and
    // scene x both grow to the right.
    camera.applyPreset(ViewPreset::Top);
    // Pixels count from the top left: a higher y on screen is a larger scene y.
    QVERIFY(camera.rayThroughPixel(320, 10).origin.y > camera.rayThroughPixel(320, 400).origin.y);
    QVERIFY(camera.rayThroughPixel(600, 240).origin.x > camera.rayThroughPixel(10, 240).origin.x);
}

void TestCamera::viewProjectionMatchesThePixels()
{
    Camera camera;
    camera.setViewport(300, 200);
    const Bounds b{{0, 0, 0}, {260, 100, 80}, false};
    camera.applyPreset(ViewPreset::Left);
    camera.fit(b);
    // Column-major: clip x, y and z come from the rows m[0..12], m[1..13] and m[2..14] with the
    // translation last. Clip y is flipped against pixel y, as (1 - c.y) / 2 * 200 shows.
    const std::array<double, 16> m = camera.viewProjection(b);
    auto clip = [&](const Vec3 &p) {
        return Vec3{m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                    m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    };
    for (const Vec3 &p : {Vec3{10, 20, 30}, Vec3{250, 90, 5}, Vec3{130, 50, 40}}) {
        const PixelPoint px = camera.toPixel(p);
        const Vec3 c = clip(p);
        QVERIFY(std::abs((c.x + 1) / 2 * 300 - px.x) < 1e-9);
        QVERIFY(std::abs((1 - c.y) / 2 * 200 - px.y) < 1e-9);
        // For points inside the bounds given to viewProjection, depth must stay strictly within
        // the clip range.
        QVERIFY(c.z > -1 && c.z < 1);
    }
    // Nearer the viewer (the Left view looks from +y) is nearer -1.
    QVERIFY(clip({130, 100, 40}).z < clip({130, 0, 40}).z);
}

// Each grid plane is paired with the axis it is perpendicular to: End is perpendicular to y, Side
// to x and Plan to z.
void TestCamera::gridPlanes_data()
{
    QTest::addColumn<GridPlane>("plane");
    QTest::addColumn<Vec3>("axis");
    QTest::newRow("Grid End: XZ") << GridPlane::End << Vec3{0, 1, 0};
    QTest::newRow("Grid Side: YZ") << GridPlane::Side << Vec3{1, 0, 0};
    QTest::newRow("Grid Plan: XY") << GridPlane::Plan << Vec3{0, 0, 1};
}

void TestCamera::gridPlanes()
{
    QFETCH(GridPlane, plane);
    QFETCH(Vec3, axis);
    SceneGrid grid;
    GridWindowState window;
    // A move and a turn are made first, so that placeInPlane can be seen to reset the grid's frame
    // to the origin.
    window.press(GridButton::MoveUp, grid, plane);
    window.press(GridButton::TurnLeft, grid, GridPlane::Side);
    grid.placeInPlane(plane); // discards the move and the turn
    QCOMPARE(grid.frame().position(), (Vec3{0, 0, 0}));
    QCOMPARE(gridTurnAxis(plane), axis);
    const Vec3 n = grid.normal();
    QVERIFY(near(Vec3{std::abs(n.x), std::abs(n.y), std::abs(n.z)}, axis));
    const auto lines = grid.lines();
    // The grid has 2k + 1 lines in each of two directions, where k is kLinesEachSide. Every end
    // point has a zero component along the plane's axis.
    QCOMPARE(lines.size(), std::size_t(2 * (2 * SceneGrid::kLinesEachSide + 1)));
    for (const auto &[a, b] : lines) {
        QCOMPARE(a.x * axis.x + a.y * axis.y + a.z * axis.z, 0.0);
        QCOMPARE(b.x * axis.x + b.y * axis.y + b.z * axis.z, 0.0);
    }
    // Turning about the plane's own axis keeps the grid in its plane.
    window.press(GridButton::TurnRight, grid, plane);
    for (const auto &[a, b] : grid.lines())
        QVERIFY(std::abs(a.x * axis.x + a.y * axis.y + a.z * axis.z) < 1e-9);
}

void TestCamera::gridWindow()
{
    SceneGrid grid;
    QVERIFY(!grid.visible());
    grid.placeInPlane(GridPlane::Plan);
    GridWindowState window;
    // The step starts at 20. Steps of 5 then give two MoveLeft presses for x = -10, one MoveUp for
    // y = +5, and two MoveOut presses less one MoveIn for z = +5.
    QCOMPARE(window.step(), 20.0);
    window.chooseStep(5);
    window.press(GridButton::MoveLeft, grid, GridPlane::Plan);
    QCOMPARE(grid.frame().position(), (Vec3{-5, 0, 0}));
    window.press(GridButton::MoveLeft, grid, GridPlane::Plan);
    window.press(GridButton::MoveUp, grid, GridPlane::Plan);
    window.press(GridButton::MoveOut, grid, GridPlane::Plan);
    window.press(GridButton::MoveOut, grid, GridPlane::Plan);
    window.press(GridButton::MoveIn, grid, GridPlane::Plan);
    QCOMPARE(grid.frame().position(), (Vec3{-10, 5, 5}));
    // A step the window offers no button for is ignored, and the earlier step of 5 stays.
    window.chooseStep(3); // no such button
    QCOMPARE(window.step(), 5.0);
    // "Right" under "Rotate" turns by -5 degrees about z, through the origin.
    window.press(GridButton::TurnRight, grid, GridPlane::Plan);
    // 57.29577951 is degrees per radian, so a is -5 degrees in radians. The expected position is
    // (-10,5) rotated by a about z, with z left at 5.
    const double a = -5 / 57.29577951;
    QVERIFY(near(grid.frame().axis(Axis::X), {std::cos(a), std::sin(a), 0}, 1e-12));
    QVERIFY(near(grid.frame().position(), {-10 * std::cos(a) - 5 * std::sin(a), -10 * std::sin(a) + 5 * std::cos(a), 5},
                 1e-12));
    // TurnLeft with the same step must undo TurnRight, up to rounding.
    window.press(GridButton::TurnLeft, grid, GridPlane::Plan);
    QVERIFY(near(grid.frame().position(), {-10, 5, 5}, 1e-12));
}

// In the fitted Top view, a ray through the pixel of (10,10,20) crosses both the top and the
// bottom of the box, and the pick must return the top. From View Sole, the same kind of ray must
// return the bottom at z = 0.
void TestCamera::pickNearestFromEitherSide()
{
    Model model;
    model.objects.push_back(sh::box({0, 0, 0}, {40, 30, 20}));
    Camera camera;
    camera.setViewport(400, 400);
    camera.fit(model.bounds());
    const PixelPoint over = camera.toPixel({10, 10, 20});
    std::optional<PickHit> hit = pickNearest(model, camera.rayThroughPixel(over.x, over.y));
    QVERIFY(hit);
    QVERIFY2(near(hit->point, {10, 10, 20}, 1e-9), qPrintable(show(hit->point))); // the top, not the bottom
    camera.applyPreset(ViewPreset::Sole);
    const PixelPoint under = camera.toPixel({10, 10, 0});
    hit = pickNearest(model, camera.rayThroughPixel(under.x, under.y));
    QVERIFY(hit);
    QVERIFY(near(hit->point, {10, 10, 0}, 1e-9));
    // A lone triangle facing away from the viewer is still hit.
    Mesh away;
    away.positions = {{0, 0, 0}, {0, 10, 0}, {10, 0, 0}}; // faces -z
    away.triangles = {{0, 1, 2}};
    // The unit direction runs from z = 50 down to the triangle at z = 0, so t is exactly 50.
    // Facing away from the ray must not hide the triangle.
    hit = pickNearest(away, Ray{{2, 2, 50}, {0, 0, -1}});
    QVERIFY(hit);
    QVERIFY(near(hit->point, {2, 2, 0}));
    QCOMPARE(hit->t, 50.0);
}

// Each of these rays must come back empty: one passes beside the box, one runs along the line x =
// y = 0 that never crosses it, two target an empty mesh and an empty model, and one has a zero
// direction.
void TestCamera::aMissIsAMiss()
{
    const Mesh box = sh::box({10, 10, 10}, {20, 20, 20});
    QVERIFY(!pickNearest(box, Ray{{25, 15, 100}, {0, 0, -1}}));
    QVERIFY(!pickNearest(box, Ray{{0, 0, 0}, {0, 0, -1}})); // the origin is not a hit
    QVERIFY(!pickNearest(Mesh{}, Ray{{15, 15, 100}, {0, 0, -1}}));
    QVERIFY(!pickNearest(Model{}, Ray{{15, 15, 100}, {0, 0, -1}}));
    QVERIFY(!pickNearest(box, Ray{{15, 15, 100}, {0, 0, 0}}));
    // The box is seen whole by an orthographic viewer, also from inside it.
    const std::optional<PickHit> inside = pickNearest(box, Ray{{15, 15, 15}, {0, 0, -1}});
    QVERIFY(inside);
    QCOMPARE(inside->point.z, 20.0);
}

// Picks the highest vertex from a fitted Top view. The hit must land on that vertex within 1e-6,
// and the triangle it reports must use the vertex.
void TestCamera::pickOnALargeScan()
{
    // Enough triangles that the search is split over every core.
    const Mesh foot = fx::footLikeMesh(600, 500);
    QVERIFY(foot.triangles.size() > 500000);
    Camera camera;
    camera.setViewport(800, 600);
    camera.fit(foot.bounds());
    // The highest vertex is what a top view sees at its pixel.
    std::size_t top = 0;
    for (std::size_t i = 0; i < foot.positions.size(); ++i)
        if (foot.positions[i].z > foot.positions[top].z)
            top = i;
    const PixelPoint px = camera.toPixel(foot.positions[top]);
    const std::optional<PickHit> hit = pickNearest(foot, camera.rayThroughPixel(px.x, px.y));
    QVERIFY(hit);
    QVERIFY2(near(hit->point, foot.positions[top], 1e-6), qPrintable(show(hit->point)));
    const Triangle &t = foot.triangles[hit->triangle];
    QVERIFY(t[0] == top || t[1] == top || t[2] == top);
}

// The two boxes are stacked along z. From above, the hit must come from object index 1 at z = 30;
// from below, from object index 0 at z = 0. hit->object is the index into model.objects.
void TestCamera::pickAcrossObjects()
{
    Model model;
    model.objects.push_back(sh::box({0, 0, 0}, {10, 10, 10}));
    model.objects.push_back(sh::box({0, 0, 20}, {10, 10, 30})); // above the first
    std::optional<PickHit> hit = pickNearest(model, Ray{{5, 5, 100}, {0, 0, -1}});
    QVERIFY(hit);
    QCOMPARE(hit->object, std::size_t(1));
    QCOMPARE(hit->point.z, 30.0);
    hit = pickNearest(model, Ray{{5, 5, -100}, {0, 0, 1}});
    QVERIFY(hit);
    QCOMPARE(hit->object, std::size_t(0));
    QCOMPARE(hit->point.z, 0.0);
}

// Runs the slots under a non-GUI application object. The camera, grid and picking tests need no
// windows.
QTEST_GUILESS_MAIN(TestCamera)
#include "tst_camera.moc"
