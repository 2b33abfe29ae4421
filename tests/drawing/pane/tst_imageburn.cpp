/*
 * Tests the burn that writes a drawing into the photo under it. Each test gets a fresh PaneFixture
 * from init. Hosts are either RecordingHost objects, which log commands and messages, or the real
 * Graphic Screen and insole panes. Every burn is checked three ways: which file's bytes changed,
 * the picture's size and a red line across its middle, and which foot reload the fake shell saw.
 * cleanup clears the Graphic Screen save setting before it drops the fixture.
 */
#include "drawingpanetab.h"
#include "drawingstate.h"
#include "errors.h"
#include "graphicform.h"
#include "imageburn.h"
#include "imagefile.h"
#include "insolepane.h"
#include "panetestsupport.h"
#include "paths.h"
#include "photocache.h"
#include "recordinghost.h"
#include "savefile.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "sizechart.h"
#include "testdisk.h"
#include "testhome.h"
#include "windowregistry.h"

#include <QAction>
#include <QImageReader>
#include <QLabel>
#include <QtTest>

#include <memory>

namespace {

// The left photo's size. The other two photos are 300x400 and 200x150, so a read-back size shows
// which of the three files was written.
constexpr QSize kPhoto(400, 300);

// How much redder than green the burnt image is along its middle row, where
// the test draws a red line: a line burnt in shows, a plain photo does not.
int redLineStrength(const QString &path)
{
    // Only the centre column is sampled, over the seven rows from height/2-3 to height/2+3. This
    // allows for the line being a few pixels off the exact middle. The plain grey photo has red
    // equal to green, so it scores 0 there. The tests ask for more than 60.
    const QImage image = loadImageFile(path);
    int best = 0;
    for (int y = image.height() / 2 - 3; y <= image.height() / 2 + 3; ++y) {
        const QColor c = image.pixelColor(image.width() / 2, y);
        best = std::max(best, c.red() - c.green());
    }
    return best;
}

} // namespace

// Burning a drawing into its photo: the one routine, its texts and
// failures on a recording host, then the four places that offer it.
class TestImageBurn : public QObject
{
    Q_OBJECT

    std::unique_ptr<PaneFixture> fx;
    // The three photo paths written in init and also stored in the job.
    QString leftPhoto, rightPhoto, sketch;

    // A red line across the middle of the host's photo.
    static void drawAcross(DrawingHost &host)
    {
        // Drawing units are photo pixels divided by the raster scale. So the line spans the
        // photo's full width at half its height. For example, with a 400x300 photo at scale
        // 1.5625, it runs from (0, 96) to (256, 96).
        cad::Drawing &d = host.drawing();
        const double s = d.rasterScale(host.rasterEntity);
        const QSize size = d.rasterPixelSize(host.rasterEntity);
        const cad::Handle line = d.addLine({0, size.height() / s / 2}, {size.width() / s, size.height() / s / 2});
        d.modify(line)->colour = 1;
    }

private slots:
    // Both feet are size 9. The right photo is portrait and the sketch smaller, so the three
    // images never share a size.
    void init()
    {
        fx = std::make_unique<PaneFixture>();
        ScriptRecord &job = currentJob();
        job.FootSizeL = job.FootSizeR = QStringLiteral("9");
        leftPhoto = job.LeftGraphicFile = fx->photo(QStringLiteral("Lee_L.Jpg"), kPhoto);
        rightPhoto = job.RightGraphicFile = fx->photo(QStringLiteral("Lee_R.Jpg"), {300, 400});
        sketch = job.JobImageFile = fx->photo(QStringLiteral("AB0041_Ann_Lee.Jpg"), {200, 150});
    }
    // The save setting made by installGraphicScreenBurn is emptied before the fixture goes, so it
    // is not carried into the next test.
    void cleanup()
    {
        setGraphicScreenSave({});
        fx.reset();
    }

    void burnWritesTheWholePhotoAndSaysSo()
    {
        RecordingHost host(DrawingHostKind::Soft);
        // A scale of the form length*3/480, the way the pane scales a one-side photo. Here it
        // works out as 250*3/480 = 1.5625.
        const double s = 250.0 * 3 / 480;
        host.rasterEntity = host.model.addRaster(leftPhoto, {0, 0}, s);
        host.imageFile = leftPhoto;
        drawAcross(host);
        // A leftover temporary file from an earlier burn. The burn must overwrite it and remove
        // it, as the last check shows.
        fx->home.write(QStringLiteral("TempImage.Bmp"), "left by an interrupted burn");

        // A left-side save, so the only reload expected afterwards is Load_Left_Foot.
        QVERIFY(burnIntoImage(host, {true, Side::Left}));
        QCOMPARE(host.log, (QStringList{"command 102", "message Rasterizing...", "message Converting...",
                                        "message Image Saved"}));
        QCOMPARE(fx->shell.calls, QStringList{"Load_Left_Foot"});
        QCOMPARE(QImageReader(leftPhoto).size(), kPhoto); // W x H, not one less
        QVERIFY(redLineStrength(leftPhoto) > 60);
        QVERIFY(!QFileInfo::exists(Paths::file(QStringLiteral("TempImage.Bmp"))));
    }

