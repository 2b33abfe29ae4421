#include "instancelock.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "startup.h"
#include "testhome.h"

#include <QtTest>

#include <sys/resource.h>

#include <memory>

class TestStartup : public QObject
{
    Q_OBJECT

private:
    std::shared_ptr<ScriptedPrompter> ui;

    StartupResult start(const QString &commandLine = {})
    {
        InstanceLock lock(InstanceLock::defaultPath());
        return runStartup(currentJob(), commandLine, lock);
    }

private slots:
    void init()
    {
        currentJob() = ScriptRecord{};
        ui = ScriptedPrompter::install();
    }

    void configurationFile_data()
    {
        QTest::addColumn<QByteArray>("file"); // null: no file
        QTest::addColumn<QString>("operatorCode");
        QTest::addColumn<QString>("scannerId");
        QTest::addColumn<int>("counter");
        QTest::addColumn<QString>("currentUser");
        QTest::addColumn<QString>("userList");
        QTest::addColumn<QStringList>("userNames");
        QTest::addColumn<bool>("found");

        QTest::newRow("two users") << QByteArray("AB\r\nS1\r\n0042\r\nClinicA\r\nClinicB\r\n") << "AB"
                                   << "S1" << 42 << "ClinicA"
                                   << "ClinicA,ClinicB" << QStringList{"ClinicA", "ClinicB"} << true;
        QTest::newRow("one user") << QByteArray("AB\r\nS1\r\n0007\r\nClinicA\r\n") << "AB"
                                  << "S1" << 7 << "ClinicA"
                                  << "ClinicA" << QStringList{} << true;
        QTest::newRow("users end at an empty line")
            << QByteArray("AB\r\nS1\r\n0001\r\nClinicA\r\n\r\nClinicB\r\n") << "AB"
            << "S1" << 1 << "ClinicA"
            << "ClinicA" << QStringList{} << true;
        QTest::newRow("LF line ends") << QByteArray("AB\nS1\n0003\nClinicA\nClinicB") << "AB"
                                      << "S1" << 3 << "ClinicA"
                                      << "ClinicA,ClinicB" << QStringList{"ClinicA", "ClinicB"} << true;
        QTest::newRow("no user") << QByteArray("AB\r\nS1\r\n0005\r\n\r\n") << "AB"
                                 << "S1" << 5 << ""
                                 << "" << QStringList{} << true;
        QTest::newRow("two lines") << QByteArray("AB\r\nS1\r\n") << "AB"
                                   << "S1" << 0 << ""
                                   << "" << QStringList{} << true;
        QTest::newRow("one line") << QByteArray("AB\r\n") << "AB"
                                  << "0000" << 0 << ""
                                  << "" << QStringList{} << true;
        QTest::newRow("empty file") << QByteArray("") << "Test"
                                    << "0000" << 0 << ""
                                    << "" << QStringList{} << true;
        QTest::newRow("counter 42abc") << QByteArray("AB\r\nS1\r\n42abc\r\n\r\n") << "AB"
                                       << "S1" << 42 << ""
                                       << "" << QStringList{} << true;
        QTest::newRow("counter abc") << QByteArray("AB\r\nS1\r\nabc\r\n\r\n") << "AB"
                                     << "S1" << 0 << ""
                                     << "" << QStringList{} << true;
        QTest::newRow("counter 12345") << QByteArray("AB\r\nS1\r\n12345\r\n\r\n") << "AB"
                                       << "S1" << 12345 << ""
                                       << "" << QStringList{} << true;
        // An editor's byte-order mark is no part of the operator code.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "AB\r\nS1\r\n0042\r\nClinicA\r\n")
                                         << "AB"
                                         << "S1" << 42 << "ClinicA"
                                         << "ClinicA" << QStringList{} << true;
        QTest::newRow("missing") << QByteArray() << "VORMAK"
                                 << "A0000" << 0 << ""
                                 << "" << QStringList{} << false;
    }

