/*
 * Tests how an intake window's foot button runs the scanner program and picks up what it leaves.
 * Standin::configure sets the mode and the files a run writes, and Standin::readLog returns each
 * run's name, arguments and working folder. Each test then checks the prompts in fx.prompter, the
 * main-window calls in fx.shell.calls, the job in currentJob() and the files on disk.
 * PickUpFixture adds the run log and installs Scansoft.exe under the translated Windows folder;
 * most tests build one, press a foot button, and inspect the result.
 */
#include "intaketestsupport.h"

#include "modalanswer.h"
#include "paths.h"
#include "standin.h"

#include <QDir>

#include <filesystem>

namespace {

// The three files the Ruru-Zirorur program leaves for a scan N in folder F.
QStringList scannerOutput(const QString &folderF, const QString &baseN)
{
    // folderF is joined without a separator, so it must end in one. For ".../Data/" and
    // "Lee_Ann_L" the sub folder is ".../Data/Lee_Ann_L/", holding Lee_Ann_L.Wrl,
    // Lee_Ann_L[VRML].Jpg and DPICalibrated-Lee_Ann_L[VRML].Jpg.
    const QString sub = folderF + baseN + u'/';
    return {sub + baseN + QStringLiteral(".Wrl"), sub + baseN + QStringLiteral("[VRML].Jpg"),
            sub + QStringLiteral("DPICalibrated-") + baseN + QStringLiteral("[VRML].Jpg")};
}

// Builds on IntakeFixture, whose home, prompter, shell and open() the tests use.
struct PickUpFixture : IntakeFixture
{
    QString log = home.path(QStringLiteral("standin.log"));
    QString program; // the stand-in where "MiniScanner.Cfg" sends the scan

    PickUpFixture()
    {
        // The installed path is kept so tests can compare run folders and the Scanner.Bat line
        // with it.
        program =
            Standin::install(fromWindowsPath(QStringLiteral("C:\\Scansoft\\Bin")), QStringLiteral("Scansoft.exe"));
    }
    ~PickUpFixture()
    {
        // These are process environment variables, so they would carry into the next test if left
        // set.
        for (const char *key : {"STANDIN_LOG", "STANDIN_MODE", "STANDIN_WRITE"})
            qunsetenv(key);
    }

    // Only the window and the two name boxes are set; no scan button is pressed here.
    IntakeForm *client(const QString &window, const QString &first, const QString &surname)
    {
        IntakeForm *form = open(window);
        box(form, QStringLiteral("Text1"))->setText(first);
        box(form, QStringLiteral("Text2"))->setText(surname);
        return form;
    }
};

} // namespace

class TestRuruPickUp : public QObject
{
    Q_OBJECT

private slots:
    void pickUp_data();
    void pickUp();
    void namesReachTheScannerWhole_data();
    void namesReachTheScannerWhole();
    void windowScansWithItsOwnSettings();
    void refusedScanLeavesTheFootAsItWas();
    void stopWaitingGoesOnAsForNothingLeft();
    void extraFileKeepsTheSubFolder();
    void secondNameOfTheTargetLeavesTheSubFolder();
    void testScanFoot_data();
    void testScanFoot();
};

// mode picks what the run leaves: all three files, none, only the scan, or a failed run. messages
// is the exact prompt list in order, and loaded says whether the foot load is reached.
void TestRuruPickUp::pickUp_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("loaded");

    const QString missingScan = QStringLiteral("Scan File Was Not Found");
    const QString missingTexture = QStringLiteral("Texture File Was Not Found");
    const QString missingDpi = QStringLiteral("DPI File Was Not Found");
    const QString error = QStringLiteral("MiniScanner Application Error");
    QTest::newRow("ok, left") << "ScanForm2" << 0 << "ok" << QStringList() << true;
    QTest::newRow("ok, right, rigid window") << "ScanForm3" << 1 << "ok" << QStringList() << true;
    QTest::newRow("none") << "ScanForm2" << 1 << "none" << QStringList({missingScan, missingTexture, missingDpi, error})
                          << false;
    // With only the scan file present, the two picture prompts show but the foot still loads.
    QTest::newRow("partial") << "ScanForm3" << 0 << "partial" << QStringList({missingTexture, missingDpi}) << true;
    QTest::newRow("fail") << "ScanForm2" << 0 << "fail" << QStringList({missingScan, missingTexture, missingDpi, error})
                          << false;
}

