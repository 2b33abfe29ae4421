/*
 * Tests the drawing file format through its round trips and its refusals. writeVecFile and
 * vecBytes write records between a header line and an END record. parseVec, readVecFile and
 * loadVecFile read them back, and loadBlockFile turns a whole file into one named block. The
 * helpers in the anonymous namespace build raw record bytes or in-memory drawings, and the
 * data-driven slots pair each named row with one check. Many checks write what was read and
 * compare it with the first bytes, so the written text must depend only on the drawing. Error
 * checks require an error naming the file and the problem, with the target drawing's written bytes
 * unchanged.
 */
#include "cadfixtures.h"
#include "errors.h"
#include "imagefile.h"
#include "testhome.h"
#include "vecfile.h"
#include "vecsamples.h"

#include <QtTest>

using namespace cad;

namespace {

const QByteArray kHead = "SOLVANE-VEC 1\r\n";

// A drawing read from records given after the header.
Drawing parse(const QByteArray &records)
{
    // The name given here is the one error messages cite; the nested-insert test relies on this
    // with its own name.
    return parseVec(kHead + records, QStringLiteral("test.Vec"), QString());
}

// Block "B" of `lines` lines and `inserts` inserts of it: each insert
// expands to itself and the block's lines.
QByteArray linesAndInserts(int lines, int inserts)
{
    QByteArray bytes = kHead + "BLOCK \"B\" 0 0\r\n";
    for (int i = 0; i < lines; ++i)
        bytes += "LINE \"\" 256 0 0 1 " + QByteArray::number(i) + "\r\n";
    bytes += "ENDBLOCK\r\n";
    // Insert i is placed at (i,0) at scale 1. With 999 lines each insert counts for 1000 entities,
    // so 1000 inserts make exactly 1000000.
    for (int i = 0; i < inserts; ++i)
        bytes += "INSERT \"0\" 256 \"B\" " + QByteArray::number(i) + " 0 1 0 0\r\n";
    // Without this record the reader refuses the bytes as cut short.
    return bytes + "END\r\n";
}

// Drawings built in memory as the program's commands could build them,
// each with something the file must carry over.
Drawing writtenDrawing(const QString &kind)
{
    // A kind name that matches no branch below returns this empty drawing.
    Drawing d;
    Entity line;
    line.kind = Kind::Line;
    // A two-point line from (0,0) to (1,2) that several branches copy into blocks or the drawing.
    line.points = {{0, 0}, {1, 2}};
    if (kind == QLatin1String("one of each kind")) {
        cadfixtures::oneOfEach(d);
        d.setCurrentLayer(d.addLayer(QStringLiteral("Client Ü"), 3));
        // oneOfEach runs twice, the second time on a new current layer with colour 3 and a
        // non-ASCII name. Each kind is therefore written on two layers.
        cadfixtures::oneOfEach(d);
    } else if (kind == QLatin1String("a block replaced by one that inserts a later block")) {
        // Pad is defined and inserted at (5,5) first. Dot is defined after it, and then Pad is
        // defined again with an insert of Dot. The written file must then carry a block that
        // refers to one defined after Pad first was.
        Block pad{QStringLiteral("Pad"), {0, 0}, {line}};
        d.insertBlock(d.defineBlock(pad), {5, 5});
        Block dot{QStringLiteral("Dot"), {1, 1}, {line}};
        d.defineBlock(dot);
        Entity insert;
        insert.kind = Kind::Insert;
        insert.block = QStringLiteral("Dot");
        insert.points = {{2, 2}};
        pad.entities << insert;
        d.defineBlock(pad);
    } else if (kind == QLatin1String("a photo of unknown size")) {
        // Only a position, a scale and a path to a file the test never creates are set: no pixels
        // and no pixel size.
        Entity raster;
        raster.kind = Kind::Raster;
        raster.points = {{1, 1}};
        raster.scale = 2;
        raster.imagePath = QStringLiteral("gone.Jpg");
        d.add(raster);
    } else if (kind == QLatin1String("colours and orders out of range")) {
        // These values are set straight on the drawing. The reader refuses colour 300 in a file,
        // as the bad-record rows show, so this row checks what the writer makes of them.
        d.modify(d.add(line))->colour = 300;
        d.modify(d.add(line))->colour = -2;
        const int scale = d.addLayer(QStringLiteral("Scale"));
        d.modifyLayer(scale)->colour = 999;
        d.modifyLayer(scale)->order = -2000000000;
    } else if (kind == QLatin1String("values that are no numbers")) {
        // Infinity and NaN also go straight into the drawing; the reader refuses the words "inf"
        // and "nan" in records.
        d.setDefaultTextHeight(qInf());
        d.addCircle({qQNaN(), 1}, -qInf());
        d.modifyTextStyle(1)->size = qQNaN();
    } else if (kind == QLatin1String("names with quotes, line ends and escapes")) {
        // One name mixes quotes, a backslash, CR LF, a tab, a control character, a literal
        // backslash-x sequence, a comment sign, a NUL and a character given as four UTF-8 bytes.
        // It is then used as the name of every kind of named thing and as a text and a font file.
        const QString name =
            QStringLiteral("a \"b\" \\ \r\n\t \x01 \\x41 é #") + QChar(0) + QString::fromUtf8("\xF0\x9F\xA6\xB6");
        d.setCurrentLayer(d.addLayer(name));
        d.addText({0, 0}, name);
        d.modifyTextStyle(d.addTextStyle(name))->fontFile = name;
        d.addDimStyle(name);
        d.insertBlock(d.defineBlock(Block{name, {0, 0}, {line}}), {1, 1});
    } else if (kind == QLatin1String("an empty block")) {
        // A block with no entities and a base point of (3,4), inserted at (1,1).
        d.insertBlock(d.defineBlock(Block{QStringLiteral("Nothing"), {3, 4}, {}}), {1, 1});
    } else if (kind == QLatin1String("extreme numbers")) {
        // Smallest subnormal, negative zero, largest finite double and the negative smallest
        // normal, so written numbers must keep every bit.
        d.addLine({5e-324, -0.0}, {1.7976931348623157e308, -2.2250738585072014e-308});
        d.addCircle({1e-310, 0.1}, 1e22);
    }
    return d;
}

// Records for `n` of something a drawing holds by name, each named in turn.
QByteArray manyNames(const QString &kind, int n)
{
    // Quotes the prefix followed by the number: named("Layer", 7) gives "Layer7", quotes included.
    auto named = [](const char *prefix, int i) { return QByteArray("\"") + prefix + QByteArray::number(i) + '"'; };
    QByteArray bytes;
    for (int i = 0; i < n; ++i) {
        // Each branch adds one set of records per i. In "layers named again in another case",
        // Layer7, LAYER7 and layer7 count as one name, because namesPerRecordSet is 1. Reading
        // therefore matches names without regard to case.
        if (kind == QLatin1String("layer records"))
            bytes += "LAYER " + named("Layer", i) + " 1 0 1 0\r\n";
        else if (kind == QLatin1String("entities on layers of their own"))
            bytes += "LINE " + named("Layer", i) + " 256 0 0 1 1\r\n";
        else if (kind == QLatin1String("layers named again in another case"))
            bytes += "LAYER " + named("Layer", i) + " 1 0 1 0\r\nLAYER " + named("LAYER", i) + " 2 0 1 0\r\nLINE "
                     + named("layer", i) + " 256 0 0 1 1\r\n";
        else if (kind == QLatin1String("text and dimension styles"))
            bytes += "TEXTSTYLE " + named("Style", i) + " \"Simplex.Vcf\" 1\r\nDIMSTYLE " + named("Dim", i)
                     + " 1 2 3 4 5 6\r\n";
        else if (kind == QLatin1String("blocks, each inserted"))
            bytes += "BLOCK " + named("Block", i) + " 0 0\r\nCIRCLE \"\" 256 0 0 1\r\nENDBLOCK\r\nINSERT \"0\" 256 "
                     + named("block", i) + " 0 0 1 0 0\r\n";
    }
    // No header here; parse adds it.
    return bytes + "END\r\n";
}

// Layers, text styles, dimension styles and blocks the drawing holds.
qsizetype namesHeld(const Drawing &d)
{
    // Sums the four name tables, which namesAreFoundWithoutWalkingTheirTables checks against the
    // expected count of records.
    return d.data().layers.size() + d.data().textStyles.size() + d.data().dimStyles.size() + d.data().blocks.size();
}

// Row names for writtenDrawingsReadBackTheSame. Each must match a branch of writtenDrawing word
// for word, or the row writes an empty drawing.
const QStringList kWrittenDrawings = {
    QStringLiteral("one of each kind"),
    QStringLiteral("a block replaced by one that inserts a later block"),
    QStringLiteral("a photo of unknown size"),
    QStringLiteral("colours and orders out of range"),
    QStringLiteral("values that are no numbers"),
    QStringLiteral("names with quotes, line ends and escapes"),
    QStringLiteral("an empty block"),
    QStringLiteral("extreme numbers"),
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows its partner
// fetches with QFETCH.
class TestVecFile : public QObject
{
    Q_OBJECT

private slots:
    void everyKindWritesReadsAndWritesTheSameBytes_data()
    {
        QTest::addColumn<int>("index");
        // Row labels for the index into the handles oneOfEach returns; the index also sets the
        // entity's colour.
        const char *names[] = {"line", "circle",    "ellipse", "polyline", "spline",
                               "text", "multitext", "leader",  "raster",   "insert"};
        for (int i = 0; i < 10; ++i)
            QTest::newRow(names[i]) << i;
    }

    void everyKindWritesReadsAndWritesTheSameBytes()
    {
        QFETCH(int, index);
        TestHome home;
        Drawing all;
        const QVector<Handle> made = cadfixtures::oneOfEach(all);
        Drawing d;
        // The Marker block is copied from the source drawing, so that an insert entity copied into
        // d names a block d holds.
        d.defineBlock(*all.block(all.blockId(QStringLiteral("Marker"))));
        const int client = d.addLayer(QStringLiteral("Client Ü"), 3);
        // Order 2 and locked are set so that the round trip must carry layer fields beyond the
        // name.
        d.modifyLayer(client)->order = 2;
        d.modifyLayer(client)->locked = true;
        d.setCurrentLayer(client);
        Entity e = *all.entity(made[index]);
        e.layer = client;
        // The line keeps colour 256 while every other row gets its own index as its colour.
        e.colour = index == 0 ? 256 : index;
        d.add(e);

        const QString path = home.path(QStringLiteral("Drawing.Vec"));
        writeVecFile(d, path);
        const QByteArray first = home.read(QStringLiteral("Drawing.Vec"));
        QVERIFY(first.startsWith(kHead));
        QVERIFY(first.endsWith("END\r\n"));
        const Drawing back = readVecFile(path);
        // d also holds Marker's entities, so count() gives only entities outside blocks.
        QCOMPARE(back.count(), 1);
        const Entity *got = back.entity(back.first());
        QCOMPARE(int(got->kind), int(e.kind));
        QCOMPARE(got->points, e.points);
        QCOMPARE(got->text, e.text);
        QCOMPARE(back.layer(got->layer)->name, QStringLiteral("Client Ü"));
        QCOMPARE(back.layer(got->layer)->locked, true);
        QCOMPARE(back.currentLayer(), got->layer);
        // Rewriting what was read must give the first bytes exactly.
        QCOMPARE(vecBytes(back), first);
    }

    void rasterPixelsComeFromTheFileBesideTheDrawing()
    {
        TestHome home;
        const QImage photo = cadfixtures::texturedPhoto(20, 10);
        saveImageFile(photo, home.path(QStringLiteral("Foot.Png")));
        Drawing d;
        // The first raster names the photo by its full path at scale 4; the copy below names it
        // only by file name.
        d.addRaster(home.path(QStringLiteral("Foot.Png")), {0, 0}, 4);
        Entity relative = *d.entity(d.first());
        // The relative name is resolved against the drawing file's folder, since the test's
        // working folder is not that folder.
        relative.imagePath = QStringLiteral("Foot.Png");
        d.add(relative);
        writeVecFile(d, home.path(QStringLiteral("Drawing.Vec")));

        const Drawing back = readVecFile(home.path(QStringLiteral("Drawing.Vec")));
        for (const Handle h : back.handles()) {
            // Both rasters, absolute and relative, must carry the photo's pixels and the scale of
            // 4.
            QCOMPARE(back.entity(h)->image.convertToFormat(QImage::Format_RGB32), photo);
            QCOMPARE(back.rasterScale(h), 4.0);
        }
        // The relative path is kept as written, not replaced by the path it was found at.
        QCOMPARE(back.entity(back.handles().last())->imagePath, QStringLiteral("Foot.Png"));
        // Both name one photo, which is read once: a drawing of many rasters
        // of one photo holds its pixels once.
        QCOMPARE(back.entity(back.first())->image.constBits(), back.entity(back.handles().last())->image.constBits());

        // Without its picture a raster keeps its place and size.
        QFile::remove(home.path(QStringLiteral("Foot.Png")));
        // Read again after the photo is deleted, the raster has no image yet still reports the 20
        // by 10 pixel size.
        const Drawing bare = readVecFile(home.path(QStringLiteral("Drawing.Vec")));
        QVERIFY(bare.entity(bare.first())->image.isNull());
        QCOMPARE(bare.rasterPixelSize(bare.first()), QSize(20, 10));
    }

    // One parse covers LF-only and CR-only line ends, a comment, a blank line, an unknown FUTURE
    // record that is skipped, extra trailing numbers on DIMSTYLE and text after END that is
    // ignored.
    void recordsOfAnyKindReadBack()
    {
        const Drawing d = parse("BACKGROUND 216 223 243\r\n"
                                "TEXTHEIGHT 1e-2\n"
                                "# a comment\r\n"
                                "\r\n"
                                "LAYER \"Scale\" 4 0 0 1\r"
                                "FUTURE 1 2 3 \"whatever\"\r\n"
                                "DIMSTYLE \"Standard\" 5 5 1.25 2.5 1.25 5 7 8\r\n"
                                "TEXTSTYLE \"Notes\" \"Arial.Ttf\" 0.05\r\n"
                                "LINE \"Scale\" 256 0 0 3 4\r\n"
                                "LINE \"New\" 1 0 0 -1.5e3 4\r\n"
                                "TEXT \"Scale\" 2 0 0 1 0 \"Notes\" \"a\\tb\\x01\\\\\"\r\n"
                                "END\r\n"
                                "anything after the end\r\n");
        QCOMPARE(d.background(), QColor(216, 223, 243));
        // 1e-2 is read in exponent form as 0.01.
        QCOMPARE(d.defaultTextHeight(), 0.01);
        const Layer *scale = d.layer(d.layerId(QStringLiteral("Scale")));
        QCOMPARE(scale->colour, 4);
        QVERIFY(!scale->visible);
        QVERIFY(scale->locked);
        // The sixth number of the Standard DIMSTYLE record lands in sizes[5]; the record updates
        // style 1 rather than adding a style.
        QCOMPARE(d.dimStyle(1)->sizes[5], 5.0);
        QCOMPARE(d.textStyle(d.textStyleId(QStringLiteral("Notes")))->fontFile, QStringLiteral("Arial.Ttf"));
        // Two lines and a text; layer, style and setting records are not entities.
        QCOMPARE(d.count(), 3);
        // -1.5e3 becomes -1500 in the second line's end point.
        QCOMPARE(d.entity(d.next(d.first()))->points[1], QPointF(-1500, 4));
        // No LAYER record names "New", so the line that names it makes the layer, with colour 7
        // rather than the line's colour 1.
        QCOMPARE(d.layer(d.layerId(QStringLiteral("New")))->colour, 7);
        QCOMPARE(d.entity(d.handles().last())->text, QStringLiteral("a\tb\x01\\"));
    }

    // A byte-order mark an editor put at the start of a drawing is no part
    // of its header, read from a file or from bytes.
    void byteOrderMarkBeforeTheHeader()
    {
        // The mark is three bytes ahead of the header, so a reader that looked for the header at
        // byte 0 would refuse the file.
        const QByteArray bytes = "\xEF\xBB\xBF" + kHead + "LINE \"0\" 256 0 0 1 1\r\nEND\r\n";
        QCOMPARE(parseVec(bytes, QStringLiteral("test.Vec"), QString()).count(), 1);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Marked.Vec"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        // The same bytes read through a file, since the file path and the byte path each have to
        // skip the mark.
        QCOMPARE(readVecFile(path).count(), 1);
    }

    void aBadRecordLeavesTheDrawingAsItWas_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        // A comma is not a decimal point here.
        QTest::newRow("bad number") << kHead + "LINE \"0\" 256 0 0 3,5 4\r\nEND\r\n"
                                    << "line 2: \"3,5\" is not a number";
        QTest::newRow("missing field") << kHead + "CIRCLE \"0\" 256 1 2\r\nEND\r\n"
                                       << "line 2: a number is missing";
        QTest::newRow("not finite") << kHead + "CIRCLE \"0\" 256 1 2 inf\r\nEND\r\n"
                                    << "\"inf\" is not a number";
        QTest::newRow("colour out of range") << kHead + "LINE \"0\" 300 0 0 1 1\r\nEND\r\n"
                                             << "300 is not between";
        QTest::newRow("unclosed text") << kHead + "TEXT \"0\" 256 0 0 1 0 \"Standard\" \"abc\r\nEND\r\n"
                                       << "not closed";
        // The point count says 3 but only two points follow.
        QTest::newRow("too few points") << kHead + "POLYLINE \"0\" 256 0 3 0 0 1 1\r\nEND\r\n"
                                        << "a number is missing";
        // The count is refused by its range before any points are looked for.
        QTest::newRow("huge point count") << kHead + "POLYLINE \"0\" 256 0 2000000000 0 0\r\nEND\r\n"
                                          << "is not between";
        QTest::newRow("insert of an unknown block") << kHead + "INSERT \"0\" 256 \"Pad\" 0 0 1 0 0\r\nEND\r\n"
                                                    << "no block named \"Pad\"";
        QTest::newRow("block not ended") << kHead + "BLOCK \"Pad\" 0 0\r\nEND\r\n"
                                         << "has no ENDBLOCK";
        QTest::newRow("cut short") << kHead + "LINE \"0\" 256 0 0 1 1\r\n"
                                   << "ends before its END record";
        QTest::newRow("not a drawing") << QByteArray("Podiatrists\r\nEnd\r\n") << "line 1: this is not a drawing file";
        QTest::newRow("empty") << QByteArray() << "this is not a drawing file";
        // A header with a higher format number is refused and the message names that format.
        QTest::newRow("newer format") << QByteArray("SOLVANE-VEC 2\r\nEND\r\n") << "format 2";
        QTest::newRow("a block that inserts its first definition")
            << kHead
                   + "BLOCK \"B\" 0 0\r\nCIRCLE \"\" 256 0 0 5\r\nENDBLOCK\r\n"
                     "BLOCK \"B\" 0 0\r\nINSERT \"\" 256 \"B\" 0 0 1 0 0\r\nENDBLOCK\r\n"
                     "INSERT \"0\" 256 \"B\" 0 0 1 0 0\r\nEND\r\n"
            << "line 5: block \"B\" is defined twice";
        QTest::newRow("three blocks in a ring")
            << kHead
                   + "BLOCK \"A\" 0 0\r\nCIRCLE \"\" 256 0 0 5\r\nENDBLOCK\r\n"
                     "BLOCK \"C\" 0 0\r\nINSERT \"\" 256 \"A\" 0 0 1 0 0\r\nENDBLOCK\r\n"
                     "BLOCK \"B\" 0 0\r\nINSERT \"\" 256 \"C\" 0 0 1 0 0\r\nENDBLOCK\r\n"
                     "BLOCK \"a\" 0 0\r\nINSERT \"\" 256 \"B\" 0 0 1 0 0\r\nENDBLOCK\r\n"
                     "INSERT \"0\" 256 \"A\" 0 0 1 0 0\r\nEND\r\n"
            << "line 11: block \"a\" is defined twice";
        QTest::newRow("a block defined twice")
            << kHead + "BLOCK \"B\" 0 0\r\nENDBLOCK\r\nBLOCK \"B\" 1 1\r\nENDBLOCK\r\nEND\r\n"
            << "block \"B\" is defined twice";
        QTest::newRow("nested inserts") << vecsamples::nestedInserts() << "more than 1000000 entities";
        QTest::newRow("one insert past the limit")
            << linesAndInserts(999, 1001)
            << "line 2003: the drawing's inserts would expand to more than 1000000 entities";
    }

    // Every row loads bad bytes into a drawing that already holds a layer and a circle, and
    // afterwards that drawing must write the same bytes it did before.
    void aBadRecordLeavesTheDrawingAsItWas()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        TestHome home;
        home.write(QStringLiteral("Bad.Vec"), bytes);
        Drawing d;
        d.addLayer(QStringLiteral("Client"));
        d.addCircle({1, 1}, 3);
        const QByteArray before = vecBytes(d);
        try {
            loadVecFile(d, home.path(QStringLiteral("Bad.Vec")));
            QFAIL("a bad file was read");
        } catch (const SolvaneError &e) {
            QVERIFY2(e.description().contains(problem), qPrintable(e.description()));
            // The message must also name the file, so that a user can tell which file failed.
            QVERIFY(e.description().contains(home.path(QStringLiteral("Bad.Vec"))));
        }
        // A failed load must not leave part of the file in d.
        QCOMPARE(vecBytes(d), before);
    }

