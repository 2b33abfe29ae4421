/*
 * Tests the OBJ reader from the number parser up to whole files. They check that the one-pass
 * leading-number read matches the general read to the bit, how vertex and face lines parse
 * (colours, fanned polygons), that failed builds keep earlier faces, and the counts and
 * material-library messages. They also check file reads that repair line ends, skip a byte-order
 * mark and refuse non-text. Text goes in through parseObj, as a string plus a name for messages,
 * or through readObjFile, on a file in a temporary directory that the read may rewrite. Each data
 * function fills rows or large seeded samples, and its test checks results against fixture meshes,
 * from_chars or the general read, under one-core and many-core ScopedParallelism.
 */
#include "leading_number.h"
#include "mesh_fixtures.h"
#include "obj_reader.h"
#include "parallel.h"

#include <QTemporaryDir>
#include <QtTest>

#include <bit>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

using namespace mesh;
namespace fx = mesh::fixtures;

// These declarations let QTest::addColumn and QFETCH carry these non-Qt types as row values; a
// column of an undeclared type would not compile.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(mesh::Vec3)
Q_DECLARE_METATYPE(mesh::Rgba)
Q_DECLARE_METATYPE(std::vector<mesh::Triangle>)

Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {
// Marks rows whose line is not a vertex statement. vertexLines compares the position column
// against it and then expects zero vertices and a failed build. No row gives it as a real
// coordinate.
const Vec3 kNoVertex{-1e300, 0, 0};

// Prints with 17 significant digits, enough to tell any two doubles apart in a failure message.
// The 40-byte buffer holds the longest such form, sign and exponent included.
std::string printedDouble(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}
} // namespace

// Each slot named X is run once per row that X_data adds. Slots without a data function run once
// and build their own inputs.
class TestMeshObj : public QObject
{
    Q_OBJECT

private slots:
    void leadingNumbers_data();
    void leadingNumbers();
    void leadingNumbersToTheBit_data();
    void leadingNumbersToTheBit();
    void leadingNumbersAgreeWithTheGeneralRead_data();
    void leadingNumbersAgreeWithTheGeneralRead();
    void nearestFloatsAgreeWithFromChars();
    void vertexLines_data();
    void vertexLines();
    void faceLines_data();
    void faceLines();
    void badFaceKeepsTheFacesBeforeIt_data();
    void badFaceKeepsTheFacesBeforeIt();
    void fileWithoutVerticesBuildsNothing();
    void colourBytesAsTheGeneralReadGivesThem();
    void colourOutOfRangeFailsTheRead_data();
    void colourOutOfRangeFailsTheRead();
    void countsBoxAndMtlLib();
    void generatedScanRoundTrips();
    void fileReadRepairsLineEndsAndAnnouncesPasses();
    void byteOrderMarkIsSkipped_data();
    void byteOrderMarkIsSkipped();
    void scansWithoutFacesOrTextAreRefused_data();
    void scansWithoutFacesOrTextAreRefused();
    void lineEndsAndNulsFoundInEveryChunk_data();
    void lineEndsAndNulsFoundInEveryChunk();
    void largeScansGiveTheSameMeshOnEveryCore();
};

// Each row gives a text and the double its leading number should read as. Text with no number, or
// with inf or nan, reads 0 and is still finite, and an underflow to zero is finite too.
void TestMeshObj::leadingNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("slashed face corner") << "7/3/2" << 7.0;
    QTest::newRow("double slash") << "7//2" << 7.0;
    QTest::newRow("negative fraction") << "-.5" << -0.5;
    QTest::newRow("plus sign") << "+3" << 3.0;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("no digits") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("lone point") << "." << 0.0;
    QTest::newRow("exponent") << "1.5e-05" << 1.5e-05;
    QTest::newRow("capital exponent with sign") << "2E+2" << 200.0;
    QTest::newRow("dangling exponent") << "3e" << 3.0;
    QTest::newRow("underflow") << "1e-400" << 0.0;
    QTest::newRow("no inf") << "inf" << 0.0;
    QTest::newRow("no nan") << "nan" << 0.0;
}

// On every row it also checks that an overflowing exponent and a run of 400 nines come back not
// finite, so that part runs once per row.
void TestMeshObj::leadingNumbers()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    const ParsedNumber n = leadingNumber(text.toStdString());
    QVERIFY(n.finite);
    QCOMPARE(n.value, value);
    QVERIFY(!leadingNumber("1e400").finite);
    QVERIFY(!leadingNumber(std::string(400, '9')).finite);
}

