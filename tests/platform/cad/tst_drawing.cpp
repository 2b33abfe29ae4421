/*
 * Checks the cad Drawing model without a window: handle order and erasing, case-insensitive lookup
 * in the layer, text-style, dimension-style and block tables, transforms through Similarity,
 * extents of each entity kind, block inserts with their cycle, depth and expansion limits,
 * exploding, and undo and redo through checkpoints. Most slots build a fresh Drawing, often filled
 * by cadfixtures::oneOfEach, call it directly, and compare the results with numbers worked out by
 * hand. Slots ending in _data give rows to the slot of the same name, which QtTest runs once per
 * row. The near helpers allow for the rounding error that rotations and square roots leave.
 */
#include "cadfixtures.h"
#include "drawing.h"

#include <QtTest>

using namespace cad;

namespace {

// True when both coordinates differ by no more than the tolerance, the bound included. The default
// of 1e-9 absorbs rounding from cosines and square roots while still catching any real
// misplacement.
bool near(QPointF a, QPointF b, double tolerance = 1e-9)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

// Compares rectangles by two opposite corners, so a wrong width or height shows up as a misplaced
// corner.
bool near(const QRectF &a, const QRectF &b, double tolerance = 1e-9)
{
    return near(a.topLeft(), b.topLeft(), tolerance) && near(a.bottomRight(), b.bottomRight(), tolerance);
}

// Formats a point for QVERIFY2 failure messages, so a failing check prints the coordinates it
// actually got rather than only false.
QString text(QPointF p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

} // namespace

// Each private slot is one test case, run by QtTest in the order declared; a slot with a _data
// twin is run once per row of that table.
class TestDrawing : public QObject
{
    Q_OBJECT

private slots:
    // On an empty drawing first() is 0, which stands for no handle. A real handle is positive, and
    // each added entity gets a larger handle than the one before it.
    void handlesFollowInsertionAndSurviveErasing()
    {
        Drawing d;
        QCOMPARE(d.count(), 0);
        QCOMPARE(d.first(), 0);
        const Handle a = d.addLine({0, 0}, {1, 1});
        const Handle b = d.addCircle({0, 0}, 1);
        const Handle c = d.addText({0, 0}, QStringLiteral("x"));
        QVERIFY(a > 0);
        QVERIFY(a < b && b < c);
        QCOMPARE(d.first(), a);
        QCOMPARE(d.next(a), b);
        QCOMPARE(d.next(c), 0);

        // The pane's clearing loop: erase, then ask for the one after it.
        QVERIFY(d.erase(b));
        // Erasing a handle that is already gone reports false and erases nothing else.
        QVERIFY(!d.erase(b));
        // next() accepts an erased handle and still returns the live handle after it. This is what
        // lets a loop erase the current entity and then step on from it.
        QCOMPARE(d.next(b), c);
        QCOMPARE(d.next(a), c);
        // entity() of an erased handle yields nullptr, so callers must check it before
        // dereferencing.
        QCOMPARE(d.entity(b), nullptr);
        const Handle e = d.addLine({0, 0}, {2, 2});
        QVERIFY(e > c); // never reused
        // handles() lists the live handles in ascending order, with the erased b left out.
        QCOMPARE(d.handles(), (QVector<Handle>{a, c, e}));
        // duplicate gives a fresh handle above every existing one and copies the geometry, which
        // is checked here through the points.
        const Handle copy = d.duplicate(a);
        QVERIFY(copy > e);
        QCOMPARE(d.entity(copy)->points, d.entity(a)->points);
    }

    void layersByNameAddedOnce()
    {
        Drawing d;
        // A new drawing already holds one layer. drawingOrder below shows that this layer has id
        // 1.
        QCOMPARE(d.layerCount(), 1);
        const int image = d.addLayer(QStringLiteral("Image"), 1);
        const int scale = d.addLayer(QStringLiteral("Scale"), 4);
        // Adding a name that is already present, in any letter case, returns the existing id and
        // ignores the new colour, so the count stays at 3.
        QCOMPARE(d.addLayer(QStringLiteral("Image"), 7), image);
        QCOMPARE(d.addLayer(QStringLiteral("IMAGE")), image);
        QCOMPARE(d.layerCount(), 3);
        QCOMPARE(d.layer(image)->colour, 1); // the existing layer as it was
        // layerId matches names in any case and returns 0 for a name no layer has.
        QCOMPARE(d.layerId(QStringLiteral("scale")), scale);
        QCOMPARE(d.layerId(QStringLiteral("Client")), 0);
        // setCurrentLayer takes a name and fails for an unknown one.
        QVERIFY(!d.setCurrentLayer(QStringLiteral("Client")));
        QVERIFY(d.setCurrentLayer(QStringLiteral("Scale")));
        QCOMPARE(d.currentLayer(), scale);
        // New entities go on the current layer.
        QCOMPARE(d.entity(d.addLine({0, 0}, {1, 0}))->layer, scale);

        // Back to front by order, ties in the order the layers were added.
        d.modifyLayer(image)->order = 3;
        // Giving image order 3 moves it ahead of the default layer and Scale, and those two keep
        // the order in which they were added.
        QCOMPARE(d.drawingOrder(), (QVector<int>{image, 1, scale}));
    }

