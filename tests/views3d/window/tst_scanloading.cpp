// Loading scans into the foot views and the views' file commands, on the
// offscreen platform (no OpenGL: the plain display stands in).
#include "footfixtures.h"
#include "footviewinterface.h"
#include "footviewport.h"
#include "lcf_file.h"
#include "menukeys.h"
#include "scanfileset.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "testdisk.h"
#include "testhome.h"
#include "windowregistry.h"

#include <QAccessible>
#include <QAction>
#include <QBuffer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QtEndian>
#include <QtTest>

using Call = ScriptedPrompter::Call;

namespace {
// The plain display stands in here, so the warning starts with the runtime text.
const QString kWarning = QStringLiteral("Error: The Brennick Runtime was Not Found.\r\n\r\n       Has it Been Loaded?");

// Encodes a 64 by 32 texture photo as JPEG at quality 90 into memory. The bytes are used as file
// content that is a picture and not a scan.
QByteArray jpegPhoto()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    samples::makeTexturePhoto(64, 32).save(&buffer, "JPG", 90);
    return bytes;
}
} // namespace

// Tests of loading scans into the two foot views and of the views' menu commands. Each test gets a
// fresh FootViewSetup and an existing "Data/Clinic" scan folder. Prompts and file dialogs go
// through the setup's scripted prompter, whose recorded calls the tests inspect.
class TestScanLoading : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<fixtures::FootViewSetup> m_setup;
    QString m_scans; // the scan folder of the test

    // Sets only what the load functions read. CurrentFolder is shared by both feet, so the folder
    // given last applies to both sides.
    void setScan(Side side, const QString &folder, const QString &name)
    {
        currentJob().CurrentFolder = folder;
        (side == Side::Left ? currentJob().LeftScanFileName : currentJob().RightScanFileName) = name;
    }
    // If the action is missing, the failure is recorded and this helper returns; the calling test
    // goes on with the next line.
    void trigger(FootView &view, const QString &item)
    {
        auto *action = view.findChild<QAction *>(item);
        QVERIFY2(action, qPrintable(item));
        action->trigger();
    }
    // Reads an Lcf file back into a model, so that saved files and undo snapshots can be compared
    // with view.model().
    mesh::Model savedModel(const QString &path) { return mesh::loadLcfFile(path.toStdString()); }