// Numbers are read in one pass and handed to the general read only when
// that pass cannot be sure of the bits. Both must give what the general read
// always gave, to the bit: the sign of zero, the last bit of 17 and more
// significant digits, ties between two doubles, where the number stops.
void TestMeshObj::leadingNumbersToTheBit_data()
{
    // length is how many bytes the number takes, leading blanks included. finite is false only
    // when the value overflows to infinity.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("finite");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("17 significant digits") << "168.99647521972656" << 168.99647521972656 << 18 << true;
    QTest::newRow("17 digits, 15 after the point") << "40.435455322265625" << 40.435455322265625 << 18 << true;
    QTest::newRow("negative, 17 digits") << "-0.0012345678901234567" << -0.0012345678901234567 << 22 << true;
    QTest::newRow("colour") << "0.501961" << 0.501961 << 8 << true;
    // 9007199254740993 is 2^53 + 1, exactly between 2^53 and 2^53 + 2. The tie goes to the even
    // mantissa, 2^53, and the next row's extra fraction tips it up to 2^53 + 2.
    QTest::newRow("halfway between two doubles") << "9007199254740993" << 9007199254740992.0 << 16 << true;
    // Rounded to 64 bits first, these land exactly halfway between two
    // doubles, and rounding that again would give the wrong neighbour.
    QTest::newRow("17 digits near halfway") << "477.17341268111565" << 477.17341268111565 << 18 << true;
    QTest::newRow("19 digits near halfway") << "5235.470507929010182" << 5235.470507929010182 << 20 << true;
    QTest::newRow("just past halfway") << "9007199254740993.0000001" << 9007199254740994.0 << 24 << true;
    QTest::newRow("19 significant digits") << "1234567890123456789" << 1234567890123456789.0 << 19 << true;
    QTest::newRow("20 significant digits") << "98765432109876543210" << 98765432109876543210.0 << 20 << true;
    QTest::newRow("runs of eight digits") << "12345678.12345678" << 12345678.12345678 << 17 << true;
    QTest::newRow("zeros, then 20 significant digits")
        << "000.00098765432109876543210" << 0.00098765432109876543210 << 27 << true;
    QTest::newRow("leading zeros count for nothing") << "0000000000000000000000.5" << 0.5 << 24 << true;
    QTest::newRow("zeros after the point") << "0.000000000000000000000000001" << 1e-27 << 29 << true;
    QTest::newRow("beyond exact powers of ten") << "123456789012345678e-30" << 123456789012345678e-30 << 22 << true;
    QTest::newRow("exponent") << "1e5" << 1e5 << 3 << true;
    QTest::newRow("point before the exponent") << "1.e5" << 1e5 << 4 << true;
    // The exponent needs a digit after its sign. Here it is dropped and the number ends after "1",
    // length 1. ".e5" and a lone "-" have no digits at all, so they read 0 with length 0.
    QTest::newRow("exponent sign without digits") << "1e+" << 1.0 << 1 << true;
    QTest::newRow("exponent without digits before") << ".e5" << 0.0 << 0 << true;
    QTest::newRow("negative zero") << "-0" << -0.0 << 2 << true;
    QTest::newRow("negative zero with a fraction") << "-0.000" << -0.0 << 6 << true;
    QTest::newRow("lone minus") << "-" << 0.0 << 0 << true;
    QTest::newRow("garbage after the number") << "12.5abc" << 12.5 << 4 << true;
    QTest::newRow("face corner") << "7/3/2" << 7.0 << 1 << true;
    QTest::newRow("leading blanks") << "  42" << 42.0 << 4 << true;
    // A zero mantissa keeps a far exponent finite, while a nonzero one overflows to infinity and
    // clears finite. Both take all 13 bytes.
    QTest::newRow("zero with a far exponent") << "0e99999999999" << 0.0 << 13 << true;
    QTest::newRow("far exponent") << "1e99999999999" << inf << 13 << false;
    QTest::newRow("largest double") << "1.7976931348623157e308" << 1.7976931348623157e308 << 22 << true;
    QTest::newRow("smallest normal double") << "2.2250738585072014e-308" << 2.2250738585072014e-308 << 23 << true;
    QTest::newRow("below the normal doubles") << "4.9e-324" << 4.9e-324 << 8 << true;
}

// Both readers get the same bytes and must match each row exactly. Comparing the bit patterns, not
// the doubles, tells -0 from +0 and catches a one-bit difference.
void TestMeshObj::leadingNumbersToTheBit()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(int, length);
    QFETCH(bool, finite);
    const std::string bytes = text.toStdString();
    for (const ParsedNumber &n : {leadingNumber(bytes), detail::generalLeadingNumber(bytes)}) {
        QCOMPARE(std::bit_cast<std::uint64_t>(n.value), std::bit_cast<std::uint64_t>(value));
        QCOMPARE(n.length, std::size_t(length));
        QCOMPARE(n.finite, finite);
    }
}

// The one pass rounds most numbers itself, from exact integers; it must give
// the general read's double for every text, to the bit, however close to
// halfway between two doubles. Texts of each kind, many of them, from a
// fixed seed.
void TestMeshObj::leadingNumbersAgreeWithTheGeneralRead_data()
{
    // Every row is one vector of texts, so a single failure names its text instead of adding 40000
    // rows per kind. The seed is fixed, so the same texts come back on every run.
    QTest::addColumn<std::vector<std::string>>("texts");
    std::mt19937_64 random(20261212);
    auto uniform = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(random); };
    auto number = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    auto printed = [](const char *format, auto... values) {
        char text[64];
        std::snprintf(text, sizeof text, format, values...);
        return std::string(text);
    };
    constexpr int kCount = 40000;
    std::vector<std::string> scanner, doubles, digits, halfway, nearHalfway;
    for (int i = 0; i < kCount; ++i) {
        // Coordinates kept as floats, written with 17 digits, as scanners do.
        const auto f = static_cast<float>(uniform(-400, 400));
        // A float widened to double and printed with 17 digits gives scanner-style coordinates.
        // The "%.6f" value in 0 to 1 matches a colour channel.
        scanner.push_back(printed("%.17g", double(f)));
        scanner.push_back(printed("%.6f", uniform(0, 1)));
        // Any double of a scan's range with 15 to 17 digits.
        const double d = std::exp(uniform(-40, 40)) * (number(0, 1) ? 1 : -1);
        // Magnitudes run from e^-40 to e^40 with either sign, in both %g and %e forms.
        doubles.push_back(printed("%.*g", number(15, 17), d));
        doubles.push_back(printed("%.*e", number(14, 18), d));
        // Runs of 16 to 19 digits, a point anywhere in them, an exponent or none.
        std::string run;
        const int length = number(16, 19);
        for (int k = 0; k < length; ++k)
            run += char('0' + number(k == 0 ? 1 : 0, 9));
        run.insert(std::size_t(number(0, length)), ".");
        digits.push_back(number(0, 2) == 0 ? run + printed("e%d", number(-30, 30)) : run);
        // Integers past 2^53 exactly halfway between two doubles and their
        // neighbours, with zeros after them that a point or an exponent
        // takes back, so that the division must find the halfway point.
        const int gap = number(1, 10);
        // Between 2^(52+gap) and 2^(53+gap) doubles are 2^gap apart, so adding 2^(gap-1) lands
        // exactly halfway between two of them. With gap 1 that is 2^53 + 2r + 1, an odd integer. A
        // random multiple of 2^gap picks the pair, and the sum stays below 2^64.
        const std::uint64_t between = (std::uint64_t(1) << (52 + gap)) + (std::uint64_t(number(0, 1 << 20)) << gap)
                                      + (std::uint64_t(1) << (gap - 1));
        // The neighbours one below and one above the halfway integer must round away from the tie.
        const std::uint64_t nearby = between + std::uint64_t(number(-1, 1));
        const std::string whole = printed("%" PRIu64, nearby);
        // whole has 16 to 19 digits, so at most 19 minus that many zeros are added and the digit
        // count stays at 19 or under. The point form and the matching negative exponent both give
        // back the same integer.
        const int zeros = number(0, 19 - int(whole.size()));
        halfway.push_back(whole + "." + std::string(std::size_t(zeros), '0'));
        halfway.push_back(whole + std::string(std::size_t(zeros), '0') + printed("e-%d", zeros));
        // The 19 digits nearest a point halfway between two doubles, some a
        // small part of the 64-bit last place from it: a quotient that is a
        // few units of that place off must not round them.
        const double below = std::exp(uniform(-18, 18));
        // The midpoint of a double and the next double up is taken in long double. It is printed
        // with 19 significant digits ("%.18Le"), so the text lies very near a tie but is not
        // always exactly on it.
        const long double middle = (static_cast<long double>(below) + std::nextafter(below, 2 * below)) / 2;
        nearHalfway.push_back(printed("%.18Le", middle));
    }
    QTest::newRow("scanner coordinates and colours") << scanner;
    QTest::newRow("doubles with 15 to 17 digits") << doubles;
    QTest::newRow("runs of 16 to 19 digits") << digits;
    QTest::newRow("halfway between two doubles") << halfway;
    QTest::newRow("19 digits near halfway") << nearHalfway;
}

