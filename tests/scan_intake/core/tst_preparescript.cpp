/*
 * Drives runPrepareScript through each intake route and checks the record it writes, the counter
 * it writes back to Solvane.Cfg, the flags it leaves on the shared currentJob() and the order in
 * which it calls the prescription windows' hooks. Each test builds a throwaway home with TestHome,
 * then startJob fills the global job and the config file. init installs a fixed clock, a scripted
 * prompter, a fake shell and logging hooks, and cleanup removes them so none of that global setup
 * reaches the next test. The failure paths (a blank in the name, a file or folder in the way, no
 * hooks) must leave files, counter and flags as they were.
 */
#include "clock.h"
#include "csveva.h"
#include "errors.h"
#include "fakeshell.h"
#include "intakejob.h"
#include "intakerows.h"
#include "preparescript.h"
#include "rigidrecord.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "sizechart.h"
#include "testhome.h"
#include "textfile.h"

#include <QtTest>

namespace {

// Four CRLF lines: operator code, scanner, counter and user. Tests compare the file byte for byte
// against this to show it was either not rewritten or rewritten unchanged.
const QByteArray kConfig = "AB\r\nS1\r\n0042\r\nClinic1\r\n";

// The program's job as an intake window finds it: counter 42, one user, the
// scanner folders set by the window's load.
void startJob(const TestHome &home)
{
    // currentJob() is shared by every test, so it is reset to a blank record before the defaults
    // are applied; otherwise fields from an earlier test would leak in.
    ScriptRecord &job = currentJob();
    job = ScriptRecord{};
    Set_Default_Sizes(job);
    job.OperatorCode = QStringLiteral("AB");
    job.ScannerId = QStringLiteral("S1");
    job.JobCounter = 42;
    job.JobNumber = QStringLiteral("AB0042");
    job.CurrentUser = job.UserList = QStringLiteral("Clinic1");
    job.Gender = QStringLiteral("Male");
    job.CurrentFolder = home.path(QStringLiteral("Data/Clinic1/Lee"));
    job.ScannerDataFolder = job.CurrentFolder + u'/';
    // Expected record paths fall either under the Lee folder (ScanForm to ScanForm4) or directly
    // under Clinic1 (ScanForm5 and ScanForm6).
    job.ScanDestFolder = home.path(QStringLiteral("Data/Clinic1"));
    job.DataFolder = job.ScanDestFolder + u'/';
    // Only the job's own folder is created here; unwritableRecordChangesNothing later removes it
    // and puts a file where Clinic1 should be.
    QDir().mkpath(job.CurrentFolder);
    home.write(QStringLiteral("Solvane.Cfg"), kConfig);
}

// What the intake boxes hold when a button is pressed: the names, a job number that matches the
// counter, and left and right foot sizes 9 and 10.
IntakeFields typedFields()
{
    IntakeFields f;
    f.boxes.Text1 = QStringLiteral("Ann");
    f.boxes.Text2 = QStringLiteral("Lee");
    f.boxes.Text3 = QStringLiteral("AB0042");
    f.boxes.measurements = PellmarMeasurements::cleared();
    // The left value "12abc" tells the routes apart: soft routes leave VarusLengthL as "12", while
    // rigid routes keep it as typed.
    f.boxes.measurements.VarusLength = {QStringLiteral("12abc"), QStringLiteral("2,5")};
    f.podiatrist = QStringLiteral("Dr Lee");
    f.clinic = QStringLiteral("Foot Clinic");
    f.footSizes = {QStringLiteral("9"), QStringLiteral("10")};
    return f;
}

// Decodes the written record as code page 1252 before splitting it. If the file cannot be opened,
// the list is empty, and value(i) on it then gives empty strings, so the comparisons fail instead
// of reading out of range.
QStringList recordLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return textfile::splitLines(textfile::decode1252(f.readAll()));
}

// Collects every file below folder, hidden ones included, as sorted relative paths, so two
// snapshots are equal only if no file was added or removed.
QStringList filesBelow(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

} // namespace

class TestPrepareScript : public QObject
{
    Q_OBJECT

