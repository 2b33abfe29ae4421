/*
 * Tests the insole pane on its own, placed in a tab built by DrawingPaneTab::build. init creates a
 * fresh PaneFixture and a named job whose scan, size and name fields feed the derived file names.
 * paneOf replaces the tab page and returns the pane inside it for the asked kind. Most tests then
 * call Load_Vec_File and check the status labels, job fields, drawing layers and placed raster.
 * Separate tests cover the job sketch made by paneJobSketch, view signals shown on the labels, the
 * pane's style procedures, the "VecOption" window and the photo cache.
 */
#include "drawingpanetab.h"
#include "drawingsetup.h"
#include "drawingstate.h"
#include "drawingview.h"
#include "imagefile.h"
#include "insolepane.h"
#include "insolepanes.h"
#include "panetestsupport.h"
#include "photocache.h"
#include "savefile.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "sizechart.h"
#include "testdisk.h"
#include "testhome.h"
#include "windowregistry.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

// The insole pane on its own, in a bare "Graphics" tab: what one rebuild
// does for every foot, side, photo and kind.
class TestInsolePane : public QObject
{
    Q_OBJECT

    std::unique_ptr<PaneFixture> fx;
    // Owns the page widget. Resetting it destroys the pane inside; the photo-cache test shows this
    // empties panePhotoCache.
    std::unique_ptr<QWidget> tabPage;
    DrawingPaneTab tab;

    // As the tests use them: labels 0 and 1 show pointer x and y, 2 shows the message and 3 shows
    // the size.
    QString label(int index) const { return tab.statusLabels[std::size_t(index)]->text(); }

    // Making a new page destroys any earlier one, so each call gives a fresh pane. Soft panes use
    // the "Vecad1" and "Label" names; rigid ones use "Vecad2" and "rLabel".
    InsolePane &paneOf(DrawingHostKind kind)
    {
        tabPage = std::make_unique<QWidget>();
        tab = DrawingPaneTab::build(
            tabPage.get(),
            {kind == DrawingHostKind::Soft ? DrawingPaneTab::Window::Soft : DrawingPaneTab::Window::Rigid,
             kind == DrawingHostKind::Soft ? "Vecad1" : "Vecad2", kind == DrawingHostKind::Soft ? "Label" : "rLabel"});
        return InsolePane::inTab(tab, kind);
    }

private slots:
    // These fields give "AB0041_Ann_Lee" for the job's drawing and sketch names, and
    // "Lee_Ann_L"/"Lee_Ann_R" for per-foot drawings. The sizes 9 and 7 differ, so the size label
    // shows which side was taken.
    void init()
    {
        fx = std::make_unique<PaneFixture>();
        ScriptRecord &job = currentJob();
        job.JobNumber = QStringLiteral("AB0041");
        job.ClientFirstName = QStringLiteral("Ann");
        job.ClientSurname = QStringLiteral("Lee");
        job.LeftScanFile = fx->home.path(QStringLiteral("Data/Lee_Ann_L.Wrl"));
        job.RightScanFile = fx->home.path(QStringLiteral("Data/Lee_Ann_R.Wrl"));
        job.FootSizeL = QStringLiteral("9");
        job.FootSizeR = QStringLiteral("7");
    }
    void cleanup()
    {
        tabPage.reset();
        fx.reset();
    }