void TestMeshObj::leadingNumbersAgreeWithTheGeneralRead()
{
    QFETCH(std::vector<std::string>, texts);
    // The test stops at the first text where the value bits or the length differ, and the message
    // shows both readings.
    for (const std::string &text : texts) {
        const ParsedNumber fast = leadingNumber(text), general = detail::generalLeadingNumber(text);
        if (std::bit_cast<std::uint64_t>(fast.value) != std::bit_cast<std::uint64_t>(general.value)
            || fast.length != general.length)
            QFAIL(("\"" + text + "\" reads " + printedDouble(fast.value) + " in one pass, "
                   + printedDouble(general.value) + " in the general read")
                      .c_str());
    }
}

// ASCII STL keeps floats: the float of a coordinate read through its nearest
// double must be the one from_chars reads, also next to a float's halfway
// points, where rounding twice could go the other way.
void TestMeshObj::nearestFloatsAgreeWithFromChars()
{
    // from_chars into a float gives the correctly rounded float directly. The test checks the
    // float reached through leadingNumber's double and nearestFloat against it.
    std::mt19937_64 random(1212);
    std::vector<std::string> texts;
    char text[64];
    for (int i = 0; i < 100000; ++i) {
        const auto f = static_cast<float>(std::exp(std::uniform_real_distribution<double>(-20, 20)(random)));
        std::snprintf(text, sizeof text, "%.9g", double(f));
        texts.push_back(text);
        std::snprintf(text, sizeof text, "%.6e", double(f));
        texts.push_back(text);
        // Halfway to the next float, exactly and rounded to 17 and fewer digits.
        const double halfway = (double(f) + double(std::nextafter(f, 2 * f))) / 2;
        for (const int digits : {30, 17, 12, 9}) {
            std::snprintf(text, sizeof text, "%.*g", digits, halfway);
            texts.push_back(text);
        }
    }
    int sure = 0;
    for (const std::string &t : texts) {
        float expected = 0;
        std::from_chars(t.data(), t.data() + t.size(), expected);
        const ParsedNumber n = leadingNumber(t);
        float nearest = 0;
        // Only texts read to their last byte, and that nearestFloat reports as decided, are
        // compared. The rest are left to from_chars and only counted out.
        if (n.length == t.size() && nearestFloat(n.value, nearest)) {
            ++sure;
            if (std::bit_cast<std::uint32_t>(nearest) != std::bit_cast<std::uint32_t>(expected))
                QFAIL(("\"" + t + "\" reads " + printedDouble(nearest) + " through its double, "
                       + printedDouble(expected) + " from from_chars")
                          .c_str());
        }
    }
    // Only the texts whose nearest double is a halfway point (the exact ones
    // and most with 17 digits, a third of them) are left to from_chars.
    QVERIFY2(sure > int(texts.size()) * 3 / 5, std::to_string(sure).c_str());
}

