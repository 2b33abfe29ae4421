// The fuzzers' first inputs, so mutation starts from files that read: small
// scans of every kind and form from the generators the tests use, and the
// records, settings, drawing and archive the program's own writers make.
//   fuzz_seeds <corpus folder>   writes <folder>/<target>/...
// The hand-made tables and scans that the tests and the demo read are
// further seeds of their own (tools/fuzz.sh names their folders).
#include "clock.h"
#include "csveva.h"
#include "fuzz_home.h"
#include "jobarchive.h"
#include "lcf_file.h"
#include "mainconfig.h"
#include "mesh_fixtures.h"
#include "rigidrecord.h"
#include "scannersettings.h"
#include "scriptrecord.h"
#include "vecfile.h"
#include "vrml_fixtures.h"

#include <filesystem>
#include <string>

namespace fx = mesh::fixtures;

namespace {

// Reads back a file that one of the program's own writers just made and puts its bytes into the
// corpus folder under the same file name. A file that does not open means the writer before it
// left nothing, and that is reported with fuzzhome::fail.
void copyInto(const QString &file, const std::filesystem::path &folder)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        fuzzhome::fail("a seed was not written");
    fx::writeFile(folder / QFileInfo(file).fileName().toStdString(), in.readAll().toStdString());
}

// A drawing with one of each kind a clinic draws, on a layer of its own,
// with a block inserted twice.
QByteArray drawingSeed()
{
    cad::Drawing drawing;
    // The new layer is made current before anything is drawn, so every entity added after it goes
    // on that layer rather than on whichever layer was current before.
    drawing.setCurrentLayer(drawing.addLayer(QStringLiteral("Outline"), 3));
    drawing.addLine({0, 0}, {100, 40});
    drawing.addCircle({20, 20}, 5);
    drawing.addEllipse({50, 20}, 10, 4, 30);
    drawing.addPolyline({{0, 0}, {10, 0}, {10, 10}}, true);
    drawing.addSpline({{0, 0}, {5, 8}, {12, 3}, {20, 9}});
    drawing.addText({5, 50}, QStringLiteral("Left, 9.5"), 15);
    drawing.addMultiText({5, 70}, QStringLiteral("Met pad\nHeel cup"));
    drawing.addLeader({{30, 30}, {40, 45}}, QStringLiteral("Arch"));
    // The block's single circle is given relative to the block, at its origin with radius 3. It is
    // defined once and placed by both inserts below.
    cad::Block pad;
    pad.name = QStringLiteral("MetPad");
    pad.base = {1, 2};
    cad::Entity ring;
    ring.kind = cad::Kind::Circle;
    ring.points = {{0, 0}};
    ring.radius = 3;
    pad.entities << ring;
    const int id = drawing.defineBlock(pad);
    // The two inserts of the same block id differ in their trailing arguments, so the seed holds
    // an insert that passes them and one that takes the defaults.
    drawing.insertBlock(id, {60, 60}, 2, 45);
    drawing.insertBlock(id, {70, 10});
    return cad::vecBytes(drawing);
}

// Drawings whose size is in their tables: a reader that walks a table for
// each name it meets takes the square of their length. Made here rather
// than kept. About 400 KB each: under the sanitizers a read of them takes
// about half a second, which leaves the target's timeout room on a busy
// machine, and mutation makes them longer.
QByteArray manyLayersSeed()
{
    cad::Drawing drawing;
    // Each pass adds a layer and makes it current, then draws one line, so every layer is also
    // named by an entity. i % 256 keeps the second argument within 0 to 255: layer 300, for
    // example, gets 44.
    for (int i = 0; i < 6000; ++i) {
        drawing.setCurrentLayer(drawing.addLayer(QStringLiteral("Layer %1").arg(i), i % 256));
        drawing.addLine({0, 0}, {double(i), 1});
    }
    return cad::vecBytes(drawing);
}

// Layers named only by entities, and blocks each inserted once.
QByteArray newNamesEachRecordSeed()
{
    // Written as raw records rather than through cad::Drawing, because a drawing saved by vecBytes
    // would list its layers. Here no LAYER record comes first, so each LINE names a layer the
    // reader has not yet met.
    QByteArray bytes = "SOLVANE-VEC 1\r\n";
    for (int i = 0; i < 5000; ++i)
        bytes += "LINE \"Layer " + QByteArray::number(i) + "\" 256 0 0 1 " + QByteArray::number(i) + "\r\n";
    for (int i = 0; i < 2500; ++i)
        bytes += "BLOCK \"Pad " + QByteArray::number(i) + "\" 0 0\r\nCIRCLE \"\" 256 0 0 1\r\nENDBLOCK\r\n";
    // The inserts come after all the block definitions. Each one names one of the layers "Layer 0"
    // to "Layer 2499" that the lines above already brought in.
    for (int i = 0; i < 2500; ++i)
        bytes += "INSERT \"Layer " + QByteArray::number(i) + "\" 256 \"pad " + QByteArray::number(i) + "\" "
                 + QByteArray::number(i) + " 0 2 0 0\r\n";
    return bytes + "END\r\n";
}

