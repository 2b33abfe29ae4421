// Two copies of the program on one working folder, each its own process, on
// a disk that takes no further byte. The other copy is this test program run
// again in a child process: it starts as the program does and holds the
// working folder until it is told to end, or is killed.
#include "instancelock.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "startup.h"
#include "testhome.h"

#include <QProcess>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

// The child's part: "start" runs the start-up and holds what it took.
constexpr char kChildMode[] = "SOLVANE_TEST_LOCK_CHILD";
// Set in the child's environment: it starts with no room to write.
constexpr char kChildNoRoom[] = "SOLVANE_TEST_LOCK_NO_ROOM";

// No byte can be written to any file while this lives, as on a full disk:
// every write fails (EFBIG in place of ENOSPC), and no root is needed.
class NoRoomToWrite
{
public:
    NoRoomToWrite()
    {
        std::signal(SIGXFSZ, SIG_IGN); // a failed write, not the end of the process
        getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit none = m_before;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoomToWrite() { setrlimit(RLIMIT_FSIZE, &m_before); }
    NoRoomToWrite(const NoRoomToWrite &) = delete;
    NoRoomToWrite &operator=(const NoRoomToWrite &) = delete;

private:
    rlimit m_before{};
};

const char *outcomeName(StartupOutcome outcome)
{
    switch (outcome) {
    case StartupOutcome::Ready: return "Ready";
    case StartupOutcome::AlreadyRunning: return "AlreadyRunning";
    case StartupOutcome::FolderCannotBeHeld: return "FolderCannotBeHeld";
    case StartupOutcome::NoDataRoot: return "NoDataRoot";
    }
    return "?";
}

// The child: starts, says how, and keeps what it holds until its input ends.
int childMain()
{
    std::unique_ptr<NoRoomToWrite> full;
    if (qEnvironmentVariableIsSet(kChildNoRoom))
        full = std::make_unique<NoRoomToWrite>();
    InstanceLock lock;
    const StartupResult result = runStartup(currentJob(), QString(), lock);
    std::printf("%s\n", outcomeName(result.outcome));
    std::fflush(stdout);
    while (std::getchar() != EOF) {}
    return 0;
}

} // namespace

class TestInstanceLock : public QObject
{
    Q_OBJECT

    std::shared_ptr<ScriptedPrompter> ui;

    // A working folder a clinic has used: its configuration and data are there.
    static void clinicFolder(const TestHome &home)
    {
        home.write(QStringLiteral("Solvane.Cfg"), "AB\r\nS1\r\n0041\r\n\r\n");
    }

    // Another copy of the program started on the same working folder; its
    // start-up's outcome once it is up.
    static QString startOtherCopy(QProcess &copy, bool noRoom)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildMode), QStringLiteral("start"));
        if (noRoom)
            environment.insert(QString::fromLatin1(kChildNoRoom), QStringLiteral("1"));
        else
            environment.remove(QString::fromLatin1(kChildNoRoom));
        copy.setProcessEnvironment(environment);
        copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copy.start(QCoreApplication::applicationFilePath(), {});
        if (!copy.waitForStarted())
            return QStringLiteral("not started");
        while (!copy.canReadLine())
            if (!copy.waitForReadyRead(30000))
                return QStringLiteral("no answer");
        return QString::fromLatin1(copy.readLine()).trimmed();
    }

    StartupResult startHere()
    {
        currentJob() = ScriptRecord{};
        InstanceLock lock;
        return runStartup(currentJob(), QString(), lock);
    }

private slots:
    void init() { ui = ScriptedPrompter::install(); }
    void cleanup() { setPrompter(nullptr); }

    // Neither copy can write a byte: the first one still holds the folder,
    // and the second is refused.
    void secondCopyIsRefusedOnAFullDisk()
    {
        TestHome home;
        clinicFolder(home);
        QProcess first;
        QCOMPARE(startOtherCopy(first, true), QStringLiteral("Ready"));

        StartupResult second;
        {
            NoRoomToWrite full;
            second = startHere();
        }
        QCOMPARE(second.outcome, StartupOutcome::AlreadyRunning);
        QCOMPARE(ui->messages(), QStringList{QStringLiteral("The SOLVANE Application is Already Running")});

        // Once the first copy ends, a copy starts.
        first.closeWriteChannel();
        QVERIFY(first.waitForFinished());
        ui->calls.clear();
        {
            NoRoomToWrite full;
            QCOMPARE(startHere().outcome, StartupOutcome::Ready);
        }
        QCOMPARE(ui->messages(), QStringList{});
    }

    // A copy killed outright leaves nothing that keeps the next one out,
    // whatever room the disk has.
    void killedCopyNeverBlocksTheNextStart_data()
    {
        QTest::addColumn<bool>("killedHadRoom");
        QTest::addColumn<bool>("nextHasRoom");
        QTest::newRow("disk full after the crash") << true << false;
        QTest::newRow("disk full throughout") << false << false;
        QTest::newRow("room throughout") << true << true;
    }
    void killedCopyNeverBlocksTheNextStart()
    {
        QFETCH(bool, killedHadRoom);
        QFETCH(bool, nextHasRoom);
        TestHome home;
        clinicFolder(home);
        QProcess killed;
        QCOMPARE(startOtherCopy(killed, !killedHadRoom), QStringLiteral("Ready"));
        killed.kill(); // SIGKILL: nothing of it runs again
        QVERIFY(killed.waitForFinished());
        QCOMPARE(killed.exitStatus(), QProcess::CrashExit);

        StartupResult next;
        {
            std::unique_ptr<NoRoomToWrite> full;
            if (!nextHasRoom)
                full = std::make_unique<NoRoomToWrite>();
            next = startHere();
        }
        QCOMPARE(next.outcome, StartupOutcome::Ready);
        QCOMPARE(ui->messages(), QStringList{});
    }

    // A program the copy started (a companion, a sender) may outlive it; it
    // must not keep the working folder from the next copy.
    void programsStartedDoNotKeepTheFolder()
    {
        TestHome home;
        InstanceLock running;
        QCOMPARE(running.acquire(), InstanceLock::State::Acquired);
        QProcess companion;
        companion.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(companion.waitForStarted());
        running.release();

        InstanceLock next;
        const InstanceLock::State state = next.acquire();
        companion.kill();
        companion.waitForFinished();
        QCOMPARE(state, InstanceLock::State::Acquired);
    }

    // One process holding the folder twice is still one copy: the second
    // hold is refused, and the first one's release frees the folder.
    void holdsAreCountedPerCopyNotPerFolderName()
    {
        TestHome home;
        InstanceLock first(home.root());
        QCOMPARE(first.acquire(), InstanceLock::State::Acquired);
        InstanceLock sameFolderOtherName(home.root() + QStringLiteral("/Data/.."));
        QCOMPARE(sameFolderOtherName.acquire(), InstanceLock::State::HeldByAnother);
        first.release();
        QCOMPARE(sameFolderOtherName.acquire(), InstanceLock::State::Acquired);
        QCOMPARE(InstanceLock(home.path(QStringLiteral("Missing"))).acquire(), InstanceLock::State::Unavailable);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kChildMode))
        return childMain();
    TestInstanceLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_instancelock.moc"