void TestMeshObj::vertexLines_data()
{
    QTest::addColumn<std::string>("line");
    QTest::addColumn<Vec3>("position"); // kNoVertex: not a vertex statement
    QTest::addColumn<bool>("coloured");
    QTest::addColumn<Rgba>("colour");
    QTest::newRow("colour halves to even")
        << std::string("v 1.5 2 3 0.5 1 0") << Vec3{1.5, 2, 3} << true << Rgba{128, 255, 0, 255};
    // Rgba{} is a placeholder here; with coloured false the colour column is never compared.
    QTest::newRow("no colour") << std::string("v 1 2 3") << Vec3{1, 2, 3} << false << Rgba{};
    // A single fourth value is read as red (1 gives 255), and the missing green and blue read as
    // 0.
    QTest::newRow("weight read as red") << std::string("v 1 2 3 1") << Vec3{1, 2, 3} << true << Rgba{255, 0, 0, 255};
    // Runs of blanks and tabs separate values, as exporters align columns.
    QTest::newRow("two blanks") << std::string("v 1  2 0.2") << Vec3{1, 2, 0.2} << false << Rgba{};
    QTest::newRow("trailing blank") << std::string("v 1 2 3 ") << Vec3{1, 2, 3} << false << Rgba{};
    QTest::newRow("trailing blanks and tabs") << std::string("v 1 2 3 \t ") << Vec3{1, 2, 3} << false << Rgba{};
    QTest::newRow("exponents") << std::string("v 1.5e-05 2E2 -3e+1") << Vec3{1.5e-05, 200, -30} << false << Rgba{};
    // A keyword with no numbers still makes one vertex, at the origin.
    QTest::newRow("bare keyword") << std::string("v") << Vec3{0, 0, 0} << false << Rgba{};
    QTest::newRow("leading blank") << std::string(" v 1 2 3") << Vec3{1, 2, 3} << false << Rgba{};
    QTest::newRow("tabs") << std::string("v\t1\t2\t3") << Vec3{1, 2, 3} << false << Rgba{};
    QTest::newRow("aligned columns with colour")
        << std::string("v\t 1.25  -2 \t\t3.5   0.5\t1  0") << Vec3{1.25, -2, 3.5} << true << Rgba{128, 255, 0, 255};
    QTest::newRow("17 significant digits")
        << std::string("v 168.99647521972656 0 40.435455322265625 0.000000 0.003922 0.501961")
        << Vec3{168.99647521972656, 0, 40.435455322265625} << true << Rgba{0, 1, 128, 255};
    // Each value is its leading number, so "1e" reads 1, "2x" reads 2 and "3.5.5" reads 3.5.
    QTest::newRow("garbage after the numbers") << std::string("v 1e 2x 3.5.5") << Vec3{1, 2, 3.5} << false << Rgba{};
    // Lines that start in the plain shape of scans and leave it later.
    QTest::newRow("five values") << std::string("v 1 2 3 0.5 1") << Vec3{1, 2, 3} << true << Rgba{128, 255, 0, 255};
    QTest::newRow("seven values") << std::string("v 1 2 3 0.5 1 0 9") << Vec3{1, 2, 3} << true
                                  << Rgba{128, 255, 0, 255};
    QTest::newRow("a word for a colour") << std::string("v 1 2 3 0.5 x 1") << Vec3{1, 2, 3} << true
                                         << Rgba{128, 0, 255, 255};
    // The keyword is matched exactly: "V" and "vn" add no vertex, so a file of only that line has
    // none and its build fails.
    QTest::newRow("capital V") << std::string("V 1 2 3") << kNoVertex << false << Rgba{};
    QTest::newRow("vertex normal") << std::string("vn 0 0 1") << kNoVertex << false << Rgba{};
}

void TestMeshObj::vertexLines()
{
    QFETCH(std::string, line);
    QFETCH(Vec3, position);
    QFETCH(bool, coloured);
    QFETCH(Rgba, colour);
    // Every line gets a CR LF end before parsing. Even when nothing is built, the result holds one
    // object, which at(0) relies on.
    const ObjReadResult r = parseObj(line + "\r\n", "v.obj");
    const Mesh &m = r.model.objects.at(0);
    if (position == kNoVertex) {
        QCOMPARE(r.counts.vertices, 0u);
        QVERIFY(m.positions.empty());
        QVERIFY(r.buildFailed);
        return;
    }
    QCOMPARE(r.counts.vertices, 1u);
    QCOMPARE(m.positions.at(0), position);
    QCOMPARE(r.counts.hasColours, coloured);
    QCOMPARE(m.hasColours(), coloured);
    if (coloured)
        QCOMPARE(m.colours.at(0), colour);
}

void TestMeshObj::faceLines_data()
{
    QTest::addColumn<std::string>("line");
    QTest::addColumn<std::vector<Triangle>>("triangles");
    QTest::newRow("plain") << std::string("f 1 2 3") << std::vector<Triangle>{{0, 1, 2}};
    QTest::newRow("corners with texture and normal")
        << std::string("f 1/1/1 2/2/2 3/3/3") << std::vector<Triangle>{{0, 1, 2}};
    QTest::newRow("corners with normal only") << std::string("f 3//1 2//2 1//3") << std::vector<Triangle>{{2, 1, 0}};
    QTest::newRow("quad fanned") << std::string("f 1 2 3 4") << std::vector<Triangle>{{0, 1, 2}, {0, 2, 3}};
    // A polygon is fanned from its first corner: corners a b c d e give (a,b,c), (a,c,d), (a,d,e),
    // each turned from 1-based into 0-based.
    QTest::newRow("pentagon fanned") << std::string("f 5 4 3 2 1")
                                     << std::vector<Triangle>{{4, 3, 2}, {4, 2, 1}, {4, 1, 0}};
    QTest::newRow("trailing blanks") << std::string("f 1 2 3  ") << std::vector<Triangle>{{0, 1, 2}};
    QTest::newRow("two blanks before the first corner")
        << std::string("f  1//2 2//2 3//2") << std::vector<Triangle>{{0, 1, 2}};
    QTest::newRow("tabs and runs of blanks")
        << std::string("f\t3/1/1 \t 2/2/2\t\t1/3/3   4/4/4 ") << std::vector<Triangle>{{2, 1, 0}, {2, 0, 3}};
    QTest::newRow("two faces") << std::string("f 2 3 4\r\nf 1 2 3") << std::vector<Triangle>{{1, 2, 3}, {0, 1, 2}};
    // Corners are leading numbers rounded half to even, whatever their form.
    QTest::newRow("corners halved to even") << std::string("f 1.5 2.5 3") << std::vector<Triangle>{{1, 1, 2}};
    QTest::newRow("corners with exponents") << std::string("f 1e0 2E0 3e") << std::vector<Triangle>{{0, 1, 2}};
    QTest::newRow("zero-padded corners") << std::string("f 0000000001 00000000002 +3")
                                         << std::vector<Triangle>{{0, 1, 2}};
    // Only the leading number of each corner counts: "1x" reads 1, "2/" reads 2 and "3." reads 3.
    QTest::newRow("garbage after a corner") << std::string("f 1x 2/ 3.") << std::vector<Triangle>{{0, 1, 2}};
}