    void rebuild_data()
    {
        QTest::addColumn<bool>("soft");
        QTest::addColumn<QString>("foot");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("image"); // "None", "missing", "present"
        // 2 kinds × 3 feet × 4 selections × 3 images gives 72 rows.
        for (bool soft : {true, false})
            for (const char *foot : {"Left", "Right", ""})
                for (const char *selection : {"LEFT", "RIGHT", "BOTH", ""})
                    for (const char *image : {"None", "missing", "present"})
                        QTest::addRow("%s foot=%s sel=%s %s", soft ? "soft" : "rigid", foot, selection, image)
                            << soft << QString::fromLatin1(foot) << QString::fromLatin1(selection)
                            << QString::fromLatin1(image);
    }
    void rebuild()
    {
        QFETCH(bool, soft);
        QFETCH(QString, foot);
        QFETCH(QString, selection);
        QFETCH(QString, image);
        ScriptRecord &job = currentJob();
        // The same path goes into all three image fields, so whichever side is chosen finds the
        // same photo, missing file or "None".
        const QString path = image == QLatin1String("None")      ? QStringLiteral("None")
                             : image == QLatin1String("missing") ? fx->home.path(QStringLiteral("Data/gone.Jpg"))
                                                                 : fx->photo(QStringLiteral("photo.Jpg"), {48, 36});
        job.LeftGraphicFile = job.RightGraphicFile = job.JobImageFile = path;

        // A first rebuild without a side puts the layers in; then something drawn.
        InsolePane &pane = paneOf(soft ? DrawingHostKind::Soft : DrawingHostKind::Rigid);
        // The first rebuild has no side; it sets up the layers. The line drawn next shows whether
        // the second rebuild cleared the drawing.
        job.CurrentFoot.clear();
        pane.Load_Vec_File();
        const cad::Handle drawn = pane.drawing().addLine({1, 1}, {5, 5});
        job.CurrentFoot = foot;
        job.GraphicSelection = selection;
        // -1 marks each length as not computed, so the later checks see which side's length was
        // recomputed.
        job.TemplateLengthL = job.TemplateLengthR = -1;
        pane.Load_Vec_File();

        // A selection wins over the foot; otherwise the foot gives the side. For example, foot
        // "Right" with no selection gives "RIGHT", and no foot with no selection gives no side.
        // The rebuild must write this side back into GraphicSelection.
        QString side = selection;
        if (side.isEmpty())
            side = foot == QLatin1String("Left")    ? QStringLiteral("LEFT")
                   : foot == QLatin1String("Right") ? QStringLiteral("RIGHT")
                                                    : QString();
        QCOMPARE(job.GraphicSelection, side);
        // The drawing file follows the foot, not the selection. With no foot it is the job's name,
        // with "R_" in front for rigid. For example, no foot with "LEFT" on a soft pane gives
        // AB0041_Ann_Lee.Vec.
        const QString jobVec = QStringLiteral("%1AB0041_Ann_Lee.Vec").arg(soft ? "" : "R_");
        const QString vec = foot == QLatin1String("Left")    ? QStringLiteral("Lee_Ann_L.Vec")
                            : foot == QLatin1String("Right") ? QStringLiteral("Lee_Ann_R.Vec")
                                                             : jobVec;
        QCOMPARE(drawingState().DrawingFile, fx->home.path(QStringLiteral("Data/") + vec));

        // The lines: pointer lines empty, "Ready", the size of the side shown.
        const QString size = side == QLatin1String("LEFT")    ? QStringLiteral("Size: 9")
                             : side == QLatin1String("RIGHT") ? QStringLiteral("Size: 7")
                                                              : QString();
        QCOMPARE(label(0), QString());
        QCOMPARE(label(1), QString());
        QCOMPARE(label(2), QStringLiteral("Ready"));
        QCOMPARE(label(3), size);
        // The lengths of the side are recomputed, photo or not.
        QCOMPARE(job.TemplateLengthL, side == QLatin1String("LEFT") ? Get_Template_Length(job, 9) : -1.0);
        QCOMPARE(job.TemplateLengthR, side == QLatin1String("RIGHT") ? Get_Template_Length(job, 7) : -1.0);

        // The image test: soft stops at "None", rigid also at a missing file;
        // a failed test keeps the drawing as it was.
        const bool passes =
            !side.isEmpty() && image != QLatin1String("None") && (soft || image == QLatin1String("present"));
        QCOMPARE(pane.drawing().entity(drawn) != nullptr, !passes);
        const bool placed = passes && image == QLatin1String("present");
        QCOMPARE(pane.rasterEntity != 0, placed);
        if (placed) {
            // BOTH places the sketch at scale 480. One side places its photo at the template
            // length*3/480.
            const double scale = side == QLatin1String("BOTH")   ? 480.0
                                 : side == QLatin1String("LEFT") ? job.TemplateLengthL * 3 / 480
                                                                 : job.TemplateLengthR * 3 / 480;
            QCOMPARE(pane.drawing().rasterScale(pane.rasterEntity), scale);
            QCOMPARE(pane.imageFile, path);
            QCOMPARE(pane.imageFoot(), side == QLatin1String("LEFT")    ? QStringLiteral("Left")
                                       : side == QLatin1String("RIGHT") ? QStringLiteral("Right")
                                                                        : QString());
        }
        // Exactly these five layers, in this order, after two rebuilds, with "Client" left
        // current.
        QCOMPARE(layerNames(pane.drawing()), (QStringList{"0", "Image", "Insole", "Client", "Scale"}));
        QCOMPARE(pane.drawing().layer(pane.drawing().currentLayer())->name, QStringLiteral("Client"));
    }

