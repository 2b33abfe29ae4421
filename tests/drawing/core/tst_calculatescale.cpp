/*
 * Checks scale calibration against a reference line. ScaleFixture builds a host with the four
 * drawing layers, a circle on Client, a photo on Image and lines on a chosen layer, then clears
 * the undo history. setDrawingScale must scale only the photo, by the typed distance over the
 * length of the newest line on Scale, delete that line and return to Client, all as one undoable
 * step. Each test installs a ScriptedPrompter that records any warning shown. startReferenceLine
 * and quitScale switch the current layer and send the host commands.
 */
#include "calculatescale.h"
#include "drawingsetup.h"
#include "recordinghost.h"
#include "scriptedprompter.h"

#include <QImage>
#include <QtTest>

Q_DECLARE_METATYPE(ScaleOutcome)

namespace {

using Lines = QVector<QLineF>;

// A drawing host with the four layers, a circle, then the photo (so the
// photo is not the first entity) and the given lines on "Scale".
struct ScaleFixture
{
    RecordingHost host{DrawingHostKind::Soft};
    cad::Handle circle = 0;
    QVector<cad::Handle> lines;

    // The lines are added last, so lineLayer stays current; the failing cases check that it is
    // left that way. clearHistory makes undoCount start at 0.
    explicit ScaleFixture(const Lines &scaleLines, const QString &lineLayer = QStringLiteral("Scale"))
    {
        cad::Drawing &d = host.model;
        for (int i = 0; i < 4; ++i)
            d.addLayer(QString::fromLatin1(kDrawingLayerNames[i]), drawingLayerColour(host.kind(), i));
        d.setCurrentLayer(QStringLiteral("Client"));
        circle = d.addCircle(QPointF(50, 50), 10);
        d.setCurrentLayer(QStringLiteral("Image"));
        QImage photo(100, 200, QImage::Format_RGB32);
        photo.fill(Qt::gray);
        host.rasterEntity = d.addRasterImage(photo, QStringLiteral("photo.jpg"), QPointF(0, 0), 2.0);
        d.setCurrentLayer(lineLayer);
        for (const QLineF &l : scaleLines)
            lines << d.addLine(l.p1(), l.p2());
        d.clearHistory();
    }

    // Width of the photo's extents in drawing units. Results compare it before and after, so the
    // photo's own placement scale of 2.0 cancels out.
    double rasterWidth() { return host.model.entityExtents(*host.model.entity(host.rasterEntity)).width(); }
};

} // namespace

class TestCalculateScale : public QObject
{
    Q_OBJECT

    std::shared_ptr<ScriptedPrompter> ui;

private slots:
    void init() { ui = ScriptedPrompter::install(); }
    // Clearing the prompter keeps one test's recorded calls from reaching the next.
    void cleanup() { setPrompter(nullptr); }

