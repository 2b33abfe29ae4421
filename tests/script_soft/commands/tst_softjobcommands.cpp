// The soft window's job buttons, pressed on the real window with the
// scripted prompts, stand-in senders and viewer, and the real foot views.
#include "softjobcommands.h"

#include "softtestsupport.h"

#include "footviewinterface.h"
#include "lcf_file.h"
#include "samplefoot.h"
#include "scriptform1.h"
#include "softhooks.h"

#include "clock.h"
#include "csveva.h"
#include "modalanswer.h"
#include "paths.h"
#include "pipelinefixture.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "standin.h"
#include "standinruns.h"
#include "testdisk.h"
#include "textfile.h"
#include "windowregistry.h"
#include "zipreader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

using fixture::put;
using fixture::slurp;

// The clock stands still at `moment` while this lives.
class StoppedClock
{
public:
    // Installs a clock source that returns the captured moment, so every read of Clock while this
    // object lives gives that same instant.
    explicit StoppedClock(const QDateTime &moment)
    {
        Clock::setSource([moment] { return moment; });
    }
    // Gives Clock an empty source again so later tests do not read the frozen moment. Copying is
    // deleted so that only one object owns the installed source; a copy's destructor would clear
    // it while the original still lives.
    ~StoppedClock() { Clock::setSource({}); }
    StoppedClock(const StoppedClock &) = delete;
    StoppedClock &operator=(const StoppedClock &) = delete;
};

// Lists only files, hidden ones included, sorted by name. Subfolders such as "Lcf" never appear,
// so a file written under one does not count here.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Returns -1 when the file does not load. A comparison with 2, or a check for more than 0,
// therefore also proves the file is a readable PDF.
int pdfPages(const QString &path)
{
    QPdfDocument pdf;
    return pdf.load(path) == QPdfDocument::Error::None ? pdf.pageCount() : -1;
}

// The order confirmation answered with "Command2" (Accept) or "Command1" (Quit).
class Confirmation : public ModalAnswer
{
public:
    // Answers the "OptionForm" confirmation with the given button. Tests read `shown` to count how
    // many times the confirmation appeared while the object lived.
    explicit Confirmation(const char *button)
        : ModalAnswer("OptionForm", button)
    {}
};

// The soft kind with a viewer window text of this run alone: the "already
// running" check looks at every process of the machine.
JobCommandKind isolatedKind()
{
    // Appends this test process's id to the companion window text, so a viewer started by another
    // run on the same machine cannot satisfy the check.
    JobCommandKind kind = softJobCommandKind();
    kind.policy.companionWindowText =
        QStringLiteral("Veltrane-commands-") + QString::number(QCoreApplication::applicationPid());
    return kind;
}

// Ann Lee's job on the soft window: both scans, photos, a sketch and the
// right model in the work folder, the left model still to be written by the
// left foot view, sizes chosen, names typed, cast mode so that no
// measurement is asked.
struct JobOnWindow : SoftFixture
{
    // Set once by open() in the constructor. Each helper below looks up widgets under this window
    // by their object names.
    ScriptForm1 *form = nullptr;
    QString data = home.path(QStringLiteral("Data"));
    QString log = home.path(QStringLiteral("standin.log"));
    // Counts calls of the callback given to installSoftJobCommands. Tests expect 1 when the job
    // starts the viewer and hands over the program, and 0 otherwise.
    int programEnds = 0;

    // Prepares a job that passes every check up to the confirmation. Tests then break one piece of
    // it, or answer the prompts, to steer the job.
    JobOnWindow()
    {
        ScriptRecord &job = currentJob();
        job.CurrentUser = job.UserList = QStringLiteral("Ann");
        job.ArchiveFolder = home.path(QStringLiteral("Archive/"));
        job.DeleteWorkingFilesFlag = true;
        job.CastModeFlag = true;
        QDir().mkpath(home.path(QStringLiteral("Jobs")));
        QDir().mkpath(home.path(QStringLiteral("Archive")));
        registerFootViews();
        // The end-of-program callback only counts, so the test process keeps running where the
        // real program would stop.
        installSoftJobCommands(isolatedKind(), [this] { ++programEnds; });
        setWaitSkipped(true);
        form = open();

        job.LeftScanFile = put(data + QStringLiteral("/Lee_Ann_L.Wrl"), "left scan");
        job.RightScanFile = put(data + QStringLiteral("/Lee_Ann_R.Wrl"), "right scan");
        job.LeftGraphicFile = put(data + QStringLiteral("/Lee_Ann_L.Jpg"), "left photo");
        job.RightGraphicFile = put(data + QStringLiteral("/Lee_Ann_R.Jpg"), "right photo");
        job.JobImageFile = put(data + QStringLiteral("/AB0041_Ann_Lee.Jpg"), "sketch");
        // The left model path names a .Glm file in a Glm folder that is never created. The job
        // writes the model as Data/Lcf/Lee_Ann_L.Lcf, which is why the Lcf folder is created on
        // the next line.
        job.LeftLcfFile = data + QStringLiteral("/Glm/Lee_Ann_L.Glm");
        QDir().mkpath(data + QStringLiteral("/Lcf"));
        // The right model is already on disk as 150 'R' bytes. Later tests check that these exact
        // bytes survive a failed job.
        job.RightLcfFile = put(data + QStringLiteral("/Lee_Ann_R.Lcf"), QByteArray(150, 'R'));
        // The left model comes only from the view's generated foot; submitEndToEnd expects the
        // packed copy to be at least 1000 bytes.
        leftView().showModel(samples::makeFoot(Side::Left, 2000));

        // Fills the client's first and last names and sets both foot sizes to "7". With these set,
        // the name and size checks pass.
        text("Text38")->setText(QStringLiteral("Ann"));
        text("Text49")->setText(QStringLiteral("Lee"));
        size(0)->setEditText(QStringLiteral("7"));
        size(1)->setEditText(QStringLiteral("7"));
        // Opening the window warned about the option table, which no test here needs.
        prompter->calls.clear();
    }

    // Clears the installed commands and Standin's settings, so the next test starts without them.
    ~JobOnWindow()
    {
        setSoftJobCommands({});
        fixture::forgetStandinSettings();
    }

