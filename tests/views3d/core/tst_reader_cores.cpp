// Every scan reader gives the same result, to the bit, however its work is
// shared out over the cores: one core against eight shares, on generated
// feet and on small files cut into eight shares wherever their borders fall,
// inside a number, a comment or a face. Failures name the same line.
#include "mesh_fixtures.h"
#include "obj_reader.h"
#include "parallel.h"
#include "scan_repair.h"
#include "stl_reader.h"
#include "vrml_fixtures.h"
#include "vrml_reader.h"

#include "onecpu.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <set>

using namespace mesh;
namespace fx = mesh::fixtures;

Q_DECLARE_METATYPE(std::string)

namespace {

enum class Reader { BinaryStl, AsciiStl, Obj, Vrml };

// One core; and eight shares however small the input (every grain divided
// down to one item), whatever cores the machine has.
const Parallelism kOneCore{1, 1};
const Parallelism kEightShares{8, std::size_t(1) << 40};

// What a read gave: the model and the OBJ reader's extras, or the refusal.
struct Outcome
{
    Model model;
    ObjCounts counts;
    std::vector<std::string> messages;
    std::string buildFailure;
    std::string refusal;
    friend bool operator==(const Outcome &, const Outcome &) = default;
};

Outcome read(Reader reader, const std::string &text, const Parallelism &sharing)
{
    const ScopedParallelism scope(sharing);
    Outcome out;
    try {
        switch (reader) {
        case Reader::BinaryStl:
        case Reader::AsciiStl: out.model = parseStl(text, "scan.stl"); break;
        case Reader::Obj: {
            ObjReadResult r = parseObj(text, "scan.obj");
            out.model = std::move(r.model);
            out.counts = r.counts;
            out.messages = std::move(r.mtlLibMessages);
            out.buildFailure = r.buildFailed ? r.buildFailure : "";
            break;
        }
        case Reader::Vrml: out.model = parseVrml(text, "scan.wrl"); break;
        }
    } catch (const MeshError &e) {
        out.refusal = e.what();
    }
    return out;
}

// A foot written with the things a share border can cut: OBJ with comments
// between the statements and faces of four corners among the triangles;
// VRML with comments inside its lists.
std::string objWithCommentsAndQuads(const Mesh &m)
{
    std::string out = "mtllib foot.mtl\n";
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        const Vec3 &p = m.positions[i];
        const Rgba &c = m.colours[i];
        out += fx::detail::fmt("v %.17g %.17g %.17g", p.x, p.y, p.z);
        out += fx::detail::fmt(" %.6f %.6f %.6f\n", c.r / 255.0, c.g / 255.0, c.b / 255.0);
        if (i % 3 == 0)
            out += "# a remark 12.5 0.25 f 1 2 3\n";
    }
    // The tube's triangles come in pairs that make one quad.
    for (std::size_t t = 0; t + 1 < m.triangles.size(); t += 2) {
        const Triangle &a = m.triangles[t], &b = m.triangles[t + 1];
        if (t % 4 == 0)
            out += "f " + std::to_string(a[0] + 1) + "/1/1 " + std::to_string(a[1] + 1) + "/2/1 "
                   + std::to_string(a[2] + 1) + "/3/1 " + std::to_string(b[2] + 1) + "/4/1\n";
        else
            out += "f " + std::to_string(a[0] + 1) + " " + std::to_string(a[1] + 1) + " " + std::to_string(a[2] + 1)
                   + "\nf " + std::to_string(b[0] + 1) + " " + std::to_string(b[1] + 1) + " " + std::to_string(b[2] + 1)
                   + "\n# between faces\n";
    }
    return out + "mtllib last.mtl\n";
}

std::string vrmlWithComments(const Mesh &m)
{
    fx::VrmlOptions options;
    options.colours = true;
    options.digits = 9;
    std::string text = fx::vrmlText(m, options);
    // A comment after every fifth line of the lists.
    std::string out;
    std::size_t line = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at) + 1;
        out.append(text, at, end - at);
        if (++line % 5 == 0 && out.size() > 400 && end < text.size() - 100)
            out += "          # scanner note 1.25, -1, 7\n";
        at = end;
    }
    return out;
}

bool isNumberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == '-' || c == '+';
}

