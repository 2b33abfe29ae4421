/*
 * Tests Verify_Files, which gathers a job's seven input files into its work folder. scansElsewhere
 * places those files in a scan folder, and gathered lists them in the order they are copied. Each
 * test compares the job's paths, the files' bytes and the work folder's entries before and after,
 * along with the messages the ScriptedPrompter records. The cases cover a missing work folder,
 * copying over older files, files already in place, the None markers, a copy that fails partway
 * and two files of one name.
 */
#include "jobgathering.h"
#include "jobpolicy.h"
#include "pipelinefixture.h"
#include "scriptedprompter.h"

#include <QtTest>

using namespace fixture;

namespace {

const QString kNone = QStringLiteral("None");

// The seven files the gathering copies, as they lie in a scan folder away
// from the work folder.
void scansElsewhere(const TestHome &home, ScriptRecord &job)
{
    const QString s = home.path(QStringLiteral("Scans/"));
    job.JobImageFile = put(s + QStringLiteral("AB0042_Ann_Lee.Jpg"), "sketch");
    job.LeftScanFile = put(s + QStringLiteral("Lee_Ann_L.Wrl"), "left scan");
    job.RightScanFile = put(s + QStringLiteral("Lee_Ann_R.Wrl"), "right scan");
    // Each model is 150 bytes of 'L' or 'R', so a copy of the wrong foot shows in its bytes.
    job.LeftLcfFile = put(s + QStringLiteral("Lee_Ann_L.Lcf"), bytes(150, 'L'));
    job.RightLcfFile = put(s + QStringLiteral("Lee_Ann_R.Lcf"), bytes(150, 'R'));
    job.LeftGraphicFile = put(s + QStringLiteral("Lee_Ann_L.Jpg"), "left photo");
    job.RightGraphicFile = put(s + QStringLiteral("Lee_Ann_R.Jpg"), "right photo");
}

// The order matters to the failed-copy test: a failure on the fourth file, the left model, leaves
// only the first three gathered.
QStringList gathered(const ScriptRecord &job)
{
    return {job.JobImageFile, job.LeftScanFile,    job.RightScanFile,   job.LeftLcfFile,
            job.RightLcfFile, job.LeftGraphicFile, job.RightGraphicFile};
}

} // namespace

class TestJobGathering : public QObject
{
    Q_OBJECT

    std::shared_ptr<ScriptedPrompter> ui;

private slots:
    void init() { ui = ScriptedPrompter::install(); }
    void cleanup() { setPrompter(nullptr); }

    void noWorkFolderStopsAndChangesNothing_data()
    {
        QTest::addColumn<bool>("rigid");
        QTest::addColumn<QString>("message");
        QTest::newRow("soft") << false << "No Working Directory has been Specified";
        // The two messages differ only in the case of one letter, and each is compared exactly.
        QTest::newRow("rigid") << true << "No Working Directory has been specified";
    }
    void noWorkFolderStopsAndChangesNothing()
    {
        QFETCH(bool, rigid);
        QFETCH(QString, message);
        TestHome home;
        ScriptRecord job = newJob(home);
        scansElsewhere(home, job);
        job.CsvFile.clear();
        job.CurrentFolder.clear();
        // A copy of the job as it was, so every gathered path can be shown unchanged.
        const ScriptRecord before = job;

        QVERIFY(!Verify_Files(job, rigid ? rigidJobPolicy() : softJobPolicy()));

        QCOMPARE(gathered(job), gathered(before));
        QCOMPARE(job.CsvFile, QString());
        QCOMPARE(ui->calls.size(), 1);
        QCOMPARE(ui->calls[0].text, message);
        QCOMPARE(ui->calls[0].title, QStringLiteral("Warning"));
        QCOMPARE(ui->calls[0].icon, Prompter::Icon::Warning);
    }