    QLineEdit *text(const char *name) const { return form->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QComboBox *size(int side) const { return form->findChild<QComboBox *>(QStringLiteral("Combo1_%1").arg(side)); }
    // Clicks the button synchronously. The checks that follow a press expect the handler, and its
    // modal answers, to have run already; only launched programs are polled with QTRY.
    void press(const char *button) const { form->findChild<QPushButton *>(QString::fromLatin1(button))->click(); }

    QString config() const { return home.path(QStringLiteral("Solvane.Cfg")); }
    // Pads the counter to at least four digits: 41 becomes "0041", so the job number reads AB0041.
    // Longer counters are not cut.
    void writeConfig(int counter) const
    {
        put(config(), "AB\r\nA0000\r\n" + QByteArray::number(counter).rightJustified(4, '0') + "\r\nAnn\r\n");
    }
};

} // namespace

// Each private slot is one test. A slot ending in _data supplies the rows for the slot of the same
// name, and each row builds a fresh JobOnWindow.
class TestSoftJobCommands : public QObject
{
    Q_OBJECT

private slots:
    void submitEndToEnd();
    void saveLocallyFinalQuestion_data();
    void saveLocallyFinalQuestion();
    void quitInConfirmationKeepsTheJob();
    void missingFootSizeStops_data();
    void missingFootSizeStops();
    void failureBeforeTheArchiveStops_data();
    void failureBeforeTheArchiveStops();
    void fullDiskStopsWithNothingHalfWritten_data();
    void fullDiskStopsWithNothingHalfWritten();
    void bothModelsWrittenAtOnceAreTheViewsModels();
    void aFailedModelWriteStopsTheJob_data();
    void aFailedModelWriteStopsTheJob();
    void existingArchiveStopsWithNothingCounted();
    void theNumberIsSpentBeforeTheJobIsSent();
    void aCounterNotReadFromTheFileStopsAtOnce_data();
    void aCounterNotReadFromTheFileStopsAtOnce();
    void nextJobCountsInMemoryOnly_data();
    void nextJobCountsInMemoryOnly();
    void openingAnIncompleteRecordChangesNothing_data();
    void openingAnIncompleteRecordChangesNothing();
    void saveScriptThenOpenScript();
    void jsonAndOptionTableButtons();
};

// Runs Submit (Command2) with an accepted confirmation and Yes to both questions. It then follows
// the job through the archive, the counter, the sender, the deleted working files and the new job.
void TestSoftJobCommands::submitEndToEnd()
{
    JobOnWindow fx;
    // Installs a Standin program under the name the job launches to send. That program logs each
    // run to fx.log, which configure points it at.
    QVERIFY(!Standin::install(fx.home.root(), QStringLiteral("ZIDodur")).isEmpty());
    Standin::configure(fx.log);
    fx.writeConfig(41);
    Confirmation accept("Command2");
    // Answers are used in order: the first for the send question, the second for the delete
    // question.
    fx.prompter->answers << Prompter::Answer::Yes // send now
                         << Prompter::Answer::Yes; // delete the working files

    fx.press("Command2");

    QCOMPARE(accept.shown, 1);
    // The archive name joins the job number and the client's first and last names with
    // underscores, and it is written into the Jobs folder.
    const QString archive = fx.home.path(QStringLiteral("Jobs/AB0041_Ann_Lee.Zip"));
    QCOMPARE(fx.prompter->messages(),
             (QStringList{"Do You Want to Send the Data to VORMAK Now?",
                          "Do You Want to Delete the Working Files\r\nAfter they have been Sent?"}));
    {
        const ZipReader zip(archive);
        QCOMPARE(zip.comment(), QStringLiteral("Job: AB0041"));
        QStringList names;
        for (const ZipEntry &entry : zip.entries())
            names << entry.name;
        // The documents come first, then the sketch and the record, then each foot's scan, model
        // and photo, left before right.
        QCOMPARE(names, (QStringList{"AB0041_Ann_Lee.Pdf", "AB0041_Ann_Lee_L.Pdf", "AB0041_Ann_Lee.Jpg",
                                     "AB0041_Ann_Lee.Csv", "Lee_Ann_L.Wrl", "Lee_Ann_L.Lcf", "Lee_Ann_L.Jpg",
                                     "Lee_Ann_R.Wrl", "Lee_Ann_R.Lcf", "Lee_Ann_R.Jpg"}));
        // The left model is the one the view wrote, under "Lcf" for "Glm".
        QVERIFY(zip.read(*zip.find(QStringLiteral("Lee_Ann_L.Lcf"))).size() >= 1000);
        const QStringList record = QString::fromLatin1(zip.read(*zip.find(QStringLiteral("AB0041_Ann_Lee.Csv"))))
                                       .split(QStringLiteral("\r\n"));
        QCOMPARE(record.value(1), QStringLiteral("Job Number,AB0041"));
    }
    // Submitting spends the number: 41 becomes 42, both in the configuration file and in memory.
    QCOMPARE(slurp(fx.config()), QByteArray("AB\r\nA0000\r\n0042\r\nAnn\r\n"));
    QCOMPARE(currentJob().JobCounter, 42);

    // The sender carries the archive; the working files went, the sketch stayed.
    QTRY_COMPARE(Standin::readLog(fx.log).size(), 1);
    // The sender runs as a separate process, so its log is polled until exactly one run is
    // recorded and every run has ended.
    QTRY_VERIFY(fixture::allRunsEnded(fx.log));
    const QList<Standin::Run> runs = Standin::readLog(fx.log);
    QCOMPARE(runs.first().args, QStringList{QDir::toNativeSeparators(archive)});
    // Yes to the delete question removed the scans, photos, models and generated files from the
    // work folder; only the sketch is left.
    QCOMPARE(entries(fx.data), QStringList{"AB0041_Ann_Lee.Jpg"});
    // The model the view wrote outside the work folder is only copied from.
    QCOMPARE(entries(fx.data + QStringLiteral("/Lcf")), QStringList{"Lee_Ann_L.Lcf"});

    // After the working files are deleted, the record's file paths are reset to "None".
    QCOMPARE(currentJob().LeftScanFile, QStringLiteral("None"));
    QCOMPARE(currentJob().RightGraphicFile, QStringLiteral("None"));
    // The shell saw New_Script and then refreshFileLists, which is the sequence of a fresh job.
    QCOMPARE(fx.shell.calls, (QStringList{"New_Script", "refreshFileLists"}));
    QCOMPARE(lastStatus(), QStringLiteral("Job Complete"));
    // Form1 is already gone after the press, but the script window only counts as unloaded after
    // SoftFixture::settle().
    QVERIFY(!windowRegistry().isLoaded(QStringLiteral("Form1")));
    SoftFixture::settle();
    QVERIFY(!windowRegistry().isLoaded(QStringLiteral("ScriptForm1")));
}