void TestRuruPickUp::pickUp()
{
    QFETCH(QString, window);
    QFETCH(int, side);
    QFETCH(QString, mode);
    QFETCH(QStringList, messages);
    QFETCH(bool, loaded);
    PickUpFixture fx;
    const QString folderF = fx.home.path(QStringLiteral("Data/"));
    // The scan's base name is surname, first name, then side letter.
    const QString baseN = side == 0 ? QStringLiteral("Lee_Ann_L") : QStringLiteral("Lee_Ann_R");
    // An older scan of the same foot is replaced.
    fx.home.write(QStringLiteral("Data/") + baseN + QStringLiteral(".Wrl"), "older scan");
    Standin::configure(fx.log, mode, scannerOutput(folderF, baseN));
    IntakeForm *form = fx.client(window, QStringLiteral("Ann"), QStringLiteral("Lee"));

    // Command4 scans the left foot, Command6 the right.
    button(form, side == 0 ? QStringLiteral("Command4") : QStringLiteral("Command6"))->click();

    QCOMPARE(fx.prompter->messages(), messages);
    const QString title = side == 0 ? QStringLiteral("Left") : QStringLiteral("Right");
    // Each prompt is titled with the scanned side, except the application error, which is titled
    // "Error".
    for (const ScriptedPrompter::Call &call : fx.prompter->calls)
        QCOMPARE(call.title,
                 call.text == QLatin1String("MiniScanner Application Error") ? QStringLiteral("Error") : title);
    // Both name boxes are rebuilt whichever foot is scanned.
    QCOMPARE(box(form, QStringLiteral("Text9"))->text(), QStringLiteral("Lee_Ann_L"));
    QCOMPARE(box(form, QStringLiteral("Text10"))->text(), QStringLiteral("Lee_Ann_R"));

    // The scanner ran once, with the scan file and "-x", in its own folder.
    const QList<Standin::Run> runs = Standin::readLog(fx.log);
    QCOMPARE(runs.size(), 1);
    // The run gets the target scan path inside the data folder and "-x". The folders are compared
    // canonically so links or relative parts in either path do not matter.
    QCOMPARE(runs[0].args, QStringList({folderF + baseN + QStringLiteral(".Wrl"), QStringLiteral("-x")}));
    QCOMPARE(QDir(runs[0].cwd).canonicalPath(), QFileInfo(fx.program).canonicalPath());
    // Scanner.Bat holds the same command line, with native separators and a CRLF ending.
    QCOMPARE(fx.home.read(QStringLiteral("Scanner.Bat")),
             (QDir::toNativeSeparators(fx.program) + u' ' + QDir::toNativeSeparators(folderF) + baseN
              + QStringLiteral(".Wrl -x\r\n"))
                 .toUtf8());

    const QString load = side == 0 ? QStringLiteral("Load_Left_Foot") : QStringLiteral("Load_Right_Foot");
    QCOMPARE(fx.shell.calls.contains(load), loaded);
    // On failure nothing was moved, so the older scan keeps its text.
    if (!loaded) {
        QCOMPARE(fx.home.read(QStringLiteral("Data/") + baseN + QStringLiteral(".Wrl")), QByteArray("older scan"));
        return;
    }
    // The client's job began with its first scan, as a new job, which the
    // windows that show the job show.
    QCOMPARE(fx.shell.calls, QStringList({QStringLiteral("New_Script"), QStringLiteral("showNewJob NewClient"),
                                          QStringLiteral("refreshFileLists"), load}));
    // After the files move up, the empty sub folder is removed.
    QVERIFY(!QFileInfo::exists(folderF + baseN));
    // The scan now holds the run's written text, so the older scan was replaced.
    QCOMPARE(fx.home.read(QStringLiteral("Data/") + baseN + QStringLiteral(".Wrl")).left(7), QByteArray("Written"));
    // In "partial" mode the DPI file was never written, so it can only be present after "ok".
    QCOMPARE(QFileInfo::exists(folderF + QStringLiteral("DPICalibrated-") + baseN + QStringLiteral("[VRML].Jpg")),
             mode == QLatin1String("ok"));
    const ScriptRecord &job = currentJob();
    QCOMPARE(side == 0 ? job.LeftScanFileName : job.RightScanFileName, baseN + QStringLiteral(".Wrl"));
    // The Lcf path is built in the data folder from the base name, with no Lcf file written by the
    // run.
    QCOMPARE(side == 0 ? job.LeftLcfFile : job.RightLcfFile, folderF + baseN + QStringLiteral(".Lcf"));
    QCOMPARE(side == 0 ? job.LeftGraphicFile : job.RightGraphicFile, folderF + baseN + QStringLiteral("[VRML].Jpg"));
    QVERIFY(job.BrennickFlag);
}