    void namesAreFoundAfterTheTablesChange()
    {
        // Each table is looked in before it changes, so that what is kept of
        // it for finding names is in use.
        Drawing d;
        const int image = d.addLayer(QStringLiteral("Image"));
        const int scale = d.addLayer(QStringLiteral("Scale"));
        QCOMPARE(d.layerId(QStringLiteral("image")), image);
        // A rename through modifyLayer is seen by layerId at once: the new name is found in any
        // case and the old name gives 0.
        d.modifyLayer(image)->name = QStringLiteral("Photo");
        QCOMPARE(d.layerId(QStringLiteral("PHOTO")), image);
        QCOMPARE(d.layerId(QStringLiteral("Image")), 0);
        // Two layers of one name in any case: the first is found.
        d.modifyLayer(scale)->name = QStringLiteral("photo");
        // With Photo and photo both present, both lookup and addLayer return the lower id, image,
        // and addLayer adds no layer.
        QCOMPARE(d.layerId(QStringLiteral("Photo")), image);
        QCOMPARE(d.addLayer(QStringLiteral("pHoto")), image);
        QCOMPARE(d.layerCount(), 3);
        // A layer's values given whole, as a file gives them, take the case
        // of the name given.
        QCOMPARE(d.setLayer(Layer{QStringLiteral("PHOTO"), 2, 1, true, false}), image);
        // setLayer matched the existing layer and replaced its values, the name in its new case
        // and colour 2 included. The lower-case lookup still finds it.
        QCOMPARE(d.layer(image)->name, QStringLiteral("PHOTO"));
        QCOMPARE(d.layer(image)->colour, 2);
        QCOMPARE(d.layerId(QStringLiteral("photo")), image);
        // A default-constructed Layer has no name and is refused with 0.
        QCOMPARE(d.setLayer(Layer{}), 0);

        // The checkpoint opens an undo step that holds the tables as they are before the three
        // additions. One undo therefore removes all three, and their names stop resolving.
        d.checkpoint();
        const int client = d.addLayer(QStringLiteral("Client"));
        const int notes = d.setTextStyle(TextStyle{QStringLiteral("Notes"), QStringLiteral("Arial.Ttf"), 2});
        const int large = d.addDimStyle(QStringLiteral("Large"));
        QVERIFY(d.undo());
        QCOMPARE(d.layerId(QStringLiteral("Client")), 0);
        QCOMPARE(d.textStyleId(QStringLiteral("Notes")), 0);
        QCOMPARE(d.dimStyleId(QStringLiteral("Large")), 0);
        // Redo brings back the same ids, and the names resolve again in any case, with the text
        // style's font file as it was given.
        QVERIFY(d.redo());
        QCOMPARE(d.layerId(QStringLiteral("client")), client);
        QCOMPARE(d.textStyle(d.textStyleId(QStringLiteral("NOTES")))->fontFile, QStringLiteral("Arial.Ttf"));
        QCOMPARE(d.dimStyleId(QStringLiteral("large")), large);
        // Renamed text and dimension styles follow the same rule as layers: the new name is found,
        // the old name gives 0, and adding under the new name returns the existing id.
        d.modifyTextStyle(notes)->name = QStringLiteral("Labels");
        QCOMPARE(d.textStyleId(QStringLiteral("labels")), notes);
        d.modifyDimStyle(large)->name = QStringLiteral("Small");
        QCOMPARE(d.dimStyleId(QStringLiteral("Large")), 0);
        QCOMPARE(d.addDimStyle(QStringLiteral("small")), large);
    }

