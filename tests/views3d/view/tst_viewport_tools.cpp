// The view's own tools worked from the keyboard and the mouse, as its
// "Keyboard Help" tells: the rectangle selection and Delete, the outline
// cut, "e", "v" then "g", the zoom and slide drags and the hints. The model,
// the camera and the tools work without a 3D display, so this runs offscreen.
#include "footviewport.h"
#include "mousedrag.h"
#include "shape_fixtures.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using mesh::Vec3;
namespace sh = mesh::shapes;

namespace {

// A level grid of 10 x 10 squares of 10 units (200 triangles), seen from the top.
mesh::Model grid()
{
    mesh::Mesh m = sh::flatGrid(10);
    for (Vec3 &p : m.positions)
        p = {p.x * 10, p.y * 10, 0};
    return mesh::Model{{m}};
}

// Where the view shows a point of the grid's plane, in whole pixels.
QPoint at(const view::FootViewport &viewport, double x, double y)
{
    return viewport.toPixel({x, y, 0}).toPoint();
}

} // namespace

class TestViewportTools : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<view::FootViewport> m_view;
    int m_guardCalls = 0;
    bool m_guardAllows = true;

    void keys(const QString &typed)
    {
        for (QChar c : typed)
            QTest::keyClick(m_view.get(), c.toLatin1());
    }
    void drag(const QList<QPoint> &points, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
    {
        dragThrough(m_view.get(), points, button, keys);
    }
    // The triangles of the grid whose centres lie in the scene rectangle.
    static int centresIn(const mesh::Mesh &m, const QRectF &area)
    {
        int inside = 0;
        for (const mesh::Triangle &t : m.triangles) {
            const Vec3 c = sh::triangleCentre(m, t);
            inside += area.contains(c.x, c.y);
        }
        return inside;
    }
    const mesh::Mesh &foot() const { return m_view->model().objects.front(); }

private slots:
    void init()
    {
        m_view = std::make_unique<view::FootViewport>();
        m_view->resize(400, 400);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        m_view->setModel(grid());
        m_view->fit();
        m_guardCalls = 0;
        m_guardAllows = true;
        m_view->setEditGuard([this] {
            ++m_guardCalls;
            return m_guardAllows;
        });
    }
    void cleanup() { m_view.reset(); }

    void sThenTwoSelectsUnderADragAndDeleteRemovesIt()
    {
        QSignalSpy edited(m_view.get(), &view::FootViewport::edited);
        keys(QStringLiteral("s2"));
        QCOMPARE(m_view->editTool(), view::FootViewport::EditTool::Rectangle);
        QCOMPARE(m_view->hint(),
                 QStringLiteral("Select: drag a rectangle over the part to remove, then Delete (e ends)"));
        const mesh::Camera before = m_view->camera();
        drag({at(*m_view, 25, 55), at(*m_view, 40, 40), at(*m_view, 55, 25)});
        // The left button drew; the view did not turn.
        QCOMPARE(m_view->camera().eyeFrame().rotation(), before.eyeFrame().rotation());
        QCOMPARE(mesh::selectedCount(m_view->selection()), std::size_t(18));
        QCOMPARE(m_view->hint(), QStringLiteral("Select: Delete removes the 18 triangles selected (e ends)"));

        QTest::keyClick(m_view.get(), Qt::Key_Delete);
        QCOMPARE(m_guardCalls, 1);
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited.at(0).at(0).toString(), QStringLiteral("18 triangles removed"));
        QCOMPARE(foot().triangles.size(), std::size_t(182));
        QCOMPARE(centresIn(foot(), QRectF(QPointF(25, 25), QPointF(55, 55))), 0);
        QVERIFY(foot().check().empty());
        QVERIFY(m_view->selection().empty());
        // Still selecting until "e".
        QCOMPARE(m_view->editTool(), view::FootViewport::EditTool::Rectangle);
    }

    // Drawn clockwise on the screen, the outline cut removes the inside;
    // anti-clockwise, everything outside. The grid's y runs up the screen.
    void outlineCutByTheWayItIsDrawn_data()
    {
        QTest::addColumn<bool>("clockwise");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("hint");
        QTest::newRow("clockwise") << true << 182 << "Cut: x removes the 18 triangles inside (e ends)";
        QTest::newRow("anti-clockwise") << false << 18 << "Cut: x removes the 182 triangles outside (e ends)";
    }
    void outlineCutByTheWayItIsDrawn()
    {
        QFETCH(bool, clockwise);
        QFETCH(int, left);
        QFETCH(QString, hint);
        QList<QPoint> outline{at(*m_view, 25, 55), at(*m_view, 55, 55), at(*m_view, 55, 25), at(*m_view, 25, 25)};
        if (!clockwise)
            std::reverse(outline.begin(), outline.end());
        keys(QStringLiteral("l"));
        QCOMPARE(m_view->editTool(), view::FootViewport::EditTool::Outline);
        QCOMPARE(m_view->hint(), QStringLiteral("Cut: draw an outline with the left button, then c and x (e ends)"));
        drag(outline);
        QVERIFY(m_view->outline().size() >= 4);
        QVERIFY(!m_view->outlineClosed());
        QCOMPARE(m_view->hint(), QStringLiteral("Cut: c closes the outline, x cuts (e ends)"));
        QCOMPARE(m_guardCalls, 0);

        keys(QStringLiteral("c"));
        QVERIFY(m_view->outlineClosed());
        QCOMPARE(m_view->hint(), hint);
        QCOMPARE(int(foot().triangles.size()), 200); // "c" only shows what goes

        QSignalSpy edited(m_view.get(), &view::FootViewport::edited);
        keys(QStringLiteral("x"));
        QCOMPARE(m_guardCalls, 1);
        QCOMPARE(edited.count(), 1);
        QCOMPARE(int(foot().triangles.size()), left);
        const int inside = centresIn(foot(), QRectF(QPointF(25, 25), QPointF(55, 55)));
        QCOMPARE(inside, clockwise ? 0 : 18);
        QVERIFY(m_view->outline().empty());
    }

    void eLeavesTheEditingModeAndTheViewTurnsAgain()
    {
        keys(QStringLiteral("s2"));
        drag({at(*m_view, 25, 55), at(*m_view, 55, 25)});
        QVERIFY(!m_view->selection().empty());
        keys(QStringLiteral("e"));
        QCOMPARE(m_view->editTool(), view::FootViewport::EditTool::None);
        QVERIFY(m_view->selection().empty());
        QTest::keyClick(m_view.get(), Qt::Key_Delete); // nothing to delete now
        QCOMPARE(m_guardCalls, 0);
        const mesh::Mat3 before = m_view->camera().eyeFrame().rotation();
        drag({at(*m_view, 25, 55), at(*m_view, 55, 25)});
        QVERIFY(!(m_view->camera().eyeFrame().rotation() == before));
        QCOMPARE(foot().triangles.size(), std::size_t(200));

        // The same for an outline drawn but not cut.
        keys(QStringLiteral("l"));
        drag({at(*m_view, 25, 55), at(*m_view, 55, 55), at(*m_view, 55, 25)});
        keys(QStringLiteral("e"));
        QVERIFY(m_view->outline().empty());
        keys(QStringLiteral("x"));
        QCOMPARE(m_guardCalls, 0);
    }

    // Nothing chosen, or all of the scan: the model stays and no undo step is saved.
    void refusalsLeaveTheModelAndSaveNoStep()
    {
        keys(QStringLiteral("s2"));
        QTest::keyClick(m_view.get(), Qt::Key_Delete);
        QCOMPARE(m_view->hint(), QStringLiteral("Select: nothing is selected; drag a rectangle over the part"));
        drag({QPoint(1, 1), QPoint(398, 398)});
        QCOMPARE(mesh::selectedCount(m_view->selection()), std::size_t(200));
        QTest::keyClick(m_view.get(), Qt::Key_Delete);
        QCOMPARE(m_view->hint(), QStringLiteral("That would remove the whole scan: nothing was removed"));
        QCOMPARE(m_guardCalls, 0);
        QCOMPARE(foot().triangles.size(), std::size_t(200));

        // A guard that cannot save the step stops the edit.
        drag({at(*m_view, 25, 55), at(*m_view, 55, 25)});
        m_guardAllows = false;
        QTest::keyClick(m_view.get(), Qt::Key_Delete);
        QCOMPARE(m_guardCalls, 1);
        QCOMPARE(foot().triangles.size(), std::size_t(200));

        // An outline that is only a line encloses nothing.
        keys(QStringLiteral("l"));
        drag({at(*m_view, 25, 25), at(*m_view, 55, 55)});
        keys(QStringLiteral("x"));
        QCOMPARE(m_view->hint(), QStringLiteral("Cut: the outline encloses nothing; draw it again"));
        QCOMPARE(m_guardCalls, 1);
    }

    void vThenGAsksForTheGridWindow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("requests");
        QTest::newRow("v g") << "vg" << 1;
        QTest::newRow("g alone") << "g" << 0;
        QTest::newRow("v, another key, g") << "vmg" << 0;
        QTest::newRow("s 2 is not v g") << "s2g" << 0;
    }
    void vThenGAsksForTheGridWindow()
    {
        QFETCH(QString, typed);
        QFETCH(int, requests);
        QSignalSpy spy(m_view.get(), &view::FootViewport::gridWindowRequested);
        keys(typed);
        QCOMPARE(spy.count(), requests);
    }

    // The help's mouse: the right button zooms, Shift and the left button slide.
    void rightDragZoomsAndShiftLeftDragSlides()
    {
        const double height = m_view->camera().viewHeight();
        drag({QPoint(200, 250), QPoint(200, 150)}, Qt::RightButton);
        QVERIFY2(m_view->camera().viewHeight() < height * 0.8,
                 qPrintable(QString::number(m_view->camera().viewHeight())));
        const double zoomed = m_view->camera().viewHeight();
        drag({QPoint(200, 150), QPoint(200, 250)}, Qt::RightButton);
        QVERIFY(std::abs(m_view->camera().viewHeight() - height) < height * 1e-9);
        QVERIFY(zoomed < height);

        const mesh::Camera before = m_view->camera();
        drag({QPoint(200, 200), QPoint(260, 200)}, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(m_view->camera().eyeFrame().rotation(), before.eyeFrame().rotation());
        QCOMPARE(m_view->camera().viewHeight(), before.viewHeight());
        QVERIFY(m_view->camera().visibleCentre().x < before.visibleCentre().x);
    }

    // The corner line: the measuring tool's next step, else the window's own hint.
    void hintsForMeasureAndTheWindowsTools()
    {
        QVERIFY(m_view->hint().isEmpty());
        m_view->setWindowHint(QStringLiteral("Trim: a hint of the window"));
        QCOMPARE(m_view->hint(), QStringLiteral("Trim: a hint of the window"));
        keys(QStringLiteral("m"));
        QCOMPARE(m_view->hint(), QStringLiteral("Measure: click the first point on the scan (Esc ends)"));
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at(*m_view, 50, 50));
        QCOMPARE(m_view->hint(), QStringLiteral("Measure: click the second point"));
        keys(QStringLiteral("a"));
        QCOMPARE(m_view->hint(), QStringLiteral("Angle: click the first point on the scan (Esc ends)"));
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QCOMPARE(m_view->hint(), QStringLiteral("Trim: a hint of the window"));
        m_view->setWindowHint({});
        QVERIFY(m_view->hint().isEmpty());
    }
};

QTEST_MAIN(TestViewportTools)
#include "tst_viewport_tools.moc"
