// The view's 2D editing tools on the mesh core: the rectangle selection that
// Delete removes and the outline cut, on a level grid with known answers.
#include "camera.h"
#include "screen_selection.h"
#include "shape_fixtures.h"

#include <QtTest>

#include <cmath>

using namespace mesh;
namespace sh = mesh::shapes;

Q_DECLARE_METATYPE(mesh::ViewPreset)
Q_DECLARE_METATYPE(mesh::OutlineTurn)

namespace {

constexpr int kGrid = 10; // 10 x 10 unit squares, 200 triangles

// The grid framed whole in a square view, as the view shows it after "Reset".
Camera cameraOn(const Mesh &mesh, ViewPreset preset = ViewPreset::Top)
{
    Camera camera;
    camera.setViewport(400, 400);
    camera.applyPreset(preset);
    camera.fit(mesh.bounds());
    return camera;
}

std::vector<PixelPoint> onScreen(const Camera &camera, const QList<QPointF> &scenePoints)
{
    std::vector<PixelPoint> pixels;
    for (const QPointF &p : scenePoints)
        pixels.push_back(camera.toPixel({p.x(), p.y(), 0}));
    return pixels;
}

// The shapes of the outline rows, as the test knows them in the scene's XY plane.
bool insideShape(const QString &shape, double x, double y)
{
    if (shape == QLatin1String("square"))
        return x > 2.5 && x < 5.5 && y > 2.5 && y < 5.5;
    if (shape == QLatin1String("L"))
        return (x > 2.5 && x < 7.5 && y > 2.5 && y < 4.5) || (x > 2.5 && x < 4.5 && y > 2.5 && y < 7.5);
    if (shape == QLatin1String("circle"))
        return std::hypot(x - 5, y - 5) < 3.2;
    return false;
}

QList<QPointF> circle(bool clockwiseSeenFromAbove)
{
    QList<QPointF> points;
    for (int k = 0; k < 720; ++k) {
        const double a = (clockwiseSeenFromAbove ? -1 : 1) * k * M_PI / 360;
        points << QPointF(5 + 3.2 * std::cos(a), 5 + 3.2 * std::sin(a));
    }
    return points;
}

QList<QPointF> reversed(QList<QPointF> points)
{
    std::reverse(points.begin(), points.end());
    return points;
}

} // namespace

class TestScreenSelection : public QObject
{
    Q_OBJECT

private slots:
    void rectangleTakesTheTrianglesWhoseCentresLieInside_data()
    {
        QTest::addColumn<ViewPreset>("preset");
        QTest::addColumn<QRectF>("sceneRect");
        QTest::addColumn<bool>("swapCorners");
        QTest::addColumn<int>("expected");
        const QRectF middle(QPointF(2.5, 2.5), QPointF(5.5, 5.5));
        QTest::newRow("middle") << ViewPreset::Top << middle << false << 18;
        QTest::newRow("corners the other way") << ViewPreset::Top << middle << true << 18;
        QTest::newRow("seen from the sole") << ViewPreset::Sole << middle << false << 18;
        QTest::newRow("seen from below") << ViewPreset::Bottom << middle << true << 18;
        // Only the lower right half of square (0, 0): its centre is at (0.67, 0.33).
        QTest::newRow("one triangle") << ViewPreset::Top << QRectF(QPointF(0.5, 0.1), QPointF(0.9, 0.5)) << false << 1;
        QTest::newRow("beside the grid") << ViewPreset::Top << QRectF(QPointF(11, 0), QPointF(12, 10)) << false << 0;
        QTest::newRow("all of it") << ViewPreset::Top << QRectF(QPointF(-1, -1), QPointF(11, 11)) << false << 200;
    }
    void rectangleTakesTheTrianglesWhoseCentresLieInside()
    {
        QFETCH(ViewPreset, preset);
        QFETCH(QRectF, sceneRect);
        QFETCH(bool, swapCorners);
        QFETCH(int, expected);
        const Mesh grid = sh::flatGrid(kGrid);
        const Camera camera = cameraOn(grid, preset);
        PixelPoint a = camera.toPixel({sceneRect.left(), sceneRect.top(), 0});
        PixelPoint b = camera.toPixel({sceneRect.right(), sceneRect.bottom(), 0});
        if (swapCorners)
            std::swap(a, b);
        const TriangleSelection chosen = selectInRectangle(grid, camera, a, b);
        QCOMPARE(chosen.size(), grid.triangles.size());
        QCOMPARE(int(selectedCount(chosen)), expected);
        for (std::size_t t = 0; t < grid.triangles.size(); ++t) {
            const Vec3 c = sh::triangleCentre(grid, grid.triangles[t]);
            QCOMPARE(bool(chosen[t]), sceneRect.contains(c.x, c.y));
        }
    }

