#include "clock.h"
#include "csveva.h"
#include "demoprogram.h"
#include "footviewinterface.h"
#include "intakeform.h"
#include "mainwindow.h"
#include "programparts.h"
#include "samplejob.h"
#include "scriptedprompter.h"
#include "scriptform1.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "testhome.h"
#include "textfile.h"
#include "windowregistry.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

// The intake as the program joins it, with the demo working folder's
// scanner: the "Scanner" items open the six windows, and "MiniScanner
// (EVA)" scans both feet into the foot views.
class TestIntakeRoad : public QObject
{
    Q_OBJECT

    static IntakeForm *openFromMenu(MainForm &window, const QString &item, const QString &form)
    {
        auto *action = window.findChild<QAction *>(item);
        if (!action)
            return nullptr;
        action->trigger();
        auto *intake = qobject_cast<IntakeForm *>(windowRegistry().loaded(form));
        if (intake) {
            intake->findChild<QLineEdit *>("Text1")->setText("Ann");
            intake->findChild<QLineEdit *>("Text2")->setText("Lee");
        }
        return intake;
    }

    // The five prepare buttons that hand a job over, with the menu items of
    // their windows.
    static void addPrepareRoads()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("prescription");
        QTest::newRow("ScanForm2") << "mnuScanner2"
                                   << "ScanForm2"
                                   << "Command5"
                                   << "ScriptForm1";
        QTest::newRow("ScanForm3") << "mnuScanner3"
                                   << "ScanForm3"
                                   << "Command7"
                                   << "ScriptForm2";
        QTest::newRow("ScanForm4") << "mnuLSRscanner"
                                   << "ScanForm4"
                                   << "Command7"
                                   << "ScriptForm1";
        QTest::newRow("ScanForm5") << "mnuPellmar1"
                                   << "ScanForm5"
                                   << "Command7"
                                   << "ScriptForm1";
        QTest::newRow("ScanForm6") << "mnuPellmar2"
                                   << "ScanForm6"
                                   << "Command8"
                                   << "ScriptForm2";
    }

    static void click(QWidget *form, const char *name) { form->findChild<QPushButton *>(name)->click(); }

    static QString textOf(QWidget *form, const char *name)
    {
        auto *box = form->findChild<QLineEdit *>(name);
        return box ? box->text() : QStringLiteral("<missing>");
    }

    static QString comboText(QWidget *form, const char *name)
    {
        auto *combo = form->findChild<QComboBox *>(name);
        return combo ? combo->currentText() : QStringLiteral("<missing>");
    }