    // Nothing to burn into: only the fit, no text, nothing written or reloaded.
    void noImageNoBurn_data()
    {
        // Paths beginning with "Data/" are made absolute under the test home. "None" and the empty
        // string are passed as they are.
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("save");
        QTest::newRow("None") << "None" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("missing") << "Data/gone.Jpg" << true;
        // The photo exists here, but the request has save set to false. That alone must stop the
        // burn.
        QTest::newRow("pane without a side") << "Data/Lee_L.Jpg" << false;
    }
    void noImageNoBurn()
    {
        QFETCH(QString, image);
        QFETCH(bool, save);
        RecordingHost host(DrawingHostKind::Rigid);
        // The host is rigid and has no raster entity.
        host.imageFile = image.startsWith(QLatin1String("Data/")) ? fx->home.path(image) : image;
        const QByteArray before = fx->home.read(QStringLiteral("Data/Lee_L.Jpg"));
        QVERIFY(!burnIntoImage(host, {save, Side::Left}));
        QCOMPARE(host.log, QStringList{"command 102"});
        QVERIFY(fx->shell.calls.isEmpty());
        QCOMPARE(fx->home.read(QStringLiteral("Data/Lee_L.Jpg")), before);
        // "None" must not be taken as a file name and created in the home folder.
        QVERIFY(!QFileInfo::exists(fx->home.path(QStringLiteral("None"))));
    }

    // A failed read or write is raised: the image stays whole,
    // nothing is reloaded and "Image Saved" is not shown.
    void failuresAreReported_data()
    {
        // Each row sets up its target differently: a copied JPEG for .Xyz, the given bytes for the
        // damaged photo, or a directory made at the path.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("content"); // empty: a folder in its place
        QTest::newRow("a folder in its place") << "Data/Folder.Jpg" << QByteArray();
        QTest::newRow("damaged photo") << "Data/Damaged.Jpg" << QByteArray("not a picture");
        QTest::newRow("format it cannot write") << "Data/Photo.Xyz" << QByteArray();
    }
    void failuresAreReported()
    {
        QFETCH(QString, target);
        QFETCH(QByteArray, content);
        const QString path = fx->home.path(target);
        if (target.endsWith(QLatin1String(".Xyz")))
            QVERIFY(QFile::copy(leftPhoto, path)); // a JPEG under a name no writer knows
        else if (!content.isEmpty())
            fx->home.write(target, content);
        else if (!QFileInfo::exists(path))
            QVERIFY(QDir().mkpath(path));
        RecordingHost host(DrawingHostKind::Soft);
        host.imageFile = path;
        // The bytes are kept only when the target is a file. For a directory, the later check is
        // that it is still a directory.
        const QByteArray before = QFileInfo(path).isFile() ? fx->home.read(target) : QByteArray();
        QVERIFY_THROWS_EXCEPTION(SolvaneError, burnIntoImage(host, {true, Side::Left}));
        QVERIFY(!host.log.contains(QStringLiteral("message Image Saved")));
        QVERIFY(fx->shell.calls.isEmpty());
        if (QFileInfo(path).isFile())
            QCOMPARE(fx->home.read(target), before);
        else
            QVERIFY(QFileInfo(path).isDir());
    }

    // A disk that fills while the burn writes: the system's reason, once,
    // the photo whole, no foot reloaded, and the message line as it was
    // before (not "Converting...").
    void fullDiskTellsTheReasonAndPutsTheLineBack_data()
    {
        // Free space the test disk reports. Both 0 and 100 are far below what a 400x300 image
        // needs.
        QTest::addColumn<qint64>("room");
        QTest::newRow("nothing free") << qint64(0);
        QTest::newRow("a few bytes free") << qint64(100);
    }
    void fullDiskTellsTheReasonAndPutsTheLineBack()
    {
        QFETCH(qint64, room);
        RecordingHost host(DrawingHostKind::Graphic);
        // At scale 1.0 the drawing units equal the photo's pixels.
        host.rasterEntity = host.model.addRaster(leftPhoto, {0, 0}, 1.0);
        host.imageFile = leftPhoto;
        drawAcross(host);
        // The message line's text before the burn. The burn must put this text back when it fails.
        host.showMessage(QStringLiteral("Left Foot"));
        const QByteArray before = fx->home.read(QStringLiteral("Data/Lee_L.Jpg"));
        {
            // The disk limit lives only in this block, so it is gone before the photo is read back
            // below.
            TestDisk disk;
            disk.freeBytes = room;
            try {
                burnIntoImage(host, {true, Side::Left});
                QFAIL("a burn the disk could not hold was told as saved");
            } catch (const SolvaneError &e) {
                // The error names the photo's full path and then the system's text for "no space
                // left".
                QCOMPARE(e.description(), QStringLiteral("Cannot save the image ") + leftPhoto + QStringLiteral(": ")
                                              + diskErrorText(ENOSPC));
            }
        }
        QCOMPARE(host.message, QStringLiteral("Left Foot"));
        QVERIFY(!host.log.contains(QStringLiteral("message Image Saved")));
        QVERIFY(fx->shell.calls.isEmpty());
        QCOMPARE(fx->home.read(QStringLiteral("Data/Lee_L.Jpg")), before);
    }

