// The soft window's "..." scan buttons with the foot views' reader, joined
// as the program joins them: a scan is taken only when the scan load would
// read it.
#include "softtestsupport.h"

#include "footviewinterface.h"
#include "programparts.h"

#include "scriptrecord.h"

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
