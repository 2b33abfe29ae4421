// The program stopped at its worst moments and started again: what the next
// start finds is whole, all old or all new, and nothing of ours is left.
#include "archiveimport.h"
#include "errors.h"
#include "instancelock.h"
#include "savefile.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "startup.h"
#include "stoppingdisk.h"
#include "testhome.h"
#include "zipfixture.h"

#include <QProcess>
#include <QtTest>

#include <cstdio>

namespace {

// Set in the child's environment: the folder in which it makes a temporary
// of ours (as a scan's line-end repair does), says so and waits to be killed.
constexpr char kChildFolder[] = "SOLVANE_TEST_CRASH_CHILD_FOLDER";

int childMain()
{
    InstanceLock lock;
    if (runStartup(currentJob(), {}, lock).outcome != StartupOutcome::Ready)
        return 1;
    const QString folder = qEnvironmentVariable(kChildFolder);
    disk::WholeFile repair(diskPath(folder + "/Lee_Ann_R.Obj"));
    repair.write(std::string(1 << 20, 'v'));
    repair.flush();
    std::printf("written\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {}
    return 0;
}

using Contents = QMap<QString, QByteArray>;

Contents contentsOf(const QString &folder)
{
    Contents contents;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        contents[file.fileName()] = readAll(file.filePath());
    return contents;
}

// What no start may leave: a temporary of ours or a journal, anywhere.
QStringList leftBehind(const QString &root)
{
    QStringList found;
    for (const QString &path : treeOf(root))
        if (disk::isOwnTemporary(QFileInfo(path).fileName().toStdString()) || path.endsWith(".Jnl"))
            found << path;
    return found;
}

} // namespace

class TestCrashRestart : public QObject
{
    Q_OBJECT

    std::shared_ptr<ScriptedPrompter> ui;

    // A clinic's working folder, with an older job in its folder.
    struct Clinic
    {
        Clinic()
        {
            home.write("Solvane.Cfg", "AB\r\nS1\r\n0041\r\nClinic1\r\n");
            for (const QString name : {"AB0042_Ann_Lee.Csv", "Lee_Ann_L.Obj", "Lee_Ann_R.Obj"}) {
                home.write("Data/Clinic1/" + name, "older " + name.toLatin1());
                older[name] = "older " + name.toLatin1();
            }
            newer = older;
            QList<ZipMember> members;
            for (const QString name : {"AB0042_Ann_Lee.Csv", "Lee_Ann_L.Obj", "Lee_Ann_R.Obj", "Lee_Ann_L.Jpg"}) {
                newer[name] = ("newer " + name.toLatin1()).repeated(100);
                members.append({name.toUtf8(), newer[name], ZipMember::Stored});
            }
            zip = home.path("AB0042_Ann_Lee.Zip");
            buildZip(zip, members);
        }

        TestHome home;
        QString folder = home.path("Data/Clinic1");
        QString zip;
        Contents older;
        Contents newer;
    };

    // The program started, importing the job over the older one, and stopped
    // after `stop` steps of the disk (never, when negative); returns the
    // steps the import asked for.
    long importStoppedAfter(const Clinic &clinic, long stop)
    {
        ui = ScriptedPrompter::install();
        ui->answers << Prompter::Answer::Yes; // replace the older files
        InstanceLock lock;
        currentJob() = ScriptRecord{};
        if (runStartup(currentJob(), {}, lock).outcome != StartupOutcome::Ready)
            return -1;
        StoppingDisk stopping(stop);
        try {
            importJobArchive(clinic.zip);
        } catch (const SolvaneError &) {
            // stopped
        }
        disk::setWorkingFolder({}); // gone with the program
        return stopping.steps;
    }

