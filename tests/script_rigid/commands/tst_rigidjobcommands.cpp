// The rigid job commands on a stand-in of the window: the shared job
// sequence with the rigid record, pages, confirmation, archive names and
// companion shell, the scripted prompts and stand-in programs.
#include "rigidjobcommands.h"

#include "optionform_rigid.h"

#include "jobonhost.h"
#include "modalanswer.h"
#include "pipelinefixture.h"
#include "scriptedprompter.h"
#include "standin.h"
#include "standinruns.h"
#include "testhome.h"

#include "prompter.h"
#include "rigidgrid.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "shellservices.h"
#include "sizechart.h"
#include "textfile.h"
#include "windowregistry.h"
#include "zipreader.h"

#include <QApplication>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <algorithm>

namespace {

using fixture::put;
using fixture::slurp;

// File names only, hidden ones included, sorted by name, so the lists compare in a fixed order.
QStringList files(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Gives -1 when the file cannot be loaded as a PDF, so a missing document fails a page-count
// comparison instead of matching some count.
int pdfPages(const QString &path)
{
    QPdfDocument pdf;
    return pdf.load(path) == QPdfDocument::Error::None ? pdf.pageCount() : -1;
}

// Text of page 0 only; empty when the file cannot be loaded.
QString pdfFirstPageText(const QString &path)
{
    QPdfDocument pdf;
    return pdf.load(path) == QPdfDocument::Error::None ? pdf.getAllText(0).text() : QString();
}

// The order confirmation answered with "Command2" (Accept) or "Command1" (Quit).
class Confirmation : public ModalAnswer
{
public:
    explicit Confirmation(const char *button)
        : ModalAnswer("OptionForm_Rigid", button)
    {}
};

// Ann Lee's rigid job (AB0042) on the window: the rigid defaults, and the
// sketch beside the job's files in a work folder whose name holds a blank.
struct RigidJobFixture : JobOnHost
{
    // Counter 42 gives the number AB0042 the tests expect; Set_Default then puts the rigid
    // defaults on the job before the sketch is written.
    RigidJobFixture()
        : JobOnHost(rigidJobCommandKind(), QStringLiteral("Data/Ann Lee"), 42)
    {
        Set_Default(currentJob());
        // The sketch carries the record's R_ name, the name the job later takes as its image file.
        put(work + QStringLiteral("/R_AB0042_Ann_Lee.Jpg"), "sketch");
    }
};

} // namespace

class TestRigidJobCommands : public QObject
{
    Q_OBJECT

private slots:
    void submitEndToEnd();
    void saveLocallyWithPriority_data();
    void saveLocallyWithPriority();
    void pdfPagesPerCommand_data();
    void pdfPagesPerCommand();
    void stopsBeforeTheArchive_data();
    void stopsBeforeTheArchive();
    void quitKeepsTheJob();
    void saveScript();
    void saveScriptThatCannotBeWrittenKeepsTheNumber();
    void openScript();
    void openScriptOfAnotherRecordChangesNothing_data();
    void openScriptOfAnotherRecordChangesNothing();
};

void TestRigidJobCommands::submitEndToEnd()
{
    RigidJobFixture fx;
    // The Standin for the sending program goes in the home root; its runs are logged in fx.log,
    // which shows what it was started with.
    QVERIFY(!Standin::install(fx.home.root(), QStringLiteral("ZIDodur")).isEmpty());
    Standin::configure(fx.log);
    Confirmation accept("Command2");
    fx.prompter->answers << Prompter::Answer::Yes // send now
                         << Prompter::Answer::Yes; // delete the working files

    fx.press([&] { fx.commands.submitJob(fx.host, currentJob()); });

    QCOMPARE(accept.shown, 1);
    QCOMPARE(fx.shown(), (QStringList{"Send Data: Do You Want to Send the Data to VORMAK Now?",
                                      "Send Data: Do You Want to Delete the Working Files\r\nAfter they have been "
                                      "Sent?"}));
    // The laboratory's archive carries no "R_"; its members do.
    const QString archive = fx.home.path(QStringLiteral("Jobs/AB0042_Ann_Lee.Zip"));
    {
        const ZipReader zip(archive);
        // The archive's comment names the job number.
        QCOMPARE(zip.comment(), QStringLiteral("Job: AB0042"));
        QStringList names;
        for (const ZipEntry &entry : zip.entries())
            names << entry.name;
        // Member order: the two PDFs, the sketch, the record, then Wrl, Lcf and Jpg for the left
        // foot, then the same for the right.
        QCOMPARE(names, (QStringList{"R_AB0042_Ann_Lee.Pdf", "R_AB0042_Ann_Lee_L.Pdf", "R_AB0042_Ann_Lee.Jpg",
                                     "R_AB0042_Ann_Lee.Csv", "Lee_Ann_L.Wrl", "Lee_Ann_L.Lcf", "Lee_Ann_L.Jpg",
                                     "Lee_Ann_R.Wrl", "Lee_Ann_R.Lcf", "Lee_Ann_R.Jpg"}));
        const QStringList record = QString::fromLatin1(zip.read(*zip.find(QStringLiteral("R_AB0042_Ann_Lee.Csv"))))
                                       .split(QStringLiteral("\r\n"));
        // The record's first line marks it rigid; the second holds the job's own number, unlike a
        // saved script's 0000.
        QVERIFY(record.value(0).contains(QStringLiteral("RIGID")));
        QCOMPARE(record.value(1), QStringLiteral("Job Number,AB0042"));
    }
    // The completed job moves the counter on: the third line goes from 0042 to 0043 and JobCounter
    // to 43.
    QCOMPARE(slurp(fx.config()), QByteArray("AB\r\nA0000\r\n0043\r\nAnn\r\n"));
    QCOMPARE(currentJob().JobCounter, 43);

    // The Standin runs apart from the test, so its log is polled until its one run is written and
    // every run has ended.
    QTRY_COMPARE(Standin::readLog(fx.log).size(), 1);
    QTRY_VERIFY(fixture::allRunsEnded(fx.log));
    // The archive's native path is its only argument.
    QCOMPARE(Standin::readLog(fx.log).first().args, QStringList{QDir::toNativeSeparators(archive)});
    // No part files or other leftovers stay in Jobs beside the archive.
    QCOMPARE(files(fx.home.path(QStringLiteral("Jobs"))), QStringList{"AB0042_Ann_Lee.Zip"});
    // The working files went with the archive; the sketch stays.
    QCOMPARE(files(fx.work), QStringList{"R_AB0042_Ann_Lee.Jpg"});

    // After the send the window's PDF box shows the main PDF, and the left scan name reads None.
    QCOMPARE(fx.host.pdfPathBox, fx.work + QStringLiteral("/R_AB0042_Ann_Lee.Pdf"));
    QCOMPARE(currentJob().LeftScanFile, QStringLiteral("None"));
    QCOMPARE(fx.shell.calls, (QStringList{"New_Script", "refreshFileLists"}));
    QCOMPARE(lastStatus(), QStringLiteral("Job Complete"));
    // The fields are taken once before the job, and the window is closed at the end.
    QCOMPARE(fx.host.calls, (QStringList{"saveFields", "closeWindow"}));
}

// Each row gives the answer to entering the companion program and whether its Standin is
// installed.
void TestRigidJobCommands::saveLocallyWithPriority_data()
{
    QTest::addColumn<bool>("enter");
    QTest::addColumn<bool>("shellInstalled");
    QTest::newRow("No: a new job") << false << true;
    QTest::newRow("Yes: the shell takes the job") << true << true;
    QTest::newRow("Yes, no shell: its message, then as No") << true << false;
}

void TestRigidJobCommands::saveLocallyWithPriority()
{
    QFETCH(bool, enter);
    QFETCH(bool, shellInstalled);
    RigidJobFixture fx;
    // Without the Standin installed, a Yes leads to the Not Found message and the job then goes on
    // as for No.
    if (shellInstalled)
        QVERIFY(!Standin::install(fx.home.root(), QStringLiteral("Kelvaro3D.Exe")).isEmpty());
    Standin::configure(fx.log);
    ScriptRecord &job = currentJob();
    // PriorityReturn adds "_Priority" to the archive name, as the archive path below expects.
    job.PriorityReturn = true;
    // Both scans are gone from the work folder since they were chosen.
    QFile::remove(job.LeftScanFile);
    QFile::remove(job.RightScanFile);
    Confirmation accept("Command2");
    fx.prompter->answers << Prompter::Answer::Ok << Prompter::Answer::Ok // the two scan messages
                         << (enter ? Prompter::Answer::Yes : Prompter::Answer::No);

    fx.press([&] { fx.commands.saveJobLocally(fx.host, currentJob()); });

    const QString csv = fx.work + QStringLiteral("/R_AB0042_Ann_Lee.Csv");
    const QString archive = fx.home.path(QStringLiteral("Archive/R_AB0042_Ann_Lee_Priority.Zip"));
    QVERIFY(QFileInfo::exists(archive));
    // The left scan's message is titled Missing File and the right's Warning; the third prompt
    // gives record and archive in native form and asks about entering the program.
    QStringList expected{"Missing File: Left Scan File Does Not Exist", "Warning: Right Scan File Does Not Exist",
                         "Status: The Job Files Have Been Saved...\r\n\r\nScript: " + QDir::toNativeSeparators(csv)
                             + "\r\nArchive: " + QDir::toNativeSeparators(archive)
                             + "\r\n\r\nDo You Want to Enter the Kelvaro3D Program?"};
    if (enter && !shellInstalled)
        expected << QStringLiteral("Information: The Kelvaro3D Program was Not Found");
    QCOMPARE(fx.shown(), expected);
    // That question has Yes and No buttons and no icon.
    QCOMPARE(fx.prompter->calls.value(2).buttons, Prompter::Buttons::YesNo);
    QCOMPARE(fx.prompter->calls.value(2).icon, Prompter::Icon::None);

    // Nothing is sent or deleted; the counter is written.
    QCOMPARE(files(fx.work),
             (QStringList{"Lee_Ann_L.Jpg", "Lee_Ann_L.Lcf", "Lee_Ann_R.Jpg", "Lee_Ann_R.Lcf", "R_AB0042_Ann_Lee.Csv",
                          "R_AB0042_Ann_Lee.Jpg", "R_AB0042_Ann_Lee.Pdf", "R_AB0042_Ann_Lee_L.Pdf"}));
    QCOMPARE(slurp(fx.config()), QByteArray("AB\r\nA0000\r\n0043\r\nAnn\r\n"));

    // The program is started only on Yes with its Standin present.
    const bool started = enter && shellInstalled;
    QTRY_COMPARE(Standin::readLog(fx.log).size(), started ? 1 : 0);
    QTRY_VERIFY(fixture::allRunsEnded(fx.log));
    if (started) {
        // The record path, blank and all, is one argument.
        QCOMPARE(Standin::readLog(fx.log).first().args, QStringList{QDir::toNativeSeparators(csv)});
    }
    // One end is counted for a started program, none otherwise.
    QCOMPARE(fx.programEnds, started ? 1 : 0);
    const QStringList newJob{"New_Script", "refreshFileLists"};
    // When the companion takes the job no new job is started on the shell; otherwise New_Script
    // and refreshFileLists follow.
    QCOMPARE(fx.shell.calls, started ? QStringList() : newJob);
    QCOMPARE(lastStatus(), QStringLiteral("Job Complete"));
    // Every row ends with status Job Complete and the window closed.
    QCOMPARE(fx.host.calls.last(), QStringLiteral("closeWindow"));
}

void TestRigidJobCommands::pdfPagesPerCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("photos");
    QTest::addColumn<int>("mainPages");
    QTest::addColumn<int>("fullPages");
    // The rigid job always names its sketch, so the "_L" always has the
    // instructions page, even without a sketch image.
    QTest::newRow("submit") << "submit" << true << 1 << 5;
    // Saved locally or as a script the main PDF has two pages, submitted only one; without photos
    // the _L PDF drops from five pages to three.
    QTest::newRow("save locally") << "local" << true << 2 << 5;
    QTest::newRow("save locally, no photos") << "local" << false << 2 << 3;
    QTest::newRow("save script") << "script" << true << 2 << 5;
}

