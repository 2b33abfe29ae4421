// Commits of several files stopped at every step, as a kill or a power cut
// stops them, and the next start that makes them whole.
#include "diskfile.h"
#include "savefile.h"
#include "stoppingdisk.h"
#include "testhome.h"

#include <QtTest>

#include <memory>
#include <vector>

namespace {

const QStringList kNames{"AB0042_Ann_Lee.Csv", "Lee_Ann_L.Obj", "Lee_Ann_R.Obj", "AB0042_Ann_Lee.Pdf"};

QByteArray olderBytes(const QString &name)
{
    return "older " + name.toLatin1();
}

QByteArray newerBytes(const QString &name)
{
    return ("newer " + name.toLatin1()).repeated(50);
}

using Contents = QMap<QString, QByteArray>;

// Every file of a folder, name by name.
Contents contentsOf(const QString &folder)
{
    Contents contents;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile in(file.filePath());
        contents[file.fileName()] = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(unreadable)");
    }
    return contents;
}

QStringList journalsIn(const QString &folder)
{
    return QDir(folder).entryList({"Commit.*.Jnl"}, QDir::Files | QDir::Hidden);
}

// A job's folder in a working folder, with the older files of `existing`.
struct JobFolder
{
    explicit JobFolder(const QStringList &existing)
    {
        for (const QString &name : existing)
            home.write("Data/Clinic1/" + name, olderBytes(name));
        QDir().mkpath(folder);
        for (const QString &name : existing)
            older[name] = olderBytes(name);
        newer = older;
        for (const QString &name : kNames)
            newer[name] = newerBytes(name);
    }

    // The newer files of the job, all together, on the disk as it stands.
    bool commitNewer() const
    {
        std::vector<std::unique_ptr<disk::WholeFile>> files;
        try {
            std::vector<disk::WholeFile *> together;
            for (const QString &name : kNames) {
                files.push_back(std::make_unique<disk::WholeFile>(diskPath(folder + "/" + name)));
                files.back()->write(newerBytes(name).toStdString());
                together.push_back(files.back().get());
            }
            disk::commitTogether(together);
            return true;
        } catch (const disk::DiskError &) {
            return false;
        }
    }

    // The start after a crash: what the journals say is settled, then our
    // temporaries go. Returns what could not be settled.
    std::vector<disk::UnsettledCommit> settleAndClean() const
    {
        const auto unsettled = disk::settleInterruptedCommits(diskPath(home.root()));
        removeOwnTemporaries(home.root());
        removeOwnTemporaries(folder);
        return unsettled;
    }

    // The same, to the end, on a disk that does not stop (nor flush).
    std::vector<disk::UnsettledCommit> nextStart() const
    {
        StoppingDisk unflushed;
        return settleAndClean();
    }

    // The program's run, up to a stop after `stop` steps of the disk. The
    // working folder is forgotten afterwards, as the program that held it
    // is gone.
    void runStoppedAfter(long stop, bool refuseLinks) const
    {
        disk::setWorkingFolder(diskPath(home.root()));
        {
            StoppingDisk stopping(stop);
            stopping.refuseLinks = refuseLinks;
            commitNewer();
        }
        disk::setWorkingFolder({});
    }

    // Cuts short a newer file still under its temporary name, as a disk that
    // lost its end would; false when there is none.
    bool damageAWaitingTemporary() const
    {
        for (const QFileInfo &file : QDir(folder).entryInfoList({"*.partial~"}, QDir::Files | QDir::Hidden)) {
            QFile temporary(file.filePath());
            if (temporary.open(QIODevice::ReadWrite) && temporary.peek(5) == "newer")
                return temporary.resize(temporary.size() / 2);
        }
        return false;
    }

    TestHome home;
    QString folder = home.path("Data/Clinic1");
    Contents older;
    Contents newer;
};

long stepsOfAWholeCommit(const QStringList &existing, bool refuseLinks)
{
    JobFolder job(existing);
    disk::setWorkingFolder(diskPath(job.home.root()));
    StoppingDisk counting;
    counting.refuseLinks = refuseLinks;
    const bool done = job.commitNewer();
    disk::setWorkingFolder({});
    return done ? counting.steps : -1;
}

QString shown(const Contents &contents)
{
    QStringList lines;
    for (auto it = contents.begin(); it != contents.end(); ++it)
        lines << it.key() + ": " + QString::fromLatin1(it.value().left(30));
    return lines.join("; ");
}

} // namespace