// The kinds of text the eight nominal share borders of [begin, end) fall in.
std::set<std::string> bordersFallIn(const std::string &text, std::size_t begin, std::size_t end,
                                    const std::function<std::string(std::size_t)> &kindAt)
{
    std::set<std::string> kinds;
    for (std::size_t j = 1; j < 8; ++j) {
        const std::size_t at = begin + (end - begin) * j / 8;
        if (at > 0 && isNumberChar(text[at - 1]) && isNumberChar(text[at]))
            kinds.insert("number");
        kinds.insert(kindAt(at));
    }
    return kinds;
}

// A refusal of a file read, naming the file as the text's read names it.
std::string refusalNaming(const MeshError &e, const std::filesystem::path &path, const char *name)
{
    return QString::fromStdString(e.what())
        .replace(QString::fromStdString(path.string()), QString::fromLatin1(name))
        .toStdString();
}

std::string lineAt(const std::string &text, std::size_t at)
{
    const std::size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    std::size_t first = text.find_first_not_of(' ', from);
    return text.substr(first, text.find('\n', first) - first);
}

} // namespace

class TestReaderCores : public QObject
{
    Q_OBJECT

private slots:
    void generatedFeetReadAlike_data();
    void generatedFeetReadAlike();
    void bordersAnywhereReadAlike_data();
    void bordersAnywhereReadAlike();
    void failuresReadAlike_data();
    void failuresReadAlike();
    void vrmlListsReadAsWritten_data();
    void vrmlListsReadAsWritten();
    void asciiStlReadInWindowsAlike_data();
    void asciiStlReadInWindowsAlike();
    void objReadInChunksAlike_data();
    void objReadInChunksAlike();
    void vrmlReadInWindowsAlike_data();
    void vrmlReadInWindowsAlike();
    void vrmlChangedBetweenWindowsIsReadAgainInOrder_data();
    void vrmlChangedBetweenWindowsIsReadAgainInOrder();
    void lfScansReadAsCrLfAndRepairAlike_data();
    void lfScansReadAsCrLfAndRepairAlike();
    void readersUseTheCoresTheProcessMayRunOn();
};

void TestReaderCores::generatedFeetReadAlike_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<std::string>("text");
    const Mesh foot = fx::footLikeMesh(std::size_t(30000), true);
    fx::VrmlOptions colours;
    colours.colours = true;
    fx::VrmlOptions texture;
    texture.texture = true;
    texture.texCoordIndex = true;
    QTest::newRow("binary STL") << int(Reader::BinaryStl) << fx::binaryStl(foot);
    QTest::newRow("ASCII STL") << int(Reader::AsciiStl) << fx::asciiStl(foot, "solid foot", "\r\n");
    QTest::newRow("OBJ with colours") << int(Reader::Obj) << fx::objText(foot);
    QTest::newRow("VRML with colours") << int(Reader::Vrml) << fx::vrmlText(foot, colours);
    QTest::newRow("VRML with a texture") << int(Reader::Vrml) << fx::vrmlText(foot, texture);
}

void TestReaderCores::generatedFeetReadAlike()
{
    QFETCH(int, reader);
    QFETCH(std::string, text);
    const Outcome one = read(Reader(reader), text, kOneCore);
    QVERIFY2(one.refusal.empty(), one.refusal.c_str());
    QCOMPARE(one.model.objects.size(), std::size_t(1));
    QVERIFY(fx::sameSurface(one.model.objects[0], fx::footLikeMesh(std::size_t(30000), true)));
    QVERIFY(read(Reader(reader), text, kEightShares) == one);
    QVERIFY(read(Reader(reader), text, Parallelism{}) == one);
}

void TestReaderCores::bordersAnywhereReadAlike_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<std::string>("text");
    QTest::addColumn<QStringList>("kinds"); // where some border must fall
    const Mesh foot = fx::footLikeMesh(9, 7, true);
    QTest::newRow("OBJ") << int(Reader::Obj) << objWithCommentsAndQuads(foot)
                         << QStringList{"number", "comment", "face"};
    QTest::newRow("ASCII STL") << int(Reader::AsciiStl) << fx::asciiStl(foot) << QStringList{"number", "face"};
    QTest::newRow("VRML") << int(Reader::Vrml) << vrmlWithComments(foot) << QStringList{"number", "comment", "face"};
}