void TestRigidJobCommands::pdfPagesPerCommand()
{
    QFETCH(QString, command);
    QFETCH(bool, photos);
    RigidJobFixture fx;
    ScriptRecord &job = currentJob();
    if (!photos) {
        // No photos: both graphic files set to None and the sketch image removed.
        job.LeftGraphicFile = job.RightGraphicFile = QStringLiteral("None");
        QFile::remove(fx.work + QStringLiteral("/R_AB0042_Ann_Lee.Jpg"));
    }
    Confirmation accept("Command2");
    const QString main = fx.work + QStringLiteral("/R_AB0042_Ann_Lee.Pdf");
    // The script row sets the number and sketch path on the job itself and answers the file
    // request with Saved.Csv.
    if (command == QLatin1String("script")) {
        job.JobNumber = makeJobNumber(job);
        job.JobImageFile = fx.work + QStringLiteral("/R_AB0042_Ann_Lee.Jpg");
        fx.prompter->files << fx.work + QStringLiteral("/Saved.Csv");
        fx.press([&] { fx.commands.saveScript(fx.host, currentJob()); });
    } else if (command == QLatin1String("submit")) {
        // The working files are kept after the submit so both PDFs are still there to be counted;
        // the No declines sending now.
        job.DeleteWorkingFilesFlag = false;
        fx.prompter->answers << Prompter::Answer::No; // not sent now
        fx.press([&] { fx.commands.submitJob(fx.host, currentJob()); });
    } else {
        // No to entering the companion program.
        fx.prompter->answers << Prompter::Answer::No;
        fx.press([&] { fx.commands.saveJobLocally(fx.host, currentJob()); });
    }

    // QTEST compares against the current row's column of that name.
    QTEST(pdfPages(main), "mainPages");
    QTEST(pdfPages(fx.work + QStringLiteral("/R_AB0042_Ann_Lee_L.Pdf")), "fullPages");
}