    void filesFromElsewhereAreCopiedIn()
    {
        TestHome home;
        ScriptRecord job = newJob(home);
        scansElsewhere(home, job);
        // The sources are taken before gathering rewrites the job's paths. The older work-folder
        // file written next is longer than the new scan, so a copy that kept its tail would fail
        // the byte check.
        const QStringList sources = gathered(job);
        // An older file of the same name in the work folder is replaced.
        put(job.CurrentFolder + QStringLiteral("/Lee_Ann_L.Wrl"), "an older scan, much longer than the new one");

        QVERIFY(Verify_Files(job, softJobPolicy()));

        QVERIFY(ui->calls.isEmpty());
        for (int i = 0; i < sources.size(); ++i) {
            const QString copy = gathered(job)[i];
            // Each gathered path must be the work folder plus the source's file name.
            QCOMPARE(copy, job.CurrentFolder + u'/' + QFileInfo(sources[i]).fileName());
            QCOMPARE(slurp(copy), slurp(sources[i]));
            QVERIFY(QFileInfo::exists(sources[i])); // copied, not moved
        }
        // One entry per copy and nothing else in the folder.
        QCOMPARE(entries(job.CurrentFolder).size(), sources.size()); // no temporary leftovers
    }

    void outputsNotYetWrittenAreNotGathered()
    {
        TestHome home;
        ScriptRecord job = newJob(home);
        job.NasModeFlag = true;
        job.NasFolder = home.path(QStringLiteral("Nas"));
        job.CsvFile = job.CurrentFolder + QStringLiteral("/AB0042_Ann_Lee.Csv");
        // The outputs are named in the NAS folder, and an old full PDF exists there; none of the
        // three paths may change.
        job.PdfFile = home.path(QStringLiteral("Nas/AB0042_Ann_Lee.Pdf"));
        // An old full PDF lying in the NAS folder is not copied either: the
        // documents are written anew after the gathering.
        job.FullPdfFile = put(home.path(QStringLiteral("Nas/AB0042_Ann_Lee_L.Pdf")), "old");
        scansElsewhere(home, job);
        const ScriptRecord before = job;

        QVERIFY(Verify_Files(job, softJobPolicy()));

        QCOMPARE(job.CsvFile, before.CsvFile);
        QCOMPARE(job.PdfFile, before.PdfFile);
        QCOMPARE(job.FullPdfFile, before.FullPdfFile);
        QVERIFY(!QFileInfo::exists(job.CurrentFolder + QStringLiteral("/AB0042_Ann_Lee_L.Pdf")));
        // The last file in the copy order arrived, so the gathering did not stop at the outputs.
        QVERIFY(job.RightGraphicFile.startsWith(job.CurrentFolder)); // the gathering went on to the end
    }