    void newestLineOnALayer()
    {
        Drawing d;
        const int scale = d.addLayer(QStringLiteral("Scale"), 4);
        const int client = d.addLayer(QStringLiteral("Client"));
        // A layer with no lines answers 0.
        QCOMPARE(d.newestLine(scale), 0);
        d.setCurrentLayer(scale);
        const Handle first = d.addLine({0, 0}, {3, 4});
        const Handle second = d.addLine({1, 1}, {2, 2});
        d.addCircle({0, 0}, 5); // not a line
        d.setCurrentLayer(client);
        d.addLine({9, 9}, {8, 8});
        // Only lines on the given layer count. The later circle on Scale and the line on Client
        // are passed over, so the answer is the second line.
        QCOMPARE(d.newestLine(scale), second);
        d.erase(second);
        // Once the newest line is erased, the search falls back to the earlier line on the same
        // layer.
        QCOMPARE(d.newestLine(scale), first);
        // lineEnds returns an optional QLineF whose p2 is the second point that was given.
        QCOMPARE(d.lineEnds(first)->p2(), QPointF(3, 4));
        // A handle that no entity has gives an empty optional.
        QVERIFY(!d.lineEnds(d.first() + 100));
        QCOMPARE(d.newestLine(d.addLayer(QStringLiteral("Empty"))), 0);
    }

    void transformsMoveKeyPoints_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("operation");
        QTest::addColumn<QPointF>("anchor");
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("size"); // radius, height or insert scale

        // operation 0: move by (5, -2); 1: turn 90 about (1, 1); 2: scale 2
        // about (1, 1); 3: mirror across the y axis.
        const int circle = int(Kind::Circle), text = int(Kind::Text), insert = int(Kind::Insert);
        // Moved by (5, -2), the centre (3, 3) becomes (8, 1), and the radius does not change.
        QTest::newRow("circle moved") << circle << 0 << QPointF(8, 1) << 0.0 << 2.0;
        // Turned 90 degrees about (1, 1), the offset (2, 2) becomes (-2, 2), which puts the centre
        // at (-1, 3).
        QTest::newRow("circle turned") << circle << 1 << QPointF(-1, 3) << 0.0 << 2.0;
        // Scaled by 2 about (1, 1), the offset (2, 2) doubles to (4, 4), giving (5, 5) and a size
        // of 4.
        QTest::newRow("circle scaled") << circle << 2 << QPointF(5, 5) << 0.0 << 4.0;
        // Mirrored across the y axis, x changes sign, so (3, 3) becomes (-3, 3).
        QTest::newRow("circle mirrored") << circle << 3 << QPointF(-3, 3) << 0.0 << 2.0;
        // Turned text moves as the circle does, and its angle goes from 30 to 120 degrees.
        QTest::newRow("text turned") << text << 1 << QPointF(-1, 3) << 120.0 << 2.0;
        QTest::newRow("text scaled") << text << 2 << QPointF(5, 5) << 30.0 << 4.0;
        // Mirrored, the text still reads left to right: 30 degrees becomes -30.
        QTest::newRow("text mirrored stays readable") << text << 3 << QPointF(-3, 3) << -30.0 << 2.0;
        // An insert turns and scales as text does.
        QTest::newRow("insert turned") << insert << 1 << QPointF(-1, 3) << 120.0 << 2.0;
        QTest::newRow("insert scaled") << insert << 2 << QPointF(5, 5) << 30.0 << 4.0;
        // A mirrored insert takes the direction 180 - 30 = 150 degrees and sets its mirrored flag,
        // where text keeps reading left to right instead.
        QTest::newRow("insert mirrored") << insert << 3 << QPointF(-3, 3) << 150.0 << 2.0;
    }

    void transformsMoveKeyPoints()
    {
        QFETCH(int, kind);
        QFETCH(int, operation);
        QFETCH(QPointF, anchor);
        QFETCH(double, angle);
        QFETCH(double, size);
        Drawing d;
        Block b;
        b.name = QStringLiteral("B");
        // Block B exists only so that the default case has something to insert.
        d.defineBlock(b);
        Handle h = 0;
        // Every entity starts at (3, 3) with size 2 and, where it has one, angle 30.
        switch (Kind(kind)) {
        case Kind::Circle: h = d.addCircle({3, 3}, 2); break;
        case Kind::Text:
            // Text takes its height from the drawing's default text height. It is set to 2 so that
            // every kind starts at size 2.
            d.setDefaultTextHeight(2);
            h = d.addText({3, 3}, QStringLiteral("Abc"), 30);
            break;
        // The default branch serves Kind::Insert, the only other kind in the table, placed at
        // scale 2 and angle 30.
        default: h = d.insertBlock(d.blockId(QStringLiteral("B")), {3, 3}, 2, 30); break;
        }
        // The array is indexed by the operation column. mirror takes two points on its axis, here
        // two points on the y axis.
        const Similarity ops[] = {Similarity::translation({5, -2}), Similarity::rotation({1, 1}, 90),
                                  Similarity::scaling({1, 1}, 2), Similarity::mirror({0, 0}, {0, 10})};
        QVERIFY(d.transform(h, ops[operation]));
        const Entity *e = d.entity(h);
        QVERIFY2(near(e->anchor(), anchor), qPrintable(text(e->anchor())));
        // Reads the field that holds the size for each kind: radius for a circle, height for text,
        // scale for an insert.
        const double got = Kind(kind) == Kind::Circle ? e->radius : Kind(kind) == Kind::Text ? e->height : e->scale;
        QCOMPARE(got, size);
        // A circle has no angle to check.
        if (Kind(kind) != Kind::Circle)
            QVERIFY2(std::abs(e->angle - angle) < 1e-9, qPrintable(QString::number(e->angle)));
        // Only the mirror, operation 3, may set mirrored on an insert.
        if (Kind(kind) == Kind::Insert)
            QCOMPARE(e->mirrored, operation == 3);
    }