void TestRuruPickUp::namesReachTheScannerWhole_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("baseN");
    // ";" and "/" become "_" in the file name, while "$", "(", "`" and spaces stay. The whole name
    // must arrive as one argument.
    QTest::newRow("shell characters") << "x;touch Y"
                                      << "x_touch Y_Ann_L";
    QTest::newRow("substitution") << "$(touch Y)`touch Y`"
                                  << "$(touch Y)`touch Y`_Ann_L";
    QTest::newRow("climbing out") << "../../up"
                                  << ".._.._up_Ann_L";
}

void TestRuruPickUp::namesReachTheScannerWhole()
{
    QFETCH(QString, surname);
    QFETCH(QString, baseN);
    PickUpFixture fx;
    const QString folderF = fx.home.path(QStringLiteral("Data/"));
    Standin::configure(fx.log, QStringLiteral("ok"), scannerOutput(folderF, baseN));
    IntakeForm *form = fx.client(QStringLiteral("ScanForm2"), QStringLiteral("Ann"), surname);

    button(form, QStringLiteral("Command4"))->click();

    // The box shows the name as typed; the files stay in the job folder.
    QCOMPARE(box(form, QStringLiteral("Text9"))->text(), surname + QStringLiteral("_Ann_L"));
    const QList<Standin::Run> runs = Standin::readLog(fx.log);
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs[0].args, QStringList({folderF + baseN + QStringLiteral(".Wrl"), QStringLiteral("-x")}));
    QCOMPARE(fx.prompter->messages(), QStringList());
    QVERIFY(QFileInfo::exists(folderF + baseN + QStringLiteral(".Wrl")));
    // No "Y" file may appear in any folder a run could work in: home, data, or the program's own
    // folder.
    for (const QString &folder : {fx.home.root(), folderF, QFileInfo(fx.program).path()})
        QVERIFY(!QFileInfo::exists(joinPath(folder, QStringLiteral("Y"))));
}

void TestRuruPickUp::windowScansWithItsOwnSettings()
{
    PickUpFixture fx;
    IntakeForm *form = fx.client(QStringLiteral("ScanForm2"), QStringLiteral("Ann"), QStringLiteral("Lee"));
    // A Pellmar window opened later loads its own program and drop folder.
    fx.open(QStringLiteral("ScanForm5"));
    QVERIFY(currentJob().ScannerProgram.contains(QLatin1String("Pellmar")));
    // The job moved to another clinic's folder since the window opened.
    const QString folderF = fx.home.path(QStringLiteral("Data/Clinic2/"));
    QDir().mkpath(folderF);
    // The folder is changed after ScanForm2 opened; the scan must follow the job's current folder.
    currentJob().CurrentFolder = fx.home.path(QStringLiteral("Data/Clinic2"));
    Standin::configure(fx.log, QStringLiteral("ok"), scannerOutput(folderF, QStringLiteral("Lee_Ann_R")));

    button(form, QStringLiteral("Command6"))->click();

    const QList<Standin::Run> runs = Standin::readLog(fx.log);
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs[0].name, QStringLiteral("Scansoft.exe"));
    QCOMPARE(runs[0].args.first(), folderF + QStringLiteral("Lee_Ann_R.Wrl"));
    // Pressing the scan button put the window's own program back into the job.
    QCOMPARE(currentJob().ScannerProgram, fx.program);
    QVERIFY(QFileInfo::exists(folderF + QStringLiteral("Lee_Ann_R.Wrl")));
    QVERIFY(fx.shell.calls.contains(QStringLiteral("Load_Right_Foot")));
}

