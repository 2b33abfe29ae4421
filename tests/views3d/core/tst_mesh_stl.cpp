/*
 * Tests the STL reader end to end: fixture meshes are written as binary or ASCII STL, read back
 * through readStlFile from disk or parseStl from memory, and the welded result is compared with
 * its source. The `_data` functions supply table rows that QtTest runs through the matching test
 * one at a time. Files go into one temporary directory named through file(), so rows that reuse a
 * name overwrite each other. Failures are checked as MeshError, by kind and by the text of the
 * message. Reads under ScopedParallelism must give the same mesh whatever the sharing.
 */
#include "mesh_fixtures.h"
#include "scan_repair.h"
#include "stl_reader.h"

#include "parallel.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <map>
#include <random>
#include <tuple>

using namespace mesh;
namespace fx = mesh::fixtures;

// These registrations let std::string and Mesh be table columns and QFETCH targets.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(mesh::Mesh)

class TestMeshStl : public QObject
{
    Q_OBJECT

private slots:
    void binaryKeepsEveryTriangleAndWelds();
    void binaryHeaderThatLooksLikeText_data();
    void binaryHeaderThatLooksLikeText();
    void asciiVariants_data();
    void asciiVariants();
    void weldsOnlyIdenticalPoints();
    void weldNumbersPointsInOrderOfFirstCorner_data();
    void weldNumbersPointsInOrderOfFirstCorner();
    void corruptFilesAreRefused_data();
    void corruptFilesAreRefused();
    void missingFileIsAnAccessError();
    void largeScansGiveTheSameMeshOnEveryCore();

private:
    // One directory lives as long as the test object, and QTemporaryDir removes it with its
    // contents when the object is destroyed.
    QTemporaryDir m_dir;
    // Only builds the path; the file is created by whoever writes it.
    std::filesystem::path file(const char *name) const
    {
        return std::filesystem::path(m_dir.path().toStdString()) / name;
    }
};

void TestMeshStl::binaryKeepsEveryTriangleAndWelds()
{
    const Mesh source = fx::footLikeMesh(12, 9);
    const auto path = file("foot.stl");
    fx::writeFile(path, fx::binaryStl(source));

    const Model model = readStlFile(path);
    QCOMPARE(model.objects.size(), 1u);
    const Mesh &m = model.objects[0];
    // An empty result from check() is taken to mean the mesh has no faults.
    QVERIFY(m.check().empty());
    // Every corner of the soup found its one shared vertex.
    QCOMPARE(m.positions.size(), source.positions.size());
    QCOMPARE(m.triangles.size(), source.triangles.size());
    QVERIFY(fx::sameSurface(m, source));
    QVERIFY(!m.hasColours());
    // The bounds are compared exactly, so welding must not move any coordinate.
    QCOMPARE(model.bounds(), source.bounds());
}

void TestMeshStl::binaryHeaderThatLooksLikeText_data()
{
    QTest::addColumn<std::string>("header");
    // Each header starts with "solid" or carries line ends or keywords, so a look at the text
    // alone could take it for ASCII.
    QTest::newRow("solid header") << std::string("solid foot exported as binary");
    QTest::newRow("comment after first line end") << std::string("scanner v2\r\n# calibrated\r\n");
    QTest::newRow("solid and comment") << std::string("SOLID x\n#\nfacet normal 0 0 0\n");
}

void TestMeshStl::binaryHeaderThatLooksLikeText()
{
    QFETCH(std::string, header);
    const Mesh source = fx::footLikeMesh(5, 4);
    const std::string bytes = fx::binaryStl(source, header);
    const auto path = file("header.stl");
    fx::writeFile(path, bytes);

    // The size marks it as binary before any look at the text, so the head
    // repair leaves it alone and the reader takes it as binary.
    QCOMPARE(checkStlFile(path), StlRepairOutcome::Unchanged);
    // The repair must leave every byte as it was written.
    QCOMPARE(fx::readFile(path), bytes);
    const Model model = readStlFile(path);
    QVERIFY(fx::sameSurface(model.objects.at(0), source));
}