void TestReaderCores::bordersAnywhereReadAlike()
{
    QFETCH(int, reader);
    QFETCH(std::string, text);
    QFETCH(QStringList, kinds);
    std::set<std::string> fell;
    // A first line of every length moves the borders through the text.
    for (int pad = 0; pad < 48; ++pad) {
        std::string padded = text;
        if (Reader(reader) == Reader::Obj)
            padded.insert(0, "#" + std::string(std::size_t(pad), 'x') + "\n");
        else if (Reader(reader) == Reader::AsciiStl)
            padded.insert(5, std::string(std::size_t(pad), 'x')); // the header line
        else
            padded.insert(padded.find('\n') + 1, "#" + std::string(std::size_t(pad), 'x') + "\n");

        const Outcome one = read(Reader(reader), padded, kOneCore);
        QVERIFY2(one.refusal.empty(), one.refusal.c_str());
        QVERIFY2(read(Reader(reader), padded, kEightShares) == one, qPrintable(QString::number(pad)));

        auto kindOfLine = [&](std::size_t at) -> std::string {
            const std::string line = lineAt(padded, at);
            if (line.starts_with('#'))
                return "comment";
            if (line.starts_with("f ") || line.starts_with("vertex") || line.starts_with("outer")
                || line.starts_with("endloop"))
                return "face";
            return "other";
        };
        if (Reader(reader) != Reader::Vrml) {
            fell.merge(bordersFallIn(padded, 0, padded.size(), kindOfLine));
            continue;
        }
        // The VRML reader shares out each long list by itself.
        for (const char *list : {"point [", "coordIndex ["}) {
            const std::size_t begin = padded.find(list) + std::strlen(list);
            const std::size_t end = padded.find(']', begin);
            fell.merge(bordersFallIn(padded, begin, end, [&](std::size_t at) -> std::string {
                const std::string line = lineAt(padded, at);
                if (line.starts_with('#'))
                    return "comment";
                return std::strcmp(list, "coordIndex [") == 0 ? "face" : "other";
            }));
        }
    }
    for (const QString &kind : kinds)
        QVERIFY2(fell.count(kind.toStdString()), qPrintable(kind));
}

void TestReaderCores::failuresReadAlike_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<std::string>("text");
    const Mesh foot = fx::footLikeMesh(9, 7, true);
    std::string obj = fx::objText(foot, "\n");
    std::string colour = obj;
    const std::size_t late = colour.find("\nv ", colour.size() / 3) + 1;
    colour.replace(late, colour.find('\n', late) - late, "v 0 0 0 0 2 0");
    QTest::newRow("OBJ colour out of range") << int(Reader::Obj) << colour;
    std::string face = obj;
    const std::size_t lateFace = face.find("\nf ", face.size() * 3 / 4) + 1;
    face.replace(lateFace, face.find('\n', lateFace) - lateFace, "f 1 2 999");
    QTest::newRow("OBJ face naming no vertex") << int(Reader::Obj) << face;
    // Fanned faces give a chunk more triangles than faces: the chunks after
    // it move up, and a bad face still cuts the mesh where it stands.
    const std::string quads = objWithCommentsAndQuads(foot);
    std::string lateQuadFace = quads;
    const std::size_t lateQuad = lateQuadFace.find("/4/1\n", lateQuadFace.size() * 3 / 4);
    const std::size_t fourthCorner = lateQuadFace.rfind(' ', lateQuad) + 1;
    lateQuadFace.replace(fourthCorner, lateQuad - fourthCorner, "0");
    QTest::newRow("OBJ quads, a late one naming no vertex") << int(Reader::Obj) << lateQuadFace;
    std::string earlyFace = quads;
    const std::size_t firstFace = earlyFace.find("\nf ") + 1;
    earlyFace.replace(firstFace, 2, "f 0 ");
    QTest::newRow("OBJ first face naming no vertex, quads after") << int(Reader::Obj) << earlyFace;
    std::string stl = fx::asciiStl(foot);
    const std::size_t vertex = stl.find("vertex ", stl.size() * 2 / 3) + 7;
    stl.replace(vertex, stl.find('\n', vertex) - vertex, "1 2");
    QTest::newRow("ASCII STL vertex of two numbers") << int(Reader::AsciiStl) << stl;
    // Corners that are no finite point in several shares: the first is named.
    std::string binary = fx::binaryStl(foot);
    const std::size_t triangles = foot.triangles.size();
    const float nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
    std::memcpy(&binary[84 + 50 * (triangles * 3 / 4) + 12 + 12 + 4], &nan, 4);
    std::memcpy(&binary[84 + 50 * (triangles / 3) + 12 + 24], &infinity, 4);
    std::memcpy(&binary[84 + 50 * (triangles - 1) + 12], &nan, 4);
    QTest::newRow("binary STL, corners no finite point in several shares") << int(Reader::BinaryStl) << binary;
    std::string wrl = fx::vrmlText(foot);
    const std::size_t index = wrl.find("-1,", wrl.find("coordIndex") + 2000);
    wrl.replace(index, 2, "1000");
    QTest::newRow("VRML index beyond the points") << int(Reader::Vrml) << wrl;
}

