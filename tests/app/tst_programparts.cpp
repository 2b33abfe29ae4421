#include "drawingpanetab.h"
#include "footviewinterface.h"
#include "graphicform.h"
#include "gridcontrol.h"
#include "helppage.h"
#include "insolepanes.h"
#include "intakerows.h"
#include "jobrelocator.h"
#include "mainwindow.h"
#include "optionform.h"
#include "pdfform.h"
#include "pellmarmeasurements.h"
#include "preparescript.h"
#include "programhooks.h"
#include "programparts.h"
#include "rigidhooks.h"
#include "samplefoot.h"
#include "scaleform.h"
#include "scriptedprompter.h"
#include "scriptform1.h"
#include "scriptform2.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "softhooks.h"
#include "testhome.h"
#include "windowregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

// A real PDF of `pages` A4 pages, each with a line of text.
bool writePdf(const QString &path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(254);
    QPainter painter(&writer);
    if (!painter.isActive())
        return false;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        painter.drawText(200, 300, QStringLiteral("Insole script page %1").arg(page));
    }
    return painter.end();
}

// Runs `check` once the condition holds, looking again every few
// milliseconds while modal dialogs run their own loops; gives up after half
// a minute at the soonest (a busy machine only makes that later), so a
// missing window fails the test instead of hanging it while a slow one
// still counts.
void when(std::function<bool()> condition, std::function<void()> check, int triesLeft = 6000)
{
    QTimer::singleShot(5, [condition, check, triesLeft] {
        if (condition())
            check();
        else if (triesLeft > 0)
            when(condition, check, triesLeft - 1);
        else if (QWidget *modal = QApplication::activeModalWidget())
            modal->close(); // let the test end and report what it missed
    });
}

// An intake window's boxes as a client's first visit fills them.
IntakeFields typedIntakeFields(const QString &surname)
{
    IntakeFields fields;
    fields.boxes.Text1 = "Ann";
    fields.boxes.Text2 = surname;
    fields.boxes.Text3 = currentJob().JobNumber;
    fields.boxes.measurements = PellmarMeasurements::cleared();
    fields.footSizes = {"9", "10"};
    return fields;
}

} // namespace

