/*
 * Drives GraphicForm through the window registry against a throwaway home folder. init builds a
 * fresh TestHome, writes the install data and two plain photos, the right one a mirror of the
 * left, as the job's graphic files. It also resets the current job and drawingState and installs a
 * PdfPrompter and a FakeShell; cleanup resets the registry, clears the shell and drops the home.
 * openFor sets the current foot and shows "GraphicForm" through the registry, so a second call
 * returns the window already loaded. The slots cover loading, layout, status panels, the menu bar,
 * menu commands, the insole outline, printing, picking, VEC files and closing.
 */
#include "canceldialogs.h"
#include "drawingstate.h"
#include "drawingview.h"
#include "fakeshell.h"
#include "graphicform.h"
#include "imagefile.h"
#include "installdata.h"
#include "pdfprompter.h"
#include "pick.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "sizechart.h"
#include "testhome.h"
#include "vecfile.h"
#include "vecsamples.h"
#include "windowregistry.h"

#include <QComboBox>
#include <QMenuBar>
#include <QPrinter>
#include <QtTest>

#include <memory>

namespace {

// Finds a menu action among the window's children by object name; findChild gives null when no
// child has that name.
QAction *item(QWidget *window, const QString &name)
{
    return window->findChild<QAction *>(name);
}

} // namespace

class TestGraphicForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    // Kept so tests can queue print answers and file names and read back the messages and calls it
    // received.
    std::shared_ptr<PdfPrompter> prompter;
    // init passes its address to setShell and cleanup sets the shell back to null.
    FakeShell shell;
    QString leftPhoto, rightPhoto;

    // Showing through the registry reuses a loaded GraphicForm, so the foot set here only matters
    // for the first call (see secondEditImageKeepsTheFirstFoot).
    GraphicForm *openFor(const QString &foot)
    {
        currentJob().CurrentFoot = foot;
        return qobject_cast<GraphicForm *>(windowRegistry().show(QStringLiteral("GraphicForm")));
    }

