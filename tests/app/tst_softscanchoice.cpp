// The soft window's "..." scan buttons with the foot views' reader, joined
// as the program joins them: a scan is taken only when the scan load would
// read it.
#include "softdesk.h"

#include "footviewinterface.h"
#include "lcf_file.h"
#include "samplejob.h"

#include "csveva.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "textfile.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

namespace {

const QByteArray kWrl = "#VRML V2.0 utf8\r\n"
                        "Shape { geometry IndexedFaceSet {\r\n"
                        "  coord Coordinate { point [ 0 0 0, 10 0 0, 0 10 0 ] }\r\n"
                        "  coordIndex [ 0 1 2 -1 ] } }\r\n";
const QByteArray kObj = "v 0 0 0\r\nv 10 0 0\r\nv 0 10 0\r\nf 1 2 3\r\n";
const QByteArray kStl = "solid foot\r\n facet normal 0 0 1\r\n  outer loop\r\n   vertex 0 0 0\r\n"
                        "   vertex 10 0 0\r\n   vertex 0 10 0\r\n  endloop\r\n endfacet\r\nendsolid foot\r\n";

// A VRML scan of `triangles` triangles, so that the model a job packs
// tells which scan it was made from.
QByteArray wrlOf(int triangles)
{
    QByteArray points, faces;
    for (int i = 0; i < triangles; ++i) {
        points += QByteArray::number(10 * i) + " 0 0, " + QByteArray::number(10 * i + 10) + " 0 0, "
                  + QByteArray::number(10 * i) + " 10 0, ";
        faces += QByteArray::number(3 * i) + ' ' + QByteArray::number(3 * i + 1) + ' ' + QByteArray::number(3 * i + 2)
                 + " -1 ";
    }
    return "#VRML V2.0 utf8\r\nShape { geometry IndexedFaceSet {\r\n  coord Coordinate { point [ " + points
           + "] }\r\n  coordIndex [ " + faces + "] } }\r\n";
}

QByteArray stlOf(int triangles)
{
    QByteArray facets;
    for (int i = 0; i < triangles; ++i) {
        const QByteArray x = QByteArray::number(10 * i), x1 = QByteArray::number(10 * i + 10);
        facets += " facet normal 0 0 1\r\n  outer loop\r\n   vertex " + x + " 0 0\r\n   vertex " + x1
                  + " 0 0\r\n   vertex " + x + " 10 0\r\n  endloop\r\n endfacet\r\n";
    }
    return "solid foot\r\n" + facets + "endsolid foot\r\n";
}

// A photograph as a scanner leaves it beside its scan.
QByteArray photo()
{
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// The file a record line names ("Left Scan File Name,C:\...\x.Lcf").
QString namedFile(const QString &line)
{
    return line.section(u',', 1).section(u'\\', -1).section(u'/', -1);
}

// The files lines 5 to 8 of a record name.
QStringList filesNamed(const QStringList &record)
{
    QStringList names;
    for (int line = 5; line <= 8; ++line)
        names << namedFile(record.value(line - 1));
    return names;
}

// What a clinic once chose by mistake: bytes of no scan under a scan's name.
QByteArray junk()
{
    QRandomGenerator random(43);
    QByteArray bytes(5000, '\0');
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

// The job's files of one foot, as the record and the window's boxes hold them.
struct FootFiles
{
    QString scan, model, graphic, scanBox, graphicBox;
    bool stl = false;

    static FootFiles of(ScriptForm1 *form, int side)
    {
        const ScriptRecord &job = currentJob();
        const bool left = side == 0;
        FootFiles files;
        files.scan = left ? job.LeftScanFile : job.RightScanFile;
        files.model = left ? job.LeftLcfFile : job.RightLcfFile;
        files.graphic = left ? job.LeftGraphicFile : job.RightGraphicFile;
        files.scanBox = form->findChild<QLineEdit *>(QStringLiteral("Text3_%1").arg(side))->text();
        files.graphicBox = form->findChild<QLineEdit *>(QStringLiteral("Text37_%1").arg(side))->text();
        files.stl = left ? job.StlScanFlagL : job.StlScanFlagR;
        return files;
    }
    bool operator==(const FootFiles &) const = default;
};

// "Sample_Anna_L" of "Sample_Anna_L.Wrl".
QString scanBaseName(const QString &name)
{
    return name.left(name.lastIndexOf(u'.'));
}

// The triangles of a model a job packed; -1 when it is not packed.
qsizetype packedTriangles(const SentJob &sent, const QString &model)
{
    const ZipReader zip(sent.archive);
    const ZipEntry *entry = zip.find(model);
    if (!entry)
        return -1;
    const QByteArray bytes = zip.read(*entry);
    const mesh::Model packed =
        mesh::decodeLcf(std::string_view(bytes.constData(), std::size_t(bytes.size())), model.toStdString());
    return packed.objects.empty() ? 0 : qsizetype(packed.objects.at(0).triangles.size());
}

// The foot views show an earlier client's scans (five triangles each),
// loaded as "Select Left Foot" and "Select Right Foot" load them.
bool viewsShowAnEarlierClient(const TestHome &home)
{
    for (const char *name : {"Old_L.Wrl", "Old_R.Wrl"})
        home.write(QStringLiteral("Data/") + QLatin1String(name), wrlOf(5));
    currentJob().LeftScanFileName = QStringLiteral("Old_L.Wrl");
    currentJob().RightScanFileName = QStringLiteral("Old_R.Wrl");
    return Load_Left_Foot() && Load_Right_Foot();
}

char *toString(const FootFiles &files)
{
    return QTest::toString(QStringList{files.scan, files.model, files.graphic, files.scanBox, files.graphicBox,
                                       files.stl ? QStringLiteral("STL") : QStringLiteral("not STL")}
                               .join(QStringLiteral(" | ")));
}

} // namespace

class TestSoftScanChoice : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { windowRegistry().reset(); }

    // Both scans chosen with the "..." buttons, then "Save Script" and
    // "Submit Job to Laboratory": the job's models and photos are packed
    // with the scans, the record names them, and the saved script named the
    // same files. A foot view that showed another scan before never lends
    // its model to the chosen one.
    void chosenScansArePackedWithTheirModelsAndPhotos_data()
    {
        QTest::addColumn<QStringList>("scans"); // left, right
        QTest::addColumn<QStringList>("photos"); // written beside them
        QTest::addColumn<bool>("viewsShowedOthers");
        QTest::addColumn<QStringList>("named"); // by record lines 5 to 8
        const QStringList wrl{"Sample_Anna_L.Wrl", "Sample_Anna_R.Wrl"};
        QTest::newRow("WRL scans with their photos")
            << wrl << QStringList{"Sample_Anna_L[VRML].Jpg", "Sample_Anna_R[VRML].Jpg"} << false
            << QStringList{"Sample_Anna_L.Lcf", "Sample_Anna_R.Lcf", "Sample_Anna_L[VRML].Jpg",
                           "Sample_Anna_R[VRML].Jpg"};
        QTest::newRow("photos in other capitals")
            << wrl << QStringList{"sample_anna_l[vrml].jpg", "SAMPLE_ANNA_R[VRML].JPG"} << false
            << QStringList{"Sample_Anna_L.Lcf", "Sample_Anna_R.Lcf", "sample_anna_l[vrml].jpg",
                           "SAMPLE_ANNA_R[VRML].JPG"};
        QTest::newRow("foot views showing earlier scans")
            << wrl << QStringList{"Sample_Anna_L[VRML].Jpg", "Sample_Anna_R[VRML].Jpg"} << true
            << QStringList{"Sample_Anna_L.Lcf", "Sample_Anna_R.Lcf", "Sample_Anna_L[VRML].Jpg",
                           "Sample_Anna_R[VRML].Jpg"};
        QTest::newRow("STL scans") << QStringList{"Sample_Anna_L.Stl", "Sample_Anna_R.Stl"} << QStringList{} << false
                                   << QStringList{"Sample_Anna_L.Stl", "Sample_Anna_R.Stl", "None", "None"};
    }

    void chosenScansArePackedWithTheirModelsAndPhotos()
    {
        QFETCH(QStringList, scans);
        QFETCH(QStringList, photos);
        QFETCH(bool, viewsShowedOthers);
        QFETCH(QStringList, named);
        SoftDesk desk;
        SoftFixture &fx = desk.fx;
        // Each scan its own number of triangles: 1 on the left, 2 on the right.
        for (int side = 0; side < 2; ++side) {
            const bool stl = scans[side].endsWith(QLatin1String(".Stl"));
            fx.home.write(QStringLiteral("Data/") + scans[side], stl ? stlOf(side + 1) : wrlOf(side + 1));
        }
        for (const QString &name : photos)
            fx.home.write(QStringLiteral("Data/") + name, photo());
        if (viewsShowedOthers)
            QVERIFY(viewsShowAnEarlierClient(fx.home));
        ScriptForm1 *form = fx.open();
        form->findChild<QLineEdit *>(QStringLiteral("Text38"))->setText(QStringLiteral("Anna"));
        form->findChild<QLineEdit *>(QStringLiteral("Text49"))->setText(QStringLiteral("Sample"));
        for (int side = 0; side < 2; ++side) {
            form->findChild<QComboBox *>(QStringLiteral("Combo1_%1").arg(side))->setEditText(QStringLiteral("7"));
            fx.prompter->files << fx.home.path(QStringLiteral("Data/") + scans[side]);
            form->findChild<QPushButton *>(QStringLiteral("Command%1").arg(28 + side))->click();
        }
        fx.prompter->calls.clear();

        const QString saved = fx.home.path(QStringLiteral("Data/Saved.Csv"));
        fx.prompter->files << saved;
        form->findChild<QPushButton *>(QStringLiteral("Command8"))->click();
        QCOMPARE(filesNamed(textfile::readLines(saved)), named);

        const SentJob sent = desk.submit(form);
        QVERIFY2(!sent.record.isEmpty(), qPrintable(fx.prompter->messages().join(u'|')));
        for (const QString &message : fx.prompter->messages())
            QVERIFY2(!message.contains(QLatin1String("Does Not Exist")), qPrintable(message));
        QCOMPARE(filesNamed(sent.record), named);
        for (const QString &name : named + scans) {
            if (name == QLatin1String("None"))
                continue;
            QVERIFY2(sent.members.contains(name), qPrintable(name + " is not in " + sent.members.join(u' ')));
        }
        // Each packed model is the model of the scan chosen for its foot.
        for (int side = 0; side < 2; ++side) {
            const QString model = scanBaseName(scans[side]) + QStringLiteral(".Lcf");
            if (sent.members.contains(model))
                QCOMPARE(packedTriangles(sent, model), qsizetype(side + 1));
        }
    }

    // An earlier client's script opened while the foot views still show
    // another client's scans: Submit never writes the views' models under
    // the opened client's names, so no archive pairs one client's scan with
    // another's foot.
    void modelOfAnotherScanIsNeverPacked()
    {
        SoftDesk desk;
        SoftFixture &fx = desk.fx;
        QVERIFY(viewsShowAnEarlierClient(fx.home));
        // The earlier client's saved script names her scans and models; the
        // models were never written.
        ScriptRecord earlier = earlierSoftJob(fx.home.path(QStringLiteral("Data")));
        earlier.LeftScanFile = earlier.CurrentFolder + QStringLiteral("/Hale_Nora_L.Wrl");
        earlier.RightScanFile = earlier.CurrentFolder + QStringLiteral("/Hale_Nora_R.Wrl");
        fx.home.write(QStringLiteral("Data/Hale_Nora_L.Wrl"), wrlOf(1));
        fx.home.write(QStringLiteral("Data/Hale_Nora_R.Wrl"), wrlOf(2));
        Write_CSV_EVA(earlier);

        ScriptForm1 *form = fx.open();
        fx.prompter->files << earlier.CsvFile;
        form->findChild<QPushButton *>(QStringLiteral("Command9"))->click();
        QCOMPARE(currentJob().ClientSurname, QStringLiteral("Hale"));
        const SentJob sent = desk.submit(form);
        QVERIFY2(!sent.record.isEmpty(), qPrintable(fx.prompter->messages().join(u'|')));
        QVERIFY2(sent.members.contains(QStringLiteral("Hale_Nora_L.Wrl")), qPrintable(sent.members.join(u' ')));
        QCOMPARE(sent.members.filter(QStringLiteral(".Lcf"), Qt::CaseInsensitive), QStringList());
        QCOMPARE(sent.record.value(4), QStringLiteral("Left Scan File Name,None"));
        QCOMPARE(sent.record.value(5), QStringLiteral("Right Scan File Name,None"));
    }

    void chosenScanIsReadAsTheLoadReadsIt_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal"); // the reader's reason; empty: the scan is taken
        const QString vrml = QStringLiteral("cannot be read as VRML");
        const QString obj = QStringLiteral("cannot be read as OBJ");
        const QString stl = QStringLiteral("is not a readable STL file");
        QTest::newRow("WRL scan, left") << 0 << "Kim_L.Wrl" << kWrl << QString();
        QTest::newRow("WRL scan, right") << 1 << "Kim_R.Wrl" << kWrl << QString();
        QTest::newRow("OBJ scan") << 0 << "Kim_L.Obj" << kObj << QString();
        QTest::newRow("STL scan") << 1 << "Kim_R.Stl" << kStl << QString();
        QTest::newRow("junk named as a WRL scan, left") << 0 << "Junk_X_L.Wrl" << junk() << vrml;
        QTest::newRow("junk named as a WRL scan, right") << 1 << "Junk_X_R.Wrl" << junk() << vrml;
        QTest::newRow("junk named as an OBJ scan") << 0 << "Junk_X_L.Obj" << junk() << obj;
        QTest::newRow("junk named as an STL scan") << 1 << "Junk_X_R.Stl" << junk() << stl;
        QTest::newRow("empty WRL file") << 0 << "Empty_L.Wrl" << QByteArray() << vrml;
        QTest::newRow("empty OBJ file") << 1 << "Empty_R.Obj" << QByteArray() << obj;
        QTest::newRow("empty STL file") << 0 << "Empty_L.Stl" << QByteArray() << stl;
    }