    void configurationFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, operatorCode);
        QFETCH(QString, scannerId);
        QFETCH(int, counter);
        QFETCH(QString, currentUser);
        QFETCH(QString, userList);
        QFETCH(QStringList, userNames);
        QFETCH(bool, found);

        TestHome home;
        if (!file.isNull())
            home.write("Solvane.Cfg", file);
        if (!currentUser.isEmpty())
            QDir().mkpath(home.path("Data/" + currentUser));
        currentJob().CurrentUser = "left over";
        currentJob().UserList = "left over,too";

        const StartupResult result = start();

        QCOMPARE(result.outcome, StartupOutcome::Ready);
        QCOMPARE(result.configFound, found);
        QCOMPARE(ui->messages(), QStringList{});
        const ScriptRecord &job = currentJob();
        QCOMPARE(job.OperatorCode, operatorCode);
        QCOMPARE(job.ScannerId, scannerId);
        QCOMPARE(job.JobCounter, counter);
        QCOMPARE(job.CurrentUser, currentUser);
        QCOMPARE(job.UserList, userList);
        QCOMPARE(userListNames(job), userNames);
        const QString dataFolder = home.path("Data/") + (currentUser.isEmpty() ? "" : currentUser + "/");
        QCOMPARE(job.DataFolder, dataFolder);
        QCOMPARE(job.CurrentFolder, QDir::cleanPath(dataFolder));
        if (file.isNull())
            QCOMPARE(home.read("Solvane.Cfg"), QByteArray("VORMAK\r\nA0000\r\n0000\r\n\r\n"));
        else
            QCOMPARE(home.read("Solvane.Cfg"), file); // start-up never rewrites an existing file
    }

    // Whether the counter is one "Solvane.Cfg" gave: only such a counter may
    // number a job that leaves the clinic.
    void counterFromTheFile_data()
    {
        QTest::addColumn<QString>("config"); // "file", "none" or "folder"
        QTest::addColumn<QByteArray>("bytes"); // of "file"
        QTest::addColumn<bool>("fromFile");
        QTest::newRow("read") << "file" << QByteArray("AB\r\nS1\r\n0042\r\n\r\n") << true;
        QTest::newRow("made") << "none" << QByteArray() << true;
        QTest::newRow("a folder in its place") << "folder" << QByteArray() << false;
        // A file of another kind under its name is no counter to go on from.
        QTest::newRow("a picture in its place")
            << "file" << QByteArrayLiteral("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0") << false;
        QTest::newRow("a NUL in the counter") << "file"
                                              << QByteArrayLiteral("AB\r\nS1\r\n00\0"
                                                                   "42\r\n\r\n")
                                              << false;
        QTest::newRow("a byte the code page leaves undefined")
            << "file" << QByteArray("AB\r\nS\x81\r\n0042\r\nMain\r\n") << false;
        QTest::newRow("a control character in a user")
            << "file" << QByteArray("AB\r\nS1\r\n0042\r\nMain\r\nNo\x1bth\r\n") << false;
        QTest::newRow("anything after the users")
            << "file" << QByteArray("AB\r\nS1\r\n0042\r\n\r\n\r\n") + QByteArrayLiteral("\0\x01\x02\x81") << true;
    }
    void counterFromTheFile()
    {
        QFETCH(QString, config);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, fromFile);
        TestHome home;
        if (config == "file")
            home.write("Solvane.Cfg", bytes);
        else if (config == "folder")
            QVERIFY(QDir().mkpath(home.path("Solvane.Cfg")));
        currentJob().JobCounterFromConfig = !fromFile;

        const StartupResult result = start();

        QCOMPARE(result.outcome, StartupOutcome::Ready);
        QCOMPARE(currentJob().JobCounterFromConfig, fromFile);
        QCOMPARE(result.configFound, fromFile && config == "file");
        // The user hears of a file that cannot be read or made, by its name,
        // and start-up goes on; the file holds the clinic's counter, so it is
        // never replaced.
        if (fromFile) {
            QCOMPARE(ui->messages(), QStringList{});
        } else {
            QCOMPARE(ui->messages().size(), 1);
            QVERIFY2(ui->messages().constFirst().startsWith("Error: ")
                         && ui->messages().constFirst().contains(QDir::toNativeSeparators(home.path("Solvane.Cfg"))),
                     qPrintable(ui->messages().constFirst()));
        }
        if (config == "file")
            QCOMPARE(home.read("Solvane.Cfg"), bytes);
        // Nothing of an unreadable file is taken: no user, no folder of its bytes.
        if (!fromFile)
            QCOMPARE(currentJob().DataFolder, home.path("Data/"));
    }

    void startupResetsTheJob()
    {
        TestHome home;
        ScriptRecord &job = currentJob();
        job.LeftScanFile = job.PdfFile = "/old/scan.wrl";
        job.StlScanFlagL = job.ObjScanFlagR = job.PreparedCsvFlag = true;
        job.CurrentFoot = "Left";
        job.GraphicSelection = "BOTH";
        job.FootSizeL = "9";
        job.TemplateLengthL = 270;

        QCOMPARE(start().outcome, StartupOutcome::Ready);

        QCOMPARE(job.LeftScanFileName, QString("None"));
        QCOMPARE(job.RightScanFileName, QString("None"));
        for (const QString *path :
             {&job.PdfFile, &job.LeftScanFile, &job.RightScanFile, &job.LeftGraphicFile, &job.RightGraphicFile})
            QCOMPARE(*path, QString("None"));
        QVERIFY(!job.StlScanFlagL && !job.ObjScanFlagR && !job.PreparedCsvFlag);
        QVERIFY(job.CurrentFoot.isEmpty());
        QVERIFY(job.GraphicSelection.isEmpty());
        QCOMPARE(job.SizeChartCount, 17);
        QCOMPARE(job.FootSizeL, QString("0"));
        QCOMPARE(job.FootSizeR, QString("0"));
        QCOMPARE(job.TemplateLengthL, 100.0);
        QCOMPARE(job.FootLengthR, 75.0);
        QVERIFY(!job.CastModeFlag);
        QCOMPARE(job.ArchiveFolder, home.path("Archive/"));
    }

    void switches_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("deleteWorkingFiles");
        QTest::addColumn<bool>("nasMode");
        QTest::newRow("-d") << QStringList{"solvane", "-d"} << false << false;
        QTest::newRow("-n") << QStringList{"solvane", "-n"} << true << true;
        QTest::newRow("-d -n") << QStringList{"solvane", "-d", "-n"} << true << false;
        QTest::newRow("-n -d") << QStringList{"solvane", "-n", "-d"} << true << false;
        QTest::newRow("-D") << QStringList{"solvane", "-D"} << true << false;
        QTest::newRow("-dn") << QStringList{"solvane", "-dn"} << true << false;
        QTest::newRow("none") << QStringList{"solvane"} << true << false;
    }

    void switches()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, deleteWorkingFiles);
        QFETCH(bool, nasMode);
        TestHome home;
        currentJob().NasFolder = "stale";
        QCOMPARE(start(startupCommandLine(arguments)).outcome, StartupOutcome::Ready);
        QCOMPARE(currentJob().DeleteWorkingFilesFlag, deleteWorkingFiles);
        QCOMPARE(currentJob().NasModeFlag, nasMode);
        if (!nasMode)
            QVERIFY(currentJob().NasFolder.isEmpty());
    }

    void nasFolder_data()
    {
        QTest::addColumn<QByteArray>("file"); // null: no NAS.Cfg
        QTest::addColumn<QString>("expected"); // "<data>" for the data folder, "<root>/" prefix for the working folder
        QTest::newRow("missing") << QByteArray() << "<data>";
        QTest::newRow("empty file") << QByteArray("") << "<data>";
        QTest::newRow("empty line 1") << QByteArray("\r\nother\r\n") << "<data>";
        QTest::newRow("share") << QByteArray("//server/pdfs\r\n") << "//server/pdfs/";
        QTest::newRow("record path") << QByteArray("C:\\3DEriruvu\\Nas\\\r\n") << "<root>/Nas/";
        QTest::newRow("another drive") << QByteArray("E:\\Pdfs\r\n") << "<root>/External/E/Pdfs/";
        QTest::newRow("another drive, / separators") << QByteArray("E:/Pdfs\r\n") << "<root>/External/E/Pdfs/";
        QTest::newRow("relative") << QByteArray("Nas\\Pdfs\\\r\n") << "<root>/Nas/Pdfs/";
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF//server/pdfs\r\n") << "//server/pdfs/";
    }

    void nasFolder()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        TestHome home;
        home.write("Solvane.Cfg", "AB\r\nS1\r\n0001\r\nBob\r\n");
        QDir().mkpath(home.path("Data/Bob"));
        if (!file.isNull())
            home.write("NAS.Cfg", file);
        QCOMPARE(start("-n").outcome, StartupOutcome::Ready);
        expected.replace("<data>", home.path("Data/Bob/"));
        expected.replace("<root>", home.root());
        QCOMPARE(currentJob().NasFolder, expected);
        QCOMPARE(ui->messages(), QStringList{});
    }

    void archiveFolder_data()
    {
        QTest::addColumn<QByteArray>("file"); // null: no FSmenu.Cfg
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << QByteArray() << "<root>/Archive/";
        QTest::newRow("three lines") << QByteArray("a\r\nb\r\nc\r\n") << "<root>/Archive/";
        QTest::newRow("empty line 4") << QByteArray("a\r\nb\r\nc\r\n\r\n") << "<root>/Archive/";
        QTest::newRow("line 4") << QByteArray("a\r\nb\r\nc\r\n/srv/archive/\r\nmore\r\n") << "/srv/archive/";
        QTest::newRow("record path") << QByteArray("a\r\nb\r\nc\r\nC:\\3DEriruvu\\Old Jobs\\\r\n")
                                     << "<root>/Old Jobs/";
        // Read as the other Windows paths of the settings files are: the
        // archive lands in a folder of this machine, never in whatever folder
        // the program was started from under a name full of "\".
        QTest::newRow("another drive") << QByteArray("a\r\nb\r\nc\r\nD:\\Archive\\\r\n")
                                       << "<root>/External/D/Archive/";
        QTest::newRow("another drive, lower case, deeper")
            << QByteArray("a\r\nb\r\nc\r\nd:\\Old\\Jobs\\\r\n") << "<root>/External/D/Old/Jobs/";
        // Windows takes "/" after the drive letter as it takes "\", and so do
        // settings typed by hand.
        QTest::newRow("another drive, / separators")
            << QByteArray("a\r\nb\r\nc\r\nD:/Archive/\r\n") << "<root>/External/D/Archive/";
        QTest::newRow("another drive, both separators")
            << QByteArray("a\r\nb\r\nc\r\nd:/Old\\Jobs\r\n") << "<root>/External/D/Old/Jobs/";
        QTest::newRow("record path, / separators")
            << QByteArray("a\r\nb\r\nc\r\nC:/3DEriruvu/Old Jobs/\r\n") << "<root>/Old Jobs/";
        QTest::newRow("relative") << QByteArray("a\r\nb\r\nc\r\nArch2\\\r\n") << "<root>/Arch2/";
        QTest::newRow("relative, deeper") << QByteArray("a\r\nb\r\nc\r\nArch2\\2024\r\n") << "<root>/Arch2/2024/";
        // A folder named without its final separator is still that folder.
        QTest::newRow("no final separator") << QByteArray("a\r\nb\r\nc\r\nC:\\3DEriruvu\\afile\r\n") << "<root>/afile/";
        QTest::newRow("working folder itself") << QByteArray("a\r\nb\r\nc\r\nC:\\3DEriruvu\r\n") << "<root>/";
        QTest::newRow("local folder, no final separator")
            << QByteArray("a\r\nb\r\nc\r\n/srv/archive\r\n") << "/srv/archive/";
    }

    void archiveFolder()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        TestHome home;
        if (!file.isNull())
            home.write("FSmenu.Cfg", file);
        QCOMPARE(start().outcome, StartupOutcome::Ready);
        QCOMPARE(currentJob().ArchiveFolder, expected.replace("<root>", home.root()));
    }

    void castMode()
    {
        TestHome home;
        home.write("Cast.Cfg", "");
        QCOMPARE(start().outcome, StartupOutcome::Ready);
        QVERIFY(currentJob().CastModeFlag);
    }

    // The settings files are copied in by hand, as on Windows where the case
    // of a name does not count.
    void settingsFilesWhateverTheirCase()
    {
        TestHome home;
        home.write("Solvane.Cfg", "AB\r\nS1\r\n0001\r\nBob\r\n");
        QDir().mkpath(home.path("Data/Bob"));
        home.write("CAST.CFG", "");
        home.write("fsmenu.cfg", "a\r\nb\r\nc\r\n/srv/archive/\r\n");
        home.write("Nas.cfg", "//server/pdfs\r\n");
        QCOMPARE(start("-n").outcome, StartupOutcome::Ready);
        QVERIFY(currentJob().CastModeFlag);
        QCOMPARE(currentJob().ArchiveFolder, QString("/srv/archive/"));
        QCOMPARE(currentJob().NasFolder, QString("//server/pdfs/"));
    }

    void missingUserFolder()
    {
        TestHome home;
        home.write("Solvane.Cfg", "AB\r\nS1\r\n0001\r\nBob\r\nAnn\r\n");
        const StartupResult result = start();
        QCOMPARE(result.outcome, StartupOutcome::Ready);
        QCOMPARE(ui->calls.size(), 1);
        const ScriptedPrompter::Call &call = ui->calls.first();
        // Byte for byte, with the CR LF line breaks of every message.
        QCOMPARE(call.text, "The User Data Directory \r\n\r\n" + QDir::toNativeSeparators(home.path("Data/Bob"))
                                + "\r\n\r\nWas Not Found.");
        QCOMPARE(call.title, QString("Solvane"));
        QCOMPARE(call.icon, Prompter::Icon::Warning);
        QCOMPARE(call.buttons, Prompter::Buttons::Ok);
        QCOMPARE(currentJob().DataFolder, home.path("Data"));
        QCOMPARE(currentJob().CurrentFolder, home.path("Data"));
        QCOMPARE(currentJob().CurrentUser, QString("Bob")); // the user list still offers both
        QCOMPARE(userListNames(currentJob()), (QStringList{"Bob", "Ann"}));
    }

    void missingDataRoot()
    {
        TestHome home(false);
        const StartupResult result = start();
        QCOMPARE(result.outcome, StartupOutcome::NoDataRoot);
        QCOMPARE(ui->messages(),
                 (QStringList{"The User Data Directory \r\n\r\n" + QDir::toNativeSeparators(home.path("Data/"))
                                  + "\r\n\r\nWas Not Found.",
                              "The Default Data Directory Does Not Exist\r\nPlease Contact Brennick Orthotics"}));
        QCOMPARE(ui->calls.last().icon, Prompter::Icon::Warning);
        QCOMPARE(ui->calls.last().title, QString("Solvane"));
    }

    // A working folder there but not to be opened (one its owner keeps from
    // being listed, here a name under a file) holds no lock: a second copy
    // would work beside this one, so the start says why and ends before it
    // reads or writes anything.
    void folderThatCannotBeHeldEndsTheStart()
    {
        TestHome home;
        home.write("Solvane.Cfg", "AB\r\nS1\r\n0041\r\nClinic1\r\n");
        const QString folder = home.path("Solvane.Cfg/Inner");
        InstanceLock lock(folder);

        const StartupResult result = runStartup(currentJob(), QString(), lock);

        QCOMPARE(result.outcome, StartupOutcome::FolderCannotBeHeld);
        QVERIFY(!lock.isHeld());
        QCOMPARE(ui->messages(), QStringList{"The SOLVANE Application Cannot Start\r\n\r\nThe working folder "
                                             + QDir::toNativeSeparators(folder)
                                             + " cannot be held for this copy of the program alone: Not a directory"});
        QCOMPARE(ui->calls.last().icon, Prompter::Icon::Critical);
        QCOMPARE(ui->calls.last().title, QString("Solvane"));
        QCOMPARE(currentJob().OperatorCode, QString()); // the configuration was not read
        QCOMPARE(home.read("Solvane.Cfg"), QByteArray("AB\r\nS1\r\n0041\r\nClinic1\r\n"));
    }

    void missingWorkingFolderIsNotASecondCopy()
    {
        TestHome home;
        QVERIFY(QDir(home.root()).removeRecursively());
        const StartupResult result = start();
        QCOMPARE(result.outcome, StartupOutcome::NoDataRoot);
        QVERIFY(!ui->messages().contains("The SOLVANE Application is Already Running"));
        // The configuration could not be created, and the user is told so.
        QVERIFY(ui->messages().first().startsWith("Error: "));
        QCOMPARE(ui->messages().last(),
                 QString("The Default Data Directory Does Not Exist\r\nPlease Contact Brennick Orthotics"));
    }

    void secondCopyRefused()
    {
        TestHome home;
        InstanceLock first;
        QCOMPARE(first.acquire(), InstanceLock::State::Acquired);
        currentJob().OperatorCode = "untouched";

        const StartupResult result = start("-d");

        QCOMPARE(result.outcome, StartupOutcome::AlreadyRunning);
        QCOMPARE(ui->calls.size(), 1);
        QCOMPARE(ui->calls.first().text, QString("The SOLVANE Application is Already Running"));
        QCOMPARE(ui->calls.first().title, QString("Solvane"));
        QCOMPARE(ui->calls.first().icon, Prompter::Icon::Information);
        QCOMPARE(currentJob().OperatorCode, QString("untouched"));
        QVERIFY(!currentJob().DeleteWorkingFilesFlag);
        QVERIFY(!QFile::exists(home.path("Solvane.Cfg")));

        // Once the first copy ends, the next one starts.
        first.release();
        QCOMPARE(start().outcome, StartupOutcome::Ready);
    }

    // A write that was killed leaves its temporary files; the next start
    // removes ours from every folder the program writes to, the configured
    // archive folder included, but never while another copy may be writing,
    // and no file that is not ours.
    void staleTemporariesGoAtStart()
    {
        TestHome home;
        home.write("FSmenu.Cfg", "a\r\nb\r\nc\r\nC:\\3DEriruvu\\Old Jobs\\\r\n");
        home.write("Solvane.Cfg", "AB\r\nS1\r\n0042\r\nClinic1\r\n");
        const QStringList stale{"Jobs/AB0042_Ann_Lee.Zip.Wvqads.part",
                                "Jobs/AB0042_Ann_Lee.Zip.KYyVrb.part.2n41w4",
                                "Archive/AB0042_Ann_Lee_Priority.Zip.HmaMnh.part",
                                "Old Jobs/R_AB0042_Ann_Lee.Zip.HmaMnh.part",
                                "Solvane.Cfg.Q1w2E3.partial~",
                                "Data/AB0042_Ann_Lee.Zip.Wvqads.part",
                                "Data/Clinic1/Lee_Ann_L.Lcf.partial~",
                                "Data/Clinic1/AB0042_Ann_Lee_L.Pdf.x7Yz09.partial~",
                                "Data/Clinic1/Lee_Ann/Lee_Ann_R.wrl.aaaaaa.partial~"};
        const QStringList kept{"Jobs/notes.part",
                               "Archive/x.part",
                               "Jobs/AB0041_Bo_Li.Zip",
                               "Old Jobs/AB0040_Al_Po.Zip",
                               "Data/Clinic1/Lee_Ann_L.Lcf",
                               "Data/Clinic1/Notes.Txt~",
                               "External/Scansoft/AB0042_Ann_Lee.Zip.Wvqads.part",
                               "Data/Clinic1/Lee_Ann/Scans/Lee_Ann_R.wrl.aaaaaa.partial~"};
        for (const QString &name : stale + kept)
            home.write(name, "bytes");

        InstanceLock first;
        QCOMPARE(first.acquire(), InstanceLock::State::Acquired);
        QCOMPARE(start().outcome, StartupOutcome::AlreadyRunning);
        for (const QString &name : stale + kept)
            QVERIFY2(QFileInfo::exists(home.path(name)), qPrintable(name));
        first.release();

        QCOMPARE(start().outcome, StartupOutcome::Ready);
        QCOMPARE(ui->messages(), QStringList{"The SOLVANE Application is Already Running"});
        for (const QString &name : stale)
            QVERIFY2(!QFileInfo::exists(home.path(name)), qPrintable(name));
        for (const QString &name : kept)
            QVERIFY2(QFileInfo::exists(home.path(name)), qPrintable(name));
    }

    // The program killed between a job's archive and the counter's write
    // leaves the counter on a number whose archive exists: the next job
    // passes over it (and any further one taken) instead of stopping on
    // "already exists" for ever; the archives stay as they are.
    void numbersWithAnArchiveAreSkipped_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("counter");
        QTest::newRow("none") << QStringList{} << 41;
        QTest::newRow("sent") << QStringList{"Jobs/AB0041_Ann_Lee.Zip"} << 42;
        QTest::newRow("saved locally") << QStringList{"Archive/AB0041_Ann_Lee.Zip"} << 42;
        QTest::newRow("configured archive folder") << QStringList{"Old Jobs/AB0041_Ann_Lee.ZIP"} << 42;
        QTest::newRow("rigid, priority") << QStringList{"Archive/R_AB0041_Ann_Lee_Priority.Zip"} << 42;
        QTest::newRow("two in a row") << QStringList{"Jobs/AB0041_Ann_Lee.Zip", "Archive/AB0042_Bo_Li.Zip"} << 43;
        QTest::newRow("a later number only") << QStringList{"Jobs/AB0042_Bo_Li.Zip"} << 41;
        QTest::newRow("a longer number") << QStringList{"Jobs/AB00410_Ann_Lee.Zip"} << 41;
        QTest::newRow("another operator") << QStringList{"Jobs/XY0041_Ann_Lee.Zip"} << 41;
        QTest::newRow("not an archive") << QStringList{"Archive/AB0041_Ann_Lee.Csv"} << 41;
    }
    void numbersWithAnArchiveAreSkipped()
    {
        QFETCH(QStringList, files);
        QFETCH(int, counter);
        TestHome home;
        home.write("FSmenu.Cfg", "a\r\nb\r\nc\r\nC:\\3DEriruvu\\Old Jobs\\\r\n");
        home.write("Solvane.Cfg", "AB\r\nS1\r\n0041\r\nClinic1\r\n");
        for (const QString &name : files)
            home.write(name, "an earlier job");

        QCOMPARE(start().outcome, StartupOutcome::Ready);

        QCOMPARE(currentJob().JobCounter, counter);
        QCOMPARE(currentJob().JobNumber, QStringLiteral("AB%1").arg(counter, 4, 10, QChar(u'0')));
        for (const QString &name : files)
            QCOMPARE(home.read(name), QByteArray("an earlier job"));
        // Written back only with the next job, as any counter is.
        QCOMPARE(home.read("Solvane.Cfg"), QByteArray("AB\r\nS1\r\n0041\r\nClinic1\r\n"));
    }

    // Job numbers are compared whole, however many digits they have: names
    // cut for the file system would make neighbouring numbers alike, and
    // passing over them one by one would never end. Each row ends, as the
    // skip takes at most one turn for each archive.
    void longNumbersAreComparedWhole_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("counter");
        const QString counter = QStringLiteral("1234567890").repeated(7); // 70 digits
        const QString next = counter.chopped(1) + u'1';
        const QString afterNext = counter.chopped(1) + u'2';
        QTest::newRow("its archive") << QStringList{"Jobs/VORMAK" + counter + "_Ann_Lee.Zip"} << next;
        QTest::newRow("two in a row, rigid")
            << QStringList{"Jobs/VORMAK" + counter + "_Ann_Lee.Zip", "Archive/R_VORMAK" + next + "_Bo_Li_Priority.Zip"}
            << afterNext;
        QTest::newRow("a later number only") << QStringList{"Jobs/VORMAK" + next + "_Ann_Lee.Zip"} << counter;
        QTest::newRow("a name cut to 64 characters")
            << QStringList{"Jobs/VORMAK" + counter.left(58) + "_Ann_Lee.Zip"} << counter;
        QTest::newRow("leading zeros") << QStringList{"Jobs/VORMAK00" + counter + "_Ann_Lee.Zip"} << next;
    }
    void longNumbersAreComparedWhole()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, counter);
        TestHome home;
        home.write("Solvane.Cfg", "VORMAK\r\nS1\r\n12345678901234567890123456789012345678901234567890123456789012345678"
                                  "90\r\nClinic1\r\n");
        for (const QString &name : files)
            home.write(name, "an earlier job");

        QCOMPARE(start().outcome, StartupOutcome::Ready);

        QCOMPARE(currentJob().JobCounter.text(), counter);
        QCOMPARE(currentJob().JobNumber, QStringLiteral("VORMAK") + counter);
        for (const QString &name : files)
            QCOMPARE(home.read(name), QByteArray("an earlier job"));
    }

    // A photo's pixels, a page of a document or an archive's buffer is
    // taken and given back many times in one job. Once the heap is kept it
    // must also serve such blocks, or each use maps fresh pages from the
    // kernel and faults on every one of them.
    void freedLargeBlocksComeBackWithoutPageFaults()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer brings its own allocator");
#endif
        keepFreedHeapMemory();
        constexpr std::size_t kBlock = 20u << 20; // a 12-megapixel photo's pixels
        constexpr int kRounds = 20;
        static volatile char *kept = nullptr; // so the compiler keeps every block
        auto takeAndTouch = [] {
            std::unique_ptr<char[]> block(new char[kBlock]);
            kept = block.get();
            for (std::size_t at = 0; at < kBlock; at += 4096)
                kept[at] = char(at >> 12);
        };
        auto minorFaults = [] {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            return usage.ru_minflt;
        };
        takeAndTouch(); // the heap grows to hold it once
        const long before = minorFaults();
        for (int round = 0; round < kRounds; ++round)
            takeAndTouch();
        const long faults = minorFaults() - before;
        // Mapped afresh each time, 20 rounds fault at least 20 x 10 times even
        // in 2 MB pages (20 x 5,120 in 4 KB ones); kept, hardly at all.
        QVERIFY2(faults < kRounds * 5, qPrintable(QString::number(faults) + QStringLiteral(" page faults")));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