    // The four places: which image is written and which foot's view reloads.
    // Each burn reloads the foot whose photo it wrote; the job sketch none.
    void routines_data()
    {
        // "graphic" is the Graphic Screen's Save menu. "S" is the pane's Save_Image and "palette"
        // is the pane's burnFromPalette.
        QTest::addColumn<QString>("routine"); // "graphic", "S", "palette"
        QTest::addColumn<bool>("soft");
        QTest::addColumn<QString>("selection"); // GraphicSelection, or the Graphic Screen's CurrentFoot
        QTest::addColumn<QString>("written"); // "left", "right", "sketch", "" none
        QTest::addColumn<QStringList>("reloads");
        // An empty list means no foot is reloaded.
        const QStringList left{"Load_Left_Foot"}, right{"Load_Right_Foot"}, none;
        // Graphic rows exist only with soft set. The other routines run on both pane kinds with
        // four selections each, making 2 + 2*2*4 = 18 rows.
        QTest::newRow("graphic Left") << "graphic" << true << "Left"
                                      << "left" << left;
        QTest::newRow("graphic Right") << "graphic" << true << "Right"
                                       << "right" << right;
        for (bool soft : {true, false}) {
            const char *kind = soft ? "soft" : "rigid";
            for (const char *routine : {"S", "palette"}) {
                QTest::addRow("%s %s LEFT", kind, routine) << routine << soft << "LEFT"
                                                           << "left" << left;
                QTest::addRow("%s %s RIGHT", kind, routine) << routine << soft << "RIGHT"
                                                            << "right" << right;
                QTest::addRow("%s %s BOTH", kind, routine) << routine << soft << "BOTH"
                                                           << "sketch" << none;
                QTest::addRow("%s %s none", kind, routine) << routine << soft << ""
                                                           << "" << none;
            }
        }
    }
    void routines()
    {
        QFETCH(QString, routine);
        QFETCH(bool, soft);
        QFETCH(QString, selection);
        QFETCH(QString, written);
        QFETCH(QStringList, reloads);
        // Original bytes of the left photo, right photo and sketch, in the same order as paths and
        // names.
        const QByteArray original[3] = {fx->home.read(QStringLiteral("Data/Lee_L.Jpg")),
                                        fx->home.read(QStringLiteral("Data/Lee_R.Jpg")),
                                        fx->home.read(QStringLiteral("Data/AB0041_Ann_Lee.Jpg"))};
        const QString paths[3] = {leftPhoto, rightPhoto, sketch};
        const QStringList names{"left", "right", "sketch"};
        QString message;

        if (routine == QLatin1String("graphic")) {
            installGraphicScreenBurn();
            registerGraphicScreen();
            // The Graphic Screen picks its photo from CurrentFoot at the moment it is loaded.
            currentJob().CurrentFoot = selection;
            auto *form = windowRegistry().get<GraphicForm>(QStringLiteral("GraphicForm"));
            drawAcross(*form);
            // The foot named later does not change which photo is written.
            currentJob().CurrentFoot =
                selection == QLatin1String("Left") ? QStringLiteral("Right") : QStringLiteral("Left");
            form->findChild<QAction *>(QStringLiteral("mnuSaveJPG"))->trigger();
            message = form->statusText(3);
        } else {
            QWidget page;
            // The tab is always built as the soft window. The pane's own kind comes from the row.
            const DrawingPaneTab tab = DrawingPaneTab::build(&page, {DrawingPaneTab::Window::Soft, "Vecad1", "Label"});
            InsolePane &pane = InsolePane::inTab(tab, soft ? DrawingHostKind::Soft : DrawingHostKind::Rigid);
            currentJob().CurrentFoot = QStringLiteral("Right"); // the palette does not go by it
            currentJob().GraphicSelection = selection;
            // With no selection and no foot there is no side, so no photo is placed and nothing is
            // burnt.
            if (selection.isEmpty())
                currentJob().CurrentFoot.clear();
            pane.Load_Vec_File();
            // A line is drawn only when a photo was placed. For BOTH that photo is the job sketch.
            if (pane.rasterEntity)
                drawAcross(pane);
            if (routine == QLatin1String("S"))
                pane.Save_Image();
            else
                pane.burnFromPalette();
            message = tab.paneMessage->text();
        }
        for (int i = 0; i < 3; ++i) {
            // Turns the absolute path back into a home-relative one. For example, with root "/h",
            // "/h/Data/Lee_L.Jpg" becomes "Data/Lee_L.Jpg". Exactly the named file may differ from
            // its original bytes; for an empty "written", none may.
            const bool changed = fx->home.read(paths[i].mid(fx->home.root().size() + 1)) != original[i];
            QCOMPARE(changed, names[i] == written);
        }
        if (!written.isEmpty()) {
            const QString path = paths[names.indexOf(written)];
            const QSize sizes[3] = {kPhoto, {300, 400}, {200, 150}};
            // The burn must keep the written image at its own size, whichever of the three it is.
            QCOMPARE(QImageReader(path).size(), sizes[names.indexOf(written)]);
            QVERIFY(redLineStrength(path) > 60);
        }
        QCOMPARE(fx->shell.calls, reloads);
        // "Image Saved" appears on the message line exactly when some file was written.
        QCOMPARE(message == QLatin1String("Image Saved"), !written.isEmpty());
    }

