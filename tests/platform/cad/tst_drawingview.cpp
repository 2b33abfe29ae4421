/*
 * Drives DrawingView through simulated mouse, wheel and key events and through numbered drawing
 * commands, then checks the cad Drawing it edits, its selection, viewport, prompt line and
 * signals. init builds a fresh, shown view for each test. It installs a ScriptedPrompter, which
 * hands out queued typed answers and records the messages shown, and a ScriptedDialogs, which
 * holds canned answers for the layer, order, properties, text style and raster dialogs; cleanup
 * destroys the view. The viewfixtures helpers such as clickAt take drawing coordinates, so results
 * are compared with drawing points. A command takes its points from the clicks that follow it and
 * ends on Escape, Enter or a right click, or by itself once it has enough points.
 */
#include "drawingview.h"
#include "pdfprompter.h"
#include "pick.h"
#include "scriptedprompter.h"
#include "viewfixtures.h"

#include <QFile>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace viewfixtures;
using cad::DrawingView;

namespace {

// Uses a strict less-than. The default of 1e-6 is loose enough for round trips between screen and
// drawing coordinates.
bool near(QPointF a, QPointF b, double eps = 1e-6)
{
    return std::abs(a.x() - b.x()) < eps && std::abs(a.y() - b.y()) < eps;
}

} // namespace

class TestDrawingView : public QObject
{
    Q_OBJECT

private:
    // The view under test, recreated by init and destroyed by cleanup, so no state carries over
    // between tests.
    std::unique_ptr<DrawingView> view;
    // Gives queued strings to prompts and records the messages shown. init installs a fresh one
    // for each test.
    std::shared_ptr<ScriptedPrompter> prompter;
    // Holds the canned dialog answers, and in layersShown records what the layer dialog was given.
    std::shared_ptr<ScriptedDialogs> dialogs;

    // handles() is in ascending order, so its last entry is the newest entity; an empty drawing
    // gives 0.
    cad::Handle lastHandle() const
    {
        const QVector<cad::Handle> all = view->drawing().handles();
        return all.isEmpty() ? 0 : all.last();
    }

private slots:
    // Waiting until the window is exposed lets the widget take its size before showUnitSquare sets
    // the view that the mapping checks below rely on.
    void init()
    {
        prompter = ScriptedPrompter::install();
        view = std::make_unique<DrawingView>();
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        showUnitSquare(*view);
        dialogs = std::make_shared<ScriptedDialogs>();
        view->setDialogs(dialogs);
    }
    void cleanup() { view.reset(); }

    // After init, 1 unit is 4 pixels and y is flipped in a view 400 pixels high, so (100, 100)
    // maps to (400, 0). Going back, (200, 100) gives x = 200 / 4 = 50 and y = (400 - 100) / 4 =
    // 75.
    void mappingIsYUp()
    {
        QCOMPARE(view->toScreen(QPointF(0, 0)), QPointF(0, 400));
        QCOMPARE(view->toScreen(QPointF(100, 100)), QPointF(400, 0));
        QCOMPARE(view->toWorld(QPointF(200, 100)), QPointF(50, 75));
    }

