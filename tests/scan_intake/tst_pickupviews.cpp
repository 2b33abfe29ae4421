// The pick-ups with the real foot view windows (no OpenGL here): the scans
// are shown textured, captioned and kept for "Undo All"; a Pellmar model
// file keeps the colours as scanned.
#include "core/pickupfakes.h"
#include "core/scannerstandin.h"
#include "fakeshell.h"
#include "footviewinterface.h"
#include "footviewpickup.h"
#include "intakerows.h"
#include "lcf_file.h"
#include "lsrpickup.h"
#include "paths.h"
#include "pellmarpickup.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "testhome.h"
#include "vrml_reader.h"
#include "windowregistry.h"

#include <QtTest>

namespace {

struct PickupFixture
{
    TestHome home;
    FakeShell shell;
    FakePickupWindow window;
    FootViewPickups views;
    std::shared_ptr<ScriptedPrompter> ui = ScriptedPrompter::install();
    // Members are built in declaration order, so `home` already exists here and the photo can be
    // placed under its root.
    QString photo = ScannerStandin::photo(home.root());

    PickupFixture()
    {
        currentJob() = ScriptRecord();
        setShell(&shell);
        setWaitSkipped(true);
        registerFootViews();
    }
    ~PickupFixture()
    {
        windowRegistry().reset();
        // This runs in the destructor body, before the members are destroyed, so the shell is
        // detached while it still exists.
        setShell(nullptr);
    }
};

} // namespace

class TestPickupViews : public QObject
{
    Q_OBJECT

private slots:
    void lsrShowsBothFeet()
    {
        PickupFixture f;
        ScannerStandin scanner(f.home.root(), "LSR_3D_Foot_Scan.exe");
        const QString folder = f.home.path("Data/LSR_Scanner");
        currentJob().ScannerDataFolder = folder + "/";
        QStringList writes;
        for (const QString side : {"L", "R"})
            writes << folder + "/_" + side + ".wrl<" + ScannerStandin::fixture("pickup_scan_lf.wrl")
                   << folder + "/_" + side + "[VRML].jpg<" + f.photo;
        LsrPickup pickup(currentJob(), f.views, f.window, scannerNaming(IntakeScanner::Lsr));
        QVERIFY(pickup.scanFeet("John", "Smith", scanner.run(writes)));
        // An empty call list means the pick-up asked nothing and warned of nothing.
        QCOMPARE(f.ui->calls.size(), 0);

        for (const Side side : bothSides) {
            FootView &view = footView(side);
            // The pick-up copies the scanner's `_L.wrl` or `_R.wrl` under the client's names, so
            // "Smith", "John", "L" gives `Smith_John_L.wrl`.
            const QString scan = folder + "/Smith_John_" + side.letter() + ".wrl";
            QCOMPARE(view.windowTitle(), QString(side.name()) + " Foot: " + QDir::toNativeSeparators(scan));
            QVERIFY(view.isVisible());
            // Six is the triangle count of the first object in the `pickup_scan_lf.wrl` fixture.
            QCOMPARE(view.model().objects.at(0).triangles.size(), size_t(6));
            // The copied scan names the copied photo, and the view found it.
            QCOMPARE(QString::fromStdString(view.model().objects[0].texturePath),
                     folder + "/Smith_John_" + side.letter() + "[VRML].jpg");
            // Each side's undo file must exist after the pick-up, since "Undo All" restores from
            // it.
            QVERIFY(QFile::exists(Paths::file(QString("Undo%1.Lcf").arg(side.letter()))));
        }
        // The caption names the right foot's scan.
        QCOMPARE(f.shell.caption, "Scan File: " + folder + "/Smith_John_R.wrl");
        QCOMPARE(f.window.statuses.last(), QString("Ready"));
    }

    // The model file is the scan as loaded and smoothed; the view turned to
    // the sole is brightened after it was written. A minimised view comes back.
    void pellmarModelKeepsTheScannedColours()
    {
        PickupFixture f;
        ScannerStandin scanner(f.home.root(), "PellmarBrennickScannerControlPopUp.V0.99b.exe");
        const QString drop = f.home.path("External/KOVA_Datastore/DataDrop/");
        currentJob().ScannerDataFolder = drop;
        currentJob().ScanDestFolder = f.home.path("Data/Clinic1");
        // The view is minimised first, so the later check proves that the pick-up restores it.
        leftView().showMinimized();
        QVERIFY(leftView().isMinimized());

        PellmarPickup pickup(currentJob(), f.views, f.window, scannerNaming(IntakeScanner::Pellmar));
        QVERIFY(pickup.scanFoot(
            Side::Left, "John", "Smith",
            scanner.run({drop + "BrennickSingleRepeatOutput.wrl<" + ScannerStandin::fixture("pickup_scan_crlf.wrl")})));
        QCOMPARE(f.ui->calls.size(), 0);
        FootView &view = leftView();
        QVERIFY(!view.isMinimized());
        QVERIFY(view.isVisible());

        const QString base = f.home.path("Data/Clinic1/Smith_John_L");
        const mesh::Model scanned = mesh::readVrmlFile((base + ".wrl").toStdString());
        const mesh::Model saved = mesh::loadLcfFile((base + ".Lcf").toStdString());
        QVERIFY(scanned.objects.at(0).hasColours());
        // The saved model and the written scan are compared as read back from their files, so
        // colours and positions must match exactly.
        QVERIFY(saved.objects.at(0).colours == scanned.objects[0].colours);
        QVERIFY(saved.objects[0].positions == scanned.objects[0].positions);
        const auto &shown = view.model().objects.at(0).colours;
        QCOMPARE(shown.size(), scanned.objects[0].colours.size());
        // The shown model has as many colours as the scan, and each one is strictly redder, so the
        // brightening reached every vertex of the view but none of the files.
        for (size_t i = 0; i < shown.size(); ++i)
            QVERIFY(shown[i].r > scanned.objects[0].colours[i].r);

        QImage sole;
        QVERIFY(sole.load(base + ".Jpg", "JPG"));
        QCOMPARE(sole.size(), view.picture1().size());
        QVERIFY(currentJob().ScannedFlagL);
    }
};

QTEST_MAIN(TestPickupViews)
#include "tst_pickupviews.moc"
