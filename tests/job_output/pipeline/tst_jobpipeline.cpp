/*
 * Tests how a finished job turns into output: naming its files, packing them into a zip archive,
 * sending that archive, advancing the job counter and deleting working files. Each test builds a
 * throwaway home with TestHome and a record with newJob, then calls the pipeline functions in the
 * order the program uses them: Set_Job_Paths, Pack_Job_Archive, Send_Job_Archive, then
 * Delete_Working_Files with the list Pack_Job_Archive returned. The questions the pipeline asks
 * are answered by a ScriptedPrompter that init installs before every test and cleanup removes
 * after it. Sender tests install named programs with Standin and read back the log of what each
 * program was started with.
 */
#include "errors.h"
#include "jobarchive.h"
#include "jobpipeline.h"
#include "pipelinefixture.h"
#include "savefile.h"
#include "scriptedprompter.h"
#include "shellhelpers.h"
#include "standin.h"
#include "standinruns.h"
#include "testdisk.h"
#include "zipreader.h"

#include <QtTest>

#include <limits>

using namespace fixture;
using Answer = Prompter::Answer;

// These declarations let QTest::addColumn and QFETCH carry the three enum types in data rows;
// without them the data-driven tests do not compile.
Q_DECLARE_METATYPE(JobKind)
Q_DECLARE_METATYPE(ArchiveDestination)
Q_DECLARE_METATYPE(Prompter::Answer)

namespace {

// Returns the entry names in the order ZipReader lists them, so tests can compare the member order
// of a packed archive and not just which members it holds.
QStringList memberNames(const QString &zipPath)
{
    QStringList names;
    const ZipReader reader(zipPath);
    for (const ZipEntry &entry : reader.entries())
        names << entry.name;
    return names;
}

} // namespace

// The ui field is the prompter that the pipeline asks its questions through. Tests queue its
// answers in ui->answers and read back every call it received, with its title, text, buttons and
// icon.
class TestJobPipeline : public QObject
{
    Q_OBJECT

    std::shared_ptr<ScriptedPrompter> ui;

private slots:
    // Runs before every test function and every data row, so queued answers and recorded calls
    // never carry over from one row to the next.
    void init()
    {
        ui = ScriptedPrompter::install();
        setWaitSkipped(true);
    }
    // Detaches the prompter and calls forgetStandinSettings, which pairs with the
    // Standin::configure calls the sender tests make.
    void cleanup()
    {
        setPrompter(nullptr);
        forgetStandinSettings();
    }

    // The expected paths use {W} for the job's work folder and {N} for the NAS folder, and
    // jobPaths expands both before comparing. In NAS mode only the two PDFs move to the NAS
    // folder, while the CSV and the sketch stay in the work folder. A rigid job gets an R_ prefix
    // and a Jpg sketch.
    void jobPaths_data()
    {
        QTest::addColumn<JobKind>("kind");
        QTest::addColumn<bool>("nas");
        QTest::addColumn<QString>("nasFolder");
        QTest::addColumn<QStringList>("expected"); // Csv, Pdf, full Pdf, sketch in {W} work or {N} NAS folder
        // A soft job without a sketch of its own has none.
        const QString none;
        // The job starts with JobImageFile set to "kept.Jpg", yet a soft job is expected to end
        // with an empty sketch path.
        QTest::newRow("soft") << JobKind::Soft << false << QStringLiteral("Data/Nas")
                              << QStringList{"{W}AB0042_Ann_Lee.Csv", "{W}AB0042_Ann_Lee.Pdf",
                                             "{W}AB0042_Ann_Lee_L.Pdf", none};
        QTest::newRow("soft, NAS") << JobKind::Soft << true << QStringLiteral("Data/Nas")
                                   << QStringList{"{W}AB0042_Ann_Lee.Csv", "{N}AB0042_Ann_Lee.Pdf",
                                                  "{N}AB0042_Ann_Lee_L.Pdf", none};
        QTest::newRow("rigid") << JobKind::Rigid << false << QStringLiteral("Data/Nas")
                               << QStringList{"{W}R_AB0042_Ann_Lee.Csv", "{W}R_AB0042_Ann_Lee.Pdf",
                                              "{W}R_AB0042_Ann_Lee_L.Pdf", "{W}R_AB0042_Ann_Lee.Jpg"};
        // The NAS folder is given with a trailing separator, while {N} expands to "Data/Nas/"
        // once, so the result must not double the slash.
        QTest::newRow("rigid, NAS folder with its separator")
            << JobKind::Rigid << true << QStringLiteral("Data/Nas/")
            << QStringList{"{W}R_AB0042_Ann_Lee.Csv", "{N}R_AB0042_Ann_Lee.Pdf", "{N}R_AB0042_Ann_Lee_L.Pdf",
                           "{W}R_AB0042_Ann_Lee.Jpg"};
    }
    void jobPaths()
    {
        QFETCH(JobKind, kind);
        QFETCH(bool, nas);
        QFETCH(QString, nasFolder);
        QFETCH(QStringList, expected);
        TestHome home;
        ScriptRecord job = newJob(home);
        // {W}AB0042_Ann_Lee.Csv becomes CurrentFolder + "/AB0042_Ann_Lee.Csv", and {N} always
        // points at Data/Nas/ whichever spelling of the folder the row gave.
        job.NasModeFlag = nas;
        job.NasFolder = home.path(nasFolder);
        // No file of this name exists, so a rigid job must still get R_AB0042_Ann_Lee.Jpg, and a
        // soft job must get none.
        job.JobImageFile = QStringLiteral("kept.Jpg");
        for (QString &path : expected) {
            path.replace(QLatin1String("{W}"), job.CurrentFolder + u'/');
            path.replace(QLatin1String("{N}"), home.path(QStringLiteral("Data/Nas/")));
        }

        Set_Job_Paths(job, kind);

        // All four paths are compared as one list, so a failure shows every path the call
        // produced.
        QCOMPARE((QStringList{job.CsvFile, job.PdfFile, job.FullPdfFile, job.JobImageFile}), expected);
    }

