#include "drawingpanehooks.h"
#include "drawingpanetab.h"
#include "drawingview.h"
#include "imagefile.h"
#include "insolepane.h"
#include "insolepanes.h"
#include "installdata.h"
#include "jobevents.h"
#include "jobnames.h"
#include "panetestsupport.h"
#include "photocache.h"
#include "rigidtestsupport.h"
#include "softhooks.h"
#include "softtestsupport.h"
#include "toolwindows.h"
#include "vecsamples.h"

#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

template <typename T>
T *control(QWidget *window, const char *name)
{
    return window->findChild<T *>(QString::fromLatin1(name));
}

} // namespace

// The panes in the real prescription windows, joined as the program joins
// them.
class TestPaneWindows : public QObject
{
    Q_OBJECT

    // One window of either kind with its fixture, the program's pane hooks
    // installed.
    struct Window
    {
        std::unique_ptr<SoftFixture> soft;
        std::unique_ptr<RigidFixture> rigid;
        QWidget *form = nullptr;
        DrawingHostKind kind = DrawingHostKind::Soft;
        int graphicsTab = 3;
        const char *prefix = "Label";

        explicit Window(bool isSoft)
        {
            if (isSoft)
                soft = std::make_unique<SoftFixture>();
            else {
                rigid = std::make_unique<RigidFixture>();
                kind = DrawingHostKind::Rigid;
                graphicsTab = 2;
                prefix = "rLabel";
            }
            installInsolePanes();
            panePhotoCache().clear();
        }
        ~Window()
        {
            setDrawingPaneHook(nullptr);
            setInsolePaneFinder({});
        }
        TestHome &home() { return soft ? soft->home : rigid->home; }
        FakeShell &shell() { return soft ? soft->shell : rigid->shell; }
        QWidget *open()
        {
            form = soft ? static_cast<QWidget *>(soft->open()) : static_cast<QWidget *>(rigid->open());
            return form;
        }
        QTabWidget *tabs() { return control<QTabWidget>(form, "SSTab1"); }
        QString line(int number)
        {
            return control<QLabel>(form, (prefix + QByteArray::number(number)).constData())->text();
        }
        InsolePane *pane() { return InsolePane::existingPane(kind); }
        // The window open on "Graphics", showing the left photo of a size 9 foot.
        InsolePane *openOnTheLeftPhoto()
        {
            currentJob().LeftGraphicFile = writePhoto(home().path(QStringLiteral("Data/Lee_L.Jpg")), {64, 48});
            currentJob().GraphicSelection = QStringLiteral("LEFT");
            currentJob().FootSizeL = QStringLiteral("9");
            open();
            tabs()->setCurrentIndex(graphicsTab);
            return pane();
        }
    };

private slots:
    void kinds_data()
    {
        QTest::addColumn<bool>("soft");
        QTest::newRow("soft") << true;
        QTest::newRow("rigid") << false;
    }

    void paneLivesInTheGraphicsTab_data() { kinds_data(); }
    void paneLivesInTheGraphicsTab()
    {
        QFETCH(bool, soft);
        Window w(soft);
        w.open();
        InsolePane *pane = w.pane();
        QVERIFY(pane);
        QCOMPARE(pane->view().parentWidget()->objectName(), QLatin1String(soft ? "Vecad1" : "Vecad2"));
        QCOMPARE(w.line(43), QStringLiteral("Ready"));
        QVERIFY(windowRegistry().hasFactory(QStringLiteral("VecOption")));

        // The window's block insertion reaches its pane's drawing.
        installdata::writeMissing(w.home().root());
        const QString block = w.home().path(QStringLiteral("Blocks/Left_Unit.Vec"));
        if (soft)
            qobject_cast<ScriptForm1 *>(w.form)->Insert_Foot_Block(block, 3, 4, 0, 250);
        else
            qobject_cast<ScriptForm2 *>(w.form)->Insert_Foot_Block(block, 3, 4, 0, 250);
        const cad::Entity *insert = pane->drawing().entity(pane->drawing().handles().last());
        QCOMPARE(insert->kind, cad::Kind::Insert);
        QCOMPARE(insert->anchor(), QPointF(3, 4));
        QCOMPARE(insert->scale, 250.0);
    }