    void aFileInItsPlaceIsLeftAlone_data()
    {
        QTest::addColumn<QString>("spelling"); // how the job names the work folder's own file
        QTest::newRow("as the target") << "{W}Lee_Ann_L.Wrl";
        QTest::newRow("with a dot folder") << "{W}./Lee_Ann_L.Wrl";
        // {W} becomes the work folder and {L} a link to it made below; every spelling names the
        // same file.
        QTest::newRow("through a linked folder") << "{L}Lee_Ann_L.Wrl";
    }
    void aFileInItsPlaceIsLeftAlone()
    {
        QFETCH(QString, spelling);
        TestHome home;
        ScriptRecord job = newJob(home);
        const QString scan = put(job.CurrentFolder + QStringLiteral("/Lee_Ann_L.Wrl"), "the scan");
        const QString link = home.path(QStringLiteral("Linked"));
        // The link lies in the test home, outside the work folder, so it is not among that
        // folder's entries.
        QVERIFY(QFile::link(job.CurrentFolder, link));
        spelling.replace(QLatin1String("{W}"), job.CurrentFolder + u'/');
        spelling.replace(QLatin1String("{L}"), link + u'/');
        job.LeftScanFile = spelling;
        {
            QFile f(scan);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)), QFileDevice::FileModificationTime));
        }
        const QDateTime written = QFileInfo(scan).lastModified();
        QCOMPARE(written.date(), QDate(2020, 1, 2)); // a copy onto itself would show as a new write

        QVERIFY(Verify_Files(job, softJobPolicy()));

        // The job keeps the spelling it was given; it is not rewritten to the work folder's plain
        // path.
        QCOMPARE(job.LeftScanFile, spelling);
        QCOMPARE(slurp(scan), QByteArray("the scan"));
        QCOMPARE(QFileInfo(scan).lastModified(), written);
        QCOMPARE(entries(job.CurrentFolder), QStringList{"Lee_Ann_L.Wrl"});
    }

    void unsetPathsAreMarked_data()
    {
        QTest::addColumn<bool>("rigid");
        QTest::newRow("soft") << false;
        QTest::newRow("rigid: the plain marker too") << true;
    }
    void unsetPathsAreMarked()
    {
        QFETCH(bool, rigid);
        TestHome home;
        ScriptRecord job = newJob(home);
        scansElsewhere(home, job);
        job.CsvFile.clear();
        job.PdfFile = QStringLiteral("none");
        job.FullPdfFile = job.CurrentFolder + QStringLiteral("/None");
        job.JobImageFile = kNone;
        job.LeftScanFile.clear(); // takes its model with it
        job.RightLcfFile = QStringLiteral("NONE");
        job.RightGraphicFile = QStringLiteral("   ");

        // Empty, "none", "NONE", blanks only and a path ending in "None" all become "None", for
        // soft and rigid alike. A job picture given as "None" becomes empty instead.
        QVERIFY(Verify_Files(job, rigid ? rigidJobPolicy() : softJobPolicy()));

        QCOMPARE((QStringList{job.CsvFile, job.PdfFile, job.FullPdfFile}), (QStringList{kNone, kNone, kNone}));
        QCOMPARE(job.JobImageFile, QString());
        QCOMPARE(job.LeftScanFile, kNone);
        QCOMPARE(job.LeftLcfFile, kNone);
        QCOMPARE(job.RightLcfFile, kNone);
        QCOMPARE(job.RightGraphicFile, kNone);
        // The files left set are still gathered, so the work folder ends with only the right scan
        // and the left picture.
        QCOMPARE(job.RightScanFile, job.CurrentFolder + QStringLiteral("/Lee_Ann_R.Wrl"));
        QCOMPARE(job.LeftGraphicFile, job.CurrentFolder + QStringLiteral("/Lee_Ann_L.Jpg"));
        QCOMPARE(entries(job.CurrentFolder), (QStringList{"Lee_Ann_L.Jpg", "Lee_Ann_R.Wrl"}));
    }

    void aFailedCopyStopsTheCommand_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("source under a file, not a folder") << "read";
        QTest::newRow("target name taken by a folder") << "write";
        QTest::newRow("source gone") << "missing";
    }
    void aFailedCopyStopsTheCommand()
    {
        QFETCH(QString, how);
        TestHome home;
        ScriptRecord job = newJob(home);
        scansElsewhere(home, job);
        const QString left = job.LeftLcfFile; // the fourth file copied
        if (how == QLatin1String("read")) {
            // A file where the source's folder should be makes reading the source fail.
            put(home.path(QStringLiteral("Scans/Models")), "a file, not a folder");
            job.LeftLcfFile = home.path(QStringLiteral("Scans/Models/Lee_Ann_L.Lcf"));
        } else if (how == QLatin1String("write")) {
            // A folder with content holds the target's name, so the copy cannot write there.
            QDir().mkpath(job.CurrentFolder + QStringLiteral("/Lee_Ann_L.Lcf/inside"));
        } else {
            QFile::remove(left);
        }
        const ScriptRecord before = job;

        QVERIFY(!Verify_Files(job, softJobPolicy()));

        QCOMPARE(ui->calls.size(), 1);
        QCOMPARE(ui->calls[0].title, QStringLiteral("Error"));
        QVERIFY2(ui->calls[0].text.startsWith(QLatin1String("Error: Cannot copy ")), qPrintable(ui->calls[0].text));
        QVERIFY(ui->calls[0].text.contains(QLatin1String("Lee_Ann_L.Lcf")));
        // Those before it were gathered; it and those after it are as they were.
        QCOMPARE(job.LeftScanFile, job.CurrentFolder + QStringLiteral("/Lee_Ann_L.Wrl"));
        QCOMPARE(job.RightScanFile, job.CurrentFolder + QStringLiteral("/Lee_Ann_R.Wrl"));
        QCOMPARE(job.LeftLcfFile, before.LeftLcfFile);
        QCOMPARE(job.RightLcfFile, before.RightLcfFile);
        QCOMPARE(job.LeftGraphicFile, before.LeftGraphicFile);
        QCOMPARE(job.RightGraphicFile, before.RightGraphicFile);
        // The three files copied before the failure. In the write case the blocking folder stays
        // and is expected second in the list.
        QStringList expected{"AB0042_Ann_Lee.Jpg", "Lee_Ann_L.Wrl", "Lee_Ann_R.Wrl"};
        if (how == QLatin1String("write"))
            expected.insert(1, QStringLiteral("Lee_Ann_L.Lcf"));
        QCOMPARE(entries(job.CurrentFolder), expected); // no half copy, no temporary file
    }

    // Two of the job's files that share a file name (each foot's scan from
    // its own folder, or one beside the work folder's file of that name):
    // gathered, one would replace the other and the job would send one foot
    // for both. The command stops before copying anything, and says why.
    void twoFilesOfOneNameStopTheCommand_data()
    {
        QTest::addColumn<QString>("left"); // {W} the work folder, {S} the scan folder
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("pictures"); // the feet's pictures rather than their scans
        QTest::newRow("scans from two folders") << "{S}Left/scan.Wrl"
                                                << "{S}Right/scan.Wrl" << false;
        QTest::newRow("right scan named as the left one in place") << "{W}scan.Wrl"
                                                                   << "{S}Right/scan.Wrl" << false;
        QTest::newRow("left scan named as the right one in place") << "{S}Left/scan.Wrl"
                                                                   << "{W}scan.Wrl" << false;
        QTest::newRow("pictures from two folders") << "{S}Left/photo.Jpg"
                                                   << "{S}Right/photo.Jpg" << true;
    }
    void twoFilesOfOneNameStopTheCommand()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(bool, pictures);
        TestHome home;
        ScriptRecord job = newJob(home);
        scansElsewhere(home, job);
        // The placeholders are expanded before the files are written, so left and right hold real
        // paths for the checks.
        for (QString *path : {&left, &right}) {
            path->replace(QLatin1String("{W}"), job.CurrentFolder + u'/');
            path->replace(QLatin1String("{S}"), home.path(QStringLiteral("Scans/")));
        }
        (pictures ? job.LeftGraphicFile : job.LeftScanFile) = put(left, "the left foot's");
        (pictures ? job.RightGraphicFile : job.RightScanFile) = put(right, "the right foot's");
        const QStringList inWorkFolder = entries(job.CurrentFolder);
        const ScriptRecord before = job;

        QVERIFY(!Verify_Files(job, softJobPolicy()));

        QCOMPARE(ui->calls.size(), 1);
        QCOMPARE(ui->calls[0].title, QStringLiteral("Error"));
        // The message must name both paths in the platform's separators.
        QVERIFY2(ui->calls[0].text.contains(QDir::toNativeSeparators(left))
                     && ui->calls[0].text.contains(QDir::toNativeSeparators(right)),
                 qPrintable(ui->calls[0].text));
        QCOMPARE(gathered(job), gathered(before));
        QCOMPARE(slurp(left), QByteArray("the left foot's"));
        QCOMPARE(slurp(right), QByteArray("the right foot's"));
        // Nothing was copied: the work folder holds what it held before.
        QCOMPARE(entries(job.CurrentFolder), inWorkFolder);
    }

    // One file named for both feet (the same scan chosen twice) is one file,
    // gathered once.
    void oneFileForBothFeetIsGathered()
    {
        TestHome home;
        ScriptRecord job = newJob(home);
        scansElsewhere(home, job);
        // Both feet name the same path, which counts as one file and not as two files of one name.
        job.RightScanFile = job.LeftScanFile;

        QVERIFY(Verify_Files(job, softJobPolicy()));

        QVERIFY(ui->calls.isEmpty());
        // Both feet still name one copy, and it carries the left scan's bytes.
        QCOMPARE(job.RightScanFile, job.LeftScanFile);
        QCOMPARE(slurp(job.LeftScanFile), QByteArray("left scan"));
    }
};

QTEST_GUILESS_MAIN(TestJobGathering)
#include "tst_jobgathering.moc"