// `enter` is the answer to the final question, `viewerInstalled` decides whether the viewer
// program exists, and `newJob` is the expected outcome. Yes without a viewer falls back to the No
// path.
void TestSoftJobCommands::saveLocallyFinalQuestion_data()
{
    QTest::addColumn<bool>("enter");
    QTest::addColumn<bool>("viewerInstalled");
    QTest::addColumn<bool>("newJob");
    QTest::newRow("No: a new job") << false << true << true;
    QTest::newRow("Yes: the viewer takes the job") << true << true << false;
    QTest::newRow("Yes, no viewer: as for No") << true << false << true;
}

// Runs Save Locally (Command3) with Priority Return checked. The archive goes to the ArchiveFolder
// with a "_Priority" suffix, and only one question is asked.
void TestSoftJobCommands::saveLocallyFinalQuestion()
{
    QFETCH(bool, enter);
    QFETCH(bool, viewerInstalled);
    QFETCH(bool, newJob);
    JobOnWindow fx;
    if (viewerInstalled)
        QVERIFY(!Standin::install(fx.home.root(), QStringLiteral("Veltrane.Exe")).isEmpty());
    Standin::configure(fx.log);
    // Priority Return adds "_Priority" to the archive name, e.g. AB0041_Ann_Lee_Priority.Zip.
    fx.form->findChild<QCheckBox *>(QStringLiteral("Check1"))->setChecked(true); // Priority Return
    Confirmation accept("Command2");
    fx.prompter->answers << (enter ? Prompter::Answer::Yes : Prompter::Answer::No);

    fx.press("Command3");

    const QString csv = fx.data + QStringLiteral("/AB0041_Ann_Lee.Csv");
    const QString archive = fx.home.path(QStringLiteral("Archive/AB0041_Ann_Lee_Priority.Zip"));
    QVERIFY(QFileInfo::exists(archive));
    // Saving locally never asks to send or to delete; the single prompt is the final question.
    QCOMPARE(fx.prompter->calls.size(), 1);
    const ScriptedPrompter::Call question = fx.prompter->calls.first();
    // The message lists the record path and the archive path with native separators, each on its
    // own line, and then asks the question.
    QCOMPARE(question.text, QStringLiteral("The Job Files Have Been Saved...\r\n\r\nScript: ")
                                + QDir::toNativeSeparators(csv) + QStringLiteral("\r\nArchive: ")
                                + QDir::toNativeSeparators(archive)
                                + QStringLiteral("\r\n\r\nDo You Want to Enter Veltrane?"));
    QCOMPARE(question.title, QStringLiteral("Status"));
    QCOMPARE(question.buttons, Prompter::Buttons::YesNo);

    // Nothing is sent or deleted, whatever the delete flag says; the counter advances.
    QCOMPARE(entries(fx.data), (QStringList{"AB0041_Ann_Lee.Csv", "AB0041_Ann_Lee.Jpg", "AB0041_Ann_Lee.Pdf",
                                            "AB0041_Ann_Lee_L.Pdf", "Lee_Ann_L.Jpg", "Lee_Ann_L.Lcf", "Lee_Ann_L.Wrl",
                                            "Lee_Ann_R.Jpg", "Lee_Ann_R.Lcf", "Lee_Ann_R.Wrl"}));
    // The counter advances from 41 to 42 even though nothing is sent.
    QCOMPARE(slurp(fx.config()), QByteArray("AB\r\nA0000\r\n0042\r\nAnn\r\n"));
    // The main document of a saved job carries the other-information page.
    QCOMPARE(pdfPages(fx.data + QStringLiteral("/AB0041_Ann_Lee.Pdf")), 2);

    // The viewer starts only when the user says Yes and the program exists. It receives the
    // record's path, and the program-end callback then fires once.
    const bool viewerStarted = enter && viewerInstalled;
    QTRY_COMPARE(Standin::readLog(fx.log).size(), viewerStarted ? 1 : 0);
    QTRY_VERIFY(fixture::allRunsEnded(fx.log));
    const QList<Standin::Run> runs = Standin::readLog(fx.log);
    if (viewerStarted)
        QCOMPARE(runs.first().args, QStringList{QDir::toNativeSeparators(csv)});
    QCOMPARE(fx.programEnds, viewerStarted ? 1 : 0);
    const QStringList newJobSteps{"New_Script", "refreshFileLists"};
    // A new job starts exactly when the viewer did not take over.
    QCOMPARE(fx.shell.calls, newJob ? newJobSteps : QStringList());
    QCOMPARE(lastStatus(), QStringLiteral("Job Complete"));
}

// Quit in the confirmation stops the job after the record and documents are written but before
// anything is archived or counted. A second press then completes the job.
void TestSoftJobCommands::quitInConfirmationKeepsTheJob()
{
    JobOnWindow fx;
    fx.writeConfig(41);
    {
        Confirmation quit("Command1");
        fx.press("Command2");
        QCOMPARE(quit.shown, 1);
    }
    // Quitting triggers no prompt at all: no error and no send question.
    QVERIFY(fx.prompter->calls.isEmpty());
    QCOMPARE(entries(fx.home.path(QStringLiteral("Jobs"))), QStringList{});
    QCOMPARE(slurp(fx.config()), QByteArray("AB\r\nA0000\r\n0041\r\nAnn\r\n"));
    QCOMPARE(currentJob().JobCounter, 41);
    // These three files are written before the confirmation appears, and quitting leaves them in
    // place.
    for (const char *written : {"AB0041_Ann_Lee.Csv", "AB0041_Ann_Lee.Pdf", "AB0041_Ann_Lee_L.Pdf"})
        QVERIFY2(QFileInfo::exists(fx.data + u'/' + QLatin1String(written)), written);
    QVERIFY(fx.shell.calls.isEmpty());
    QVERIFY(windowRegistry().isLoaded(QStringLiteral("ScriptForm1")));

    // Pressed again, the job goes through, with the names kept from the boxes.
    Confirmation accept("Command2");
    // Only one answer is queued, for the send question; the test asserts only the archive and the
    // counter afterwards.
    fx.prompter->answers << Prompter::Answer::No; // not sent now
    fx.press("Command2");
    QCOMPARE(accept.shown, 1);
    QVERIFY(QFileInfo::exists(fx.home.path(QStringLiteral("Jobs/AB0041_Ann_Lee.Zip"))));
    QCOMPARE(slurp(fx.config()), QByteArray("AB\r\nA0000\r\n0042\r\nAnn\r\n"));
}