void writeRecords(const std::filesystem::path &root)
{
    // The time source is fixed before any writer runs, so whatever time the writers take from
    // Clock is the same on every run.
    Clock::setSource([] { return QDateTime(QDate(2026, 12, 8), QTime(10, 30, 0)); });
    ScriptRecord job;
    job.CurrentFolder = fuzzhome::path(QStringLiteral("Data"));
    job.JobNumber = QStringLiteral("AB0042");
    job.ClientFirstName = QStringLiteral("Ann");
    job.ClientSurname = QStringLiteral("Lee");
    job.PodiatristName = QStringLiteral("Dr Tom Hart");
    job.ClinicName = QStringLiteral("Northside");
    job.Notes = QStringLiteral("Left heel, 4mm");
    job.LeftLcfFile = fuzzhome::path(QStringLiteral("Data/Lee_Ann_L.Lcf"));
    job.CsvFile = fuzzhome::path(QStringLiteral("Data/AB0042_Ann_Lee.Csv"));
    Write_CSV_EVA(job);
    // The soft record is copied before CsvFile is switched to the rigid name. Switching first
    // would make the soft seed a copy of the rigid file.
    copyInto(job.CsvFile, root / "soft_record");
    job.CsvFile = fuzzhome::path(QStringLiteral("Data/R_AB0042_Ann_Lee.Csv"));
    Write_CSV_Rigid(job);
    copyInto(job.CsvFile, root / "rigid_record");
}

void writeSettings(const std::filesystem::path &root)
{
    // The same id that fuzz_config passes to takeMainConfig, so the seed reads as a file that
    // target expects.
    createMainConfig(QStringLiteral("A0000"));
    copyInto(fuzzhome::path(QStringLiteral("Solvane.Cfg")), root / "config");
    for (const IntakeScanner scanner : {IntakeScanner::General, IntakeScanner::Pellmar}) {
        ScriptRecord job;
        // The settings are loaded only for their effect on disk. The copy that follows needs a
        // file at the name scannerConfigDefaults gives, and fails if the load left none there.
        loadScannerSettings(scanner, job);
        copyInto(fuzzhome::path(scannerConfigDefaults(scanner).fileName), root / "scanner");
    }
}

void writeArchive(const std::filesystem::path &root)
{
    // The CSV at this path exists only if writeRecords has already run, which is why main calls
    // writeRecords before writeArchive.
    const QString csv = fuzzhome::path(QStringLiteral("Data/AB0042_Ann_Lee.Csv"));
    const QString scan = fuzzhome::path(QStringLiteral("Data/Lee_Ann_L.Wrl"));
    fx::writeFile(scan.toStdString(), fx::vrmlText(fx::footLikeMesh(3, 3, true), fx::VrmlOptions{}));
    const QString zip = fuzzhome::path(QStringLiteral("AB0042_Ann_Lee.Zip"));
    // The archive is removed first so that writeJobArchive starts from no file at that name.
    QFile::remove(zip);
    writeJobArchive(zip, {csv, scan}, QStringLiteral("Job: AB0042"));
    copyInto(zip, root / "archive");
}

} // namespace