    // A template whose inserts would expand past the limit is refused at
    // once with its name; the tab's rebuild, with that file where the job's
    // drawing would be, is as quick, and the pane goes on working.
    void aTemplatePastTheLimitIsRefusedAtOnce_data() { kinds_data(); }
    void aTemplatePastTheLimitIsRefusedAtOnce()
    {
        QFETCH(bool, soft);
        Window w(soft);
        installdata::writeMissing(w.home().root());
        w.home().write(QStringLiteral("Blocks/Left_Unit.Vec"), vecsamples::nestedInserts());
        currentJob().CurrentFoot = QStringLiteral("Left");
        currentJob().LeftScanFile = w.home().path(QStringLiteral("Data/Lee_L.Wrl"));
        w.home().write(QStringLiteral("Data/Lee_L.Vec"), vecsamples::nestedInserts(16));
        w.open();
        w.tabs()->setCurrentIndex(w.graphicsTab);
        InsolePane *pane = w.pane();
        const int before = pane->drawing().count();

        const QString nested = w.home().path(QStringLiteral("Blocks/Left_Unit.Vec"));
        try {
            pane->Insert_Foot_Block(nested, 0, 0, 0, 250);
            QFAIL("the template was inserted");
        } catch (const SolvaneError &e) {
            QVERIFY2(e.description().contains(nested), qPrintable(e.description()));
        }
        QCOMPARE(pane->drawing().count(), before);

        pane->Load_Vec_File();
        QCOMPARE(w.line(43), QStringLiteral("Ready"));
        QCOMPARE(drawingState().DrawingFile, w.home().path(QStringLiteral("Data/Lee_L.Vec")));
        const cad::Handle drawn = pane->drawing().addLine({0, 0}, {10, 10});
        QVERIFY(pane->drawing().extents().contains(QPointF(10, 10)));
        pane->redraw();
        QCoreApplication::processEvents();
        QVERIFY(pane->drawing().entity(drawn));
    }

    // The palettes' target: the pane of the window EvaScriptFlag names, only
    // while that window is loaded; asking never creates a window.
    void activePaneFollowsTheFlag_data() { kinds_data(); }
    void activePaneFollowsTheFlag()
    {
        QFETCH(bool, soft);
        Window w(soft);
        const QString name = soft ? QStringLiteral("ScriptForm1") : QStringLiteral("ScriptForm2");
        currentJob().EvaScriptFlag = soft;
        QCOMPARE(activeInsolePane(), nullptr);
        QVERIFY(!windowRegistry().isLoaded(name));
        w.open();
        QCOMPARE(activeInsolePane(), static_cast<InsolePaneTarget *>(w.pane()));
        currentJob().EvaScriptFlag = !soft;
        QCOMPARE(activeInsolePane(), nullptr);
        currentJob().EvaScriptFlag = soft;
        windowRegistry().unload(name);
        QCOMPARE(activeInsolePane(), nullptr);
        QVERIFY(!windowRegistry().isLoaded(name));
    }

    // What is drawn on the pane, a loaded template included, stays while
    // the user visits the other tabs; the photo under it stays where it was
    // and shows the file as it is now. Choosing a side places that side's
    // photo on an empty drawing.
    void tabChangeKeepsTheDrawing_data() { kinds_data(); }
    void tabChangeKeepsTheDrawing()
    {
        QFETCH(bool, soft);
        Window w(soft);
        registerDrawingToolWindows();
        installdata::writeMissing(w.home().root());
        currentJob().RightGraphicFile = writePhoto(w.home().path(QStringLiteral("Data/Lee_R.Jpg")), {64, 48});
        currentJob().CurrentFoot = QStringLiteral("Left");
        currentJob().EvaScriptFlag = soft;
        InsolePane *pane = w.openOnTheLeftPhoto();
        const QString photo = currentJob().LeftGraphicFile;
        const cad::Handle photoRaster = pane->rasterEntity;
        QVERIFY(photoRaster);
        QCOMPARE(w.line(49), QStringLiteral("Size: 9"));
        windowRegistry()
            .show(QStringLiteral("VCsizeForm"))
            ->findChild<QPushButton *>(QStringLiteral("Command2"))
            ->click();
        const cad::Handle outline = pane->drawing().handles().last();
        QCOMPARE(pane->drawing().entity(outline)->kind, cad::Kind::Insert);
        const cad::Handle drawn = pane->drawing().addLine({0, 0}, {10, 10});
        const QVector<cad::Handle> before = pane->drawing().handles();
        const double scale = pane->drawing().rasterScale(photoRaster);
        writePhoto(photo, {64, 48}, QColor(10, 200, 30)); // burnt meanwhile on the Graphic Screen

        w.tabs()->setCurrentIndex(1); // "Foot Data"
        w.tabs()->setCurrentIndex(w.graphicsTab);

        QCOMPARE(pane->drawing().handles(), before);
        QVERIFY(pane->drawing().entity(drawn));
        QVERIFY(pane->drawing().entity(outline));
        QCOMPARE(pane->rasterEntity, photoRaster);
        QCOMPARE(pane->drawing().rasterScale(photoRaster), scale);
        const QColor shown = pane->drawing().entity(photoRaster)->image.pixelColor(5, 5);
        QVERIFY2(shown.green() > 150 && shown.red() < 80, qPrintable(shown.name())); // a JPEG: near enough
        QCOMPARE(layerNames(pane->drawing()), (QStringList{"0", "Image", "Insole", "Client", "Scale"}));
        QCOMPARE(w.line(43), QStringLiteral("Ready"));

        control<QPushButton>(w.form, "Command23")->click(); // "R"
        QCOMPARE(pane->drawing().count(), 1);
        QVERIFY(pane->drawing().entity(pane->rasterEntity));
        QCOMPARE(pane->drawing().entity(pane->rasterEntity)->imagePath, currentJob().RightGraphicFile);
    }