    // A rectangle takes what lies under it at every depth: both layers go.
    void selectionGoesThroughTheScan()
    {
        Mesh layers = sh::flatGrid(kGrid, 0);
        const Mesh lower = sh::flatGrid(kGrid, -5);
        const auto offset = static_cast<std::uint32_t>(layers.positions.size());
        layers.positions.insert(layers.positions.end(), lower.positions.begin(), lower.positions.end());
        for (Triangle t : lower.triangles)
            layers.triangles.push_back({t[0] + offset, t[1] + offset, t[2] + offset});
        const Camera camera = cameraOn(layers);
        const TriangleSelection chosen =
            selectInRectangle(layers, camera, camera.toPixel({2.5, 2.5, 0}), camera.toPixel({5.5, 5.5, 0}));
        QCOMPARE(selectedCount(chosen), std::size_t(36));
        for (std::size_t t = 0; t < 200; ++t)
            QCOMPARE(chosen[t + 200], chosen[t]); // the triangle under it goes too
    }

    void outlineTurn_data()
    {
        QTest::addColumn<QList<QPointF>>("pixels");
        QTest::addColumn<OutlineTurn>("turn");
        // Pixels count downwards: along the top, then down the right side is clockwise.
        const QList<QPointF> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        QTest::newRow("clockwise") << square << OutlineTurn::Clockwise;
        QTest::newRow("anti-clockwise") << reversed(square) << OutlineTurn::AntiClockwise;
        QTest::newRow("a line drawn back on itself")
            << QList<QPointF>{{0, 0}, {10, 10}, {20, 20}, {10, 10}} << OutlineTurn::None;
        QTest::newRow("two points") << QList<QPointF>{{0, 0}, {10, 0}} << OutlineTurn::None;
        QTest::newRow("nothing") << QList<QPointF>{} << OutlineTurn::None;
    }
    void outlineTurn()
    {
        QFETCH(QList<QPointF>, pixels);
        QFETCH(OutlineTurn, turn);
        std::vector<PixelPoint> outline;
        for (const QPointF &p : pixels)
            outline.push_back({p.x(), p.y()});
        QCOMPARE(mesh::outlineTurn(outline), turn);
    }

    // Drawn clockwise on the screen, an outline removes what lies inside it;
    // anti-clockwise, everything outside it. On the grid seen from the top,
    // the scene's y runs up the screen, so a scene outline listed clockwise
    // seen from above is clockwise on the screen too; seen from the sole
    // (x mirrored) the same points run the other way.
    void outlineCut_data()
    {
        QTest::addColumn<ViewPreset>("preset");
        QTest::addColumn<QList<QPointF>>("outline");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<bool>("removesInside");
        QTest::addColumn<int>("removed");
        const QList<QPointF> square{{2.5, 5.5}, {5.5, 5.5}, {5.5, 2.5}, {2.5, 2.5}};
        const QList<QPointF> ell{{2.5, 7.5}, {4.5, 7.5}, {4.5, 4.5}, {7.5, 4.5}, {7.5, 2.5}, {2.5, 2.5}};
        QTest::newRow("square, clockwise") << ViewPreset::Top << square << QStringLiteral("square") << true << 18;
        QTest::newRow("square, anti-clockwise")
            << ViewPreset::Top << reversed(square) << QStringLiteral("square") << false << 182;
        QTest::newRow("L, clockwise") << ViewPreset::Top << ell << QStringLiteral("L") << true << 32;
        QTest::newRow("L, anti-clockwise") << ViewPreset::Top << reversed(ell) << QStringLiteral("L") << false << 168;
        QTest::newRow("circle, clockwise") << ViewPreset::Top << circle(true) << QStringLiteral("circle") << true << -1;
        QTest::newRow("circle, anti-clockwise")
            << ViewPreset::Top << circle(false) << QStringLiteral("circle") << false << -1;
        QTest::newRow("square seen from the sole")
            << ViewPreset::Sole << square << QStringLiteral("square") << false << 182;
    }
    void outlineCut()
    {
        QFETCH(ViewPreset, preset);
        QFETCH(QList<QPointF>, outline);
        QFETCH(QString, shape);
        QFETCH(bool, removesInside);
        QFETCH(int, removed);
        Mesh grid = sh::flatGrid(kGrid);
        const Camera camera = cameraOn(grid, preset);
        const TriangleSelection chosen = outlineCutSelection(grid, camera, onScreen(camera, outline));
        int inside = 0;
        for (std::size_t t = 0; t < grid.triangles.size(); ++t) {
            const Vec3 c = sh::triangleCentre(grid, grid.triangles[t]);
            inside += insideShape(shape, c.x, c.y);
            QCOMPARE(bool(chosen[t]), insideShape(shape, c.x, c.y) == removesInside);
        }
        if (removed >= 0)
            QCOMPARE(int(selectedCount(chosen)), removed);
        QVERIFY(inside > 0 && inside < 200);

        // The cut leaves exactly the others, and only the vertices they use.
        QCOMPARE(removeTriangles(grid, chosen), RemoveOutcome::Removed);
        QCOMPARE(int(grid.triangles.size()), removesInside ? 200 - inside : inside);
        QVERIFY(grid.check().empty());
        for (const Triangle &t : grid.triangles) {
            const Vec3 c = sh::triangleCentre(grid, t);
            QCOMPARE(insideShape(shape, c.x, c.y), !removesInside);
        }
        std::vector<bool> used(grid.positions.size());
        for (const Triangle &t : grid.triangles)
            for (std::uint32_t v : t)
                used[v] = true;
        QVERIFY(std::all_of(used.begin(), used.end(), [](bool u) { return u; }));
    }