    void similaritiesCompose()
    {
        const Similarity turn = Similarity::rotation({2, 0}, 90);
        const Similarity flip = Similarity::mirror({0, 1}, {4, 1});
        // then() composes the two, so that the result applies turn first and flip second. The loop
        // checks this against applying them one after the other.
        const Similarity both = turn.then(flip);
        for (const QPointF p : {QPointF(0, 0), QPointF(3, -7), QPointF(1.5, 2)})
            QVERIFY(near(both.map(p), flip.map(turn.map(p))));
        // A negative factor is accepted. (2, 1) lies 1 unit right of (1, 1); scaled by -2 it lands
        // 2 units left, at (-1, 1).
        QVERIFY(near(Similarity::scaling({1, 1}, -2).map({2, 1}), {-1, 1}));
    }

    void rasterScaledAboutTheOrigin()
    {
        Drawing d;
        // The last argument is pixels per drawing unit. At 480, an image 480 pixels tall is 1 unit
        // high and 640 / 480 units wide.
        const Handle r = d.addRasterImage(cadfixtures::texturedPhoto(640, 480), QString(), {0, 0}, 480);
        QVERIFY(near(d.entityExtents(*d.entity(r)), QRectF(0, 0, 640.0 / 480, 1)));
        // Scaling by 2 halves the pixels per unit to 240 and leaves the image at 640 by 480
        // pixels, so the box doubles.
        QVERIFY(d.scaleAbout(r, {0, 0}, 2));
        QCOMPARE(d.rasterScale(r), 240.0);
        QCOMPARE(d.rasterPixelSize(r), QSize(640, 480));
        QVERIFY(near(d.entityExtents(*d.entity(r)), QRectF(0, 0, 2 * 640.0 / 480, 2)));
        // An entity that is not a raster reports a scale of 0.
        QCOMPARE(d.rasterScale(d.addLine({0, 0}, {1, 1})), 0.0);
    }

    void extentsOfEveryKind_data()
    {
        // index picks one entity by its position in the handles that cadfixtures::oneOfEach
        // returns.
        QTest::addColumn<int>("index");
        QTest::addColumn<QRectF>("box");
        // These are the half-extents of an ellipse with semi-axes 6 and 2 turned 30 degrees. Each
        // combines both axes projected onto x or y.
        const double hw = std::hypot(6 * std::cos(M_PI / 6), 2 * std::sin(M_PI / 6));
        const double hh = std::hypot(6 * std::sin(M_PI / 6), 2 * std::cos(M_PI / 6));
        QTest::newRow("line") << 0 << QRectF(QPointF(1, 2), QPointF(30.5, 40.25));
        QTest::newRow("circle") << 1 << QRectF(QPointF(2.5, -12.5), QPointF(17.5, 2.5));
        QTest::newRow("ellipse") << 2 << QRectF(QPointF(-3 - hw, 4 - hh), QPointF(-3 + hw, 4 + hh));
        QTest::newRow("polyline") << 3 << QRectF(QPointF(0, 0), QPointF(10, 5));
        QTest::newRow("raster") << 8 << QRectF(QPointF(-20, -10), QPointF(-4, 2));
        // The block's line from (0, 0) to (2, 2) about its base (1, 1),
        // scaled 3 and turned 45: upright through (40, 40).
        const double reach = 3 * std::sqrt(2.0);
        // The line from (0, 0) to (2, 2) is 2√2 long; scaled 3 it is 6√2, so it reaches 3√2 either
        // side of its middle. Turned upright, it has no width.
        QTest::newRow("insert") << 9 << QRectF(QPointF(40, 40 - reach), QPointF(40, 40 + reach));
    }