void TestReaderCores::failuresReadAlike()
{
    QFETCH(int, reader);
    QFETCH(std::string, text);
    const Outcome one = read(Reader(reader), text, kOneCore);
    QVERIFY(!one.refusal.empty() || !one.buildFailure.empty());
    QCOMPARE(read(Reader(reader), text, kEightShares).refusal, one.refusal);
    QVERIFY(read(Reader(reader), text, kEightShares) == one);
}

// The VRML reader reads each of a scan's lists as it finds it, on every core; what
// that cannot take as it stands is read in order, to the same model.
void TestReaderCores::vrmlListsReadAsWritten_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("same"); // the model it must give, written plainly
    fx::VrmlOptions colours;
    colours.colours = true;
    const std::string plain = fx::vrmlText(fx::footLikeMesh(9, 7, true), colours);
    auto inserted = [&](const std::string &before, const std::string &text) {
        std::string out = plain;
        return out.insert(out.find(before), text);
    };
    auto after = [&](const std::string &anchor, const std::string &text) {
        std::string out = plain;
        return out.insert(out.find('\n', out.find(anchor)) + 1, text);
    };
    QTest::newRow("points given twice: the last list holds")
        << inserted("point [", "point [ 5 5 5, 6 6 6, 7 7 7 ]\n") << plain;
    QTest::newRow("faces given twice") << inserted("coordIndex [", "coordIndex [ 0 1 2 -1 ]\n") << plain;
    QTest::newRow("colours given twice") << inserted("color [", "color [ 1 0 0 ]\n") << plain;
    QTest::newRow("a comment in the points") << after("point [", "          # measured 1.5, 2\n") << plain;
    QTest::newRow("a comment holding ']' in the points") << after("point [", "          # moved ] 1 2 3\n") << plain;
    QTest::newRow("a comment holding ']' in the faces")
        << after("coordIndex [", "          # ] 0, 1, 2, -1\n") << plain;
    // Numbers in other forms that mean the same: leading zeros before a
    // coordinate, an index in hexadecimal, another with a plus sign.
    std::string forms = plain;
    const std::size_t x = forms.find('\n', forms.find("point [")) + 11;
    forms.insert(x + (forms[x] == '-' ? 1 : 0), "00");
    const std::size_t index = forms.find('\n', forms.find("coordIndex [")) + 11, comma = forms.find(',', index);
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%lX", std::stoul(forms.substr(index, comma - index)));
    forms.replace(index, comma - index, hex);
    forms.insert(forms.find(',', index) + 2, "+");
    QTest::newRow("numbers in other forms") << forms << plain;
}

void TestReaderCores::vrmlListsReadAsWritten()
{
    QFETCH(std::string, text);
    QFETCH(std::string, same);
    const Outcome expected = read(Reader::Vrml, same, kOneCore);
    QVERIFY2(expected.refusal.empty(), expected.refusal.c_str());
    for (const Parallelism &sharing : {kOneCore, kEightShares, Parallelism{}}) {
        const Outcome got = read(Reader::Vrml, text, sharing);
        QVERIFY2(got.refusal.empty(), got.refusal.c_str());
        QVERIFY(got == expected);
    }
}