    void anOutlineWithoutAreaCutsNothing()
    {
        Mesh grid = sh::flatGrid(kGrid);
        const Camera camera = cameraOn(grid);
        const TriangleSelection chosen =
            outlineCutSelection(grid, camera, onScreen(camera, {{1, 1}, {9, 9}, {5, 5}, {1, 1}}));
        QCOMPARE(selectedCount(chosen), std::size_t(0));
        const Mesh before = grid;
        QCOMPARE(removeTriangles(grid, chosen), RemoveOutcome::NothingSelected);
        QCOMPARE(grid, before);
    }

    // Colours and texture coordinates go with their vertices; a removal of
    // nothing or of everything leaves the mesh as it was.
    void removalKeepsEachVertexWithItsAttributes()
    {
        Mesh grid = sh::flatGrid(2);
        for (const Vec3 &p : grid.positions) {
            grid.colours.push_back({std::uint8_t(p.x * 100), std::uint8_t(p.y * 100), 7, 255});
            grid.texCoords.push_back({p.x / 2, p.y / 2});
        }
        grid.texturePath = "photo.jpg";
        grid.creaseAngle = 40;
        const Mesh before = grid;

        QCOMPARE(removeTriangles(grid, TriangleSelection(8, 0)), RemoveOutcome::NothingSelected);
        QCOMPARE(removeTriangles(grid, TriangleSelection(3, 1)), RemoveOutcome::NothingSelected);
        QCOMPARE(removeTriangles(grid, TriangleSelection(8, 1)), RemoveOutcome::WouldLeaveNothing);
        QCOMPARE(grid, before);

        // Square (0, 0) goes: its corner at the origin is used by nothing else.
        TriangleSelection chosen(8, 0);
        chosen[0] = chosen[1] = 1;
        QCOMPARE(removeTriangles(grid, chosen), RemoveOutcome::Removed);
        QCOMPARE(grid.triangles.size(), std::size_t(6));
        QCOMPARE(grid.positions.size(), std::size_t(8));
        QVERIFY(grid.check().empty());
        QCOMPARE(grid.texturePath, before.texturePath);
        QCOMPARE(grid.creaseAngle, 40.0);
        for (std::size_t v = 0; v < grid.positions.size(); ++v) {
            const Vec3 &p = grid.positions[v];
            QVERIFY(!(p.x == 0 && p.y == 0));
            QCOMPARE(grid.colours[v], (Rgba{std::uint8_t(p.x * 100), std::uint8_t(p.y * 100), 7, 255}));
            QCOMPARE(grid.texCoords[v], (Vec2{p.x / 2, p.y / 2}));
        }
        for (std::size_t t = 0; t < grid.triangles.size(); ++t)
            for (int c = 0; c < 3; ++c)
                QCOMPARE(grid.positions[grid.triangles[t][c]],
                         before.positions[before.triangles[t + 2][c]]); // the others, in their order
    }
};

QTEST_APPLESS_MAIN(TestScreenSelection)
#include "tst_screen_selection.moc"