// The program's parts meet as the program joins them at start-up.
class TestProgramParts : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { windowRegistry().reset(); }

    void joiningLeavesNoPartMissing()
    {
        windowRegistry().reset();
        joinProgramParts();
        QCOMPARE(missingProgramParts(), QStringList());
    }

    // Every hook the parts hold is checked, each by its own name.
    void aHookLeftOutIsNamed_data()
    {
        QTest::addColumn<QString>("hook");
        for (const ProgramHookBase *hook : programHooks())
            QTest::newRow(qPrintable(hook->name())) << hook->name();
    }

    void aHookLeftOutIsNamed()
    {
        QFETCH(QString, hook);
        windowRegistry().reset();
        joinProgramParts();
        const auto &hooks = programHooks();
        const auto found = std::find_if(hooks.begin(), hooks.end(), [&](auto *h) { return h->name() == hook; });
        QVERIFY(found != hooks.end());

        (*found)->uninstall();

        QCOMPARE(missingProgramParts(), QStringList{hook});
    }

    // The hooks are the parts' own: those the other parts call are among them.
    void theHooksAreThePartsOwn()
    {
        QStringList names;
        for (const ProgramHookBase *hook : programHooks())
            names << hook->name();
        for (const char *hook : {"the soft job commands", "the rigid job commands", "the insole drawing pane",
                                 "the rigid prescription window", "the prescription windows' view of a moved job"})
            QVERIFY2(names.contains(QLatin1String(hook)), hook);
    }

    // A hook or a window that a part adds is checked from then on, with no
    // list to extend.
    void aNewHookOrWindowIsChecked()
    {
        windowRegistry().reset();
        joinProgramParts();
        {
            ProgramHook<std::function<void()>> added(QStringLiteral("the added hook"));
            const ProgramWindows addedWindow([] { return QStringList{QStringLiteral("AddedForm")}; });
            QCOMPARE(missingProgramParts(), (QStringList{"the added hook", "the window \"AddedForm\""}));

            added.install([] {});
            windowRegistry().registerFactory(QStringLiteral("AddedForm"), [] { return new QWidget; });
            QCOMPARE(missingProgramParts(), QStringList());
        }
        QVERIFY(std::none_of(programHooks().begin(), programHooks().end(),
                             [](auto *h) { return h->name() == QLatin1String("the added hook"); }));
        QVERIFY(!programWindowNames().contains(QStringLiteral("AddedForm")));
    }

    // Every window the program opens by name: those shut-down unloads and
    // those the parts declare besides.
    void aWindowLeftOutIsNamed_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &window : programWindowNames())
            QTest::newRow(qPrintable(window)) << window;
    }

    void aWindowLeftOutIsNamed()
    {
        QFETCH(QString, window);
        windowRegistry().reset();
        joinProgramParts();
        windowRegistry().registerFactory(window, {});
        QCOMPARE(missingProgramParts(), QStringList{"the window \"" + window + "\""});
    }

    void theWindowsOutsideTheShutDownListAreDeclared()
    {
        const QStringList names = programWindowNames();
        for (const char *window : {"ScriptForm2", "OptionForm_Rigid", "VerifyForm", "ScanForm2", "ScanForm6"})
            QVERIFY2(names.contains(QLatin1String(window)), window);
        for (const QString &window : WindowRegistry::unloadOrder())
            QVERIFY2(names.contains(window), qPrintable(window));
    }

    // A window nobody registered is a fault of the program: the command
    // stops with "Error: ..." instead of a notice to the user.
    void openingAnUnregisteredWindowIsAnError()
    {
        auto ui = ScriptedPrompter::install();
        windowRegistry().reset();
        const QString error = "A part of the program is missing: the window \"VerifyForm\".";
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(error));
        runCommand([] { windowRegistry().show(QStringLiteral("VerifyForm")); });
        QCOMPARE(ui->calls.size(), 1);
        QCOMPARE(ui->calls[0].text, "Error: " + error);
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("VerifyForm")));
    }

    // "Rigid Script" reaches the rigid window, and its grid's row help the
    // program's help browser.
    void rigidWindowAndItsRowHelpAreJoined()
    {
        TestHome home;
        auto ui = ScriptedPrompter::install();
        home.write("Solvane_Rigids.Tbl", "Rigid\r\n0\r\n0\r\n0\r\n0\r\n");
        home.write("Help_Links.Cfg", "82\r\n1,Scan.Htm\r\n");
        windowRegistry().reset();
        joinProgramParts();
        currentJob().CurrentFolder = home.path("Data");
        ScriptForm2 *form = openScriptForm2();
        QVERIFY(form && form->isVisible());
        GridControl *grid = form->grid();
        const QRect label = grid->visualItemRect(grid->item(0, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, label.center());
        QCOMPARE(currentJob().BrowserPage, QStringLiteral("Scan.Htm"));
        QVERIFY(windowRegistry().isLoaded("Browser"));
        QCOMPARE(ui->messages(), QStringList{});
    }

    // The relocation's warning that no match string was found has a Help
    // button, which opens the help page in the program's help browser.
    void relocationsHelpButtonOpensTheHelpPage()
    {
        TestHome home;
        auto ui = ScriptedPrompter::install();
        home.write("Data/Clinic1/Smith.Lcf", QByteArray(200, 'l'));
        QVERIFY(QDir().mkpath(home.path("Data/Clinic2")));
        windowRegistry().reset();
        joinProgramParts();
        currentJob().CurrentFolder = home.path("Data/Clinic1");
        currentJob().LeftLcfFile = home.path("Data/Clinic1/Smith.Lcf");
        ui->answers << Prompter::Answer::Help;
        QCOMPARE(JobRelocator(currentJob(), home.path("Data/Clinic2")).relocate(),
                 JobRelocator::Outcome::NoMatchString);
        QCOMPARE(ui->messages(), QStringList{"No String to Match Files was Found\r\nFiles Cannot be Copied"});
        QCOMPARE(ui->calls.last().buttons, Prompter::Buttons::OkHelp);
        QCOMPARE(currentJob().BrowserPage, helpPagePath());
        QVERIFY(windowRegistry().isLoaded("Browser"));
    }

    // A foot view's "Brighten" opens Adjust Photo on that foot's photo, with
    // the size the main window's list shows.
    void footViewBrightenOpensAdjustPhoto()
    {
        TestHome home;
        auto ui = ScriptedPrompter::install();
        setWaitSkipped(true);
        windowRegistry().reset();
        joinProgramParts();
        MainForm window;
        QCOMPARE(window.Form_Load(QString()), StartupOutcome::Ready);
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(Qt::darkYellow);
        currentJob().RightGraphicFile = home.path("Data/Lee_Ann_R.Jpg");
        QVERIFY(photo.save(currentJob().RightGraphicFile));

        QAction *brighten = footView(Side::Right).findChild<QAction *>("mnuBrighten");
        QVERIFY(brighten);
        brighten->trigger();
        QWidget *adjust = windowRegistry().loaded("Brighten");
        QVERIFY(adjust);
        QVERIFY(adjust->isVisible());
        QCOMPARE(adjust->windowTitle(), QStringLiteral("Adjust Photo: Right Foot"));
        QCOMPARE(currentJob().CurrentImageFile, currentJob().RightGraphicFile);
        QCOMPARE(currentJob().FootSizeR, window.sizeListText(Side::Right));
        QVERIFY(windowRegistry().hasFactory("GraphicForm2"));
    }

    // "View PDF" on the order confirmation shows the laboratory ("_L")
    // document in the program's PDF viewer, modally over the dialog.
    void viewPdfOnTheConfirmationShowsTheLabDocument()
    {
        TestHome home;
        auto ui = ScriptedPrompter::install();
        setWaitSkipped(true);
        windowRegistry().reset();
        joinProgramParts();

        currentJob().PdfFile = home.path("Data/AB0042_Lee.Pdf");
        currentJob().FullPdfFile = home.path("Data/AB0042_Lee_L.Pdf");
        QVERIFY(writePdf(currentJob().PdfFile, 1));
        QVERIFY(writePdf(currentJob().FullPdfFile, 2));

        QString shownFile;
        int shownPages = -1;
        bool viewerWasModal = false;
        bool overTheDialog = false;
        QPointer<QWidget> confirmation;

        // Once the confirmation is up, press its "View PDF"; once the viewer
        // is up over it, look at it and close it; then quit the confirmation.
        when(
            [] {
                return windowRegistry().isLoaded("OptionForm") && windowRegistry().loaded("OptionForm")->isVisible();
            },
            [&] {
                confirmation = windowRegistry().loaded("OptionForm");
                auto *view = confirmation->findChild<QPushButton *>("Command3");
                QVERIFY(view);
                QCOMPARE(view->accessibleName(), QString("View PDF"));
                when([] { return qobject_cast<PdfForm *>(QApplication::activeModalWidget()) != nullptr; },
                     [&] {
                         auto *viewer = qobject_cast<PdfForm *>(QApplication::activeModalWidget());
                         QCOMPARE(viewer->objectName(), QString("PdfForm"));
                         viewerWasModal = viewer->isModal() && viewer->isVisible();
                         overTheDialog = viewer->parentWidget() == confirmation;
                         shownFile = PdfViewerFile();
                         shownPages = viewer->pageCount();
                         viewer->close();
                         when([&] { return QApplication::activeModalWidget() == confirmation; },
                              [&] { confirmation->close(); });
                     });
                view->click();
            });

        const bool quit = OptionForm::runOptionForm();

        QVERIFY(quit); // the dialog was closed, not accepted
        QVERIFY(viewerWasModal);
        QVERIFY(overTheDialog);
        QCOMPARE(shownFile, currentJob().FullPdfFile);
        QCOMPARE(shownPages, 2);
        QCOMPARE(ui->calls.size(), 0); // no notice that the viewer is missing, no error
        QVERIFY(!windowRegistry().isLoaded("PdfForm"));
        QCOMPARE(lastStatus(), "Opening..." + currentJob().PdfFile);
    }

    // The soft form's "..." for a scan file imports an STL scan into that
    // foot's view (made, not shown) before the record names it; a file the
    // view refuses leaves the record, the boxes and the view as they were.
    void softScanChoiceImportsStlIntoTheView_data()
    {
        QTest::addColumn<bool>("right");
        QTest::newRow("left") << false;
        QTest::newRow("right") << true;
    }
    void softScanChoiceImportsStlIntoTheView()
    {
        QFETCH(bool, right);
        TestHome home;
        auto ui = ScriptedPrompter::install();
        setWaitSkipped(true);
        windowRegistry().reset();
        joinProgramParts();
        MainForm window;
        QCOMPARE(window.Form_Load(QString()), StartupOutcome::Ready);
        QWidget *form = windowRegistry().window("ScriptForm1");
        QVERIFY(form);
        ui->calls.clear(); // the form's own load reports the missing table

        const Side foot = right ? Side::Right : Side::Left;
        const QString base = right ? "Lee_Ann_R" : "Lee_Ann_L";
        const QString stl = samples::writeStlScan(home.path("Data"), base, foot, 600);
        const QString broken = home.path("Data/Cut_" + base + ".Stl");
        home.write("Data/Cut_" + base + ".Stl", "solid x\r\nfacet normal 0 0 1\r\nouter loop\r\n");
        const Side side = right ? Side::Right : Side::Left;
        const char *viewName = right ? "Form2" : "Form1";
        auto *choose = form->findChild<QPushButton *>(right ? "Command29" : "Command28");
        auto *scanBox = form->findChild<QLineEdit *>(right ? "Text3_1" : "Text3_0");
        auto *graphicBox = form->findChild<QLineEdit *>(right ? "Text37_1" : "Text37_0");
        QVERIFY(choose && scanBox && graphicBox);
        QString &scanFile = right ? currentJob().RightScanFile : currentJob().LeftScanFile;
        QString &lcfFile = right ? currentJob().RightLcfFile : currentJob().LeftLcfFile;
        QString &graphicFile = right ? currentJob().RightGraphicFile : currentJob().LeftGraphicFile;
        bool &stlFlag = right ? currentJob().StlScanFlagR : currentJob().StlScanFlagL;

        ui->files << stl;
        choose->click();
        QCOMPARE(ui->calls.size(), 1); // the file dialog only
        FootView *view = loadedFootView(side);
        QVERIFY(view);
        QCOMPARE(view->objectName(), QString(viewName));
        QVERIFY(!view->isVisible());
        const std::size_t triangles = samples::makeFoot(foot, 600).objects.front().triangles.size();
        QCOMPARE(view->model().objects.size(), std::size_t(1));
        QCOMPARE(view->model().objects.front().triangles.size(), triangles);
        QVERIFY(!windowRegistry().isLoaded(right ? "Form1" : "Form2"));
        QCOMPARE(scanFile, stl);
        QCOMPARE(lcfFile, home.path("Data/" + base + ".Lcf"));
        QCOMPARE(graphicFile, QString("None"));
        QVERIFY(stlFlag);
        QCOMPARE(scanBox->text(), stl);
        QCOMPARE(graphicBox->text(), QString("None"));

        ui->files << broken;
        choose->click();
        QCOMPARE(ui->calls.size(), 3);
        QVERIFY2(ui->calls.last().text.startsWith("Error: "), qPrintable(ui->calls.last().text));
        QCOMPARE(scanFile, stl);
        QCOMPARE(lcfFile, home.path("Data/" + base + ".Lcf"));
        QCOMPARE(scanBox->text(), stl);
        QCOMPARE(view->model().objects.front().triangles.size(), triangles);
        windowRegistry().reset();
    }

    // A scanner window's "Prepare Script" opens the soft window on its
    // record; an open soft window takes the next record handed over.
    void preparedRecordOpensTheSoftWindow()
    {
        TestHome home;
        home.write("Solvane.Cfg", "AB\r\nS1\r\n0042\r\nClinic1\r\n");
        auto ui = ScriptedPrompter::install();
        windowRegistry().reset();
        joinProgramParts();
        MainForm window;
        QCOMPARE(window.Form_Load(QString()), StartupOutcome::Ready);
        windowRegistry().unload("ScriptForm1");
        currentJob().ScannerDataFolder = currentJob().CurrentFolder + u'/';

        IntakeFields fields = typedIntakeFields("Lee");
        fields.podiatrist = "Dr Lee";
        const PrepareRoute &route = *intakeRoute("ScanForm2");
        QCOMPARE(runPrepareScript(route, fields), PrepareOutcome::Done);

        auto *form = qobject_cast<QWidget *>(windowRegistry().loaded("ScriptForm1"));
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->findChild<QLineEdit *>("Text49")->text(), QString("Lee"));
        QCOMPARE(form->findChild<QComboBox *>("Combo1_0")->currentText(), QString("9"));
        QCOMPARE(form->findChild<QComboBox *>("Combo1_1")->currentText(), QString("10"));
        QCOMPARE(window.sizeListText(Side::Left), QString("9"));
        QCOMPARE(window.sizeListText(Side::Right), QString("10"));
        QVERIFY(!currentJob().PreparedCsvFlag);
        QVERIFY(currentJob().EvaScriptFlag);

        fields.boxes.Text2 = "Okafor";
        fields.footSizes = {"8.5", "18"};
        QCOMPARE(runPrepareScript(route, fields), PrepareOutcome::Done);
        QCOMPARE(qobject_cast<QWidget *>(windowRegistry().loaded("ScriptForm1")), form);
        QCOMPARE(form->findChild<QLineEdit *>("Text49")->text(), QString("Okafor"));
        // 8.5 picks the main list's 9; 18 is above it and stays as typed.
        QCOMPARE(window.sizeListText(Side::Left), QString("9"));
        QCOMPARE(form->findChild<QComboBox *>("Combo1_0")->currentText(), QString("9"));
        QCOMPARE(form->findChild<QComboBox *>("Combo1_1")->currentText(), QString("18"));
        QVERIFY(!currentJob().PreparedCsvFlag);
        windowRegistry().reset();
    }

    // Both rigid windows open the rigid form on the client they prepared:
    // the Ruru-Zirorur one hands its rigid record over, the Pellmar one
    // writes it and hands nothing over.
    void preparedRigidJobOpensTheRigidWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("surname");
        QTest::newRow("ScanForm3") << "ScanForm3"
                                   << "Lee";
        QTest::newRow("ScanForm6") << "ScanForm6"
                                   << "Okafor";
    }
    void preparedRigidJobOpensTheRigidWindow()
    {
        QFETCH(QString, window);
        QFETCH(QString, surname);
        TestHome home;
        home.write("Solvane.Cfg", "AB\r\nS1\r\n0042\r\nClinic1\r\n");
        auto ui = ScriptedPrompter::install();
        windowRegistry().reset();
        joinProgramParts();
        MainForm main;
        QCOMPARE(main.Form_Load(QString()), StartupOutcome::Ready);
        currentJob().ScannerDataFolder = currentJob().CurrentFolder + u'/';
        currentJob().ScanDestFolder = currentJob().CurrentFolder;

        const IntakeFields fields = typedIntakeFields(surname);
        QCOMPARE(runPrepareScript(*intakeRoute(window), fields), PrepareOutcome::Done);

        auto *form = qobject_cast<QWidget *>(windowRegistry().loaded("ScriptForm2"));
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->windowTitle(), QString("Rigid Orthotic Script File"));
        QCOMPARE(form->findChild<QLineEdit *>("rText49")->text(), surname);
        QVERIFY(QFileInfo(currentJob().CsvFile).fileName().startsWith("R_"));
        QVERIFY(!currentJob().EvaScriptFlag);
        windowRegistry().reset();
    }

    // The Graphic Screen's Calculate Scale puts the size it edits into the
    // soft window's size list only while that window is loaded.
    void graphicScreenScaleReachesTheSoftSizeListWhenLoaded()
    {
        TestHome home;
        auto ui = ScriptedPrompter::install();
        windowRegistry().reset();
        joinProgramParts();
        for (const char *name : {"VCfilesForm", "VCutilForm", "BlockForm1", "BlockForm2", "ScaleForm2"})
            QVERIFY2(windowRegistry().hasFactory(name), name);
        currentJob().CurrentFolder = home.path("Data");
        currentJob().CurrentFoot = QStringLiteral("Left");
        currentJob().FootSizeL = QStringLiteral("9");
        QVERIFY(windowRegistry().window("GraphicForm"));
        QWidget *scale = windowRegistry().show("ScaleForm");
        QVERIFY(scale);
        auto *size = scale->findChild<QLineEdit *>("Text2");
        size->setText("10");
        QCOMPARE(currentJob().FootSizeL, QStringLiteral("10"));
        QVERIFY(!windowRegistry().isLoaded("ScriptForm1"));

        auto *soft = windowRegistry().get<ScriptForm1>("ScriptForm1");
        QVERIFY(soft);
        size->setText("11");
        QCOMPARE(soft->footSizeEntered(Side::Left), QStringLiteral("11"));
    }
};

QTEST_MAIN(TestProgramParts)
#include "tst_programparts.moc"