void TestReaderCores::asciiStlReadInWindowsAlike_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<bool>("refused");
    const Mesh foot = fx::footLikeMesh(30, 20, true);
    const std::string ascii = fx::asciiStl(foot, "solid foot", "\r\n");
    QTest::newRow("generated foot") << ascii << false;
    std::string twoSolids = fx::asciiStl(foot, "solid a", "\n");
    twoSolids.insert(twoSolids.find("  facet", twoSolids.size() / 3), "endsolid a\nsolid b\n");
    QTest::newRow("LF line ends, two solids") << twoSolids << false;
    // Loops of four corners are fanned.
    std::string quads = "solid q\n";
    for (int i = 0; i < 400; ++i)
        quads += "facet normal 0 0 1\n outer loop\n  vertex " + std::to_string(i) + " 0 0\n  vertex "
                 + std::to_string(i) + " 1 0\n  vertex " + std::to_string(i + 1) + " 1 0\n  vertex "
                 + std::to_string(i + 1) + " 0 0\n endloop\nendfacet\n";
    QTest::newRow("quads") << quads + "endsolid q\n" << false;
    std::string broken = ascii;
    const std::size_t vertex = broken.find("vertex ", broken.size() * 2 / 3) + 7;
    broken.replace(vertex, broken.find('\r', vertex) - vertex, "1 2");
    QTest::newRow("vertex of two numbers late") << broken << true;
    std::string loop = ascii;
    loop.erase(loop.find("endloop", loop.size() / 2), 9);
    QTest::newRow("a loop that never ends") << loop << true;
    QTest::newRow("cut short") << ascii.substr(0, ascii.size() * 3 / 4) << true;
    QTest::newRow("no facets") << std::string("solid x\r\nendsolid x\r\n") << true;
}

void TestReaderCores::asciiStlReadInWindowsAlike()
{
    QFETCH(std::string, text);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / "scan.stl";
    fx::writeFile(path, text);
    auto fromFile = [&](const Parallelism &sharing) {
        const ScopedParallelism scope(sharing);
        Outcome out;
        try {
            out.model = readStlFile(path);
        } catch (const MeshError &e) {
            out.refusal = refusalNaming(e, path, "scan.stl");
        }
        return out;
    };
    // Read whole on one core, and a few kilobytes at a time in eight shares.
    const Outcome whole = read(Reader::AsciiStl, text, kOneCore);
    QCOMPARE(!whole.refusal.empty(), refused);
    QVERIFY(fromFile(kOneCore) == whole);
    QVERIFY(fromFile(kEightShares) == whole);
}

void TestReaderCores::objReadInChunksAlike_data()
{
    QTest::addColumn<std::string>("text");
    const Mesh foot = fx::footLikeMesh(30, 20, true);
    const std::string crlf = fx::objText(foot, "\r\n");
    QTest::newRow("generated foot") << crlf;
    QTest::newRow("CR line ends") << fx::objText(foot, "\r");
    std::string quads = objWithCommentsAndQuads(foot);
    for (std::size_t at = quads.find('\n'); at != std::string::npos; at = quads.find('\n', at + 2))
        quads.insert(at, 1, '\r');
    QTest::newRow("quads and comments") << quads;
    // A line longer than many shares: the chunk before it takes it whole.
    std::string longLine = crlf;
    longLine.insert(longLine.find("\r\nf ") + 2, "# " + std::string(5000, 'x') + "\r\n");
    QTest::newRow("one long line") << longLine;
    // Longer than the room a chunk's buffer keeps for the line it ends in.
    std::string longerLine = crlf;
    longerLine.insert(longerLine.find("\r\nf ") + 2, "# " + std::string(300000, 'x') + "\r\n");
    QTest::newRow("a line longer than a buffer") << longerLine;
    std::string lateFace = crlf;
    const std::size_t face = lateFace.find("\nf ", lateFace.size() * 3 / 4) + 1;
    lateFace.replace(face, 2, "f 0 ");
    QTest::newRow("late face naming no vertex") << lateFace;
    // Read chunk by chunk on one core, a face is read before the file's
    // vertices are all counted.
    std::string pastTheLast = crlf;
    pastTheLast.replace(face, 2, "f " + std::to_string(foot.positions.size() + 1) + " ");
    QTest::newRow("late face naming one vertex past the last") << pastTheLast;
    // Its first bad corner is the one past the last, not the one after it.
    std::string twoBadCorners = crlf;
    const std::size_t faceEnd = twoBadCorners.find('\r', face);
    twoBadCorners.replace(face, faceEnd - face, "f 1 " + std::to_string(foot.positions.size() + 1) + " 0");
    QTest::newRow("late face naming one past the last, then none") << twoBadCorners;
    QTest::newRow("faces before the vertices they name") << "f 1 2 3\r\nf 3 2 1\r\n" + crlf;
    std::string lateColour = crlf;
    const std::size_t vertex = lateColour.find("\nv ", lateColour.size() / 3) + 1;
    lateColour.replace(vertex, lateColour.find('\r', vertex) - vertex, "v 0 0 0 0 2 0");
    QTest::newRow("late colour out of range") << lateColour;
    QTest::newRow("LF line ends, repaired") << fx::objText(foot, "\n");
    QTest::newRow("no faces") << std::string("v 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\n");
}