void TestMeshObj::faceLines()
{
    QFETCH(std::string, line);
    QFETCH(std::vector<Triangle>, triangles);
    // A face before the vertices it names (corners count over the whole
    // file), and the line under test last, without a line end.
    const ObjReadResult r =
        parseObj("f 1 2 3\r\nv 0 0 0\r\nv 1 0 0\r\nv 1 1 0\r\nv 0 1 0\r\nv 0 0 1\r\n" + line, "f.obj");
    QVERIFY2(!r.buildFailed, r.buildFailure.c_str());
    largememory::Vector<Triangle> expected{{0, 1, 2}};
    expected.insert(expected.end(), triangles.begin(), triangles.end());
    QCOMPARE(r.model.objects.at(0).triangles, expected);
    // Face lines are counted by the 'f' characters in the row's line. Every row uses 'f' only as
    // the keyword, once per face line.
    QCOMPARE(r.counts.faces, static_cast<std::uint32_t>(1 + std::count(line.begin(), line.end(), 'f')));
}

void TestMeshObj::badFaceKeepsTheFacesBeforeIt_data()
{
    QTest::addColumn<std::string>("badFace");
    QTest::newRow("beyond the last vertex") << std::string("f 1 2 5");
    QTest::newRow("vertex 0") << std::string("f 0 1 2");
    QTest::newRow("relative reference") << std::string("f -1 -2 -3");
    QTest::newRow("only two corners") << std::string("f 1 2");
    QTest::newRow("bad fourth corner") << std::string("f 1 2 3 9");
    QTest::newRow("beyond 32 bits") << std::string("f 1 2 99999999999");
    QTest::newRow("one past 32 bits") << std::string("f 1 2 4294967297");
    QTest::newRow("beyond 31 bits") << std::string("f 1 2 2147483648");
    QTest::newRow("negative zero") << std::string("f 1 2 -0");
}

void TestMeshObj::badFaceKeepsTheFacesBeforeIt()
{
    QFETCH(std::string, badFace);
    const ObjReadResult r =
        parseObj("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3\nf 1 3 4\n" + badFace + "\nf 2 3 4\n", "bad.obj");
    QVERIFY(r.buildFailed);
    QVERIFY2(QString::fromStdString(r.buildFailure).contains("line 7"), r.buildFailure.c_str());
    QCOMPARE(r.model.objects.at(0).triangles, (largememory::Vector<Triangle>{{0, 1, 2}, {0, 2, 3}}));
    // All four face lines are counted, the bad one and the one after it included.
    QCOMPARE(r.counts.faces, 4u);
    // The left and right sides give error texts with different numbers in parentheses.
    QCOMPARE(objBuildErrorText(Side::Left), std::string("Error Reading OBJ File (2)"));
    QCOMPARE(objBuildErrorText(Side::Right), std::string("Error Reading OBJ File (3)"));
}

void TestMeshObj::fileWithoutVerticesBuildsNothing()
{
    // An empty text, one with only a comment and a normal, and one with only a face all have no
    // vertices. Each still yields one empty object with buildFailed set.
    for (const char *text : {"", "# nothing\r\nvn 0 0 1\r\n", "f 1 2 3\r\n"}) {
        const ObjReadResult r = parseObj(text, "none.obj");
        QVERIFY(r.buildFailed);
        QCOMPARE(r.model.objects.size(), 1u);
        QVERIFY(r.model.objects[0].positions.empty());
        QVERIFY(r.model.objects[0].triangles.empty());
    }
}

// A colour is its number's double times 255, rounded half to even. Every
// colour of six decimals from 0 to 1, a sample of one to eight decimals up
// to the last that rounds to 255, the texts whose product is exactly a half
// and forms scanners seldom write, read in the plain lines scanners write,
// give the bytes that rule gives.
void TestMeshObj::colourBytesAsTheGeneralReadGivesThem()
{
    std::vector<std::string> texts;
    char buffer[64];
    // All 1000001 texts from 0.000000 to 1.000000 in steps of 0.000001.
    for (int m = 0; m <= 1000000; ++m) {
        std::snprintf(buffer, sizeof buffer, "%d.%06d", m / 1000000, m % 1000000);
        texts.emplace_back(buffer);
    }
    std::mt19937_64 random(20261212);
    for (int i = 0; i < 200000; ++i) {
        const int decimals = 1 + static_cast<int>(random() % 8);
        // A channel reads as 255 while x x 255 is below 255.5, that is x below about 1.00196.
        // Scaling 10^decimals by 1.00196 and truncating gives the largest sample; with three
        // decimals that is 1001, the text 1.001.
        const auto top = static_cast<std::uint64_t>(std::pow(10.0, decimals) * 1.00196);
        const std::uint64_t m = random() % (top + 1);
        const auto scale = static_cast<std::uint64_t>(std::pow(10.0, decimals));
        // The integer part and the zero-padded fraction together print m / 10^decimals with
        // exactly that many decimals.
        std::snprintf(buffer, sizeof buffer, "%" PRIu64 ".%0*" PRIu64, m / scale, decimals, m % scale);
        texts.emplace_back(buffer);
    }
    // 0.1 x 255 is 25.5, and so on.
    for (const char *half : {"0.1", "0.3", "0.5", "0.7", "0.9", "0.10", "0.500000", "0.9000000", "0.30000000"})
        texts.emplace_back(half);
    for (const char *other : {"1", "0", ".5", "00.5", "0.", "1.0019607", "0.5e0", "+0.25", "0.25000000000"})
        texts.emplace_back(other);
    // Padding with 0.25 makes the count a multiple of three, so every line below gets exactly
    // three colour values.
    while (texts.size() % 3 != 0)
        texts.emplace_back("0.25");

    std::string text;
    for (std::size_t i = 0; i < texts.size(); i += 3)
        text += "v 1 2 3 " + texts[i] + " " + texts[i + 1] + " " + texts[i + 2] + "\r\n";
    text += "f 1 2 3\r\n";
    const ObjReadResult r = parseObj(text, "colours.obj");
    const Mesh &mesh = r.model.objects.at(0);
    QCOMPARE(mesh.colours.size(), texts.size() / 3);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        double value = 0;
        const std::string &t = texts[i];
        // A leading plus sign is skipped because from_chars does not accept one.
        const char *const first = t.c_str() + (t[0] == '+');
        std::from_chars(first, t.c_str() + t.size(), value);
        // Under the default rounding mode, nearbyint rounds half to even, so 25.5 gives 26 and
        // 127.5 gives 128.
        const auto expected = static_cast<int>(std::nearbyint(value * 255.0));
        const Rgba &c = mesh.colours[i / 3];
        const int got = i % 3 == 0 ? c.r : i % 3 == 1 ? c.g : c.b;
        if (got != expected)
            QFAIL(qPrintable(
                QStringLiteral("%1 read as %2, not %3").arg(QString::fromStdString(t)).arg(got).arg(expected)));
    }
}