// An empty message marks a row where the size check passes, so the job reaches the confirmation
// and is quit there. The left size is checked first, so the "both" row reports the left foot only.
void TestSoftJobCommands::missingFootSizeStops_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("message"); // none: the size check lets the job on to the confirmation
    QTest::addColumn<QString>("title");
    QTest::newRow("both") << ""
                          << ""
                          << "Left Foot Size Has Not Been Set"
                          << "Left Foot";
    QTest::newRow("right") << "7"
                           << ""
                           << "Right Foot Size Has Not Been Set"
                           << "Right Foot";
    // A size without a leading number would reach the laboratory as size 0.
    QTest::newRow("letters left") << "abc"
                                  << "7"
                                  << "Left Foot Size Has Not Been Set"
                                  << "Left Foot";
    QTest::newRow("letters right") << "7"
                                   << "abc"
                                   << "Right Foot Size Has Not Been Set"
                                   << "Right Foot";
    QTest::newRow("blanks left") << "  "
                                 << "7"
                                 << "Left Foot Size Has Not Been Set"
                                 << "Left Foot";
    // A typed "0" has a leading number and therefore passes, unlike letters or blanks.
    QTest::newRow("a typed 0 is a size") << "0"
                                         << "0"
                                         << ""
                                         << "";
}

// Checks both Submit and Save Locally, each with a fresh fixture. A failing size must stop the job
// before it writes or changes anything.
void TestSoftJobCommands::missingFootSizeStops()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, message);
    QFETCH(QString, title);
    for (const char *button : {"Command2", "Command3"}) {
        JobOnWindow fx;
        fx.size(0)->setEditText(left);
        fx.size(1)->setEditText(right);
        const QStringList before = entries(fx.data);
        // A copy of the record, taken so the model path and job number can be compared after the
        // press.
        const ScriptRecord job = currentJob();
        // A job that passes the check stops at the confirmation, unsent.
        Confirmation quit("Command1");

        fx.press(button);

        if (message.isEmpty()) {
            QCOMPARE(quit.shown, 1);
            for (const QString &shown : fx.prompter->messages())
                QVERIFY2(!shown.contains(QStringLiteral("Size Has Not Been Set")), qPrintable(shown));
            // The passing case has nothing more to check; the confirmation count and the absence
            // of a size warning prove the check let the job through.
            continue;
        }
        QCOMPARE(fx.prompter->messages(), QStringList{message});
        QCOMPARE(fx.prompter->calls.first().title, title);
        QCOMPARE(fx.prompter->calls.first().icon, Prompter::Icon::Warning);
        QCOMPARE(quit.shown, 0);
        QCOMPARE(entries(fx.data), before);
        // This fixture never writes the configuration file, so its absence shows the counter step
        // was never reached.
        QVERIFY(!QFileInfo::exists(fx.config()));
        QCOMPARE(currentJob().LeftLcfFile, job.LeftLcfFile);
        QCOMPARE(currentJob().JobNumber, job.JobNumber);
    }
}

// The two rows show the order of the steps. A PDF failure leaves the record written, while a model
// failure leaves it unwritten. So the models come before the record, and the record before the
// PDFs.
void TestSoftJobCommands::failureBeforeTheArchiveStops_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("recordWritten");
    QTest::newRow("a PDF folder that is a file") << "pdf" << true;
    QTest::newRow("a model the view cannot write") << "model" << false;
}

void TestSoftJobCommands::failureBeforeTheArchiveStops()
{
    QFETCH(QString, failing);
    QFETCH(bool, recordWritten);
    JobOnWindow fx;
    fx.writeConfig(41);
    if (failing == QLatin1String("pdf")) {
        // In NAS mode the PDFs go to NasFolder; pointing it at a plain file makes that step fail.
        currentJob().NasModeFlag = true;
        currentJob().NasFolder = put(fx.home.path(QStringLiteral("NotAFolder")), "file");
    } else {
        // The folder does not exist, so the left view's write fails.
        currentJob().LeftLcfFile = fx.home.path(QStringLiteral("Missing/Folder/Lee_Ann_L.Lcf"));
    }
    Confirmation accept("Command2");

    fx.press("Command3");

    // Either failure stops the job before the confirmation, with one "Error: " prompt. No archive,
    // no counter change and no new job follow, and the scans stay.
    QCOMPARE(accept.shown, 0);
    QCOMPARE(fx.prompter->calls.size(), 1);
    QCOMPARE(fx.prompter->calls.first().title, QStringLiteral("Error"));
    QVERIFY(fx.prompter->calls.first().text.startsWith(QStringLiteral("Error: ")));
    QCOMPARE(QFileInfo::exists(fx.data + QStringLiteral("/AB0041_Ann_Lee.Csv")), recordWritten);
    QCOMPARE(entries(fx.home.path(QStringLiteral("Archive"))), QStringList{});
    QCOMPARE(slurp(fx.config()), QByteArray("AB\r\nA0000\r\n0041\r\nAnn\r\n"));
    QCOMPARE(currentJob().JobCounter, 41);
    QVERIFY(QFileInfo::exists(currentJob().RightScanFile));
    QVERIFY(fx.shell.calls.isEmpty());
    QVERIFY(windowRegistry().isLoaded(QStringLiteral("ScriptForm1")));
}

