// On a real (virtual) screen the Pellmar pick-up's sole image shows the foot.
#include "core/pickupfakes.h"
#include "core/scannerstandin.h"
#include "fakeshell.h"
#include "footviewinterface.h"
#include "footviewpickup.h"
#include "footviewport.h"
#include "intakerows.h"
#include "pellmarpickup.h"
#include "samplefoot.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "testhome.h"
#include "windowregistry.h"

#include <QtTest>

// Runs the Pellmar pick-up on a virtual screen with an OpenGL viewport. It then checks that the
// saved sole image shows the foot and not an empty background. The fixture is built inline, and a
// scope guard undoes the registry and the shell.
class TestPickupViewsGl : public QObject
{
    Q_OBJECT

private slots:
    void soleImageShowsTheFoot()
    {
        TestHome home;
        FakeShell shell;
        setShell(&shell);
        // The guard runs on every exit, including the early return of a failed QVERIFY, so the
        // shell never points at a destroyed object.
        const auto cleanup = qScopeGuard([] {
            windowRegistry().reset();
            setShell(nullptr);
        });
        auto ui = ScriptedPrompter::install();
        setWaitSkipped(true);
        registerFootViews();
        FakePickupWindow window;
        FootViewPickups views;
        ScannerStandin scanner(home.root(), "PellmarBrennickScannerControlPopUp.V0.99b.exe");

        // The scan is generated for the right foot, so the right view and the `_R` files are the
        // ones to check.
        const QString foot = samples::writeVrmlScan(home.path("Samples"), "Foot_R", Side::Right, 4000);
        const QString drop = home.path("External/KOVA_Datastore/DataDrop/");
        currentJob() = ScriptRecord();
        currentJob().ScannerDataFolder = drop;
        currentJob().ScanDestFolder = home.path("Data/Clinic1");
        PellmarPickup pickup(currentJob(), views, window, scannerNaming(IntakeScanner::Pellmar));
        QVERIFY(pickup.scanFoot(Side::Right, "John", "Smith",
                                scanner.run({drop + "BrennickSingleRepeatOutput.wrl<" + foot})));
        QCOMPARE(ui->calls.size(), 0);
        FootView &view = rightView();
        // Without OpenGL the sole image would not test the real rendering path.
        QVERIFY(view.viewport()->usesOpenGL());

        QImage sole;
        QVERIFY(sole.load(home.path("Data/Clinic1/Smith_John_R.Jpg"), "JPG"));
        QCOMPARE(sole.size(), view.picture1().size());
        // The background in the view's corner, the foot's sole in its middle.
        const QPoint origin = view.clientArea().topLeft();
        const QRect area = view.viewport()->rect();
        // Viewport points are mapped into the view and shifted by the client area's corner to get
        // image pixels, which is what the matching sizes of the image and `picture1` allow.
        const QPoint centre = view.viewport()->mapTo(&view, area.center()) - origin;
        // The corner is taken four pixels inside the viewport so it stays off its edge.
        const QColor corner = sole.pixelColor(view.viewport()->mapTo(&view, area.topLeft() + QPoint(4, 4)) - origin);
        const QColor middle = sole.pixelColor(centre);
        const int difference = qAbs(corner.red() - middle.red()) + qAbs(corner.green() - middle.green())
                               + qAbs(corner.blue() - middle.blue());
        // The three channel differences are summed, so a corner of (30,30,30) against a middle of
        // (60,60,60) gives 90, which passes.
        QVERIFY2(difference > 60, qPrintable(QString("corner %1, middle %2").arg(corner.name(), middle.name())));
    }
};

QTEST_MAIN(TestPickupViewsGl)
#include "tst_pickupviews_gl.moc"