    void chosenScanIsReadAsTheLoadReadsIt()
    {
        QFETCH(int, side);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        SoftFixture fx;
        joinProgramParts();
        ScriptForm1 *form = fx.open();
        auto *choose = form->findChild<QPushButton *>(QStringLiteral("Command%1").arg(28 + side));
        QVERIFY(choose);
        const QString letter = side == 0 ? QStringLiteral("L") : QStringLiteral("R");

        // The scan the job has: one chosen before with the same button.
        const QString previous = fx.home.path(QStringLiteral("Data/Lee_%1.Wrl").arg(letter));
        fx.home.write(QStringLiteral("Data/Lee_%1.Wrl").arg(letter), kWrl);
        fx.prompter->files << previous;
        choose->click();
        const FootFiles before = FootFiles::of(form, side);
        QCOMPARE(before.scan, previous);
        fx.prompter->calls.clear();

        const QString chosen = fx.home.path(QStringLiteral("Data/") + name);
        fx.home.write(QStringLiteral("Data/") + name, bytes);
        fx.prompter->files << chosen;
        choose->click();

        const FootFiles after = FootFiles::of(form, side);
        if (refusal.isEmpty()) {
            QCOMPARE(fx.prompter->messages(), QStringList());
            QCOMPARE(after.scan, chosen);
            QCOMPARE(after.scanBox, chosen);
            QCOMPARE(after.model, chosen.left(chosen.lastIndexOf(u'.')) + QStringLiteral(".Lcf"));
            if (name.endsWith(QLatin1String(".Stl"))) {
                // An STL scan is in its foot's view as soon as it is chosen.
                const FootView *view = loadedFootView(side == 0 ? Side::Left : Side::Right);
                QVERIFY(view);
                QCOMPARE(view->model().objects.at(0).triangles.size(), std::size_t(1));
                QVERIFY(after.stl);
            }
        } else {
            QCOMPARE(after, before);
            const QStringList messages = fx.prompter->messages();
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages[0].startsWith(QLatin1String("Error: ")) && messages[0].contains(name)
                         && messages[0].contains(refusal),
                     qPrintable(messages[0]));
        }
        // The other foot is never touched.
        QCOMPARE(FootFiles::of(form, 1 - side).scan, QStringLiteral("None"));
    }
};

QTEST_MAIN(TestSoftScanChoice)
#include "tst_softscanchoice.moc"