void TestMeshStl::asciiVariants_data()
{
    const Mesh source = fx::footLikeMesh(6, 5);
    QTest::addColumn<std::string>("text");
    QTest::newRow("LF") << fx::asciiStl(source);
    QTest::newRow("CR LF") << fx::asciiStl(source, "solid fixture", "\r\n");
    QTest::newRow("CR") << fx::asciiStl(source, "solid fixture", "\r");
    QTest::newRow("arbitrary header") << fx::asciiStl(source, "iQube 3D foot scan 2011", "\r\n");
    QTest::newRow("empty header line") << fx::asciiStl(source, "");
    // Upper-cases each keyword where a space precedes it, so "facet" inside "endfacet" is
    // untouched; the header is given in capitals directly.
    std::string upper = fx::asciiStl(source, "SOLID X");
    for (const char *word : {"facet", "outer", "vertex", "endloop", "endfacet", "endsolid"}) {
        std::string from = word, to = word;
        for (char &c : to)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (std::size_t at = upper.find(" " + from); at != std::string::npos; at = upper.find(" " + from, at + 1))
            upper.replace(at + 1, from.size(), to);
        if (upper.starts_with(from))
            upper.replace(0, from.size(), to);
    }
    QTest::newRow("capital keywords") << upper;
    // Several solids are one foot: the second solid's facets follow the first's.
    Mesh firstHalf = source, secondHalf = source;
    // For an odd count the first half takes the floor and the second keeps the rest: with 7
    // triangles it is 3 and 4, so every triangle is written once.
    firstHalf.triangles.resize(source.triangles.size() / 2);
    secondHalf.triangles.erase(secondHalf.triangles.begin(),
                               secondHalf.triangles.begin() + static_cast<long>(source.triangles.size() / 2));
    // The second solid also uses CR LF, so line ends change inside the file.
    QTest::newRow("two solids") << fx::asciiStl(firstHalf) + fx::asciiStl(secondHalf, "solid second", "\r\n");
    std::string tabs = fx::asciiStl(source);
    // Each six-space indent before "vertex" becomes one tab; the search restarts at the tab, which
    // no longer matches.
    for (std::size_t at = tabs.find("      vertex"); at != std::string::npos; at = tabs.find("      vertex", at))
        tabs.replace(at, 6, "\t");
    QTest::newRow("tab indents, blank lines, + signs")
        << tabs.insert(tabs.find('\n') + 1, "\n   \n").replace(tabs.find("vertex ") + 7, 0, "+");
    std::string mixed = fx::asciiStl(source);
    for (std::size_t at = mixed.find("      vertex "); at != std::string::npos; at = mixed.find("      vertex ", at))
        mixed.replace(at, 13, " \t         \t vertex\t");
    QTest::newRow("long runs of blanks and tabs") << mixed;
}

void TestMeshStl::asciiVariants()
{
    QFETCH(std::string, text);
    const Mesh source = fx::footLikeMesh(6, 5);
    // The name given here is the one that messages begin with.
    const Model model = parseStl(text, "ascii.stl");
    QCOMPARE(model.objects.size(), 1u);
    const Mesh &m = model.objects[0];
    QCOMPARE(m.positions.size(), source.positions.size());
    QVERIFY(fx::sameSurface(m, source));
}