    void nestedInsertsAreRefusedBeforeAnythingExpandsThem()
    {
        // Measuring the drawing, as a view does first, would visit 16^8
        // entities an insert.
        try {
            // Reading must throw; if it returns, the extents are asked for in the failure message,
            // which is the costly walk this test guards against.
            const Drawing d = parseVec(vecsamples::nestedInserts(16), QStringLiteral("Nested.Vec"), QString());
            QFAIL(qPrintable(QStringLiteral("read, %1 wide").arg(d.extents().width())));
        } catch (const SolvaneError &e) {
            // The message starts with the name passed to parseVec and then a line number of the
            // bytes.
            QVERIFY2(e.description().startsWith(QStringLiteral("Cannot open the drawing Nested.Vec: line ")),
                     qPrintable(e.description()));
        }
    }

    void aDrawingUpToTheLimitReads()
    {
        // 1000 inserts, each itself and 999 lines: 1000000 entities.
        const QByteArray bytes = linesAndInserts(999, 1000);
        const Drawing d = parseVec(bytes, QStringLiteral("Full.Vec"), QString());
        // count() gives the 1000 inserts, not the entities they expand to.
        QCOMPARE(d.count(), 1000);
        // Inserts sit at x 0 to 999 and their lines reach 1 further, to 1000. Block lines reach y
        // 998.
        QCOMPARE(d.extents(), QRectF(QPointF(0, 0), QPointF(1000, 998)));
    }