void TestMeshObj::colourOutOfRangeFailsTheRead_data()
{
    QTest::addColumn<std::string>("line");
    // Lines outside the range: a channel above 1, one whose product rounds past 255 (1.002 x 255
    // is about 255.51), a negative channel, and a coordinate that overflows a double.
    QTest::newRow("above one") << std::string("v 1 2 3 1.5 0 0");
    QTest::newRow("rounds above 255") << std::string("v 1 2 3 0 1.002 0");
    QTest::newRow("negative") << std::string("v 1 2 3 0 0 -0.01");
    QTest::newRow("coordinate beyond a double") << std::string("v 1e999 0 0");
}

void TestMeshObj::colourOutOfRangeFailsTheRead()
{
    QFETCH(std::string, line);
    // Just inside the range still reads: -0.001 x 255 rounds to 0.
    QCOMPARE(parseObj("v 0 0 0 -0.001 1.001 0\r\n", "ok.obj").model.objects[0].colours.at(0), (Rgba{0, 255, 0, 255}));
    try {
        parseObj("v 0 0 0\r\n" + line + "\r\n", "colour.obj");
        QFAIL("the read went on");
    } catch (const MeshError &e) {
        QVERIFY2(QString::fromStdString(e.what()).contains("colour.obj cannot be read as OBJ: line 2"), e.what());
    }
}

void TestMeshObj::countsBoxAndMtlLib()
{
    // A material-library name runs to the end of its line and may hold blanks. The blanks and tabs
    // before it are skipped, as the second parse shows.
    std::string text = "mtllib foot.mtl\r\nmtllib second one.mtl\r\n";
    for (int i = 0; i < 100; ++i)
        text += "v " + std::to_string(i) + " 0 0\r\nvn 0 0 1\r\n";
    for (int i = 0; i < 196; ++i)
        text += "f 1 2 3\r\n";
    // A commented-out face is not counted, and usemtl adds nothing to the counts.
    text += "# f 1 2 3\r\nusemtl skin\r\n";
    const ObjReadResult r = parseObj(text, "counts.obj");
    QVERIFY(!r.buildFailed);
    // Each count and flag sits on its own line, joined by CR LF, with no CR LF after the last.
    QCOMPARE(r.counts.text(), std::string("VCount: 100\r\nVnCount: 100\r\nVtCount: 0\r\nFCount: 196\r\n"
                                          "Vn Flag: True\r\nVt Flag: False\r\nVc Flag: False"));
    QCOMPARE(r.mtlLibMessages, (std::vector<std::string>{"MtlLib Found: foot.mtl", "MtlLib Found: second one.mtl"}));
    QCOMPARE(parseObj("mtllib \t  foot.mtl\r\n", "m.obj").mtlLibMessages,
             std::vector<std::string>{"MtlLib Found: foot.mtl"});
    // One colour makes the Vc flag True, and one vt line sets VtCount to 1 and the Vt flag to
    // True.
    const ObjReadResult coloured = parseObj("v 0 0 0 1 1 1\r\nvt 0 0\r\nf 1 1 1", "c.obj");
    QCOMPARE(coloured.counts.text(), std::string("VCount: 1\r\nVnCount: 0\r\nVtCount: 1\r\nFCount: 1\r\n"
                                                 "Vn Flag: False\r\nVt Flag: True\r\nVc Flag: True"));
}

void TestMeshObj::generatedScanRoundTrips()
{
    for (bool colours : {false, true}) {
        const Mesh source = fx::footLikeMesh(9, 7, colours);
        // The fixture's own OBJ text must read back to the same positions, triangles and colours,
        // and the mesh must pass its own check, with and without colours.
        const ObjReadResult r = parseObj(fx::objText(source), "scan.obj");
        QVERIFY(!r.buildFailed);
        const Mesh &m = r.model.objects.at(0);
        QCOMPARE(m.positions, source.positions);
        QCOMPARE(m.triangles, source.triangles);
        QCOMPARE(m.colours, source.colours);
        QVERIFY(m.check().empty());
    }
    // A vertex without colour in a file that has colours is black, opaque.
    const ObjReadResult mixed = parseObj("v 0 0 0\r\nv 1 0 0 0 0 1\r\n", "m.obj");
    QCOMPARE(mixed.model.objects[0].colours, (largememory::Vector<Rgba>{{0, 0, 0, 255}, {0, 0, 255, 255}}));
}