void TestRigidJobCommands::stopsBeforeTheArchive_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("confirmed");
    // message is the start of the one prompt shown, as "title: text"; confirmed says whether the
    // confirmation came before the failure, which happens only for the existing archive.
    QTest::newRow("no left size") << "size"
                                  << "Left Foot: Left Foot Size Has Not Been Set" << false;
    QTest::newRow("record cannot be written") << "record"
                                              << "Error: Error: " << false;
    QTest::newRow("PDF cannot be written") << "pdf"
                                           << "Error: Error: " << false;
    QTest::newRow("archive exists") << "archive"
                                    << "Error: Error: " << true;
}

// Before a verified archive any failure stops with nothing sent, deleted or
// counted, and the window stays with its job.
void TestRigidJobCommands::stopsBeforeTheArchive()
{
    QFETCH(QString, failing);
    QFETCH(QString, message);
    QFETCH(bool, confirmed);
    RigidJobFixture fx;
    QVERIFY(!Standin::install(fx.home.root(), QStringLiteral("ZIDodur")).isEmpty());
    Standin::configure(fx.log);
    ScriptRecord &job = currentJob();
    // Each row breaks one step: the left size cleared, a folder where the record or the _L PDF
    // must go, or an older archive already in Jobs under the job's name.
    if (failing == QLatin1String("size"))
        job.FootSizeL.clear();
    else if (failing == QLatin1String("config"))
        job.JobCounterFromConfig = false;
    else if (failing == QLatin1String("record"))
        QDir().mkpath(fx.work + QStringLiteral("/R_AB0042_Ann_Lee.Csv"));
    else if (failing == QLatin1String("pdf"))
        QDir().mkpath(fx.work + QStringLiteral("/R_AB0042_Ann_Lee_L.Pdf"));
    else
        put(fx.home.path(QStringLiteral("Jobs/AB0042_Ann_Lee.Zip")), "an older job");
    // The work folder as it was, for the rows that must write nothing.
    const QStringList before = files(fx.work);
    Confirmation accept("Command2");
    // Yes is queued for sending and deleting, yet each row shows only its one failure message.
    fx.prompter->answers << Prompter::Answer::Yes << Prompter::Answer::Yes;

    fx.press([&] { fx.commands.submitJob(fx.host, currentJob()); });

    QCOMPARE(fx.shown().size(), 1);
    QVERIFY2(fx.shown().first().startsWith(message), qPrintable(fx.shown().first()));
    QCOMPARE(accept.shown, confirmed ? 1 : 0);
    // Config, counter, Standin log, shell and window all stay as before the press.
    QCOMPARE(slurp(fx.config()), QByteArray("AB\r\nA0000\r\n0042\r\nAnn\r\n"));
    QCOMPARE(job.JobCounter, 42);
    // Waits until no Standin runs from the home root, then checks that none was started at all.
    QTRY_VERIFY(Standin::runningFrom(fx.home.root()).isEmpty());
    QVERIFY(Standin::readLog(fx.log).isEmpty());
    QVERIFY(fx.shell.calls.isEmpty());
    QVERIFY(!fx.host.calls.contains(QStringLiteral("closeWindow")));
    // The left scan is still in the work folder, as nothing was deleted.
    QVERIFY(QFileInfo::exists(fx.work + QStringLiteral("/Lee_Ann_L.Wrl")));
    if (failing == QLatin1String("size") || failing == QLatin1String("config")) {
        QCOMPARE(files(fx.work), before); // nothing written
        QVERIFY(fx.host.calls.isEmpty()); // tested before the fields are taken
    }
    if (failing == QLatin1String("archive"))
        QCOMPARE(slurp(fx.home.path(QStringLiteral("Jobs/AB0042_Ann_Lee.Zip"))), QByteArray("an older job"));
    // Nothing packed ahead stays behind.
    QCOMPARE(QDir(fx.home.path(QStringLiteral("Jobs"))).entryList({QStringLiteral("*.part*")}, QDir::Files),
             QStringList{});
}