    void aDrawingReadMeasuresInFiniteNumbers_data()
    {
        // A view zooms to the drawing's extents on opening it: a box whose
        // corners or size are no finite numbers leaves it nothing to show.
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<QString>("problem"); // empty: the drawing reads
        QTest::addColumn<QRectF>("extents");
        const QByteArray block = "BLOCK \"B\" 0 0\r\nLINE \"\" 256 0 0 10 10\r\nENDBLOCK\r\n";
        const QString beyond = QStringLiteral("line 5: the insert of block \"B\" would take the drawing beyond the "
                                              "largest coordinates it can measure");
        // The length of 10 times 1e308 exceeds the largest double, so the box would not be finite.
        QTest::newRow("insert at scale 1e308") << block + "INSERT \"0\" 256 \"B\" 0 0 1e308 0 0\r\n"
                                               << beyond << QRectF();
        QTest::newRow("insert at scale 1e308, turned") << block + "INSERT \"0\" 256 \"B\" 0 0 1e308 30 1\r\n"
                                                       << beyond << QRectF();
        QTest::newRow("insert at scale inf") << block + "INSERT \"0\" 256 \"B\" 0 0 inf 0 0\r\n"
                                             << "line 5: \"inf\" is not a number" << QRectF();
        QTest::newRow("insert at scale nan") << block + "INSERT \"0\" 256 \"B\" 0 0 nan 0 0\r\n"
                                             << "line 5: \"nan\" is not a number" << QRectF();
        // 1e309 already overflows as a literal, so it is refused as text, not measured.
        QTest::newRow("insert at a position past the largest number")
            << block + "INSERT \"0\" 256 \"B\" 1e309 0 1 0 0\r\n"
            << "line 5: \"1e309\" is not a number" << QRectF();
        // 1.7e308 plus 10 times 1e307 is 2.7e308, past the largest double.
        QTest::newRow("insert whose block reaches past the largest number from a huge position")
            << block + "INSERT \"0\" 256 \"B\" 1.7e308 0 1e307 0 0\r\n"
            << beyond << QRectF();
        // 1e200 times 1e200 is 1e400.
        QTest::newRow("huge coordinates in a block times a huge scale")
            << QByteArray("BLOCK \"B\" 0 0\r\nLINE \"\" 256 0 0 1e200 1e200\r\nENDBLOCK\r\n"
                          "INSERT \"0\" 256 \"B\" 0 0 1e200 0 0\r\n")
            << beyond << QRectF();
        // A centre at 1.7e308 plus a radius of 1e308 puts the right edge at 2.7e308.
        QTest::newRow("circle past the largest number")
            << QByteArray("CIRCLE \"0\" 256 1.7e308 0 1e308\r\n")
            << "line 2: the CIRCLE would take the drawing beyond the largest coordinates it can measure" << QRectF();
        QTest::newRow("text of a huge height") << QByteArray("TEXT \"0\" 256 0 0 1e308 0 \"Standard\" \"Heel\"\r\n")
                                               << "line 2: the TEXT would take" << QRectF();
        QTest::newRow("photo at a scale near nothing") << QByteArray("RASTER \"0\" 256 0 0 1e-320 0 0 640 480 \"\"\r\n")
                                                       << "line 2: the RASTER would take" << QRectF();
        QTest::newRow("two lines further apart than a number reaches")
            << QByteArray("LINE \"0\" 256 -1.7e308 0 -1e308 1\r\nLINE \"0\" 256 1e308 0 1.7e308 1\r\n")
            << "line 3: the LINE would take the drawing beyond" << QRectF();
        // 10 plus 2.5 times 10 gives 35 and 20 plus 25 gives 45.
        QTest::newRow("an insert at a usual scale") << block + "INSERT \"0\" 256 \"B\" 10 20 2.5 0 0\r\n"
                                                    << QString() << QRectF(QPointF(10, 20), QPointF(35, 45));
        // 1e300 times 1e-300 is 1, so huge block coordinates are fine when the product is small.
        QTest::newRow("huge coordinates in a block inserted small")
            << QByteArray("BLOCK \"B\" 0 0\r\nLINE \"\" 256 0 0 1e300 1e300\r\nENDBLOCK\r\n"
                          "INSERT \"0\" 256 \"B\" 0 0 1e-300 0 0\r\n")
            << QString() << QRectF(0, 0, 1, 1);
        // The width is the largest double plus 1, which rounds to the largest double and stays
        // finite.
        QTest::newRow("the largest numbers, measured")
            << QByteArray("LINE \"0\" 256 -1 0 1.7976931348623157e308 1\r\n") << QString()
            << QRectF(QPointF(-1, 0), QPointF(1.7976931348623157e308, 1));
    }