// A scan the view refuses leaves the foot naming what the view still shows:
// no model or picture of the refused scan beside the scan loaded before.
void TestRuruPickUp::refusedScanLeavesTheFootAsItWas()
{
    PickUpFixture fx;
    const QString folderF = fx.home.path(QStringLiteral("Data/"));
    Standin::configure(fx.log, QStringLiteral("ok"), scannerOutput(folderF, QStringLiteral("Lee_Ann_R")));
    IntakeForm *form = fx.client(QStringLiteral("ScanForm2"), QStringLiteral("Ann"), QStringLiteral("Lee"));
    ScriptRecord &job = currentJob();
    job.RightScanFile = folderF + QStringLiteral("Old_X_R.Wrl");
    job.RightLcfFile = folderF + QStringLiteral("Old_X_R.Lcf");
    job.RightGraphicFile = folderF + QStringLiteral("Old_X_R0.Jpg");
    job.BrennickFlag = false;
    // Marking the job as this client's keeps the scan from starting a new job, so the old foot
    // files stay in the record.
    job.IntakeJobClient = form->client(); // the client's job began with an earlier scan
    // With loadsFeet false the load call is made but refused.
    fx.shell.loadsFeet = false;

    button(form, QStringLiteral("Command6"))->click();

    QVERIFY(fx.shell.calls.contains(QStringLiteral("Load_Right_Foot")));
    // The record still names the earlier scan and its pictures, and the flag stays cleared.
    QCOMPARE(job.RightScanFile, folderF + QStringLiteral("Old_X_R.Wrl"));
    QCOMPARE(job.RightLcfFile, folderF + QStringLiteral("Old_X_R.Lcf"));
    QCOMPARE(job.RightGraphicFile, folderF + QStringLiteral("Old_X_R0.Jpg"));
    QVERIFY(!job.BrennickFlag);
}

void TestRuruPickUp::stopWaitingGoesOnAsForNothingLeft()
{
    PickUpFixture fx;
    const QString folderF = fx.home.path(QStringLiteral("Data/"));
    // "hang" never finishes. The Yes answers the stop question, and ModalAnswer presses
    // StopWaiting on the wait dialog.
    Standin::configure(fx.log, QStringLiteral("hang"), scannerOutput(folderF, QStringLiteral("Lee_Ann_L")));
    IntakeForm *form = fx.client(QStringLiteral("ScanForm2"), QStringLiteral("Ann"), QStringLiteral("Lee"));
    fx.prompter->answers << Prompter::Answer::Yes;
    ModalAnswer stop("WaitDialog", "StopWaiting");

    button(form, QStringLiteral("Command4"))->click();

    QCOMPARE(stop.shown, 1);
    const QStringList messages = fx.prompter->messages();
    // The first prompt is the stop question; the other four match the "none" row, since nothing
    // was picked up.
    QCOMPARE(messages.size(), 5);
    QVERIFY(messages[0].startsWith(QStringLiteral("Stop waiting for")));
    QCOMPARE(messages.mid(1),
             QStringList({QStringLiteral("Scan File Was Not Found"), QStringLiteral("Texture File Was Not Found"),
                          QStringLiteral("DPI File Was Not Found"), QStringLiteral("MiniScanner Application Error")}));
    QVERIFY(!fx.shell.calls.contains(QStringLiteral("Load_Left_Foot")));
}

void TestRuruPickUp::extraFileKeepsTheSubFolder()
{
    PickUpFixture fx;
    const QString folderF = fx.home.path(QStringLiteral("Data/"));
    // The extra file leaves the sub folder non-empty after the three expected files move up.
    const QStringList output = scannerOutput(folderF, QStringLiteral("Lee_Ann_L"))
                               << folderF + QStringLiteral("Lee_Ann_L/Settings.ini");
    Standin::configure(fx.log, QStringLiteral("ok"), output);
    IntakeForm *form = fx.client(QStringLiteral("ScanForm2"), QStringLiteral("Ann"), QStringLiteral("Lee"));

    button(form, QStringLiteral("Command4"))->click();

    // Three files moved up; the folder keeps what it still holds, and the
    // foot is not loaded.
    QCOMPARE(fx.prompter->messages(), QStringList(QStringLiteral("MiniScanner Application Error")));
    QVERIFY(QFileInfo::exists(folderF + QStringLiteral("Lee_Ann_L/Settings.ini")));
    QVERIFY(QFileInfo::exists(folderF + QStringLiteral("Lee_Ann_L.Wrl")));
    QVERIFY(!QFileInfo::exists(folderF + QStringLiteral("Lee_Ann_L/Lee_Ann_L.Wrl")));
    // The job still began, but neither the file lists nor the foot were loaded.
    QCOMPARE(fx.shell.calls, (QStringList{QStringLiteral("New_Script"), QStringLiteral("showNewJob NewClient")}));
    QVERIFY(lastStatus().contains(QLatin1String("not empty")));
}