namespace {

// Every file under `folder`, with its path from there.
QStringList filesBelow(const QString &folder)
{
    // Walks into subfolders and returns paths relative to `folder`, sorted. Unlike entries(), it
    // includes files such as Lcf/Lee_Ann_L.Lcf.
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

} // namespace

// A disk that fills at any point before the archive: the job stops with the
// file that did not fit and the system's reason, the counter stays, nothing
// is packed, and every file the job wrote is whole or not there.
void TestSoftJobCommands::fullDiskStopsWithNothingHalfWritten_data()
{
    // The share of the bytes the job writes before its archive that the disk has free. -1 means
    // all but one byte.
    QTest::addColumn<double>("share"); // of what the job writes before its archive
    QTest::newRow("nothing free") << 0.0;
    QTest::newRow("1%") << 0.01;
    QTest::newRow("30%") << 0.3;
    QTest::newRow("70%") << 0.7;
    QTest::newRow("all but a byte") << -1.0;
}

// First measures, on an unlimited disk, how many bytes the job writes before its archive and which
// file it writes last. It then reruns the job on a disk limited to a share of that amount.
void TestSoftJobCommands::fullDiskStopsWithNothingHalfWritten()
{
    QFETCH(double, share);
    // The prescription page prints the time to the second, and its font
    // subset and compressed size follow the digits: both jobs are written
    // at one moment, or the room measured is not the room the job needs.
    const StoppedClock stopped(QDateTime(QDate(2026, 12, 8), QTime(9, 5, 0)));
    // What the job writes before its archive, on a disk with room for it,
    // and the last file it writes then.
    qint64 beforeArchive = -1;
    QString lastBeforeArchive;
    {
        JobOnWindow fx;
        fx.writeConfig(41);
        TestDisk *watched = nullptr;
        // The hook records bytesWritten the first time the configuration file is created. That
        // creation marks the end of the pre-archive writes, and the `beforeArchive < 0` guard
        // keeps later creations from overwriting the figure.
        TestDisk disk([&](const QString &step, const QString &path) {
            if (step == QLatin1String("create") && path.contains(QLatin1String("Solvane.Cfg")) && beforeArchive < 0)
                beforeArchive = watched->bytesWritten;
            return QString();
        });
        // The hook is built before `disk` exists, so it reaches the disk through this pointer,
        // which is set right after construction.
        watched = &disk;
        Confirmation accept("Command2");
        fx.prompter->answers << Prompter::Answer::No;
        fx.press("Command3");
        QCOMPARE(lastStatus(), QStringLiteral("Job Complete"));
        // Scans the steps up to the creation of the configuration file. For each "write
        // <name>,..." step it keeps the text between the first space and the first comma, so the
        // last such name is the last file before the archive.
        for (const QString &step : std::as_const(disk.steps)) {
            if (step.startsWith(QLatin1String("create Solvane.Cfg")))
                break;
            if (step.startsWith(QLatin1String("write ")))
                lastBeforeArchive = step.section(u' ', 1).section(u',', 0, 0);
        }
    }
    // At least 20000 bytes are required so every share leaves a distinct limit: 1% is then at
    // least 200 bytes.
    QVERIFY2(beforeArchive > 20000, qPrintable(QString::number(beforeArchive)));
    QVERIFY(!lastBeforeArchive.isEmpty());

    JobOnWindow fx;
    fx.writeConfig(41);
    const QStringList before = filesBelow(fx.data);
    Confirmation accept("Command2");
    {
        TestDisk disk;
        // For example, with beforeArchive = 50000, the 30% row allows 15000 bytes and the last row
        // allows 49999. The disk lives only inside this block, so the checks below read files
        // without the limit.
        disk.freeBytes = share < 0 ? beforeArchive - 1 : qint64(double(beforeArchive) * share);
        fx.press("Command3");
    }

    QVERIFY(!fx.prompter->calls.isEmpty());
    // The error told last must carry the system's "No space left on device" reason.
    const auto &told = fx.prompter->calls.last();
    QCOMPARE(told.title, QStringLiteral("Error"));
    QVERIFY2(told.text.startsWith(QStringLiteral("Error: "))
                 && told.text.contains(QStringLiteral("No space left on device")),
             qPrintable(told.text));
    // All but a byte: what does not fit is the job's last file before its archive.
    if (share < 0)
        QVERIFY2(told.text.contains(u'/' + lastBeforeArchive + u' '),
                 qPrintable(lastBeforeArchive + u'\n' + told.text));
    // The counter, the archive and Jobs folders, and the scans are exactly as before the press.
    QCOMPARE(slurp(fx.config()), QByteArray("AB\r\nA0000\r\n0041\r\nAnn\r\n"));
    QCOMPARE(currentJob().JobCounter, 41);
    QCOMPARE(entries(fx.home.path(QStringLiteral("Archive"))), QStringList{});
    QCOMPARE(entries(fx.home.path(QStringLiteral("Jobs"))), QStringList{});
    QCOMPARE(slurp(currentJob().LeftScanFile), QByteArray("left scan"));
    QCOMPARE(slurp(currentJob().RightScanFile), QByteArray("right scan"));
    // Files that existed before are skipped. Each new file must be complete: a record of at least
    // 66 lines, a PDF with pages, or a model that loads non-empty. No "~" file may be left, and
    // any other file fails the test.
    for (const QString &name : filesBelow(fx.data)) {
        const QString path = fx.data + u'/' + name;
        QVERIFY2(!name.endsWith(QLatin1String("~")), qPrintable(name));
        if (before.contains(name))
            continue;
        // What the job wrote before the disk filled is whole.
        if (name.endsWith(QLatin1String(".Csv")))
            QVERIFY2(textfile::readLines(path).size() >= 66, qPrintable(name));
        else if (name.endsWith(QLatin1String(".Pdf")))
            QVERIFY2(pdfPages(path) > 0, qPrintable(name));
        else if (name.endsWith(QLatin1String(".Lcf")))
            QVERIFY2(!mesh::loadLcfFile(path.toStdString()).empty(), qPrintable(name));
        else
            QFAIL(qPrintable("an unexpected file: " + name));
    }
}

namespace {

// The bytes the job is expected to write for this view's current model.
QByteArray encoded(const FootView &view)
{
    return QByteArray::fromStdString(mesh::encodeLcf(view.model()));
}

} // namespace

// With the right model file removed, both models come from the views. The written files and the
// archive copies must match the views' encodings byte for byte.
void TestSoftJobCommands::bothModelsWrittenAtOnceAreTheViewsModels()
{
    JobOnWindow fx;
    fx.writeConfig(41);
    QFile::remove(currentJob().RightLcfFile);
    rightView().showModel(samples::makeFoot(Side::Right, 3000));
    const QByteArray left = encoded(leftView());
    const QByteArray right = encoded(rightView());
    Confirmation accept("Command2");
    fx.prompter->answers << Prompter::Answer::No; // not into the viewer

    fx.press("Command3");

    QCOMPARE(lastStatus(), QStringLiteral("Job Complete"));
    QCOMPARE(slurp(fx.data + QStringLiteral("/Lcf/Lee_Ann_L.Lcf")), left);
    QCOMPARE(slurp(fx.data + QStringLiteral("/Lee_Ann_R.Lcf")), right);
    const ZipReader zip(fx.home.path(QStringLiteral("Archive/AB0041_Ann_Lee.Zip")));
    QCOMPARE(zip.read(*zip.find(QStringLiteral("Lee_Ann_L.Lcf"))), left);
    QCOMPARE(zip.read(*zip.find(QStringLiteral("Lee_Ann_R.Lcf"))), right);
}

void TestSoftJobCommands::aFailedModelWriteStopsTheJob_data()
{
    // The right path ends in .Glm, so the job writes its .Lcf twin. With `rightTwinThere`, that
    // twin already holds the 150 'R' bytes, which must be left untouched.
    QTest::addColumn<bool>("leftFails");
    QTest::addColumn<bool>("rightFails");
    // The right model's path ends in "Glm": its "Lcf" twin may be there already.
    QTest::addColumn<bool>("rightTwinThere");
    QTest::newRow("left") << true << false << false;
    QTest::newRow("left, the right model's file there") << true << false << true;
    QTest::newRow("right") << false << true << false;
    QTest::newRow("both") << true << true << false;
}

// Runs Submit and Save Locally with models that cannot be written. The first failure in
// left-then-right order is reported, and nothing after the models happens.
void TestSoftJobCommands::aFailedModelWriteStopsTheJob()
{
    QFETCH(bool, leftFails);
    QFETCH(bool, rightFails);
    QFETCH(bool, rightTwinThere);
    for (const char *button : {"Command2", "Command3"}) {
        JobOnWindow fx;
        QVERIFY(!Standin::install(fx.home.root(), QStringLiteral("ZIDodur")).isEmpty());
        Standin::configure(fx.log);
        fx.writeConfig(41);
        const QString missing = fx.home.path(QStringLiteral("Missing/Folder"));
        currentJob().LeftLcfFile = (leftFails ? missing : fx.data) + QStringLiteral("/Lee_Ann_L.Lcf");
        currentJob().RightLcfFile = (rightFails ? missing : fx.data) + QStringLiteral("/Lee_Ann_R.Glm");
        if (!rightTwinThere)
            QFile::remove(fx.data + QStringLiteral("/Lee_Ann_R.Lcf"));
        rightView().showModel(samples::makeFoot(Side::Right, 3000));
        const QStringList before = entries(fx.data);
        const QString rightBefore = currentJob().RightLcfFile;
        Confirmation accept("Command2");
        // Two Yes answers are queued although none should be asked; the single prompt checked
        // below proves they were never used.
        fx.prompter->answers << Prompter::Answer::Yes << Prompter::Answer::Yes;

        fx.press(button);

        // The first failure in the feet's order is the one told.
        QCOMPARE(accept.shown, 0);
        QCOMPARE(fx.prompter->calls.size(), 1);
        const QString text = fx.prompter->calls.first().text;
        QVERIFY2(text.startsWith(QStringLiteral("Error: ")), qPrintable(text));
        QVERIFY2(text.contains(leftFails ? QStringLiteral("Lee_Ann_L.Lcf") : QStringLiteral("Lee_Ann_R.Lcf")),
                 qPrintable(text));
        // Nothing written after the models, nothing sent, deleted or counted.
        QCOMPARE(entries(fx.home.path(QStringLiteral("Archive"))), QStringList{});
        QCOMPARE(entries(fx.home.path(QStringLiteral("Jobs"))), QStringList{});
        QCOMPARE(slurp(fx.config()), QByteArray("AB\r\nA0000\r\n0041\r\nAnn\r\n"));
        QCOMPARE(currentJob().JobCounter, 41);
        // Polls until no Standin process is running, then confirms none ever logged a run.
        QTRY_VERIFY(Standin::runningFrom(fx.home.root()).isEmpty());
        QVERIFY(Standin::readLog(fx.log).isEmpty());
        QVERIFY(fx.shell.calls.isEmpty());
        // As if the feet had been written in turn: the left model is there
        // only when the right one failed, and after a left failure the
        // right foot is untouched, its path still unchanged.
        QStringList expected = before;
        if (!leftFails) {
            expected << QStringLiteral("Lee_Ann_L.Lcf");
            expected.sort();
        }
        QCOMPARE(entries(fx.data), expected);
        if (rightTwinThere)
            QCOMPARE(slurp(fx.data + QStringLiteral("/Lee_Ann_R.Lcf")), QByteArray(150, 'R'));
        // After a right failure the record points at the .Lcf path the job tried; after a left
        // failure the right path keeps its .Glm value.
        QCOMPARE(currentJob().RightLcfFile,
                 leftFails ? rightBefore : fx.home.path(QStringLiteral("Missing/Folder/Lee_Ann_R.Lcf")));
        QVERIFY(windowRegistry().isLoaded(QStringLiteral("ScriptForm1")));
    }
}

// An archive already at the target name stops Submit after the confirmation. The older file, the
// counter, the scans and the record stay, and nothing is sent.
void TestSoftJobCommands::existingArchiveStopsWithNothingCounted()
{
    JobOnWindow fx;
    QVERIFY(!Standin::install(fx.home.root(), QStringLiteral("ZIDodur")).isEmpty());
    Standin::configure(fx.log);
    fx.writeConfig(41);
    const QString archive = put(fx.home.path(QStringLiteral("Jobs/AB0041_Ann_Lee.Zip")), "an older job");
    Confirmation accept("Command2");
    fx.prompter->answers << Prompter::Answer::Yes << Prompter::Answer::Yes;

    fx.press("Command2");

    QCOMPARE(accept.shown, 1);
    // The path in this message has no native-separator conversion, unlike the counter error below.
    QCOMPARE(fx.prompter->messages(),
             QStringList{QStringLiteral("Error: ") + archive + QStringLiteral(" already exists")});
    QCOMPARE(slurp(archive), QByteArray("an older job"));
    QCOMPARE(slurp(fx.config()), QByteArray("AB\r\nA0000\r\n0041\r\nAnn\r\n"));
    QVERIFY(QFileInfo::exists(currentJob().LeftScanFile));
    QVERIFY(QFileInfo::exists(fx.data + QStringLiteral("/AB0041_Ann_Lee.Csv")));
    QTRY_VERIFY(Standin::runningFrom(fx.home.root()).isEmpty());
    QVERIFY(Standin::readLog(fx.log).isEmpty());
    QVERIFY(fx.shell.calls.isEmpty());
}

namespace {

// Notes what "Solvane.Cfg" holds when the user is asked to send the job.
class ConfigAtSendQuestion : public ScriptedPrompter
{
public:
    // Reads the configuration file at the moment the send question is asked, then answers from the
    // scripted queue as usual.
    explicit ConfigAtSendQuestion(QString config)
        : m_config(std::move(config))
    {}
    Answer message(const QString &text, const QString &title, Icon icon, Buttons buttons) override
    {
        if (text.startsWith(QLatin1String("Do You Want to Send")))
            atSendQuestion = slurp(m_config);
        return ScriptedPrompter::message(text, title, icon, buttons);
    }
    QByteArray atSendQuestion;

private:
    QString m_config;
};

} // namespace

// Shows the counter is written to disk before the user is asked to send: the file already reads
// 0042 at the question.
void TestSoftJobCommands::theNumberIsSpentBeforeTheJobIsSent()
{
    JobOnWindow fx;
    QVERIFY(!Standin::install(fx.home.root(), QStringLiteral("ZIDodur")).isEmpty());
    Standin::configure(fx.log);
    fx.writeConfig(41);
    auto prompter = std::make_shared<ConfigAtSendQuestion>(fx.config());
    setPrompter(prompter);
    // The fixture's prompter is replaced too, so later reads through fx see this prompter's calls.
    fx.prompter = prompter;
    Confirmation accept("Command2");
    // Yes to sending, No to deleting; the sender still runs once.
    prompter->answers << Prompter::Answer::Yes << Prompter::Answer::No;

    fx.press("Command2");

    QCOMPARE(prompter->atSendQuestion, QByteArray("AB\r\nA0000\r\n0042\r\nAnn\r\n"));
    QTRY_COMPARE(Standin::readLog(fx.log).size(), 1);
    QTRY_VERIFY(fixture::allRunsEnded(fx.log));
}

void TestSoftJobCommands::aCounterNotReadFromTheFileStopsAtOnce_data()
{
    QTest::addColumn<bool>("local");
    QTest::newRow("Submit") << false;
    QTest::newRow("Save Locally") << true;
}

// With JobCounterFromConfig false, both buttons stop at once with an error naming the
// configuration path. No record, archive, confirmation or send follows.
void TestSoftJobCommands::aCounterNotReadFromTheFileStopsAtOnce()
{
    QFETCH(bool, local);
    JobOnWindow fx;
    QVERIFY(!Standin::install(fx.home.root(), QStringLiteral("ZIDodur")).isEmpty());
    Standin::configure(fx.log);
    fx.writeConfig(41);
    currentJob().JobCounterFromConfig = false; // start-up could not read or make the file
    Confirmation accept("Command2");

    fx.press(local ? "Command3" : "Command2");

    QCOMPARE(accept.shown, 0);
    QCOMPARE(fx.prompter->calls.size(), 1);
    QCOMPARE(fx.prompter->calls.first().title, QStringLiteral("Error"));
    QVERIFY2(fx.prompter->calls.first().text.startsWith(QStringLiteral("Error: The job counter could not be read from ")
                                                        + QDir::toNativeSeparators(fx.config())),
             qPrintable(fx.prompter->calls.first().text));
    QCOMPARE(entries(fx.home.path(QStringLiteral("Jobs"))), QStringList{});
    QCOMPARE(entries(fx.home.path(QStringLiteral("Archive"))), QStringList{});
    QVERIFY(!QFileInfo::exists(fx.data + QStringLiteral("/AB0041_Ann_Lee.Csv")));
    QCOMPARE(slurp(fx.config()), QByteArray("AB\r\nA0000\r\n0041\r\nAnn\r\n"));
    QTRY_VERIFY(Standin::runningFrom(fx.home.root()).isEmpty());
    QVERIFY(Standin::readLog(fx.log).isEmpty());
    QVERIFY(fx.shell.calls.isEmpty());
}

void TestSoftJobCommands::nextJobCountsInMemoryOnly_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("shown");
    QTest::newRow("41") << 41 << "AB0042";
    // Padding only widens: 12345 + 1 gives "AB12346", not a four-digit number.
    QTest::newRow("12345") << 12345 << "AB12346";
}