    // The sketch goes with the job under the job's final name: the one the
    // job made under an earlier name of its own (the placeholder client's)
    // moves there with what was drawn on it, and one named for another job
    // is never taken or touched.
    void sketchTakesTheJobsFinalName_data()
    {
        // In the after column, each entry is the file name, then '=', then its content. Each
        // sketch is written with its own original name as content, so
        // "AB0042_Ann_Lee.Jpg=AB0042_FirstName_Surname.Jpg" proves the file was renamed, not
        // recreated.
        QTest::addColumn<JobKind>("kind");
        QTest::addColumn<QStringList>("present"); // sketches in the work folder; the first is JobImageFile
        QTest::addColumn<QString>("named"); // JobImageFile afterwards, in the work folder
        QTest::addColumn<QStringList>("after"); // the sketches then: name=content
        const auto soft = JobKind::Soft;
        const auto rigid = JobKind::Rigid;
        QTest::newRow("soft, made for the placeholder client")
            << soft << QStringList{"AB0042_FirstName_Surname.Jpg"} << "AB0042_Ann_Lee.Jpg"
            << QStringList{"AB0042_Ann_Lee.Jpg=AB0042_FirstName_Surname.Jpg"};
        QTest::newRow("rigid, made for the placeholder client")
            << rigid << QStringList{"R_AB0042_FirstName_Surname.Jpg"} << "R_AB0042_Ann_Lee.Jpg"
            << QStringList{"R_AB0042_Ann_Lee.Jpg=R_AB0042_FirstName_Surname.Jpg"};
        // The same job number with a different client name still counts as the job's own sketch,
        // and it is renamed.
        QTest::newRow("soft, made under a name since mended")
            << soft << QStringList{"AB0042_Ann_Le.Jpg"} << "AB0042_Ann_Lee.Jpg"
            << QStringList{"AB0042_Ann_Lee.Jpg=AB0042_Ann_Le.Jpg"};
        // A soft job with a sketch of another job number clears JobImageFile and leaves that file
        // as it was.
        QTest::newRow("soft, another job's placeholder sketch")
            << soft << QStringList{"AB0041_FirstName_Surname.Jpg"} << ""
            << QStringList{"AB0041_FirstName_Surname.Jpg=AB0041_FirstName_Surname.Jpg"};
        // A rigid job still gets its own sketch name even when no such file exists, and the other
        // job's file keeps its name.
        QTest::newRow("rigid, another job's sketch")
            << rigid << QStringList{"R_AB0041_Ann_Lee.Jpg"} << "R_AB0042_Ann_Lee.Jpg"
            << QStringList{"R_AB0041_Ann_Lee.Jpg=R_AB0041_Ann_Lee.Jpg"};
        // For a rigid job, a sketch without the R_ prefix belongs to the soft job of the same
        // number, so it is not taken.
        QTest::newRow("rigid, the soft sketch of the number")
            << rigid << QStringList{"AB0042_FirstName_Surname.Jpg"} << "R_AB0042_Ann_Lee.Jpg"
            << QStringList{"AB0042_FirstName_Surname.Jpg=AB0042_FirstName_Surname.Jpg"};
        QTest::newRow("soft, already under its name")
            << soft << QStringList{"AB0042_Ann_Lee.Jpg"} << "AB0042_Ann_Lee.Jpg"
            << QStringList{"AB0042_Ann_Lee.Jpg=AB0042_Ann_Lee.Jpg"};
        // When the final name already exists, it wins: both files keep their names and content,
        // and JobImageFile points at the existing final one.
        QTest::newRow("soft, the final name taken: never replaced")
            << soft << QStringList{"AB0042_FirstName_Surname.Jpg", "AB0042_Ann_Lee.Jpg"} << "AB0042_Ann_Lee.Jpg"
            << QStringList{"AB0042_Ann_Lee.Jpg=AB0042_Ann_Lee.Jpg",
                           "AB0042_FirstName_Surname.Jpg=AB0042_FirstName_Surname.Jpg"};
        QTest::newRow("soft, no sketch") << soft << QStringList{} << "" << QStringList{};
    }
    void sketchTakesTheJobsFinalName()
    {
        QFETCH(JobKind, kind);
        QFETCH(QStringList, present);
        QFETCH(QString, named);
        QFETCH(QStringList, after);
        TestHome home;
        ScriptRecord job = newJob(home);
        const QString work = job.CurrentFolder + u'/';
        for (const QString &name : present)
            put(work + name, name.toUtf8()); // what was drawn on it
        // The first sketch listed stands as the job's current sketch. With no sketches, the path
        // is empty.
        job.JobImageFile = present.isEmpty() ? QString() : work + present.first();

        Set_Job_Paths(job, kind);

        QCOMPARE(job.JobImageFile, named.isEmpty() ? QString() : work + named);
        QStringList sketches;
        // Sorting by name makes after alphabetical, so AB0042_Ann_Lee comes before
        // AB0042_FirstName_Surname in the taken-name row.
        for (const QString &name : QDir(work).entryList({QStringLiteral("*.Jpg")}, QDir::Files, QDir::Name))
            sketches << name + u'=' + QString::fromUtf8(slurp(work + name));
        QCOMPARE(sketches, after);
    }