void TestMeshStl::weldsOnlyIdenticalPoints()
{
    // A square of two triangles sharing an edge, a corner at -0, and a third
    // triangle whose corner differs from a square corner in the last bit.
    Mesh soup;
    // The next float above 1 differs from 1 only in the last mantissa bit.
    const float nudged = std::nextafter(1.0f, 2.0f);
    // Corner 3 is -0 where corner 0 is +0, and corner 4 repeats corner 2; the distinct points are
    // four square corners plus nudged, (2,0,0) and (2,1,0).
    soup.positions = {{0, 0, 0}, {1, 0, 0},      {1, 1, 0}, {-0.0, 0, 0}, {1, 1, 0},
                      {0, 1, 0}, {nudged, 0, 0}, {2, 0, 0}, {2, 1, 0}};
    soup.triangles = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}};
    const Model model = parseStl(fx::binaryStl(soup), "weld.stl");
    const Mesh &m = model.objects.at(0);
    QCOMPARE(m.positions.size(), 7u); // 4 square corners + 3 of the third triangle
    // The -0 corner welds to the +0 corner.
    QCOMPARE(m.triangles[1][0], m.triangles[0][0]);
    QCOMPARE(m.triangles[1][1], m.triangles[0][2]);
    // One bit of difference keeps the points apart.
    QVERIFY(m.triangles[2][0] != m.triangles[0][1]);
    QVERIFY(fx::sameSurface(m, soup));
}

// Orders and kinds of soup that take the weld's other roads: corners far from
// the last use of their point, -0 beside +0, many corners at one point,
// none shared.
void TestMeshStl::weldNumbersPointsInOrderOfFirstCorner_data()
{
    QTest::addColumn<Mesh>("soup");
    const Mesh foot = fx::footLikeMesh(std::size_t(20000));
    QTest::newRow("mesh order") << foot;
    Mesh shuffled = foot;
    // A fixed seed keeps the row the same on every run.
    std::shuffle(shuffled.triangles.begin(), shuffled.triangles.end(), std::mt19937(7));
    QTest::newRow("triangles in random order") << shuffled;
    Mesh coarse = foot;
    for (std::size_t i = 0; i < coarse.positions.size(); ++i) {
        Vec3 &p = coarse.positions[i];
        for (double *v : {&p.x, &p.y, &p.z}) {
            *v = std::round(*v / 40) * 40;
            if (*v == 0 && i % 2 == 1)
                *v = -0.0;
        }
    }
    QTest::newRow("coarse grid, -0 beside +0") << coarse;
    Mesh onePoint = foot;
    std::fill(onePoint.positions.begin(), onePoint.positions.end(), Vec3{1, 2, 3});
    QTest::newRow("every corner at one point") << onePoint;
    // Triangle n gets three fresh positions at 3n and is lifted by n in z, so each triangle is
    // offset from the one before it.
    Mesh apart;
    for (const Triangle &t : foot.triangles) {
        const auto first = static_cast<std::uint32_t>(apart.positions.size());
        const double lift = double(first) / 3;
        for (std::uint32_t c : t)
            apart.positions.push_back({foot.positions[c].x, foot.positions[c].y, foot.positions[c].z + lift});
        apart.triangles.push_back({first, first + 1, first + 2});
    }
    QTest::newRow("no corner shared") << apart;
}