class TestCommitJournal : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { disk::setWorkingFolder({}); }

    // Stopped after any step, the commit is whole after the next start: every
    // file old (or absent where there was none) or every file new, byte for
    // byte, and nothing of ours left beside them. Once its journal is whole
    // the commit is finished, unless a file still to be named is no longer
    // whole: then every older file comes back.
    void stoppedAtEveryStepIsAllOldOrAllNew_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<bool>("refuseLinks");
        QTest::addColumn<bool>("damage");
        QTest::newRow("every file replaced") << kNames << false << false;
        QTest::newRow("two replaced, two new") << QStringList{kNames[0], kNames[2]} << false << false;
        QTest::newRow("no older files") << QStringList{} << false << false;
        QTest::newRow("a file system without links") << kNames << true << false;
        QTest::newRow("a file to be named cut short") << kNames << false << true;
        QTest::newRow("cut short, some new") << QStringList{kNames[1]} << false << true;
    }
    void stoppedAtEveryStepIsAllOldOrAllNew()
    {
        QFETCH(QStringList, existing);
        QFETCH(bool, refuseLinks);
        QFETCH(bool, damage);
        const long total = stepsOfAWholeCommit(existing, refuseLinks);
        QVERIFY(total > 0);

        int allOld = 0, allNew = 0;
        for (long stop = 0; stop <= total; ++stop) {
            JobFolder job(existing);
            job.runStoppedAfter(stop, refuseLinks);
            const bool journaled = !journalsIn(job.home.root()).isEmpty();
            const bool damaged = damage && journaled && job.damageAWaitingTemporary();

            QVERIFY2(job.nextStart().empty(), qPrintable(QString::number(stop)));

            const Contents now = contentsOf(job.folder);
            const QString where =
                QStringLiteral("stopped after step %1 of %2: %3").arg(stop).arg(total).arg(shown(now));
            QVERIFY2(now == job.older || now == job.newer, qPrintable(where));
            if (damaged)
                QVERIFY2(now == job.older, qPrintable(where));
            else if (journaled)
                QVERIFY2(now == job.newer, qPrintable(where));
            QVERIFY2(journalsIn(job.home.root()).isEmpty(), qPrintable(where));
            (now == job.newer ? allNew : allOld)++;
        }
        QVERIFY(allOld > 0);
        QVERIFY(allNew > 0);
    }

    // A start is stopped too, at any step of settling: the start after it
    // still ends all old or all new.
    void settlingStoppedAtEveryStepStillEndsWhole_data()
    {
        QTest::addColumn<bool>("damage");
        QTest::newRow("finishing") << false;
        QTest::newRow("putting back") << true;
    }
    void settlingStoppedAtEveryStepStillEndsWhole()
    {
        QFETCH(bool, damage);
        const long total = stepsOfAWholeCommit(kNames, false);
        int settled = 0;
        for (long stop = 0; stop <= total; ++stop) {
            for (long settleStop = 0;; ++settleStop) {
                JobFolder job(kNames);
                job.runStoppedAfter(stop, false);
                if (journalsIn(job.home.root()).isEmpty())
                    break;
                if (damage && !job.damageAWaitingTemporary())
                    break;
                bool settledWhole = false;
                {
                    StoppingDisk stopping(settleStop);
                    job.settleAndClean();
                    settledWhole = !stopping.stopped();
                }
                job.nextStart();
                const Contents now = contentsOf(job.folder);
                const QString where = QStringLiteral("commit stopped after step %1, its settling after step %2: %3")
                                          .arg(stop)
                                          .arg(settleStop)
                                          .arg(shown(now));
                QVERIFY2(now == (damage ? job.older : job.newer), qPrintable(where));
                QVERIFY2(journalsIn(job.home.root()).isEmpty(), qPrintable(where));
                ++settled;
                if (settledWhole)
                    break;
            }
        }
        QVERIFY(settled > 0);
    }

    // A journal that is not whole (cut short, or a byte changed) is never
    // followed: the start renames nothing, removes nothing it names, keeps
    // it and says so; the files keep what they hold.
    void journalNotWholeIsNeverFollowed_data()
    {
        QTest::addColumn<bool>("cut");
        QTest::newRow("cut short") << true;
        QTest::newRow("a byte changed") << false;
    }
    void journalNotWholeIsNeverFollowed()
    {
        QFETCH(bool, cut);
        // The first stop at which the journal is whole: before any name is taken.
        const long total = stepsOfAWholeCommit(kNames, false);
        long journaledAt = -1;
        QByteArray whole;
        for (long stop = 0; stop <= total && journaledAt < 0; ++stop) {
            JobFolder job(kNames);
            job.runStoppedAfter(stop, false);
            const QStringList journals = journalsIn(job.home.root());
            if (!journals.isEmpty()) {
                journaledAt = stop;
                whole = job.home.read(journals.first());
            }
        }
        QVERIFY(journaledAt >= 0);
        QVERIFY(whole.endsWith("\r\n"));

        // Around every line's start and end, and inside its fields.
        QList<qsizetype> places;
        for (qsizetype start = 0; start < whole.size(); start = whole.indexOf('\n', start) + 1) {
            const qsizetype end = whole.indexOf('\n', start) + 1;
            for (const qsizetype at : {start, start + 1, start + 5, (start + end) / 2, end - 2, end - 1})
                if (at >= 0 && at < whole.size() && !places.contains(at))
                    places << at;
        }
        QVERIFY(places.size() > 20);
        for (const qsizetype at : std::as_const(places)) {
            JobFolder job(kNames);
            job.runStoppedAfter(journaledAt, false);
            const QString journal = journalsIn(job.home.root()).value(0);
            QByteArray damaged = whole;
            if (cut)
                damaged.truncate(at);
            else
                damaged[at] = damaged[at] == 'x' ? 'y' : 'x';
            job.home.write(journal, damaged);
            const Contents before = contentsOf(job.folder);

            const auto unsettled = job.nextStart();

            const QString where = QStringLiteral("%1 at byte %2").arg(cut ? "cut" : "changed").arg(at);
            QCOMPARE(unsettled.size(), std::size_t(1));
            QVERIFY2(unsettled.front().unreadable, qPrintable(where));
            QCOMPARE(job.home.read(journal), damaged);
            const Contents now = contentsOf(job.folder);
            for (const QString &name : kNames)
                QVERIFY2(now.value(name) == job.older.value(name), qPrintable(where + ": " + name));
            // Every file a whole line of it names is still there.
            const QByteArray wholeLines = damaged.left(damaged.lastIndexOf('\n') + 1);
            for (auto it = before.begin(); it != before.end(); ++it)
                if (wholeLines.contains((job.folder + "/" + it.key()).toUtf8()))
                    QVERIFY2(now.value(it.key()) == it.value(), qPrintable(where + ": " + it.key()));
        }
    }

    // The folders in which temporaries of ours are made are noted in the
    // working folder before the first is made (the working folder itself
    // needs no note: start-up cleans it always), once each, wherever they
    // are; a program with no working folder set notes nothing.
    void foldersWithTemporariesAreNoted()
    {
        TestHome home;
        QTemporaryDir otherVolume;
        const QString visit = home.path("Data/Clinic1/Lee_Ann/Visit1");
        QDir().mkpath(visit);
        const QString note = home.path("TempFolders.Lst");

        disk::writeFile(diskPath(visit + "/before.Obj"), "x");
        QVERIFY(!QFileInfo::exists(note));

        disk::setWorkingFolder(diskPath(home.root()));
        disk::writeFile(diskPath(home.path("Solvane.Cfg")), "x");
        QVERIFY(disk::notedFolders(diskPath(home.root())).empty());
        {
            disk::WholeFile repair(diskPath(visit + "/Lee_Ann_R.Obj"));
            disk::WholeFile again(diskPath(visit + "/Lee_Ann_L.Obj"));
            disk::WholeFile elsewhere(diskPath(otherVolume.path() + "/scan.Obj"));
            const std::vector<disk::Path> expected{diskPath(visit), diskPath(otherVolume.path())};
            QVERIFY(disk::notedFolders(diskPath(home.root())) == expected);
            // A program started again takes in what is noted.
            disk::setWorkingFolder(diskPath(home.root()));
            disk::WholeFile third(diskPath(visit + "/Lee_Ann_S.Obj"));
            QVERIFY(disk::notedFolders(diskPath(home.root())) == expected);
        }
        disk::dropFolderNote(diskPath(home.root()));
        QVERIFY(!QFileInfo::exists(note));
        QVERIFY(disk::notedFolders(diskPath(home.root())).empty());
        // Dropped, a folder is noted again when the next temporary is made there.
        disk::writeFile(diskPath(visit + "/after.Obj"), "x");
        QVERIFY(disk::notedFolders(diskPath(home.root())) == std::vector<disk::Path>{diskPath(visit)});
    }
};

QTEST_GUILESS_MAIN(TestCommitJournal)
#include "tst_commitjournal.moc"