private slots:
    // The scan folder is created here, so tests can write scans into it straight away.
    void init()
    {
        m_setup = std::make_unique<fixtures::FootViewSetup>();
        m_scans = m_setup->home.path(QStringLiteral("Data/Clinic"));
        QDir().mkpath(m_scans);
    }

    void cleanup() { m_setup.reset(); }

    // On the offscreen platform the viewport has no OpenGL. Its display is a QLabel that says so,
    // yet the model still loads with exactly the triangles of the fixture foot. Loading the left
    // foot must not create the right view ("Form2").
    void plainDisplayAndLoadingWork()
    {
        fixtures::writeStl(m_scans + QStringLiteral("/Doe_Jo_L.Stl"));
        setScan(Side::Left, m_scans, QStringLiteral("Doe_Jo_L.Stl"));
        QVERIFY(Load_Left_Foot());
        FootView *view = loadedFootView(Side::Left);
        QVERIFY(view);
        QVERIFY(view->isVisible());
        QCOMPARE(view->objectName(), QStringLiteral("Form1"));
        QVERIFY(!view->viewport()->usesOpenGL());
        auto *label = qobject_cast<QLabel *>(view->viewport()->display());
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("3D display unavailable"));
        QCOMPARE(view->model().objects.size(), std::size_t(1));
        QCOMPARE(view->model().objects[0].triangles.size(), fixtures::smallFoot().triangles.size());
        QVERIFY(m_setup->ui->calls.isEmpty());
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("Form2")));
    }

    // Each row gives the scan name and, when one exists, the texture picture on disk. It then
    // gives the graphic path the load must record and the Brennick flag it must set.
    void namesCaptionsAndStatus_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("folder"); // below the scan folder
        QTest::addColumn<QString>("scan");
        QTest::addColumn<QString>("picture"); // the texture picture on disk, or none
        QTest::addColumn<QString>("graphic"); // the foot's image, expected
        QTest::addColumn<bool>("brennick");

        // When a "[VRML]" picture sits beside the scan, the recorded graphic is that picture,
        // spelled in the case it has on disk, and the Brennick flag is set.
        QTest::newRow("wrl, picture") << false << ""
                                      << "Foot_L.Wrl"
                                      << "Foot_L[VRML].Jpg"
                                      << "Foot_L[VRML].Jpg" << true;
        QTest::newRow("wrl, picture in other case") << false << ""
                                                    << "Foot_L.Wrl"
                                                    << "FOOT_L[vrml].jpg"
                                                    << "FOOT_L[vrml].jpg" << true;
        // With no picture, a VRML scan records its base name plus "0.Jpg", here "Foot_L0.Jpg", and
        // the Brennick flag is cleared.
        QTest::newRow("wrl, no picture") << false << ""
                                         << "Foot_L.Wrl"
                                         << ""
                                         << "Foot_L0.Jpg" << false;
        QTest::newRow("right wrl, picture") << true << ""
                                            << "Foot_R.wrl"
                                            << "foot_r[VRML].JPG"
                                            << "foot_r[VRML].JPG" << true;
        // With no picture beside it, an STL scan records a ".Bmp" graphic. The base keeps its case
        // while the extension is always spelled "Bmp", as the lower-case row shows with
        // "foot_r.Bmp".
        QTest::newRow("stl") << false << ""
                             << "Foot_L.Stl"
                             << ""
                             << "Foot_L.Bmp" << false;
        QTest::newRow("stl, lower case") << true << ""
                                         << "foot_r.stl"
                                         << ""
                                         << "foot_r.Bmp" << false;
        // An STL scan that has a "[VRML]" picture beside it is treated like a textured VRML scan:
        // it records that picture and sets the Brennick flag.
        QTest::newRow("stl, picture beside") << false << ""
                                             << "Foot_L.Stl"
                                             << "Foot_L[VRML].Jpg"
                                             << "Foot_L[VRML].Jpg" << true;
        QTest::newRow("obj") << false << ""
                             << "Foot_L.Obj"
                             << ""
                             << "Foot_L0.Jpg" << false;
        // The kind comes from the file's own extension, never from a folder name.
        QTest::newRow("wrl in a folder named .obj") << false << "Scans.obj"
                                                    << "Foot_L.Wrl"
                                                    << ""
                                                    << "Foot_L0.Jpg" << false;
    }
    // Writes a scan of the row's kind, clears or sets the Brennick flag to the opposite of the
    // expected value, and loads it. It then checks the names recorded in the job, the status
    // lines, the view's caption and the first undo snapshot.
    void namesCaptionsAndStatus()
    {
        QFETCH(bool, right);
        QFETCH(QString, folder);
        QFETCH(QString, scan);
        QFETCH(QString, picture);
        QFETCH(QString, graphic);
        QFETCH(bool, brennick);
        const Side side = right ? Side::Right : Side::Left;
        const QString dir = folder.isEmpty() ? m_scans : m_scans + u'/' + folder;
        const QString path = dir + u'/' + scan;
        // The file content is chosen from the kind scanKind gives the path. The last data row
        // relies on this kind coming from the file's own extension and not from the folder name.
        switch (scanKind(path)) {
        case ScanKind::Stl:
            fixtures::writeStl(path);
            if (!picture.isEmpty())
                fixtures::writeBytes(dir + u'/' + picture, "jpeg");
            break;
        case ScanKind::Obj: fixtures::writeBytes(path, "v 0 0 0\r\nv 10 0 0\r\nv 0 10 0\r\nf 1 2 3\r\n"); break;
        case ScanKind::Vrml:
            // The VRML file names "<base>[VRML].Jpg" as its texture, while the picture actually
            // written to disk may differ in case or be absent.
            fixtures::writeWrl(path, QFileInfo(scan).completeBaseName() + QStringLiteral("[VRML].Jpg"), picture);
            break;
        }
        // Starting from the opposite value proves that the load sets the flag and does not just
        // keep it.
        currentJob().BrennickFlag = !brennick;
        setScan(side, dir, scan);
        QVERIFY(right ? Load_Right_Foot() : Load_Left_Foot());

        const ScriptRecord &job = currentJob();
        // completeBaseName drops only the last suffix, so "Foot_L.Wrl" in folder D gives the Lcf
        // path "D/Foot_L.Lcf".
        const QString base = dir + u'/' + QFileInfo(scan).completeBaseName();
        QCOMPARE(right ? job.RightScanFile : job.LeftScanFile, path);
        QCOMPARE(right ? job.RightLcfFile : job.LeftLcfFile, base + QStringLiteral(".Lcf"));
        QCOMPARE(right ? job.RightGraphicFile : job.LeftGraphicFile, dir + u'/' + graphic);
        QCOMPARE(job.BrennickFlag, brennick);
        QCOMPARE(job.CurrentFoot, right ? QStringLiteral("Right") : QStringLiteral("Left"));
        // Whatever the scan kind, every STL and OBJ scan flag stays false after the load.
        QVERIFY(!job.StlScanFlagL && !job.StlScanFlagR && !job.ObjScanFlagL && !job.ObjScanFlagR);

        // Two spaces separate the foot from the path, for example "Brennick: Left Foot
        // D/Foot_L.Wrl".
        const QString foot = right ? QStringLiteral("Right Foot  ") : QStringLiteral("Left Foot  ");
        QVERIFY2(m_setup->statuses.contains((brennick ? QStringLiteral("Brennick: ") : QStringLiteral("Moravine: "))
                                            + foot + path),
                 qPrintable(m_setup->statuses.join(u'|')));
        // The load ends by setting the status line back to "Ready".
        QCOMPARE(m_setup->statuses.last(), QStringLiteral("Ready"));

        FootView &view = footView(side);
        QCOMPARE(view.windowTitle(), (right ? QStringLiteral("Right Foot: ") : QStringLiteral("Left Foot: "))
                                         + QDir::toNativeSeparators(path));
        QVERIFY(!view.model().empty());
        // The initial undo snapshot holds the model as loaded.
        const QString snapshot = m_setup->home.path(right ? QStringLiteral("UndoR.Lcf") : QStringLiteral("UndoL.Lcf"));
        QCOMPARE(savedModel(snapshot), view.model());
        // Loading one foot must not create the other foot's view.
        QVERIFY(!windowRegistry().isLoaded(right ? QStringLiteral("Form1") : QStringLiteral("Form2")));
    }

    // No scan name was set, so each load returns false without a prompt, creates no view and
    // leaves CurrentFoot empty.
    void noneLoadsNothing()
    {
        currentJob().CurrentFolder = m_scans;
        QVERIFY(!Load_Left_Foot());
        QVERIFY(!Load_Right_Foot());
        QVERIFY(m_setup->ui->calls.isEmpty());
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("Form1")));
        QVERIFY(currentJob().CurrentFoot.isEmpty());
    }

    // Each row names the file, its bytes, and the text that must follow the path in the warning.
    // An empty byte array means the file is never written, so there is nothing to compare
    // afterwards and "untouched" is false.
    void failedLoadWarnsAndReturnsFalse_data()
    {
        QTest::addColumn<QString>("scan");
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::addColumn<QString>("reason"); // what the warning says after the path
        QTest::addColumn<bool>("untouched"); // the file keeps its bytes
        QTest::newRow("missing wrl") << "Gone_L.Wrl" << QByteArray() << ": No such file or directory" << false;
        QTest::newRow("cut-short stl") << "Cut_L.Stl" << QByteArray("solid x\r\nfacet normal 0 0 1\r\nouter loop\r\n")
                                       << " is not a readable STL file: it ends inside a facet" << true;
        QTest::newRow("obj colour out of range")
            << "Bad_L.Obj" << QByteArray("v 0 0 0 2 0 0\r\n")
            << " cannot be read as OBJ: line 1: a vertex colour is outside 0 to 1" << true;
        // Scans that hold no triangle would open an empty view.
        QTest::newRow("empty stl solid") << "Empty_L.Stl" << QByteArray("solid x\r\nendsolid x\r\n")
                                         << " is not a readable STL file: it holds no faces to show" << true;
        // Eighty-four zero bytes make a binary STL file: an 80-byte header followed by a triangle
        // count of 0.
        QTest::newRow("binary stl of 0 triangles")
            << "Zero_L.Stl" << QByteArray(84, '\0') << " is not a readable STL file: it holds no faces to show" << true;
        QTest::newRow("obj of points") << "Points_L.Obj" << QByteArray("v 0 0 0\r\nv 9 0 0\r\nv 0 9 0\r\np 1 2 3\r\n")
                                       << " cannot be read as OBJ: it holds no faces to show" << true;
        QTest::newRow("obj of lines") << "Lines_L.Obj" << QByteArray("v 0 0 0\r\nv 9 0 0\r\nv 0 9 0\r\nl 1 2 3\r\n")
                                      << " cannot be read as OBJ: it holds no faces to show" << true;
        // Files that are no scans keep their bytes and say why they cannot be read.
        const QByteArray photo = jpegPhoto();
        // A binary STL header keeps the triangle count as a little-endian 32-bit value at byte 80.
        // The expected text uses whatever number the picture's bytes hold there.
        QTest::newRow("jpeg named .Stl") << "Photo_L.Stl" << photo
                                         << QStringLiteral(" is not a readable STL file: its header gives %1 triangles")
                                                .arg(qFromLittleEndian<quint32>(photo.constData() + 80))
                                         << true;
        QTest::newRow("jpeg named .Obj") << "Photo_L.Obj" << photo << " cannot be read as OBJ: it is not a text file"
                                         << true;
        // A UTF-16 little-endian byte-order mark followed by each ASCII character and a zero byte.
        // The text is a valid OBJ, but the reader must refuse the file because it is not 8-bit
        // text.
        QByteArray wide("\xFF\xFE", 2);
        for (const char c : QByteArray("v 0 0 0\nv 9 0 0\nv 0 9 0\nf 1 2 3\n"))
            wide.append(c).append('\0');
        QTest::newRow("utf-16 obj") << "Wide_L.Obj" << wide << " cannot be read as OBJ: it is not a text file" << true;
    }
    // A refused scan must produce exactly one warning and must leave the left foot's record as it
    // was. It must also leave no UndoL snapshot and no model in the view. Except for the missing
    // file, the file on disk must keep every byte.
    void failedLoadWarnsAndReturnsFalse()
    {
        QFETCH(QString, scan);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QFETCH(bool, untouched);
        const QString path = m_scans + u'/' + scan;
        if (!bytes.isEmpty())
            fixtures::writeBytes(path, bytes);
        setScan(Side::Left, m_scans, scan);
        // A copy of the whole record taken before the load, to compare the fields the load could
        // set.
        const ScriptRecord before = currentJob();
        QVERIFY(!Load_Left_Foot());
        QVERIFY(!m_setup->ui->calls.isEmpty());
        const Call &warning = m_setup->ui->calls.last();
        // The reader's own reason, after the text of a view without a 3D display.
        QVERIFY2(warning.text.startsWith(kWarning + QStringLiteral("\r\n\r\n")), qPrintable(warning.text));
        QVERIFY2(warning.text.contains(path + reason), qPrintable(warning.text));
        QCOMPARE(warning.title, QStringLiteral("Warning"));
        QCOMPARE(warning.icon, Prompter::Icon::Warning);
        QCOMPARE(m_setup->ui->calls.size(), 1);
        // The foot stays as it was: no names of the refused file, no
        // snapshot, and the view shows nothing as if it were a scan.
        QCOMPARE(currentJob().CurrentFoot, before.CurrentFoot);
        QCOMPARE(currentJob().LeftScanFile, before.LeftScanFile);
        QCOMPARE(currentJob().LeftLcfFile, before.LeftLcfFile);
        QCOMPARE(currentJob().LeftGraphicFile, before.LeftGraphicFile);
        QVERIFY(!currentJob().StlScanFlagL && !currentJob().ObjScanFlagL);
        QVERIFY(!QFile::exists(m_setup->home.path(QStringLiteral("UndoL.Lcf"))));
        QVERIFY(leftView().model().empty());
        if (untouched) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), bytes);
        }
    }

    // A good scan in the view, then a file that is no scan picked for the
    // same foot: the warning comes, and the foot stays the good one in the
    // view and in the job alike, so no record pairs the refused file with
    // the model the view still holds. The other foot loaded last stays the
    // current one.
    void refusedScanLeavesTheFootAsItWas_data()
    {
        // Two feet times four refused files make eight rows, all named "Zed_Bad_" plus the foot
        // letter.
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray text = "These are notes about the clients, not a scan.\r\n";
        QCOMPARE(text.size(), 48);
        const QByteArray points = "v 0 0 0\r\nv 9 0 0\r\nv 0 9 0\r\np 1 2 3\r\n";
        for (const bool right : {false, true}) {
            const QString letter = right ? QStringLiteral("R") : QStringLiteral("L");
            const char *foot = right ? "right" : "left";
            QTest::addRow("%s, text named .Wrl", foot) << right << "Zed_Bad_" + letter + ".Wrl" << text;
            QTest::addRow("%s, text named .Stl", foot) << right << "Zed_Bad_" + letter + ".Stl" << text;
            QTest::addRow("%s, obj of points", foot) << right << "Zed_Bad_" + letter + ".Obj" << points;
            QTest::addRow("%s, photo named .Wrl", foot) << right << "Zed_Bad_" + letter + ".Wrl" << jpegPhoto();
        }
    }
    // A good VRML scan is loaded on one side, then an STL scan on the other side, so the other
    // side is the current foot. Loading a refused file on the first side must then change nothing:
    // not the job record, the flags, the view's model and caption, nor the side's undo snapshot.
    void refusedScanLeavesTheFootAsItWas()
    {
        QFETCH(bool, right);
        QFETCH(QString, refused);
        QFETCH(QByteArray, bytes);
        const Side side = right ? Side::Right : Side::Left;
        const Side other = right ? Side::Left : Side::Right;
        // The texture is named in the file and present on disk, so the good load records that
        // picture as its graphic.
        fixtures::writeWrl(m_scans + QStringLiteral("/Good_X.Wrl"), QStringLiteral("Good_X[VRML].Jpg"),
                           QStringLiteral("Good_X[VRML].Jpg"));
        fixtures::writeStl(m_scans + QStringLiteral("/Other_X.Stl"));
        setScan(side, m_scans, QStringLiteral("Good_X.Wrl"));
        QVERIFY(loadFoot(side));
        setScan(other, m_scans, QStringLiteral("Other_X.Stl"));
        QVERIFY(loadFoot(other));
        const ScriptRecord before = currentJob();
        FootView &view = footView(side);
        const mesh::Model shown = view.model();
        const QString caption = view.windowTitle();
        const QString snapshot = m_setup->home.path(right ? QStringLiteral("UndoR.Lcf") : QStringLiteral("UndoL.Lcf"));
        // Read before the refused load, so the check at the end can prove the load did not rewrite
        // the snapshot.
        const mesh::Model snapshotBefore = savedModel(snapshot);
        QVERIFY(!shown.empty());
        QVERIFY(m_setup->ui->calls.isEmpty());

        fixtures::writeBytes(m_scans + u'/' + refused, bytes);
        setScan(side, m_scans, refused);
        QVERIFY(!loadFoot(side));

        QCOMPARE(m_setup->ui->calls.size(), 1);
        QCOMPARE(m_setup->ui->calls.first().title, QStringLiteral("Warning"));
        QVERIFY2(m_setup->ui->calls.first().text.contains(m_scans + u'/' + refused),
                 qPrintable(m_setup->ui->calls.first().text));
        const ScriptRecord &job = currentJob();
        // name() gives "Left" or "Right", the same strings that CurrentFoot holds.
        QCOMPARE(job.CurrentFoot, other.name());
        QCOMPARE(right ? job.RightScanFile : job.LeftScanFile, m_scans + QStringLiteral("/Good_X.Wrl"));
        QCOMPARE(right ? job.RightLcfFile : job.LeftLcfFile, m_scans + QStringLiteral("/Good_X.Lcf"));
        QCOMPARE(right ? job.RightGraphicFile : job.LeftGraphicFile, m_scans + QStringLiteral("/Good_X[VRML].Jpg"));
        QCOMPARE(job.BrennickFlag, before.BrennickFlag);
        QVERIFY(!job.StlScanFlagL && !job.StlScanFlagR && !job.ObjScanFlagL && !job.ObjScanFlagR);
        // The other foot is untouched.
        QCOMPARE(right ? job.LeftScanFile : job.RightScanFile, m_scans + QStringLiteral("/Other_X.Stl"));
        QCOMPARE(right ? job.LeftLcfFile : job.RightLcfFile, m_scans + QStringLiteral("/Other_X.Lcf"));
        // The view, its caption and its "Undo All" snapshot too.
        QCOMPARE(view.model(), shown);
        QCOMPARE(view.windowTitle(), caption);
        QCOMPARE(savedModel(snapshot), snapshotBefore);
    }

    void failureTextNamesTheReason()
    {
        // The second argument chooses the format. With true the reason follows "Error: ". With
        // false it follows the runtime text and a blank line.
        const QString reason = QStringLiteral("D:/Scans/Foot_L.Stl is not a readable STL file: it is empty");
        QCOMPARE(loadFailureText(reason, true), QStringLiteral("Error: ") + reason);
        QCOMPARE(loadFailureText(reason, false), kWarning + QStringLiteral("\r\n\r\n") + reason);
    }

    // Columns separated by several blanks or tabs, a leading blank and a trailing blank must all
    // parse to exact numbers. The 1-based faces "1//1 2//1 3//1" become the one triangle {0, 1,
    // 2}. The only message is the count summary: 3 vertices, 1 normal, no texture coordinates, 1
    // face.
    void alignedObjColumnsLoadExactly()
    {
        // Runs of blanks and tabs, as exporters that align columns write them.
        fixtures::writeBytes(m_scans + QStringLiteral("/Aligned_L.Obj"),
                             "v  1.5 -2\t3\nv\t10  0   0\n  v 0 10 0.25 \nvn 0 0 1\nf  1//1 2//1\t3//1\n");
        setScan(Side::Left, m_scans, QStringLiteral("Aligned_L.Obj"));
        QVERIFY(Load_Left_Foot());
        const mesh::Mesh &m = leftView().model().objects.at(0);
        QCOMPARE(m.positions, (largememory::Vector<mesh::Vec3>{{1.5, -2, 3}, {10, 0, 0}, {0, 10, 0.25}}));
        QCOMPARE(m.triangles, (largememory::Vector<mesh::Triangle>{{0, 1, 2}}));
        QVERIFY(!m.hasColours());
        QCOMPARE(m_setup->ui->messages(),
                 QStringList{QStringLiteral("VCount: 3\r\nVnCount: 1\r\nVtCount: 0\r\nFCount: 1\r\nVn Flag: "
                                            "True\r\nVt Flag: False\r\nVc Flag: False")});
    }

    // Each view is 487 pixels tall below its menu bar and opens at the place stored for its side.
    // Once shown, every menu of at least twelve must lie inside the bar, and Qt's overflow button
    // for hidden menus must not be visible.
    void viewWindowsShowTheirWholeMenuBar()
    {
        for (Side side : bothSides) {
            FootView &view = footView(side);
            QMenuBar *bar = view.menuBar();
            // The stored height below the bar, at the stored place.
            QCOMPARE(view.height(), 487 + bar->sizeHint().height());
            QCOMPARE(view.pos(), QPoint(side == Side::Left ? 6 : 560, 383));
            view.showNormal();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            // An empty action geometry, or one that reaches outside the bar, would mean the menu
            // is cut off or pushed out of sight.
            for (QAction *menu : bar->actions()) {
                const QRect at = bar->actionGeometry(menu);
                QVERIFY2(!at.isEmpty() && bar->rect().contains(at), qPrintable(menu->text()));
            }
            const auto *overflow = bar->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
            QVERIFY(!overflow || !overflow->isVisible());
            QVERIFY(bar->actions().size() >= 12);
        }
    }

    // Alt and the underlined letter drop each menu of a view down; the
    // captions read as listed below, without the access-key mark, for the
    // eye and for screen readers alike.
    void viewMenusOpenWithTheirAccessKeys()
    {
        FootView &view = footView(Side::Right);
        view.showNormal();
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        QMenuBar *bar = view.menuBar();
        QCOMPARE(menukeys::accessKeyFaults(bar), QStringList{});
        QStringList shown;
        QAccessibleInterface *named = QAccessible::queryAccessibleInterface(bar);
        QVERIFY(named);
        for (QAction *top : menukeys::reachableItems(bar)) {
            shown << menukeys::shownCaption(top->text());
            QCOMPARE(named->child(int(bar->actions().indexOf(top)))->text(QAccessible::Name), shown.last());
            QMenu *menu = top->menu();
            if (!menu)
                continue; // "Trim", "Sizes" and "Script" act at once
            // QKeySequence::mnemonic turns the "&" letter of the caption into its Alt key
            // combination, which is then sent to the bar.
            const QKeySequence key = QKeySequence::mnemonic(top->text());
            QTest::keyClick(bar, key[0].key(), key[0].keyboardModifiers());
            QTRY_VERIFY2(menu->isVisible(), qPrintable(shown.last()));
            menu->close();
            QTRY_VERIFY(!menu->isVisible());
        }
        QCOMPARE(shown, (QStringList{"Files", "Undo", "Views", "Image", "Measure", "Settings", "Trim", "Sizes",
                                     "Script", "Position", "Pellmar/ZKT", "Help"}));
    }

    // Two Make_Undo calls after a load write UndoL01 and UndoL02 and move the next slot to 3.
    // Loading another scan deletes those files, resets the ring to slot 1 with no valid steps, and
    // rewrites UndoL.Lcf from the new model. The next Make_Undo starts again at UndoL01.
    void newLoadClearsTheUndoRing()
    {
        fixtures::writeStl(m_scans + QStringLiteral("/A_L.Stl"));
        // This file is written as a right foot but loaded into the left view.
        fixtures::writeStl(m_scans + QStringLiteral("/B_L.Stl"), Side::Right);
        setScan(Side::Left, m_scans, QStringLiteral("A_L.Stl"));
        QVERIFY(Load_Left_Foot());
        FootView &view = leftView();
        view.Make_Undo();
        view.Make_Undo();
        QVERIFY(QFile::exists(m_setup->home.path(QStringLiteral("UndoL01.Lcf"))));
        QVERIFY(QFile::exists(m_setup->home.path(QStringLiteral("UndoL02.Lcf"))));
        QCOMPARE(view.undoRing().nextSlot(), 3);

        setScan(Side::Left, m_scans, QStringLiteral("B_L.Stl"));
        QVERIFY(Load_Left_Foot());
        QVERIFY(!QFile::exists(m_setup->home.path(QStringLiteral("UndoL01.Lcf"))));
        QVERIFY(!QFile::exists(m_setup->home.path(QStringLiteral("UndoL02.Lcf"))));
        QCOMPARE(view.undoRing().nextSlot(), 1);
        QCOMPARE(view.undoRing().validSteps(), 0);
        QCOMPARE(savedModel(m_setup->home.path(QStringLiteral("UndoL.Lcf"))), view.model());
        view.Make_Undo();
        QCOMPARE(savedModel(m_setup->home.path(QStringLiteral("UndoL01.Lcf"))), view.model());
    }

    // The fixed parts add up to 16 + 28 + 72 + 12 = 128 bytes. A name of 871 characters gives 999
    // bytes, which must warn; 872 gives 1000, which must not.
    void saveWarnsBelowAThousandBytes_data()
    {
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("warned");
        // 16 bytes of file frame + 28 of object head + 72 + 12 of geometry + the name.
        QTest::newRow("999 bytes") << 871 << qint64(999) << true;
        QTest::newRow("1000 bytes") << 872 << qint64(1000) << false;
    }
    // The save dialog is answered with "Chosen.Lcf". The default file name comes from the left
    // scan name with its extension replaced: "Foot_L.Wrl" becomes "Foot_L.Lcf". Only the first
    // object is saved, while the undo ring keeps both. The size warning appears only below 1000
    // bytes.
    void saveWarnsBelowAThousandBytes()
    {
        QFETCH(int, nameLength);
        QFETCH(qint64, bytes);
        QFETCH(bool, warned);
        currentJob().CurrentFolder = m_scans;
        currentJob().LeftScanFileName = QStringLiteral("Foot_L.Wrl");
        FootView &view = leftView();
        mesh::Mesh triangle;
        triangle.name.assign(std::size_t(nameLength), 'n');
        triangle.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        triangle.triangles = {{0, 1, 2}};
        mesh::Model model;
        model.objects = {triangle, triangle}; // the second object is dropped before saving
        view.showModel(model);

        const QString target = m_scans + QStringLiteral("/Chosen.Lcf");
        // The scripted prompter returns the queued path as the answer to the next file dialog.
        m_setup->ui->files.enqueue(target);
        trigger(view, QStringLiteral("mnuSaveLCF"));

        QCOMPARE(m_setup->ui->calls.first().kind, QStringLiteral("save"));
        const Prompter::FileRequest &request = m_setup->ui->calls.first().file;
        QCOMPARE(request.title, QStringLiteral("Enter a LCF File Name"));
        QCOMPARE(request.fileName, QStringLiteral("Foot_L.Lcf"));
        QCOMPARE(request.folder, m_scans);
        QCOMPARE(request.filter, QStringLiteral("LCF File (*.Lcf)|*.Lcf|All Files (*.*)|*.*"));
        QCOMPARE(QFileInfo(target).size(), bytes);
        QCOMPARE(view.statusText(), QString::number(bytes) + QStringLiteral(" bytes saved"));
        QCOMPARE(currentJob().LeftLcfFile, target);
        QCOMPARE(savedModel(target).objects.size(), std::size_t(1));
        // The model as it was before the save went into the undo ring.
        QCOMPARE(savedModel(m_setup->home.path(QStringLiteral("UndoL01.Lcf"))).objects.size(), std::size_t(2));
        const QStringList messages = m_setup->ui->messages();
        if (warned) {
            QCOMPARE(messages, QStringList{QStringLiteral(
                                   "Error: Invalid File (The Size is Too Small)\r\nTry Resaving the File")});
            QCOMPARE(m_setup->ui->calls.last().title, QStringLiteral("Error"));
        } else {
            QVERIFY(messages.isEmpty());
        }
    }

    // Loading an Lcf file through the menu replaces the right view's model, records the path as
    // the right Lcf file, and puts that path in the caption. The second trigger has no queued
    // answer and acts as a cancelled dialog. The third reads a damaged file, which must raise an
    // "Error" prompt and leave the model as it was.
    void loadModelFileSetsCaptionAndName()
    {
        FootView &view = rightView();
        mesh::Model model;
        model.objects.push_back(fixtures::smallFoot());
        const QString path = m_setup->home.path(QStringLiteral("Other/Foot.Lcf"));
        QDir().mkpath(QFileInfo(path).path());
        mesh::saveLcfFile(model, path.toStdString());
        m_setup->ui->files.enqueue(path);
        trigger(view, QStringLiteral("mnuLoadLCF"));
        QCOMPARE(view.model(), model);
        QCOMPARE(currentJob().RightLcfFile, path);
        QCOMPARE(view.windowTitle(), QStringLiteral("Right Foot: ") + QDir::toNativeSeparators(path));
        QCOMPARE(m_setup->ui->calls.first().file.title, QStringLiteral("Select a LCF File"));
        // A cancelled dialog changes nothing; a damaged file is reported and changes nothing.
        trigger(view, QStringLiteral("mnuLoadLCF"));
        fixtures::writeBytes(path, "SLCF broken");
        m_setup->ui->files.enqueue(path);
        trigger(view, QStringLiteral("mnuLoadLCF"));
        QCOMPARE(view.model(), model);
        QCOMPARE(m_setup->ui->calls.last().title, QStringLiteral("Error"));
        QVERIFY(m_setup->ui->calls.last().text.startsWith(QStringLiteral("Error: ")));
    }

    // Quitting the left view deletes only the left view's undo snapshots. The right view and its
    // files stay, and the job keeps both scan names.
    void closingRemovesOnlyItsOwnFiles()
    {
        fixtures::writeStl(m_scans + QStringLiteral("/C_L.Stl"));
        fixtures::writeStl(m_scans + QStringLiteral("/C_R.Stl"), Side::Right);
        setScan(Side::Left, m_scans, QStringLiteral("C_L.Stl"));
        setScan(Side::Right, m_scans, QStringLiteral("C_R.Stl"));
        QVERIFY(Load_Left_Foot());
        QVERIFY(Load_Right_Foot());
        leftView().Make_Undo();
        rightView().Make_Undo();
        const QStringList left = {QStringLiteral("UndoL.Lcf"), QStringLiteral("UndoL01.Lcf")};
        const QStringList right = {QStringLiteral("UndoR.Lcf"), QStringLiteral("UndoR01.Lcf")};
        for (const QString &name : left + right)
            QVERIFY2(QFile::exists(m_setup->home.path(name)), qPrintable(name));

        trigger(leftView(), QStringLiteral("mnuQuit"));
        // Runs the deferred deletions so that the closed window is actually gone before the
        // registry and the files are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("Form1")));
        QVERIFY(windowRegistry().isLoaded(QStringLiteral("Form2")));
        for (const QString &name : left)
            QVERIFY2(!QFile::exists(m_setup->home.path(name)), qPrintable(name));
        for (const QString &name : right)
            QVERIFY2(QFile::exists(m_setup->home.path(name)), qPrintable(name));
        QCOMPARE(currentJob().LeftScanFile, m_scans + QStringLiteral("/C_L.Stl")); // the names stay
    }

    void objScanShowsPassesCountsAndMessages_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("badFace");
        QTest::newRow("left") << false << false;
        QTest::newRow("right") << true << false;
        QTest::newRow("left, face beyond the vertices") << false << true;
        QTest::newRow("right, face beyond the vertices") << true << true;
    }
    // Vertex lines with six numbers carry a colour from 0 to 1 for each channel, so "0 1 0"
    // becomes {0, 255, 0, 255}. The bad face "f 2 4 9" refers to a ninth vertex of only four. The
    // faces read before it stay in the view, and the error message differs between the left and
    // right foot.
    void objScanShowsPassesCountsAndMessages()
    {
        QFETCH(bool, right);
        QFETCH(bool, badFace);
        QByteArray obj = "# foot\nmtllib foot.mtl\nv 0 0 0 1 0 0\nv 10 0 0 0 1 0\nv 0 10 0 0 0 1\n"
                         "v 10 10 0 0.5 0.5 0.5\nvn 0 0 1\nf 1 2 3\n";
        obj += badFace ? "f 2 4 9\n" : "f 2 4 3\n";
        fixtures::writeBytes(m_scans + QStringLiteral("/Obj_X.Obj"), obj);
        const Side side = right ? Side::Right : Side::Left;
        setScan(side, m_scans, QStringLiteral("Obj_X.Obj"));
        QVERIFY(loadFoot(side));

        QStringList expected = {QStringLiteral("MtlLib Found: foot.mtl"),
                                QStringLiteral("VCount: 4\r\nVnCount: 1\r\nVtCount: 0\r\nFCount: 2\r\nVn Flag: "
                                               "True\r\nVt Flag: False\r\nVc Flag: True")};
        if (badFace)
            expected << (right ? QStringLiteral("Error Reading OBJ File (3)")
                               : QStringLiteral("Error Reading OBJ File (2)"));
        QCOMPARE(m_setup->ui->messages(), expected);
        if (badFace) {
            QCOMPARE(m_setup->ui->calls.last().title, QStringLiteral("Error"));
            QCOMPARE(m_setup->ui->calls.last().icon, Prompter::Icon::Warning);
        }
        const mesh::Model &model = footView(side).model();
        QCOMPARE(model.objects.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(model.objects[0].name),
                 right ? QStringLiteral("RightFootMesh") : QStringLiteral("LeftFootMesh"));
        // The faces before the bad one stay in the view.
        QCOMPARE(model.objects[0].triangles.size(), std::size_t(badFace ? 1 : 2));
        QCOMPARE(model.objects[0].colours[1], (mesh::Rgba{0, 255, 0, 255}));

        const QStringList passes = {QStringLiteral("Pass 1: Check OBJ File Structure"),
                                    QStringLiteral("Pass 2: Check OBJ File Integrity"),
                                    QStringLiteral("Pass 3: Read OBJ File")};
        // Each pass must be found after the index of the one before it. Starting at -1 makes the
        // first search begin at 0, so the three passes must appear in this order.
        qsizetype at = -1;
        for (const QString &pass : passes) {
            const qsizetype next = m_setup->statuses.indexOf(pass, at + 1);
            QVERIFY2(next > at, qPrintable(m_setup->statuses.join(u'|')));
            at = next;
        }
        QCOMPARE(m_setup->statuses.last(), QStringLiteral("Ready"));
    }

    // A scan a scanner still adds to while it loads: the view shows what was
    // read, the scan keeps every line, and the user is told why its line
    // ends were left as they are.
    void objScanThatGrowsWhileItLoadsKeepsItsLines()
    {
        const QString path = m_scans + QStringLiteral("/Grow_L.Obj");
        const QByteArray scan = "v 0 0 0\nv 10 0 0\nv 0 10 0\nf 1 2 3\n", added = "v 10 10 0\nf 2 4 3\n";
        fixtures::writeBytes(path, scan);
        TestDisk disk;
        disk.answer = [&](const QString &step, const QString &file) {
            if (step == QStringLiteral("close") && TestDisk::fileNameOf(file) == QStringLiteral("Grow_L.Obj")) {
                QFile grown(path);
                if (grown.size() == scan.size() && grown.open(QIODevice::Append))
                    grown.write(added);
            }
            return 0;
        };
        setScan(Side::Left, m_scans, QStringLiteral("Grow_L.Obj"));
        QVERIFY(loadFoot(Side::Left));
        QCOMPARE(leftView().model().objects.at(0).triangles.size(), std::size_t(1));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), scan + added);
        const QStringList messages = m_setup->ui->messages();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.last(),
                 path + QStringLiteral(" changed while it was being read: its line ends were left as they are"));
        QCOMPARE(QDir(m_scans).entryList(QDir::Files), QStringList{QStringLiteral("Grow_L.Obj")});
    }

    // Each call multiplies the colours by 1.5 and caps them at 255, and divides the view height by
    // 1.5. For example, {100, 40, 170} becomes {150, 60, 255} and then {225, 90, 255}, because
    // 382.5 is capped. The height goes to h/1.5 and then to h/2.25, checked with a relative
    // tolerance because it was divided twice. The camera looks from below along -z, and no
    // position moves.
    void viewBottomBrightensAndZoomsEveryTime()
    {
        FootView &view = leftView();
        mesh::Mesh m = fixtures::smallFoot();
        m.colours.assign(m.positions.size(), mesh::Rgba{100, 40, 170, 255});
        view.showModel(mesh::Model{{m}});
        view.fit();
        const double height = view.viewport()->camera().viewHeight();
        view.ViewBottom();
        QCOMPARE(view.model().objects[0].colours[0], (mesh::Rgba{150, 60, 255, 255}));
        QCOMPARE(view.viewport()->camera().viewHeight(), height / 1.5);
        // The sole: the view looks up at the foot from below.
        QCOMPARE(view.viewport()->camera().towardsViewer(), (mesh::Vec3{0, 0, -1}));
        view.ViewBottom();
        QCOMPARE(view.model().objects[0].colours[0], (mesh::Rgba{225, 90, 255, 255}));
        QVERIFY(std::abs(view.viewport()->camera().viewHeight() - height / 2.25) < 1e-9 * height);
        QCOMPARE(view.model().objects[0].positions, m.positions);
    }

    // Smoothing sets only the crease angle to 40 degrees; the positions and triangles stay the
    // same.
    void smoothChangesOnlyShading()
    {
        FootView &view = leftView();
        const mesh::Mesh m = fixtures::smallFoot();
        view.showModel(mesh::Model{{m}});
        trigger(view, QStringLiteral("mnuSmooth"));
        QCOMPARE(view.model().objects[0].creaseAngle, 40.0);
        QCOMPARE(view.model().objects[0].positions, m.positions);
        QCOMPARE(view.model().objects[0].triangles, m.triangles);
    }

    // Saving the texture writes a ".Jpg" beside the scan, records it as the left graphic in place
    // of the ".Bmp" name an STL load gives, and stores a picture the size of the view's client
    // area. No prompt may appear.
    void saveTextureWritesTheSnapshotPicture()
    {
        fixtures::writeStl(m_scans + QStringLiteral("/T_L.Stl"));
        setScan(Side::Left, m_scans, QStringLiteral("T_L.Stl"));
        QVERIFY(Load_Left_Foot());
        trigger(leftView(), QStringLiteral("mnuSaveTex"));
        QCOMPARE(currentJob().LeftGraphicFile, m_scans + QStringLiteral("/T_L.Jpg"));
        QImage saved(currentJob().LeftGraphicFile);
        QCOMPARE(saved.size(), leftView().clientArea().size());
        QVERIFY(m_setup->ui->calls.isEmpty());
    }

    // The one-to-one print command must always be disabled.
    void printOneToOneStaysDisabled()
    {
        QVERIFY(!leftView().findChild<QAction *>(QStringLiteral("mnuPrint"))->isEnabled());
    }
};

QTEST_MAIN(TestScanLoading)
#include "tst_scanloading.moc"