    // The next start of the program; what it said.
    QStringList startAgain()
    {
        ui = ScriptedPrompter::install();
        InstanceLock lock;
        currentJob() = ScriptRecord{};
        const StartupOutcome outcome = runStartup(currentJob(), {}, lock).outcome;
        disk::setWorkingFolder({});
        return outcome == StartupOutcome::Ready ? ui->messages() : QStringList{"not ready"};
    }

private slots:
    void cleanup()
    {
        disk::setWorkingFolder({});
        setPrompter(nullptr);
    }

    // An import that replaces a job, killed after any step of its disk: the
    // next start leaves the job's folder as it was or as the archive has
    // it, byte for byte, and nothing of ours anywhere.
    void importKilledAnywhereIsWholeAfterTheNextStart()
    {
        long total = 0;
        {
            Clinic clinic;
            total = importStoppedAfter(clinic, -1);
            QCOMPARE(contentsOf(clinic.folder), clinic.newer);
        }
        QVERIFY(total > 0);
        int allOld = 0, allNew = 0;
        for (long stop = 0; stop <= total; ++stop) {
            Clinic clinic;
            QVERIFY(importStoppedAfter(clinic, stop) >= 0);
            QCOMPARE(startAgain(), QStringList{});
            const Contents now = contentsOf(clinic.folder);
            const QString where = QStringLiteral("stopped after step %1 of %2: ").arg(stop).arg(total)
                                  + QStringList(now.keys()).join(", ");
            QVERIFY2(now == clinic.older || now == clinic.newer, qPrintable(where));
            QVERIFY2(leftBehind(clinic.home.root()).isEmpty(),
                     qPrintable(where + ": " + leftBehind(clinic.home.root()).join(", ")));
            (now == clinic.newer ? allNew : allOld)++;
        }
        QVERIFY(allOld > 0);
        QVERIFY(allNew > 0);
    }

    // A command killed while its temporary lies in a folder the start does
    // not clean of itself (a visit's folder deep in a client's, or another
    // volume): the next start removes that temporary, and nothing else.
    void temporaryOfAKilledCommandGoesAtTheNextStart_data()
    {
        QTest::addColumn<bool>("otherVolume");
        QTest::newRow("a client's visit folder") << false;
        QTest::newRow("another volume") << true;
    }
    void temporaryOfAKilledCommandGoesAtTheNextStart()
    {
        QFETCH(bool, otherVolume);
        TestHome home;
        home.write("Solvane.Cfg", "AB\r\nS1\r\n0041\r\nClinic1\r\n");
        QVERIFY(QDir().mkpath(home.path("Data/Clinic1")));
        QTemporaryDir volume;
        const QString folder = otherVolume ? volume.path() + "/Scans" : home.path("Data/Clinic1/Lee_Ann/Visit1");
        const Contents others{{"Lee_Ann_R.Obj", "the scan"},
                              {"Lee_Ann_R.Obj.partial", "not ours"},
                              {"Lee_Ann_R.Obj.aaaaaa.partial~~", "not ours"},
                              {"Notes.Txt~", "not ours"}};
        for (auto it = others.begin(); it != others.end(); ++it)
            writeAll(folder + "/" + it.key(), it.value());
        writeAll(folder + "/Older/Lee_Ann_R.Obj.aaaaaa.partial~", "in a folder no command wrote to");

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildFolder), folder);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        while (!child.canReadLine())
            QVERIFY2(child.waitForReadyRead(30000), "the child never wrote");
        QCOMPARE(child.readLine().trimmed(), QByteArray("written"));
        child.kill();
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QStringList temporaries = QDir(folder).entryList({"Lee_Ann_R.Obj.*.partial~"}, QDir::Files);
        QCOMPARE(temporaries.size(), 1);

        QCOMPARE(startAgain(), QStringList{});

        QCOMPARE(contentsOf(folder), others);
        QVERIFY(QFileInfo::exists(folder + "/Older/Lee_Ann_R.Obj.aaaaaa.partial~"));
        QVERIFY(!QFileInfo::exists(home.path("TempFolders.Lst")));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kChildFolder))
        return childMain();
    TestCrashRestart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashrestart.moc"
