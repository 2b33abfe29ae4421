// The sample scans read back through the program's own readers as closed,
// outward-facing feet with their texture photos beside them.
#include "samplefoot.h"
#include "stl_reader.h"
#include "vrml_reader.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

namespace {

// Every edge of a closed, consistently wound surface is walked once in each
// direction. Corners are compared by position, as the seam repeats them.
void verifyClosedAndWound(const mesh::Mesh &m)
{
    // Each distinct position gets the next free id (the map's size before insertion), so copies of
    // a corner along the seam share one id: the first new position gets 0, the next 1.
    std::map<std::tuple<double, double, double>, std::uint32_t> ids;
    auto id = [&](std::uint32_t v) {
        const mesh::Vec3 &p = m.positions[v];
        return ids.emplace(std::make_tuple(p.x, p.y, p.z), std::uint32_t(ids.size())).first->second;
    };
    // Counts how often each ordered pair of corner ids is walked, following the triangle's own
    // winding.
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
    for (const mesh::Triangle &t : m.triangles)
        for (int k = 0; k < 3; ++k)
            ++directed[{id(t[k]), id(t[(k + 1) % 3])}];
    for (const auto &[edge, count] : directed) {
        // A count above one means two triangles walk the same edge the same way, so one of them is
        // flipped.
        QCOMPARE(count, 1);
        // The reverse walk must come from a neighbouring triangle; if it is absent, the edge is a
        // border.
        QVERIFY2(directed.count({edge.second, edge.first}) == 1, "an open or flipped edge");
    }
}

// Outward facing: the signed volume is positive.
double signedVolume(const mesh::Mesh &m)
{
    double v = 0;
    for (const mesh::Triangle &t : m.triangles) {
        const mesh::Vec3 &a = m.positions[t[0]], &b = m.positions[t[1]], &c = m.positions[t[2]];
        // a·(b×c)/6 is the signed volume of the tetrahedron from the origin to the triangle; for
        // example, a=(1,0,0), b=(0,1,0), c=(0,0,1) gives 1/6. Over a closed surface the terms
        // outside the foot cancel, so the origin does not matter.
        v += (a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x)) / 6.0;
    }
    return v;
}

} // namespace

class TestSampleScans : public QObject
{
    Q_OBJECT
private slots:
    // Each row runs the test once, for the left foot and then the right foot.
    void feetAreClosedOutwardAndFootSized_data()
    {
        QTest::addColumn<bool>("right");
        QTest::newRow("left") << false;
        QTest::newRow("right") << true;
    }
    void feetAreClosedOutwardAndFootSized()
    {
        QFETCH(bool, right);
        // 3000 is the triangle count asked for; the check below allows 2500 to 3500.
        const mesh::Model model = samples::makeFoot(right ? Side::Right : Side::Left, 3000);
        QCOMPARE(model.objects.size(), std::size_t(1));
        const mesh::Mesh &m = model.objects[0];
        QCOMPARE(m.check(), std::string());
        QVERIFY(m.triangles.size() > 2500 && m.triangles.size() < 3500);
        verifyClosedAndWound(m);
        QVERIFY(signedVolume(m) > 0);
        const mesh::Vec3 size = m.bounds().size();
        QVERIFY(size.x > 240 && size.x < 280); // length
        QVERIFY(size.y > 80 && size.y < 120); // width
        QVERIFY(size.z > 60 && size.z < 100); // height
        QVERIFY(m.bounds().min.z > -10); // the sole rests on the XY plane
    }

    void writtenScansReadBack()
    {
        QTemporaryDir dir;
        const QStringList written = samples::writeSampleScans(dir.path(), 2000);
        QCOMPARE(written.size(), 4);
        // Built with the same count as the written files, so triangle counts and volumes can be
        // compared exactly.
        const mesh::Mesh left = samples::makeFoot(Side::Left, 2000).objects[0];

        const mesh::Model vrml = mesh::readVrmlFile(written[0].toStdString());
        QCOMPARE(vrml.objects.size(), std::size_t(1));
        QCOMPARE(vrml.objects[0].triangles.size(), left.triangles.size());
        // Every position needs its own texture coordinate for the photo to map.
        QCOMPARE(vrml.objects[0].texCoords.size(), vrml.objects[0].positions.size());
        const QString picture = dir.filePath(QStringLiteral("Sample_Anna_L[VRML].Jpg"));
        QCOMPARE(QString::fromStdString(vrml.objects[0].texturePath), picture);
        QVERIFY(!QImage(picture).isNull());
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Sample_Anna_R[VRML].Jpg"))));

        const QByteArray stl = samples::binaryStl(left);
        // The count is read from the bytes alone, before any parsing.
        QCOMPARE(mesh::binaryStlTriangleCount({stl.constData(), std::size_t(stl.size())}),
                 std::int64_t(left.triangles.size()));
        const mesh::Model read = mesh::readStlFile(written[2].toStdString());
        QCOMPARE(read.objects[0].triangles.size(), left.triangles.size());
        verifyClosedAndWound(read.objects[0]);
        // Binary STL stores single-precision floats, so the volume is allowed to differ from the
        // source mesh by a relative 1e-3.
        QVERIFY(std::abs(signedVolume(read.objects[0]) - signedVolume(left)) < 1e-3 * signedVolume(left));
    }
};

QTEST_MAIN(TestSampleScans)
#include "tst_samplescans.moc"
