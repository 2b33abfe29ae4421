// The foot views' camera presets, zoom, grid and its "Change Grid" window,
// display switches and two-point measuring, on the offscreen platform
// (picking needs no OpenGL).
#include "distform.h"
#include "footfixtures.h"
#include "footviewinterface.h"
#include "footviewport.h"
#include "footviewshared.h"
#include "gridform.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "testhome.h"
#include "vec_math.h"
#include "windowregistry.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using fixtures::press;
using fixtures::trigger;
using mesh::Vec3;

// Checks the foot views' camera presets, zoom window, reset, shading and axes switches, grid
// planes, the "Change Grid" window and two-point measuring, each test from a fresh FootViewSetup
// made in init() and dropped in cleanup(). Tests reach a view through footView, leftView or
// rightView, choose menu items by control name with trigger, and click at the fractional pixel
// that toPixel gives for a scene point, so a pick lands on a known point of the model. Grid and
// measuring tests also read state the two views share: gridPlane(), measureState() and the windows
// held in windowRegistry(). The "Distances" window is read and closed by a zero-delay timer queued
// before the second click.
class TestFootCamera : public QObject
{
    Q_OBJECT
private:
    // Replaced for each test; resetting it in cleanup() drops the registered windows and the
    // status sink, so no view or form carries over to the next test.
    std::unique_ptr<fixtures::FootViewSetup> m_setup;

    // A shown view holding the model, framed from the top.
    FootView &showing(Side side, const mesh::Model &model)
    {
        FootView &view = footView(side);
        // The size is set before show and fit, so the framing is worked out for a 600 by 500
        // window rather than a default size.
        view.resize(600, 500);
        view.show();
        view.showModel(model);
        // fit comes after showModel, so the framing uses the extent of the model just shown.
        view.fit();
        return view;
    }
    void clickOn(FootView &view, const Vec3 &point)
    {
        // The unrounded pixel is passed on; the picked squares are only 2 units wide, so the pick
        // should hit the aimed point rather than a neighbouring pixel.
        fixtures::clickAt(view.viewport(), view.viewport()->toPixel(point));
    }

    // The texts of the "Distances" window shown by the next click; closes it.
    QStringList m_distances;
    // Clears the previous readings, then queues the reading so it runs when the event loop next
    // turns after the click that opens the form. If no "DistForm" is loaded by then, the list
    // stays empty and the caller's comparison fails.
    void readDistancesWhenShown()
    {
        m_distances.clear();
        QTimer::singleShot(0, this, [this] {
            QWidget *form = windowRegistry().loaded(QStringLiteral("DistForm"));
            if (!form)
                return;
            m_distances << form->windowTitle();
            // The order matches the data column (Text1, Text2, Text6, Text3, Text4, Text5), so a
            // row's expected list can be compared in one step.
            for (const char *box : {"Text1", "Text2", "Text6", "Text3", "Text4", "Text5"})
                m_distances << form->findChild<QLineEdit *>(QString::fromLatin1(box))->text();
            // Recorded as "1" or "0"; twoClicksGiveTheDistances expects "1", a modal form.
            m_distances << QString::number(form->isModal());
            // Command1 closes the form, so the test can go on after the click that opened it.
            form->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        });
    }

private slots:
    void init() { m_setup = std::make_unique<fixtures::FootViewSetup>(); }

    void cleanup() { m_setup.reset(); }

    // --- Camera -------------------------------------------------------------