private slots:
    void init()
    {
        home = std::make_unique<TestHome>();
        installdata::writeMissing(home->root());
        leftPhoto = home->path(QStringLiteral("Data/Lee_L.Jpg"));
        rightPhoto = home->path(QStringLiteral("Data/Lee_R.Jpg"));
        // A plain 480 by 960 photo is enough: the tests measure where the raster lands, not what
        // it shows.
        QImage photo(480, 960, QImage::Format_RGB32);
        photo.fill(QColor(200, 160, 140));
        saveImageFile(photo, leftPhoto);
        // mirrored(true, false) flips horizontally only, so the right photo is the left one turned
        // side to side.
        saveImageFile(photo.mirrored(true, false), rightPhoto);

        ScriptRecord &job = currentJob();
        // The job is reset to a default record and then given default sizes, so no field carries
        // over from the previous test.
        job = ScriptRecord();
        Set_Default_Sizes(job);
        job.Gender = QStringLiteral("Male");
        job.CurrentFolder = home->path(QStringLiteral("Data"));
        job.LeftGraphicFile = leftPhoto;
        job.RightGraphicFile = rightPhoto;
        drawingState() = DrawingState();

        prompter = std::make_shared<PdfPrompter>();
        prompter->pdfPath = home->path(QStringLiteral("print.pdf"));
        setPrompter(prompter);
        // The size lists answer "9" and "7"; a Right foot loads as "Size: 7" (see
        // loadsThePhotoOfTheFootAndItsSize), which matches the second entry.
        shell.sizeListTexts[0] = QStringLiteral("9");
        shell.sizeListTexts[1] = QStringLiteral("7");
        setShell(&shell);
        // The registry is emptied before the graphic screen registers, and the save hook is
        // cleared so a hook set by an earlier test cannot fire.
        windowRegistry().reset();
        registerGraphicScreen();
        setGraphicScreenSave({});
    }
    void cleanup()
    {
        // The registry is reset before the shell and home go, so loaded windows are gone before
        // the objects they were given.
        windowRegistry().reset();
        setShell(nullptr);
        home.reset();
    }

    void loadsThePhotoOfTheFootAndItsSize()
    {
        GraphicForm *form = openFor(QStringLiteral("Right"));
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Graphic Screen: Right Foot"));
        QCOMPARE(form->statusText(4), QStringLiteral("Size: 7"));
        QCOMPARE(currentJob().FootSizeR, QStringLiteral("7"));
        QCOMPARE(form->imageFile, rightPhoto);
        QVERIFY(form->drawing().entity(form->rasterEntity));
        // Loading itself logs 102 then 104; later tests skip these two with mid(2) or count them
        // as the set-up.
        QCOMPARE(form->view()->commandLog(), (QVector<int>{102, 104}));
        const cad::Drawing &d = form->drawing();
        // Fitted to the view's real size at load: half the view after the
        // zoom out, not a dot fitted to a view of no size.
        const QRectF photo = d.entityExtents(*d.entity(form->rasterEntity));
        const QRectF shown =
            QRectF(form->view()->toScreen(photo.topLeft()), form->view()->toScreen(photo.bottomRight())).normalized();
        // The photo's on-screen height must exceed a quarter of the view's height, which fails if
        // it was fitted while the view had no size.
        QVERIFY2(shown.height() > form->view()->height() / 4, qPrintable(QString::number(shown.height())));
        QCOMPARE(d.layer(d.currentLayer())->name, QStringLiteral("Client"));
        auto *strip = form->findChild<QComboBox *>(QStringLiteral("Strip102"));
        QCOMPARE(strip->currentText(), QStringLiteral("Client"));
    }

    void secondEditImageKeepsTheFirstFoot()
    {
        GraphicForm *form = openFor(QStringLiteral("Left"));
        // The second call returns the same form and updates the job's CurrentFoot, yet the form
        // keeps its loaded foot, title and photo.
        QCOMPARE(openFor(QStringLiteral("Right")), form);
        QCOMPARE(currentJob().CurrentFoot, QStringLiteral("Right"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Graphic Screen: Left Foot"));
        QCOMPARE(form->loadedFoot(), QStringLiteral("Left"));
        QCOMPARE(form->imageFile, leftPhoto);
        QCOMPARE(form->view()->commandLog().size(), 2); // no second set-up
    }

    void layoutAt800By600()
    {
        GraphicForm *form = openFor(QStringLiteral("Left"));
        QVERIFY(QTest::qWaitForWindowExposed(form));
        form->surface()->resize(800, 600);
        // At 800 by 600 the view starts at (10, 30) and is 780 by 535: 10 pixels each side and 30
        // above, leaving 600 - 30 - 535 = 35 below.
        QCOMPARE(form->view()->geometry(), QRect(10, 30, 780, 535));
        QCOMPARE(form->findChild<QWidget *>(QStringLiteral("Strip101"))->geometry(), QRect(10, 1, 300, 22));
        QCOMPARE(form->findChild<QWidget *>(QStringLiteral("Strip102"))->geometry(), QRect(320, 1, 120, 22));
        // With those margins a 20 by 65 surface leaves nothing: width 20 - 10 - 10 = 0 and height
        // 65 - 30 - 35 = 0.
        QCOMPARE(GraphicForm::drawingArea(QSize(20, 65)), QRect(10, 30, 0, 0));
    }

    void panelsAndViewEvents()
    {
        GraphicForm *form = openFor(QStringLiteral("Left"));
        // Panel 4 holds the size, panel 3 the message, and panels 1 and 2 the pointer's x and y.
        form->ShowStatusF(QStringLiteral("Size: 9"));
        form->ShowStatus(QStringLiteral("Ready"));
        QCOMPARE(form->statusText(4), QStringLiteral("Size: 9"));
        QCOMPARE(form->statusText(3), QStringLiteral("Ready"));
        QCOMPARE(form->statusText(1), QString());

        // Coordinates are shown with two decimals, so 12.345 reads "12.35" and -3 reads "-3.00".
        emit form->view()->pointerMoved(QPointF(12.345, -3));
        QCOMPARE(form->statusText(1), QStringLiteral("12.35"));
        QCOMPARE(form->statusText(2), QStringLiteral("-3.00"));
        // The second value is the length and the first the total, each shown with one decimal.
        emit form->view()->measured(120, 45.27);
        QCOMPARE(form->statusText(3), QStringLiteral("Length: 45.3   Total: 120.0"));
        emit form->view()->picked(QPointF(1, 2));
        // A pick sets the flag and stores the point in the shared drawingState.
        QVERIFY(drawingState().PickFlag);
        QCOMPARE(drawingState().PickX, 1.0);
    }

    void menuBarHoldsTheDrawingMenus()
    {
        GraphicForm *form = openFor(QStringLiteral("Left"));
        QStringList titles;
        // Each top-level entry is recorded as its menu's object name followed by its text, so a
        // renamed or reordered menu fails the compare.
        for (QAction *a : form->menuBar()->actions())
            titles << (a->menu() ? a->menu()->objectName() : a->objectName()) + u' ' + a->text();
        QCOMPARE(titles,
                 (QStringList{"mnuFiles Files", "mnuSizing Sizing", "mnuEdit Edit", "mnuDraw Draw", "mnuView View",
                              "mnuInfo Information", "mnuFeatures Add Features", "mnuUtil Utility"}));
        auto *files = form->findChild<QMenu *>(QStringLiteral("mnuFiles"));
        QStringList shown;
        for (QAction *a : files->actions())
            shown << (a->isSeparator() ? QStringLiteral("-") : a->text()) + (a->isVisible() ? "" : " (hidden)");
        QCOMPARE(shown, (QStringList{"Save", "- (hidden)", "Open VEC (hidden)", "Save VEC (hidden)", "-", "Print", "-",
                                     "Close"}));
        QVERIFY(!item(form, QStringLiteral("mnuOpen"))->isEnabled());
        QVERIFY(!item(form, QStringLiteral("mnuSave"))->isEnabled());
        QCOMPARE(item(form, QStringLiteral("mnuCircle"))->text(), QStringLiteral("Circle"));
        // No action of the form may carry a shortcut, an '&' in its text or a check state.
        for (QAction *a : form->findChildren<QAction *>())
            QVERIFY2(a->shortcut().isEmpty() && !a->text().contains(u'&') && !a->isCheckable(), qPrintable(a->text()));
    }

    void menuItemsRunTheirCommands()
    {
        GraphicForm *form = openFor(QStringLiteral("Left"));
        auto dialogs = std::make_shared<CancelDialogs>();
        form->view()->setDialogs(dialogs);
        item(form, QStringLiteral("mnuCircle"))->trigger();
        item(form, QStringLiteral("mnuLayers2"))->trigger();
        // mid(2) skips the two numbers logged at load, leaving Circle's 221 and mnuLayers2's 801
        // and 912, while CancelDialogs records the one dialog asked for, "layers".
        QCOMPARE(form->view()->commandLog().mid(2), (QVector<int>{221, 801, 912}));
        QCOMPARE(dialogs->asked, QStringList{"layers"});
    }

    void menuItemsOpenTheirWindowsAndSave()
    {
        GraphicForm *form = openFor(QStringLiteral("Left"));
        QStringList made;
        for (const QString name : {"ScaleForm", "BlockForm1"})
            windowRegistry().registerFactory(name, [&made, name] {
                made << name;
                return new QWidget;
            });
        GraphicForm *saved = nullptr;
        setGraphicScreenSave([&](GraphicForm &f) { saved = &f; });
        item(form, QStringLiteral("mnuSetscale"))->trigger();
        item(form, QStringLiteral("mnuFeatures"))->trigger();
        item(form, QStringLiteral("mnuSaveJPG"))->trigger();
        QCOMPARE(made, (QStringList{"ScaleForm", "BlockForm1"}));
        QVERIFY(windowRegistry().loaded(QStringLiteral("ScaleForm"))->isVisible());
        QVERIFY(windowRegistry().loaded(QStringLiteral("BlockForm1"))->isVisible());
        // mnuSaveJPG calls the save hook with the form itself, and no message is shown on the way.
        QCOMPARE(saved, form);
        QCOMPARE(prompter->messages(), QStringList{});
    }

    void templateAndFootInfo()
    {
        GraphicForm *form = openFor(QStringLiteral("Right"));
        const int before = form->drawing().count();
        item(form, QStringLiteral("mnuSize"))->trigger();
        // mnuSize adds exactly one entity and switches the layer strip to "Insole".
        QCOMPARE(form->drawing().count(), before + 1);
        QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("Strip102"))->currentText(), QStringLiteral("Insole"));
        item(form, QStringLiteral("mnuFoot"))->trigger();
        QCOMPARE(prompter->messages().size(), 1);
        // mnuFoot shows one message, which carries the right foot's size of 7 from the shell.
        QVERIFY(prompter->messages().first().contains(QStringLiteral("Foot Size:   7")));
    }

    void drawInsole_data()
    {
        QTest::addColumn<QString>("foot");
        QTest::addColumn<double>("toeX");
        // At a length of 250 the toe lies 8.5 to the right for the right foot and 8.5 to the left
        // for the left foot.
        QTest::newRow("Right") << QStringLiteral("Right") << 8.5;
        QTest::newRow("Left") << QStringLiteral("Left") << -8.5;
    }
    void drawInsole()
    {
        QFETCH(QString, foot);
        QFETCH(double, toeX);
        GraphicForm *form = openFor(foot);
        // Both lengths are set so either foot draws at 250.
        currentJob().FootLengthL = currentJob().FootLengthR = 250;
        form->Draw_Insole();
        const QVector<cad::Handle> all = form->drawing().handles();
        // The outline is taken as the entity with the last handle, the one Draw_Insole added.
        const cad::Entity *outline = form->drawing().entity(all.last());
        QCOMPARE(outline->kind, cad::Kind::Polyline);
        // 110 points run from the heel at the origin up to the toe at index 54, where y equals the
        // length, and back to the origin.
        QCOMPARE(outline->points.size(), 110);
        QCOMPARE(outline->points.first(), QPointF(0, 0));
        QCOMPARE(outline->points.last(), QPointF(0, 0));
        QVERIFY(std::abs(outline->points[54].x() - toeX) < 1e-9);
        QCOMPARE(outline->points[54].y(), 250.0);
    }

    void colourParts()
    {
        // The value packs red in the low byte, green in the next and blue in the third, and each
        // getter returns one of them as a short.
        const qint32 value = 216 + 256 * 223 + 65536 * 243;
        QCOMPARE(GraphicForm::RedVal(value), short(216));
        QCOMPARE(GraphicForm::GreenVal(value), short(223));
        QCOMPARE(GraphicForm::BlueVal(value), short(243));
    }

    void printAndCancelledPrint()
    {
        GraphicForm *form = openFor(QStringLiteral("Left"));
        // Each print takes one queued answer: false cancels and no PDF is written, and true writes
        // a PDF that is not empty.
        prompter->prints.enqueue(false);
        item(form, QStringLiteral("mnuPrint"))->trigger();
        QVERIFY(!QFile::exists(prompter->pdfPath));
        prompter->prints.enqueue(true);
        item(form, QStringLiteral("mnuPrint"))->trigger();
        QVERIFY(QFileInfo(prompter->pdfPath).size() > 0);
        QVERIFY(prompter->messages().isEmpty());
    }

    void thePhotoIsNeverPicked()
    {
        GraphicForm *form = openFor(QStringLiteral("Left"));
        QVERIFY(QTest::qWaitForWindowExposed(form));
        cad::DrawingView *view = form->view();
        const QRectF photo = form->drawing().entityExtents(*form->drawing().entity(form->rasterEntity));
        // entityAt gives 0 at the photo's centre, meaning no entity, even though the raster covers
        // that point.
        QCOMPARE(view->entityAt(photo.center()), 0);
        item(form, QStringLiteral("mnuSelect1"))->trigger();
        // A click on the photo's centre after mnuSelect1 must leave the selection empty.
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, view->toScreen(photo.center()).toPoint());
        QVERIFY(view->selection().isEmpty());
    }

    void openAndSaveVec()
    {
        GraphicForm *form = openFor(QStringLiteral("Left"));
        const int before = form->drawing().count();
        const QString notADrawing = home->path(QStringLiteral("Data/notes.Vec"));
        // A .Vec file holding plain text must be refused: no entity is added, one message names
        // the file and DrawingFile keeps its value.
        home->write(QStringLiteral("Data/notes.Vec"), "just some notes\r\n");
        prompter->files.enqueue(notADrawing);
        form->mnuOpen_Click();
        QCOMPARE(form->drawing().count(), before);
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY(prompter->messages().first().contains(QStringLiteral("notes.Vec")));
        QVERIFY(drawingState().DrawingFile != notADrawing);

        form->drawing().addLine({0, 0}, {10, 10});
        const QString saved = home->path(QStringLiteral("Data/saved.Vec"));
        prompter->files.enqueue(saved);
        // Saving writes the one added line along with the loaded entities, reports "File Saved",
        // and the file must survive a read and write round trip.
        form->mnuSave_Click();
        QCOMPARE(form->statusText(3), QStringLiteral("File Saved"));
        QCOMPARE(cad::readVecFile(saved).count(), before + 1);
        vecsamples::checkRoundTrip(saved);

        // The drawing is erased before reopening, so a count of before + 1 can only come from the
        // saved file.
        form->drawing().eraseAll();
        prompter->files.enqueue(saved);
        form->mnuOpen_Click();
        QCOMPARE(form->drawing().count(), before + 1);
        QCOMPARE(form->statusText(3), QStringLiteral("File Opened"));
        QCOMPARE(drawingState().DrawingFile, saved);
        // The file dialog the prompter was last asked for carries the title "Open a Drawing File".
        QCOMPARE(prompter->calls.last().file.title, QStringLiteral("Open a Drawing File"));
    }

    void closeUnloads()
    {
        GraphicForm *form = openFor(QStringLiteral("Left"));
        QVERIFY(form);
        item(form, QStringLiteral("mnuQuit"))->trigger();
        // QTRY_VERIFY keeps processing events until the form is unloaded or the wait times out, so
        // the unload need not happen inside trigger.
        QTRY_VERIFY(!windowRegistry().isLoaded(QStringLiteral("GraphicForm")));
    }
};

QTEST_MAIN(TestGraphicForm)
#include "tst_graphicform.moc"