// Next job (Command4) counts only in memory. The counter becomes counter + 1 and the shown number
// is built from it; the file and the PDF path are left as they were.
void TestSoftJobCommands::nextJobCountsInMemoryOnly()
{
    QFETCH(int, counter);
    QFETCH(QString, shown);
    JobOnWindow fx;
    fx.writeConfig(41);
    const QByteArray config = slurp(fx.config());
    currentJob().JobCounter = counter;
    const QString pdf = currentJob().PdfFile;

    fx.press("Command4");

    QCOMPARE(fx.text("Text1")->text(), shown);
    QCOMPARE(currentJob().JobNumber, shown);
    QCOMPARE(currentJob().JobCounter, counter + 1);
    QCOMPARE(currentJob().PdfFile, pdf);
    QCOMPARE(slurp(fx.config()), config);
    QVERIFY(fx.prompter->calls.isEmpty());
}

void TestSoftJobCommands::openingAnIncompleteRecordChangesNothing_data()
{
    QTest::addColumn<QByteArray>("record");
    QByteArray shortRecord = "EVA ORTHOTICS PRESCRIPTION\r\nJob Number,ZZ0007\r\nClinic Job Number,\r\n";
    for (int i = 4; i <= 40; ++i)
        shortRecord += "Line," + QByteArray::number(i) + "\r\n";
    QByteArray rigid = "BRENNICK ORTHOTICS PRESCRIPTION (RIGID)\r\nJob Number,ZZ0007\r\n";
    for (int i = 3; i <= 108; ++i)
        rigid += (i == 23 ? QByteArray("Priority Return,0,0") : "Line," + QByteArray::number(i)) + "\r\n";
    QTest::newRow("short") << shortRecord;
    QTest::newRow("rigid") << rigid;
}