    void extentsOfEveryKind()
    {
        QFETCH(int, index);
        QFETCH(QRectF, box);
        Drawing d;
        const QVector<Handle> made = cadfixtures::oneOfEach(d);
        // entityExtents takes the entity itself, not its handle.
        const QRectF got = d.entityExtents(*d.entity(made[index]));
        QVERIFY2(near(got, box, 1e-9), qPrintable(text(got.topLeft()) + text(got.bottomRight())));
    }

    void splineAndTextExtentsCoverTheirPoints()
    {
        Drawing d;
        const QVector<Handle> made = cadfixtures::oneOfEach(d);
        const QRectF spline = d.entityExtents(*d.entity(made[4]));
        // Each defining point of the spline lies in its box, with 1e-9 of slack for rounding at
        // the edges.
        for (const QPointF p : d.entity(made[4])->points)
            QVERIFY(spline.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(p));
        // Text reaches from below its baseline to above its height, to the right.
        d.setDefaultTextHeight(10);
        const Handle t = d.addText({0, 0}, QStringLiteral("ABCD"), 0);
        const QRectF box = d.entityExtents(*d.entity(t));
        // y grows upward, so top() is the lowest y. A top below 0 means the box reaches under the
        // baseline, a bottom above 10 means it clears the height, and four letters of height 10
        // reach past x = 20.
        QVERIFY(box.top() < 0 && box.bottom() > 10 && std::abs(box.left()) < 1e-9 && box.right() > 20);
        // extents() covers every entity, so it must contain the text's box.
        QVERIFY(d.extents().contains(box));
        // An empty drawing gives a null QRectF.
        QCOMPARE(Drawing().extents(), QRectF());
    }

    void insertExtentsAndExplode()
    {
        Drawing d;
        Block b;
        b.name = QStringLiteral("Pad");
        b.base = QPointF(1, 0);
        Entity line;
        line.kind = Kind::Line;
        line.points = {{1, 0}, {1, 2}};
        line.colour = kByLayer;
        Entity circle;
        circle.kind = Kind::Circle;
        circle.points = {{2, 0}};
        circle.radius = 1;
        circle.colour = 3;
        b.entities << line << circle;
        // The block's line has colour kByLayer and its circle an explicit colour 3. Both colours
        // are checked after exploding.
        const int id = d.defineBlock(b);
        const int client = d.addLayer(QStringLiteral("Client"), 1);
        d.setCurrentLayer(client);
        // Base (1, 0) to (10, 10), scale 2, turned 90: the line runs to
        // (6, 10), the circle of radius 2 sits at (10, 12).
        const Handle ins = d.insertBlock(id, {10, 10}, 2, 90);
        // modify returns a writable entity. The colour 5 set on the insert is what the block's
        // by-layer line takes on.
        d.modify(ins)->colour = 5;
        // The line runs from x 6 to 10 at y 10, and the circle of radius 2 about (10, 12) spans x
        // 8 to 12 and y 10 to 14. Their union is (6, 10) to (12, 14).
        QVERIFY(near(d.entityExtents(*d.entity(ins)), QRectF(QPointF(6, 10), QPointF(12, 14))));

        // Exploding removes the insert and returns one new entity for each of the block's
        // entities, in block order.
        const QVector<Handle> parts = d.explode(ins);
        QCOMPARE(parts.size(), 2);
        QCOMPARE(d.entity(ins), nullptr);
        const Entity *l = d.entity(parts[0]);
        // The block point (1, 0) minus the base (1, 0) is the origin, so the line starts at the
        // insertion point. (1, 2) gives the offset (0, 2), which doubles to (0, 4), turns to (-4,
        // 0) and lands at (6, 10).
        QVERIFY(near(l->points[0], {10, 10}));
        QVERIFY(near(l->points[1], {6, 10}));
        // The parts go on the insert's layer.
        QCOMPARE(l->layer, client);
        QCOMPARE(l->colour, 5); // by layer inside a block takes the insert's colour
        const Entity *c = d.entity(parts[1]);
        QVERIFY(near(c->anchor(), {10, 12}));
        QCOMPARE(c->radius, 2.0);
        QCOMPARE(c->colour, 3);
        // The parts get handles above the insert's handle.
        QVERIFY(parts[0] > ins);

        const Handle poly = d.addPolyline({{0, 0}, {1, 0}, {1, 1}}, true);
        // A closed polyline of three points gives three segments, the closing segment included.
        QCOMPARE(d.explode(poly).size(), 3);
        const Handle mtext = d.addMultiText({0, 0}, QStringLiteral("a\nb"));
        const QVector<Handle> lines = d.explode(mtext);
        // Multi-line text splits at the newline into one text per line, and each later line is
        // placed lower.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(d.entity(lines[1])->text, QStringLiteral("b"));
        QVERIFY(d.entity(lines[1])->anchor().y() < d.entity(lines[0])->anchor().y());
        const Handle circleAlone = d.addCircle({0, 0}, 1);
        // A circle does not explode: the result is empty and the circle remains.
        QVERIFY(d.explode(circleAlone).isEmpty());
        QVERIFY(d.entity(circleAlone));
        // An unknown block id gives handle 0.
        QCOMPARE(d.insertBlock(99, {0, 0}), 0);
    }