// Large files are read a chunk at a time rather than whole: the same mesh,
// the same refusals, the same repairs.
void TestReaderCores::objReadInChunksAlike()
{
    QFETCH(std::string, text);
    QTemporaryDir dir;
    const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / "scan.obj";
    auto fromFile = [&](const Parallelism &sharing) {
        fx::writeFile(path, text);
        const ScopedParallelism scope(sharing);
        Outcome out;
        try {
            ObjReadResult r = readObjFile(path);
            out.model = std::move(r.model);
            out.counts = r.counts;
            out.messages = std::move(r.mtlLibMessages);
            out.buildFailure = r.buildFailed ? r.buildFailure : "";
        } catch (const MeshError &e) {
            out.refusal = refusalNaming(e, path, "scan.obj");
        }
        return std::pair(out, fx::readFile(path));
    };
    const auto whole = fromFile(kOneCore);
    QVERIFY(fromFile(kEightShares) == whole);
    QVERIFY(fromFile(Parallelism{3, std::size_t(1) << 40}) == whole);
    QVERIFY(fromFile(Parallelism{1, std::size_t(1) << 40}) == whole);
    const Outcome inMemory = read(Reader::Obj, whole.second, kOneCore);
    if (whole.first.refusal.empty())
        QVERIFY(inMemory == whole.first);
}

// A VRML file is read a window at a time as its scene is read, each list as
// it is found: windows that cut every list and number anywhere give the
// model, the refusal and the line it names that the whole text gives.
void TestReaderCores::vrmlReadInWindowsAlike_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("inOrder"); // read again in order, to name a fault or read past a comment
    fx::VrmlOptions colours;
    colours.colours = true;
    QTest::newRow("small foot with colours") << fx::vrmlText(fx::footLikeMesh(9, 7, true), colours) << false << false;
    const Mesh foot = fx::footLikeMesh(30, 20, true);
    const std::string plain = fx::vrmlText(foot, colours);
    QTest::newRow("generated foot with colours") << plain << false << false;
    fx::VrmlOptions texture;
    texture.texture = true;
    texture.texCoordIndex = true;
    texture.eol = "\r\n";
    QTest::newRow("texture points, CR LF") << fx::vrmlText(foot, texture) << false << false;
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + plain << false << false;
    QTest::newRow("comments in the lists") << vrmlWithComments(foot) << false << true;
    std::string twice = plain;
    twice.insert(twice.find("point ["), "point [ 5 5 5, 6 6 6, 7 7 7 ]\n");
    QTest::newRow("points given twice") << twice << false << false;
    // The last face's "-1" against the "]", and the "]" against the next field.
    std::string glued = plain;
    const std::size_t facesEnd = glued.find("\n        ]\n", glued.find("coordIndex ["));
    glued.replace(facesEnd - 1, std::strlen(",\n        ]\n        "), "]");
    QTest::newRow("a list closed against its last number and the next field") << glued << false << false;
    // The set is found faulty once the text is gone: its line is looked up.
    std::string index = plain;
    const std::size_t late = index.find("-1,", index.find("coordIndex") + 3000);
    index.replace(late, 2, "100000");
    QTest::newRow("index beyond the points") << index << true << false;
    QTest::newRow("cut short in the faces") << plain.substr(0, plain.find("coordIndex") + 5000) << true << true;
    std::string word = plain;
    word.insert(word.find('\n', word.find("coordIndex") + 4000), " x");
    QTest::newRow("a word among the faces") << word << true << true;
    QTest::newRow("not VRML97") << std::string("#VRML V1.0 ascii\n") << true << false;
}