    // A scan path too short for a suffix, or none at all, still names a drawing.
    void drawingFileFromOddScanPaths_data()
    {
        QTest::addColumn<QString>("scan");
        QTest::addColumn<QString>("drawingFile");
        // "L" is too short to lose a suffix, so ".Vec" is appended. An empty or "None" scan path
        // falls back to the job's name in the data folder.
        QTest::newRow("short") << "L"
                               << "L.Vec";
        QTest::newRow("no suffix") << "/data/scan"
                                   << "/data/scan.Vec";
        QTest::newRow("empty") << ""
                               << "DATA/AB0041_Ann_Lee.Vec";
        QTest::newRow("None") << "None"
                              << "DATA/AB0041_Ann_Lee.Vec";
    }
    void drawingFileFromOddScanPaths()
    {
        QFETCH(QString, scan);
        QFETCH(QString, drawingFile);
        currentJob().CurrentFoot = QStringLiteral("Left");
        currentJob().LeftScanFile = scan;
        // With no photo, the rebuild only names the drawing.
        currentJob().LeftGraphicFile = QStringLiteral("None");
        paneOf(DrawingHostKind::Soft).Load_Vec_File();
        // "DATA" in the expected value stands for the home's Data folder path.
        QCOMPARE(drawingState().DrawingFile,
                 QString(drawingFile).replace(QStringLiteral("DATA"), fx->home.path(QStringLiteral("Data"))));
    }

    void sketchMadeOnceFromTheBlank_data()
    {
        QTest::addColumn<bool>("soft");
        QTest::addColumn<bool>("blank"); // "GraphicImage.Jpg" installed
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("sketch"); // JobImageFile afterwards
        // Rigid adds "R_" in front. A soft job without a first name keeps the empty part, giving
        // "__". A rigid one stays "None". A "/" in a name becomes "_".
        QTest::newRow("soft") << true << true << "Ann"
                              << "Data/AB0041_Ann_Lee.Jpg";
        QTest::newRow("rigid") << false << true << "Ann"
                               << "Data/R_AB0041_Ann_Lee.Jpg";
        QTest::newRow("soft without a name") << true << true << ""
                                             << "Data/AB0041__Lee.Jpg";
        QTest::newRow("rigid without a name") << false << true << ""
                                              << "None";
        QTest::newRow("no blank") << true << false << "Ann"
                                  << "Data/AB0041_Ann_Lee.Jpg";
        QTest::newRow("name with a separator") << true << true << "A/B"
                                               << "Data/AB0041_A_B_Lee.Jpg";
    }
    void sketchMadeOnceFromTheBlank()
    {
        QFETCH(bool, soft);
        QFETCH(bool, blank);
        QFETCH(QString, firstName);
        QFETCH(QString, sketch);
        // The blank the sketch is copied from.
        if (blank)
            fx->home.write(QStringLiteral("GRAPHICIMAGE.JPG"), "blank");
        ScriptRecord &job = currentJob();
        job.JobImageFile = QStringLiteral("None");
        job.ClientFirstName = firstName;
        const DrawingHostKind kind = soft ? DrawingHostKind::Soft : DrawingHostKind::Rigid;

        // While GraphicsTabFlag is false, paneJobSketch leaves JobImageFile as "None".
        job.GraphicsTabFlag = false; // not before the tab was visited
        paneJobSketch(job, kind);
        QCOMPARE(job.JobImageFile, QStringLiteral("None"));

        job.GraphicsTabFlag = true;
        paneJobSketch(job, kind);
        const QString expected = sketch == QLatin1String("None") ? sketch : fx->home.path(sketch);
        QCOMPARE(job.JobImageFile, expected);
        if (sketch == QLatin1String("None"))
            return;
        // Without a blank, the field is still set, but no file is made. Reading the absent file is
        // expected to give empty bytes.
        QCOMPARE(fx->home.read(sketch), blank ? QByteArray("blank") : QByteArray());
        QCOMPARE(QFileInfo::exists(expected), blank);
        if (!blank)
            return;
        // A third call must not copy the blank over a sketch that already exists.
        fx->home.write(sketch, "drawn on");
        paneJobSketch(job, kind);
        QCOMPARE(fx->home.read(sketch), QByteArray("drawn on"));
    }