void TestMeshObj::fileReadRepairsLineEndsAndAnnouncesPasses()
{
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    const Mesh source = fx::footLikeMesh(4, 3, true);
    // The CR LF text is what both files should hold after reading: the LF file is rewritten to it
    // and the CR LF file is left the same.
    const std::string crlf = fx::objText(source, "\r\n");
    fx::writeFile(folder / "lf.obj", fx::objText(source, "\n"));
    fx::writeFile(folder / "crlf.obj", crlf);

    for (const char *name : {"lf.obj", "crlf.obj"}) {
        std::vector<std::string> statuses;
        // The status callback gets one message per pass, in pass order.
        const ObjReadResult r = readObjFile(folder / name, [&](std::string_view s) { statuses.emplace_back(s); });
        QCOMPARE(r.model.objects.at(0).positions, source.positions);
        QCOMPARE(statuses, (std::vector<std::string>{"Pass 1: Check OBJ File Structure",
                                                     "Pass 2: Check OBJ File Integrity", "Pass 3: Read OBJ File"}));
        QCOMPARE(fx::readFile(folder / name), crlf);
    }
    // The repair left no scratch file behind.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
}

// Some editors start UTF-8 text with a byte-order mark. It is no part of the
// first vertex's keyword: every vertex keeps its number and every face its
// corners, whether the file is read whole or a chunk at a time.
void TestMeshObj::byteOrderMarkIsSkipped_data()
{
    QTest::addColumn<std::string>("eol");
    QTest::newRow("CR LF") << std::string("\r\n");
    // A file with LF line ends is repaired to CR LF on disk; CR line ends are read and left as
    // they are.
    QTest::newRow("LF, repaired") << std::string("\n");
    QTest::newRow("CR") << std::string("\r");
}

void TestMeshObj::byteOrderMarkIsSkipped()
{
    QFETCH(std::string, eol);
    const std::string bom = "\xEF\xBB\xBF";
    const Mesh source = fx::footLikeMesh(4, 3, true);
    // The first vertex on the first line, right after the mark.
    auto scanText = [&](const std::string &lineEnd) {
        const std::string text = fx::objText(source, lineEnd);
        return text.substr(text.find(lineEnd) + lineEnd.size());
    };
    const std::string scan = scanText(eol);
    QVERIFY(scan.starts_with("v "));
    QTemporaryDir dir;
    const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / "Foot_L.Obj";
    // The same file is read with the whole-file setting and with eight cores, rewritten before
    // each read so the repair starts from the original bytes each time.
    for (const Parallelism &sharing : {Parallelism{1, 1}, Parallelism{8, std::size_t(1) << 40}}) {
        fx::writeFile(path, bom + scan);
        const ScopedParallelism scope(sharing);
        const ObjReadResult r = readObjFile(path);
        QVERIFY2(!r.buildFailed, r.buildFailure.c_str());
        QCOMPARE(r.counts.vertices, static_cast<std::uint32_t>(source.positions.size()));
        QCOMPARE(r.counts.faces, static_cast<std::uint32_t>(source.triangles.size()));
        const Mesh &m = r.model.objects.at(0);
        QCOMPARE(m.positions, source.positions);
        QCOMPARE(m.colours, source.colours);
        QCOMPARE(m.triangles, source.triangles);
        // The line-end repair keeps the mark.
        QCOMPARE(fx::readFile(path), bom + scanText(eol == "\n" ? "\r\n" : eol));
    }
}

void TestMeshObj::scansWithoutFacesOrTextAreRefused_data()
{
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<QString>("why");
    // Vertices followed only by a point statement (and, below, a line statement) give no faces.
    // The reader refuses them instead of building an empty mesh.
    const std::string points = "v 0 0 0\nv 1 0 0\nv 0 1 0\np 1 2 3\n";
    QTest::newRow("points only") << points << "it holds no faces to show";
    QTest::newRow("lines only") << std::string("v 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nl 1 2 3 1\r\n")
                                << "it holds no faces to show";
    QTest::newRow("empty") << std::string() << "it holds no faces to show (the file has no vertices)";
    QTest::newRow("byte-order mark only")
        << std::string("\xEF\xBB\xBF") << "it holds no faces to show (the file has no vertices)";
    QTest::newRow("first face names no vertex") << points + "f 1 2 4\nf 1 2 3\n"
                                                << "it holds no faces to show (line 5: face corner 3 names no vertex";
    // A picture's head, with text after it a scan could have.
    const char jpegHead[] = "\xFF\xD8\xFF\xE0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0\nv 1 2 3\nf 1 1 1\n";
    // The byte array holds NULs, so the string is built with an explicit length, less the array's
    // final terminator.
    const std::string jpeg(jpegHead, sizeof jpegHead - 1);
    QTest::newRow("a picture") << jpeg << "it is not a text file";
    std::string utf16;
    for (char c : std::string("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"))
        utf16 += std::string{c, '\0'};
    QTest::newRow("UTF-16 text") << "\xFF\xFE" + utf16 << "it is not a text file";
}

void TestMeshObj::scansWithoutFacesOrTextAreRefused()
{
    QFETCH(std::string, bytes);
    QFETCH(QString, why);
    QTemporaryDir dir;
    const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / "Foot_L.Obj";
    fx::writeFile(path, bytes);
    try {
        readObjFile(path);
        QFAIL("the read went on");
    } catch (const MeshError &e) {
        QCOMPARE(e.kind(), MeshError::Kind::Format);
        const QString message = QString::fromStdString(e.what());
        // The message begins with the full path, then the fixed phrase, then the reason; anything
        // after the reason is not checked.
        QVERIFY2(message.startsWith(QString::fromStdString(path.string()) + " cannot be read as OBJ: " + why),
                 qPrintable(message));
    }
    // Only text is given CR LF line ends: a picture or UTF-16 keeps its bytes.
    if (why.contains("text"))
        QCOMPARE(fx::readFile(path), bytes);
}