void TestReaderCores::vrmlReadInWindowsAlike()
{
    QFETCH(std::string, text);
    QFETCH(bool, refused);
    QFETCH(bool, inOrder);
    QTemporaryDir dir;
    const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / "scan.wrl";
    fx::writeFile(path, text);
    auto fromFile = [&](const Parallelism &sharing) {
        const ScopedParallelism scope(sharing);
        const std::uint64_t readsInOrder = vrmlReadsInOrder();
        Outcome out;
        try {
            out.model = readVrmlFile(path);
        } catch (const MeshError &e) {
            out.refusal = refusalNaming(e, path, "scan.wrl");
        }
        if ((vrmlReadsInOrder() != readsInOrder) != inOrder)
            out.refusal += inOrder ? " (not read again in order)" : " (read again in order)";
        return out;
    };
    const std::uint64_t readsInOrder = vrmlReadsInOrder();
    const Outcome whole = read(Reader::Vrml, text, kOneCore);
    QCOMPARE(vrmlReadsInOrder() != readsInOrder, inOrder);
    QCOMPARE(!whole.refusal.empty(), refused);
    // The whole file as one window; windows of 4 KB on eight cores and on
    // one; of one byte on eight where the text is small enough for that to
    // be quick.
    std::vector<Parallelism> sharings{kOneCore, Parallelism{8, 2048}, Parallelism{1, 2048}};
    if (text.size() < 20000)
        sharings.push_back(kEightShares);
    for (const Parallelism &sharing : sharings) {
        const Outcome got = fromFile(sharing);
        QCOMPARE(QString::fromStdString(got.refusal), QString::fromStdString(whole.refusal));
        QVERIFY(got == whole);
    }
}

// A scan with bare LFs is read as it is while its repaired copy is written
// beside the read, a piece at a time. On one core or many, and with pieces
// that cut its lines at every position, it gives the model its CR LF form
// gives, and the file ends as the whole repair makes it.
// A scan that changes while it is read a window at a time (a scanner still
// writing it) is not taken as found, part old and part new: it is read
// again, whole and in order, as it now stands.
void TestReaderCores::vrmlChangedBetweenWindowsIsReadAgainInOrder_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<double>("at"); // the share of the file read when it changes
    QTest::newRow("grows after the first window") << "grow" << 0.0;
    QTest::newRow("grows half-way") << "grow" << 0.5;
    QTest::newRow("grows after the last window") << "grow" << 1.0;
    QTest::newRow("cut short after the first window") << "cut" << 0.0;
}

void TestReaderCores::vrmlChangedBetweenWindowsIsReadAgainInOrder()
{
    QFETCH(QString, change);
    QFETCH(double, at);
    fx::VrmlOptions colours;
    colours.colours = true;
    const std::string text = fx::vrmlText(fx::footLikeMesh(30, 20, true), colours);
    // A second foot after the first: the grown file's model has both.
    std::string more = fx::vrmlText(fx::footLikeMesh(9, 7, true), colours);
    more.erase(0, more.find('\n') + 1);
    QTemporaryDir dir;
    const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / "scan.wrl";
    const auto changeAt = static_cast<std::uint64_t>(at * double(text.size()));
    for (const Parallelism &sharing : {Parallelism{8, 2048}, Parallelism{1, 2048}}) {
        fx::writeFile(path, text);
        bool changed = false;
        setVrmlWindowWatcher([&](std::uint64_t read) {
            if (changed || read < changeAt || read == 0)
                return;
            changed = true;
            if (change == "grow")
                std::ofstream(path, std::ios::binary | std::ios::app) << more;
            else
                std::filesystem::resize_file(path, text.size() / 2);
        });
        const std::uint64_t readsInOrder = vrmlReadsInOrder();
        Outcome got;
        {
            const ScopedParallelism scope(sharing);
            try {
                got.model = readVrmlFile(path);
            } catch (const MeshError &e) {
                got.refusal = refusalNaming(e, path, "scan.wrl");
            }
        }
        setVrmlWindowWatcher({});
        QVERIFY(changed);
        QCOMPARE(vrmlReadsInOrder(), readsInOrder + 1);
        const Outcome now = read(Reader::Vrml, fx::readFile(path), kOneCore);
        QVERIFY2(got == now, (got.refusal + " | " + now.refusal).c_str());
        QVERIFY(!(got == read(Reader::Vrml, text, kOneCore))); // not the file as it was
    }
}

