/*
 * Checks setUpDrawing, which prepares a drawing host from the shared job record. It adds the "0",
 * Image, Insole, Client and Scale layers, places the left, right or sketch photo on the locked
 * Image layer at a scale taken from the size chart, stores the drawing file name and the foot
 * lengths, and sends the host its commands. currentJob() and drawingState() are global and shared
 * by every host, so init rebuilds them and writes three photos under a fresh TestHome. SetUpHooks
 * lets a test supply the main window's foot size and count the sketch runs. Further tests cover
 * drawingFileForScan, Insert_Foot_Block and the pick, pointer and measure handlers.
 */
#include "drawingsetup.h"
#include "drawingstate.h"
#include "errors.h"
#include "imagefile.h"
#include "recordinghost.h"
#include "scriptrecord.h"
#include "sizechart.h"
#include "testhome.h"
#include "vecfile.h"

#include <QtTest>

#include <memory>

using cad::Drawing;

namespace {

// A solid colour makes the photo files valid images; the checks use only their pixel size.
QImage photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 160, 140));
    return image;
}

// Layer ids run from 1 to layerCount, so the names come out in id order, which is the order the
// layers were added.
QStringList layerNames(const Drawing &d)
{
    QStringList names;
    for (int id = 1; id <= d.layerCount(); ++id)
        names << d.layer(id)->name;
    return names;
}

} // namespace

class TestDrawingSetUp : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    // Absolute paths of the three photos written by init; results are compared against these.
    QString leftPhoto, rightPhoto, sketch;