void TestRuruPickUp::secondNameOfTheTargetLeavesTheSubFolder()
{
    // No scanner runs here: pickUpRuruScan is called directly on files written beforehand.
    IntakeFixture fx;
    const QString folderF = fx.home.path(QStringLiteral("Data/"));
    const QStringList output = scannerOutput(folderF, QStringLiteral("Lee_Ann_L"));
    for (const QString &file : output)
        fx.home.write(file.mid(fx.home.root().size() + 1), "scan");
    // The scan already in the data folder is the same file under a second name.
    std::filesystem::create_hard_link(output[0].toStdString(),
                                      (folderF + QStringLiteral("Lee_Ann_L.Wrl")).toStdString());
    ScriptRecord &job = currentJob();
    job.ScannerDataFolder = folderF;
    job.ScanBaseName = QStringLiteral("Lee_Ann_L");

    // Even so the pick-up counts as loaded, removes the sub folder and keeps the content.
    QCOMPARE(pickUpRuruScan(job, Side::Left), PickUpOutcome::Loaded);

    QVERIFY(!QFileInfo::exists(folderF + QStringLiteral("Lee_Ann_L")));
    QCOMPARE(fx.home.read(QStringLiteral("Data/Lee_Ann_L.Wrl")), QByteArray("scan"));
}

void TestRuruPickUp::testScanFoot_data()
{
    QTest::addColumn<bool>("software");
    QTest::addColumn<bool>("starter");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("runs");
    // runs is how many programs start: both, none when the software is missing, or only the
    // software when the starter is missing.
    QTest::newRow("both") << true << true << QStringList() << 2;
    QTest::newRow("no software") << false << true
                                 << QStringList(QStringLiteral("The MiniScanner Software was Not Found")) << 0;
    QTest::newRow("no starter") << true << false << QStringList(QStringLiteral("MiniScanner Application Error")) << 1;
}

void TestRuruPickUp::testScanFoot()
{
    QFETCH(bool, software);
    QFETCH(bool, starter);
    QFETCH(QStringList, messages);
    QFETCH(int, runs);
    IntakeFixture fx;
    const QString log = fx.home.path(QStringLiteral("standin.log"));
    // Only the log is set; no output files are listed.
    Standin::configure(log);
    if (software)
        Standin::install(fromWindowsPath(QStringLiteral("C:\\Program Files\\Scansoft\\Bin")),
                         QStringLiteral("Scansoft.exe"));
    if (starter)
        Standin::install(fx.home.root(), QStringLiteral("StartScanner.Exe"));
    IntakeForm *form = fx.open(QStringLiteral("ScanForm"));

    button(form, QStringLiteral("Command4"))->click();

    QCOMPARE(fx.prompter->messages(), messages);
    // The main window is minimized only when the scanner software was found.
    QCOMPARE(fx.shell.calls.contains(QStringLiteral("minimizeMainWindow")), software);
    // Both programs run on their own; the window is back at once.
    QTRY_COMPARE(Standin::readLog(log).size(), runs);
    if (runs == 2) {
        QCOMPARE(Standin::readLog(log)[0].name, QStringLiteral("Scansoft.exe"));
        QCOMPARE(Standin::readLog(log)[1].name, QStringLiteral("StartScanner.Exe"));
    }
    // IntakeFixture does not clear the log variable the way PickUpFixture does.
    qunsetenv("STANDIN_LOG");
}

QTEST_MAIN(TestRuruPickUp)
#include "tst_rurupickup.moc"