private slots:
    void cleanup()
    {
        windowRegistry().reset();
        setPrompter(nullptr);
        Clock::setSource({});
    }

    // The "Scanner" menu is the intake table: an item for each row, in its
    // order, named and captioned by the row, opening the row's window.
    void scannerMenuIsTheIntakeTable()
    {
        DemoProgram program;
        QVERIFY(program.start());
        auto *menu = program.window.findChild<QMenu *>("mnuScanner");
        QVERIFY(menu);
        const QList<QAction *> items = menu->actions();
        const std::vector<IntakeVariant> &rows = intakeVariants();
        QCOMPARE(items.size(), qsizetype(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const IntakeVariant &row = rows[i];
            QAction *item = items[qsizetype(i)];
            QCOMPARE(item->objectName(), row.menuItem);
            QCOMPARE(item->text(), row.menuCaption);
            item->trigger();
            auto *form = qobject_cast<IntakeForm *>(windowRegistry().loaded(row.window));
            QVERIFY2(form, qPrintable(row.window));
            QCOMPARE(&form->variant(), &row);
            QCOMPARE(form->objectName(), row.window);
            QCOMPARE(form->windowTitle(), row.caption);
            QVERIFY(form->isVisible());
        }
        QVERIFY(program.ui->calls.isEmpty());
    }

    void demoScannerScansBothFeetIntoTheViews()
    {
        DemoProgram program;
        QVERIFY(program.start());
        const TestHome &home = program.home;
        const auto &ui = program.ui;
        MainForm &window = program.window;
        const QString demo = home.path("Data/DemoClinic");
        QCOMPARE(currentJob().CurrentFolder, demo);

        const QStringList items = {"mnuScanner1",   "mnuScanner2", "mnuScanner3",
                                   "mnuLSRscanner", "mnuPellmar1", "mnuPellmar2"};
        for (const QString &item : items) {
            auto *action = window.findChild<QAction *>(item);
            QVERIFY(action);
            action->trigger();
        }
        for (const IntakeVariant &variant : intakeVariants())
            QVERIFY2(windowRegistry().isLoaded(variant.window), qPrintable(variant.window));
        QVERIFY(ui->calls.isEmpty());

        // The windows share the counter; the last one opened showed DEMO0001.
        auto *form = windowRegistry().get<IntakeForm>("ScanForm2");
        form->findChild<QPushButton *>("Command3")->click();
        QCOMPARE(form->findChild<QLineEdit *>("Text3")->text(), QString("DEMO0002"));
        form->findChild<QLineEdit *>("Text1")->setText("Ann");
        form->findChild<QLineEdit *>("Text2")->setText("Lee");

        form->findChild<QPushButton *>("Command4")->click();
        form->findChild<QPushButton *>("Command6")->click();

        QCOMPARE(ui->messages(), QStringList());
        for (Side side : bothSides) {
            FootView *view = loadedFootView(side);
            QVERIFY(view);
            QVERIFY(!view->model().objects.empty());
            QVERIFY(view->model().objects[0].triangles.size() > 1000);
        }
        QCOMPARE(currentJob().LeftScanFile, demo + "/Lee_Ann_L.Wrl");
        QCOMPARE(currentJob().RightScanFile, demo + "/Lee_Ann_R.Wrl");
        QCOMPARE(currentJob().RightGraphicFile, demo + "/Lee_Ann_R[VRML].Jpg");
        QVERIFY(currentJob().BrennickFlag);
        QVERIFY(QFileInfo::exists(demo + "/DPICalibrated-Lee_Ann_L[VRML].Jpg"));
        QVERIFY(!QFileInfo::exists(demo + "/Lee_Ann_L"));
        QVERIFY(home.read("Scanner.Bat").endsWith("Lee_Ann_R.Wrl -x\r\n"));
    }

    // "LSR Scanner": one run of the demo scanner leaves both feet in the
    // clinic the user box shows, whatever folder "MiniScanner.Cfg" names, as
    // the MiniScanner windows do; each copy shows its own copied photo, and
    // the record and its paths are the clinic's.
    void demoLsrScannerScansBothFeet_data()
    {
        QTest::addColumn<QByteArray>("settings"); // "MiniScanner.Cfg"; empty: none yet
        QTest::newRow("LSR defaults") << QByteArray();
        QTest::newRow("the data folder itself")
            << QByteArray("C:\\LSR 3D Foot Scan\\Bin\\LSR_3D_Foot_Scan.exe\r\nC:\\3DEriruvu\\Data\\\r\n");
    }
    void demoLsrScannerScansBothFeet()
    {
        QFETCH(QByteArray, settings);
        DemoProgram program;
        if (!settings.isEmpty())
            program.home.write("MiniScanner.Cfg", settings);
        QVERIFY(program.start());
        const TestHome &home = program.home;
        const auto &ui = program.ui;
        MainForm &window = program.window;
        IntakeForm *form = openFromMenu(window, "mnuLSRscanner", "ScanForm4");
        QVERIFY(form);
        QVERIFY(form->isVisible());

        click(form, "Command4");

        QCOMPARE(ui->messages(), QStringList());
        const QString folder = home.path("Data/DemoClinic");
        for (Side side : bothSides) {
            FootView *view = loadedFootView(side);
            QVERIFY(view);
            QVERIFY(view->isVisible());
            QVERIFY(view->model().objects.at(0).triangles.size() > 1000);
            const QString base = folder + "/Lee_Ann_" + side.letter();
            QCOMPARE(QString::fromStdString(view->model().objects[0].texturePath), base + "[VRML].jpg");
            QVERIFY(!QFileInfo::exists(folder + "/_" + side.letter() + ".wrl"));
        }
        QCOMPARE(QDir(home.path("Data")).entryList({"*.wrl", "*.jpg", "*.Csv"}, QDir::Files), QStringList());
        QCOMPARE(form->statusText(), QString("Ready"));
        QCOMPARE(window.windowTitle(), "Scan File: " + QDir::toNativeSeparators(folder + "/Lee_Ann_R.wrl"));

        // "Prepare Script" hands the job to the prescription window, which
        // finds the scans the pick-up named.
        click(form, "Command7");

        QVERIFY2(ui->messages().isEmpty(), qPrintable(ui->messages().join(" | ")));
        QVERIFY(windowRegistry().isLoaded("ScriptForm1"));
        QCOMPARE(currentJob().LeftLcfFile, folder + "/Lee_Ann_L.Lcf");
        QCOMPARE(currentJob().LeftScanFile, folder + "/Lee_Ann_L.wrl");
        QCOMPARE(currentJob().RightScanFile, folder + "/Lee_Ann_R.wrl");
        QCOMPARE(currentJob().CurrentFolder, folder);
        QCOMPARE(QFileInfo(currentJob().PreparedCsvFile).absolutePath(), folder);
        const QStringList record = textfile::readLines(currentJob().PreparedCsvFile);
        QCOMPARE(record.value(4), QString("Left Scan File Name,C:\\3DEriruvu\\Data\\DemoClinic\\Lee_Ann_L.Lcf"));
        QCOMPARE(record.value(7),
                 QString("Right Graphic File Name,C:\\3DEriruvu\\Data\\DemoClinic\\Lee_Ann_R[VRML].jpg"));
    }

    // "Pellmar Scanner (EVA)" and "(Rigid)": one foot a run, the sole image
    // written, a scanned foot refused until the other menu item clears the
    // flags.
    void demoPellmarScannerScansOneFootARun()
    {
        DemoProgram program;
        QVERIFY(program.start());
        const TestHome &home = program.home;
        const auto &ui = program.ui;
        MainForm &window = program.window;
        IntakeForm *eva = openFromMenu(window, "mnuPellmar1", "ScanForm5");
        QVERIFY(eva);

        click(eva, "Command4");
        click(eva, "Command5");

        QCOMPARE(ui->messages(), QStringList());
        const QString demo = home.path("Data/DemoClinic");
        for (Side side : bothSides) {
            FootView *view = loadedFootView(side);
            QVERIFY(view);
            QVERIFY(view->model().objects.at(0).triangles.size() > 1000);
            // The demo's Pellmar scans carry colours, as the scanner's do.
            QVERIFY(view->model().objects[0].hasColours());
            const QString base = demo + "/Lee_Ann_" + side.letter();
            QVERIFY(QFileInfo::exists(base + ".Lcf"));
            QImage sole;
            QVERIFY(sole.load(base + ".Jpg", "JPG"));
        }
        QVERIFY(currentJob().ScannedFlagL && currentJob().ScannedFlagR);

        click(eva, "Command4");
        QCOMPARE(ui->messages(), QStringList("Left Foot Has Already Been Scanned"));

        IntakeForm *rigid = openFromMenu(window, "mnuPellmar2", "ScanForm6");
        QVERIFY(rigid);
        QVERIFY(!currentJob().ScannedFlagL && !currentJob().ScannedFlagR);
        click(rigid, "Command4");
        QCOMPARE(ui->messages().size(), 1);
        QVERIFY(currentJob().ScannedFlagL);
    }

    // "Prepare Script" opens the prescription window on the intake window's
    // client: names, gender (and so the template lengths), podiatrist and
    // clinic; an open prescription window takes the next client.
    void prepareOpensThePrescriptionWindowOnTheClient_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("prescription");
        QTest::addColumn<QString>("controlPrefix");
        QTest::addColumn<QString>("filePrefix");
        QTest::newRow("Pellmar rigid") << "mnuPellmar2"
                                       << "ScanForm6"
                                       << "Command8"
                                       << "ScriptForm2"
                                       << "r"
                                       << "R_";
        QTest::newRow("Ruru-Zirorur rigid") << "mnuScanner3"
                                            << "ScanForm3"
                                            << "Command7"
                                            << "ScriptForm2"
                                            << "r"
                                            << "R_";
        QTest::newRow("Pellmar EVA") << "mnuPellmar1"
                                     << "ScanForm5"
                                     << "Command7"
                                     << "ScriptForm1"
                                     << ""
                                     << "";
    }
    void prepareOpensThePrescriptionWindowOnTheClient()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, prescription);
        QFETCH(QString, controlPrefix);
        QFETCH(QString, filePrefix);
        auto name = [&](const char *control) { return QByteArray(qPrintable(controlPrefix + control)); };
        DemoProgram program;
        QVERIFY(program.start());
        const auto &ui = program.ui;
        IntakeForm *intake = openFromMenu(program.window, item, window);
        QVERIFY(intake);
        QCOMPARE(comboText(intake, "Combo1_0"), QString("9"));
        QTest::mouseDClick(intake->findChild<QLineEdit *>("Text8"), Qt::LeftButton);
        QCOMPARE(textOf(intake, "Text8"), QString("Female"));
        intake->findChild<QComboBox *>("Combo2")->setEditText("Dr Kim Shaw");
        intake->findChild<QComboBox *>("Combo3")->setEditText("Harbour Clinic");

        click(intake, qPrintable(button));

        QVERIFY2(ui->messages().isEmpty(), qPrintable(ui->messages().join(" | ")));
        QWidget *form = windowRegistry().loaded(prescription);
        QVERIFY(form && form->isVisible());
        QCOMPARE(currentJob().Gender, QString("Female"));
        QCOMPARE(currentJob().TemplateLengthL, 253.0);
        QCOMPARE(currentJob().PodiatristName, QString("Dr Kim Shaw"));
        QCOMPARE(currentJob().ClinicName, QString("Harbour Clinic"));
        QCOMPARE(comboText(form, name("Combo2")), QString("Dr Kim Shaw"));
        QCOMPARE(comboText(form, name("Combo3")), QString("Harbour Clinic"));
        QCOMPARE(textOf(form, name("Text49")), QString("Lee"));

        // The next client, with the prescription window still open.
        intake->findChild<QLineEdit *>("Text1")->setText("Bo");
        intake->findChild<QLineEdit *>("Text2")->setText("Okafor");
        QTest::mouseDClick(intake->findChild<QLineEdit *>("Text8"), Qt::LeftButton);
        intake->findChild<QComboBox *>("Combo2")->setEditText("Dr Ann Lee");
        click(intake, qPrintable(button));

        QVERIFY2(ui->messages().isEmpty(), qPrintable(ui->messages().join(" | ")));
        QCOMPARE(windowRegistry().loaded(prescription), form);
        QCOMPARE(textOf(form, name("Text38")), QString("Bo"));
        QCOMPARE(textOf(form, name("Text49")), QString("Okafor"));
        QVERIFY(textOf(form, name("Text2")).endsWith(filePrefix + "DEMO0001_Bo_Okafor.Pdf"));
        QCOMPARE(comboText(form, name("Combo2")), QString("Dr Ann Lee"));
        QCOMPARE(currentJob().Gender, QString("Male"));
        QCOMPARE(currentJob().TemplateLengthL, 270.0);
    }

    // A client handed over by an intake window starts from a new job's
    // values: with an earlier client's record opened for reprocessing
    // first, the prescription window holds (and its record and documents
    // carry) value for value what it holds when nothing was open before, the
    // earlier record's clinic job number, notes, options, measurements,
    // names and files none of them, and the job is no reprocessed one.
    void handedOverClientStartsFromANewJob_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::newRow("MiniScanner EVA") << "mnuScanner2"
                                         << "ScanForm2"
                                         << "Command5";
        QTest::newRow("LSR") << "mnuLSRscanner"
                             << "ScanForm4"
                             << "Command7";
        QTest::newRow("Pellmar EVA") << "mnuPellmar1"
                                     << "ScanForm5"
                                     << "Command7";
    }
    void handedOverClientStartsFromANewJob()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, button);
        Clock::setSource([] { return QDateTime(QDate(2026, 12, 8), QTime(9, 5, 3)); });
        // The same client handed over on a program just started, after the
        // earlier record was opened, and after another client went through
        // the same window before the earlier record was opened.
        enum Before { Nothing, EarlierRecord, ClientThenEarlierRecord };
        QStringList held[3];
        for (const Before before : {Nothing, EarlierRecord, ClientThenEarlierRecord}) {
            windowRegistry().reset();
            currentJob() = ScriptRecord{}; // as the program starts
            DemoProgram program;
            QVERIFY(program.start());
            const auto &ui = program.ui;
            if (before == ClientThenEarlierRecord) {
                IntakeForm *intake = openFromMenu(program.window, item, window);
                QVERIFY(intake);
                intake->findChild<QLineEdit *>("Text1")->setText("Bo");
                intake->findChild<QLineEdit *>("Text2")->setText("Okafor");
                click(intake, qPrintable(button));
                QCOMPARE(currentJob().ClientFirstName, QString("Bo"));
            }
            if (before != Nothing) {
                ScriptRecord earlier = earlierSoftJob(program.home.path("Data/DemoClinic"));
                Write_CSV_EVA(earlier);
                ui->answers << Prompter::Answer::Yes; // enter the script screen without scans
                program.window.findChild<QAction *>("mnuScript1")->trigger();
                QWidget *soft = windowRegistry().loaded("ScriptForm1");
                QVERIFY(soft);
                ui->files << earlier.CsvFile;
                // A second pair keeps the counter, so every run numbers the job alike.
                ui->answers << Prompter::Answer::Yes;
                click(soft, "Command9");
                QCOMPARE(currentJob().ClinicJobNumber, QString("Hale"));
                QCOMPARE(currentJob().ReprocessedFromJob, QString("DEMO0000"));
                ui->calls.clear();
            }
            IntakeForm *intake = openFromMenu(program.window, item, window);
            QVERIFY(intake);
            click(intake, qPrintable(button));
            QVERIFY2(ui->messages().isEmpty(), qPrintable(ui->messages().join(" | ")));

            auto *soft = qobject_cast<ScriptForm1 *>(windowRegistry().loaded("ScriptForm1"));
            QVERIFY(soft && soft->isVisible());
            QCOMPARE(textOf(soft, "Text38"), QString("Ann"));
            soft->saveFields();
            ScriptRecord sent = currentJob();
            QStringList &lines = held[before];
            lines = textfile::readLines(currentJob().PreparedCsvFile);
            lines.prepend("the handed-over record:");
            lines << "what the window holds:";
            lines += buildCsvEva(sent);
            lines << "Reprocessed from," + sent.ReprocessedFromJob << "Dispense date note," + sent.DispenseDateNote
                  << "Sketch," + sent.JobImageFile;
        }
        QCOMPARE(held[EarlierRecord], held[Nothing]);
        QCOMPARE(held[ClientThenEarlierRecord], held[Nothing]);
        QVERIFY(!held[Nothing].filter("Client First Name,Ann").isEmpty());
        // The new client's options are the ones the window chooses for a
        // new job, the first of each list, not none.
        QVERIFY2(held[Nothing].contains("Orthotic Style,Mens (Wide),Mens (Wide)"),
                 qPrintable(held[Nothing].join(" | ")));
    }

    // Names with letters the record's code page lacks ("Ł", "ą") reach the
    // prescription window through the handed-over record as they were
    // typed, the first name as the surname.
    void handedOverNamesKeepTheirLetters_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("prescription");
        QTest::addColumn<QString>("controlPrefix");
        QTest::newRow("soft") << "mnuScanner2"
                              << "ScanForm2"
                              << "Command5"
                              << "ScriptForm1"
                              << "";
        QTest::newRow("rigid") << "mnuScanner3"
                               << "ScanForm3"
                               << "Command7"
                               << "ScriptForm2"
                               << "r";
    }
    void handedOverNamesKeepTheirLetters()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, prescription);
        QFETCH(QString, controlPrefix);
        DemoProgram program;
        QVERIFY(program.start());
        IntakeForm *intake = openFromMenu(program.window, item, window);
        QVERIFY(intake);
        const QString firstName = QStringLiteral("Łucja"), surname = QStringLiteral("Dąbrowska");
        intake->findChild<QLineEdit *>("Text1")->setText(firstName);
        intake->findChild<QLineEdit *>("Text2")->setText(surname);

        click(intake, qPrintable(button));

        QVERIFY2(program.ui->messages().isEmpty(), qPrintable(program.ui->messages().join(" | ")));
        QWidget *form = windowRegistry().loaded(prescription);
        QVERIFY(form && form->isVisible());
        // The record holds what its code page can.
        const QStringList record = textfile::readLines(currentJob().PreparedCsvFile);
        QCOMPARE(record.value(8), QString("Client First Name,Lucja"));
        QCOMPARE(textOf(form, qPrintable(controlPrefix + "Text38")), firstName);
        QCOMPARE(textOf(form, qPrintable(controlPrefix + "Text49")), surname);
        QCOMPARE(currentJob().ClientFirstName, firstName);
        QCOMPARE(currentJob().ClientSurname, surname);
    }

    // A prepared job keeps the new job's dispense date (a week from today)
    // when the intake window hands over none, as a job begun in the
    // prescription window does; the date is what the window shows and saves.
    void preparedJobKeepsTheNewJobsDispenseDate_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("prescription");
        QTest::addColumn<QString>("dateBox");
        QTest::newRow("MiniScanner EVA") << "mnuScanner2"
                                         << "ScanForm2"
                                         << "Command5"
                                         << "ScriptForm1"
                                         << "Text29";
        QTest::newRow("MiniScanner rigid") << "mnuScanner3"
                                           << "ScanForm3"
                                           << "Command7"
                                           << "ScriptForm2"
                                           << "rText29";
        QTest::newRow("LSR") << "mnuLSRscanner"
                             << "ScanForm4"
                             << "Command7"
                             << "ScriptForm1"
                             << "Text29";
        QTest::newRow("Pellmar EVA") << "mnuPellmar1"
                                     << "ScanForm5"
                                     << "Command7"
                                     << "ScriptForm1"
                                     << "Text29";
        QTest::newRow("Pellmar rigid") << "mnuPellmar2"
                                       << "ScanForm6"
                                       << "Command8"
                                       << "ScriptForm2"
                                       << "rText29";
    }
    void preparedJobKeepsTheNewJobsDispenseDate()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, prescription);
        QFETCH(QString, dateBox);
        Clock::setSource([] { return QDateTime(QDate(2026, 12, 8), QTime(9, 5, 3)); });
        currentJob() = ScriptRecord{}; // as the program starts: no job has had a date yet
        DemoProgram program;
        QVERIFY(program.start());
        QVERIFY(QDir().mkpath(program.home.path("Data/LSR_Scanner"))); // the LSR scanner's data folder
        IntakeForm *intake = openFromMenu(program.window, item, window);
        QVERIFY(intake);

        click(intake, qPrintable(button));

        QVERIFY2(program.ui->messages().isEmpty(), qPrintable(program.ui->messages().join(" | ")));
        QWidget *form = windowRegistry().loaded(prescription);
        QVERIFY(form && form->isVisible());
        QCOMPARE(textOf(form, qPrintable(dateBox)), QString("15/12/2026"));
        QCOMPARE(currentJob().DispenseDate, QString("15/12/2026"));
        QCOMPARE(currentJob().DispenseDateNote, QString("(default)"));
    }

    // A job handed over by an intake window is a new one: the prescription
    // window that takes it says it is reprocessed from no job, though its
    // record reader took the handed-over record's number; the documents
    // then print no "Reprocessed" note.
    void handedOverJobIsNotReprocessed_data() { addPrepareRoads(); }
    void handedOverJobIsNotReprocessed()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, prescription);
        DemoProgram program;
        QVERIFY(program.start());
        IntakeForm *intake = openFromMenu(program.window, item, window);
        QVERIFY(intake);

        click(intake, qPrintable(button));

        QVERIFY2(program.ui->messages().isEmpty(), qPrintable(program.ui->messages().join(" | ")));
        QVERIFY(windowRegistry().loaded(prescription));
        QCOMPARE(currentJob().JobNumber, QString("DEMO0001"));
        QCOMPARE(currentJob().ReprocessedFromJob, QString());
    }

    // After "Prepare Script" the job number box shows the counter's number
    // again, though the record (and the window it opened) keep the typed one.
    void prepareShowsTheCounterJobNumberAfterwards_data() { addPrepareRoads(); }
    void prepareShowsTheCounterJobNumberAfterwards()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, button);
        DemoProgram program;
        QVERIFY(program.start());
        QVERIFY(QDir().mkpath(program.home.path("Data/LSR_Scanner"))); // the LSR scanner's data folder
        IntakeForm *intake = openFromMenu(program.window, item, window);
        QVERIFY(intake);
        auto *number = intake->findChild<QLineEdit *>("Text3");
        number->setText("AB/0099");
        number->setModified(true); // as typed

        click(intake, qPrintable(button));

        QVERIFY2(program.ui->messages().isEmpty(), qPrintable(program.ui->messages().join(" | ")));
        QVERIFY(QFileInfo(currentJob().PreparedCsvFile).fileName().contains("AB_0099_Ann_Lee"));
        QVERIFY(QFileInfo::exists(currentJob().PreparedCsvFile));
        QCOMPARE(textOf(intake, "Text3"), QString("DEMO0001"));
    }
};

QTEST_MAIN(TestIntakeRoad)
#include "tst_intakeroad.moc"
