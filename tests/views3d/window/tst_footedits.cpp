// The foot views' edit and undo menus and the trimming panel, on the
// offscreen platform.
#include "footfixtures.h"
#include "footviewinterface.h"
#include "footviewport.h"
#include "footviewshared.h"
#include "lcf_file.h"
#include "mousedrag.h"
#include "screen_selection.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "testhome.h"
#include "windowregistry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using fixtures::press;
using fixtures::trigger;
using mesh::Vec3;

// Each slot gets a fresh setup from init() and loses it in cleanup(). Menu items are fired by
// object name with trigger(), panel buttons with press(), and the results are read from the model,
// from the undo ring's slot files under the home folder, and from the calls recorded by the
// setup's ui prompter.
class TestFootEdits : public QObject
{
    Q_OBJECT
private:
    // Built again before every test and dropped after it, so home files, queued answers and
    // recorded prompts never carry from one test to the next.
    std::unique_ptr<fixtures::FootViewSetup> m_setup;

    // Loads a small coloured foot into the view, as a scan load does.
    FootView &loadSampleFoot(Side side = Side::Left)
    {
        // The scan is written into the job's current folder, so loadFoot() finds it by file name
        // alone, as for a real job.
        const QString folder = m_setup->home.path(QStringLiteral("Data/Clinic"));
        const QString base = side == Side::Left ? QStringLiteral("Edit_L") : QStringLiteral("Edit_R");
        // The written scan is a left foot for both sides; only its base name and the job field it
        // goes into follow `side`.
        const QString scan = samples::writeVrmlScan(folder, base, Side::Left, 600);
        currentJob().CurrentFolder = folder;
        (side == Side::Left ? currentJob().LeftScanFileName : currentJob().RightScanFileName) =
            QFileInfo(scan).fileName();
        // A failed load only warns, and the view is still returned, so the test's own checks on
        // the model are what fail.
        bool loaded = loadFoot(side);
        if (!loaded)
            qWarning("the scan did not load");
        FootView &view = footView(side);
        // Colours to brighten; a snapshot of the model as shown.
        mesh::Model model = view.model();
        // One colour per position, red 3 and alpha 128, so the Brighten and Darken rows have a
        // known byte to change.
        model.objects[0].colours.assign(model.objects[0].positions.size(), mesh::Rgba{3, 100, 200, 128});
        view.showModel(model);
        // Written after the colours are shown, so Undo All goes back to the coloured model that
        // each test copies as `loaded`.
        view.writeInitialSnapshot();
        return view;
    }
    // The trimming panel, found by object name; tests check whether it is visible to the view, not
    // to the screen.
    QGroupBox *panel(FootView &view) { return view.findChild<QGroupBox *>(QStringLiteral("Frame2")); }
    // The panel's height box, read as text such as "10.0".
    QString heightBox(FootView &view) { return view.findChild<QLineEdit *>(QStringLiteral("Text5"))->text(); }
    // Undo slot files such as "UndoL01.Lcf" sit at the top of the test home, so their paths are
    // built from the name alone.
    QString ringFile(const QString &name) { return m_setup->home.path(name); }

    // A foot that lies well away from the axes, as scanners place them.
    static mesh::Mesh offsetFoot()
    {
        // Every point moves by (400, 150, 60), so a mirror or a quarter turn throws the model far
        // from where the camera was fitted.
        mesh::Mesh foot = fixtures::smallFoot();
        for (Vec3 &p : foot.positions)
            p = {p.x + 400, p.y + 150, p.z + 60};
        return foot;
    }

    // Empty when every corner of the model's box lands inside the view and
    // the model is not shrunk to a speck in it; otherwise what is wrong.
    static QString framingFault(FootView &view)
    {
        // The model's box is projected corner by corner through the viewport's own toPixel(), the
        // same mapping the view draws with.
        const mesh::Bounds b = view.model().bounds();
        const QRectF inside(0, 0, view.viewport()->width(), view.viewport()->height());
        QRectF drawn;
        // The corner's three low bits pick max or min on x, y and z: corner 5 (binary 101) is (max
        // x, min y, max z).
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 p{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                         corner & 4 ? b.max.z : b.min.z};
            const QPointF at = view.viewport()->toPixel(p);
            if (!inside.contains(at))
                return QStringLiteral("a corner lands outside the view, at %1 %2").arg(at.x()).arg(at.y());
            // Each point gets a tiny nonzero size, because QRectF::united() skips null rectangles
            // and a zero-size rect at a point is null, so that corner would be lost.
            drawn = drawn.isNull() ? QRectF(at, QSizeF(1e-9, 1e-9)) : drawn.united(QRectF(at, QSizeF(1e-9, 1e-9)));
        }
        // Only a model small on both axes fails. In a 600 x 500 view, 150 x 160 pixels fails
        // (under 200 and 166.7), while 250 x 100 passes.
        if (drawn.width() <= inside.width() / 3 && drawn.height() <= inside.height() / 3)
            return QStringLiteral("the model fills only %1 x %2 of %3 x %4 pixels")
                .arg(drawn.width())
                .arg(drawn.height())
                .arg(inside.width())
                .arg(inside.height());
        return {};
    }