    FakeShell shell;
    // Replaced in every init; it records the prompts a run shows.
    std::shared_ptr<ScriptedPrompter> ui;
    QStringList calls; // the prescription windows' hooks, in order

private slots:
    void init()
    {
        // A fixed clock lets the scan date and time fields in sixButtons be compared exactly.
        Clock::setSource([] { return QDateTime(QDate(2026, 12, 8), QTime(14, 5, 9)); });
        ui = ScriptedPrompter::install();
        // The shell is replaced before its two size lists are filled; as sizeLists shows, list 0
        // takes the left size and list 1 the right.
        shell = FakeShell{};
        shell.sizeEntries[0] = shell.sizeEntries[1] = sizeListTexts(currentJob());
        setShell(&shell);
        calls.clear();
        PrepareHooks h;
        // Logs the call and then really writes the rigid record, so rigid routes leave a readable
        // file for recordsReadBack.
        h.writeRigidRecord = [this](ScriptRecord &job) {
            calls << QStringLiteral("writeRigid");
            Write_CSV_Rigid(job);
        };
        // The soft window reads what was handed over as its load does.
        h.openSoftWindow = [this] {
            // Captures the flag, and whether the handed-over file exists, at the moment the window
            // opens; this shows the record is written before the window is shown.
            const ScriptRecord &job = currentJob();
            calls << QStringLiteral("openSoft prepared=%1 file=%2")
                         .arg(job.PreparedCsvFlag)
                         .arg(QFileInfo(job.PreparedCsvFile).isFile());
        };
        // Logs the foot sizes the job holds when the soft window shows them; sizeLists reads the
        // last entry.
        h.showSoftFootSizes = [this] {
            calls << QStringLiteral("showSizes %1 %2").arg(currentJob().FootSizeL, currentJob().FootSizeR);
        };
        h.openRigidWindow = [this] {
            calls << QStringLiteral("openRigid prepared=%1").arg(currentJob().PreparedCsvFlag);
        };
        setPrepareHooks(h);
    }
    void cleanup()
    {
        // Hooks, shell and clock are process-wide, so each is cleared after every test.
        setPrepareHooks({});
        setShell(nullptr);
        Clock::setSource({});
    }

    // One row per intake window. ScanForm alone moves the counter from 0042 to 0043 and calls no
    // window. The soft scanner windows set both flags and open the soft window. The rigid windows
    // clear the EVA flag, keep the varus length as typed, and write the rigid record before
    // opening the rigid window.
    void sixButtons_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("path"); // below the working folder
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("preparedBefore");
        QTest::addColumn<bool>("preparedAfter");
        QTest::addColumn<bool>("evaBefore");
        QTest::addColumn<bool>("evaAfter");
        QTest::addColumn<QString>("counterLine"); // line 3 of Solvane.Cfg
        QTest::addColumn<QString>("varusLength"); // VarusLengthL afterwards
        QTest::addColumn<QStringList>("windowCalls");