// Opening (Command9) an incomplete record reports an error naming the file. The record's fields,
// the window's boxes and the status all stay unchanged.
void TestSoftJobCommands::openingAnIncompleteRecordChangesNothing()
{
    QFETCH(QByteArray, record);
    JobOnWindow fx;
    const QString path = put(fx.home.path(QStringLiteral("Elsewhere/Old.Csv")), record);
    fx.prompter->files << path;
    const ScriptRecord before = currentJob();
    const QString shownNumber = fx.text("Text1")->text();

    fx.press("Command9");

    QCOMPARE(fx.prompter->messages(),
             QStringList{QStringLiteral("Error: ") + path + QStringLiteral(" is not a complete script record")});
    QCOMPARE(currentJob().CsvFile, before.CsvFile);
    QCOMPARE(currentJob().CurrentFolder, before.CurrentFolder);
    QCOMPARE(currentJob().JobNumber, before.JobNumber);
    QCOMPARE(currentJob().JobCounter, before.JobCounter);
    QCOMPARE(currentJob().ClientFirstName, QStringLiteral("Ann"));
    QCOMPARE(currentJob().ReprocessedFromJob, before.ReprocessedFromJob);
    QCOMPARE(fx.text("Text1")->text(), shownNumber);
    QCOMPARE(fx.text("Text38")->text(), QStringLiteral("Ann"));
    QVERIFY(lastStatus() != QStringLiteral("Script File Opened"));
}