    // A sketch that cannot take its name stops the job before anything is
    // written, and stays as and where it was.
    void aSketchThatCannotBeMovedStops()
    {
        TestHome home;
        ScriptRecord job = newJob(home);
        const QString placeholder = put(job.CurrentFolder + QStringLiteral("/AB0042_FirstName_Surname.Jpg"), "drawn");
        job.JobImageFile = placeholder;
        TestDisk disk;
        // While disk lives, every disk step named "rename" fails with EACCES and every other step
        // succeeds, so only the move of the sketch can fail.
        disk.answer = [](const QString &step, const QString &) { return step == QLatin1String("rename") ? EACCES : 0; };

        try {
            // QFAIL returns from the test, so the checks after the catch run only when
            // Set_Job_Paths threw.
            Set_Job_Paths(job, JobKind::Soft);
            QFAIL("the sketch was not moved, yet the job went on");
        } catch (const SolvaneError &error) {
            // The message must name the old file, the new name and the system's text for EACCES.
            QVERIFY2(error.description().contains(QStringLiteral("AB0042_FirstName_Surname.Jpg"))
                         && error.description().contains(QStringLiteral("AB0042_Ann_Lee.Jpg"))
                         && error.description().contains(diskErrorText(EACCES)),
                     qPrintable(error.description()));
        }
        // The record, the file content and the folder listing all show no change: the job's path
        // stays, the drawing stays, and no CSV or PDF was written before the failure.
        QCOMPARE(job.JobImageFile, placeholder);
        QCOMPARE(slurp(placeholder), QByteArray("drawn"));
        QCOMPARE(entries(job.CurrentFolder), QStringList{"AB0042_FirstName_Surname.Jpg"});
    }

    // A Laboratory archive always goes to the Jobs folder, named without R_ or _Priority. A Local
    // archive goes to ArchiveFolder, with R_ for rigid jobs and _Priority when PriorityReturn is
    // set.
    void archivePaths_data()
    {
        QTest::addColumn<JobKind>("kind");
        QTest::addColumn<ArchiveDestination>("destination");
        QTest::addColumn<bool>("priority");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("expected"); // {J} jobs folder, {A} archive folder
        const auto lab = ArchiveDestination::Laboratory;
        const auto local = ArchiveDestination::Local;
        const QString ann = QStringLiteral("Ann");
        QTest::newRow("soft submit") << JobKind::Soft << lab << false << ann << "{J}AB0042_Ann_Lee.Zip";
        QTest::newRow("soft submit, priority ticked") << JobKind::Soft << lab << true << ann << "{J}AB0042_Ann_Lee.Zip";
        QTest::newRow("rigid submit carries no R_") << JobKind::Rigid << lab << true << ann << "{J}AB0042_Ann_Lee.Zip";
        QTest::newRow("soft local") << JobKind::Soft << local << false << ann << "{A}AB0042_Ann_Lee.Zip";
        QTest::newRow("soft local, priority")
            << JobKind::Soft << local << true << ann << "{A}AB0042_Ann_Lee_Priority.Zip";
        QTest::newRow("rigid local") << JobKind::Rigid << local << false << ann << "{A}R_AB0042_Ann_Lee.Zip";
        QTest::newRow("rigid local, priority")
            << JobKind::Rigid << local << true << ann << "{A}R_AB0042_Ann_Lee_Priority.Zip";
        // The first name "../Ann" has its separator turned into an underscore, giving
        // AB0042_.._Ann_Lee.Zip inside the Jobs folder rather than a path one level up.
        QTest::newRow("a name cannot leave the folder")
            << JobKind::Soft << lab << false << QStringLiteral("../Ann") << "{J}AB0042_.._Ann_Lee.Zip";
    }
    void archivePaths()
    {
        QFETCH(JobKind, kind);
        QFETCH(ArchiveDestination, destination);
        QFETCH(bool, priority);
        QFETCH(QString, firstName);
        QFETCH(QString, expected);
        TestHome home;
        ScriptRecord job = newJob(home);
        // The archive folder ends in a separator, and {A} is expanded with it as is, so the result
        // must join the name with exactly one slash.
        job.ArchiveFolder = QStringLiteral("/clinic/Local Archive/");
        job.PriorityReturn = priority;
        job.ClientFirstName = firstName;
        expected.replace(QLatin1String("{J}"), home.path(QStringLiteral("Jobs/")));
        expected.replace(QLatin1String("{A}"), job.ArchiveFolder);

        QCOMPARE(jobArchivePath(job, kind, destination), expected);
    }