        const QString soft = QStringLiteral("BRENNICK ORTHOTICS PRESCRIPTION");
        const QString rigid = QStringLiteral("BRENNICK ORTHOTICS PRESCRIPTION (RIGID)");
        const QStringList softCalls{"openSoft prepared=1 file=1", "showSizes 9 10"};
        QTest::newRow("ScanForm") << "ScanForm"
                                  << "Data/Clinic1/Lee/AB0042_Ann_Lee.Csv" << soft << false << false << false << false
                                  << "0043"
                                  << "12" << QStringList{};
        QTest::newRow("ScanForm2") << "ScanForm2"
                                   << "Data/Clinic1/Lee/AB0042_Ann_Lee.Csv" << soft << false << true << false << true
                                   << "0042"
                                   << "12" << softCalls;
        QTest::newRow("ScanForm3") << "ScanForm3"
                                   << "Data/Clinic1/Lee/R_AB0042_Ann_Lee.Csv" << rigid << false << true << true << false
                                   << "0042"
                                   << "12abc" << QStringList{"writeRigid", "openRigid prepared=1"};
        QTest::newRow("ScanForm4") << "ScanForm4"
                                   << "Data/Clinic1/Lee/AB0042_Ann_Lee.Csv" << soft << false << true << false << true
                                   << "0042"
                                   << "12" << softCalls;
        QTest::newRow("ScanForm5") << "ScanForm5"
                                   << "Data/Clinic1/AB0042_Ann_Lee.Csv" << soft << false << true << false << true
                                   << "0042"
                                   << "12" << softCalls;
        // ScanForm6 starts prepared and ends unprepared, and its rigid window already sees
        // prepared=0, so this route clears the flag before the window opens.
        QTest::newRow("ScanForm6") << "ScanForm6"
                                   << "Data/Clinic1/R_AB0042_Ann_Lee.Csv" << rigid << true << false << true << false
                                   << "0042"
                                   << "12abc" << QStringList{"writeRigid", "openRigid prepared=0"};
    }
    void sixButtons()
    {
        QFETCH(QString, window);
        QFETCH(QString, path);
        QFETCH(QString, title);
        QFETCH(bool, preparedBefore);
        QFETCH(bool, preparedAfter);
        QFETCH(bool, evaBefore);
        QFETCH(bool, evaAfter);
        QFETCH(QString, counterLine);
        QFETCH(QString, varusLength);
        QFETCH(QStringList, windowCalls);
        TestHome home;
        startJob(home);
        ScriptRecord &job = currentJob();
        // Flags are set from the row so each route's change is seen in both directions. The
        // earlier.Csv value shows whether PreparedCsvFile was overwritten.
        job.PreparedCsvFlag = preparedBefore;
        job.PreparedCsvFile = QStringLiteral("earlier.Csv");
        job.EvaScriptFlag = evaBefore;

        // Checked for null before it is dereferenced.
        const PrepareRoute *route = intakeRoute(window);
        QVERIFY(route);
        QCOMPARE(runPrepareScript(*route, typedFields()), PrepareOutcome::Done);

        // The run sets CsvFile to the record's full path; the rigid routes add an R_ prefix to the
        // name.
        QCOMPARE(job.CsvFile, home.path(path));
        const QStringList lines = recordLines(job.CsvFile);
        QCOMPARE(lines.value(0), title);
        QCOMPARE(lines.value(1), QStringLiteral("Job Number,AB0042"));
        // Index 1 holds the job number and index 8 the client's first name.
        QCOMPARE(lines.value(8), QStringLiteral("Client First Name,Ann"));
        // The simple records always ask for the e-mail; the rigid record
        // carries the job's own tick (not given here).
        const bool rigidRecord = route->record == PrepareRecord::Rigid;
        // For example, soft routes give "Podiatrist Name,Dr Lee;Y" and rigid ones ";N", since
        // typedFields sets no tick.
        QCOMPARE(lines.value(11), QStringLiteral("Podiatrist Name,Dr Lee;") + (rigidRecord ? u'N' : u'Y'));
        QCOMPARE(lines.last(), QStringLiteral("END"));
        // The config must hold the row's counter, with the other three lines unchanged.
        QCOMPARE(textfile::splitLines(QString::fromLatin1(home.read("Solvane.Cfg"))),
                 (QStringList{"AB", "S1", counterLine, "Clinic1"}));
        // Counter and job number follow what was written back, e.g. 43 and AB0043 after ScanForm.
        QCOMPARE(job.JobCounter, counterLine.toInt());
        QCOMPARE(job.JobNumber, QStringLiteral("AB") + counterLine);
        QCOMPARE(job.PreparedCsvFlag, preparedAfter);
        QCOMPARE(job.PreparedCsvFile, route->preparedFlag ? job.CsvFile : QStringLiteral("earlier.Csv"));
        QCOMPARE(job.EvaScriptFlag, evaAfter);
        QCOMPARE(calls, windowCalls);
        // Only the general ScanForm route unloads its own window.
        QCOMPARE(route->unloadsItself(), window == QLatin1String("ScanForm"));

        // The values every button sets.
        QCOMPARE(job.PodiatristName, QStringLiteral("Dr Lee"));
        QCOMPARE(job.ClinicName, QStringLiteral("Foot Clinic"));
        QCOMPARE(job.ThicknessL, 1.5);
        QCOMPARE(job.ThicknessR, 1.5);
        QCOMPARE(job.TemplateLengthL, 270.0);
        QCOMPARE(job.TemplateLengthR, 278.0);
        QCOMPARE(job.FootLengthR, 253.0);
        // Date and time come from the fixed clock set in init.
        QCOMPARE(job.ScanDateL, QStringLiteral("08/12/2026"));
        QCOMPARE(job.ScanTimeR, QStringLiteral("14:05:09"));
        QCOMPARE(job.VarusLengthL, varusLength);
    }

    // The soft record the scanner windows hand over is read by the soft
    // window; the rigid windows' record by the rigid reader.
    void recordsReadBack()
    {
        // One home serves all three windows; startJob resets the job and rewrites Solvane.Cfg on
        // each pass.
        TestHome home;
        for (const char *window : {"ScanForm2", "ScanForm3", "ScanForm6"}) {
            startJob(home);
            runPrepareScript(*intakeRoute(QLatin1String(window)), typedFields());
            ScriptRecord read;
            // Rigid records go through Read_Csv_Rigid, which reports success; soft ones go through
            // Read_CSV_EVA via read.CsvFile.
            if (intakeRoute(QLatin1String(window))->record == PrepareRecord::Rigid) {
                QVERIFY(Read_Csv_Rigid(read, currentJob().CsvFile));
            } else {
                read.CsvFile = currentJob().CsvFile;
                Read_CSV_EVA(read);
            }
            QCOMPARE(read.ClientSurname, QStringLiteral("Lee"));
            QCOMPARE(read.FootSizeR, QStringLiteral("10"));
            QCOMPARE(read.PodiatristName, QStringLiteral("Dr Lee"));
        }
        // None of the three runs may show a message.
        QVERIFY(ui->messages().isEmpty());
    }

    void blankInThePathIsRefused_data()
    {
        QTest::addColumn<QString>("window");
        // Only routes whose refusesBlanks() is true get a row, each named after its window.
        for (const IntakeVariant &row : intakeVariants()) {
            if (row.route.refusesBlanks())
                QTest::newRow(qPrintable(row.window)) << row.window;
        }
    }
    void blankInThePathIsRefused()
    {
        QFETCH(QString, window);
        TestHome home;
        startJob(home);
        // Cleared first so that a run which set the flag would be caught.
        currentJob().PreparedCsvFlag = false;
        IntakeFields fields = typedFields();
        fields.boxes.Text2 = QStringLiteral("Mac Lean");
        // Snapshot of every file before the run, compared after the refusal.
        const QStringList before = filesBelow(home.root());

        QCOMPARE(runPrepareScript(*intakeRoute(window), fields), PrepareOutcome::Refused);

        // Exactly one prompt is shown, with this text, title and icon.
        QCOMPARE(ui->calls.size(), 1);
        QCOMPARE(ui->calls[0].text, QStringLiteral("Spaces Found in the Script File Name - Exit"));
        QCOMPARE(ui->calls[0].title, QStringLiteral("Error"));
        QCOMPARE(ui->calls[0].icon, Prompter::Icon::Information);
        // No file is written, the counter is not advanced and no hook is called, so the blank is
        // caught before anything is written.
        QCOMPARE(filesBelow(home.root()), before);
        QCOMPARE(home.read("Solvane.Cfg"), kConfig);
        QVERIFY(calls.isEmpty());
        QVERIFY(!currentJob().PreparedCsvFlag);
        // The path as built, without quotes; the typed values stay.
        QVERIFY(currentJob().CsvFile.endsWith(QStringLiteral("AB0042_Ann_Mac Lean.Csv")));
        QVERIFY(!currentJob().CsvFile.contains(u'"'));
        QCOMPARE(currentJob().ClientSurname, QStringLiteral("Mac Lean"));
    }

    // The general window's record is read by no scanner: a blank is kept.
    void generalWindowWritesABlank()
    {
        TestHome home;
        startJob(home);
        IntakeFields fields = typedFields();
        fields.boxes.Text2 = QStringLiteral("Mac Lean");
        QCOMPARE(runPrepareScript(*intakeRoute("ScanForm"), fields), PrepareOutcome::Done);
        QVERIFY(QFileInfo(home.path("Data/Clinic1/Lee/AB0042_Ann_Mac Lean.Csv")).isFile());
        // The general window still advances the counter from 42 to 43.
        QCOMPARE(currentJob().JobCounter, 43);
        QVERIFY(ui->calls.isEmpty());
    }

    // An edited job number reaches the record and its name; afterwards the
    // job number is the counter's again, whatever was typed.
    void editedJobNumber()
    {
        TestHome home;
        startJob(home);
        IntakeFields fields = typedFields();
        // The typed number differs from the counter's AB0042.
        fields.boxes.Text3 = QStringLiteral("AB0099");
        runPrepareScript(*intakeRoute("ScanForm5"), fields);
        QCOMPARE(currentJob().CsvFile, home.path("Data/Clinic1/AB0099_Ann_Lee.Csv"));
        QCOMPARE(recordLines(currentJob().CsvFile).value(1), QStringLiteral("Job Number,AB0099"));
        // JobNumber is rebuilt from the counter after the run.
        QCOMPARE(currentJob().JobNumber, QStringLiteral("AB0042"));
        // Pressed again, the same counter is written again.
        runPrepareScript(*intakeRoute("ScanForm5"), fields);
        // ScanForm5 writes the counter back unchanged, so even two runs leave the file byte for
        // byte as it was.
        QCOMPARE(home.read("Solvane.Cfg"), kConfig);
    }

    void users_data()
    {
        QTest::addColumn<QString>("userList");
        QTest::addColumn<QString>("currentUser");
        QTest::addColumn<QStringList>("userLines");
        // The user lines after the counter follow UserList split at commas, in its own order; the
        // current user neither reorders nor drops them.
        QTest::newRow("two users") << "Clinic1,Clinic2"
                                   << "Clinic2" << QStringList{"Clinic1", "Clinic2"};
        QTest::newRow("one user") << "Clinic1"
                                  << "Clinic1" << QStringList{"Clinic1"};
    }
    void users()
    {
        QFETCH(QString, userList);
        QFETCH(QString, currentUser);
        QFETCH(QStringList, userLines);
        TestHome home;
        startJob(home);
        currentJob().UserList = userList;
        currentJob().CurrentUser = currentUser;
        runPrepareScript(*intakeRoute("ScanForm2"), typedFields());
        QCOMPARE(textfile::splitLines(QString::fromLatin1(home.read("Solvane.Cfg"))),
                 QStringList({"AB", "S1", "0042"}) + userLines);
    }

    // The main lists take the first entry at or above each size; a size
    // above every entry leaves the list, and the soft window shows it.
    void sizeLists_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QStringList>("shellCalls");
        QTest::addColumn<QString>("shown");
        QTest::newRow("9 and 10") << "9"
                                  << "10" << QStringList{"selectSizeAtLeast 0 9", "selectSizeAtLeast 1 10"}
                                  << "showSizes 9 10";
        QTest::newRow("between entries") << "8.5"
                                         << "10" << QStringList{"selectSizeAtLeast 0 8.5", "selectSizeAtLeast 1 10"}
                                         << "showSizes 9 10";
        QTest::newRow("above the list") << "18"
                                        << "10" << QStringList{"selectSizeAtLeast 0 18", "selectSizeAtLeast 1 10"}
                                        << "showSizes 18 10";
    }
    void sizeLists()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QStringList, shellCalls);
        QFETCH(QString, shown);
        TestHome home;
        startJob(home);
        IntakeFields fields = typedFields();
        fields.footSizes = {left, right};
        runPrepareScript(*intakeRoute("ScanForm5"), fields);
        // The fake shell logs each selectSizeAtLeast call with its list index and the typed size.
        // For example, 8.5 is shown as 9, the first entry at or above it, while 18, above every
        // entry, is shown as typed.
        QCOMPARE(shell.calls, shellCalls);
        QCOMPARE(calls.last(), shown);
        // The record carries the sizes as typed.
        QCOMPARE(recordLines(currentJob().CsvFile).value(16), QStringLiteral("Foot Size,%1,%2").arg(left, right));
    }

    // A file where the record's folder should be: nothing is handed over,
    // no window opens, the counter and "Solvane.Cfg" stay.
    void unwritableRecordChangesNothing_data()
    {
        QTest::addColumn<QString>("window");
        for (const IntakeVariant &row : intakeVariants())
            QTest::newRow(qPrintable(row.window)) << row.window;
    }
    void unwritableRecordChangesNothing()
    {
        QFETCH(QString, window);
        TestHome home;
        startJob(home);
        // Both folders are removed and a file is written where Clinic1 was, so the record's folder
        // cannot be created.
        QDir(home.path("Data/Clinic1/Lee")).removeRecursively();
        QDir(home.path("Data/Clinic1")).removeRecursively();
        home.write("Data/Clinic1", "not a folder");
        currentJob().PreparedCsvFlag = false;
        // The EVA flag starts true for the rigid routes, which clear it, and false for the others,
        // which set it, so any change shows.
        currentJob().EvaScriptFlag = window == QLatin1String("ScanForm3") || window == QLatin1String("ScanForm6");
        const bool evaBefore = currentJob().EvaScriptFlag;

        // The failure surfaces as a thrown SolvaneError rather than as an outcome value.
        QVERIFY_THROWS_EXCEPTION(SolvaneError, runPrepareScript(*intakeRoute(window), typedFields()));

        QCOMPARE(home.read("Data/Clinic1"), QByteArray("not a folder"));
        QCOMPARE(home.read("Solvane.Cfg"), kConfig);
        QCOMPARE(currentJob().JobCounter, 42);
        QVERIFY(!currentJob().PreparedCsvFlag);
        QCOMPARE(currentJob().EvaScriptFlag, evaBefore);
        // Only entries containing "open" are checked, so writeRigid entries are not ruled out.
        QVERIFY(calls.filter(QStringLiteral("open")).isEmpty());
    }

    // "Solvane.Cfg" that cannot be written (a folder of that name): the
    // counter does not move, nothing is handed over.
    void unwritableConfigHandsNothingOver_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("ScanForm") << "ScanForm";
        QTest::newRow("ScanForm2") << "ScanForm2";
    }
    void unwritableConfigHandsNothingOver()
    {
        QFETCH(QString, window);
        TestHome home;
        startJob(home);
        // A folder named Solvane.Cfg keeps the config file from being written.
        QFile::remove(home.path("Solvane.Cfg"));
        QDir().mkpath(home.path("Solvane.Cfg"));
        QVERIFY_THROWS_EXCEPTION(SolvaneError, runPrepareScript(*intakeRoute(window), typedFields()));
        QCOMPARE(currentJob().JobCounter, 42);
        QVERIFY(!currentJob().PreparedCsvFlag);
        QVERIFY(calls.isEmpty());
        // The folder is still in place afterwards.
        QVERIFY(QFileInfo(home.path("Solvane.Cfg")).isDir());
    }

    // The counter keeps every digit and only grows: a number past what 32
    // bits hold is written back one higher, never held or turned below 0.
    void counterPastThirtyTwoBitsGrows()
    {
        TestHome home;
        startJob(home);
        // 2147483647 is the largest signed 32-bit value; the record, the job number and the config
        // must all show 2147483648 next.
        currentJob().JobCounter = JobCounterValue::fromText(QStringLiteral("2147483647"));
        QCOMPARE(runPrepareScript(*intakeRoute("ScanForm"), typedFields()), PrepareOutcome::Done);
        QCOMPARE(currentJob().JobCounter.text(), QStringLiteral("2147483648"));
        QCOMPARE(currentJob().JobNumber, QStringLiteral("AB2147483648"));
        QCOMPARE(textfile::splitLines(QString::fromLatin1(home.read("Solvane.Cfg"))),
                 (QStringList{"AB", "S1", "2147483648", "Clinic1"}));
    }

    // "Get Next Job" takes the next number however long the counter is.
    void nextJobPastThirtyTwoBits()
    {
        ScriptRecord job;
        job.OperatorCode = QStringLiteral("AB");
        job.JobCounter = JobCounterValue::fromText(QStringLiteral("2147483646"));
        QStringList numbers;
        // Three calls starting from 2147483646 cross the 32-bit limit.
        for (int i = 0; i < 3; ++i) {
            nextIntakeJob(job);
            numbers << job.JobNumber;
        }
        QCOMPARE(numbers, (QStringList{"AB2147483647", "AB2147483648", "AB2147483649"}));
    }

    // Without the prescription windows' hooks a button stops before writing.
    void missingHooksWriteNothing()
    {
        TestHome home;
        startJob(home);
        // Clears the hooks installed by init.
        setPrepareHooks({});
        const QStringList before = filesBelow(home.root());
        // Both a soft and a rigid scanner route must throw before writing anything.
        for (const char *window : {"ScanForm2", "ScanForm6"})
            QVERIFY_THROWS_EXCEPTION(SolvaneError, runPrepareScript(*intakeRoute(window), typedFields()));
        QCOMPARE(filesBelow(home.root()), before);
    }
};

// Runs the test class without a GUI application; the moc include supplies the Q_OBJECT code for a
// class declared in this .cpp.
QTEST_GUILESS_MAIN(TestPrepareScript)
#include "tst_preparescript.moc"