void TestReaderCores::lfScansReadAsCrLfAndRepairAlike_data()
{
    QTest::addColumn<std::string>("text");
    const Mesh foot = fx::footLikeMesh(12, 9, true);
    QTest::newRow("generated foot") << fx::objText(foot, "\n");
    // Every kind of line end between the statements, a byte-order mark first
    // and no line end last.
    const std::string quads = objWithCommentsAndQuads(foot);
    std::string mixed = "\xEF\xBB\xBF";
    const char *const ends[] = {"\n", "\r\n", "\n\n", "\r", "\r\r\n", "\n\r\n"};
    std::size_t line = 0;
    for (std::size_t at = 0, lf; (lf = quads.find('\n', at)) != std::string::npos; at = lf + 1)
        mixed += quads.substr(at, lf - at) + ends[line++ % std::size(ends)];
    mixed.erase(mixed.find_last_not_of("\r\n") + 1);
    QTest::newRow("quads, comments, every line end") << mixed;
    std::string longLine = fx::objText(foot, "\n");
    longLine.insert(longLine.find("\nf ") + 1, "# " + std::string(5000, 'x') + "\n");
    QTest::newRow("one long line") << longLine;
}

void TestReaderCores::lfScansReadAsCrLfAndRepairAlike()
{
    QFETCH(std::string, text);
    const std::optional<std::string> repaired = withCrLfLineEnds(text);
    QVERIFY(repaired.has_value());
    QTemporaryDir dir;
    const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / "scan.obj";
    auto fromFile = [&](const std::string &bytes, const Parallelism &sharing) {
        fx::writeFile(path, bytes);
        const ScopedParallelism scope(sharing);
        ObjReadResult r = readObjFile(path);
        Outcome out;
        out.model = std::move(r.model);
        out.counts = r.counts;
        out.messages = std::move(r.mtlLibMessages);
        out.buildFailure = r.buildFailed ? r.buildFailure : "";
        return std::pair(out, fx::readFile(path));
    };
    const auto crlf = fromFile(*repaired, kOneCore);
    QVERIFY(!crlf.first.model.objects.at(0).triangles.empty());
    QCOMPARE(crlf.second, *repaired);
    for (const unsigned cores : {1u, 2u, 3u, 8u}) {
        for (const std::size_t piece :
             {std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7), std::size_t(64)}) {
            // Shares of a few bytes each, the file read a chunk at a time.
            const auto lf = fromFile(text, Parallelism{cores, std::size_t(1) << 40, piece});
            const QString where = QStringLiteral("%1 cores, pieces of %2 bytes").arg(cores).arg(piece);
            QVERIFY2(lf.first == crlf.first, qPrintable(where));
            QVERIFY2(lf.second == *repaired, qPrintable(where));
        }
    }
    const auto whole = fromFile(text, Parallelism{});
    QVERIFY(whole == crlf);
    QCOMPARE(std::distance(std::filesystem::directory_iterator(dir.path().toStdString()),
                           std::filesystem::directory_iterator()),
             1);
}

// Under "taskset -c N" the readers share their work out over that one core:
// more threads would only take turns on it.
void TestReaderCores::readersUseTheCoresTheProcessMayRunOn()
{
    const ScopedParallelism ownCores({0, 1, 0});
    const OneCpu one;
    if (!one.pinned())
        QSKIP("the CPU affinity cannot be changed here");
    QCOMPARE(coreCount(), 1u);
    QCOMPARE(jobCount(std::size_t(1) << 40, 1), 1u);
}

QTEST_APPLESS_MAIN(TestReaderCores)
#include "tst_reader_cores.moc"