// Saves a job without scans and checks the proposed name, the record and the documents. The record
// is then reopened twice as a new job and once as a second pair, without the configuration file
// changing.
void TestSoftJobCommands::saveScriptThenOpenScript()
{
    JobOnWindow fx;
    ScriptRecord &job = currentJob();
    job.LeftScanFile = job.RightScanFile = QStringLiteral("None");
    job.LeftGraphicFile = job.RightGraphicFile = QStringLiteral("None");
    // With no scans, photos or sketch, the job has no client-derived name, so the save dialog
    // proposes "_Default".
    job.JobImageFile.clear();
    fx.writeConfig(41);
    const QByteArray config = slurp(fx.config());
    const QString saved = fx.home.path(QStringLiteral("Data/Saved/Ann_Script.Csv"));
    QDir().mkpath(QFileInfo(saved).path());
    fx.prompter->files << saved;

    fx.press("Command8");

    // A job without scans is proposed under its "_Default" name.
    QCOMPARE(fx.prompter->calls.size(), 1);
    const Prompter::FileRequest request = fx.prompter->calls.first().file;
    QCOMPARE(fx.prompter->calls.first().kind, QStringLiteral("save"));
    QCOMPARE(request.title, QStringLiteral("Save a CSV File"));
    QCOMPARE(request.fileName, fx.data + QStringLiteral("/AB0041_Default.Csv"));
    QCOMPARE(request.folder, fx.data);
    QCOMPARE(request.filter, QStringLiteral("CSV File (*.Csv)|*.Csv|All Files (*.*)|*.*"));
    QCOMPARE(request.defaultExtension, QStringLiteral("Csv"));
    QCOMPARE(fx.text("Text2")->text(), fx.data + QStringLiteral("/AB0041_Default.Pdf"));
    // The record is not a job of its own; its documents carry the job's number.
    QCOMPARE(textfile::readLines(saved).value(1), QStringLiteral("Job Number,0000"));
    QCOMPARE(job.JobNumber, QStringLiteral("AB0041"));
    QCOMPARE(job.CsvFile, saved);
    QCOMPARE(pdfPages(fx.data + QStringLiteral("/AB0041_Default.Pdf")), 2);
    QCOMPARE(pdfPages(fx.data + QStringLiteral("/AB0041_Default_L.Pdf")), 2);
    QCOMPARE(lastStatus(), QStringLiteral("Script File Saved"));

    // Another client on the window; opening the saved script brings Ann back.
    fx.text("Text38")->setText(QStringLiteral("Zed"));
    fx.size(0)->setEditText(QStringLiteral("9"));
    // Moved to Data here so the later check shows that opening sets it to the saved file's folder.
    job.CurrentFolder = fx.home.path(QStringLiteral("Data"));
    fx.prompter->calls.clear();
    for (int round = 1; round <= 2; ++round) {
        fx.prompter->files << saved;
        fx.prompter->answers << Prompter::Answer::No; // not a second pair
        fx.press("Command9");
        // Each No to the second-pair question counts up in memory: round 1 gives 42 and round 2
        // gives 43.
        QCOMPARE(job.JobCounter, 41 + round);
    }
    const QString question = QStringLiteral("           Is This a Second Pair?");
    QCOMPARE(fx.prompter->messages().filter(QStringLiteral("Second Pair")), QStringList(2, question));
    QCOMPARE(fx.prompter->calls.first().file.title, QStringLiteral("Open a CSV File"));
    QCOMPARE(job.JobNumber, QStringLiteral("AB0043"));
    QCOMPARE(fx.text("Text1")->text(), QStringLiteral("AB0043"));
    // "0000" is the job number stored in the saved record, kept as the job this one is reprocessed
    // from.
    QCOMPARE(job.ReprocessedFromJob, QStringLiteral("0000"));
    QCOMPARE(fx.text("Text38")->text(), QStringLiteral("Ann"));
    QCOMPARE(fx.size(0)->currentText(), QStringLiteral("7"));
    QCOMPARE(job.CurrentFolder, QFileInfo(saved).path());
    QCOMPARE(lastStatus(), QStringLiteral("Script File Opened"));

    // A second pair keeps the number; none of it touches the configuration.
    fx.prompter->files << saved;
    fx.prompter->answers << Prompter::Answer::Yes;
    // Yes keeps the current number, AB0043, without counting.
    fx.press("Command9");
    QCOMPARE(job.JobNumber, QStringLiteral("AB0043"));
    QCOMPARE(slurp(fx.config()), config);
}

// The JSON button takes the first queued file and the option-table button the second. Each must
// write a readable file of its kind.
void TestSoftJobCommands::jsonAndOptionTableButtons()
{
    JobOnWindow fx;
    const QString json = fx.home.path(QStringLiteral("Data/Ann.Json"));
    const QString table = fx.home.path(QStringLiteral("Data/OptionTable.Pdf"));
    fx.prompter->files << json << table;

    fx.press("Command7");
    fx.press("Command20");

    QCOMPARE(fx.prompter->calls.value(0).title, QStringLiteral("Select a JSON File"));
    QVERIFY(QJsonDocument::fromJson(slurp(json)).isObject());
    QCOMPARE(fx.prompter->calls.value(1).title, QStringLiteral("Save a PDF File"));
    QVERIFY(pdfPages(table) >= 1);
}

// Runs every private slot as a test, feeding each _data slot's rows to the slot of the same name.
QTEST_MAIN(TestSoftJobCommands)
#include "tst_softjobcommands.moc"