void TestMeshStl::weldNumbersPointsInOrderOfFirstCorner()
{
    QFETCH(Mesh, soup);
    const std::string bytes = fx::binaryStl(soup);
    // What the weld must give, by a plain walk over the corners as written:
    // a point's vertex is numbered when its first corner comes, -0 is 0.
    using Bits = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;
    std::map<Bits, std::uint32_t> vertexOf;
    largememory::Vector<Vec3> positions;
    largememory::Vector<Triangle> triangles;
    for (std::size_t t = 0; t < soup.triangles.size(); ++t) {
        Triangle &out = triangles.emplace_back();
        for (int c = 0; c < 3; ++c) {
            float xyz[3];
            // A record starts at 84 + 50t, after the 80-byte header and the count, and its 12-byte
            // normal precedes the corners; t = 2, c = 1 reads from byte 208.
            std::memcpy(xyz, bytes.data() + 84 + 50 * t + 12 + 12 * c, sizeof xyz);
            for (float &v : xyz)
                v = v == 0 ? 0.0f : v;
            Bits bits;
            std::memcpy(&std::get<0>(bits), &xyz[0], 4);
            std::memcpy(&std::get<1>(bits), &xyz[1], 4);
            std::memcpy(&std::get<2>(bits), &xyz[2], 4);
            // emplace keeps an existing entry, so a point keeps the number of its first corner.
            const auto [at, added] = vertexOf.emplace(bits, static_cast<std::uint32_t>(positions.size()));
            if (added)
                positions.push_back({xyz[0], xyz[1], xyz[2]});
            out[c] = at->second;
        }
    }
    // From memory and from the file, which is read a few records at a time
    // (one at a time in eight shares).
    const auto path = file("weld.stl");
    fx::writeFile(path, bytes);
    // One core, eight shares, and the default sharing, each read from memory and from disk.
    for (const Parallelism &sharing : {Parallelism{1, 1}, Parallelism{8, std::size_t(1) << 40}, Parallelism{}})
        for (const bool fromFile : {false, true}) {
            // The scope must outlive the read, since the sharing applies only while it exists.
            const ScopedParallelism scope(sharing);
            const Model model = fromFile ? readStlFile(path) : parseStl(bytes, "weld.stl");
            const Mesh &m = model.objects.at(0);
            QCOMPARE(m.positions.size(), positions.size());
            QVERIFY(m.positions == positions);
            QVERIFY(m.triangles == triangles);
            // -0 compares equal to 0, so its sign is looked at by itself.
            const auto minusZero = [](double v) { return v == 0 && std::signbit(v); };
            QVERIFY(std::none_of(m.positions.begin(), m.positions.end(),
                                 [&](const Vec3 &p) { return minusZero(p.x) || minusZero(p.y) || minusZero(p.z); }));
        }
}