private slots:
    void init() { m_setup = std::make_unique<fixtures::FootViewSetup>(); }

    void cleanup() { m_setup.reset(); }

    // Undo after one edit brings back the loaded model; a second Undo finds no older state, says
    // so and leaves the model alone.
    void undoAfterMirrorReturnsTheLoadedModel()
    {
        FootView &view = loadSampleFoot();
        const mesh::Model loaded = view.model();
        trigger(view, QStringLiteral("mnuFlip"));
        const mesh::Mesh &mirrored = view.model().objects[0];
        // Mirror negates x and keeps y, checked here on one point.
        QCOMPARE(mirrored.positions[7].x, -loaded.objects[0].positions[7].x);
        QCOMPARE(mirrored.positions[7].y, loaded.objects[0].positions[7].y);
        QCOMPARE(view.statusText(), QStringLiteral("Ready"));
        // The first slot holds the model as it was before the mirror, not after it.
        QCOMPARE(mesh::loadLcfFile(ringFile(QStringLiteral("UndoL01.Lcf")).toStdString()), loaded);

        trigger(view, QStringLiteral("mnuUndo"));
        QCOMPARE(view.model(), loaded);
        // A successful Undo prompts nothing.
        QVERIFY(m_setup->ui->calls.isEmpty());

        // Nothing older: said plainly, and the model stays.
        trigger(view, QStringLiteral("mnuUndo"));
        // The only message so far is the refusal, shown with the "Undo" title and an information
        // icon.
        QCOMPARE(m_setup->ui->messages(), QStringList{QStringLiteral("Nothing Left to Undo")});
        QCOMPARE(m_setup->ui->calls.last().title, QStringLiteral("Undo"));
        QCOMPARE(m_setup->ui->calls.last().icon, Prompter::Icon::Information);
        QCOMPARE(view.model(), loaded);
    }

    // Undo goes back one edit at a time, and the ring goes on from whatever state is shown.
    void undoStepsBackOneEditAtATime()
    {
        FootView &view = loadSampleFoot();
        const mesh::Model loaded = view.model();
        trigger(view, QStringLiteral("mnuFlip"));
        const mesh::Model afterMirror = view.model();
        trigger(view, QStringLiteral("mnuRotX"));
        QVERIFY(view.model() != afterMirror);
        trigger(view, QStringLiteral("mnuUndo"));
        QCOMPARE(view.model(), afterMirror);
        trigger(view, QStringLiteral("mnuUndo"));
        QCOMPARE(view.model(), loaded);
        // A new edit after undoing goes on from the state shown.
        trigger(view, QStringLiteral("mnuRotZ"));
        trigger(view, QStringLiteral("mnuUndo"));
        QCOMPARE(view.model(), loaded);
        QVERIFY(m_setup->ui->calls.isEmpty());
    }

    // Each row is a run of menu items; Undo All after any of them must give back the model as it
    // was loaded.
    void undoAllReturnsTheModelAsLoaded_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::newRow("turns and scale") << QStringList{"mnuRotX", "mnuRotY", "mnuScale1000", "mnuFlip"};
        // Seven edits in a row. Undo All must still reach the loaded model, however many edits the
        // ring keeps.
        QTest::newRow("more edits than the ring holds")
            << QStringList{"mnuRotX", "mnuRotX", "mnuRotY", "mnuRotZ", "mnuFlip", "mnuRotX", "mnuToMetric"};
        QTest::newRow("colours, smoothing, clean") << QStringList{"mnuPlus", "mnuMinus", "mnuSmooth", "mnuCleanMesh"};
        // Opening a model file replaces the model with the file queued below; Undo All must still
        // return to the scan as loaded.
        QTest::newRow("after a model file was opened") << QStringList{"mnuRotZ", "mnuLoadLCF"};
    }
    void undoAllReturnsTheModelAsLoaded()
    {
        QFETCH(QStringList, items);
        FootView &view = loadSampleFoot();
        const mesh::Model loaded = view.model();
        // The other model is saved and queued in the prompter's files, so the open dialog of
        // mnuLoadLCF answers with it; rows without that item leave it unused.
        mesh::Model other;
        other.objects.push_back(fixtures::squareAt({0, 0, 5}, 40));
        const QString otherFile = m_setup->home.path(QStringLiteral("Other.Lcf"));
        mesh::saveLcfFile(other, otherFile.toStdString());
        m_setup->ui->files.enqueue(otherFile);
        for (const QString &item : items)
            trigger(view, item);
        QVERIFY(view.model() != loaded);
        trigger(view, QStringLiteral("mnuUndoAll"));
        QCOMPARE(view.model(), loaded);
        // No row may show a message on its way to the loaded model.
        QVERIFY(m_setup->ui->messages().isEmpty());
    }

    // A model that is shown without writeInitialSnapshot() has nothing for Undo All to go back to.
    void undoAllWithoutASnapshotSaysSo()
    {
        FootView &view = leftView();
        view.showModel(mesh::Model{{fixtures::squareAt({0, 0, 0})}});
        trigger(view, QStringLiteral("mnuUndoAll"));
        // A single prompt titled "Error" with text starting "Error: ", and the one-object model
        // stays as it was.
        QCOMPARE(m_setup->ui->calls.size(), 1);
        QCOMPARE(m_setup->ui->calls.last().title, QStringLiteral("Error"));
        QVERIFY(m_setup->ui->calls.last().text.startsWith(QStringLiteral("Error: ")));
        QCOMPARE(view.model().objects.size(), std::size_t(1));
    }

    // Each menu edit, traced on the point (1, 2, 3) and the red byte 3. The snapshot column says
    // whether the edit writes slot UndoL01 before it changes the model.
    void eachEditAndWhetherItSavesASnapshot_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("snapshot");
        QTest::addColumn<Vec3>("moved"); // where the point (1, 2, 3) goes
        QTest::addColumn<int>("red"); // the red byte 3 after the edit
        QTest::newRow("Mirror") << "mnuFlip" << true << Vec3{-1, 2, 3} << 3;
        // X 90 sends (1, 2, 3) to (1, -3, 2): new y is old -z and new z is old y.
        QTest::newRow("X 90") << "mnuRotX" << true << Vec3{1, -3, 2} << 3;
        // Y 90: new x is old z and new z is old -x, so (3, 2, -1).
        QTest::newRow("Y 90") << "mnuRotY" << true << Vec3{3, 2, -1} << 3;
        // Z 90: new x is old -y and new y is old x, so (-2, 1, 3).
        QTest::newRow("Z 90") << "mnuRotZ" << true << Vec3{-2, 1, 3} << 3;
        QTest::newRow("Scale 1000") << "mnuScale1000" << true << Vec3{1000, 2000, 3000} << 3;
        // 3 times 25.4 in double is 76.19999999999999, and the tolerance below covers the last
        // bit.
        QTest::newRow("Scale 25.4") << "mnuToMetric" << true << Vec3{25.4, 50.8, 76.19999999999999} << 3;
        // The rows from here to the end change colours, smoothing or objects, not positions, and
        // none of them writes a snapshot.
        QTest::newRow("Smooth") << "mnuSmooth" << false << Vec3{1, 2, 3} << 3;
        QTest::newRow("Brighten") << "mnuPlus" << false << Vec3{1, 2, 3} << 4; // 4.5 to the even 4
        QTest::newRow("Darken") << "mnuMinus" << false << Vec3{1, 2, 3} << 2; // 2.1
        QTest::newRow("Clean Mesh") << "mnuCleanMesh" << false << Vec3{1, 2, 3} << 3;
    }
    void eachEditAndWhetherItSavesASnapshot()
    {
        QFETCH(QString, item);
        QFETCH(bool, snapshot);
        QFETCH(Vec3, moved);
        QFETCH(int, red);
        FootView &view = leftView();
        // A square at the origin whose first point is moved to (1, 2, 3), the point that each row
        // traces.
        mesh::Mesh m = fixtures::squareAt({0, 0, 0});
        m.positions[0] = {1, 2, 3};
        // Four colours for the square's four points.
        m.colours.assign(4, mesh::Rgba{3, 100, 200, 128});
        view.showModel(mesh::Model{{m}});
        trigger(view, item);
        const mesh::Mesh &after = view.model().objects[0];
        // Compared within 1e-9 on each axis, since turns and scales are done in floating point.
        QVERIFY2(std::abs(after.positions[0].x - moved.x) < 1e-9 && std::abs(after.positions[0].y - moved.y) < 1e-9
                     && std::abs(after.positions[0].z - moved.z) < 1e-9,
                 qPrintable(item));
        QCOMPARE(int(after.colours[0].r), red);
        // Alpha stays 128 for every edit, the colour ones included.
        QCOMPARE(after.colours[0].a, std::uint8_t(128));
        // The slot file and the ring's count of valid steps both follow the row's snapshot flag.
        QCOMPARE(QFile::exists(ringFile(QStringLiteral("UndoL01.Lcf"))), snapshot);
        QCOMPARE(view.undoRing().validSteps(), snapshot ? 1 : 0);
        if (snapshot)
            QCOMPARE(mesh::loadLcfFile(ringFile(QStringLiteral("UndoL01.Lcf")).toStdString()).objects[0], m);
        // Smooth sets the crease angle to 40 and leaves every position where it was.
        if (item == QLatin1String("mnuSmooth")) {
            QCOMPARE(after.creaseAngle, 40.0);
            QCOMPARE(after.positions, m.positions);
        }
        QVERIFY(m_setup->ui->calls.isEmpty());
    }

    // After Scale 25.4 the scaled model must still be in view, and not left small in it.
    void scalingShowsTheWholeModel()
    {
        FootView &view = leftView();
        view.resize(600, 500);
        view.show();
        // Half-size 5 at x 5, so 10 units across; after the edit it is 254.
        mesh::Mesh inches = fixtures::squareAt({5, 0, 0}, 5); // a 10-inch square
        view.showModel(mesh::Model{{inches}});
        view.fit();
        trigger(view, QStringLiteral("mnuToMetric"));
        const mesh::Bounds b = view.model().bounds();
        QVERIFY(std::abs(b.size().x - 254) < 1e-9);
        const QRectF inside(0, 0, view.viewport()->width(), view.viewport()->height());
        // Only the box's min and max corners are checked here; framingFault() checks all eight.
        for (const Vec3 &corner : {b.min, b.max}) {
            const QPointF at = view.viewport()->toPixel(corner);
            QVERIFY2(inside.contains(at), qPrintable(QStringLiteral("%1 %2").arg(at.x()).arg(at.y())));
        }
        // The camera's view height stays under twice the new width of 254, so the view has closed
        // in on the model, not just backed away from it.
        QVERIFY(view.viewport()->camera().viewHeight() < 2 * 254);
    }

    // Edits that move or rescale the model must frame it again, judged by framingFault() on the
    // offset foot.
    void editsThatMoveTheScanFrameItAgain_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("Mirror") << "mnuFlip";
        QTest::newRow("X 90") << "mnuRotX";
        QTest::newRow("Y 90") << "mnuRotY";
        QTest::newRow("Z 90") << "mnuRotZ";
        QTest::newRow("Scale 1000") << "mnuScale1000";
        QTest::newRow("Scale 25.4") << "mnuToMetric";
    }
    void editsThatMoveTheScanFrameItAgain()
    {
        QFETCH(QString, item);
        FootView &view = leftView();
        // Shown in a normal window so the viewport has a real size for toPixel().
        view.showNormal();
        view.showModel(mesh::Model{{offsetFoot()}});
        view.fit();
        // Each of these items moves the offset foot well away from where fit() put the camera.
        trigger(view, item);
        const QString fault = framingFault(view);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The soft window hands a chosen STL scan to its foot's view, which may
    // be open on another scan framed elsewhere: the new scan is framed.
    void anImportedStlIsFramed()
    {
        FootView &view = leftView();
        view.showNormal();
        view.showModel(mesh::Model{{offsetFoot()}});
        view.fit();
        const QString stl = m_setup->home.path(QStringLiteral("Data/Clinic/Other_L.Stl"));
        QVERIFY(QDir().mkpath(QFileInfo(stl).path()));
        fixtures::writeStl(stl);
        // The STL lies somewhere else than the offset foot that was fitted before, so only a fresh
        // framing passes.
        view.importStl(stl);
        const QString fault = framingFault(view);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Undo and Undo All must also frame the model they bring back.
    void undoFramesTheScanAgain_data()
    {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QStringList>("undos");
        const QStringList all{"mnuFlip", "mnuRotX", "mnuScale1000"};
        QTest::newRow("all edits, Undo each") << all << QStringList{"mnuUndo", "mnuUndo", "mnuUndo"};
        QTest::newRow("all edits, Undo All") << all << QStringList{"mnuUndoAll"};
        QTest::newRow("Mirror and X 90, one Undo") << QStringList{"mnuFlip", "mnuRotX"} << QStringList{"mnuUndo"};
        QTest::newRow("Scale 1000, Undo") << QStringList{"mnuScale1000"} << QStringList{"mnuUndo"};
        QTest::newRow("Scale 25.4, Undo All") << QStringList{"mnuToMetric"} << QStringList{"mnuUndoAll"};
    }
    void undoFramesTheScanAgain()
    {
        QFETCH(QStringList, edits);
        QFETCH(QStringList, undos);
        FootView &view = leftView();
        view.showNormal();
        view.showModel(mesh::Model{{offsetFoot()}});
        // The initial snapshot is what Undo All goes back to; without it the Undo All rows would
        // prompt an error.
        view.writeInitialSnapshot();
        view.fit();
        for (const QString &item : edits)
            trigger(view, item);
        const mesh::Model edited = view.model();
        for (const QString &item : undos)
            trigger(view, item);
        // The undos changed something, and did it without any prompt.
        QVERIFY(view.model() != edited);
        QVERIFY(m_setup->ui->calls.isEmpty());
        const QString fault = framingFault(view);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Clean Mesh keeps only the first of several objects and reports how many it found.
    void cleanMeshCountsAndKeepsTheFirst()
    {
        FootView &view = leftView();
        const mesh::Model three{
            {fixtures::squareAt({0, 0, 0}), fixtures::squareAt({9, 0, 0}), fixtures::squareAt({0, 9, 0})}};
        view.showModel(three);
        trigger(view, QStringLiteral("mnuCleanMesh"));
        QCOMPARE(m_setup->ui->messages(), QStringList{QStringLiteral("Objects Found: 3")});
        QCOMPARE(m_setup->ui->calls.last().title, QStringLiteral("Clean Mesh"));
        QCOMPARE(m_setup->ui->calls.last().icon, Prompter::Icon::Information);
        QCOMPARE(view.model(), mesh::Model{{three.objects[0]}});
        // With one object left there is nothing to report, so the prompt count stays at 1.
        trigger(view, QStringLiteral("mnuCleanMesh")); // one object: no message
        QCOMPARE(m_setup->ui->calls.size(), 1);
    }

    // Each item writes a snapshot before changing anything, Trim when its panel opens.
    void aSnapshotThatCannotBeWrittenStopsTheEdit_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("Mirror") << "mnuFlip";
        QTest::newRow("Z 90") << "mnuRotZ";
        QTest::newRow("Scale 1000") << "mnuScale1000";
        QTest::newRow("Trim") << "mnuTrim";
    }
    void aSnapshotThatCannotBeWrittenStopsTheEdit()
    {
        QFETCH(QString, item);
        FootView &view = loadSampleFoot();
        const mesh::Model loaded = view.model();
        // A folder where the slot file should go: no file can be written there.
        QVERIFY(QDir().mkpath(ringFile(QStringLiteral("UndoL01.Lcf"))));
        trigger(view, item);
        // Model unchanged, one error prompt, no valid step; and for Trim the panel and its plane
        // never appear.
        QCOMPARE(view.model(), loaded);
        QCOMPARE(m_setup->ui->calls.size(), 1);
        QCOMPARE(m_setup->ui->calls.last().title, QStringLiteral("Error"));
        QVERIFY(m_setup->ui->calls.last().text.startsWith(QStringLiteral("Error: ")));
        QCOMPARE(view.undoRing().validSteps(), 0);
        QVERIFY(!panel(view)->isVisibleTo(&view));
        QVERIFY(!view.viewport()->displayPlane());
    }

    // --- Trimming panel ---------------------------------------------------

    void trimPanelOpensLevelAtTen()
    {
        // The panel starts hidden and opens on mnuTrim with the plane flat at height 10.
        FootView &view = loadSampleFoot();
        QVERIFY(!panel(view)->isVisibleTo(&view));
        trigger(view, QStringLiteral("mnuTrim"));
        QGroupBox *frame = panel(view);
        QVERIFY(frame->isVisibleTo(&view));
        QCOMPARE(frame->title(), QStringLiteral("Trim"));
        QCOMPARE(heightBox(view), QStringLiteral("10.0"));
        // Opening the panel writes the snapshot that a later Undo of the cut uses.
        QVERIFY(QFile::exists(ringFile(QStringLiteral("UndoL01.Lcf"))));
        const auto plane = view.viewport()->displayPlane();
        QVERIFY(plane);
        // Flat plane: origin at z 10, normal straight up.
        QCOMPARE(plane->origin, (Vec3{0, 0, 10}));
        QCOMPARE(plane->normal, (Vec3{0, 0, 1}));
        const QStringList captions = {"Up", "Down", "N", "S", "E", "W", "20", "10", "5", "1", "Trim", "Close"};
        // Every caption must be on some button whose accessible name is the same text.
        for (const QString &caption : captions) {
            bool found = false;
            for (QPushButton *b : frame->findChildren<QPushButton *>())
                found = found || (b->text() == caption && b->accessibleName() == caption);
            QVERIFY2(found, qPrintable(caption));
        }
        QCOMPARE(frame->findChild<QCheckBox *>(QStringLiteral("Check1"))->text(), QStringLiteral("Cut Above"));
        // A short hint in the view while the panel is open.
        QCOMPARE(view.viewport()->hint(),
                 QStringLiteral("Trim: move and tilt the plane with the panel, then press Trim"));
        // Command14 is Close; closing the panel clears the hint.
        press(view, QStringLiteral("Command14"));
        QVERIFY(view.viewport()->hint().isEmpty());
    }

    // Each row presses buttons from the opening state (height 10, steps of 5) and gives the height
    // box text and the plane's normal expected after them.
    void trimPanelButtons_data()
    {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("height");
        QTest::addColumn<Vec3>("normal");
        // Command15 is Down: 10 - 3 x 5 = -5.
        QTest::newRow("Down three times")
            << QStringList{"Command15", "Command15", "Command15"} << "-5.0" << Vec3{0, 0, 1};
        // Command2 sets the step to 20 and Command12 is Up: 10 + 20 = 30.
        QTest::newRow("20 then Up") << QStringList{"Command2", "Command12"} << "30.0" << Vec3{0, 0, 1};
        // Command5 sets the step to 1: 10 - 1 = 9.
        QTest::newRow("1 then Down") << QStringList{"Command5", "Command15"} << "9.0" << Vec3{0, 0, 1};
        // 20 tilts by 10: north twice is 20 degrees.
        QTest::newRow("20 then N twice") << QStringList{"Command2", "Command16", "Command16"} << "10.0"
                                         << Vec3{0, std::sin(20 / 57.29577951), std::cos(20 / 57.29577951)};
        QTest::newRow("N thirteen times stops at 60")
            << QStringList(13, QStringLiteral("Command16")) << "10.0"
            << Vec3{0, std::sin(60 / 57.29577951), std::cos(60 / 57.29577951)};
        QTest::newRow("N, E then W keeps the north tilt")
            << QStringList{"Command16", "Command19", "Command18"} << "10.0" << Vec3{0, std::sin(5 / 57.29577951), 1};
    }
    void trimPanelButtons()
    {
        QFETCH(QStringList, buttons);
        QFETCH(QString, height);
        QFETCH(Vec3, normal);
        FootView &view = loadSampleFoot();
        trigger(view, QStringLiteral("mnuTrim"));
        for (const QString &b : buttons)
            press(view, b);
        QCOMPARE(heightBox(view), height);
        const auto plane = view.viewport()->displayPlane();
        QVERIFY(plane);
        // The normal is compared within 1e-12 on each axis, and the message prints it when it is
        // off.
        QVERIFY2(std::abs(plane->normal.x - normal.x) < 1e-12 && std::abs(plane->normal.y - normal.y) < 1e-12
                     && std::abs(plane->normal.z - normal.z) < 1e-12,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(plane->normal.x).arg(plane->normal.y).arg(plane->normal.z)));
        // The plane's origin sits at the height shown in the box.
        QCOMPARE(plane->origin.z, height.toDouble());
    }

    // The trim steps are shared by both views' panels, and opening either panel puts them back to
    // 5.
    void stepsAreSharedAndResetByEitherPanel()
    {
        FootView &left = loadSampleFoot(Side::Left);
        FootView &right = loadSampleFoot(Side::Right);
        trigger(left, QStringLiteral("mnuTrim"));
        press(left, QStringLiteral("Command2")); // 20
        press(left, QStringLiteral("Command12")); // Up by 20
        QCOMPARE(heightBox(left), QStringLiteral("30.0"));
        // The right panel's opening puts both steps back to 5.
        trigger(right, QStringLiteral("mnuTrim"));
        press(left, QStringLiteral("Command12"));
        QCOMPARE(heightBox(left), QStringLiteral("35.0"));
        // The tilt step was reset to 5 too, though only the height was pressed.
        QCOMPARE(trimSteps().tilt, 5.0);
    }

    void trimCutsThroughTheWindow_data()
    {
        QTest::addColumn<bool>("cutAbove");
        QTest::newRow("below the plane goes") << false;
        QTest::newRow("Cut Above") << true;
    }
    // With the plane raised to 15, the box tick decides which side of the plane goes.
    void trimCutsThroughTheWindow()
    {
        QFETCH(bool, cutAbove);
        FootView &view = loadSampleFoot();
        const mesh::Model loaded = view.model();
        const mesh::Bounds before = loaded.bounds();
        // The plane at 15 has to pass through the foot, or the trim would be refused.
        QVERIFY(before.min.z < 15 && before.max.z > 15);
        trigger(view, QStringLiteral("mnuTrim"));
        press(view, QStringLiteral("Command12")); // up to 15
        view.findChild<QCheckBox *>(QStringLiteral("Check1"))->setChecked(cutAbove);
        press(view, QStringLiteral("Command13")); // Trim
        QVERIFY(m_setup->ui->calls.isEmpty());
        const mesh::Bounds after = view.model().bounds();
        // Cut Above keeps the bottom and everything above 15 goes; otherwise the part below 15
        // goes and the top stays.
        if (cutAbove) {
            QVERIFY(after.max.z <= 15 + 1e-9);
            QCOMPARE(after.min.z, before.min.z);
        } else {
            QVERIFY(after.min.z >= 15 - 1e-9);
            QCOMPARE(after.max.z, before.max.z);
        }
        QVERIFY(after.max.z - after.min.z < before.max.z - before.min.z);
        // The cut mesh's check() finds nothing to report.
        QVERIFY(view.model().objects[0].check().empty());
        // The panel closes, the plane goes, the tick is cleared.
        QVERIFY(!panel(view)->isVisibleTo(&view));
        QVERIFY(!view.viewport()->displayPlane());
        QVERIFY(!view.findChild<QCheckBox *>(QStringLiteral("Check1"))->isChecked());
        // The snapshot of the opening undoes the cut.
        trigger(view, QStringLiteral("mnuUndo"));
        QCOMPARE(view.model(), loaded);
    }

    // A trim refused for cutting nothing or everything prompts, keeps the model, and leaves the
    // panel and plane up for another try.
    void aCutThatRemovesNothingOrEverythingKeepsThePanelOpen()
    {
        FootView &view = loadSampleFoot();
        const mesh::Model loaded = view.model();
        trigger(view, QStringLiteral("mnuTrim"));
        press(view, QStringLiteral("Command2")); // steps of 20
        // With steps of 20, three presses of Down: 10 - 60 = -50.
        for (int i = 0; i < 3; ++i)
            press(view, QStringLiteral("Command15")); // down to -50, under the sole
        QVERIFY(loaded.bounds().min.z > -50);
        // Unticked, the side below the plane goes, and there is nothing below -50.
        press(view, QStringLiteral("Command13"));
        QCOMPARE(m_setup->ui->messages().size(), 1);
        QVERIFY(m_setup->ui->messages().last().startsWith(QStringLiteral("Nothing was trimmed: the whole scan lies")));
        QCOMPARE(m_setup->ui->calls.last().title, QStringLiteral("Trim"));
        QCOMPARE(view.model(), loaded);
        QVERIFY(panel(view)->isVisibleTo(&view));
        QVERIFY(view.viewport()->displayPlane());

        // Ticked, everything above -50, which is the whole scan, would go.
        view.findChild<QCheckBox *>(QStringLiteral("Check1"))->setChecked(true);
        press(view, QStringLiteral("Command13"));
        QCOMPARE(m_setup->ui->messages().size(), 2);
        QVERIFY(m_setup->ui->messages().last().startsWith(
            QStringLiteral("Nothing was trimmed: the cut would remove the whole scan")));
        QCOMPARE(view.model(), loaded);
        QVERIFY(panel(view)->isVisibleTo(&view));

        // Close after refusals: panel, plane and tick all cleared, model untouched.
        press(view, QStringLiteral("Command14")); // Close: nothing cut
        QVERIFY(!panel(view)->isVisibleTo(&view));
        QVERIFY(!view.viewport()->displayPlane());
        QVERIFY(!view.findChild<QCheckBox *>(QStringLiteral("Check1"))->isChecked());
        QCOMPARE(view.model(), loaded);
    }

    // --- The view's own 2D editing tools ----------------------------------

    // From the keyboard of the window as it opens: s, 2, a drag and Delete,
    // then l, an outline, c and x. Each removal is one step of the undo ring.
    void viewToolsAreOneUndoStepEach()
    {
        FootView &view = loadSampleFoot();
        view.showNormal();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        view.fit();
        view::FootViewport *viewport = view.viewport();
        // Keys only reach the viewport if it holds the focus once the window is active.
        QCOMPARE(QApplication::focusWidget(), viewport); // keys typed into the window reach the view
        const mesh::Model loaded = view.model();
        const mesh::Bounds b = loaded.bounds();
        const Vec3 c = b.centre();
        const Vec3 size = b.size();
        // Maps fractions of the model's box around its centre, at its top z, to a pixel of the
        // viewport; (0, 0) is the centre.
        auto pixel = [&](double fx, double fy) {
            return viewport->toPixel({c.x + fx * size.x, c.y + fy * size.y, b.max.z}).toPoint();
        };

        // "s" then "2" before the drag: the drag then selects triangles.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("s2"));
        dragThrough(viewport, {pixel(-0.1, 0.1), pixel(0.1, -0.1)});
        const std::size_t selected = mesh::selectedCount(viewport->selection());
        QVERIFY(selected > 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        const mesh::Model afterDelete = view.model();
        // Delete removes exactly the selected triangles, reports the count, and writes one step
        // holding the model from before.
        QCOMPARE(afterDelete.objects[0].triangles.size(), loaded.objects[0].triangles.size() - selected);
        QCOMPARE(view.statusText(), QStringLiteral("%1 triangles removed").arg(selected));
        QCOMPARE(view.undoRing().validSteps(), 1);
        QCOMPARE(mesh::loadLcfFile(ringFile(QStringLiteral("UndoL01.Lcf")).toStdString()), loaded);

        // A clockwise outline round the toe end takes it away.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("el"));
        dragThrough(viewport, {pixel(0.3, 0.6), pixel(0.6, 0.6), pixel(0.6, -0.6), pixel(0.3, -0.6), pixel(0.3, 0.6)});
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("cx"));
        const mesh::Model afterCut = view.model();
        QVERIFY(afterCut.objects[0].triangles.size() < afterDelete.objects[0].triangles.size());
        // The box's max x drops, which shows the +x end of the foot was cut.
        QVERIFY(afterCut.bounds().max.x < b.max.x);
        QCOMPARE(view.undoRing().validSteps(), 2);

        // Two tool removals give two undo steps, undone in reverse order.
        trigger(view, QStringLiteral("mnuUndo"));
        QCOMPARE(view.model(), afterDelete);
        trigger(view, QStringLiteral("mnuUndo"));
        QCOMPARE(view.model(), loaded);
        QVERIFY(m_setup->ui->calls.isEmpty());
    }

    // The status line and the view's corner speak of the model shown: a
    // removal undone, or followed by a trim, is no longer reported.
    void statusSpeaksOfTheModelNow_data()
    {
        // A removal's status and hint are replaced once Undo, Undo All or a trim changes the
        // model.
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("status");
        QTest::newRow("Undo") << "mnuUndo"
                              << "Undo";
        QTest::newRow("Undo All") << "mnuUndoAll"
                                  << "Undo All";
        // Command13 does not start with "mnu", so this row opens the panel and trims instead of
        // firing a menu item.
        QTest::newRow("Trim") << "Command13"
                              << "Trim";
    }
    void statusSpeaksOfTheModelNow()
    {
        QFETCH(QString, after);
        QFETCH(QString, status);
        FootView &view = loadSampleFoot();
        view.showNormal();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        view.fit();
        view::FootViewport *viewport = view.viewport();
        const QRect area = viewport->rect();
        QTest::keyClicks(viewport, QStringLiteral("s2"));
        // A drag of 30 pixels each way around the viewport's centre, which lies on the fitted
        // foot.
        dragThrough(viewport, {area.center() - QPoint(30, 30), area.center() + QPoint(30, 30)});
        const std::size_t selected = mesh::selectedCount(viewport->selection());
        QVERIFY(selected > 0);
        QTest::keyClick(viewport, Qt::Key_Delete);
        const QString removed = QStringLiteral("%1 triangles removed").arg(selected);
        QCOMPARE(view.statusText(), removed);
        // The viewport's hint shows the same removal text as the status line.
        QCOMPARE(viewport->hint(), removed);

        if (after.startsWith(QLatin1String("mnu"))) {
            trigger(view, after);
        } else {
            trigger(view, QStringLiteral("mnuTrim"));
            press(view, QStringLiteral("Command12")); // the plane up to 15, through the foot
            press(view, QStringLiteral("Command13"));
        }
        QVERIFY(m_setup->ui->calls.isEmpty());
        // The new status is the action's name, then the triangle count of the model now shown.
        const QString now =
            status + QStringLiteral(": the scan has %1 triangles").arg(view.model().objects[0].triangles.size());
        QCOMPARE(view.statusText(), now);
        QVERIFY(!viewport->hint().contains(QLatin1String("removed")));
    }

    // A step that cannot be saved stops the removal, as it stops the menus' edits.
    void aToolsEditWithoutItsStepIsNotMade()
    {
        FootView &view = loadSampleFoot();
        view.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const mesh::Model loaded = view.model();
        QVERIFY(QDir().mkpath(ringFile(QStringLiteral("UndoL01.Lcf")))); // a folder in the slot's place
        view::FootViewport *viewport = view.viewport();
        QTest::keyClicks(viewport, QStringLiteral("s2"));
        const QRect area = viewport->rect();
        dragThrough(viewport, {area.center() - QPoint(30, 30), area.center() + QPoint(30, 30)});
        // The drag did select something, so it is the failed slot write that stops the removal.
        QVERIFY(!viewport->selection().empty());
        QTest::keyClick(viewport, Qt::Key_Delete);
        QCOMPARE(view.model(), loaded);
        QCOMPARE(m_setup->ui->calls.size(), 1);
        QVERIFY(m_setup->ui->calls.last().text.startsWith(QStringLiteral("Error: ")));
        QCOMPARE(view.undoRing().validSteps(), 0);
    }

    // Trim on a view with no scan refuses with a message and keeps the panel open.
    void trimOnAnEmptyViewSaysSo()
    {
        FootView &view = leftView();
        trigger(view, QStringLiteral("mnuTrim"));
        press(view, QStringLiteral("Command13"));
        QCOMPARE(m_setup->ui->messages(), QStringList{QStringLiteral("There is no scan in this view to trim.")});
        QVERIFY(panel(view)->isVisibleTo(&view));
    }
};

// QTEST_MAIN builds the QApplication and runs each private slot; the moc include is needed because
// the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestFootEdits)
#include "tst_footedits.moc"