    // The sketch made while the job was the placeholder client follows the
    // names typed since, with what was drawn on it; none is left behind.
    void sketchFollowsTheJobsNames_data()
    {
        QTest::addColumn<bool>("soft");
        QTest::addColumn<QString>("stem");
        QTest::newRow("soft") << true << "";
        QTest::newRow("rigid") << false << "R_";
    }
    void sketchFollowsTheJobsNames()
    {
        QFETCH(bool, soft);
        QFETCH(QString, stem);
        // The first call runs with the names FirstName and Surname. The second runs after the real
        // names are typed.
        fx->home.write(QStringLiteral("GraphicImage.Jpg"), "blank");
        ScriptRecord &job = currentJob();
        job.GraphicsTabFlag = true;
        job.ClientFirstName = QStringLiteral("FirstName");
        job.ClientSurname = QStringLiteral("Surname");
        const DrawingHostKind kind = soft ? DrawingHostKind::Soft : DrawingHostKind::Rigid;
        paneJobSketch(job, kind);
        const QString placeholder = QStringLiteral("Data/") + stem + QStringLiteral("AB0041_FirstName_Surname.Jpg");
        QCOMPARE(job.JobImageFile, fx->home.path(placeholder));
        fx->home.write(placeholder, "drawn on");

        job.ClientFirstName = QStringLiteral("Ann");
        job.ClientSurname = QStringLiteral("Lee");
        paneJobSketch(job, kind);

        const QString named = QStringLiteral("Data/") + stem + QStringLiteral("AB0041_Ann_Lee.Jpg");
        QCOMPARE(job.JobImageFile, fx->home.path(named));
        // The sketch is renamed with its content; it is not copied fresh from the blank. The old
        // file is gone and no message is shown.
        QCOMPARE(fx->home.read(named), QByteArray("drawn on"));
        QVERIFY(!QFileInfo::exists(fx->home.path(placeholder)));
        QCOMPARE(fx->prompter->messages(), QStringList{});
    }

