#include "csveva.h"
#include "errors.h"
#include "fakeshell.h"
#include "jobrelocator.h"
#include "paths.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "testdisk.h"
#include "testhome.h"
#include "textfile.h"

#include <QtTest>

#include <cerrno>

using Answer = Prompter::Answer;
using Outcome = JobRelocator::Outcome;

namespace {

QStringList filesIn(const QString &folder)
{
    // Hidden files too: a half-written copy must not be left behind.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::NoSort);
    names.sort();
    return names;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A clinic folder "Clinic1" holding the job AB0041 of Ann Lee, scanned as
// the laboratory's job 12345, beside another job and another client; and an
// empty "Clinic2" to move it to.
class JobFolder
{
public:
    TestHome home;
    QString from = home.path("Data/Clinic1");
    QString to = home.path("Data/Clinic2");

    JobFolder()
    {
        QDir().mkpath(from);
        QDir().mkpath(to);
        ScriptRecord &job = currentJob();
        job = ScriptRecord();
        job.JobNumber = "AB0041";
        job.ClientFirstName = "Ann";
        job.ClientSurname = "Lee";
        job.CurrentFolder = from;
        job.LeftScanFile = in("12345_Ann_Lee_L.Wrl");
        job.RightScanFile = in("12345_Ann_Lee_R.Wrl");
        job.LeftLcfFile = in("12345_Ann_Lee_L.Lcf");
        job.RightLcfFile = in("12345_Ann_Lee_R.Lcf");
        job.LeftGraphicFile = in("12345_Ann_Lee_L0.Jpg");
        job.RightGraphicFile = in("12345_Ann_Lee_R0.Jpg");
        job.JobImageFile = in("AB0041_Ann_Lee.Jpg");
        job.PdfFile = in("AB0041_Ann_Lee.Pdf");
        job.CsvFile = in("AB0041_Ann_Lee.Csv");
        for (const QString &path : {job.LeftScanFile, job.RightScanFile, job.LeftLcfFile, job.RightLcfFile,
                                    job.LeftGraphicFile, job.RightGraphicFile, job.JobImageFile})
            put(Get_File_Name(path), QByteArray(100 + Get_File_Name(path).size(), 'j'));
        Write_CSV_EVA(job);
        put("Zed_Other_L.Wrl", QByteArray(300, 'o'));
        put("AB0040_Bob_Ray.Csv", "another job's record\r\n");
    }

    QString in(const QString &name) const { return from + u'/' + name; }
    QString at(const QString &name) const { return to + u'/' + name; }
    void put(const QString &name, const QByteArray &bytes) const { home.write("Data/Clinic1/" + name, bytes); }

    // The job's files, by name, as the fixture made them.
    static QStringList jobFiles()
    {
        return {"12345_Ann_Lee_L.Lcf", "12345_Ann_Lee_L.Wrl",  "12345_Ann_Lee_L0.Jpg", "12345_Ann_Lee_R.Lcf",
                "12345_Ann_Lee_R.Wrl", "12345_Ann_Lee_R0.Jpg", "AB0041_Ann_Lee.Csv",   "AB0041_Ann_Lee.Jpg"};
    }
    static QStringList otherFiles() { return {"AB0040_Bob_Ray.Csv", "Zed_Other_L.Wrl"}; }

    // A job named as the pick-ups name its files ("Lee_Ann_L.wrl" and the
    // rest of each foot's scan set), made the current job's scans; returns
    // the names of the files made.
    QStringList putPickUpJob(const QString &stem) const
    {
        QStringList made;
        for (const QString side : {"L", "R"}) {
            for (const QString end : {".wrl", "[VRML].Jpg", ".Lcf", ".Jpg"}) {
                made << stem + u'_' + side + end;
                put(made.last(), QByteArray(50 + made.last().size(), 'p'));
            }
        }
        ScriptRecord &job = currentJob();
        job.LeftScanFile = in(stem + "_L.wrl");
        job.RightScanFile = in(stem + "_R.wrl");
        job.LeftLcfFile = in(stem + "_L.Lcf");
        job.RightLcfFile = in(stem + "_R.Lcf");
        job.LeftGraphicFile = in(stem + "_L.Jpg");
        job.RightGraphicFile = in(stem + "_R.Jpg");
        return made;
    }

    // A returning client: the pick-up job "Hale_Nora" with the record of
    // her older job DEMO0000 naming its scans, and the job in hand made
    // DEMO0002, whose record is not written. Returns the older record.
    QByteArray putReturningClient(QStringList &made) const
    {
        made = putPickUpJob("Hale_Nora");
        ScriptRecord &job = currentJob();
        job.ClientFirstName = "Nora";
        job.ClientSurname = "Hale";
        job.JobNumber = "DEMO0000";
        job.CsvFile = in("DEMO0000_Nora_Hale.Csv");
        Write_CSV_EVA(job);
        // The job in hand is a new one: it has neither read nor written
        // the older job's record.
        job.RecordFile.clear();
        job.JobNumber = "DEMO0002";
        job.CsvFile = in("DEMO0002_Nora_Hale.Csv");
        return contents(in("DEMO0000_Nora_Hale.Csv"));
    }
};

// The two answers to a question, as a test's rows.
void yesAndNo()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("yes") << Answer::Yes;
    QTest::newRow("no") << Answer::No;
}

// A disk that takes only the first 7 bytes of one file's copy and says it
// took them all.
class ShortChangingDisk : public TestDisk
{
public:
    QString failing;

    int write(const disk::OpenFile &file, std::uint64_t offset, const char *data, std::size_t size) override
    {
        if (fileNameOf(QString::fromStdString(file.path.string())) == failing)
            size = std::min<std::size_t>(size, 7);
        return TestDisk::write(file, offset, data, size);
    }
};

} // namespace

class TestJobRelocator : public QObject
{
    Q_OBJECT