void TestRigidJobCommands::quitKeepsTheJob()
{
    RigidJobFixture fx;
    const QString jobs = fx.home.path(QStringLiteral("Jobs"));
    // The scans, their Lcf files and the photos of both feet.
    const QStringList packedAhead{"Lee_Ann_L.Wrl", "Lee_Ann_L.Lcf", "Lee_Ann_L.Jpg",
                                  "Lee_Ann_R.Wrl", "Lee_Ann_R.Lcf", "Lee_Ann_R.Jpg"};
    // Whether the scans, models and photos have each been packed ahead into
    // the Jobs folder: what declining the order must take away again.
    const auto allPackedAhead = [&] {
        const QStringList there = files(jobs);
        return std::all_of(packedAhead.begin(), packedAhead.end(), [&](const QString &name) {
            // A name counts as packed once Jobs holds a matching part file, e.g.
            // "Lee_Ann_L.Wrl.Zip.1.part" for "Lee_Ann_L.Wrl".
            return !there
                        .filter(QRegularExpression(u'^' + QRegularExpression::escape(name)
                                                   + QStringLiteral("\\.Zip\\..*\\.part$")))
                        .isEmpty();
        });
    };
    // Quit, once the work packed ahead is all there, however long a busy
    // machine takes to get it there.
    bool packedAtConfirmation = false;
    int shown = 0;
    // The confirmation runs its own event loop, so this timer keeps firing while press() waits and
    // finds the dialog as the active modal widget.
    QTimer quit;
    QObject::connect(&quit, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // Only the rigid confirmation is answered, and only the first time it is seen.
        if (!modal || modal->objectName() != QLatin1String("OptionForm_Rigid") || shown > 0)
            return;
        ++shown;
        // Waits up to 60 s for the packing, then presses Command1 (Quit) either way; the result is
        // checked after press() returns.
        packedAtConfirmation = QTest::qWaitFor(allPackedAhead, 60000);
        modal->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    quit.start(5);
    fx.press([&] { fx.commands.saveJobLocally(fx.host, currentJob()); });
    // Stopped before the second press so it cannot quit the confirmation that is to be accepted
    // there.
    quit.stop();
    QCOMPARE(shown, 1);
    QVERIFY(packedAtConfirmation);
    // Declining the order leaves nothing of the packing behind and nothing
    // counted.
    QCOMPARE(files(jobs), QStringList{});
    // No prompt at all was shown: the scans are present here, and the Quit asked nothing further.
    QVERIFY(fx.prompter->calls.isEmpty());
    QCOMPARE(files(fx.home.path(QStringLiteral("Archive"))), QStringList{});
    QCOMPARE(slurp(fx.config()), QByteArray("AB\r\nA0000\r\n0042\r\nAnn\r\n"));
    QCOMPARE(currentJob().JobCounter, 42);
    // The record and both PDFs stay written; the sketch name was set.
    for (const char *written : {"R_AB0042_Ann_Lee.Csv", "R_AB0042_Ann_Lee.Pdf", "R_AB0042_Ann_Lee_L.Pdf"})
        QVERIFY2(QFileInfo::exists(fx.work + u'/' + QLatin1String(written)), written);
    QCOMPARE(currentJob().JobImageFile, fx.work + QStringLiteral("/R_AB0042_Ann_Lee.Jpg"));
    QVERIFY(fx.shell.calls.isEmpty());
    QVERIFY(!fx.host.calls.contains(QStringLiteral("closeWindow")));

    // Pressed again and accepted, the job's archive holds every file whole,
    // as it is now.
    Confirmation accept("Command2");
    fx.prompter->answers << Prompter::Answer::No; // not into the companion
    fx.press([&] { fx.commands.saveJobLocally(fx.host, currentJob()); });
    QCOMPARE(accept.shown, 1);
    // The parts are gone from Jobs after the accepted save as well.
    QCOMPARE(files(jobs), QStringList{});
    const ZipReader zip(fx.home.path(QStringLiteral("Archive/R_AB0042_Ann_Lee.Zip")));
    QStringList names;
    for (const ZipEntry &entry : zip.entries()) {
        names << entry.name;
        // Each member's bytes are read back and matched with the work file of the same name.
        QCOMPARE(zip.read(entry), slurp(fx.work + u'/' + entry.name));
    }
    QCOMPARE(names, (QStringList{"R_AB0042_Ann_Lee.Pdf", "R_AB0042_Ann_Lee_L.Pdf", "R_AB0042_Ann_Lee.Jpg",
                                 "R_AB0042_Ann_Lee.Csv", "Lee_Ann_L.Wrl", "Lee_Ann_L.Lcf", "Lee_Ann_L.Jpg",
                                 "Lee_Ann_R.Wrl", "Lee_Ann_R.Lcf", "Lee_Ann_R.Jpg"}));
    // Only the accepted save counts the job: 0042 becomes 0043.
    QCOMPARE(slurp(fx.config()), QByteArray("AB\r\nA0000\r\n0043\r\nAnn\r\n"));
}

void TestRigidJobCommands::saveScript()
{
    RigidJobFixture fx;
    ScriptRecord &job = currentJob();
    // Both scans set to None, the case for the short Default name.
    job.LeftScanFile = job.RightScanFile = QStringLiteral("None");
    // The job is given its number before saving; AB0042 here.
    job.JobNumber = makeJobNumber(job);
    // The config bytes as they were, to show that saving a script counts nothing.
    const QByteArray config = slurp(fx.config());
    const QString saved = fx.home.path(QStringLiteral("Data/Saved/Ann_Script.Csv"));
    QDir().mkpath(QFileInfo(saved).path());
    fx.prompter->files << saved;

    fx.press([&] { fx.commands.saveScript(fx.host, currentJob()); });

    // A job without scans is proposed under its short "R_" name.
    QCOMPARE(fx.prompter->calls.size(), 1);
    // The request proposes a name and folder in the work folder, not in Data/Saved where the file
    // is then written.
    const Prompter::FileRequest request = fx.prompter->calls.first().file;
    QCOMPARE(request.title, QStringLiteral("Save a CSV File"));
    QCOMPARE(request.fileName, fx.work + QStringLiteral("/R_AB0042_Default.Csv"));
    QCOMPARE(request.folder, fx.work);
    QCOMPARE(fx.host.pdfPathBox, fx.work + QStringLiteral("/R_AB0042_Default.Pdf"));
    // The record carries 0000, the documents the job's number.
    QCOMPARE(textfile::readLines(saved).value(1), QStringLiteral("Job Number,0000"));
    QCOMPARE(job.JobNumber, QStringLiteral("AB0042"));
    // The job keeps the saved path as its CsvFile.
    QCOMPARE(job.CsvFile, saved);
    QVERIFY(pdfFirstPageText(fx.work + QStringLiteral("/R_AB0042_Default.Pdf")).contains(QStringLiteral("AB0042")));
    QVERIFY(QFileInfo::exists(fx.work + QStringLiteral("/R_AB0042_Default_L.Pdf")));
    // Fields are taken once, and the window is not closed.
    QCOMPARE(fx.host.calls, QStringList{"saveFields"});
    QCOMPARE(lastStatus(), QStringLiteral("Script File Saved"));
    QCOMPARE(slurp(fx.config()), config);
}

void TestRigidJobCommands::saveScriptThatCannotBeWrittenKeepsTheNumber()
{
    RigidJobFixture fx;
    ScriptRecord &job = currentJob();
    job.JobNumber = makeJobNumber(job);
    const QString blocked = fx.work + QStringLiteral("/Blocked.Csv");
    // A folder at the chosen path makes the write fail.
    QDir().mkpath(blocked);
    fx.prompter->files << blocked;
    // Status emptied first, so "Script File Saved" could only come from this press.
    Set_Status(QString());

    fx.press([&] { fx.commands.saveScript(fx.host, currentJob()); });

    // The file request, then the Error message.
    QCOMPARE(fx.prompter->calls.size(), 2);
    QCOMPARE(fx.prompter->calls.last().title, QStringLiteral("Error"));
    QCOMPARE(job.JobNumber, QStringLiteral("AB0042"));
    // No main PDF is left under the job's R_AB0042_Ann_Lee name.
    QVERIFY(!QFileInfo::exists(fx.work + QStringLiteral("/R_AB0042_Ann_Lee.Pdf")));
    QVERIFY(lastStatus() != QStringLiteral("Script File Saved"));
}

void TestRigidJobCommands::openScript()
{
    RigidJobFixture fx;
    ScriptRecord &job = currentJob();
    job.JobNumber = makeJobNumber(job);
    job.ShellStyleL = QStringLiteral("Slim");
    job.ThicknessL = 3.5; // no preset of a new grid may reset it
    // Saved as the text "42", it comes back below as "42.0".
    job.HeelDotLengthL = QStringLiteral("42");
    // Saved outside the work folder, to show that opening it does not move the work folder.
    const QString saved = fx.home.path(QStringLiteral("Elsewhere/Ann_Script.Csv"));
    QDir().mkpath(QFileInfo(saved).path());
    fx.prompter->files << saved;
    fx.press([&] { fx.commands.saveScript(fx.host, currentJob()); });
    QVERIFY(QFileInfo::exists(saved));

    // Another client on the window, then the saved script opened twice as a new pair.
    Set_Default(job);
    job.ClientFirstName = fx.host.firstNameBox = QStringLiteral("Zed");
    fx.prompter->calls.clear();
    fx.host.calls.clear();
    // Each open answered No takes a new number: counter 42 becomes 43, then 44.
    for (int round = 1; round <= 2; ++round) {
        fx.prompter->files << saved;
        fx.prompter->answers << Prompter::Answer::No; // not a second pair
        fx.press([&] { fx.commands.openScript(fx.host, currentJob()); });
        QCOMPARE(job.JobCounter, 42 + round);
    }
    // Both opens asked the same question, leading blanks included.
    QCOMPARE(fx.prompter->messages(), QStringList(2, QStringLiteral("           Is This a Second Pair?")));
    QCOMPARE(fx.prompter->calls.first().file.title, QStringLiteral("Open a CSV File"));
    QCOMPARE(fx.prompter->calls.value(1).title, QStringLiteral("Job Number"));
    QCOMPARE(job.CurrentFolder, fx.work); // the work folder stays
    QCOMPARE(job.CsvFile, saved);
    QCOMPARE(job.JobNumber, QStringLiteral("AB0044"));
    QCOMPARE(fx.host.jobNumberBox, QStringLiteral("AB0044"));
    // The record's number, 0000, is kept as the job it was reprocessed from.
    QCOMPARE(job.ReprocessedFromJob, QStringLiteral("0000"));
    QCOMPARE(job.ClientFirstName, QStringLiteral("Ann"));
    QCOMPARE(fx.host.firstNameBox, QStringLiteral("Ann"));
    QCOMPARE(job.ShellStyleL, QStringLiteral("Slim"));
    QCOMPARE(job.ThicknessL, 3.5);
    QCOMPARE(job.HeelDotLengthL, QStringLiteral("42.0"));
    // Each open shows the record on the window, with no fields taken.
    QCOMPARE(fx.host.calls, (QStringList{"showOpenedScript", "showOpenedScript"}));
    QCOMPARE(lastStatus(), QStringLiteral("Script File Opened"));

    // A second pair keeps the number.
    fx.prompter->files << saved;
    fx.prompter->answers << Prompter::Answer::Yes;
    fx.press([&] { fx.commands.openScript(fx.host, currentJob()); });
    QCOMPARE(job.JobNumber, QStringLiteral("AB0044"));
    // Opening moves the counter in the job only; the config still holds 0042.
    QCOMPARE(slurp(fx.config()), QByteArray("AB\r\nA0000\r\n0042\r\nAnn\r\n"));
}

void TestRigidJobCommands::openScriptOfAnotherRecordChangesNothing_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("message");
    // A record under another heading, with INSOLE REQUIREMENTS at one of its lines.
    QByteArray soft = "EVA ORTHOTICS PRESCRIPTION\r\nJob Number,ZZ0007\r\n";
    for (int i = 3; i <= 70; ++i)
        soft += (i == 23 ? QByteArray("INSOLE REQUIREMENTS") : "Line," + QByteArray::number(i)) + "\r\n";
    // A record with the rigid heading but fewer lines than a full one.
    QByteArray shortRigid = "BRENNICK ORTHOTICS PRESCRIPTION (RIGID)\r\nJob Number,ZZ0007\r\n";
    for (int i = 3; i <= 40; ++i)
        shortRigid += "Line," + QByteArray::number(i) + "\r\n";
    QTest::newRow("soft record") << soft << "This is Not a Rigid Script";
    QTest::newRow("short rigid record") << shortRigid << "is not a complete script record";
}