    void aPresetThenTopIsTheResetView_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<Vec3>("towardsViewer");
        // The expected vector points from the scene towards the viewer: Bottom looks up from
        // below, so it is -z; Left looks from +y.
        QTest::newRow("Bottom") << "mnuView2" << Vec3{0, 0, -1};
        QTest::newRow("Left") << "mnuView3" << Vec3{0, 1, 0};
        QTest::newRow("Right") << "mnuView1" << Vec3{0, -1, 0};
        QTest::newRow("Front") << "mnuView5" << Vec3{1, 0, 0};
        QTest::newRow("Back") << "mnuView6" << Vec3{-1, 0, 0};
        // Sole looks along the same line as Bottom; the next test shows how the two differ.
        QTest::newRow("View Sole") << "mnuViewSole" << Vec3{0, 0, -1};
    }
    void aPresetThenTopIsTheResetView()
    {
        QFETCH(QString, item);
        QFETCH(Vec3, towardsViewer);
        FootView &view = showing(Side::Left, mesh::Model{{fixtures::squareAt({30, 10, 5}, 20)}});
        const mesh::Camera &camera = view.viewport()->camera();
        const double height = camera.viewHeight();
        // A turn by mouse first: the preset starts from the reset frame anyway.
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(view.viewport(), QPoint(180, 140));
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, QPoint(180, 140));
        QVERIFY(!(camera.eyeFrame().rotation() == mesh::Mat3::identity()));

        trigger(view, item);
        QCOMPARE(camera.towardsViewer(), towardsViewer);
        // The height is compared exactly: a preset turns the camera but keeps the fitted zoom.
        QCOMPARE(camera.viewHeight(), height); // no preset zooms
        // mnuView4 is Top, the reset view: identity rotation, the eye frame back at the origin and
        // the same view height.
        trigger(view, QStringLiteral("mnuView4"));
        QCOMPARE(camera.eyeFrame().rotation(), mesh::Mat3::identity());
        QCOMPARE(camera.eyeFrame().position(), (Vec3{0, 0, 0}));
        QCOMPARE(camera.viewHeight(), height);
    }

    void bottomAndSoleDifferByAHalfTurnOnScreen()
    {
        FootView &view = showing(Side::Left, mesh::Model{{fixtures::squareAt({0, 0, 0}, 20)}});
        const mesh::Camera &camera = view.viewport()->camera();
        trigger(view, QStringLiteral("mnuView2"));
        const Vec3 bottomRight = camera.right(), bottomUp = camera.up();
        trigger(view, QStringLiteral("mnuViewSole"));
        // Both screen axes are negated while the line of sight stays the same, which is a half
        // turn about that line.
        QCOMPARE(camera.right(), -1.0 * bottomRight);
        QCOMPARE(camera.up(), -1.0 * bottomUp);
    }

    void resetAndZoomWindow()
    {
        const mesh::Model model{{fixtures::squareAt({100, 40, 0}, 30)}};
        FootView &view = showing(Side::Left, model);
        view::FootViewport *viewport = view.viewport();
        const double fitted = viewport->camera().viewHeight();

        trigger(view, QStringLiteral("mnuZoomW"));
        // Choosing the zoom window only arms the tool; the status reads "Ready" until the drag.
        QCOMPARE(view.statusText(), QStringLiteral("Ready"));
        QVERIFY(viewport->zoomWindowActive());
        // A square of a quarter of the view's height fills the view's height.
        const int h = viewport->height();
        // h / 4 is integer division, matching the pixel span of the drag below. For a viewport 460
        // high the box is 115 pixels, so the expected height is fitted * 115 / 460, a quarter of
        // the fitted height.
        const double expected = fitted * (h / 4) / h;
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(viewport, QPoint(100 + h / 4, 100 + h / 4));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(100 + h / 4, 100 + h / 4));
        // A single drag ends the zoom-window mode.
        QVERIFY(!viewport->zoomWindowActive());
        QVERIFY(std::abs(viewport->camera().viewHeight() - expected) < fitted * 1e-9);

        trigger(view, QStringLiteral("mnuReset"));
        // Reset restores the fitted height, within a relative 1e-9.
        QVERIFY(std::abs(viewport->camera().viewHeight() - fitted) < fitted * 1e-9);
        const mesh::Bounds b = model.bounds();
        const QRectF inside(0, 0, viewport->width(), viewport->height());
        // Both corners of the model's bounds must project inside the viewport after the reset.
        QVERIFY(inside.contains(viewport->toPixel(b.min)) && inside.contains(viewport->toPixel(b.max)));
    }

    void wireframeAndAxesEachViewItsOwn()
    {
        FootView &left = leftView();
        FootView &right = rightView();
        auto *leftWire = left.findChild<QAction *>(QStringLiteral("mnuWireframe"));
        auto *rightWire = right.findChild<QAction *>(QStringLiteral("mnuWireframe"));
        auto *axes = left.findChild<QAction *>(QStringLiteral("mnuAxes"));
        // Each view starts shaded with axes shown, and each view's menu check mark follows its own
        // viewport only.
        QVERIFY(left.viewport()->shaded() && !leftWire->isChecked());
        QVERIFY(left.viewport()->axesShown() && axes->isChecked());
        trigger(left, QStringLiteral("mnuWireframe"));
        QVERIFY(!left.viewport()->shaded() && leftWire->isChecked());
        QVERIFY(right.viewport()->shaded() && !rightWire->isChecked());
        trigger(right, QStringLiteral("mnuWireframe"));
        // Wireframe in the right view leaves the left view's check mark as it was.
        QVERIFY(!right.viewport()->shaded() && rightWire->isChecked() && leftWire->isChecked());
        trigger(left, QStringLiteral("mnuWireframe"));
        QVERIFY(left.viewport()->shaded() && !leftWire->isChecked());
        trigger(left, QStringLiteral("mnuAxes"));
        QVERIFY(!left.viewport()->axesShown() && !axes->isChecked());
        QVERIFY(right.viewport()->axesShown());
    }

    // --- Grid -----------------------------------------------------------------

    void gridPlaneFollowsTheItem_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<char>("letter");
        QTest::addColumn<Vec3>("normal");
        // The letter is the shared plane value cast to char. End has its normal along -y, Side
        // along +x and Plan along +z.
        QTest::newRow("Grid End") << "mnuGridE" << 'E' << Vec3{0, -1, 0};
        QTest::newRow("Grid Side") << "mnuGridS" << 'S' << Vec3{1, 0, 0};
        QTest::newRow("Grid Plan") << "mnuGridP" << 'P' << Vec3{0, 0, 1};
    }
    void gridPlaneFollowsTheItem()
    {
        QFETCH(QString, item);
        QFETCH(char, letter);
        QFETCH(Vec3, normal);
        FootView &view = leftView();
        QCOMPARE(gridPlane(), mesh::GridPlane::End); // every view load sets it
        QVERIFY(!view.viewport()->grid().visible());
        // Plan is set first, so the End and Side rows show that the item writes the shared plane.
        gridPlane() = mesh::GridPlane::Plan;
        view.viewport()->grid().frame().moveBy({7, 7, 7}); // a plane item discards moves
        trigger(view, item);
        QCOMPARE(char(gridPlane()), letter);
        QVERIFY(view.viewport()->grid().visible());
        QCOMPARE(view.viewport()->grid().normal(), normal);
        // The earlier move of (7, 7, 7) is gone: choosing a plane puts the grid back at the
        // origin.
        QCOMPARE(view.viewport()->grid().frame().position(), (Vec3{0, 0, 0}));
        trigger(view, QStringLiteral("mnuGridOff"));
        QVERIFY(!view.viewport()->grid().visible());
        QCOMPARE(view.viewport()->grid().normal(), normal); // hiding keeps its place
    }

    void changeGridWindowMovesAndTurnsItsViewsGrid()
    {
        FootView &left = leftView();
        FootView &right = rightView();
        // The left view's grid window is registered as GridForm1; the right view's is GridForm2,
        // as vThenGOpensTheGridWindow shows.
        trigger(left, QStringLiteral("mnuGridPos"));
        auto *form = qobject_cast<GridForm *>(windowRegistry().loaded(QStringLiteral("GridForm1")));
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QCOMPARE(form->windowTitle(), QStringLiteral("Change Grid"));
        // A new window starts with a step of 20.
        QCOMPARE(form->step(), 20.0);
        QVERIFY(left.viewport()->grid().visible()); // its load shows the grid
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("GridForm2")));

        press(*form, QStringLiteral("Command12")); // step 5
        press(*form, QStringLiteral("Command1")); // Move Left
        QCOMPARE(left.viewport()->grid().frame().position(), (Vec3{-5, 0, 0}));
        press(*form, QStringLiteral("Command6")); // Out
        press(*form, QStringLiteral("Command3")); // Up
        // After the step is set to 5, the three moves give (-5, 5, 5). The right view's grid stays
        // at the origin, so the buttons act on the opening view's grid only.
        QCOMPARE(left.viewport()->grid().frame().position(), (Vec3{-5, 5, 5}));
        QCOMPARE(right.viewport()->grid().frame().position(), (Vec3{0, 0, 0}));

        // The turn axis is the last plane chosen in either view.
        trigger(right, QStringLiteral("mnuGridP"));
        // The right view chose Plan, so the left view's window turns about z even though its own
        // grid was set up under End.
        const mesh::Vec3 before = left.viewport()->grid().frame().axis(mesh::Axis::X);
        press(*form, QStringLiteral("Command8")); // Rotate Right: -5 degrees about z
        const mesh::Vec3 after = left.viewport()->grid().frame().axis(mesh::Axis::X);
        const mesh::Mat3 turn = mesh::Mat3::rotation(Vec3{0, 0, 1}, -5);
        const mesh::Vec3 expected = turn * before;
        // Only x and y are compared, to 1e-12, because a turn about z leaves z as it was.
        QVERIFY(std::abs(after.x - expected.x) < 1e-12 && std::abs(after.y - expected.y) < 1e-12);

        // Chosen again while open: brought forward, the step kept.
        trigger(left, QStringLiteral("mnuGridPos"));
        // Choosing the item again returns the same window object rather than making a second one.
        QCOMPARE(windowRegistry().loaded(QStringLiteral("GridForm1")), form);
        QCOMPARE(form->step(), 5.0);
        press(*form, QStringLiteral("Command7")); // Close
        // Deferred deletions are run here, so the closed window is gone from the registry before
        // the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("GridForm1")));
        trigger(left, QStringLiteral("mnuGridPos"));
        form = qobject_cast<GridForm *>(windowRegistry().loaded(QStringLiteral("GridForm1")));
        // A window opened anew starts from the default step of 20 again, not the 5 set before.
        QCOMPARE(form->step(), 20.0);
        // Closing the view takes its grid window with it.
        trigger(left, QStringLiteral("mnuQuit"));
        // Deferred deletions are run again, so the check sees the registry after the view's quit
        // has taken effect.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("GridForm1")));
    }

    // "v" then "g" in the view opens its grid window, as "Grid Position" does.
    void vThenGOpensTheGridWindow()
    {
        FootView &right = rightView();
        // The keys go to the viewport, so its key handling opens the window as the menu item
        // would.
        QTest::keyClicks(right.viewport(), QStringLiteral("vg"));
        auto *form = qobject_cast<GridForm *>(windowRegistry().loaded(QStringLiteral("GridForm2")));
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QVERIFY(right.viewport()->grid().visible());
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("GridForm1")));
    }

    // --- Measuring ------------------------------------------------------------

    void twoClicksGiveTheDistances_data()
    {
        QTest::addColumn<Vec3>("first");
        QTest::addColumn<Vec3>("second");
        QTest::addColumn<QStringList>("texts"); // Text1, Text2, Text6, Text3, Text4, Text5
        QTest::addColumn<QString>("status");
        // From (0,0,0) to (3,4,12): the total is 13, the distance in the xy plane is 5, the slope
        // is atan(4/3) = 53.13 degrees, and the component differences are 3, 4 and 12.
        QTest::newRow("3-4-12") << Vec3{0, 0, 0} << Vec3{3, 4, 12}
                                << QStringList{"13.0", "5.0", "53.13", "3.0", "4.0", "12.0"} << "Distance: 13.00";
        // The differences are 10, -10 and 5: the total is sqrt(225) = 15, the xy distance is 14.1,
        // and atan(-10/10) gives -45 degrees.
        QTest::newRow("falling line") << Vec3{10, 10, 0} << Vec3{20, 0, 5}
                                      << QStringList{"15.0", "14.1", "-45.00", "10.0", "10.0", "5.0"}
                                      << "Distance: 15.00";
        // Swapping the points leaves every text the same: the differences are shown as sizes, and
        // the slope of dy/dx keeps its sign.
        QTest::newRow("the other way round")
            << Vec3{20, 0, 5} << Vec3{10, 10, 0} << QStringList{"15.0", "14.1", "-45.00", "10.0", "10.0", "5.0"}
            << "Distance: 15.00";
        // Along y the slope is straight: 90 degrees, not a division by zero.
        QTest::newRow("along y") << Vec3{5, 0, 0} << Vec3{5, 8, 6}
                                 << QStringList{"10.0", "8.0", "90.00", "0.0", "8.0", "6.0"} << "Distance: 10.00";
    }
    void twoClicksGiveTheDistances()
    {
        QFETCH(Vec3, first);
        QFETCH(Vec3, second);
        QFETCH(QStringList, texts);
        QFETCH(QString, status);
        FootView &view = showing(Side::Left, mesh::Model{{fixtures::squareAt(first), fixtures::squareAt(second)}});
        trigger(view, QStringLiteral("mnuDist"));
        // The status text leads the user through each stage of the shared measurement.
        QCOMPARE(view.statusText(), QStringLiteral("Pick the First Point"));
        clickOn(view, first);
        QCOMPARE(view.statusText(), QStringLiteral("Pick the Second Point"));
        readDistancesWhenShown();
        clickOn(view, second);
        // The title, then the six boxes in the data's order, then "1" for a modal form.
        QCOMPARE(m_distances, QStringList{"Distances"} + texts + QStringList{"1"});
        QCOMPARE(view.statusText(), status);
        // The measurement is over: a further click changes nothing.
        QCOMPARE(measureState().stage(), mesh::MeasureSession::Stage::Idle);
        clickOn(view, first);
        QCOMPARE(view.statusText(), status);
        // No prompt went through the scripted prompter during the measurement.
        QVERIFY(m_setup->ui->calls.isEmpty());
    }

    // The measurement takes its points from a click of any button, with any
    // modifier held.
    void anyButtonPicksThePoints_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // The data covers each of the three buttons, and two rows with a modifier held.
        QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::NoModifier);
        QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers(Qt::NoModifier);
        QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers(Qt::NoModifier);
        QTest::newRow("shift left") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("control right") << Qt::RightButton << Qt::KeyboardModifiers(Qt::ControlModifier);
    }
    void anyButtonPicksThePoints()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        const Vec3 p1{0, 0, 0}, p2{3, 4, 12};
        FootView &view = showing(Side::Left, mesh::Model{{fixtures::squareAt(p1), fixtures::squareAt(p2)}});
        const auto clickWith = [&](const Vec3 &point) {
            fixtures::clickAt(view.viewport(), view.viewport()->toPixel(point), button, modifiers);
        };
        trigger(view, QStringLiteral("mnuDist"));
        clickWith(p1);
        QCOMPARE(view.statusText(), QStringLiteral("Pick the Second Point"));
        readDistancesWhenShown();
        clickWith(p2);
        // Index 1 is Text1, the total distance, after the title at index 0.
        QCOMPARE(m_distances.value(1), QStringLiteral("13.0"));
        QCOMPARE(view.statusText(), QStringLiteral("Distance: 13.00"));
    }

    void aMissKeepsTheState()
    {
        const Vec3 p1{0, 0, 0}, p2{3, 4, 12};
        FootView &view = showing(Side::Left, mesh::Model{{fixtures::squareAt(p1), fixtures::squareAt(p2)}});
        // From the top this point lies outside both squares, the one at the origin and the one
        // around (3, 4), so a pick there finds no point of the scan.
        const Vec3 nowhere{-3, 4, 0}; // between the squares
        clickOn(view, nowhere); // no measurement under way: nothing
        // With no measurement under way, a miss leaves the status empty.
        QVERIFY(view.statusText().isEmpty());
        trigger(view, QStringLiteral("mnuDist"));
        clickOn(view, nowhere);
        QCOMPARE(view.statusText(), QStringLiteral("No Point of the Scan There: Pick the First Point"));
        // A miss keeps the session waiting for the same point.
        QCOMPARE(measureState().stage(), mesh::MeasureSession::Stage::WaitingForFirst);
        clickOn(view, p1);
        // The pick hits the square at p1, so it lands within 1e-9 of the aimed point.
        QVERIFY(mesh::length(measureState().pickPoint1() - p1) < 1e-9);
        const Vec3 picked = measureState().pickPoint1();
        clickOn(view, nowhere);
        QCOMPARE(view.statusText(), QStringLiteral("No Point of the Scan There: Pick the Second Point"));
        QCOMPARE(measureState().stage(), mesh::MeasureSession::Stage::WaitingForSecond);
        // A miss at the second stage keeps the first point unchanged and opens no Distances
        // window.
        QCOMPARE(measureState().pickPoint1(), picked);
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("DistForm")));
        readDistancesWhenShown();
        clickOn(view, p2);
        QCOMPARE(m_distances.value(1), QStringLiteral("13.0"));
    }

    void aMeasurementStartedInOneViewPicksInTheOther()
    {
        const Vec3 p1{0, 0, 0}, p2{3, 4, 12};
        const mesh::Model model{{fixtures::squareAt(p1), fixtures::squareAt(p2)}};
        FootView &left = showing(Side::Left, model);
        FootView &right = showing(Side::Right, model);
        // measureState() is shared, so a measurement started from the left view's menu takes its
        // first point from a click in the right view.
        trigger(left, QStringLiteral("mnuDist"));
        clickOn(right, p1);
        QCOMPARE(right.statusText(), QStringLiteral("Pick the Second Point"));
        readDistancesWhenShown();
        clickOn(left, p2);
        QCOMPARE(m_distances.value(1), QStringLiteral("13.0"));
        // Each view shows the status of the stage its own click completed.
        QCOMPARE(left.statusText(), QStringLiteral("Distance: 13.00"));
    }

    void overlayToolsFromTheMenu()
    {
        const Vec3 p1{0, 0, 0}, p2{3, 4, 12};
        FootView &view = showing(Side::Left, mesh::Model{{fixtures::squareAt(p1), fixtures::squareAt(p2)}});
        const view::MeasureTool &tool = view.viewport()->measureTool();
        // mnuDistance2 sets the overlay tool to static distance: two clicks put a labelled result
        // on the overlay.
        trigger(view, QStringLiteral("mnuDistance2"));
        QCOMPARE(tool.mode(), view::MeasureTool::Mode::Distance);
        QCOMPARE(tool.display(), view::MeasureDisplay::Static);
        clickOn(view, p1);
        clickOn(view, p2);
        QCOMPARE(tool.overlay().label, std::string("13.0 mm"));
        QVERIFY(view.statusText().isEmpty()); // the overlay tools keep no shared state

        trigger(view, QStringLiteral("mnuDistance1"));
        // Switching to dynamic display clears the overlay's earlier points.
        QCOMPARE(tool.display(), view::MeasureDisplay::Dynamic);
        QVERIFY(tool.overlay().points.empty());
        clickOn(view, p1);
        // After the first point the viewport tracks the mouse, so a move without a button pressed
        // draws a line to the pointer.
        QVERIFY(view.viewport()->hasMouseTracking());
        QTest::mouseMove(view.viewport(), view.viewport()->toPixel(p2).toPoint());
        QVERIFY(tool.overlay().line);

        trigger(view, QStringLiteral("mnuAngle"));
        // The angle item sets the status text and switches the overlay tool to Angle mode.
        QCOMPARE(view.statusText(), QStringLiteral("Pick Two Points..."));
        QCOMPARE(tool.mode(), view::MeasureTool::Mode::Angle);
        // A "3D Distance" under way still takes the same clicks.
        trigger(view, QStringLiteral("mnuDist"));
        clickOn(view, p1);
        readDistancesWhenShown();
        // (0.5, 0, 0) lies on the square at the origin, so both tools take this click: the shared
        // measurement gives a distance of 0.5, and the overlay's angle label reads 0.00 deg.
        clickOn(view, Vec3{0.5, 0, 0});
        QCOMPARE(tool.overlay().label, std::string("0.00 deg"));
        QCOMPARE(m_distances.value(1), QStringLiteral("0.5"));
    }
};

QTEST_MAIN(TestFootCamera)
#include "tst_footcamera.moc"