    void aDrawingReadMeasuresInFiniteNumbers()
    {
        QFETCH(QByteArray, records);
        QFETCH(QString, problem);
        QFETCH(QRectF, extents);
        try {
            const Drawing d = parse(records + "END\r\n");
            QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("read, %1 wide").arg(d.extents().width())));
            QCOMPARE(d.extents(), extents);
        } catch (const SolvaneError &e) {
            // A throw passes only when the row expected a problem and the message contains it.
            QVERIFY2(!problem.isEmpty() && e.description().contains(problem), qPrintable(e.description()));
        }
    }

    void writtenDrawingsReadBackTheSame_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString &kind : kWrittenDrawings)
            QTest::newRow(qPrintable(kind)) << kind;
    }

    void writtenDrawingsReadBackTheSame()
    {
        QFETCH(QString, kind);
        TestHome home;
        const QString path = home.path(QStringLiteral("Data/Written.Vec"));
        // The file goes into a Data subfolder, as the program's files do, and checkRoundTrip
        // judges it from its path alone.
        writeVecFile(writtenDrawing(kind), path);
        vecsamples::checkRoundTrip(path);
    }

    void acceptedFilesReadBackTheSame_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Besides the record mix parsed above, this row adds layers differing only in case, a
        // trailing "and more", an escaped two-byte sequence and a raster whose photo is absent.
        QTest::newRow("records of any kind") << kHead
                                                    + "BACKGROUND 1 2 3\nTEXTHEIGHT 1e-2\n# a comment\rFUTURE 1\r\n"
                                                      "LAYER \"Scale\" 4 0 0 1\r\nLAYER \"scale\" 5 1 1 0\r\n"
                                                      "LINE \"New\" 1 0 0 -1.5e3 4 and more\r\n"
                                                      "TEXT \"Scale\" 2 0 0 1 0 \"Notes\" \"a\\tb\\x01\\xC3\\xa9\"\r\n"
                                                      "RASTER \"0\" 256 0 0 2 0 1 640 480 \"photo.Jpg\"\r\n"
                                                      "END\r\nafter the end\r\n";
        // A layer with an empty name, and CURRENTLAYER switching to it and back to "0" between
        // lines.
        QTest::newRow("layers without a name") << kHead
                                                      + "LAYER \"\" 1 0 1 0\r\nCURRENTLAYER \"\"\r\n"
                                                        "LINE \"\" 256 0 0 1 1\r\nCURRENTLAYER \"0\"\r\n"
                                                        "LINE \"\" 256 0 0 2 2\r\nEND\r\n";
        // "e" names block "E" regardless of case. The empty block is inserted at scale -1 and
        // turned 45.
        QTest::newRow("an empty block, inserted") << kHead
                                                         + "BLOCK \"E\" 1 2\r\nENDBLOCK\r\n"
                                                           "INSERT \"0\" 3 \"e\" 0 0 -1 45 1\r\nEND\r\n";
        QTest::newRow("nested blocks") << vecsamples::nestedInserts(0);
        // The largest drawing the expansion limit allows must also round-trip.
        QTest::newRow("up to the limit") << linesAndInserts(999, 1000);
    }

    void acceptedFilesReadBackTheSame()
    {
        QFETCH(QByteArray, bytes);
        TestHome home;
        home.write(QStringLiteral("Data/Fixture.Vec"), bytes);
        vecsamples::checkRoundTrip(home.path(QStringLiteral("Data/Fixture.Vec")));
    }

    void loadReplacesTheContentAndKeepsTheHistory()
    {
        TestHome home;
        Drawing file;
        file.addLine({0, 0}, {1, 1});
        file.addLine({0, 0}, {2, 2});
        writeVecFile(file, home.path(QStringLiteral("Two.Vec")));
        Drawing d;
        d.addCircle({0, 0}, 1);
        // The checkpoint is where undo returns to after the load.
        d.checkpoint();
        loadVecFile(d, home.path(QStringLiteral("Two.Vec")));
        QCOMPARE(d.count(), 2);
        // A load is one undoable step: undo brings back the single circle and drops the two lines.
        QVERIFY(d.undo());
        QCOMPARE(d.count(), 1);
        QCOMPARE(int(d.entity(d.first())->kind), int(Kind::Circle));
    }

    void missingFileAndFailedWriteAreReported()
    {
        TestHome home;
        Drawing d;
        // A missing drawing throws from readVecFile.
        QVERIFY_THROWS_EXCEPTION(SolvaneError, readVecFile(home.path(QStringLiteral("None.Vec"))));
        try {
            d.loadBlockFile(home.path(QStringLiteral("Blocks/Left_Unit.Vec")));
            QFAIL("a missing block file was read");
        } catch (const SolvaneError &e) {
            QVERIFY(e.description().contains(QStringLiteral("does not exist")));
        }
        // A failed block load adds no block.
        QCOMPARE(d.blockCount(), 0);

        // The write fails because NoFolder does not exist, and writeVecFile must not create it.
        QVERIFY_THROWS_EXCEPTION(SolvaneError, writeVecFile(d, home.path(QStringLiteral("NoFolder/New.Vec"))));
        QVERIFY(!QFileInfo::exists(home.path(QStringLiteral("NoFolder"))));
    }

    void aBlockFileBecomesOneBlockNamedAfterIt()
    {
        TestHome home;
        Drawing file;
        // The Insole line from (0,0) to (0,9) is added after this on its own layer, so the block
        // must collect entities from several layers.
        cadfixtures::oneOfEach(file); // a drawing with a block of its own and an insert of it
        file.addLayer(QStringLiteral("Insole"));
        file.setCurrentLayer(QStringLiteral("Insole"));
        file.addLine({0, 0}, {0, 9});
        QDir().mkpath(home.path(QStringLiteral("Blocks")));
        writeVecFile(file, home.path(QStringLiteral("Blocks/Met_Pad.Vec")));

        Drawing d;
        const int id = d.loadBlockFile(home.path(QStringLiteral("Blocks/Met_Pad.Vec")));
        // The block takes the file's base name, without folder or extension.
        QCOMPARE(d.block(id)->name, QStringLiteral("Met_Pad"));
        QCOMPARE(d.block(id)->entities.size(), file.count());
        for (const Entity &e : d.block(id)->entities)
            QCOMPARE(e.layer, 0);
        // The file's own Marker block is defined too, because its insert refers to it.
        QVERIFY(d.blockId(QStringLiteral("Marker")) > 0);
        // A block file adds no entities to the drawing itself.
        QCOMPARE(d.count(), 0);
        // Loading it again gives the same block, not a second one.
        QCOMPARE(d.loadBlockFile(home.path(QStringLiteral("Blocks/Met_Pad.Vec"))), id);
        // Met_Pad and Marker: the second load added nothing.
        QCOMPARE(d.blockCount(), 2);
        const Handle h = d.insertBlock(id, {100, 0}, 2);
        // The Insole line's end (0,9), scaled by 2 and moved to (100,0), lands at (100,18).
        QVERIFY(d.entityExtents(*d.entity(h)).contains(QPointF(100, 18)));
    }

    void aBlockFileThatWouldInsertItselfIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        // Saved with an insert of a block of its own name.
        QTest::newRow("directly") << kHead
                                         + "BLOCK \"Dot\" 0 0\r\nCIRCLE \"\" 256 0 0 5\r\nENDBLOCK\r\n"
                                           "INSERT \"0\" 256 \"Dot\" 0 0 1 0 0\r\nEND\r\n"
                                  << "block \"Dot\" inserts itself";
        // Pad inside the file inserts Dot, so the file named Dot would insert itself through Pad.
        QTest::newRow("through another")
            << kHead
                   + "BLOCK \"Dot\" 0 0\r\nCIRCLE \"\" 256 0 0 5\r\nENDBLOCK\r\n"
                     "BLOCK \"Pad\" 0 0\r\nINSERT \"\" 256 \"Dot\" 0 0 1 0 0\r\nENDBLOCK\r\n"
                     "INSERT \"0\" 256 \"Pad\" 0 0 1 0 0\r\nEND\r\n"
            << "block \"Dot\" inserts itself through \"Pad\"";
    }

    void aBlockFileThatWouldInsertItselfIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        TestHome home;
        home.write(QStringLiteral("Blocks/Dot.Vec"), bytes);
        Drawing d;
        Entity line;
        line.kind = Kind::Line;
        line.points = {{0, 0}, {1, 1}};
        // The drawing already holds its own Pad, so the file's Pad meets a name the drawing knows.
        d.insertBlock(d.defineBlock(Block{QStringLiteral("Pad"), {0, 0}, {line}}), {0, 0});
        const QByteArray before = vecBytes(d);
        try {
            d.loadBlockFile(home.path(QStringLiteral("Blocks/Dot.Vec")));
            QFAIL("a block inserting itself was defined");
        } catch (const SolvaneError &e) {
            QVERIFY2(e.description().contains(home.path(QStringLiteral("Blocks/Dot.Vec"))),
                     qPrintable(e.description()));
            QVERIFY2(e.description().contains(problem), qPrintable(e.description()));
        }
        // A refused block file leaves the drawing's written bytes unchanged.
        QCOMPARE(vecBytes(d), before);
    }

    void anEntityWithoutItsLayerReadsBackOnTheCurrentOne()
    {
        Drawing d;
        const int client = d.addLayer(QStringLiteral("Client"));
        d.setCurrentLayer(client);
        const Handle h = d.addLine({0, 0}, {1, 1});
        // Layer 42 was never added, so the line refers to no layer.
        d.modify(h)->layer = 42;
        const Drawing back = parseVec(vecBytes(d), QStringLiteral("orphan"), QString());
        // Reading puts the orphan on the current layer written with the drawing.
        QCOMPARE(back.entity(back.first())->layer, back.layerId(QStringLiteral("Client")));
    }

    void namesAreFoundWithoutWalkingTheirTables_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("namesPerRecordSet"); // what each set of records adds to the tables
        // namesPerRecordSet is 2 for the style row because each set adds a text style and a
        // dimension style.
        for (const auto &[kind, names] : {std::pair{"layer records", 1},
                                          {"entities on layers of their own", 1},
                                          {"layers named again in another case", 1},
                                          {"text and dimension styles", 2},
                                          {"blocks, each inserted", 1}})
            QTest::newRow(kind) << QString::fromLatin1(kind) << names;
    }

    void namesAreFoundWithoutWalkingTheirTables()
    {
        // Twice the names must cost about twice the look-ups: a walk through
        // the table for each record costs four times as much.
        QFETCH(QString, kind);
        QFETCH(int, namesPerRecordSet);
        // 1000 sets, then 2000, so the growth of the look-ups can be compared.
        const int n = 1000;
        const Drawing once = parse(manyNames(kind, n));
        const Drawing twice = parse(manyNames(kind, 2 * n));
        // Layer "0" and the two "Standard" styles come with every drawing.
        QCOMPARE(namesHeld(once), namesPerRecordSet * n + 3);
        QCOMPARE(namesHeld(twice), namesPerRecordSet * 2 * n + 3);
        // namesExamined counts the names the reader looked at while matching records to its
        // tables.
        const qint64 examinedOnce = once.namesExamined(), examinedTwice = twice.namesExamined();
        // At most 16 looks per set, and doubling the records may at most double the looks plus 16.
        // Walking the table for each record would roughly quadruple them instead.
        QVERIFY2(examinedOnce <= 16 * n && examinedTwice <= 2 * examinedOnce + 16,
                 qPrintable(QStringLiteral("%1 names examined for %2 sets of records, %3 for %4")
                                .arg(examinedOnce)
                                .arg(n)
                                .arg(examinedTwice)
                                .arg(2 * n)));
    }

    void tenThousandEntitiesRoundTrip()
    {
        Drawing d;
        for (int i = 0; i < 10000; ++i)
            d.addLine({i * 0.1, 1.0 / (i + 1)}, {i * 0.3, -i * 1e-7});
        const QByteArray bytes = vecBytes(d);
        const Drawing back = parseVec(bytes, QStringLiteral("big"), QString());
        QCOMPARE(back.count(), 10000);
        // The last line's points must read back to the same doubles that were written.
        QCOMPARE(back.entity(back.handles().last())->points, d.entity(d.handles().last())->points);
        QCOMPARE(vecBytes(back), bytes);
    }
};

// Runs the slots under QCoreApplication, with no window system; images are still read and
// compared.
QTEST_GUILESS_MAIN(TestVecFile)
#include "tst_vecfile.moc"