    // A job number or name taken from a record names files inside their
    // folders only, short enough for any file system; the job keeps them as typed.
    void jobFilesStayInTheirFolders_data()
    {
        QTest::addColumn<QString>("jobNumber");
        QTest::addColumn<QString>("name");
        QTest::newRow("job number climbing out") << QStringLiteral("../x") << QStringLiteral("Ann");
        QTest::newRow("job number of dots") << QStringLiteral("..") << QStringLiteral("..");
        QTest::newRow("job number with separators") << QStringLiteral("a/b\\c:d") << QStringLiteral("Ann");
        // 100,000 characters cannot fit in any file name, and each é takes two bytes in UTF-8, so
        // the paths must be shortened before the files can be created.
        QTest::newRow("names of 100,000 characters") << QString(100000, u'7') << QString(100000, u'é');
    }
    void jobFilesStayInTheirFolders()
    {
        QFETCH(QString, jobNumber);
        QFETCH(QString, name);
        TestHome home;
        ScriptRecord job = newJob(home);
        job.JobNumber = jobNumber;
        // Both names get the same value, so the rows test the surname, which names the foot files,
        // as well as the first name.
        job.ClientFirstName = job.ClientSurname = name;
        job.PriorityReturn = true;
        QDir().mkpath(job.CurrentFolder);
        QDir().mkpath(home.path(QStringLiteral("Jobs")));
        QDir().mkpath(home.path(QStringLiteral("Archive")));
        // Both sides of the folder check go through cleanPath, so only the real parent folder is
        // compared, not how it is spelled.
        const QString work = QDir::cleanPath(job.CurrentFolder);
        const QString jobs = home.path(QStringLiteral("Jobs"));
        const QString archive = home.path(QStringLiteral("Archive"));

        // The same record goes through both kinds in turn, so the rigid pass also shows that a
        // second Set_Job_Paths call gives clean names.
        for (const JobKind kind : {JobKind::Soft, JobKind::Rigid}) {
            Set_Job_Paths(job, kind);
            const QList<std::pair<QString, QString>> files{
                {job.CsvFile, work},
                {job.PdfFile, work},
                {job.FullPdfFile, work},
                {jobArchivePath(job, kind, ArchiveDestination::Laboratory), jobs},
                {jobArchivePath(job, kind, ArchiveDestination::Local), archive},
            };
            for (const auto &[path, folder] : files) {
                const QFileInfo info(path);
                // The parent must be exactly the expected folder: a separator or ".." in the
                // number must neither climb out nor open a subfolder.
                QCOMPARE(QDir::cleanPath(info.absolutePath()), folder);
                QFile file(path);
                // Creating each file on the real file system proves the name is legal and short
                // enough, which comparing strings alone would not.
                QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path + u' ' + file.errorString()));
            }
            // Only a rigid job has a sketch path to check here.
            if (kind == JobKind::Rigid)
                QCOMPARE(QDir::cleanPath(QFileInfo(job.JobImageFile).absolutePath()), work);
        }
        // The sanitising applies only to derived paths; the record keeps the number and names
        // exactly as typed.
        QCOMPARE(job.JobNumber, jobNumber);
        QCOMPARE(job.ClientSurname, name);
    }

    void packsEveryMemberInOrderWithTheJobComment()
    {
        TestHome home;
        ScriptRecord job = newJob(home);
        // The fixed order is not the order of the names.
        writeAllFiles(job);
        const QString zip = home.path(QStringLiteral("Jobs/AB0042_Ann_Lee.Zip"));
        QDir().mkpath(home.path(QStringLiteral("Jobs")));
        QStringList statuses;
        // The sink collects every status text the pipeline sets. The scope guard clears it on
        // every exit, including a failed QCOMPARE, so the lambda is never called after statuses is
        // gone.
        setStatusSink([&](const QString &text) { statuses << text; });
        const auto unsink = qScopeGuard([] { setStatusSink({}); });

        const QStringList members = Pack_Job_Archive(job, zip);

        // The fixed member order is: main PDF, full PDF, sketch, CSV, then the left foot's Wrl,
        // Lcf and Jpg, then the right foot's.
        const QStringList order{
            "AB0042_Ann_Lee.Pdf", "AB0042_Ann_Lee_L.Pdf", "AB0042_Ann_Lee.Jpg", "AB0042_Ann_Lee.Csv", "Lee_Ann_L.Wrl",
            "Lee_Ann_L.Lcf",      "Lee_Ann_L.Jpg",        "Lee_Ann_R.Wrl",      "Lee_Ann_R.Lcf",      "Lee_Ann_R.Jpg"};
        QCOMPARE(memberNames(zip), order);
        QCOMPARE(members.size(), order.size());
        // The returned list holds source paths, not member names, in the same order, from PdfFile
        // to RightGraphicFile.
        QCOMPARE(members.first(), job.PdfFile);
        QCOMPARE(members.last(), job.RightGraphicFile);
        const ZipReader reader(zip);
        QCOMPARE(reader.comment(), QStringLiteral("Job: AB0042"));
        // The 130-byte right model is stored with its bytes unchanged.
        QCOMPARE(reader.read(*reader.find(QStringLiteral("Lee_Ann_R.Lcf"))), bytes(130, 'R'));
        // "Packaging Job...", then each member's progress in archive order,
        // while it is packed and while it is checked.
        QCOMPARE(statuses.first(), QStringLiteral("Packaging Job..."));
        // Only the 100% lines are kept, so the checks do not depend on how many partial
        // percentages were reported.
        QStringList done;
        for (const QString &text : std::as_const(statuses))
            if (text.endsWith(QStringLiteral(" 100%")))
                done << text;
        QStringList expected;
        for (const char *step : {"Creating Zip File: ", "Checking Zip File: "})
            for (const QString &name : order)
                expected << QString::fromLatin1(step) + name + QStringLiteral(" 100%");
        QCOMPARE(done, expected);
        // The final status is the last member's check line, so nothing replaces it once packing
        // ends.
        QCOMPARE(lastStatus(), expected.last());
        // The Jobs folder holds only the finished zip, with no temporary part file left beside it.
        QCOMPARE(entries(home.path(QStringLiteral("Jobs"))), QStringList{"AB0042_Ann_Lee.Zip"});
    }

    // What a killed write left in either archive folder goes before the next
    // packing; the clinic's own files stay.
    void staleArchivePartsGoBeforePacking()
    {
        TestHome home;
        ScriptRecord job = newJob(home);
        writeAllFiles(job);
        // The stale entries are archive names followed by further segments and .part, in both
        // archive folders, although this packing targets Archive only.
        const QStringList stale{"Jobs/AB0041_Bo_Li.Zip.Wvqads.part", "Jobs/AB0041_Bo_Li.Zip.Wvqads.part.2n41w4",
                                "Archive/AB0041_Bo_Li.Zip.cjqrIe.part"};
        // The kept entries are part files not derived from a zip name, and a finished archive of
        // another job.
        const QStringList kept{"Jobs/notes.part", "Archive/x.part", "Archive/AB0040_Cy_Ng.Zip"};
        for (const QString &name : stale + kept)
            put(home.path(name), "bytes");

        Pack_Job_Archive(job, home.path(QStringLiteral("Archive/AB0042_Ann_Lee.Zip")));

        for (const QString &name : stale)
            QVERIFY2(!QFileInfo::exists(home.path(name)), qPrintable(name));
        // The Jobs folder keeps notes.part, and Archive keeps the older zip, the new archive and
        // x.part.
        QCOMPARE(entries(home.path(QStringLiteral("Jobs"))), QStringList{"notes.part"});
        QCOMPARE(entries(home.path(QStringLiteral("Archive"))),
                 (QStringList{"AB0040_Cy_Ng.Zip", "AB0042_Ann_Lee.Zip", "x.part"}));
    }

    void missingMembersAreLeftOutInOrder()
    {
        TestHome home;
        ScriptRecord job = newJob(home);
        writeAllFiles(job);
        // This file is named in the record but gone from disk. The other three foot and job files
        // are left out in other ways: the "None" marker, an empty sketch path, and a path never
        // written. Each is skipped without error.
        QFile::remove(job.LeftScanFile); // named, but gone by packing time
        job.LeftGraphicFile = QStringLiteral("None");
        job.JobImageFile.clear();
        job.FullPdfFile = home.path(QStringLiteral("Data/Nas/AB0042_Ann_Lee_L.Pdf")); // never written
        const QString zip = home.path(QStringLiteral("Archive/AB0042_Ann_Lee.Zip"));
        // The folder is made first, because packing does not create it.
        QDir().mkpath(home.path(QStringLiteral("Archive")));

        const QStringList members = Pack_Job_Archive(job, zip);

        // What remains keeps the fixed order, with the gaps closed: the left Wrl, the left Jpg,
        // the full PDF and the sketch are missing.
        const QStringList order{"AB0042_Ann_Lee.Pdf", "AB0042_Ann_Lee.Csv", "Lee_Ann_L.Lcf",
                                "Lee_Ann_R.Wrl",      "Lee_Ann_R.Lcf",      "Lee_Ann_R.Jpg"};
        QCOMPARE(memberNames(zip), order);
        QCOMPARE(members.size(), order.size());
    }

    void modelFilesNeedOneHundredBytes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("packed");
        // The limit is 100 bytes: 99 is left out, 100 is packed, and an empty file is left out
        // too.
        QTest::newRow("99 bytes") << 99 << false;
        QTest::newRow("100 bytes") << 100 << true;
        QTest::newRow("empty") << 0 << false;
    }
    void modelFilesNeedOneHundredBytes()
    {
        QFETCH(int, size);
        QFETCH(bool, packed);
        TestHome home;
        ScriptRecord job = newJob(home);
        writeAllFiles(job);
        // The path is saved before packing, because packing sets LeftLcfFile to "None" when it
        // leaves the model out.
        const QString model = job.LeftLcfFile;
        put(model, bytes(size));
        put(job.RightLcfFile, bytes(size));
        const QString zip = home.path(QStringLiteral("Jobs/AB0042_Ann_Lee.Zip"));
        QDir().mkpath(home.path(QStringLiteral("Jobs")));
        QStringList statuses;
        setStatusSink([&](const QString &text) { statuses << text; });
        const auto unsink = qScopeGuard([] { setStatusSink({}); });

        const QStringList members = Pack_Job_Archive(job, zip);

        const ZipReader reader(zip);
        QCOMPARE(reader.find(QStringLiteral("Lee_Ann_L.Lcf")) != nullptr, packed);
        QCOMPARE(reader.find(QStringLiteral("Lee_Ann_R.Lcf")) != nullptr, packed);
        QCOMPARE(members.contains(model), packed);
        QCOMPARE(job.LeftLcfFile, packed ? model : QStringLiteral("None"));
        QVERIFY(QFileInfo::exists(model)); // a small model stays on disk ...

        // Delete_Working_Files deletes only what members lists, so a model left out of the archive
        // survives, while one packed is removed. With the flag as newJob leaves it, the CSV is
        // deleted.
        Delete_Working_Files(job, members);
        QCOMPARE(QFileInfo::exists(model), !packed); // ... and is not deleted with the sent files
        QVERIFY(!QFileInfo::exists(job.CsvFile));
    }

    void anExistingArchiveIsNeverReplaced()
    {
        TestHome home;
        ScriptRecord job = newJob(home);
        writeAllFiles(job);
        // A 10-byte model would be left out and its path set to "None". That it is unchanged shows
        // the existing archive is refused before packing starts.
        put(job.LeftLcfFile, bytes(10)); // would become "None" if packing had begun
        Set_Status(QStringLiteral("Ready"));
        const QString zip = put(home.path(QStringLiteral("Jobs/AB0042_Ann_Lee.Zip")), "an earlier job");

        try {
            Pack_Job_Archive(job, zip);
            QFAIL("an existing archive was not refused");
        } catch (const SolvaneError &error) {
            // The error carries kArchiveExists and the exact text "<zip path> already exists". The
            // old archive keeps its content, and the status line still reads "Ready".
            QCOMPARE(error.number(), kArchiveExists);
            QCOMPARE(error.description(), zip + QStringLiteral(" already exists"));
        }
        QCOMPARE(slurp(zip), QByteArray("an earlier job"));
        QVERIFY(job.LeftLcfFile.endsWith(QLatin1String("Lee_Ann_L.Lcf")));
        QCOMPARE(lastStatus(), QStringLiteral("Ready"));
    }

    void anArchiveThatCannotBeWrittenStopsAndLeavesNothing()
    {
        TestHome home;
        ScriptRecord job = newJob(home);
        writeAllFiles(job);
        // No "Jobs" folder: the system does not make it.
        const QString zip = home.path(QStringLiteral("Jobs/AB0042_Ann_Lee.Zip"));
        Set_Status(QStringLiteral("Ready"));

        // QVERIFY_THROWS_EXCEPTION fails the test unless Pack_Job_Archive throws SolvaneError.
        QVERIFY_THROWS_EXCEPTION(SolvaneError, Pack_Job_Archive(job, zip));

        // The failure creates no Jobs folder, and the work folder still holds all 10 files
        // writeAllFiles wrote.
        QVERIFY(!QFileInfo::exists(home.path(QStringLiteral("Jobs"))));
        QCOMPARE(entries(job.CurrentFolder).size(), 10);
        // The status line shows no packing that is no longer going on.
        QCOMPARE(lastStatus(), QStringLiteral("Ready"));
    }

    void senderChoice_data()
    {
        // ZezuzIzov, when installed under exactly that name, is started with no arguments and asks
        // no delete question, so the flag keeps its earlier value. Otherwise ZIDodur is started
        // with the archive as its only argument, and the delete answer sets the flag.
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<bool>("flagBefore");
        QTest::addColumn<Answer>("deleteAnswer");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<bool>("withArchive");
        QTest::addColumn<bool>("flagAfter");
        const QString zid = QStringLiteral("ZIDodur");
        const QString zez = QStringLiteral("ZezuzIzov");
        QTest::newRow("ZezuzIzov wins, asks nothing more")
            << QStringList{zez, zid} << false << Answer::Yes << zez << false << false;
        // A program installed as ZezuzIzov.exe does not count as ZezuzIzov, so ZIDodur is chosen.
        QTest::newRow("ZezuzIzov.exe is not the program started")
            << QStringList{QStringLiteral("ZezuzIzov.exe"), zid} << false << Answer::Yes << zid << true << true;
        QTest::newRow("ZIDodur, delete after sending")
            << QStringList{zid} << false << Answer::Yes << zid << true << true;
        // The flag starts true here, and answering No clears it.
        QTest::newRow("ZIDodur, keep the working files")
            << QStringList{zid} << true << Answer::No << zid << true << false;
    }
    void senderChoice()
    {
        QFETCH(QStringList, installed);
        QFETCH(bool, flagBefore);
        QFETCH(Answer, deleteAnswer);
        QFETCH(QString, sender);
        QFETCH(bool, withArchive);
        QFETCH(bool, flagAfter);
        TestHome home;
        for (const QString &name : installed)
            QVERIFY(!Standin::install(home.root(), name).isEmpty());
        const QString log = home.path(QStringLiteral("standin.log"));
        Standin::configure(log);
        ScriptRecord job = newJob(home);
        // The first name contains a space and double quotes. The sender must still receive the
        // archive path as one argument, equal to what jobArchivePath produced.
        job.ClientFirstName = QStringLiteral("Ann \"Marie\"");
        job.DeleteWorkingFilesFlag = flagBefore;
        const QString zip = put(jobArchivePath(job, JobKind::Soft, ArchiveDestination::Laboratory), "zip");
        // Answers are used in the order asked: first the send question, then the delete question.
        ui->answers << Answer::Yes << deleteAnswer;

        QCOMPARE(Send_Job_Archive(job, zip), SendOutcome::Started);

        // Every sender started has logged its start once none runs any more.
        QTRY_VERIFY(Standin::runningFrom(home.root()).isEmpty());
        const QList<Standin::Run> runs = Standin::readLog(log);
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs[0].name, sender);
        QCOMPARE(runs[0].args, withArchive ? QStringList{zip} : QStringList{});
        // The sender runs with the home root as its working folder, compared in canonical form.
        QCOMPARE(runs[0].cwd, QFileInfo(home.root()).canonicalFilePath());
        QStringList asked{QStringLiteral("Do You Want to Send the Data to VORMAK Now?")};
        if (withArchive)
            asked << QStringLiteral("Do You Want to Delete the Working Files\r\nAfter they have been Sent?");
        QCOMPARE(ui->messages(), asked);
        // Every prompt, whether one or two were asked, uses the title "Send Data", Yes and No
        // buttons, and no icon.
        for (const auto &call : ui->calls) {
            QCOMPARE(call.title, QStringLiteral("Send Data"));
            QCOMPARE(call.buttons, Prompter::Buttons::YesNo);
            QCOMPARE(call.icon, Prompter::Icon::None);
        }
        QCOMPARE(job.DeleteWorkingFilesFlag, flagAfter);
        QTRY_VERIFY(allRunsEnded(log));
    }

    void declinedSendStartsAndAsksNothing()
    {
        TestHome home;
        Standin::install(home.root(), QStringLiteral("ZIDodur"));
        const QString log = home.path(QStringLiteral("standin.log"));
        Standin::configure(log);
        ScriptRecord job = newJob(home);
        const QString zip = put(jobArchivePath(job, JobKind::Soft, ArchiveDestination::Laboratory), "zip");
        // The second No is never used: declining the send ends the exchange after one question.
        ui->answers << Answer::No << Answer::No;

        QCOMPARE(Send_Job_Archive(job, zip), SendOutcome::Declined);

        QTRY_VERIFY(Standin::runningFrom(home.root()).isEmpty());
        QVERIFY(Standin::readLog(log).isEmpty());
        QCOMPARE(ui->calls.size(), 1);
        // The flag keeps the value newJob gave it, since the delete question was never asked.
        QVERIFY(job.DeleteWorkingFilesFlag);
    }

    void aSenderThatCannotStartWarnsAndTheArchiveStays()
    {
        TestHome home; // no sender installed at all
        ScriptRecord job = newJob(home);
        writeAllFiles(job);
        QDir().mkpath(home.path(QStringLiteral("Jobs")));
        const QString zip = jobArchivePath(job, JobKind::Soft, ArchiveDestination::Laboratory);
        const QStringList members = Pack_Job_Archive(job, zip);
        ui->answers << Answer::Yes << Answer::No;

        // With no sender installed, the call returns NotStarted instead of throwing. It asks three
        // questions: the send question, a warning naming the archive in native separators, and
        // then the delete question.
        QCOMPARE(Send_Job_Archive(job, zip), SendOutcome::NotStarted);

        QCOMPARE(ui->calls.size(), 3);
        QCOMPARE(ui->calls[1].title, QStringLiteral("Warning"));
        QCOMPARE(ui->calls[1].icon, Prompter::Icon::Warning);
        QVERIFY2(ui->calls[1].text.startsWith(QLatin1String("The Job Could Not Be Sent.")),
                 qPrintable(ui->calls[1].text));
        QVERIFY(ui->calls[1].text.contains(QDir::toNativeSeparators(zip)));
        // The delete question still follows, and its answer still counts.
        QCOMPARE(ui->calls[2].text,
                 QStringLiteral("Do You Want to Delete the Working Files\r\nAfter they have been Sent?"));
        // The No to the delete question clears the flag even though nothing was sent.
        QVERIFY(!job.DeleteWorkingFilesFlag);
        // The archive still holds every member that was packed.
        QCOMPARE(memberNames(zip).size(), members.size());
    }

    void sendThenDelete_data()
    {
        QTest::addColumn<Answer>("deleteAnswer");
        QTest::newRow("delete") << Answer::Yes;
        QTest::newRow("keep") << Answer::No;
    }
    void sendThenDelete()
    {
        QFETCH(Answer, deleteAnswer);
        TestHome home;
        Standin::install(home.root(), QStringLiteral("ZIDodur"));
        const QString log = home.path(QStringLiteral("standin.log"));
        Standin::configure(log);
        ScriptRecord job = newJob(home);
        writeAllFiles(job);
        // PDFs in NAS mode lie in the NAS folder; a photo left outside both
        // folders is sent but is not ours to delete; a small model is neither.
        job.NasModeFlag = true;
        job.NasFolder = home.path(QStringLiteral("Data/Nas"));
        job.PdfFile = put(home.path(QStringLiteral("Data/Nas/AB0042_Ann_Lee.Pdf")), "main pdf");
        job.FullPdfFile = put(home.path(QStringLiteral("Data/Nas/AB0042_Ann_Lee_L.Pdf")), "full pdf");
        QFile::remove(job.CurrentFolder + QStringLiteral("/AB0042_Ann_Lee.Pdf"));
        QFile::remove(job.CurrentFolder + QStringLiteral("/AB0042_Ann_Lee_L.Pdf"));
        job.RightGraphicFile = put(home.path(QStringLiteral("Photos/Lee_Ann_R.Jpg")), "right photo");
        QFile::remove(job.CurrentFolder + QStringLiteral("/Lee_Ann_R.Jpg"));
        // A 99-byte left model is under the limit, so it is not packed and must survive deletion.
        const QString smallModel = put(job.LeftLcfFile, bytes(99));
        // The record is copied before packing, because packing rewrites LeftLcfFile to "None" for
        // the small model.
        const ScriptRecord before = job;
        QDir().mkpath(home.path(QStringLiteral("Jobs")));
        const QString zip = jobArchivePath(job, JobKind::Soft, ArchiveDestination::Laboratory);
        const QStringList members = Pack_Job_Archive(job, zip);
        ui->answers << Answer::Yes << deleteAnswer;
        Send_Job_Archive(job, zip);

        const QStringList deleted = Delete_Working_Files(job, members);

        // With Yes, seven files are deleted, in archive order. The sketch, the right photo outside
        // both folders, the small model and the zip itself all stay. With No, nothing is deleted.
        const QStringList expected =
            deleteAnswer == Answer::Yes
                ? QStringList{before.PdfFile,         before.FullPdfFile,   before.CsvFile,     before.LeftScanFile,
                              before.LeftGraphicFile, before.RightScanFile, before.RightLcfFile}
                : QStringList{};
        QCOMPARE(deleted, expected);
        for (const QString &path : {before.PdfFile, before.FullPdfFile, before.CsvFile, before.LeftScanFile,
                                    before.LeftGraphicFile, before.RightScanFile, before.RightLcfFile})
            QCOMPARE(QFileInfo::exists(path), !expected.contains(path));
        for (const QString &path : {before.JobImageFile, before.RightGraphicFile, smallModel, zip})
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        // QTRY_COMPARE waits until the one ZIDodur run has been logged.
        QTRY_COMPARE(Standin::readLog(log).size(), 1);
        QTRY_VERIFY(allRunsEnded(log));
    }

    void onlyWhatTheArchiveHoldsIsDeleted()
    {
        TestHome home;
        ScriptRecord job = newJob(home);
        writeAllFiles(job);
        QDir().mkpath(home.path(QStringLiteral("Jobs")));
        QStringList members = Pack_Job_Archive(job, home.path(QStringLiteral("Jobs/a.Zip")));
        // The CSV and the left scan are dropped from the list, so they must survive even though
        // files of those names are still on disk.
        members.removeOne(job.CsvFile);
        // A file of the job's name written afresh after packing is not the one sent.
        members.removeOne(job.LeftScanFile);
        // This second spelling of a path already in the list causes neither a second deletion nor
        // an error.
        members << job.CurrentFolder + QStringLiteral("/./Lee_Ann_R.Wrl"); // the same file spelled otherwise

        job.DeleteWorkingFilesFlag = false; // "-d", or an earlier No
        // With the flag off, nothing is deleted and all 10 files stay.
        QVERIFY(Delete_Working_Files(job, members).isEmpty());
        QCOMPARE(entries(job.CurrentFolder).size(), 10);

        job.DeleteWorkingFilesFlag = true;
        const QStringList deleted = Delete_Working_Files(job, members);

        QVERIFY(QFileInfo::exists(job.CsvFile));
        QVERIFY(QFileInfo::exists(job.LeftScanFile));
        QVERIFY(QFileInfo::exists(job.JobImageFile));
        QVERIFY(deleted.contains(job.RightScanFile));
        // Eight members remain, all but the sketch are deleted, giving seven, and no question is
        // asked.
        QCOMPARE(deleted.size(), 7);
        QCOMPARE(entries(job.CurrentFolder),
                 (QStringList{"AB0042_Ann_Lee.Csv", "AB0042_Ann_Lee.Jpg", "Lee_Ann_L.Wrl"}));
        QVERIFY(ui->calls.isEmpty());
    }

    void footPathsCleared()
    {
        TestHome home;
        ScriptRecord job = newJob(home);
        writeAllFiles(job);
        const ScriptRecord before = job;
        clearFootPaths(job);
        // The six foot file paths become "None", the marker packing treats as absent, while the
        // CSV and the sketch paths stay.
        for (const QString &path : {job.LeftScanFile, job.RightScanFile, job.LeftLcfFile, job.RightLcfFile,
                                    job.LeftGraphicFile, job.RightGraphicFile})
            QCOMPARE(path, QStringLiteral("None"));
        QCOMPARE(job.CsvFile, before.CsvFile);
        QCOMPARE(job.JobImageFile, before.JobImageFile);
    }

    void counterWrittenBack_data()
    {
        QTest::addColumn<QString>("counter"); // as line 3 gave it
        QTest::addColumn<QString>("currentUser");
        QTest::addColumn<QString>("userList");
        QTest::addColumn<QString>("counterAfter");
        QTest::addColumn<QByteArray>("file");
        // The counter keeps at least four digits: 41 becomes 0042, while 9999 grows to 10000. The
        // file is written as the first two lines, the counter, then the users, each ending in
        // CRLF.
        QTest::newRow("9999 becomes 10000") << "9999"
                                            << "Ann"
                                            << "Ann"
                                            << "10000" << QByteArray("AB\r\nS1\r\n10000\r\nAnn\r\n");
        QTest::newRow("41 becomes 0042") << "41"
                                         << "Ann"
                                         << "Ann"
                                         << "0042" << QByteArray("AB\r\nS1\r\n0042\r\nAnn\r\n");
        // A comma-separated user list is written one name per line, in list order, whichever user
        // is current.
        QTest::newRow("every user, in order") << "7"
                                              << "North"
                                              << "Main,North"
                                              << "0008" << QByteArray("AB\r\nS1\r\n0008\r\nMain\r\nNorth\r\n");
        // With a one-name list different from the current user, the file gets the current user's
        // name.
        QTest::newRow("one user of the same length") << "7"
                                                     << "Ann"
                                                     << "Bob"
                                                     << "0008" << QByteArray("AB\r\nS1\r\n0008\r\nAnn\r\n");
        // The counter keeps every digit and grows past what 32 or 64 bits hold.
        QTest::newRow("past 32 bits") << "2147483647"
                                      << "Ann"
                                      << "Ann"
                                      << "2147483648" << QByteArray("AB\r\nS1\r\n2147483648\r\nAnn\r\n");
        QTest::newRow("twelve digits") << "123456789012"
                                       << "Ann"
                                       << "Ann"
                                       << "123456789013" << QByteArray("AB\r\nS1\r\n123456789013\r\nAnn\r\n");
        QTest::newRow("past 64 bits") << "99999999999999999999"
                                      << "Ann"
                                      << "Ann"
                                      << "100000000000000000000"
                                      << QByteArray("AB\r\nS1\r\n100000000000000000000\r\nAnn\r\n");
    }
    void counterWrittenBack()
    {
        QFETCH(QString, counter);
        QFETCH(QString, currentUser);
        QFETCH(QString, userList);
        QFETCH(QString, counterAfter);
        QFETCH(QByteArray, file);
        TestHome home;
        // The file is seeded with counter 0001 and three old user lines, so each row proves the
        // counter and user lines are rewritten, not appended to.
        home.write(QStringLiteral("Solvane.Cfg"), "AB\r\nS1\r\n0001\r\nOld\r\nUsers\r\nHere\r\n");
        ScriptRecord job = newJob(home);
        job.JobCounter = JobCounterValue::fromText(counter);
        job.CurrentUser = currentUser;
        job.UserList = userList;

        // The archive path is passed only for the error message, which names it when the counter
        // cannot be saved.
        Advance_Job_Counter(job, home.path(QStringLiteral("Jobs/a.Zip")));

        QCOMPARE(job.JobCounter.text(), counterAfter);
        QCOMPARE(home.read(QStringLiteral("Solvane.Cfg")), file);
        QVERIFY(ui->calls.isEmpty());
    }

    // A counter that cannot be saved stops the job before it is sent: the
    // number stays unspent, in memory as in the file.
    void aCounterThatCannotBeWrittenStops()
    {
        TestHome home;
        // A folder at the file's path makes writing the counter fail.
        QDir().mkpath(home.path(QStringLiteral("Solvane.Cfg"))); // a folder where the file should be
        ScriptRecord job = newJob(home);
        const QString zip = home.path(QStringLiteral("Jobs/a.Zip"));

        try {
            Advance_Job_Counter(job, zip);
            QFAIL("a counter that was not saved let the job go on");
        } catch (const SolvaneError &error) {
            // Splitting the message on CRLF gives its parts: the heading, the native path of the
            // counter file, and the line saying where the unsent archive stays. value() returns an
            // empty string for a missing part, so a shorter message fails the comparison instead
            // of crashing.
            const QStringList lines = error.description().split(QStringLiteral("\r\n"));
            QCOMPARE(lines.value(0), QStringLiteral("The Job Counter Could Not Be Saved."));
            QVERIFY(lines.value(2).contains(QDir::toNativeSeparators(home.path(QStringLiteral("Solvane.Cfg")))));
            QCOMPARE(lines.value(4),
                     QStringLiteral("Nothing was sent. The job archive stays in ") + QDir::toNativeSeparators(zip));
        }
        // The counter in memory keeps the value newJob gave it, compared here as 42, and no
        // question was asked.
        QCOMPARE(job.JobCounter, 42);
        QVERIFY(ui->calls.isEmpty());
    }

    void aCounterNotFromTheFileStopsTheJob()
    {
        TestHome home;
        ScriptRecord job = newJob(home);
        // A record straight from newJob passes the check, and it fails only once
        // JobCounterFromConfig is cleared. The error names the native path of Solvane.Cfg.
        requireJobCounterFromConfig(job);
        job.JobCounterFromConfig = false;
        try {
            requireJobCounterFromConfig(job);
            QFAIL("a job numbered without the counter file went on");
        } catch (const SolvaneError &error) {
            QVERIFY2(
                error.description().startsWith(QStringLiteral("The job counter could not be read from ")
                                               + QDir::toNativeSeparators(home.path(QStringLiteral("Solvane.Cfg")))),
                qPrintable(error.description()));
        }
    }
};

// This builds main on QCoreApplication with no GUI. The moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestJobPipeline)
#include "tst_jobpipeline.moc"