private slots:
    void init()
    {
        home = std::make_unique<TestHome>();
        // The Data folder must exist before saveImageFile writes into it.
        QDir().mkpath(home->path(QStringLiteral("Data")));
        // The photo names differ from the scan names. The expected drawing files follow the scans
        // (.Wrl, .Stl) and not the photos.
        leftPhoto = home->path(QStringLiteral("Data/Lee_Ann_L[VRML].Jpg"));
        rightPhoto = home->path(QStringLiteral("Data/Lee_Ann_R0.Jpg"));
        sketch = home->path(QStringLiteral("Data/AB0042_Ann_Lee.Jpg"));
        saveImageFile(photo(640, 480), leftPhoto);
        saveImageFile(photo(480, 640), rightPhoto);
        saveImageFile(photo(660, 520), sketch);

        ScriptRecord &job = currentJob();
        // The job is global, so it is reset and given the default size chart before any field is
        // set.
        job = ScriptRecord();
        Set_Default_Sizes(job);
        job.Gender = QStringLiteral("Male");
        job.JobNumber = QStringLiteral("AB0042");
        job.ClientFirstName = QStringLiteral("Ann");
        job.ClientSurname = QStringLiteral("Lee");
        job.CurrentFolder = home->path(QStringLiteral("Data"));
        job.LeftScanFile = home->path(QStringLiteral("Data/Lee_Ann_L.Wrl"));
        job.RightScanFile = home->path(QStringLiteral("Data/Lee_Ann_R.Stl"));
        job.LeftGraphicFile = leftPhoto;
        job.RightGraphicFile = rightPhoto;
        job.JobImageFile = sketch;
        // Left size 9 and right size 4 are the chart rows that the expected scales below are
        // computed from.
        job.FootSizeL = QStringLiteral("9");
        job.FootSizeR = QStringLiteral("4");
        // The drawing state is global too, and is reset so DrawingFile and the pick values start
        // empty.
        drawingState() = DrawingState();
    }

    void cleanup() { home.reset(); }

    void eachVariantPlacesItsPhoto_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("currentFoot");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("image");
        QTest::addColumn<double>("rasterScale");
        QTest::addColumn<QVector<int>>("commands");
        QTest::addColumn<QString>("sizeLine");
        QTest::addColumn<QString>("drawingFile");
        QTest::addColumn<QColor>("background");

        const int g = int(DrawingHostKind::Graphic), s = int(DrawingHostKind::Soft), r = int(DrawingHostKind::Rigid);
        const QColor blueish(216, 223, 243), white(255, 255, 255);
        // Size 9 is 270 mm on the chart (pane scale 270 x 3 / 480), size 4 is 234 mm.
        QTest::newRow("G left") << g << "Left"
                                << ""
                                << "L" << 480.0 << QVector<int>{102, 104} << "Size: 9"
                                << "Data/Lee_Ann_L.Vec" << blueish;
        // The Graphic host takes its size from the main window hook, 9.5 for the right side, not
        // from the job's FootSizeR of 4. It places its photo at 480, sends commands 102 then 104,
        // and uses the blueish background.
        QTest::newRow("G right, main window size 9.5") << g << "Right"
                                                       << ""
                                                       << "R" << 480.0 << QVector<int>{102, 104} << "Size: 9.5"
                                                       << "Data/Lee_Ann_R.Vec" << blueish;
        // The Soft pane places the left photo at 270 x 3 / 480 = 1.6875, and names the drawing
        // after the job number and client names.
        QTest::newRow("S left") << s << ""
                                << "LEFT"
                                << "L" << 1.6875 << QVector<int>{102} << "Size: 9"
                                << "Data/AB0042_Ann_Lee.Vec" << white;
        // BOTH places the sketch at 480 and shows no size line.
        QTest::newRow("S both") << s << ""
                                << "BOTH"
                                << "B" << 480.0 << QVector<int>{102} << ""
                                << "Data/AB0042_Ann_Lee.Vec" << white;
        // With no selection, the side comes from CurrentFoot. Size 4 is 234 mm, so the scale is
        // 234 x 3 / 480 = 1.4625.
        QTest::newRow("R right by default from the current foot") << r << "Right"
                                                                  << ""
                                                                  << "R" << 1.4625 << QVector<int>{102} << "Size: 4"
                                                                  << "Data/Lee_Ann_R.Vec" << white;
        // On the Rigid pane a LEFT selection gets the job-named file with an R_ prefix, while the
        // right-foot row above uses the scan's name.
        QTest::newRow("R left, job name") << r << ""
                                          << "LEFT"
                                          << "L" << 1.6875 << QVector<int>{102} << "Size: 9"
                                          << "Data/R_AB0042_Ann_Lee.Vec" << white;
    }

    void eachVariantPlacesItsPhoto()
    {
        QFETCH(int, kind);
        QFETCH(QString, currentFoot);
        QFETCH(QString, selection);
        QFETCH(QString, image);
        QFETCH(double, rasterScale);
        QFETCH(QVector<int>, commands);
        QFETCH(QString, sizeLine);
        QFETCH(QString, drawingFile);
        QFETCH(QColor, background);
        ScriptRecord &job = currentJob();
        job.CurrentFoot = currentFoot;
        job.GraphicSelection = selection;
        RecordingHost host{DrawingHostKind(kind)};
        SetUpHooks hooks;
        int sketchRuns = 0;
        // The hook answers per side, so each Graphic row shows which side's size was asked for.
        hooks.mainWindowFootSize = [](Side side) {
            return side == Side::Left ? QStringLiteral("9") : QStringLiteral("9.5");
        };
        hooks.jobSketch = [&] { ++sketchRuns; };

        QCOMPARE(setUpDrawing(host, hooks), SetUpEnd::Finished);

        // L and R pick the foot photos; any other letter means the sketch.
        const QString photoPath = image == QLatin1String("L")   ? leftPhoto
                                  : image == QLatin1String("R") ? rightPhoto
                                                                : sketch;
        const Drawing &d = host.model;
        QCOMPARE(host.commands, commands);
        QCOMPARE(d.background(), background);
        QCOMPARE(host.size, sizeLine);
        QCOMPARE(drawingState().DrawingFile, home->path(drawingFile));
        // The layers appear in this order on every host kind.
        QCOMPARE(layerNames(d), (QStringList{"0", "Image", "Insole", "Client", "Scale"}));
        QCOMPARE(d.layer(d.currentLayer())->name, QStringLiteral("Client"));
        QVERIFY(d.layer(d.layerId(QStringLiteral("Image")))->locked);
        // Image comes first in the drawing order, under everything else, and Scale comes last.
        QCOMPARE(d.drawingOrder().first(), d.layerId(QStringLiteral("Image")));
        QCOMPARE(d.drawingOrder().last(), d.layerId(QStringLiteral("Scale")));

        // The photo is this host's own, and still the job's current image.
        QVERIFY(host.rasterEntity > 0);
        QCOMPARE(d.rasterScale(host.rasterEntity), rasterScale);
        QCOMPARE(d.entity(host.rasterEntity)->anchor(), QPointF(0, 0));
        QCOMPARE(d.entity(host.rasterEntity)->layer, d.layerId(QStringLiteral("Image")));
        QCOMPARE(host.imageFile, photoPath);
        QCOMPARE(job.CurrentImageFile, photoPath);

        // The default text height is a twentieth of the photo's height.
        const double photoHeight = d.rasterPixelSize(host.rasterEntity).height() / rasterScale;
        QVERIFY(qFuzzyCompare(d.defaultTextHeight(), photoHeight * 0.05));
        QCOMPARE(drawingState().DrawingTop - drawingState().DrawingBottom, photoHeight);

        // The Graphic Screen differs from the panes in caption, message, sketch hook and layer
        // flag.
        const bool graphic = DrawingHostKind(kind) == DrawingHostKind::Graphic;
        QCOMPARE(host.caption,
                 graphic ? QStringLiteral("Graphic Screen: ") + currentFoot + QStringLiteral(" Foot") : QString());
        QCOMPARE(host.message, graphic ? QString() : QStringLiteral("Ready"));
        QCOMPARE(sketchRuns, graphic ? 0 : 1);
        // DrawingLayersFlag is set only by the panes; the Graphic Screen leaves it false.
        QCOMPARE(job.DrawingLayersFlag, !graphic);
        if (!graphic)
            QCOMPARE(job.GraphicSelection, selection.isEmpty() ? currentFoot.toUpper() : selection);
    }

    void lengthsFollowTheSizeAndThePaneScaleFollowsTheChart()
    {
        // A chart whose size 9 is 250 mm: the pane places the photo at 1.5625.
        ScriptRecord &job = currentJob();
        // Index 8 of the chart is set to size 9 at 250 mm, giving 250 x 3 / 480 = 1.5625, and a
        // foot length 25 mm shorter: 225.
        job.SizeChartSizes[8] = 9;
        job.SizeChartLengths[8] = 250;
        job.GraphicSelection = QStringLiteral("LEFT");
        RecordingHost host(DrawingHostKind::Soft);
        setUpDrawing(host);
        QCOMPARE(host.model.rasterScale(host.rasterEntity), 1.5625);
        QCOMPARE(job.TemplateLengthL, 250.0);
        QCOMPARE(job.FootLengthL, 225.0);

        // The Graphic Screen takes the main window's size and stores it.
        job.CurrentFoot = QStringLiteral("Right");
        RecordingHost screen(DrawingHostKind::Graphic);
        SetUpHooks hooks;
        // The hook's size 9 is written back into FootSizeR, and it drives the right-foot lengths.
        hooks.mainWindowFootSize = [](Side) { return QStringLiteral("9"); };
        setUpDrawing(screen, hooks);
        QCOMPARE(job.FootSizeR, QStringLiteral("9"));
        QCOMPARE(job.TemplateLengthR, 250.0);
        QCOMPARE(job.FootLengthR, 225.0);
        QCOMPARE(screen.size, QStringLiteral("Size: 9"));
    }

    void aFailedImageTestKeepsTheDrawing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("rightImage");
        QTest::addColumn<bool>("kept");
        const int s = int(DrawingHostKind::Soft), r = int(DrawingHostKind::Rigid);
        // "None" matches in any case and counts as a failed image test on both panes.
        QTest::newRow("soft, None") << s << "None" << true;
        QTest::newRow("soft, none in lower case") << s << "none" << true;
        QTest::newRow("rigid, None") << r << "None" << true;
        // The Rigid pane also fails the test when the file does not exist.
        QTest::newRow("rigid, missing file") << r << "Data/Gone.Jpg" << true;
        // The soft pane tests only for "None": the drawing is cleared and
        // a file that is not there places nothing.
        QTest::newRow("soft, missing file") << s << "Data/Gone.Jpg" << false;
    }

    void aFailedImageTestKeepsTheDrawing()
    {
        QFETCH(int, kind);
        QFETCH(QString, rightImage);
        QFETCH(bool, kept);
        ScriptRecord &job = currentJob();
        job.GraphicSelection = QStringLiteral("RIGHT");
        // A value with a slash names a file under the home; others are used as they are.
        job.RightGraphicFile = rightImage.contains(u'/') ? home->path(rightImage) : rightImage;
        job.FootSizeR = QStringLiteral("10");
        RecordingHost host{DrawingHostKind(kind)};
        // A circle and a text height of 3 mark the drawing, so the checks can tell whether it was
        // kept.
        host.model.addCircle({5, 5}, 2);
        host.model.setDefaultTextHeight(3);
        job.CurrentImageFile = QStringLiteral("earlier.Jpg");

        const SetUpEnd end = setUpDrawing(host);

        // The lengths are recomputed before the test, whatever its outcome.
        QCOMPARE(job.TemplateLengthR, 278.0);
        // Size 10 is 278 mm on the chart, and the foot length is 25 less: 253.
        QCOMPARE(job.FootLengthR, 253.0);
        QCOMPARE(host.size, QStringLiteral("Size: 10"));
        QCOMPARE(host.message, QStringLiteral("Ready"));
        // A failed test stops early: the circle stays, no zoom command is sent, and the text
        // height and current image are untouched. The soft pane with a missing file instead clears
        // the drawing, places no photo and still records the path as the current image.
        if (kept) {
            QCOMPARE(end, SetUpEnd::ImageTestFailed);
            QCOMPARE(host.model.count(), 1);
            QVERIFY(host.commands.isEmpty()); // no zoom
            QCOMPARE(host.model.defaultTextHeight(), 3.0);
            QCOMPARE(job.CurrentImageFile, QStringLiteral("earlier.Jpg"));
        } else {
            QCOMPARE(end, SetUpEnd::Finished);
            QCOMPARE(host.model.count(), 0);
            QCOMPARE(host.rasterEntity, 0);
            QCOMPARE(job.CurrentImageFile, job.RightGraphicFile);
            QCOMPARE(host.commands, QVector<int>{102});
        }
    }

    void noSideLeavesTheDrawingAndFinishes()
    {
        RecordingHost host(DrawingHostKind::Soft);
        host.model.addLine({0, 0}, {0, 100});
        setUpDrawing(host);
        QCOMPARE(host.model.count(), 1);
        QCOMPARE(host.rasterEntity, 0);
        QCOMPARE(host.commands, QVector<int>{102});
        // 5.0 equals a twentieth of the 100-unit height of the kept line.
        QCOMPARE(host.model.defaultTextHeight(), 5.0);
        // With neither CurrentFoot nor a selection set, the selection stays empty.
        QVERIFY(currentJob().GraphicSelection.isEmpty());

        // An empty drawing keeps the text height it had.
        RecordingHost empty(DrawingHostKind::Graphic);
        empty.model.setDefaultTextHeight(4);
        setUpDrawing(empty);
        QCOMPARE(empty.model.defaultTextHeight(), 4.0);
        // The empty CurrentFoot leaves two spaces in the caption.
        QCOMPARE(empty.caption, QStringLiteral("Graphic Screen:  Foot"));
        // With no side to name it, the drawing file falls back to Default.Vec.
        QCOMPARE(drawingState().DrawingFile, QStringLiteral("Default.Vec"));
    }

    void fiveSetUpsDoubleTheDimensionSizesEachTime()
    {
        currentJob().GraphicSelection = QStringLiteral("LEFT");
        RecordingHost host(DrawingHostKind::Soft);
        // Each run doubles the Standard dimension sizes, so five runs give 2^5 = 32 times the
        // defaults.
        for (int run = 0; run < 5; ++run)
            setUpDrawing(host);
        const Drawing &d = host.model;
        const cad::DimStyle *dim = d.dimStyle(d.dimStyleId(QStringLiteral("Standard")));
        for (int i = 0; i < cad::kDimSizeCount; ++i)
            QCOMPARE(dim->sizes[i], cad::kDefaultDimSizes[i] * 32);
        const cad::TextStyle *text = d.textStyle(d.textStyleId(QStringLiteral("Standard")));
        // The text style size does not compound; it stays 0.05 after five runs.
        QCOMPARE(text->size, 0.05);
        QCOMPARE(text->fontFile, QStringLiteral("Simplex.Vcf"));
        // Never a layer twice, and only the last photo is left.
        QCOMPARE(layerNames(d), (QStringList{"0", "Image", "Insole", "Client", "Scale"}));
        // Each run replaces the earlier photo, so one entity is left.
        QCOMPARE(d.count(), 1);

        // Set_Text_Scale multiplies the base size: 0.05 x 3 = 0.15.
        Set_Text_Scale(host, QStringLiteral("Standard"), 3);
        QCOMPARE(text->size, 0.15);
    }

    void everyDrawingGetsItsFourLayersWhateverTheFlag()
    {
        // The soft pane ran first and set the flag; the rigid pane's drawing
        // has no layers yet and must not order layers it lacks.
        currentJob().GraphicSelection = QStringLiteral("LEFT");
        RecordingHost soft(DrawingHostKind::Soft);
        setUpDrawing(soft);
        QVERIFY(currentJob().DrawingLayersFlag);
        RecordingHost rigid(DrawingHostKind::Rigid);
        // The flag is already true here, yet the rigid drawing still gets its layers.
        setUpDrawing(rigid);
        QCOMPARE(layerNames(rigid.model), (QStringList{"0", "Image", "Insole", "Client", "Scale"}));
        QCOMPARE(rigid.model.layer(rigid.model.currentLayer())->name, QStringLiteral("Client"));
        // ScaleLayer holds the Scale layer id of the host set up last.
        QCOMPARE(drawingState().ScaleLayer, rigid.model.layerId(QStringLiteral("Scale")));
        // "Client" is 7 on the Graphic Screen, 1 on the panes.
        RecordingHost screen(DrawingHostKind::Graphic);
        setUpDrawing(screen);
        QCOMPARE(screen.model.layer(screen.model.layerId(QStringLiteral("Client")))->colour, 7);
        QCOMPARE(rigid.model.layer(rigid.model.layerId(QStringLiteral("Client")))->colour, 1);
        // Scale has colour 4 on the panes.
        QCOMPARE(rigid.model.layer(rigid.model.layerId(QStringLiteral("Scale")))->colour, 4);
    }

    void eachHostKeepsItsOwnPhoto()
    {
        ScriptRecord &job = currentJob();
        job.GraphicSelection = QStringLiteral("LEFT");
        RecordingHost soft(DrawingHostKind::Soft);
        setUpDrawing(soft);
        job.CurrentFoot = QStringLiteral("Right");
        RecordingHost screen(DrawingHostKind::Graphic);
        setUpDrawing(screen);
        // CurrentImageFile follows the last set-up, while each host keeps the path and pixel size
        // of its own photo: 640x480 on the left, 480x640 on the right.
        QCOMPARE(job.CurrentImageFile, rightPhoto);
        QCOMPARE(soft.imageFile, leftPhoto);
        QCOMPARE(soft.model.rasterPixelSize(soft.rasterEntity), QSize(640, 480));
        QCOMPARE(screen.imageFile, rightPhoto);
        QCOMPARE(screen.model.rasterPixelSize(screen.rasterEntity), QSize(480, 640));
    }

    void anUnreadablePhotoIsReportedAfterTheSetUpFinished()
    {
        home->write(QStringLiteral("Data/Broken.Jpg"), "not a picture");
        currentJob().LeftGraphicFile = home->path(QStringLiteral("Data/Broken.Jpg"));
        currentJob().GraphicSelection = QStringLiteral("LEFT");
        RecordingHost host(DrawingHostKind::Soft);
        // The error comes only after the set-up has finished: the zoom command was sent and Client
        // is current, but no photo was placed.
        QVERIFY_THROWS_EXCEPTION(SolvaneError, setUpDrawing(host));
        QCOMPARE(host.rasterEntity, 0);
        QCOMPARE(host.commands, QVector<int>{102});
        QCOMPARE(host.model.layer(host.model.currentLayer())->name, QStringLiteral("Client"));
    }

    void drawingFileNamesOfScans_data()
    {
        QTest::addColumn<QString>("scan");
        QTest::addColumn<QString>("vec");
        // The scan's suffix is replaced with .Vec, and folders written with backslashes are kept.
        QTest::newRow("wrl") << "C:\\3DEriruvu\\Data\\Surname_First_L.Wrl"
                             << "C:\\3DEriruvu\\Data\\Surname_First_L.Vec";
        QTest::newRow("obj") << "/home/a/Data/Lee_Ann_R.obj"
                             << "/home/a/Data/Lee_Ann_R.Vec";
        // A name without a suffix gets .Vec appended.
        QTest::newRow("no suffix") << "/home/a/Data/Scan"
                                   << "/home/a/Data/Scan.Vec";
        // A dot in a folder name is not taken for a suffix.
        QTest::newRow("dot in folder only") << "/home/a.b/Scan"
                                            << "/home/a.b/Scan.Vec";
        // "None" and an empty name give no drawing file.
        QTest::newRow("absent") << "None"
                                << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("short") << "ab"
                               << "ab.Vec";
    }

    void drawingFileNamesOfScans()
    {
        QFETCH(QString, scan);
        QFETCH(QString, vec);
        QCOMPARE(drawingFileForScan(scan), vec);
    }

    void insertFootBlockLoadsTheFileOrSaysWhy()
    {
        RecordingHost host(DrawingHostKind::Graphic);
        QDir().mkpath(home->path(QStringLiteral("Blocks")));
        Drawing block;
        block.addLine({0, 0}, {0, 1});
        cad::writeVecFile(block, home->path(QStringLiteral("Blocks/Bar.Vec")));

        // The insert's anchor is (3, 4) and its scale 250, so the block's line from y 0 to 1
        // reaches 4 + 250 = 254. No redraw is requested.
        const cad::Handle h = Insert_Foot_Block(host, home->path(QStringLiteral("Blocks/Bar.Vec")), 3, 4, 0, 250);
        const cad::Entity *insert = host.model.entity(h);
        QCOMPARE(insert->anchor(), QPointF(3, 4));
        QCOMPARE(insert->scale, 250.0);
        QCOMPARE(host.model.extents().bottom(), 254.0);
        QCOMPARE(host.redraws, 0);

        const QString missing = home->path(QStringLiteral("Blocks/Left_Unit.Vec"));
        // A missing block throws an error that names its path and inserts nothing, so the count
        // stays at 1.
        try {
            Insert_Foot_Block(host, missing, 0, 0, 0, 1);
            QFAIL("a missing block was inserted");
        } catch (const SolvaneError &e) {
            QVERIFY(e.description().contains(missing));
        }
        QCOMPARE(host.model.count(), 1);
    }

    void pickPointerAndMeasureLines()
    {
        RecordingHost host(DrawingHostKind::Soft);
        DrawingState &state = drawingState();
        // Clearing PickFlag makes the next pick store its point.
        state.PickFlag = false;
        // The first pick stores its point and sets PickFlag. The second only updates the shown
        // coordinates, so PickX and PickY keep 12.345 and -0.005.
        onDrawingPick(host, 12.345, -0.005);
        onDrawingPick(host, 99, 98);
        QVERIFY(state.PickFlag);
        QCOMPARE(state.PickX, 12.345);
        QCOMPARE(state.PickY, -0.005);
        QCOMPARE(host.x, QStringLiteral("99.00"));
        QCOMPARE(host.y, QStringLiteral("98.00"));
        // The log gives two decimals: 12.345 shows as "12.35" and -0.005 as "-0.01".
        QCOMPARE(host.log.mid(0, 2), (QStringList{"x 12.35", "y -0.01"}));
        // A pointer move updates the shown x to "1.01" and leaves the stored pick alone.
        onDrawingPointer(host, 1.005, 2);
        QCOMPARE(host.x, QStringLiteral("1.01"));
        QCOMPARE(state.PickX, 12.345);
        // The arguments are the total, then the length, each shown to one decimal: 45.27 becomes
        // 45.3 and 120 becomes 120.0.
        onDrawingMeasure(host, 120, 45.27);
        QCOMPARE(host.message, QStringLiteral("Length: 45.3   Total: 120.0"));
    }
};

QTEST_GUILESS_MAIN(TestDrawingSetUp)
#include "tst_drawingsetup.moc"