    void anInsertMeasuresAsItsParts_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("mirrored");
        QTest::newRow("placed") << 0.0 << 1.0 << false;
        QTest::newRow("scaled") << 0.0 << 2.5 << false;
        QTest::newRow("quarter turn") << 90.0 << 1.0 << false;
        QTest::newRow("half turn") << 180.0 << 1.0 << false;
        QTest::newRow("turned") << 30.0 << 0.5 << false;
        QTest::newRow("mirrored") << 0.0 << 1.0 << true;
        QTest::newRow("scale 0") << 0.0 << 0.0 << false;
        QTest::newRow("scale below 0") << 0.0 << -2.0 << false;
    }

    void anInsertMeasuresAsItsParts()
    {
        QFETCH(double, angle);
        QFETCH(double, scale);
        QFETCH(bool, mirrored);
        // A block of every kind, an insert among them, placed twice over so
        // the block's kept box is used as well as made.
        Drawing d;
        cadfixtures::oneOfEach(d);
        // The block has base (3, -2) and holds a copy of each fixture entity.
        Block all{QStringLiteral("All"), {3, -2}, {}};
        for (const Handle h : d.handles())
            all.entities << *d.entity(h);
        // The loose fixture entities are erased, so that the drawing holds only the inserts made
        // below.
        d.eraseAll();
        const int id = d.defineBlock(all);
        QVERIFY(id > 0);
        for (int i = 0; i < 2; ++i) {
            const Handle h = d.insertBlock(id, {10, 20}, scale, angle);
            d.modify(h)->mirrored = mirrored;
            const QRectF whole = d.entityExtents(*d.entity(h));
            QRectF parts;
            // The parts' boxes are united. QRectF's union ignores a null rectangle, so the empty
            // starting value adds nothing.
            for (const Handle part : d.explode(h))
                parts |= d.entityExtents(*d.entity(part));
            QVERIFY2(near(whole, parts, 1e-9), qPrintable(text(whole.topLeft()) + text(whole.bottomRight()) + " "
                                                          + text(parts.topLeft()) + text(parts.bottomRight())));
        }
    }

    void nestingStopsAtItsDepth()
    {
        // L1 a line; each L(n) a line and an insert of L(n-1), one unit up.
        Drawing d;
        Entity line;
        line.kind = Kind::Line;
        line.points = {{0, 0}, {1, 0}};
        int id = d.defineBlock(Block{QStringLiteral("L1"), {0, 0}, {line}});
        // Going to kMaxBlockDepth + 3 levels makes the chain run past the depth limit.
        for (int level = 2; level <= kMaxBlockDepth + 3; ++level) {
            Entity inner;
            inner.kind = Kind::Insert;
            inner.block = d.block(id)->name;
            // Each inner insert sits one unit above its parent's origin. The line reached k levels
            // down therefore lies at y = k, and the highest y shows how deep the measurement went.
            inner.points = {{0, 1}};
            id = d.defineBlock(Block{QStringLiteral("L%1").arg(level), {0, 0}, {line, inner}});
            QVERIFY(id > 0);
        }
        const Handle h = d.insertBlock(id, {0, 0});
        // The insert met kMaxBlockDepth deep is measured by its point alone.
        QCOMPARE(d.entityExtents(*d.entity(h)).bottom(), double(kMaxBlockDepth));
    }

    void aBlockThatReachesItselfIsRefused()
    {
        Drawing d;
        Entity line;
        line.kind = Kind::Line;
        line.points = {{0, 0}, {0, 1}};
        auto insertOf = [](const QString &name) {
            Entity e;
            e.kind = Kind::Insert;
            e.block = name;
            e.points = {{1, 0}};
            return e;
        };
        // A block that inserts itself is refused with 0 and is not stored.
        QCOMPARE(d.defineBlock(Block{QStringLiteral("Loop"), {0, 0}, {insertOf(QStringLiteral("Loop")), line}}), 0);
        QCOMPARE(d.blockCount(), 0);

        // A inserts B inserts C; C may not be made to insert A.
        const int c = d.defineBlock(Block{QStringLiteral("C"), {0, 0}, {line}});
        const int b = d.defineBlock(Block{QStringLiteral("B"), {0, 0}, {insertOf(QStringLiteral("C"))}});
        // The insert names "b" in lower case and still resolves to B, because block names match in
        // any case.
        const int a = d.defineBlock(Block{QStringLiteral("A"), {0, 0}, {insertOf(QStringLiteral("b"))}});
        QVERIFY(c > 0 && b > 0 && a > 0);
        const Handle top = d.insertBlock(a, {0, 0});
        const QRectF before = d.extents();
        // Redefining C under the name "c" would close the loop A, B, C, A. It is refused, C keeps
        // its one line, and the drawing's extents and its insert stay as they were.
        QCOMPARE(d.defineBlock(Block{QStringLiteral("c"), {0, 0}, {insertOf(QStringLiteral("A"))}}), 0);
        QCOMPARE(d.block(c)->entities.size(), 1);
        QCOMPARE(d.block(c)->entities[0].kind, Kind::Line);
        QCOMPARE(d.extents(), before);
        QVERIFY(d.entity(top));

        // A block of no name, or inserting a block that is not there, could
        // not be read back either.
        QCOMPARE(d.defineBlock(Block{QString(), {0, 0}, {line}}), 0);
        // Only A, B and C were stored, so the count is 3.
        QCOMPARE(d.defineBlock(Block{QStringLiteral("D"), {0, 0}, {insertOf(QStringLiteral("Gone"))}}), 0);
        QCOMPARE(d.blockCount(), 3);
    }

    void insertsPastTheLimitAreRefused()
    {
        // B1 of 16 lines, each B(n) of 16 inserts of B(n-1): an insert of B8
        // would expand to 16^8 entities, and measuring it would take hours.
        Drawing d;
        Entity line;
        line.kind = Kind::Line;
        line.points = {{0, 0}, {1, 1}};
        // Each level holds 16 copies of the one below. The inner inserts' x = level offsets move
        // the parts but do not change the counts.
        int id = d.defineBlock(Block{QStringLiteral("B1"), {0, 0}, QVector<Entity>(16, line)});
        for (int level = 2; level <= 8; ++level) {
            Entity inner;
            inner.kind = Kind::Insert;
            inner.block = d.block(id)->name;
            inner.points = {{double(level), 0}};
            id = d.defineBlock(Block{QStringLiteral("B%1").arg(level), {0, 0}, QVector<Entity>(16, inner)});
            QVERIFY(id > 0);
        }
        // The B8 insert is refused, nothing is added and the extents stay null.
        QCOMPARE(d.insertBlock(id, {0, 0}), 0);
        QCOMPARE(d.count(), 0);
        QCOMPARE(d.extents(), QRectF());

        // An insert of B5 expands to 1118481 entities, itself included; one
        // of B4 to 69905, so fourteen of them fit and the fifteenth does not.
        const int b4 = d.blockId(QStringLiteral("B4"));
        // A B5 insert expands to 1 + 16 + 256 + 4096 + 65536 + 1048576 = 1118481 entities, and
        // even one of them is refused.
        QCOMPARE(d.insertBlock(d.blockId(QStringLiteral("B5")), {0, 0}), 0);
        Handle last = 0;
        // A B4 insert expands to 1 + 16 + 256 + 4096 + 65536 = 69905 entities. Fourteen of them
        // make 978670, and a fifteenth would make 1048575.
        for (int i = 0; i < 14; ++i) {
            last = d.insertBlock(b4, {0, 0});
            QVERIFY(last > 0);
        }
        QCOMPARE(d.insertBlock(b4, {0, 0}), 0);
        // duplicate counts against the same limit as insertBlock.
        QCOMPARE(d.duplicate(last), 0);
        QCOMPARE(d.count(), 14);
        QVERIFY(d.extents().isValid());

        // Replacing B1 with a bigger block would take the inserts past it too.
        QCOMPARE(d.defineBlock(Block{QStringLiteral("B1"), {0, 0}, QVector<Entity>(17, line)}), 0);
        // The refused redefinition leaves B1 with its 16 lines. With 17 lines, each B4 insert
        // would expand to 4369 + 17 × 65536 = 1118481 entities on its own.
        QCOMPARE(d.block(d.blockId(QStringLiteral("B1")))->entities.size(), 16);
        // Once one is gone, another fits.
        QVERIFY(d.erase(last));
        // With one insert erased, thirteen remain, so duplicating the first one fits again.
        QVERIFY(d.duplicate(d.first()) > 0);
    }

    void aLeaderWithoutPointsIsNotAdded()
    {
        Drawing d;
        // A leader given no points is refused with 0 and nothing is added.
        QCOMPARE(d.addLeader({}, QStringLiteral("Pad")), 0);
        QCOMPARE(d.count(), 0);
    }

    void aLayerNeedsAName()
    {
        Drawing d;
        // An empty layer name is refused, and the count stays at the single default layer.
        QCOMPARE(d.addLayer(QString()), 0);
        QCOMPARE(d.layerCount(), 1);
    }

    void undoAndRedoRestoreHandlesAndShareEntities()
    {
        Drawing d;
        const Handle a = d.addLine({0, 0}, {1, 1});
        // Each checkpoint opens an undo step that holds the drawing as it stands at that moment.
        // Later changes belong to the current state until they are undone.
        d.checkpoint();
        const Handle b = d.addCircle({0, 0}, 2);
        d.checkpoint();
        d.transform(a, Similarity::translation({5, 5}));
        d.erase(b);
        // Nothing has been undone yet, so redo fails.
        QVERIFY(!d.redo());
        QCOMPARE(d.undoCount(), 2);

        QVERIFY(d.undo());
        // Undo returns to the second checkpoint: b is back and a has its old points. The transform
        // changed a copy, not the entity kept for that step.
        QCOMPARE(d.handles(), (QVector<Handle>{a, b}));
        QCOMPARE(d.entity(a)->points[0], QPointF(0, 0)); // the moved copy stayed in its own step
        QVERIFY(d.undo());
        QCOMPARE(d.handles(), QVector<Handle>{a});
        // There is nothing before the first checkpoint to undo.
        QVERIFY(!d.undo());
        QVERIFY(d.redo());
        QVERIFY(d.redo());
        // Two redos return to the latest state, with a moved and b erased.
        QCOMPARE(d.handles(), QVector<Handle>{a});
        QCOMPARE(d.entity(a)->points[0], QPointF(5, 5));
        // Handles keep counting from the highest one ever issued, so the next handle is b + 1 even
        // after undo and redo.
        QCOMPARE(d.addLine({0, 0}, {0, 1}), b + 1);

        // A new step forgets what was undone.
        d.undo();
        d.checkpoint();
        // A checkpoint taken after an undo drops the redo steps.
        QCOMPARE(d.redoCount(), 0);

        // The oldest steps go first.
        for (int i = 0; i < Drawing::kMaxUndoSteps + 5; ++i)
            d.checkpoint();
        // The history is capped at kMaxUndoSteps, and the oldest steps are dropped first.
        QCOMPARE(d.undoCount(), Drawing::kMaxUndoSteps);
    }

    void undoStepsShareRasterPixels()
    {
        Drawing d;
        const QImage photo = cadfixtures::texturedPhoto(64, 48);
        const Handle r = d.addRasterImage(photo, QString(), {0, 0}, 1);
        d.checkpoint();
        d.scaleAbout(r, {0, 0}, 2);
        // constBits does not detach a QImage. Equal pointers therefore show that the entity still
        // shares the photo's pixel buffer after scaling, and again after the undo.
        QCOMPARE(d.entity(r)->image.constBits(), photo.constBits());
        d.undo();
        QCOMPARE(d.entity(r)->image.constBits(), photo.constBits());
        // The undo also brings back scale 1.
        QCOMPARE(d.rasterScale(r), 1.0);
    }

    void stylesAndDefaults()
    {
        Drawing d;
        // A new drawing has a text style and a dimension style named Standard.
        const int standard = d.textStyleId(QStringLiteral("Standard"));
        QVERIFY(standard > 0);
        // Adding a text style under the same name in another case returns the existing id.
        QCOMPARE(d.addTextStyle(QStringLiteral("standard")), standard);
        d.modifyTextStyle(standard)->size = 0.05;
        QCOMPARE(d.textStyle(standard)->size, 0.05);
        const int dim = d.dimStyleId(QStringLiteral("Standard"));
        QCOMPARE(d.dimStyle(dim)->sizes, kDefaultDimSizes);
        QCOMPARE(d.textStyle(99), nullptr);
        d.setDefaultTextHeight(7);
        // addText without a height takes the drawing's default text height.
        QCOMPARE(d.entity(d.addText({0, 0}, QStringLiteral("a")))->height, 7.0);
    }
};

// QTEST_GUILESS_MAIN runs with a QCoreApplication, which is enough for tests that create no
// widgets.
QTEST_GUILESS_MAIN(TestDrawing)
#include "tst_drawing.moc"