int main(int argc, char **argv)
{
    // A wrong argument count returns 2, apart from the 1 that a failed write or check gives
    // elsewhere.
    if (argc != 2)
        return 2;
    const std::filesystem::path root = argv[1];
    for (const char *kind :
         {"stl", "obj", "vrml", "lcf", "vec", "soft_record", "rigid_record", "config", "scanner", "archive"})
        std::filesystem::create_directories(root / kind);
    const mesh::Mesh tiny = fx::footLikeMesh(3, 3, true);
    const mesh::Mesh small = fx::footLikeMesh(6, 4, true);

    fx::writeFile(root / "stl" / "binary.stl", fx::binaryStl(tiny));
    fx::writeFile(root / "stl" / "binary_solid_header.stl", fx::binaryStl(tiny, "solid but binary"));
    fx::writeFile(root / "stl" / "ascii_lf.stl", fx::asciiStl(tiny));
    fx::writeFile(root / "stl" / "ascii_crlf.stl", fx::asciiStl(tiny, "solid scan", "\r\n"));
    fx::writeFile(root / "stl" / "ascii_head_comment.stl", fx::asciiStl(tiny, "scanner output\n# comment", "\n"));

    fx::writeFile(root / "obj" / "plain.obj", fx::objText(tiny, "\n"));
    mesh::Mesh colourless = tiny;
    colourless.colours.clear();
    fx::writeFile(root / "obj" / "no_colours_crlf.obj", fx::objText(colourless));
    // Hand-made OBJ: a four-cornered face using vertex, texture and normal indices, a triangle
    // that leaves out the texture index, and an mtllib line.
    fx::writeFile(root / "obj" / "quads.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\n"
                                              "mtllib foot.mtl\nf 1/1/1 2/1/1 3/1/1 4/1/1\nf 1//1 3//1 4//1\n");

    // One options object serves every VRML seed, and each write takes it as it stands at that
    // point. That is why colours is switched back off before the texture seed.
    fx::VrmlOptions options;
    fx::writeFile(root / "vrml" / "plain.wrl", fx::vrmlText(tiny, options));
    options.colours = true;
    options.eol = "\r";
    fx::writeFile(root / "vrml" / "colours_cr.wrl", fx::vrmlText(tiny, options));
    options.colours = false;
    options.texture = true;
    options.texCoordIndex = true;
    options.eol = "\r\n";
    options.digits = 6;
    fx::writeFile(root / "vrml" / "texture_crlf.wrl", fx::vrmlText(small, options));
    // A hand-written scene that touches what the generator never writes: prototypes, DEF and USE,
    // a Transform with every field, Switch, LOD, per-face colour indices, ROUTE and a trailing
    // comment.
    fx::writeFile(
        root / "vrml" / "scene.wrl",
        "#VRML V2.0 utf8\n"
        "EXTERNPROTO Lamp [ field SFColor tint ] \"lamp.wrl\"\n"
        "PROTO P [ field SFInt32 a 1 ] { Group { } }\n"
        "DEF Part Shape { appearance Appearance { material Material { diffuseColor 1 0 0 transparency 0.5 } }\n"
        "  geometry IndexedFaceSet { ccw FALSE creaseAngle 0.7 coord DEF C Coordinate { point [0 0 0, 1 0 0, 1 1 0, 0 "
        "1 0] }\n"
        "  coordIndex [0 1 2 3 -1 0 2 3] colorPerVertex FALSE color Color { color [1 0 0, 0 1 0] } colorIndex [1 0] } "
        "}\n"
        "Transform { translation 1 2 3 rotation 0 1 0 1.57 scale 2 -1 1 center 1 1 1 scaleOrientation 1 0 0 0.3\n"
        "  children [ USE Part Switch { whichChoice 0 choice [ Shape { geometry IndexedFaceSet { coord USE C "
        "coordIndex [3 2 1]\n"
        "  texCoord TextureCoordinate { point [0 0 1 1] } texCoordIndex [0 1 0] } } ] } LOD { level [ USE Part ] } ] "
        "}\n"
        "ROUTE a.b TO c.d # the end\n");

    mesh::Model model;
    model.objects.push_back(small);
    model.objects.back().texturePath = "Foot_L[VRML].Jpg";
    model.objects.back().creaseAngle = 40;
    // The second object is an empty mesh, so the two-object file also holds an object with nothing
    // in it.
    model.objects.push_back(mesh::Mesh{});
    fx::writeFile(root / "lcf" / "two_objects.lcf", mesh::encodeLcf(model));
    fx::writeFile(root / "lcf" / "empty.lcf", mesh::encodeLcf(mesh::Model{}));

    // Drawing seeds: one of each kind, an empty drawing, and the two table-heavy drawings made
    // above.
    fx::writeFile(root / "vec" / "drawing.Vec", drawingSeed().toStdString());
    fx::writeFile(root / "vec" / "empty.Vec", cad::vecBytes(cad::Drawing{}).toStdString());
    fx::writeFile(root / "vec" / "many_layers.Vec", manyLayersSeed().toStdString());
    fx::writeFile(root / "vec" / "new_names_each_record.Vec", newNamesEachRecordSeed().toStdString());
    writeRecords(root);
    writeSettings(root);
    writeArchive(root);
    return 0;
}