    // A sketch that cannot be made is told with the system's reason, and no
    // part of one is left.
    void aSketchThatCannotBeMadeIsTold()
    {
        fx->home.write(QStringLiteral("GraphicImage.Jpg"), "blank");
        ScriptRecord &job = currentJob();
        job.GraphicsTabFlag = true;
        TestDisk disk;
        // Two bytes free is less than the five-byte blank, so the copy cannot complete.
        disk.freeBytes = 2;

        paneJobSketch(job, DrawingHostKind::Soft);

        const QStringList messages = fx->prompter->messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QLatin1String("Error: "))
                     && messages[0].contains(QLatin1String("GraphicImage.Jpg"))
                     && messages[0].contains(QLatin1String("AB0041_Ann_Lee.Jpg"))
                     && messages[0].contains(diskErrorText(ENOSPC)),
                 qPrintable(messages.value(0)));
        // Listing files, hidden ones too, shows that no partial copy or temporary file is left in
        // Data.
        QCOMPARE(QDir(fx->home.path(QStringLiteral("Data"))).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }

    void viewEventsShowInTheLines()
    {
        InsolePane &pane = paneOf(DrawingHostKind::Rigid);
        // The view sits inside the tab's drawing host.
        QCOMPARE(pane.view().parentWidget(), tab.drawingHost);
        // Coordinates are shown to two decimals: 1.234 shows as "1.23" and -5.678 as "-5.68".
        emit pane.view().pointerMoved(QPointF(1.234, -5.678));
        // The first status label of the rigid tab is "rLabel20".
        QCOMPARE(tab.statusLabels[0]->objectName(), QStringLiteral("rLabel20"));
        QCOMPARE(label(0), QStringLiteral("1.23"));
        QCOMPARE(label(1), QStringLiteral("-5.68"));
        drawingState().PickFlag = false;
        emit pane.view().picked(QPointF(2, 3));
        emit pane.view().picked(QPointF(7, 8));
        // PickX keeps the first pick's 2, while the label follows the latest point, 7.00.
        QCOMPARE(drawingState().PickX, 2.0);
        QCOMPARE(label(0), QStringLiteral("7.00"));
        // The arguments are total then length. Each is shown to one decimal, so 45.27 becomes 45.3
        // and 120 becomes 120.0.
        emit pane.view().measured(120, 45.27);
        QCOMPARE(label(2), QStringLiteral("Length: 45.3   Total: 120.0"));
    }

    void paneProceduresActOnItsDrawing()
    {
        InsolePane &pane = paneOf(DrawingHostKind::Soft);
        currentJob().CurrentFoot.clear();
        // A rebuild with no side gives the styles and layers but places no photo.
        pane.Load_Vec_File();
        cad::Drawing &d = pane.drawing();
        const double arrow = d.dimStyle(d.dimStyleId(QStringLiteral("Standard")))->sizes[0];
        pane.Set_Dim_Scale(QStringLiteral("Standard"), 3.0);
        // Set_Dim_Scale multiplies the style's first size by the factor, here 3.
        QCOMPARE(d.dimStyle(d.dimStyleId(QStringLiteral("Standard")))->sizes[0], arrow * 3);
        pane.Set_Text_Scale(QStringLiteral("Standard"), 2.0);
        QCOMPARE(d.textStyle(d.textStyleId(QStringLiteral("Standard")))->size, 0.1);
        pane.Set_Text_Style(QStringLiteral("Standard"));
        // After scaling by 2 gives 0.1, Set_Text_Style brings the size back to 0.05.
        QCOMPARE(d.textStyle(d.textStyleId(QStringLiteral("Standard")))->size, 0.05);
        d.addLine({0, 0}, {1, 1});
        pane.Delete_Entities();
        // Delete_Entities leaves the drawing with no entities at all.
        QCOMPARE(d.count(), 0);
    }

    // "Graphic Selection": comes up on the selection, "Accept" takes the
    // option chosen, "Quit" takes nothing; both close it.
    void graphicSelectionWindow_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("chosen"); // Option1_<n>, -1 none
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("after");
        // "Command1" is Accept and "Command2" is Quit. The quit row checks Option1_0 ("BOTH")
        // first, and the selection must still stay "LEFT".
        QTest::newRow("accept left") << "BOTH" << 1 << "Command1"
                                     << "LEFT";
        QTest::newRow("accept right") << "" << 2 << "Command1"
                                      << "RIGHT";
        // With nothing newly chosen, Accept keeps the option that came up checked, here "RIGHT".
        QTest::newRow("accept as it came") << "RIGHT" << -1 << "Command1"
                                           << "RIGHT";
        QTest::newRow("nothing chosen") << "" << -1 << "Command1"
                                        << "";
        QTest::newRow("quit") << "LEFT" << 0 << "Command2"
                              << "LEFT";
    }
    void graphicSelectionWindow()
    {
        QFETCH(QString, before);
        QFETCH(int, chosen);
        QFETCH(QString, button);
        QFETCH(QString, after);
        registerInsolePaneWindows();
        currentJob().GraphicSelection = before;
        QWidget *window = windowRegistry().window(QStringLiteral("VecOption"));
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Graphic Selection"));
        const QStringList sides{"BOTH", "LEFT", "RIGHT"};
        // Options 0 to 2 read BOTH, LEFT and RIGHT. Only the one matching the job's selection
        // comes up checked; an empty selection checks none.
        for (int i = 0; i < 3; ++i) {
            auto *option = window->findChild<QRadioButton *>(QStringLiteral("Option1_%1").arg(i));
            QCOMPARE(option->text(), sides[i]);
            QCOMPARE(option->isChecked(), sides[i] == before);
        }
        if (chosen >= 0)
            window->findChild<QRadioButton *>(QStringLiteral("Option1_%1").arg(chosen))->setChecked(true);
        window->findChild<QPushButton *>(button)->click();
        QCOMPARE(currentJob().GraphicSelection, after);
        // Deferred deletions are run, so the closed window is unloaded before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("VecOption")));
    }

    // A rebuilt photo comes from the cache until its file changes.
    void photoCacheRevalidates()
    {
        const QString path = fx->photo(QStringLiteral("cached.Png"), {20, 10}, Qt::red);
        PhotoCache cache;
        const QImage first = cache.load(path);
        // The same pixel buffer comes back, so the second load was served from the cache.
        QCOMPARE(cache.load(path).constBits(), first.constBits());
        QImage wider(30, 10, QImage::Format_RGB32);
        wider.fill(Qt::blue);
        saveImageFile(wider, path);
        // The modification time is moved 5 seconds ahead, so the change shows even when the
        // rewrite lands within the file system's time resolution.
        QFile(path).setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
        QCOMPARE(cache.load(path).size(), QSize(30, 10));
        // A reload replaces the path's entry instead of adding a second one.
        QCOMPARE(cache.size(), 1);

        // The program's photos are kept while a pane lives.
        currentJob().GraphicSelection = QStringLiteral("LEFT");
        // With "LEFT" selected, the rebuild places this photo through the shared pane cache.
        currentJob().LeftGraphicFile = path;
        paneOf(DrawingHostKind::Soft).Load_Vec_File();
        QCOMPARE(panePhotoCache().size(), 1);
        // Destroying the tab page, and the pane with it, empties the shared cache.
        tabPage.reset();
        QCOMPARE(panePhotoCache().size(), 0);
    }
};

QTEST_MAIN(TestInsolePane)
#include "tst_insolepane.moc"