    // A new job takes the last job's drawing and photo off the pane, for
    // good: no undo brings them back.
    void newJobForgetsTheDrawing_data() { kinds_data(); }
    void newJobForgetsTheDrawing()
    {
        QFETCH(bool, soft);
        Window w(soft);
        InsolePane *pane = w.openOnTheLeftPhoto();
        pane->drawing().checkpoint();
        pane->drawing().addLine({0, 0}, {10, 10});

        emit JobEvents::instance().newJobStarted();

        QCOMPARE(pane->drawing().count(), 0);
        QCOMPARE(pane->rasterEntity, cad::Handle(0));
        QVERIFY(!pane->drawing().undo());
    }

    // The window's opening sequence run again (a record handed over to the
    // open window) starts the pane afresh: it is another client's job.
    void handOverStartsThePaneAfresh_data() { kinds_data(); }
    void handOverStartsThePaneAfresh()
    {
        QFETCH(bool, soft);
        Window w(soft);
        InsolePane *pane = w.openOnTheLeftPhoto();
        const cad::Handle drawn = pane->drawing().addLine({0, 0}, {10, 10});

        if (soft)
            qobject_cast<ScriptForm1 *>(w.form)->runLoadSteps();
        else
            qobject_cast<ScriptForm2 *>(w.form)->runLoadSteps(RigidOpening::IntakeClient);

        QVERIFY(!pane->drawing().entity(drawn));
        QCOMPARE(pane->drawing().count(), 1); // the photo alone
    }

    // A tab change after the side's photo was changed (another scan chosen)
    // puts the new photo under what is drawn.
    void tabChangeTakesANewPhotoUnderTheDrawing_data() { kinds_data(); }
    void tabChangeTakesANewPhotoUnderTheDrawing()
    {
        QFETCH(bool, soft);
        Window w(soft);
        InsolePane *pane = w.openOnTheLeftPhoto();
        const cad::Handle oldPhoto = pane->rasterEntity;
        const cad::Handle drawn = pane->drawing().addCircle({5, 5}, 3);
        currentJob().LeftGraphicFile = writePhoto(w.home().path(QStringLiteral("Data/Kim_L.Jpg")), {32, 24});

        w.tabs()->setCurrentIndex(0);

        QVERIFY(pane->drawing().entity(drawn));
        QVERIFY(!pane->drawing().entity(oldPhoto));
        QCOMPARE(pane->drawing().count(), 2);
        QCOMPARE(pane->drawing().rasterPixelSize(pane->rasterEntity), QSize(32, 24));
        QCOMPARE(currentJob().CurrentImageFile, currentJob().LeftGraphicFile);
    }

    // "B" shows the job sketch, made once from "GraphicImage.Jpg"; a second
    // "B" shows what is in it now.
    void bothShowsTheSketchMadeOnce_data() { kinds_data(); }
    void bothShowsTheSketchMadeOnce()
    {
        QFETCH(bool, soft);
        Window w(soft);
        writePhoto(w.home().path(QStringLiteral("GraphicImage.Jpg")), {96, 72});
        w.open();
        w.tabs()->setCurrentIndex(w.graphicsTab);
        control<QPushButton>(w.form, "Command24")->click();
        const QString sketch = currentJob().JobImageFile;
        QCOMPARE(QFileInfo(sketch).fileName(),
                 jobSketchPath(currentJob(), soft ? JobKind::Soft : JobKind::Rigid).section(u'/', -1));
        QCOMPARE(QImageReader(sketch).size(), QSize(96, 72));
        InsolePane *pane = w.pane();
        QCOMPARE(pane->drawing().rasterScale(pane->rasterEntity), 480.0);
        QCOMPARE(w.line(43), QStringLiteral("Ready"));
        QCOMPARE(w.line(49), QString());

        writePhoto(sketch, {120, 90}); // drawn on since
        control<QPushButton>(w.form, "Command24")->click();
        QCOMPARE(QImageReader(sketch).size(), QSize(120, 90));
        QCOMPARE(pane->drawing().rasterPixelSize(pane->rasterEntity), QSize(120, 90));
    }