void TestRigidJobCommands::openScriptOfAnotherRecordChangesNothing()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, message);
    RigidJobFixture fx;
    ScriptRecord &job = currentJob();
    job.JobNumber = makeJobNumber(job);
    job.ClientFirstName = QStringLiteral("Ann");
    const QString path = put(fx.home.path(QStringLiteral("Elsewhere/Old.Csv")), record);
    fx.prompter->files << path;
    fx.prompter->answers << Prompter::Answer::No;
    // A copy of the job to compare with after the refused open.
    const ScriptRecord before = job;
    Set_Status(QString());

    fx.press([&] { fx.commands.openScript(fx.host, currentJob()); });

    // Only the refusal message is shown; the second-pair question never comes, though a No was
    // queued.
    QCOMPARE(fx.prompter->messages().size(), 1);
    QVERIFY2(fx.prompter->messages().first().contains(message), qPrintable(fx.prompter->messages().first()));
    QCOMPARE(job.CsvFile, before.CsvFile);
    QCOMPARE(job.JobNumber, before.JobNumber);
    QCOMPARE(job.JobCounter, before.JobCounter);
    QCOMPARE(job.ClientFirstName, QStringLiteral("Ann"));
    QCOMPARE(job.ReprocessedFromJob, before.ReprocessedFromJob);
    QVERIFY(fx.host.calls.isEmpty()); // nothing shown, no fields taken
    QVERIFY(lastStatus() != QStringLiteral("Script File Opened"));
}

QTEST_MAIN(TestRigidJobCommands)
#include "tst_rigidjobcommands.moc"