    std::shared_ptr<ScriptedPrompter> ui;
    FakeShell shell;
    // The job as the open prescription windows were shown it, each time.
    QList<ScriptRecord> shownToWindows;
    // How often the help page was opened.
    int helpShown = 0;

    Outcome relocate(const QString &target, const QString &clinic = {})
    {
        return JobRelocator(currentJob(), target, clinic).relocate();
    }

private slots:
    void init()
    {
        ui = ScriptedPrompter::install();
        shell = FakeShell();
        setShell(&shell);
        shownToWindows.clear();
        setMovedJobHook([this] { shownToWindows << currentJob(); });
        helpShown = 0;
        setRelocationHelpHook([this] { ++helpShown; });
    }
    void cleanup()
    {
        setMovedJobHook({});
        setRelocationHelpHook({});
        setShell(nullptr);
        setPrompter(nullptr);
    }

    void matchStringFromTheModelFileName_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("match");
        QTest::newRow("three parts") << "C:\\3DEriruvu\\Data\\A\\X_Y_Z_L.Lcf"
                                     << "Y_Z";
        QTest::newRow("folder with _") << "C:\\3DEriruvu\\Data\\Y_Z_Clinic\\X_Y_Z_L.Lcf"
                                       << "Y_Z";
        QTest::newRow("laboratory job") << "/home/a/3DEriruvu/Data/North_Side/12345_Ann_Lee_L.Lcf"
                                        << "Ann_Lee";
        QTest::newRow("two parts") << "X_Y.Lcf"
                                   << "Y.Lcf_";
        QTest::newRow("no _") << "C:\\Data\\A_B\\Smith.Lcf" << QString();
    }
    void matchStringFromTheModelFileName()
    {
        QFETCH(QString, model);
        QFETCH(QString, match);
        QCOMPARE(relocationMatchString(model), match);
    }

    void recordNameTakesTheClinicJobNumber_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("renamed");
        QTest::newRow("number") << "AB0041_Ann_Lee.Csv"
                                << "12345"
                                << "AB0041_Ann_Lee_12345.Csv";
        QTest::newRow("cancelled") << "AB0041_Ann_Lee.Csv" << QString() << "AB0041_Ann_Lee_.Csv";
        QTest::newRow("lower case") << "AB0041_Ann_Lee.csv"
                                    << "12345"
                                    << "AB0041_Ann_Lee_12345.csv";
        QTest::newRow("rigid, upper case") << "R_AB0041_Ann_Lee.CSV"
                                           << "12345"
                                           << "R_AB0041_Ann_Lee_12345.CSV";
        QTest::newRow("number made safe") << "AB0041_Ann_Lee.Csv"
                                          << "../12:3"
                                          << "AB0041_Ann_Lee_.._12_3.Csv";
        QTest::newRow("already named") << "AB0041_Ann_Lee_12345.Csv"
                                       << "12345"
                                       << "AB0041_Ann_Lee_12345.Csv";
    }
    void recordNameTakesTheClinicJobNumber()
    {
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(QString, renamed);
        QCOMPARE(relocatedRecordName(name, number), renamed);
    }

    // The whole move, answering Yes: the job's files (and only they) are in
    // the clinic folder, the originals gone, the record renamed and
    // rewritten, the job and the main window in the new folder.
    void movesTheJobAndFollowsIt()
    {
        JobFolder folder;
        const QByteArray otherRecord = contents(folder.in("AB0040_Bob_Ray.Csv"));
        const QStringList oldRecord = textfile::readLines(folder.in("AB0041_Ann_Lee.Csv"));
        // A sketch kept elsewhere is not the job's file that moves.
        const QString sketch = folder.home.path("Data/Sketches/AB0041_Ann_Lee.Jpg");
        folder.home.write("Data/Sketches/AB0041_Ann_Lee.Jpg", "sketch kept elsewhere");
        currentJob().JobImageFile = sketch;
        // The clinic of the move becomes the user once the job is there.
        currentJob().CurrentUser = "Clinic1";
        ui->answers << Answer::Yes;

        QCOMPARE(relocate(folder.to, "Clinic2"), Outcome::Moved);

        QStringList moved = JobFolder::jobFiles();
        moved.replace(moved.indexOf("AB0041_Ann_Lee.Csv"), "AB0041_Ann_Lee_12345.Csv");
        moved.sort();
        QCOMPARE(filesIn(folder.to), moved);
        QCOMPARE(filesIn(folder.from), JobFolder::otherFiles());
        QCOMPARE(contents(folder.in("AB0040_Bob_Ray.Csv")), otherRecord);
        QCOMPARE(contents(folder.at("12345_Ann_Lee_L.Wrl")), QByteArray(100 + 19, 'j'));

        const QStringList record = textfile::readLines(folder.at("AB0041_Ann_Lee_12345.Csv"));
        QCOMPARE(record.size(), oldRecord.size());
        const QString clinic2 = "C:\\3DEriruvu\\Data\\Clinic2\\";
        // The job has written no PDF yet.
        QCOMPARE(record.mid(3, 5),
                 (QStringList{"PDF File Name,None", "Left Scan File Name," + clinic2 + "12345_Ann_Lee_L.Lcf",
                              "Right Scan File Name," + clinic2 + "12345_Ann_Lee_R.Lcf",
                              "Left Graphic File Name," + clinic2 + "12345_Ann_Lee_L0.Jpg",
                              "Right Graphic File Name," + clinic2 + "12345_Ann_Lee_R0.Jpg"}));
        QCOMPARE(record.mid(0, 3), oldRecord.mid(0, 3));
        QCOMPARE(record.mid(8), oldRecord.mid(8));

        const ScriptRecord &job = currentJob();
        QCOMPARE(job.LeftScanFile, folder.at("12345_Ann_Lee_L.Wrl"));
        QCOMPARE(job.RightScanFile, folder.at("12345_Ann_Lee_R.Wrl"));
        QCOMPARE(job.LeftLcfFile, folder.at("12345_Ann_Lee_L.Lcf"));
        QCOMPARE(job.RightLcfFile, folder.at("12345_Ann_Lee_R.Lcf"));
        QCOMPARE(job.LeftGraphicFile, folder.at("12345_Ann_Lee_L0.Jpg"));
        QCOMPARE(job.RightGraphicFile, folder.at("12345_Ann_Lee_R0.Jpg"));
        QCOMPARE(job.JobImageFile, sketch);
        QVERIFY(QFile::exists(sketch));
        QCOMPARE(job.CsvFile, folder.at("AB0041_Ann_Lee_12345.Csv"));
        QCOMPARE(job.PdfFile, folder.at("AB0041_Ann_Lee.Pdf"));
        QCOMPARE(job.ClinicJobNumber, QString("12345"));
        QCOMPARE(job.CurrentFolder, folder.to);
        QCOMPARE(job.RelocationFolder, folder.to);
        QCOMPARE(job.CurrentUser, QString("Clinic2"));
        QCOMPARE(shell.calls, (QStringList{"showFolder " + folder.to, "showUser Clinic2"}));
        // The open prescription windows are shown the job where it went.
        QCOMPARE(shownToWindows.size(), 1);
        QCOMPARE(shownToWindows[0].LeftScanFile, job.LeftScanFile);
        QCOMPARE(shownToWindows[0].PdfFile, job.PdfFile);
        QCOMPARE(shownToWindows[0].ClinicJobNumber, job.ClinicJobNumber);

        // One question, the one the move always asks.
        QCOMPARE(ui->calls.size(), 1);
        QCOMPARE(ui->calls[0].text, QString("Do You Want to Delete the Original Files?"));
        QCOMPARE(ui->calls[0].title, QString("Info"));
        QCOMPARE(ui->calls[0].buttons, Prompter::Buttons::YesNo);
        QCOMPARE(lastStatus(), QString("Ready"));
    }

    // No keeps every original; the job works in the new folder all the same.
    // The clinic folder has the record under its old name, as it was, beside
    // the renamed and rewritten one.
    void noKeepsEverySource()
    {
        JobFolder folder;
        QStringList before = filesIn(folder.from);
        const QByteArray record = contents(folder.in("AB0041_Ann_Lee.Csv"));
        ui->answers << Answer::No;

        QCOMPARE(relocate(folder.to), Outcome::Moved);

        QCOMPARE(filesIn(folder.from), before);
        QStringList moved = JobFolder::jobFiles() << "AB0041_Ann_Lee_12345.Csv";
        moved.sort();
        QCOMPARE(filesIn(folder.to), moved);
        QCOMPARE(contents(folder.at("AB0041_Ann_Lee.Csv")), record);
        QVERIFY(textfile::readLines(folder.at("AB0041_Ann_Lee_12345.Csv"))[4].contains("\\Clinic2\\"));
        QCOMPARE(currentJob().CsvFile, folder.at("AB0041_Ann_Lee_12345.Csv"));
        QCOMPARE(currentJob().LeftScanFile, folder.at("12345_Ann_Lee_L.Wrl"));
        QCOMPARE(currentJob().JobImageFile, folder.at("AB0041_Ann_Lee.Jpg"));
        QCOMPARE(currentJob().CurrentFolder, folder.to);
    }

    // Yes frees only sources whose copies are verified: a file of 10 bytes
    // is copied and kept; a copy that comes out short stops the move before
    // anything is deleted and names the file, leaving no half file behind.
    void yesDeletesOnlyVerifiedCopies()
    {
        JobFolder folder;
        folder.put("12345_Ann_Lee_Note.Txt", "0123456789");
        folder.put("12345_Ann_Lee_Tip.Txt", "01234567890");
        ui->answers << Answer::Yes;

        QCOMPARE(relocate(folder.to), Outcome::Moved);

        QVERIFY(QFile::exists(folder.in("12345_Ann_Lee_Note.Txt")));
        QCOMPARE(contents(folder.at("12345_Ann_Lee_Note.Txt")), QByteArray("0123456789"));
        QVERIFY(!QFile::exists(folder.in("12345_Ann_Lee_Tip.Txt")));
        QVERIFY(QFile::exists(folder.at("12345_Ann_Lee_Tip.Txt")));
    }

    // A source that grows once its copy is made (a scanner still writing
    // it) no longer matches the copy: its original stays; the other
    // originals go.
    void aSourceThatGrewAfterItsCopyStays()
    {
        JobFolder folder;
        const QString growing = "12345_Ann_Lee_L.Wrl";
        ui->answers << Answer::Yes;
        TestDisk disk;
        bool grown = false;
        disk.answer = [&](const QString &step, const QString &) {
            if (step == "folder" && !grown && QFileInfo::exists(folder.at(growing))) {
                QFile source(folder.in(growing));
                grown = source.open(QIODevice::Append) && source.write("more scan") == 9;
            }
            return 0;
        };

        QCOMPARE(relocate(folder.to), Outcome::Moved);

        QVERIFY(grown);
        QCOMPARE(contents(folder.in(growing)), QByteArray(100 + growing.size(), 'j') + "more scan");
        QCOMPARE(contents(folder.at(growing)), QByteArray(100 + growing.size(), 'j'));
        QStringList left = JobFolder::otherFiles();
        left << growing;
        left.sort();
        QCOMPARE(filesIn(folder.from), left);
    }

    // A copy the disk cannot take (a full disk says so in its own words),
    // or one that comes out short, stops the move before anything is
    // deleted, and what the move copied so far goes again.
    void failedCopyStopsBeforeAnyDeletion_data()
    {
        QTest::addColumn<bool>("truncated");
        QTest::newRow("disk full") << false;
        QTest::newRow("copy comes out short") << true;
    }
    void failedCopyStopsBeforeAnyDeletion()
    {
        QFETCH(bool, truncated);
        JobFolder folder;
        const QStringList before = filesIn(folder.from);
        const QString bad = "12345_Ann_Lee_R.Lcf";
        const QString oldFolder = currentJob().CurrentFolder;
        ui->answers << Answer::Yes;

        ShortChangingDisk disk;
        if (truncated)
            disk.failing = bad;
        else
            disk.answer = [&](const QString &step, const QString &path) {
                return step == "write" && TestDisk::fileNameOf(path) == bad ? ENOSPC : 0;
            };
        try {
            relocate(folder.to);
            QFAIL("a failed copy was passed over");
        } catch (const SolvaneError &error) {
            QVERIFY2(error.description().startsWith("Cannot copy " + QDir::toNativeSeparators(folder.in(bad))),
                     qPrintable(error.description()));
            QVERIFY2(
                error.description().contains(truncated ? ": Input/output error\r\n" : ": No space left on device\r\n"),
                qPrintable(error.description()));
        }

        QVERIFY2(disk.stepsOf("rename").size() > 1, "the failure came before any copy was placed");
        QCOMPARE(filesIn(folder.from), before);
        QCOMPARE(filesIn(folder.to), QStringList());
        QCOMPARE(currentJob().CurrentFolder, oldFolder);
        QCOMPARE(currentJob().RightLcfFile, folder.in(bad));
        QCOMPARE(currentJob().CsvFile, folder.in("AB0041_Ann_Lee.Csv"));
        QCOMPARE(currentJob().PdfFile, folder.in("AB0041_Ann_Lee.Pdf"));
        QCOMPARE(currentJob().ClinicJobNumber, QString());
        QVERIFY(shell.calls.isEmpty());
    }

    // A disk that fills at any point of the move: the message names the file
    // that did not fit, in the system's words, and the clinic folder holds
    // nothing of the job (not even an empty rewritten record).
    void fullDiskLeavesNothingInTheClinicFolder_data()
    {
        QTest::addColumn<int>("extraBytes"); // room beyond the record's copy; negative: less than it
        QTest::addColumn<bool>("rewriteFails"); // else the record's copy
        QTest::newRow("no room") << -1000000 << false;
        QTest::newRow("room for the record's copy only") << 0 << true;
        QTest::newRow("room for a few bytes more") << 10 << true;
    }
    void fullDiskLeavesNothingInTheClinicFolder()
    {
        QFETCH(int, extraBytes);
        QFETCH(bool, rewriteFails);
        JobFolder folder;
        const QStringList before = filesIn(folder.from);
        ui->answers << Answer::Yes;
        TestDisk disk;
        disk.freeBytes = std::max<qint64>(0, QFileInfo(folder.in("AB0041_Ann_Lee.Csv")).size() + extraBytes);

        try {
            relocate(folder.to);
            QFAIL("a move onto a full disk was reported as done");
        } catch (const SolvaneError &error) {
            const QString named =
                rewriteFails ? "Cannot write " + QDir::toNativeSeparators(folder.at("AB0041_Ann_Lee_12345.Csv"))
                             : "Cannot copy " + QDir::toNativeSeparators(folder.in("AB0041_Ann_Lee.Csv"));
            QVERIFY2(error.description().startsWith(named), qPrintable(error.description()));
            QVERIFY2(error.description().contains(": No space left on device\r\n"), qPrintable(error.description()));
        }
        QCOMPARE(filesIn(folder.to), QStringList());
        QCOMPARE(filesIn(folder.from), before);
        QCOMPARE(currentJob().CsvFile, folder.in("AB0041_Ann_Lee.Csv"));
        QCOMPARE(currentJob().PdfFile, folder.in("AB0041_Ann_Lee.Pdf"));
        QVERIFY(shell.calls.isEmpty());
    }

    // Each original goes only once its copy is on the disk: written,
    // synced, put in place, the clinic folder's names synced, then the
    // original deleted.
    void copyReachesTheDiskBeforeItsOriginalGoes()
    {
        JobFolder folder;
        ui->answers << Answer::Yes;
        TestDisk disk;

        QCOMPARE(relocate(folder.to), Outcome::Moved);

        const QStringList removed = disk.stepsOf("remove");
        QCOMPARE(removed.size(), JobFolder::jobFiles().size());
        const qsizetype folderSynced = disk.steps.lastIndexOf("folder Clinic2", disk.steps.indexOf(removed.first()));
        QVERIFY(folderSynced >= 0);
        for (const QString &removal : removed) {
            const QString name = removal.mid(QString("remove ").size());
            // The record is put in place under its new name.
            const QString placedAs = name == "AB0041_Ann_Lee.Csv" ? "AB0041_Ann_Lee_12345.Csv" : name;
            const qsizetype gone = disk.steps.indexOf(removal);
            const qsizetype written = disk.steps.lastIndexOf("write " + placedAs, gone);
            const qsizetype synced = disk.steps.lastIndexOf("sync " + placedAs, gone);
            const qsizetype placed = disk.steps.lastIndexOf("rename " + placedAs, gone);
            QVERIFY2(written >= 0 && written < synced && synced < placed && placed < folderSynced
                         && folderSynced < gone,
                     qPrintable(name + ": " + disk.steps.join(" | ")));
        }
        QCOMPARE(filesIn(folder.from), JobFolder::otherFiles());
    }

    // The clinic's job number: from the first named scan when its name
    // starts with one, else asked for; a cancelled prompt gives none.
    void clinicJobNumberNamesTheRecord_data()
    {
        QTest::addColumn<QString>("leftScan");
        QTest::addColumn<QString>("rightScan");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QVariant>("typed"); // invalid: no prompt expected; null string: cancelled
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("record");
        QTest::newRow("from the left scan") << "12345_Ann_Lee_L.wrl"
                                            << "54321_Ann_Lee_R.Wrl" << QString() << QVariant() << "12345"
                                            << "AB0041_Ann_Lee_12345.Csv";
        QTest::newRow("left none, from the right") << "None"
                                                   << "54321_Ann_Lee_R.Wrl" << QString() << QVariant() << "54321"
                                                   << "AB0041_Ann_Lee_54321.Csv";
        QTest::newRow("typed") << "Smith.wrl" << QString() << QString() << QVariant("777") << "777"
                               << "AB0041_Ann_Lee_777.Csv";
        QTest::newRow("cancelled") << "Smith.wrl" << QString() << QString() << QVariant(QString()) << QString()
                                   << "AB0041_Ann_Lee_.Csv";
        QTest::newRow("held already") << "_Smith.wrl" << QString() << "555" << QVariant() << "555"
                                      << "AB0041_Ann_Lee_555.Csv";
    }
    void clinicJobNumberNamesTheRecord()
    {
        QFETCH(QString, leftScan);
        QFETCH(QString, rightScan);
        QFETCH(QString, held);
        QFETCH(QVariant, typed);
        QFETCH(QString, number);
        QFETCH(QString, record);
        JobFolder folder;
        currentJob().LeftScanFile = leftScan == "None" ? leftScan : folder.in(leftScan);
        currentJob().RightScanFile = rightScan.isEmpty() ? QString() : folder.in(rightScan);
        currentJob().ClinicJobNumber = held;
        ui->answers << Answer::Yes;
        if (typed.isValid())
            ui->inputs << (typed.toString().isNull() ? std::optional<QString>() : typed.toString());

        QCOMPARE(relocate(folder.to), Outcome::Moved);

        QCOMPARE(currentJob().ClinicJobNumber, number);
        QVERIFY2(QFile::exists(folder.at(record)), qPrintable(filesIn(folder.to).join(' ')));
        QVERIFY(!QFile::exists(folder.at("AB0041_Ann_Lee.Csv")));
        QVERIFY(!QFile::exists(folder.in("AB0041_Ann_Lee.Csv")));
        QCOMPARE(currentJob().CsvFile, folder.at(record));
        const QList<ScriptedPrompter::Call> prompts = [&] {
            QList<ScriptedPrompter::Call> out;
            for (const auto &call : ui->calls)
                if (call.kind == "text")
                    out << call;
            return out;
        }();
        QCOMPARE(prompts.size(), typed.isValid() ? 1 : 0);
        if (typed.isValid()) {
            QCOMPARE(prompts[0].text, QString("Enter the Laboratory Job Number"));
            QCOMPARE(prompts[0].title, QString("Job Number"));
            QCOMPARE(prompts[0].defaultText, QString("000000"));
        }
    }

    // A record saved as ".csv" is the job's record all the same: renamed,
    // rewritten, never lost; a second move keeps the number it carries.
    void lowerCaseRecordSurvivesTwoMoves()
    {
        JobFolder folder;
        QVERIFY(QFile::rename(folder.in("AB0041_Ann_Lee.Csv"), folder.in("AB0041_Ann_Lee.csv")));
        currentJob().CsvFile = folder.in("AB0041_Ann_Lee.csv");
        const QString clinic3 = folder.home.path("Data/Clinic3");
        QDir().mkpath(clinic3);
        ui->answers << Answer::Yes << Answer::Yes;

        QCOMPARE(relocate(folder.to), Outcome::Moved);
        QCOMPARE(relocate(clinic3), Outcome::Moved);

        QCOMPARE(filesIn(folder.to), QStringList{});
        QVERIFY(QFile::exists(clinic3 + "/AB0041_Ann_Lee_12345.csv"));
        QCOMPARE(currentJob().CsvFile, clinic3 + "/AB0041_Ann_Lee_12345.csv");
        const QStringList record = textfile::readLines(currentJob().CsvFile);
        QCOMPARE(record[4], QString("Left Scan File Name,C:\\3DEriruvu\\Data\\Clinic3\\12345_Ann_Lee_L.Lcf"));
    }

    // Another record of the same client moves as a plain file: its name and
    // its lines stay as they were.
    void anotherJobsRecordIsNotRenamed()
    {
        JobFolder folder;
        const QByteArray older = "BRENNICK ORTHOTICS PRESCRIPTION\r\nJob Number,AB0039\r\nClinic Job Number,\r\n"
                                 "PDF File Name,C:\\3DEriruvu\\Data\\Clinic1\\AB0039_Ann_Lee.Pdf\r\n"
                                 "Left Scan File Name,None\r\nRight Scan File Name,None\r\n"
                                 "Left Graphic File Name,None\r\nRight Graphic File Name,None\r\nEND\r\n";
        folder.put("AB0039_Ann_Lee.Csv", older);
        ui->answers << Answer::Yes;

        QCOMPARE(relocate(folder.to), Outcome::Moved);

        QCOMPARE(contents(folder.at("AB0039_Ann_Lee.Csv")), older);
        QVERIFY(QFile::exists(folder.at("AB0041_Ann_Lee_12345.Csv")));
    }

    // The record takes the files it names that the match string missed,
    // and the ".Wrl" beside a scan line whatever its case.
    void recordBringsTheFilesItNames()
    {
        JobFolder folder;
        currentJob().RightLcfFile = folder.in("Scan_R.Lcf");
        currentJob().RightGraphicFile = folder.in("Photo_R.Jpg");
        Write_CSV_EVA(currentJob());
        folder.put("Scan_R.Lcf", QByteArray(50, 'm'));
        folder.put("scan_r.WRL", QByteArray(60, 'w'));
        folder.put("Photo_R.Jpg", QByteArray(70, 'p'));
        ui->answers << Answer::Yes;

        QCOMPARE(relocate(folder.to), Outcome::Moved);

        for (const QString name : {"Scan_R.Lcf", "scan_r.WRL", "Photo_R.Jpg"}) {
            QVERIFY2(QFile::exists(folder.at(name)), qPrintable(name));
            QVERIFY2(!QFile::exists(folder.in(name)), qPrintable(name));
        }
        QCOMPARE(currentJob().RightLcfFile, folder.at("Scan_R.Lcf"));
        QCOMPARE(currentJob().RightGraphicFile, folder.at("Photo_R.Jpg"));
    }

    // A job named as the pick-ups name it moves whole, though its match
    // string ("Ann_L.Lcf") names the left model alone: its record (the one
    // it last read or wrote) brings the files it names and the rest of each
    // foot's scan (scan, texture).
    void pickUpNamedJobMovesWhole()
    {
        JobFolder folder;
        ScriptRecord &job = currentJob();
        QStringList moved = folder.putPickUpJob("Lee_Ann");
        Write_CSV_EVA(job);
        const QStringList before = filesIn(folder.from);
        ui->answers << Answer::Yes;

        QCOMPARE(relocate(folder.to), Outcome::Moved);

        // The clinic's job number is the text before the scan name's first
        // "_", "Lee", which the record's name ends in already. The job's
        // sketch goes with it.
        moved << "AB0041_Ann_Lee.Csv"
              << "AB0041_Ann_Lee.Jpg";
        moved.sort();
        QCOMPARE(filesIn(folder.to), moved);
        QStringList left = before;
        for (const QString &name : std::as_const(moved))
            left.removeOne(name);
        QCOMPARE(filesIn(folder.from), left);
        QVERIFY(left.contains("12345_Ann_Lee_L.Lcf"));
        QCOMPARE(job.RightScanFile, folder.at("Lee_Ann_R.wrl"));
        QCOMPARE(job.CsvFile, folder.at("AB0041_Ann_Lee.Csv"));
        QCOMPARE(textfile::readLines(job.CsvFile)[5],
                 QString("Right Scan File Name,C:\\3DEriruvu\\Data\\Clinic2\\Lee_Ann_R.Lcf"));
    }

    // A returning client's older job names the same scans as the job in
    // hand (a pick-up names them "Hale_Nora_L" at every visit), and the job
    // in hand has no record of its own in the folder: the older job's record
    // is not taken for it. With either answer it stays where it is, as it
    // was, and nothing in the clinic folder is made from it; the job's
    // scans, models and photos move all the same.
    void anotherJobsRecordNamingTheScansStays_data() { yesAndNo(); }
    void anotherJobsRecordNamingTheScansStays()
    {
        QFETCH(Answer, answer);
        JobFolder folder;
        ScriptRecord &job = currentJob();
        QStringList moved;
        const QByteArray olderRecord = folder.putReturningClient(moved);
        QVERIFY(QFile::setPermissions(folder.in("Hale_Nora_L.wrl"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        const QStringList before = filesIn(folder.from);
        ui->answers << answer;

        QCOMPARE(relocate(folder.to), Outcome::Moved);

        moved << "AB0041_Ann_Lee.Jpg"; // the job's sketch
        moved.sort();
        QCOMPARE(filesIn(folder.to), moved);
        QCOMPARE(contents(folder.in("DEMO0000_Nora_Hale.Csv")), olderRecord);
        QStringList left = before;
        if (answer == Answer::Yes) {
            for (const QString &name : std::as_const(moved))
                left.removeOne(name);
        }
        QCOMPARE(filesIn(folder.from), left);
        QCOMPARE(QFile::permissions(folder.at("Hale_Nora_L.wrl")) & 0x0fff,
                 QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
        QCOMPARE(job.LeftLcfFile, folder.at("Hale_Nora_L.Lcf"));
        QCOMPARE(ui->calls.last().text, QString("No Script File of this Job was Among the Files Moved "
                                                "(DEMO0002_Nora_Hale.Csv)\r\nNo Script File was Renamed or Updated"));
    }

    // The job's own record is told from an older one naming the same scans
    // by its name alone: the job's is renamed and rewritten, the older one
    // is left where it is, as it was.
    void ownRecordIsTakenBesideAnOlderOne()
    {
        JobFolder folder;
        ScriptRecord &job = currentJob();
        QStringList made;
        const QByteArray olderRecord = folder.putReturningClient(made);
        Write_CSV_EVA(job);
        // Known by the job's base name alone.
        job.CsvFile = "None";
        ui->answers << Answer::Yes;

        QCOMPARE(relocate(folder.to), Outcome::Moved);

        QCOMPARE(contents(folder.in("DEMO0000_Nora_Hale.Csv")), olderRecord);
        QVERIFY(!QFile::exists(folder.in("DEMO0002_Nora_Hale.Csv")));
        QCOMPARE(filesIn(folder.to).filter(".Csv"), QStringList{"DEMO0002_Nora_Hale.Csv"});
        QCOMPARE(job.CsvFile, folder.at("DEMO0002_Nora_Hale.Csv"));
        QCOMPARE(textfile::readLines(job.CsvFile)[1], QString("Job Number,DEMO0002"));
        QCOMPARE(textfile::readLines(job.CsvFile)[4],
                 QString("Left Scan File Name,C:\\3DEriruvu\\Data\\Clinic2\\Hale_Nora_L.Lcf"));
    }

    // The record's PDF line names the job's own PDF where it is after the
    // move, or "None" when the job has none: a PDF in the job's folder goes
    // with the job whatever its name; one kept in another folder (the
    // network folder) stays and is named where it is. The job's PDF path
    // follows it.
    void pdfLineNamesTheJobsRealPdf_data()
    {
        QTest::addColumn<QString>("pdfFolder"); // where the PDF is written; empty: none
        QTest::addColumn<bool>("pickUpNames"); // the match string misses the PDF
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("jobPdf");
        const QString clinic2Pdf = "C:\\3DEriruvu\\Data\\Clinic2\\AB0041_Ann_Lee.Pdf";
        QTest::newRow("none written") << QString() << false << "None"
                                      << "Data/Clinic2/AB0041_Ann_Lee.Pdf";
        QTest::newRow("none written, pick-up names") << QString() << true << "None"
                                                     << "Data/Clinic2/AB0041_Ann_Lee.Pdf";
        QTest::newRow("in the job's folder")
            << "Data/Clinic1" << false << clinic2Pdf << "Data/Clinic2/AB0041_Ann_Lee.Pdf";
        QTest::newRow("in the job's folder, pick-up names")
            << "Data/Clinic1" << true << clinic2Pdf << "Data/Clinic2/AB0041_Ann_Lee.Pdf";
        QTest::newRow("in the network folder")
            << "Data/Network" << false << "C:\\3DEriruvu\\Data\\Network\\AB0041_Ann_Lee.Pdf"
            << "Data/Network/AB0041_Ann_Lee.Pdf";
    }
    void pdfLineNamesTheJobsRealPdf()
    {
        QFETCH(QString, pdfFolder);
        QFETCH(bool, pickUpNames);
        QFETCH(QString, line);
        QFETCH(QString, jobPdf);
        JobFolder folder;
        ScriptRecord &job = currentJob();
        if (pickUpNames)
            folder.putPickUpJob("Lee_Ann");
        if (!pdfFolder.isEmpty()) {
            job.PdfFile = folder.home.path(pdfFolder + "/AB0041_Ann_Lee.Pdf");
            folder.home.write(pdfFolder + "/AB0041_Ann_Lee.Pdf", "%PDF-1.4 the job's prescription");
        }
        Write_CSV_EVA(job);
        ui->answers << Answer::Yes;

        QCOMPARE(relocate(folder.to), Outcome::Moved);

        QCOMPARE(textfile::readLines(job.CsvFile)[3], "PDF File Name," + line);
        QCOMPARE(job.PdfFile, folder.home.path(jobPdf));
        if (!pdfFolder.isEmpty())
            QCOMPARE(contents(job.PdfFile), QByteArray("%PDF-1.4 the job's prescription"));
        QVERIFY(!QFile::exists(folder.in("AB0041_Ann_Lee.Pdf")));
        QCOMPARE(QFile::exists(folder.at("AB0041_Ann_Lee.Pdf")), pdfFolder == "Data/Clinic1");
    }

    // Files of the job already in the clinic folder are replaced only after
    // one question; No leaves both folders and the job as they were.
    void replacingAsksOnce_data() { yesAndNo(); }
    void replacingAsksOnce()
    {
        QFETCH(Answer, answer);
        JobFolder folder;
        folder.home.write("Data/Clinic2/12345_Ann_Lee_L.Wrl", "older scan in the clinic");
        folder.home.write("Data/Clinic2/AB0041_Ann_Lee_12345.Csv", "older record");
        const QStringList before = filesIn(folder.from);
        currentJob().ClinicJobNumber = "old";
        ui->answers << Answer::Yes << answer;

        QCOMPARE(relocate(folder.to), answer == Answer::Yes ? Outcome::Moved : Outcome::Declined);

        QCOMPARE(ui->calls.size(), 2);
        QCOMPARE(ui->calls[1].text, "These Files Already Exist in " + QDir::toNativeSeparators(folder.to)
                                        + ":\r\n\r\n12345_Ann_Lee_L.Wrl\r\nAB0041_Ann_Lee_12345.Csv\r\n\r\n"
                                          "Do You Want to Replace Them?");
        QCOMPARE(ui->calls[1].buttons, Prompter::Buttons::YesNo);
        if (answer == Answer::Yes) {
            QCOMPARE(contents(folder.at("12345_Ann_Lee_L.Wrl")), QByteArray(119, 'j'));
            QVERIFY(!QFile::exists(folder.in("12345_Ann_Lee_L.Wrl")));
            return;
        }
        QCOMPARE(contents(folder.at("12345_Ann_Lee_L.Wrl")), QByteArray("older scan in the clinic"));
        QCOMPARE(contents(folder.at("AB0041_Ann_Lee_12345.Csv")), QByteArray("older record"));
        QCOMPARE(filesIn(folder.to).size(), 2);
        QCOMPARE(filesIn(folder.from), before);
        QCOMPARE(currentJob().CurrentFolder, folder.from);
        QCOMPARE(currentJob().ClinicJobNumber, QString("old"));
        QVERIFY(shell.calls.isEmpty());
        QVERIFY(shownToWindows.isEmpty());
    }

    // The stops before anything is asked: no model file, no match string
    // (OK and Help, which opens the help page), the job's own folder.
    void stopsBeforeAsking_data()
    {
        using Buttons = Prompter::Buttons;
        QTest::addColumn<QString>("leftModel");
        QTest::addColumn<QString>("rightModel");
        QTest::addColumn<bool>("ownFolder");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("no model") << "None" << QString() << false << Outcome::NoModelFile << "Invalid File Selection"
                                  << "Solvane" << Buttons::Ok << Answer::Ok;
        QTest::newRow("no match") << "Smith.Lcf" << QString() << false << Outcome::NoMatchString
                                  << "No String to Match Files was Found\r\nFiles Cannot be Copied"
                                  << "Warning" << Buttons::OkHelp << Answer::Ok;
        QTest::newRow("no match, Help") << "Smith.Lcf" << QString() << false << Outcome::NoMatchString
                                        << "No String to Match Files was Found\r\nFiles Cannot be Copied"
                                        << "Warning" << Buttons::OkHelp << Answer::Help;
        QTest::newRow("left none, right without _") << "None"
                                                    << "Smith.Lcf" << false << Outcome::NoMatchString
                                                    << "No String to Match Files was Found\r\nFiles Cannot be Copied"
                                                    << "Warning" << Buttons::OkHelp << Answer::Ok;
        QTest::newRow("own folder") << "12345_Ann_Lee_L.Lcf" << QString() << true << Outcome::SameFolder
                                    << "The Job is Already in {from}\r\nNothing was Moved"
                                    << "Warning" << Buttons::Ok << Answer::Ok;
    }
    void stopsBeforeAsking()
    {
        QFETCH(QString, leftModel);
        QFETCH(QString, rightModel);
        QFETCH(bool, ownFolder);
        QFETCH(Outcome, outcome);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(Prompter::Buttons, buttons);
        QFETCH(Answer, answer);
        JobFolder folder;
        ui->answers << answer;
        currentJob().LeftLcfFile = leftModel == "None" ? leftModel : folder.in(leftModel);
        currentJob().RightLcfFile = rightModel.isEmpty() ? QString() : folder.in(rightModel);
        const QStringList before = filesIn(folder.from);
        // The same folder by another spelling of its path.
        const QString target = ownFolder ? folder.home.path("Data/Clinic2/../Clinic1/") : folder.to;

        QCOMPARE(relocate(target), outcome);

        QCOMPARE(ui->calls.size(), 1);
        QCOMPARE(ui->calls[0].text, QString(message).replace("{from}", QDir::toNativeSeparators(target)));
        QCOMPARE(ui->calls[0].title, title);
        QCOMPARE(ui->calls[0].buttons, buttons);
        QCOMPARE(helpShown, answer == Answer::Help ? 1 : 0);
        if (outcome != Outcome::SameFolder)
            QCOMPARE(ui->calls[0].icon, Prompter::Icon::None);
        QCOMPARE(filesIn(folder.from), before);
        QCOMPARE(filesIn(folder.to), QStringList{});
        QCOMPARE(currentJob().CurrentFolder, folder.from);
        QVERIFY(shell.calls.isEmpty());
    }

    // A folder name holding the match string adds no file: the names alone
    // are compared, in any case.
    void matchLooksAtFileNamesOnly()
    {
        TestHome home;
        const QString from = home.path("Data/Y_Z_Clinic");
        const QString to = home.path("Data/Other");
        QDir().mkpath(to);
        home.write("Data/Y_Z_Clinic/X_Y_Z_L.Lcf", QByteArray(40, 'l'));
        home.write("Data/Y_Z_Clinic/x_y_z_r.wrl", QByteArray(40, 'r'));
        home.write("Data/Y_Z_Clinic/Unrelated.Wrl", QByteArray(40, 'u'));
        currentJob() = ScriptRecord();
        currentJob().CurrentFolder = from;
        currentJob().LeftLcfFile = from + "/X_Y_Z_L.Lcf";

        const RelocationPlan plan = JobRelocator(currentJob(), to).plan();

        QCOMPARE(plan.matchString, QString("Y_Z"));
        QStringList planned;
        for (const RelocationFile &file : plan.files)
            planned << Get_File_Name(file.source);
        QCOMPARE(planned, (QStringList{"X_Y_Z_L.Lcf", "x_y_z_r.wrl"}));
        QCOMPARE(plan.record, -1);
        QVERIFY(ui->calls.isEmpty());
    }

    // Without its record the files still move; the user is told that no
    // record was renamed. A short record moves unchanged, and is reported.
    void recordMissingOrShortIsReported_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << false
                                 << "No Script File of this Job was Among the Files Moved (AB0041_Ann_Lee.Csv)\r\n"
                                    "No Script File was Renamed or Updated";
        QTest::newRow("short") << true
                               << "{to}AB0041_Ann_Lee.Csv is not a complete script record\r\n"
                                  "It was Moved Without Renaming or Updating it";
    }
    void recordMissingOrShortIsReported()
    {
        QFETCH(bool, present);
        QFETCH(QString, message);
        JobFolder folder;
        QFile::remove(folder.in("AB0041_Ann_Lee.Csv"));
        const QByteArray shortRecord = "BRENNICK ORTHOTICS PRESCRIPTION\r\nJob Number,AB0041\r\n";
        if (present)
            folder.put("AB0041_Ann_Lee.Csv", shortRecord);
        ui->answers << Answer::Yes;

        QCOMPARE(relocate(folder.to), Outcome::Moved);

        QCOMPARE(ui->calls.size(), 2);
        QCOMPARE(ui->calls[1].text, message.replace("{to}", QDir::toNativeSeparators(folder.to + '/')));
        QVERIFY(QFile::exists(folder.at("12345_Ann_Lee_L.Wrl")));
        if (present)
            QCOMPARE(contents(folder.at("AB0041_Ann_Lee.Csv")), shortRecord);
        QCOMPARE(filesIn(folder.to).filter(".Csv").size(), present ? 1 : 0);
    }

    // A program whose prescription windows cannot be shown the moved job is
    // faulty: the move stops before it asks or touches anything.
    void withoutTheWindowsHookNothingMoves()
    {
        JobFolder folder;
        const QStringList before = filesIn(folder.from);
        setMovedJobHook({});
        const QString error = "A part of the program is missing: the prescription windows' view of a moved job.";
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(error));
        try {
            relocate(folder.to);
            QFAIL("moved without the windows' hook");
        } catch (const SolvaneError &failure) {
            QCOMPARE(failure.description(), error);
        }
        QVERIFY(ui->calls.isEmpty());
        QCOMPARE(filesIn(folder.from), before);
        QCOMPARE(filesIn(folder.to), QStringList{});
        QCOMPARE(currentJob().CurrentFolder, folder.from);
    }

    void missingClinicFolderIsAnError()
    {
        JobFolder folder;
        const QStringList before = filesIn(folder.from);
        try {
            relocate(folder.home.path("Data/Nowhere"));
            QFAIL("moved into a missing folder");
        } catch (const SolvaneError &error) {
            QCOMPARE(error.description(), "The clinic folder "
                                              + QDir::toNativeSeparators(folder.home.path("Data/Nowhere"))
                                              + " does not exist");
        }
        QVERIFY(ui->calls.isEmpty());
        QCOMPARE(filesIn(folder.from), before);
    }

    // A single user moves jobs into the data folder itself.
    void clinicFolders()
    {
        TestHome home;
        QCOMPARE(relocationFolder("North"), home.path("Data/North"));
        QCOMPARE(relocationFolder(QString()), home.path("Data"));
    }
};

QTEST_GUILESS_MAIN(TestJobRelocator)
#include "tst_jobrelocator.moc"
