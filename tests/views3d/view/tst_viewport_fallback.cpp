// Without an OpenGL context the viewport is a plain widget, and the model,
// camera and picking still work.
#include "footviewport.h"

#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A foot-shaped box: long across the top view, narrow and low.
mesh::Model footBox()
{
    mesh::Mesh m;
    m.positions = {{0, 0, 0},  {250, 0, 0},  {250, 90, 0},  {0, 90, 0},
                   {0, 0, 70}, {250, 0, 70}, {250, 90, 70}, {0, 90, 70}};
    m.triangles = {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7}};
    mesh::Model model;
    model.objects.push_back(m);
    return model;
}

bool wholeModelInSight(const view::FootViewport &viewport)
{
    const mesh::Bounds b = viewport.model().bounds();
    const QRectF area(QPointF(0, 0), QSizeF(viewport.size()));
    for (int k = 0; k < 8; ++k) {
        const mesh::Vec3 corner{k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y, k & 4 ? b.max.z : b.min.z};
        if (!area.contains(viewport.toPixel(corner)))
            return false;
    }
    return true;
}

} // namespace

class TestViewportFallback : public QObject
{
    Q_OBJECT
private slots:
    void plainWidgetSaysSoAndStillPicks()
    {
        QVERIFY(!view::FootViewport::openGLAvailable());
        view::FootViewport viewport;
        viewport.resize(200, 200);
        viewport.show();
        QVERIFY(!viewport.usesOpenGL());
        auto *label = qobject_cast<QLabel *>(viewport.display());
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("3D display unavailable"));

        mesh::Mesh m;
        m.positions = {{-5, -5, 0}, {5, -5, 0}, {0, 5, 0}};
        m.triangles = {{0, 1, 2}};
        mesh::Model model;
        model.objects.push_back(m);
        viewport.setModel(model);
        viewport.fit();
        QCOMPARE(viewport.model().objects.size(), std::size_t(1));
        QCOMPARE(viewport.grabFrame().size(), viewport.display()->size());

        QSignalSpy spy(&viewport, &view::FootViewport::clicked);
        QTest::mouseClick(&viewport, Qt::LeftButton, {}, viewport.toPixel({0, 0, 0}).toPoint());
        QCOMPARE(spy.count(), 1);
        QVERIFY(spy.at(0).at(1).toBool());
    }

    // A foot view is loaded before its window first shows, when the layout
    // has not given the viewport its size yet: the foot must still be
    // framed whole once the window is on the screen, and a zoom chosen
    // before stays that zoom of the framing.
    void fitBeforeFirstShowFramesTheShownView_data()
    {
        QTest::addColumn<bool>("zoomedBeforeShow");
        QTest::newRow("fitted") << false;
        QTest::newRow("zoomed after the fit") << true;
    }
    void fitBeforeFirstShowFramesTheShownView()
    {
        QFETCH(bool, zoomedBeforeShow);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *viewport = new view::FootViewport(&window);
        layout->addWidget(viewport);
        window.resize(545, 506);

        viewport->setModel(footBox());
        viewport->fit();
        if (zoomedBeforeShow)
            viewport->camera().zoomScreen();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(viewport->width() > 300);

        // As a fit at the shown size gives it, zoomed as the user chose.
        mesh::Camera shown;
        shown.setViewport(viewport->width(), viewport->height());
        shown.fit(viewport->model().bounds());
        const double fitted = shown.viewHeight();
        if (zoomedBeforeShow)
            shown.zoomScreen();
        QCOMPARE(viewport->camera().viewHeight(), shown.viewHeight());
        if (zoomedBeforeShow) {
            // A zoom chosen on purpose is not undone by the window showing.
            QVERIFY(viewport->camera().viewHeight() < fitted / 1.4);
            return;
        }
        QVERIFY(wholeModelInSight(*viewport));
        // Framed, not lost in the distance: the long side fills most of the width.
        const double across = viewport->toPixel({250, 45, 35}).x() - viewport->toPixel({0, 45, 35}).x();
        QVERIFY2(across > 0.8 * viewport->width(), qPrintable(QString::number(across)));

        // Resized once shown, the view keeps the foot framed at its new size.
        for (const QSize size : {QSize(600, 560), QSize(300, 560), QSize(900, 300)}) {
            window.resize(size);
            window.hide();
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(wholeModelInSight(*viewport));
            const double wide = viewport->toPixel({250, 45, 35}).x() - viewport->toPixel({0, 45, 35}).x();
            const double high = viewport->toPixel({125, 0, 35}).y() - viewport->toPixel({125, 90, 35}).y();
            QVERIFY2(wide > 0.8 * viewport->width() || high > 0.8 * viewport->height(),
                     qPrintable(QStringLiteral("%1 x %2").arg(wide).arg(high)));
        }
    }
};

QTEST_MAIN(TestViewportFallback)
#include "tst_viewport_fallback.moc"