void TestMeshStl::corruptFilesAreRefused_data()
{
    const Mesh source = fx::footLikeMesh(4, 4);
    const std::string binary = fx::binaryStl(source);
    const std::string ascii = fx::asciiStl(source);
    auto withCount = [&](std::uint32_t count) {
        std::string b = binary;
        for (int i = 0; i < 4; ++i)
            b[80 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
        return b;
    };
    std::string nan = binary;
    const float qnan = std::numeric_limits<float>::quiet_NaN();
    // Places a NaN in the y of the first corner of the fourth record: 84 + 150 + 12 + 4.
    std::memcpy(&nan[84 + 50 * 3 + 12 + 4], &qnan, 4);

    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<QString>("why");
    // The second column is a substring the message must contain.
    QTest::newRow("empty") << std::string() << "empty";
    QTest::newRow("shorter than a header") << std::string("\x01\x02\x03", 3) << "84 bytes";
    QTest::newRow("binary cut short") << binary.substr(0, binary.size() - 10) << "need";
    // A count one above or one below what the file size holds is refused either way.
    QTest::newRow("count one too many") << withCount(static_cast<std::uint32_t>(source.triangles.size() + 1)) << "need";
    QTest::newRow("count one too few") << withCount(static_cast<std::uint32_t>(source.triangles.size() - 1)) << "need";
    QTest::newRow("count of four billion") << withCount(0xFFFFFFFFu) << "4294967295 triangles";
    QTest::newRow("NaN corner") << nan << "finite";
    // Each corner of a triangle is checked: a bad value in any one of them,
    // in any of its coordinates, is refused.
    const struct
    {
        const char *name;
        float value;
    } badValues[] = {{"NaN", std::numeric_limits<float>::quiet_NaN()},
                     {"infinity", std::numeric_limits<float>::infinity()},
                     {"minus infinity", -std::numeric_limits<float>::infinity()}};
    for (const auto &bad : badValues) {
        for (int corner = 0; corner < 3; ++corner) {
            for (int axis = 0; axis < 3; ++axis) {
                std::string bytes = binary;
                // Record 3 is reported as triangle 4, so messages number triangles from 1; corner
                // 2, axis 1 writes at byte 274.
                std::memcpy(&bytes[84 + 50 * 3 + 12 + 12 * corner + 4 * axis], &bad.value, 4);
                QTest::addRow("%s in corner %d, coordinate %d", bad.name, corner + 1, axis + 1)
                    << bytes << "triangle 4 has a corner that is not a finite number";
            }
        }
    }
    std::string threeBad = binary;
    const float infinity = std::numeric_limits<float>::infinity();
    // Bad values go into records 9, 6 and 12 in that order; the message must name record 6, the
    // earliest in the file, as triangle 7.
    std::memcpy(&threeBad[84 + 50 * 9 + 12 + 4], &qnan, 4);
    std::memcpy(&threeBad[84 + 50 * 6 + 12 + 24 + 8], &infinity, 4);
    std::memcpy(&threeBad[84 + 50 * 12 + 12], &infinity, 4);
    QTest::newRow("three bad triangles: the first is named")
        << threeBad << "triangle 7 has a corner that is not a finite number";
    QTest::newRow("ascii cut inside a facet") << ascii.substr(0, ascii.size() / 2) << "cut short";
    QTest::newRow("ascii without endsolid") << ascii.substr(0, ascii.rfind("endsolid")) << "endsolid";
    // Replaces everything after the first "vertex " up to its line end with "1 2".
    QTest::newRow("ascii vertex of two numbers") << std::string(ascii).replace(
        ascii.find("vertex ") + 7, ascii.find('\n', ascii.find("vertex ")) - ascii.find("vertex ") - 7, "1 2")
                                                 << "three numbers";
    // Erases the first vertex line together with its newline, leaving a loop of two corners.
    QTest::newRow("ascii facet of two vertices") << std::string(ascii).erase(
        ascii.find("      vertex"), ascii.find('\n', ascii.find("      vertex")) + 1 - ascii.find("      vertex"))
                                                 << "fewer than three";
    QTest::newRow("a longer word than the keyword")
        << std::string(ascii).replace(ascii.find("endloop"), 7, "endloops") << "not STL";
    QTest::newRow("not STL at all") << std::string("hello\r\nthis is a letter\r\n") << "line 2";
    // A scan without a facet would open an empty view that looks loaded.
    QTest::newRow("ascii solid without facets") << std::string("solid x\r\nendsolid x\r\n") << "holds no faces";
    QTest::newRow("ascii solids without facets")
        << std::string("solid a\nendsolid a\nsolid b\nendsolid b\n") << "holds no faces";
    // The header and a zero count with no records after them.
    QTest::newRow("binary count of 0") << withCount(0).substr(0, 84) << "holds no faces";
    // One sign a number: a second one, of either kind, is no number.
    const std::size_t firstCoordinate = ascii.find("vertex ") + 7;
    // The first coordinate runs up to the next space, so the whole number is replaced by the
    // doubled sign and a 1.
    const std::size_t coordinateLength = ascii.find(' ', firstCoordinate) - firstCoordinate;
    for (const char *signs : {"++", "+-", "-+", "--"})
        QTest::addRow("coordinate %s1", signs)
            << std::string(ascii).replace(firstCoordinate, coordinateLength, std::string(signs) + "1")
            << "three numbers";
    QTest::newRow("coordinate beyond float")
        << std::string(ascii).replace(ascii.find("vertex ") + 7, 0, "1e99") << "out of range";
}

void TestMeshStl::corruptFilesAreRefused()
{
    QFETCH(std::string, bytes);
    QFETCH(QString, why);
    try {
        parseStl(bytes, "scan.stl");
        QFAIL("a corrupt file was read");
    } catch (const MeshError &e) {
        // A malformed file is a Format error, as opposed to FileAccess for a missing one.
        QCOMPARE(e.kind(), MeshError::Kind::Format);
        const QString message = QString::fromStdString(e.what());
        // The message must begin with the name passed to parseStl.
        QVERIFY2(message.startsWith("scan.stl"), qPrintable(message));
        QVERIFY2(message.contains(why), qPrintable(message));
    }
}

void TestMeshStl::missingFileIsAnAccessError()
{
    try {
        readStlFile(file("absent.stl"));
        QFAIL("a missing file was read");
    } catch (const MeshError &e) {
        // A missing file is reported as FileAccess and must name the path it was given.
        QCOMPARE(e.kind(), MeshError::Kind::FileAccess);
        QVERIFY(QString::fromStdString(e.what()).contains("absent.stl"));
    }
}

void TestMeshStl::largeScansGiveTheSameMeshOnEveryCore()
{
    // Large enough to be read in several parallel stretches (the binary file
    // above 8 MB, read whole in huge-page slices, the last one short); the
    // result must be what one pass over the file gives.
    Mesh source = fx::footLikeMesh(std::size_t(170000));
    const auto binaryPath = file("large.stl");
    fx::writeFile(binaryPath, fx::binaryStl(source));
    // Guards that the fixture still meets the sizes the comment above relies on, so a change to
    // footLikeMesh fails here first.
    QVERIFY(std::filesystem::file_size(binaryPath) > (std::uintmax_t(8) << 20));
    QVERIFY(std::filesystem::file_size(binaryPath) % (std::uintmax_t(2) << 20) != 0);
    const Model binary = readStlFile(binaryPath);
    // Vertices are numbered in the order their first corner appears.
    std::vector<std::uint32_t> renumbered(source.positions.size(), UINT32_MAX);
    largememory::Vector<Vec3> firstSeen;
    largememory::Vector<Triangle> expected = source.triangles;
    for (Triangle &t : expected)
        for (std::uint32_t &c : t) {
            if (renumbered[c] == UINT32_MAX) {
                renumbered[c] = static_cast<std::uint32_t>(firstSeen.size());
                firstSeen.push_back(source.positions[c]);
            }
            c = renumbered[c];
        }
    QCOMPARE(binary.objects.at(0).positions, firstSeen);
    QCOMPARE(binary.objects.at(0).triangles, expected);

    // One loop of four corners late in the file, fanned, and read from disk.
    const std::size_t quadAt = source.triangles.size() * 4 / 5;
    std::string text = fx::asciiStl(source, "solid big", "\r\n");
    std::size_t at = 0;
    // Each pass finds the next "endloop" and steps one past it, so the last pass lands in the one
    // that closes triangle quadAt.
    for (std::size_t t = 0; t <= quadAt; ++t)
        at = text.find("endloop", at) + 1;
    // Backs up to the start of that endloop line, so the new vertex becomes the loop's fourth
    // corner.
    at = text.rfind('\n', at) + 1;
    text.insert(at, "      vertex 1 2 3\r\n");
    // A copy, because the insert below may reallocate the vector and a reference would dangle.
    const Triangle quad = source.triangles[quadAt];
    source.positions.push_back({1, 2, 3});
    // A loop a, b, c, d is fanned into (a,b,c) and (a,c,d), so the second triangle goes right
    // after the first.
    source.triangles.insert(source.triangles.begin() + static_cast<long>(quadAt) + 1,
                            {quad[0], quad[2], static_cast<std::uint32_t>(source.positions.size() - 1)});
    const auto asciiPath = file("large_ascii.stl");
    fx::writeFile(asciiPath, text);
    const Model ascii = readStlFile(asciiPath);
    QCOMPARE(ascii.objects.at(0).positions.size(), source.positions.size());
    QVERIFY(fx::sameSurface(ascii.objects.at(0), source));

    // A fault late in the file is reported with its own line number.
    const std::size_t badAt = text.find("outer loop", text.size() * 9 / 10);
    const std::size_t badLine =
        1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<long>(badAt), '\n'));
    text.replace(badAt, 10, "outer lop");
    // After both replacements the line reads "xuter lop", which matches no STL keyword.
    text.replace(badAt, 5, "xuter");
    try {
        parseStl(text, "big.stl");
        QFAIL("a faulty file was read");
    } catch (const MeshError &e) {
        QCOMPARE(QString::fromStdString(e.what()),
                 QString("big.stl is not a readable STL file: line %1: the line is not STL").arg(badLine));
    }
}

// Runs the tests without creating a QApplication; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_APPLESS_MAIN(TestMeshStl)
#include "tst_mesh_stl.moc"