    void lineAtClickedPoints_data()
    {
        QTest::addColumn<int>("zoom"); // command run before drawing, 0 for none
        QTest::addColumn<QPoint>("pan"); // a middle-button drag, screen pixels
        QTest::newRow("as set") << 0 << QPoint();
        // These rows reuse command 103 to zoom in and 104 to zoom out, the same commands the zooms
        // test checks.
        QTest::newRow("zoomed in") << 103 << QPoint();
        QTest::newRow("zoomed out and panned") << 104 << QPoint(37, -21);
    }
    void lineAtClickedPoints()
    {
        QFETCH(int, zoom);
        QFETCH(QPoint, pan);
        if (zoom)
            view->runDrawingCommand(zoom);
        if (!pan.isNull()) {
            const QPoint from(200, 200);
            QTest::mousePress(view.get(), Qt::MiddleButton, Qt::NoModifier, from);
            // QTest::mouseMove gives no held button, so a move event with MiddleButton among its
            // buttons is built by hand and sent directly.
            QMouseEvent move(QEvent::MouseMove, QPointF(from + pan), QPointF(from + pan), Qt::NoButton,
                             Qt::MiddleButton, Qt::NoModifier);
            QApplication::sendEvent(view.get(), &move);
            QTest::mouseRelease(view.get(), Qt::MiddleButton, Qt::NoModifier, from + pan);
            // The drawing point that was under the pointer followed it.
            QVERIFY(near(view->toScreen(view->toWorld(from + pan)), from + pan));
        }
        const QPoint a(60, 300), b(310, 90);
        // The drawing points are taken before the command runs, so the check uses the mapping in
        // force at the time of the clicks.
        const QPointF wa = view->toWorld(a), wb = view->toWorld(b);
        view->runDrawingCommand(205);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, a);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, b);
        // Escape ends the line command after one segment, and the active command returns to 0.
        press(*view, Qt::Key_Escape);
        QCOMPARE(view->drawing().count(), 1);
        const std::optional<QLineF> line = view->drawing().lineEnds(lastHandle());
        QVERIFY(line);
        QVERIFY(near(line->p1(), wa));
        QVERIFY(near(line->p2(), wb));
        QCOMPARE(view->activeCommand(), 0);
    }

    void lineGoesOnFromItsLastPoint()
    {
        view->runDrawingCommand(205);
        // Three clicks make two segments, and each segment starts where the one before it ended.
        for (const QPointF p : {QPointF(10, 10), QPointF(20, 10), QPointF(20, 30)})
            clickAt(*view, p);
        // A right click ends the command, and its point adds no segment.
        clickAt(*view, {0, 0}, Qt::RightButton);
        QCOMPARE(view->drawing().count(), 2);
        QCOMPARE(view->drawing().lineEnds(lastHandle())->p1(), QPointF(20, 10));
        QCOMPARE(view->activeCommand(), 0);
    }

    void circles_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<double>("radius");
        // 221 takes the centre and a point on the circle, 220 two ends of a diameter.
        QTest::newRow("221 centre and radius") << 221 << QPointF(20, 30) << 10.0;
        QTest::newRow("220 diameter") << 220 << QPointF(25, 30) << 5.0;
    }
    // Both rows click (20, 30) and then (30, 30). Read as centre and point, that gives radius 10;
    // read as the ends of a diameter, it gives centre (25, 30) and radius 5.
    void circles()
    {
        QFETCH(int, command);
        QFETCH(QPointF, centre);
        QFETCH(double, radius);
        view->runDrawingCommand(command);
        clickAt(*view, {20, 30});
        clickAt(*view, {30, 30});
        const cad::Entity *e = view->drawing().entity(lastHandle());
        QVERIFY(e);
        QCOMPARE(e->kind, cad::Kind::Circle);
        QCOMPARE(e->anchor(), centre);
        QCOMPARE(e->radius, radius);
        // The circle command ends by itself after its second point.
        QCOMPARE(view->activeCommand(), 0);
    }

    void rectangleIsClosedPolyline()
    {
        view->runDrawingCommand(212);
        clickAt(*view, {10, 20});
        clickAt(*view, {40, 5});
        const cad::Entity *e = view->drawing().entity(lastHandle());
        QVERIFY(e);
        QCOMPARE(e->kind, cad::Kind::Polyline);
        QVERIFY(e->closed);
        // The points start at the first corner and go around: across to the second corner's x,
        // down to its y, then back to the first x.
        QCOMPARE(e->points, (QVector<QPointF>{{10, 20}, {40, 20}, {40, 5}, {10, 5}}));
    }

    void openEndedShapes_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("byKey"); // Enter ends it, else a right click
        QTest::newRow("polyline") << 209 << int(cad::Kind::Polyline) << false;
        QTest::newRow("spline") << 242 << int(cad::Kind::Spline) << true;
        QTest::newRow("leader") << 247 << int(cad::Kind::Leader) << false;
    }
    void openEndedShapes()
    {
        QFETCH(int, command);
        QFETCH(int, kind);
        QFETCH(bool, byKey);
        // Only the leader row checks this text.
        prompter->inputs.enqueue(QStringLiteral("Met pad"));
        view->runDrawingCommand(command);
        for (const QPointF p : {QPointF(10, 10), QPointF(20, 15), QPointF(30, 10)})
            clickAt(*view, p);
        // Nothing is added while points are still being given. The entity appears only when the
        // shape is ended.
        QCOMPARE(view->drawing().count(), 0);
        if (byKey)
            press(*view, Qt::Key_Return);
        else
            clickAt(*view, {50, 50}, Qt::RightButton);
        const cad::Entity *e = view->drawing().entity(lastHandle());
        QVERIFY(e);
        QCOMPARE(int(e->kind), kind);
        // The ending click or key adds no point: three clicks give three points.
        QCOMPARE(e->points.size(), 3);
        if (command == 247)
            QCOMPARE(e->text, QStringLiteral("Met pad"));
    }

    void ellipseFromCentreAxisAndWidth()
    {
        view->runDrawingCommand(211);
        clickAt(*view, {50, 50});
        clickAt(*view, {50, 70}); // axis straight up, 20 long
        clickAt(*view, {56, 60}); // 6 across the axis
        const cad::Entity *e = view->drawing().entity(lastHandle());
        QVERIFY(e);
        QCOMPARE(e->kind, cad::Kind::Ellipse);
        // radius is the distance from the centre to the axis end, 20. radiusY is the third point's
        // distance from the axis, 6. angle is the axis direction, 90.
        QCOMPARE(e->radius, 20.0);
        QCOMPARE(e->radiusY, 6.0);
        QCOMPARE(e->angle, 90.0);
    }

    void textsAskForTheirWords()
    {
        view->drawing().setDefaultTextHeight(4);
        prompter->inputs.enqueue(QStringLiteral("Heel"));
        view->runDrawingCommand(245);
        clickAt(*view, {10, 10});
        const cad::Entity *text = view->drawing().entity(lastHandle());
        QVERIFY(text);
        QCOMPARE(text->kind, cad::Kind::Text);
        QCOMPARE(text->text, QStringLiteral("Heel"));
        // The height comes from the drawing's default text height, set to 4 above.
        QCOMPARE(text->height, 4.0);

        prompter->inputs.enqueue(QStringLiteral("one"));
        prompter->inputs.enqueue(QStringLiteral("two"));
        // An empty answer ends the multi-line text, and the lines given before it are joined with
        // a newline.
        prompter->inputs.enqueue(QString());
        view->runDrawingCommand(249);
        clickAt(*view, {10, 50});
        QCOMPARE(view->drawing().entity(lastHandle())->text, QStringLiteral("one\ntwo"));

        // A cancelled prompt adds nothing.
        const int before = view->drawing().count();
        // No answer is queued this time, so the prompt is cancelled and no text is added.
        view->runDrawingCommand(245);
        clickAt(*view, {20, 20});
        QCOMPARE(view->drawing().count(), before);
    }

    void transforms_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QPointF>("first");
        QTest::addColumn<QPointF>("second");
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<int>("count");
        // The selected line runs from (10, 10) to (30, 10).
        QTest::newRow("move") << 313 << QPointF(10, 10) << QPointF(15, 40) << QPointF(15, 40) << QPointF(35, 40) << 1;
        // Copying shifts by (0, 20) and keeps the original, so there are two lines and the newest
        // is the copy.
        QTest::newRow("copy") << 312 << QPointF(10, 10) << QPointF(10, 30) << QPointF(10, 30) << QPointF(30, 30) << 2;
        // Rotating about (10, 10) toward (10, 50), straight up, swings the line a quarter turn, so
        // its far end goes from (30, 10) to (10, 30).
        QTest::newRow("rotate a quarter")
            << 314 << QPointF(10, 10) << QPointF(10, 50) << QPointF(10, 10) << QPointF(10, 30) << 1;
        // The two points lie on the axis x = 50, so each x becomes 100 - x: 10 goes to 90 and 30
        // to 70.
        QTest::newRow("mirror across x = 50")
            << 316 << QPointF(50, 0) << QPointF(50, 90) << QPointF(90, 10) << QPointF(70, 10) << 1;
    }
    void transforms()
    {
        QFETCH(int, command);
        QFETCH(QPointF, first);
        QFETCH(QPointF, second);
        QFETCH(QPointF, start);
        QFETCH(QPointF, end);
        QFETCH(int, count);
        view->drawing().addLine({10, 10}, {30, 10});
        // Select by picking the line, then the command takes two points.
        view->runDrawingCommand(501);
        clickAt(*view, {20, 10});
        press(*view, Qt::Key_Escape);
        QCOMPARE(view->selection().size(), 1);
        view->runDrawingCommand(command);
        clickAt(*view, first);
        clickAt(*view, second);
        QCOMPARE(view->drawing().count(), count);
        // lastHandle is the moved line itself, or the copy when copying.
        const std::optional<QLineF> line = view->drawing().lineEnds(lastHandle());
        QVERIFY(near(line->p1(), start, 1e-9));
        QVERIFY(near(line->p2(), end, 1e-9));
    }

    void aCopyPastTheLimitIsRefused()
    {
        // Fourteen inserts of B4 (16 inserts of B3 of 16 of B2 of 16 of B1
        // of 16 lines) expand to 978670 entities; a fifteenth would pass
        // the limit.
        cad::Drawing &d = view->drawing();
        cad::Entity line;
        line.kind = cad::Kind::Line;
        line.points = {{0, 0}, {40, 0}};
        int id = d.defineBlock(cad::Block{QStringLiteral("B1"), {0, 0}, QVector<cad::Entity>(16, line)});
        for (int level = 2; level <= 4; ++level) {
            cad::Entity inner;
            inner.kind = cad::Kind::Insert;
            inner.block = d.block(id)->name;
            inner.points = {{0, 0}};
            id = d.defineBlock(cad::Block{QStringLiteral("B%1").arg(level), {0, 0}, QVector<cad::Entity>(16, inner)});
        }
        // B1's lines run from (0, 0) to (40, 0) and every inner insert sits at the origin, so all
        // the lines lie from (10, 10) to (50, 10), under the click at (30, 10).
        for (int i = 0; i < 14; ++i)
            QVERIFY(d.insertBlock(id, {10, 10}) > 0);
        view->runDrawingCommand(501);
        clickAt(*view, {30, 10});
        press(*view, Qt::Key_Escape);
        QCOMPARE(view->selection().size(), 1);
        // The undo count is kept to show that the refused copy adds no step.
        const int steps = d.undoCount();

        view->runDrawingCommand(312);
        clickAt(*view, {10, 10});
        clickAt(*view, {10, 30});
        // The copy is refused: the count is unchanged, no undo step is added, and one message
        // names the limit.
        QCOMPARE(d.count(), 14);
        QCOMPARE(d.undoCount(), steps);
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY2(prompter->messages().first().contains(QStringLiteral("more than 1000000 entities")),
                 qPrintable(prompter->messages().first()));
    }

    void commandWithoutSelectionSelectsFirst()
    {
        view->drawing().addLine({10, 10}, {30, 10});
        const cad::Handle keep = view->drawing().addLine({10, 50}, {30, 50});
        // With nothing selected, command 311 first lets the user choose. The click picks the line
        // under it, and the right click ends the choosing and erases that line.
        view->runDrawingCommand(311);
        clickAt(*view, {20, 10});
        QCOMPARE(view->drawing().count(), 2); // still choosing
        clickAt(*view, {0, 0}, Qt::RightButton);
        QCOMPARE(view->drawing().handles(), QVector<cad::Handle>{keep});
        // The selection is empty after the erase.
        QVERIFY(view->selection().isEmpty());
    }

    void scaleRefusesFactor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("scaled");
        QTest::newRow("2") << QStringLiteral("2") << true;
        QTest::newRow("0") << QStringLiteral("0") << false;
        QTest::newRow("not a number") << QStringLiteral("big") << false;
        // Each refused row ends with one message, an unchanged line and no undo step.
        QTest::newRow("0 with text") << QStringLiteral("0.0x") << false;
    }
    void scaleRefusesFactor()
    {
        QFETCH(QString, typed);
        QFETCH(bool, scaled);
        const cad::Handle line = view->drawing().addLine({10, 10}, {30, 10});
        view->setSelection({line});
        prompter->inputs.enqueue(typed);
        view->runDrawingCommand(315);
        clickAt(*view, {10, 10});
        const QLineF after = *view->drawing().lineEnds(line);
        // A factor of 2 about (10, 10) puts (30, 10) at 10 + 2 × 20 = 50.
        QCOMPARE(after.p2(), scaled ? QPointF(50, 10) : QPointF(30, 10));
        QCOMPARE(prompter->messages().size(), scaled ? 0 : 1);
        // A successful scale adds exactly one undo step.
        QCOMPARE(view->drawing().undoCount(), scaled ? 1 : 0);
    }

    void undoAndRedoRestoreHandles()
    {
        view->runDrawingCommand(205);
        clickAt(*view, {10, 10});
        clickAt(*view, {20, 20});
        press(*view, Qt::Key_Escape);
        const cad::Handle line = lastHandle();
        view->setSelection({line});
        // With a selection present, 311 erases it at once, without asking for picks.
        view->runDrawingCommand(311);
        QCOMPARE(view->drawing().count(), 0);
        // 301 undoes and 302 redoes. Undo brings the line back under the same handle and with the
        // same points.
        view->runDrawingCommand(301);
        QVERIFY(view->drawing().entity(line));
        QCOMPARE(view->drawing().lineEnds(line)->p2(), QPointF(20, 20));
        // A second undo removes the drawn line too, since drawing it and erasing it were separate
        // steps.
        view->runDrawingCommand(301);
        QCOMPARE(view->drawing().count(), 0);
        view->runDrawingCommand(302);
        // Redo restores the line under the same handle.
        QCOMPARE(view->drawing().handles(), QVector<cad::Handle>{line});
        view->runDrawingCommand(302);
        QCOMPARE(view->drawing().count(), 0);
    }

    void measureGivesTotalAndLast()
    {
        // measured carries the running total first and the last segment's length second.
        QSignalSpy spy(view.get(), &DrawingView::measured);
        view->runDrawingCommand(952);
        clickAt(*view, {0, 0});
        clickAt(*view, {30, 40}); // 50
        clickAt(*view, {30, 10}); // 30
        // The first click only sets the start, and each later click emits once. The segments 3-4-5
        // and then 30 give a total of 80. Measuring adds no entity.
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy[0][0].toDouble(), 50.0);
        QCOMPARE(spy[0][1].toDouble(), 50.0);
        QCOMPARE(spy[1][0].toDouble(), 80.0);
        QCOMPARE(spy[1][1].toDouble(), 30.0);
        QCOMPARE(view->drawing().count(), 0);
    }

    void everyClickIsPickedAndPointerMovesAreReported()
    {
        QSignalSpy picks(view.get(), &DrawingView::picked);
        QSignalSpy moves(view.get(), &DrawingView::pointerMoved);
        // Each left click emits picked with its drawing point, even when no command is running.
        clickAt(*view, {12.5, 25});
        // screenOf turns a drawing point into the pixel position that QTest needs.
        QTest::mouseMove(view.get(), screenOf(*view, {50, 75}));
        QCOMPARE(picks.size(), 1);
        QCOMPARE(picks[0][0].toPointF(), QPointF(12.5, 25));
        QVERIFY(!moves.isEmpty());
        // The last reported move is the pointer's final position in drawing coordinates.
        QCOMPARE(moves.last()[0].toPointF(), QPointF(50, 75));
    }

    void armedPickFiresOnceInItsOwnView()
    {
        DrawingView other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        showUnitSquare(other);
        QSignalSpy here(view.get(), &DrawingView::armedPick);
        QSignalSpy there(&other, &DrawingView::armedPick);
        // The pick is armed only in this view. A click in the other view neither fires it nor
        // fires that view's signal.
        view->armPick();
        clickAt(other, {40, 40});
        QCOMPARE(there.size(), 0);
        QCOMPARE(here.size(), 0);
        clickAt(*view, {10, 20});
        clickAt(*view, {30, 30});
        // The armed pick fires on the first click and then disarms, so the second click emits
        // nothing.
        QCOMPARE(here.size(), 1);
        QCOMPARE(here[0][0].toPointF(), QPointF(10, 20));
        QVERIFY(!view->pickIsArmed());
    }

    void armedPickIsCancelled_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << QStringLiteral("esc");
        QTest::newRow("another command") << QStringLiteral("command");
        QTest::newRow("closing the view") << QStringLiteral("close");
    }
    void armedPickIsCancelled()
    {
        QFETCH(QString, how);
        QSignalSpy fired(view.get(), &DrawingView::armedPick);
        int cancelled = 0;
        // Counts pickCancelled; each way of cancelling must emit it exactly once.
        connect(view.get(), &DrawingView::pickCancelled, this, [&] { ++cancelled; });
        view->armPick();
        if (how == QLatin1String("esc"))
            press(*view, Qt::Key_Escape);
        else if (how == QLatin1String("command"))
            view->runDrawingCommand(205);
        else {
            // Destroying the view while the pick is armed emits pickCancelled. The test returns
            // here because the view is gone.
            view.reset();
            QCOMPARE(cancelled, 1);
            return;
        }
        QCOMPARE(cancelled, 1);
        // After the cancel, a click no longer fires armedPick.
        clickAt(*view, {10, 10});
        QCOMPARE(fired.size(), 0);
    }

    void lockedAndHiddenLayersAreNeverPicked()
    {
        cad::Drawing &d = view->drawing();
        const int image = d.addLayer(QStringLiteral("Image"), 1);
        const int client = d.addLayer(QStringLiteral("Client"), 7);
        // The image layer is locked and given order 3. The 100 by 100 photo at scale 1 covers (0,
        // 0) to (100, 100).
        d.modifyLayer(image)->locked = true;
        d.modifyLayer(image)->order = 3;
        d.setCurrentLayer(image);
        QImage photo(100, 100, QImage::Format_RGB32);
        photo.fill(Qt::gray);
        const cad::Handle raster = d.addRasterImage(photo, QStringLiteral("photo.jpg"), {0, 0}, 1);
        // entityAt skips locked layers. Picking by click with 501 and by window with 502 both
        // select nothing, even though the window encloses the raster.
        QCOMPARE(view->entityAt({50, 50}), 0);
        view->runDrawingCommand(501);
        clickAt(*view, {50, 50});
        QVERIFY(view->selection().isEmpty());
        view->runDrawingCommand(502);
        clickAt(*view, {-5, -5});
        clickAt(*view, {105, 105});
        QVERIFY(view->selection().isEmpty());

        // Code still reaches it, and once unlocked the pointer does too.
        QVERIFY(d.entity(raster));
        d.modifyLayer(image)->locked = false;
        // Once the layer is unlocked, the pointer reaches the raster again.
        QCOMPARE(view->entityAt({50, 50}), raster);

        d.setCurrentLayer(client);
        const cad::Handle line = d.addLine({0, 50}, {100, 50});
        // The line on Client crosses (50, 50). Image's order 3 puts it behind, so the line in
        // front is found first.
        QCOMPARE(view->entityAt({50, 50}), line); // the front layer first
        d.modifyLayer(client)->visible = false;
        // A hidden layer is skipped, so the raster beneath is found.
        QCOMPARE(view->entityAt({50, 50}), raster);
    }

    void newCommandEscAndRightClickEndTheOneInProgress()
    {
        view->runDrawingCommand(205);
        clickAt(*view, {10, 10});
        // Starting another command abandons the first, and the clicked point is not carried over.
        view->runDrawingCommand(221); // the line's first point is forgotten
        QCOMPARE(view->activeCommand(), 221);
        press(*view, Qt::Key_Escape);
        QCOMPARE(view->activeCommand(), 0);
        view->runDrawingCommand(209);
        // A right click on a polyline that has no points yet ends it and adds nothing.
        clickAt(*view, {0, 0}, Qt::RightButton);
        QCOMPARE(view->activeCommand(), 0);
        QCOMPARE(view->drawing().count(), 0);
    }

    void unknownNumberIsLoggedAndDoesNothing()
    {
        view->drawing().addLine({0, 0}, {10, 10});
        const double scale = view->viewport().scale();
        // An unknown number sets the prompt, leaves no active command and does not move the view.
        view->runDrawingCommand(999);
        QCOMPARE(view->prompt(), QStringLiteral("Unknown command 999"));
        QCOMPARE(view->activeCommand(), 0);
        QCOMPARE(view->viewport().scale(), scale);
        view->runDrawingCommand(102);
        // commandLog records every number that was run, the unknown one included.
        QCOMPARE(view->commandLog(), (QVector<int>{999, 102}));
        QVERIFY(view->viewport().scale() != scale);
        QCOMPARE(view->drawing().count(), 1);
        // Neither zooming nor an unknown command adds an undo step; the line was added directly,
        // without a checkpoint.
        QCOMPARE(view->drawing().undoCount(), 0);
    }

    void zooms()
    {
        // Hiding the prompt line leaves the whole 400 by 400 view for fitting.
        view->setPromptLineShown(false); // the arithmetic over the whole view
        view->drawing().addLine({0, 0}, {200, 100});
        view->runDrawingCommand(102);
        // 5 % margin on each side: 220 units over 400 pixels.
        QCOMPARE(view->viewport().scale(), 400 / 220.0);
        // The 200 by 100 line plus 5% on each side is 220 by 110 units. 400 / 220 is the smaller
        // scale of the two, so the width decides, and the view centres on the box's middle.
        QCOMPARE(view->viewport().centre(), QPointF(100, 50));
        // 103 doubles the scale, each 104 halves it and each 105 doubles it.
        view->runDrawingCommand(103);
        QCOMPARE(view->viewport().scale(), 800 / 220.0);
        view->runDrawingCommand(104);
        view->runDrawingCommand(104);
        QCOMPARE(view->viewport().scale(), 200 / 220.0);
        view->runDrawingCommand(105);
        view->runDrawingCommand(105);
        QCOMPARE(view->viewport().scale(), 800 / 220.0);

        // 106 zooms to a window whose two corners are clicked. A window 50 units wide over 400
        // pixels is about 8 pixels per unit, so the check is loose to allow for the margin.
        view->runDrawingCommand(106);
        clickAt(*view, {0, 0});
        clickAt(*view, {50, 25});
        QVERIFY(std::abs(view->viewport().scale() - 8.0) < 0.2);
        QVERIFY(near(view->viewport().centre(), {25, 12.5}, 0.5));

        // 111 moves the view so that the first point goes to where the second was. The point at x
        // 25 moves to x 30, so the centre shifts left by 5, to 20.
        view->runDrawingCommand(111);
        clickAt(*view, {25, 12.5});
        clickAt(*view, {30, 12.5});
        QVERIFY(near(view->viewport().centre(), {20, 12.5}, 0.5));
    }

    // A tall drawing fills the height above the prompt line, never under it.
    void zoomExtentsFitsAboveThePromptLine_data()
    {
        QTest::addColumn<QRectF>("box");
        QTest::newRow("tall") << QRectF(0, 0, 40, 300);
        QTest::newRow("wide") << QRectF(-50, 10, 500, 60);
        // A point has height 0, so its margin is 0 as well.
        QTest::newRow("point") << QRectF(20, 30, 0, 0);
    }
    void zoomExtentsFitsAboveThePromptLine()
    {
        QFETCH(QRectF, box);
        // Command 912 leaves text on the prompt line, which the next check confirms, so the prompt
        // line is there while the view is fitted.
        view->runDrawingCommand(912);
        QVERIFY(!view->prompt().isEmpty());
        view->drawing().addLine(box.topLeft(), box.bottomRight());
        view->runDrawingCommand(102);
        // The top of the prompt line in pixels; the fit must keep the drawing in the area above
        // it.
        const double promptTop = view->height() - view->promptLineHeight();
        // The box with its margin; y up: top() is the lowest y.
        const double margin = cad::Viewport::kMargin * box.height();
        const QPointF lowest = view->toScreen(QPointF(box.left(), box.top() - margin));
        const QPointF highest = view->toScreen(QPointF(box.right(), box.bottom() + margin));
        // Screen y grows downward, so the lowest drawing point has the largest screen y and must
        // not pass promptTop.
        QVERIFY2(lowest.y() <= promptTop + 1e-6, qPrintable(QString::number(lowest.y())));
        QVERIFY(highest.y() >= -1e-6);
        QVERIFY(lowest.x() >= 0 && highest.x() <= view->width());
        // Centred in the free part: as much room above as above the prompt line.
        QVERIFY(std::abs(highest.y() - (promptTop - lowest.y())) < 1e-6);
    }

    void wheelZoomsAboutThePointer()
    {
        const QPoint at(100, 300);
        const QPointF under = view->toWorld(at);
        // One wheel notch, 120, rolled upward.
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &wheel);
        // From 4 pixels per unit, one notch gives 5, a factor of 1.25, and the drawing point under
        // the pointer stays where it was.
        QCOMPARE(view->viewport().scale(), 5.0);
        QVERIFY(near(view->toWorld(at), under, 1e-9));
    }

    void selectWindowAndUnselect()
    {
        const cad::Handle inside = view->drawing().addCircle({20, 20}, 5);
        view->drawing().addLine({0, 0}, {90, 90});
        // 502 selects by a window from two corners and keeps only entities wholly inside it. The
        // circle spans 15 to 25 and is inside; the line runs out to 90 and is not.
        view->runDrawingCommand(502);
        clickAt(*view, {10, 10});
        clickAt(*view, {40, 40});
        QCOMPARE(view->selection(), QVector<cad::Handle>{inside});
        // 911 clears the selection.
        view->runDrawingCommand(911);
        QVERIFY(view->selection().isEmpty());
    }

    void explode()
    {
        const cad::Handle box = view->drawing().addPolyline({{0, 0}, {10, 0}, {10, 10}}, true);
        view->setSelection({box});
        // 317 explodes the selection. The closed three-point polyline gives three lines, and they
        // become the new selection.
        view->runDrawingCommand(317);
        QCOMPARE(view->drawing().count(), 3);
        QCOMPARE(view->selection().size(), 3);
    }

    void polarSnapsToFifteenDegrees()
    {
        // 427 turns polar snapping on; running it again below turns it off.
        view->runDrawingCommand(427);
        QVERIFY(view->engine().polar());
        view->runDrawingCommand(205);
        clickAt(*view, {10, 10});
        // (50, 12) lies about 2.9 degrees off level from (10, 10). The nearest multiple of 15
        // degrees is 0, so the end lands at y 10.
        clickAt(*view, {50, 12}); // almost level
        const QLineF line = *view->drawing().lineEnds(lastHandle());
        QCOMPARE(line.p2().y(), 10.0);
        view->runDrawingCommand(427);
        QVERIFY(!view->engine().polar());
    }

    void layersThenRegenerate()
    {
        cad::Drawing &d = view->drawing();
        const int client = d.addLayer(QStringLiteral("Client"), 7);
        cad::LayerTable answer;
        // The answer lists layer 1 and Client, with Client recoloured and locked, followed by a
        // new layer Notes; the checks below find Notes current.
        answer.layers << *d.layer(1) << *d.layer(client);
        answer.layers[1].colour = 3;
        answer.layers[1].locked = true;
        cad::Layer added;
        added.name = QStringLiteral("Notes");
        added.colour = 5;
        answer.layers << added;
        answer.current = 3;
        dialogs->layerAnswer = answer;
        // 801 shows the layer dialog with the drawing's two layers, then applies the answer to the
        // drawing.
        view->runDrawingCommand(801);
        QCOMPARE(dialogs->layersShown.layers.size(), 2);
        QCOMPARE(d.layer(client)->colour, 3);
        QVERIFY(d.layer(client)->locked);
        QCOMPARE(d.layer(d.currentLayer())->name, QStringLiteral("Notes"));
        QCOMPARE(d.layer(d.currentLayer())->colour, 5);

        // Cancelled: nothing changes, no undo step.
        dialogs->layerAnswer.reset();
        // A reset answer stands for a cancelled dialog, and it adds no undo step.
        const int steps = d.undoCount();
        view->runDrawingCommand(801);
        QCOMPARE(d.undoCount(), steps);

        dialogs->orderAnswer = QVector<int>{3, 2, 1}; // "Notes" at the back
        view->runDrawingCommand(802);
        // 802 applies the order the dialog returned, and drawingOrder gives it back unchanged.
        QCOMPARE(d.drawingOrder(), (QVector<int>{3, 2, 1}));
    }

    void propertiesTextStyleAndRaster()
    {
        cad::Drawing &d = view->drawing();
        const int other = d.addLayer(QStringLiteral("Other"), 2);
        const cad::Handle line = d.addLine({0, 0}, {10, 0});
        view->setSelection({line});
        // The answer gives a colour and a layer name, and the layer is found by that name.
        dialogs->propertiesAnswer = cad::EntityProperties{5, QStringLiteral("Other")};
        view->runDrawingCommand(306);
        QCOMPARE(d.entity(line)->colour, 5);
        QCOMPARE(d.entity(line)->layer, other);

        // 806 sets the Standard style's font file and, from the 7, the default text height.
        dialogs->styleAnswer = cad::TextStyleChoice{{QStringLiteral("Standard"), QStringLiteral("Arial.ttf"), 0.1}, 7};
        view->runDrawingCommand(806);
        QCOMPARE(d.textStyle(d.textStyleId(QStringLiteral("Standard")))->fontFile, QStringLiteral("Arial.ttf"));
        QCOMPARE(d.defaultTextHeight(), 7.0);

        QImage photo(40, 20, QImage::Format_RGB32);
        photo.fill(Qt::gray);
        const cad::Handle raster = d.addRasterImage(photo, QStringLiteral("p.jpg"), {0, 0}, 2);
        view->setSelection({line});
        view->runDrawingCommand(255); // no photo chosen: says so
        QCOMPARE(prompter->messages().size(), 1);
        view->setSelection({raster});
        // The answer moves the raster's anchor to (5, 6) and sets its scale to 4.
        dialogs->rasterAnswer = cad::RasterPlacement{{5, 6}, 4, 0};
        view->runDrawingCommand(255);
        QCOMPARE(d.entity(raster)->anchor(), QPointF(5, 6));
        QCOMPARE(d.entity(raster)->scale, 4.0);
    }

    void printsTheExtentsToAPdf()
    {
        QTemporaryDir dir;
        auto pdf = std::make_shared<PdfPrompter>();
        pdf->pdfPath = dir.filePath(QStringLiteral("drawing.pdf"));
        // The PdfPrompter replaces the scripted prompter. Its pdfPath and its queue of print
        // answers drive command 901.
        setPrompter(pdf);
        view->drawing().addCircle({50, 50}, 30);

        pdf->prints.enqueue(false);
        view->runDrawingCommand(901);
        // When printing is declined, no file is written.
        QVERIFY(!QFile::exists(pdf->pdfPath));

        pdf->prints.enqueue(true);
        view->runDrawingCommand(901);
        QFile file(pdf->pdfPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // When printing is accepted, the file begins with the PDF header.
        QVERIFY(file.readAll().startsWith("%PDF"));
        // The prompter records one call for each run of the command.
        QCOMPARE(pdf->calls.size(), 2);
    }

    void pickAmongManyFindsTheFrontMost()
    {
        cad::Drawing &d = view->drawing();
        for (int i = 0; i < 100; ++i)
            d.addLine({double(i), 0}, {double(i), 100});
        const cad::Handle top = d.addLine({0, 50.5}, {100, 50.5});
        // The newest line, the horizontal one, is 0.1 away and the vertical line at 42 is 0 away.
        // Within the tolerance the front-most entity wins.
        QCOMPARE(cad::pickEntity(d, {42, 50.4}, 0.25), top);
        QCOMPARE(cad::pickEntity(d, {42, 20}, 0.25), 42 + 1);
        // x = 42.5 is 0.5 from both neighbouring lines, beyond the 0.25 tolerance, so nothing is
        // picked.
        QCOMPARE(cad::pickEntity(d, {42.5, 20}, 0.25), 0);
    }
};

// QTEST_MAIN creates a QApplication, which the widgets in these tests need.
QTEST_MAIN(TestDrawingView)
#include "tst_drawingview.moc"