    // "S": the drawing burnt into the photo of the side shown, that foot's
    // view reloaded, the pane rebuilt over the new photo.
    void saveBurnsAndRebuilds_data() { kinds_data(); }
    void saveBurnsAndRebuilds()
    {
        QFETCH(bool, soft);
        Window w(soft);
        const QString photo = writePhoto(w.home().path(QStringLiteral("Data/Lee_R.Jpg")), {64, 48});
        currentJob().RightGraphicFile = photo;
        currentJob().GraphicSelection = QStringLiteral("RIGHT");
        w.open();
        w.tabs()->setCurrentIndex(w.graphicsTab);
        InsolePane *pane = w.pane();
        const cad::Handle drawn = pane->drawing().addCircle({5, 5}, 3);
        const QByteArray before = w.home().read(QStringLiteral("Data/Lee_R.Jpg"));
        w.shell().calls.clear();
        control<QPushButton>(w.form, "Command25")->click();
        QVERIFY(w.home().read(QStringLiteral("Data/Lee_R.Jpg")) != before);
        QCOMPARE(QImageReader(photo).size(), QSize(64, 48));
        QCOMPARE(w.shell().calls, QStringList{"Load_Right_Foot"});
        QVERIFY(!pane->drawing().entity(drawn));
        QCOMPARE(w.line(43), QStringLiteral("Ready"));
    }

    // "Save" of the "Files" palette burns the pane EvaScriptFlag names and
    // reloads the foot whose photo it wrote, whatever CurrentFoot says; the
    // palette closes.
    void paletteSaveBurnsTheActivePane_data() { kinds_data(); }
    void paletteSaveBurnsTheActivePane()
    {
        QFETCH(bool, soft);
        Window w(soft);
        registerDrawingToolWindows();
        const QString photo = writePhoto(w.home().path(QStringLiteral("Data/Lee_R.Jpg")), {64, 48});
        currentJob().RightGraphicFile = photo;
        currentJob().GraphicSelection = QStringLiteral("RIGHT");
        w.open();
        w.tabs()->setCurrentIndex(w.graphicsTab);
        currentJob().CurrentFoot = QStringLiteral("Left");
        currentJob().EvaScriptFlag = soft;
        const QByteArray before = w.home().read(QStringLiteral("Data/Lee_R.Jpg"));
        w.pane()->drawing().addCircle({5, 5}, 3);
        w.shell().calls.clear();
        QWidget *palette = windowRegistry().show(QStringLiteral("VCfilesForm"));
        QVERIFY(palette);
        palette->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QVERIFY(w.home().read(QStringLiteral("Data/Lee_R.Jpg")) != before);
        QCOMPARE(w.shell().calls, QStringList{"Load_Right_Foot"});
        QCOMPARE(w.line(43), QStringLiteral("Image Saved"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("VCfilesForm")));
    }

    // "Load Template" ends with "Zoom Extents": the whole outline, heel
    // included, shows above the pane's prompt line.
    void loadTemplateShowsTheOutlineAboveThePromptLine_data() { kinds_data(); }
    void loadTemplateShowsTheOutlineAboveThePromptLine()
    {
        QFETCH(bool, soft);
        Window w(soft);
        registerDrawingToolWindows();
        installdata::writeMissing(w.home().root());
        currentJob().CurrentFoot = QStringLiteral("Left");
        currentJob().FootSizeL = QStringLiteral("9");
        currentJob().EvaScriptFlag = soft;
        w.open();
        w.tabs()->setCurrentIndex(w.graphicsTab);
        QWidget *palette = windowRegistry().show(QStringLiteral("VCsizeForm"));
        palette->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        cad::DrawingView &view = w.pane()->view();
        QCOMPARE(view.commandLog().last(), 102);
        const QRectF outline = view.drawing().extents();
        QVERIFY(!outline.isEmpty());
        const double promptTop = view.height() - view.promptLineHeight();
        QVERIFY2(view.toScreen(outline.topLeft()).y() < promptTop, qPrintable(QString::number(promptTop)));
        QVERIFY(view.toScreen(outline.bottomRight()).y() >= 0);
    }

    // The rigid window's "Graphic Image" is shown and opens the job sketch
    // window; the soft window's two stay hidden.
    void graphicImageButtons()
    {
        {
            Window w(true);
            w.open();
            QVERIFY(!control<QPushButton>(w.form, "Command21")->isVisibleTo(w.form));
            QVERIFY(!control<QPushButton>(w.form, "Command22")->isVisibleTo(w.form));
        }
        Window w(false);
        w.open();
        int created = 0;
        windowRegistry().registerFactory(QStringLiteral("GraphicForm2"), [&created] {
            ++created;
            return new QWidget;
        });
        auto *button = control<QPushButton>(w.form, "Command21");
        QVERIFY(button->isVisibleTo(w.form));
        button->click();
        QCOMPARE(created, 1);
        QVERIFY(windowRegistry().isLoaded(QStringLiteral("GraphicForm2")));
    }
};

QTEST_MAIN(TestPaneWindows)
#include "tst_panewindows.moc"