    // "Files", "Close" on the Graphic Screen with a drawing changed since it
    // loaded asks "Save the drawing?": Yes burns it in as "Save" does, No
    // lets it go, Cancel keeps the window with its drawing. Unchanged, or
    // saved since, it closes without a question; so does an unload by the
    // program (shut-down).
    void closeAsksAboutAChangedDrawing_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<bool>("savedFirst");
        // Stored as an int because the data column holds the answer queued for the scripted
        // prompter.
        QTest::addColumn<int>("answer"); // Prompter::Answer
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("written");
        using A = Prompter::Answer;
        // The last row closes through windowRegistry().unload instead of the Quit menu.
        QTest::newRow("Yes saves") << true << true << false << int(A::Yes) << true << true << true;
        QTest::newRow("No discards") << true << true << false << int(A::No) << true << true << false;
        QTest::newRow("Cancel keeps the window") << true << true << false << int(A::Cancel) << true << false << false;
        QTest::newRow("unchanged") << true << false << false << int(A::Cancel) << false << true << false;
        // Here the file was written by the earlier Save. No question is asked, so the queued
        // Cancel is never used.
        QTest::newRow("saved since") << true << true << true << int(A::Cancel) << false << true << true;
        QTest::newRow("unloaded by the program") << false << true << false << int(A::Cancel) << false << true << false;
    }
    void closeAsksAboutAChangedDrawing()
    {
        QFETCH(bool, byMenu);
        QFETCH(bool, drawn);
        QFETCH(bool, savedFirst);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        QFETCH(bool, written);
        installGraphicScreenBurn();
        registerGraphicScreen();
        currentJob().CurrentFoot = QStringLiteral("Left");
        auto *form = windowRegistry().get<GraphicForm>(QStringLiteral("GraphicForm"));
        const QByteArray original = fx->home.read(QStringLiteral("Data/Lee_L.Jpg"));
        if (drawn)
            drawAcross(*form);
        if (savedFirst)
            form->findChild<QAction *>(QStringLiteral("mnuSaveJPG"))->trigger();
        // Any calls from the first Save are dropped, so only the close question is counted. The
        // answer is queued before the close is triggered.
        fx->prompter->calls.clear();
        fx->prompter->answers << Prompter::Answer(answer);

        if (byMenu)
            form->findChild<QAction *>(QStringLiteral("mnuQuit"))->trigger();
        else
            windowRegistry().unload(QStringLiteral("GraphicForm"));
        // Deferred deletions are run, so a window closed with deleteLater is gone before isLoaded
        // is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        if (asked) {
            QCOMPARE(fx->prompter->messages(), QStringList{"Save the drawing?"});
            QCOMPARE(fx->prompter->calls.first().buttons, Prompter::Buttons::YesNoCancel);
        } else {
            QCOMPARE(fx->prompter->messages(), QStringList{});
        }
        QCOMPARE(!windowRegistry().isLoaded(QStringLiteral("GraphicForm")), closed);
        QCOMPARE(fx->home.read(QStringLiteral("Data/Lee_L.Jpg")) != original, written);
        if (written)
            QVERIFY(redLineStrength(leftPhoto) > 60);
        if (!closed)
            QCOMPARE(form->drawing().count(), 2); // the photo and the line
    }
};

QTEST_MAIN(TestImageBurn)
#include "tst_imageburn.moc"