// Bare LFs and NUL bytes are found wherever they are: what is found late in
// a text read in many chunks counts as at its start.
void TestMeshObj::lineEndsAndNulsFoundInEveryChunk_data()
{
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<std::string>("after"); // the file's bytes after the read
    QTest::addColumn<bool>("refused");
    const Mesh source = fx::footLikeMesh(30, 20, true);
    const std::string crlf = fx::objText(source, "\r\n");
    std::string lateLf = crlf;
    // Only the CR of one CR LF in the last eighth of the text is removed. A read in many chunks
    // must still find this single bare LF and repair the whole file to CR LF.
    lateLf.erase(lateLf.find("\r\n", lateLf.size() * 7 / 8), 1);
    QTest::newRow("one bare LF late") << lateLf << crlf << false;
    const std::string cr = fx::objText(source, "\r");
    QTest::newRow("CR line ends") << cr << cr << false;
    std::string lateNul = crlf;
    // The NUL goes 24 bytes past the CR of a vertex line found after the text's middle, inside
    // that line. The file must be refused as not text, and its bytes left as they were.
    lateNul[lateNul.find("\r\nv ", lateNul.size() / 2) + 24] = '\0';
    QTest::newRow("a NUL late in a long line") << lateNul << lateNul << true;
}

void TestMeshObj::lineEndsAndNulsFoundInEveryChunk()
{
    QFETCH(std::string, bytes);
    QFETCH(std::string, after);
    QFETCH(bool, refused);
    // Eight cores, and one core that reads each chunk once as it comes.
    for (const unsigned cores : {8u, 1u}) {
        // Each pass writes a fresh copy of the bytes in its own temporary directory, so the
        // eight-core read and the one-core read see identical input.
        const ScopedParallelism manyChunks({cores, std::size_t(1) << 40});
        QTemporaryDir dir;
        const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / "scan.obj";
        fx::writeFile(path, bytes);
        try {
            const ObjReadResult r = readObjFile(path);
            QVERIFY(!refused);
            // An accepted read must still yield every triangle of the fixture mesh, whatever the
            // chunking did to the line ends.
            QCOMPARE(r.model.objects.at(0).triangles.size(), fx::footLikeMesh(30, 20, true).triangles.size());
        } catch (const MeshError &e) {
            QVERIFY2(refused, e.what());
            QVERIFY2(QString::fromStdString(e.what()).contains("it is not a text file"), e.what());
        }
        // After either outcome, the file on disk must hold the bytes the row expects.
        QCOMPARE(fx::readFile(path), after);
    }
}

void TestMeshObj::largeScansGiveTheSameMeshOnEveryCore()
{
    // Large enough to be read in several parallel stretches.
    const Mesh source = fx::footLikeMesh(std::size_t(100000), true);
    // One mtllib at each end of the text; the messages must keep file order however the text is
    // divided between cores.
    std::string text = "mtllib first.mtl\r\n" + fx::objText(source) + "mtllib last.mtl\r\n";
    const ObjReadResult r = parseObj(text, "big.obj");
    QVERIFY(!r.buildFailed);
    QCOMPARE(r.model.objects.at(0).positions, source.positions);
    QCOMPARE(r.model.objects.at(0).colours, source.colours);
    QCOMPARE(r.model.objects.at(0).triangles, source.triangles);
    QCOMPARE(r.counts.vertices, static_cast<std::uint32_t>(source.positions.size()));
    QCOMPARE(r.counts.faces, static_cast<std::uint32_t>(source.triangles.size()));
    QCOMPARE(r.mtlLibMessages, (std::vector<std::string>{"MtlLib Found: first.mtl", "MtlLib Found: last.mtl"}));

    auto lineOf = [&](std::size_t offset) {
        // Line numbers are 1-based: one more than the LF count before the offset.
        return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
    };
    // A face late in the file names a missing vertex: the faces before it stay.
    std::string badFace = text;
    // The first face line in the last tenth of the text. facesBefore counts the face lines that
    // begin before it, so the loop stops when its next match reaches that line.
    const std::size_t faceAt = badFace.find("\nf ", badFace.size() * 9 / 10) + 1;
    std::size_t facesBefore = 0;
    for (std::size_t at = badFace.find("\nf "); at + 1 < faceAt; at = badFace.find("\nf ", at + 1))
        ++facesBefore;
    // Turning "f " into "f 0 " makes that face's first corner 0, which names no vertex. The
    // fixture's faces are triangles, so the faces before it give exactly facesBefore triangles.
    badFace.replace(faceAt, 2, "f 0 ");
    const ObjReadResult bad = parseObj(badFace, "big.obj");
    QVERIFY(bad.buildFailed);
    QCOMPARE(bad.model.objects.at(0).triangles.size(), facesBefore);
    // Even when the text is read in parallel stretches, the failure names the line of the bad face
    // in the whole text.
    QVERIFY2(QString::fromStdString(bad.buildFailure).startsWith(QString("line %1:").arg(lineOf(faceAt))),
             bad.buildFailure.c_str());

    // A colour out of range late in the file fails the read at its line.
    std::string badColour = text;
    const std::size_t vertexAt = badColour.find("\nv ", badColour.size() / 2) + 1;
    // The whole vertex line, up to its CR, is replaced by one with a red channel of 2. The thrown
    // message must give that line's number and the reason exactly.
    badColour.replace(vertexAt, badColour.find('\r', vertexAt) - vertexAt, "v 0 0 0 2 0 0");
    try {
        parseObj(badColour, "big.obj");
        QFAIL("the read went on");
    } catch (const MeshError &e) {
        QCOMPARE(
            QString::fromStdString(e.what()),
            QString("big.obj cannot be read as OBJ: line %1: a vertex colour is outside 0 to 1").arg(lineOf(vertexAt)));
    }
}

// QTEST_APPLESS_MAIN runs the slots without creating a QApplication; none of them need one.
QTEST_APPLESS_MAIN(TestMeshObj)
#include "tst_mesh_obj.moc"