    void setScale_data()
    {
        QTest::addColumn<bool>("lineDrawn"); // "Draw a Reference Line" pressed
        QTest::addColumn<Lines>("scaleLines");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<ScaleOutcome>("outcome");
        QTest::addColumn<double>("factor"); // of the photo's width
        QTest::addColumn<QString>("warning");
        const Lines line3040{QLineF(0, 0, 30, 40)};
        const QString noDistance = QStringLiteral("Please Enter the Actual Distance");
        // The 30-40 line is 50 long, so a distance of 100 scales the photo by 100 / 50 = 2.0.
        QTest::newRow("30-40 line, 100.0") << true << line3040 << "100.0" << ScaleOutcome::Scaled << 2.0 << "";
        QTest::newRow("250 mm") << true << Lines{QLineF(10, 10, 10, 60)} << "250 mm" << ScaleOutcome::Scaled << 5.0
                                << "";
        // Leading blanks are skipped: 25 / 50 = 0.5.
        QTest::newRow("blanks before the number") << true << line3040 << "  25" << ScaleOutcome::Scaled << 0.5 << "";
        // A line of length 0 leaves the photo at its size, yet the result is still Scaled.
        QTest::newRow("zero length keeps the size")
            << true << Lines{QLineF(10, 10, 10, 10)} << "100" << ScaleOutcome::Scaled << 1.0 << "";
        // Without the button pressed, a warning is shown even though a line exists.
        QTest::newRow("no reference line")
            << false << line3040 << "100.0" << ScaleOutcome::NoReferenceLine << 1.0 << "Please Draw a Reference Line";
        // With no line on Scale the call fails without showing any warning.
        QTest::newRow("no line on the layer") << true << Lines{} << "100.0" << ScaleOutcome::NoLine << 1.0 << "";
        // Zero, negative, text-first and empty distances all give the same warning.
        QTest::newRow("0") << true << line3040 << "0" << ScaleOutcome::NoDistance << 1.0 << noDistance;
        QTest::newRow("negative") << true << line3040 << "-50" << ScaleOutcome::NoDistance << 1.0 << noDistance;
        QTest::newRow("no number") << true << line3040 << "mm 100" << ScaleOutcome::NoDistance << 1.0 << noDistance;
        QTest::newRow("empty") << true << line3040 << "" << ScaleOutcome::NoDistance << 1.0 << noDistance;
    }
    void setScale()
    {
        QFETCH(bool, lineDrawn);
        QFETCH(Lines, scaleLines);
        QFETCH(QString, distance);
        QFETCH(ScaleOutcome, outcome);
        QFETCH(double, factor);
        QFETCH(QString, warning);
        ScaleFixture fx(scaleLines);
        const double width = fx.rasterWidth();
        const int before = fx.host.model.count();

        QCOMPARE(setDrawingScale(fx.host, lineDrawn, distance), outcome);

        QCOMPARE(fx.rasterWidth(), width * factor);
        // The circle keeps its extents, so only the photo is scaled.
        QCOMPARE(fx.host.model.entityExtents(*fx.host.model.entity(fx.circle)), QRectF(40, 40, 20, 20));
        if (warning.isEmpty()) {
            QVERIFY(ui->calls.isEmpty());
        } else {
            QCOMPARE(ui->messages(), QStringList{warning});
            QCOMPARE(ui->calls.first().title, QStringLiteral("Warning"));
            QCOMPARE(ui->calls.first().icon, Prompter::Icon::Warning);
        }
        const cad::Drawing &d = fx.host.model;
        // On success the used line is gone, Client is current again, and there is one 102 command
        // and one redraw. On failure nothing changes, no undo step is recorded and Scale stays
        // current.
        if (outcome == ScaleOutcome::Scaled) {
            QVERIFY(!d.entity(fx.lines.first()));
            QCOMPARE(d.count(), before - 1);
            QCOMPARE(d.layer(d.currentLayer())->name, QStringLiteral("Client"));
            QCOMPARE(fx.host.commands, QVector<int>{102});
            QCOMPARE(fx.host.redraws, 1);
        } else {
            QCOMPARE(d.count(), before);
            QCOMPARE(d.undoCount(), 0);
            QCOMPARE(d.layer(d.currentLayer())->name, QStringLiteral("Scale"));
            QVERIFY(fx.host.commands.isEmpty());
        }
    }

    void onlyTheNewestLineOfTheOwnScaleLayerCounts()
    {
        // The lines are 100 and 50 long. Only the newest, 50 long, counts, so 100 / 50 = 2, and
        // the later line on Client is ignored.
        ScaleFixture fx({QLineF(0, 0, 100, 0), QLineF(0, 0, 0, 50)});
        fx.host.model.setCurrentLayer(QStringLiteral("Client"));
        fx.host.model.addLine(QPointF(0, 0), QPointF(0, 1)); // not on "Scale"
        const double width = fx.rasterWidth();
        QCOMPARE(setDrawingScale(fx.host, true, QStringLiteral("100")), ScaleOutcome::Scaled);
        QCOMPARE(fx.rasterWidth(), width * 2);
        QVERIFY(fx.host.model.entity(fx.lines[0]));
        QVERIFY(!fx.host.model.entity(fx.lines[1]));
        // One undo step takes the calibration back.
        QVERIFY(fx.host.model.undo());
        QCOMPARE(fx.rasterWidth(), width);
        QVERIFY(fx.host.model.entity(fx.lines[1]));
    }

    void aLineOnAnotherLayerIsNoReference()
    {
        // The only line sits on Client, so Scale has none and the result is NoLine.
        ScaleFixture fx({QLineF(0, 0, 30, 40)}, QStringLiteral("Client"));
        QCOMPARE(setDrawingScale(fx.host, true, QStringLiteral("100")), ScaleOutcome::NoLine);
    }

    void referenceLineAndQuit()
    {
        ScaleFixture fx({});
        // startReferenceLine makes Scale current and quitScale returns to Client; between them
        // they send commands 205 and then 911.
        startReferenceLine(fx.host);
        const cad::Drawing &d = fx.host.model;
        QCOMPARE(d.layer(d.currentLayer())->name, QStringLiteral("Scale"));
        quitScale(fx.host);
        QCOMPARE(d.layer(d.currentLayer())->name, QStringLiteral("Client"));
        QCOMPARE(fx.host.commands, (QVector<int>{205, 911}));
    }
};

QTEST_GUILESS_MAIN(TestCalculateScale)
#include "tst_calculatescale.moc"
