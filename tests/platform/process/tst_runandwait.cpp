/*
 * Exercises Run_And_Wait and Run_And_Wait_Idle against a program installed by Standin, whose
 * behaviour is chosen through STANDIN_* environment variables and whose runs are read back from
 * its log. A test that must act during a wait arms whenWaiting before the blocking call, because
 * the call turns the event loop itself and the polling timer fires inside it. Each test gets a
 * fresh ScriptedPrompter that answers the stop question from a queue. cleanup removes the prompter
 * and unsets every STANDIN_* variable, so one test's mode never reaches the next.
 */
#include "errors.h"
#include "runandwait.h"
#include "scriptedprompter.h"
#include "standin.h"
#include "testhome.h"
#include "waitdialog.h"
#include "waitingfeedback.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>

namespace {

// Counts paint events and draws nothing, so a test can prove that repaints kept arriving while the
// wait window was up.
class PaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// Runs `action` once, on the wait window, as soon as the window is up and
// `ready` holds (polled from the event loop that Run_And_Wait itself keeps
// turning).
void whenWaiting(std::function<bool()> ready, std::function<void(QWidget *dialog)> action)
{
    // Unparented and on the heap so it outlives whenWaiting, which returns before the first tick;
    // it deletes itself once the action has run.
    auto *poll = new QTimer;
    // ready and action are captured by value, since the caller's std::function arguments are gone
    // by the time the timer fires.
    QObject::connect(poll, &QTimer::timeout, [poll, ready, action] {
        // The wait window is taken to be the active modal widget; until one exists and ready
        // holds, each tick returns and polling goes on.
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !ready())
            return;
        // Stopped before the action runs, so an action that turns the event loop or arms another
        // whenWaiting cannot make this timer fire a second time; deleteLater waits for the event
        // loop because this slot belongs to the timer.
        poll->stop();
        poll->deleteLater();
        action(dialog);
    });
    // Polls every 10 ms, but only while an event loop turns, which here is the one inside
    // Run_And_Wait.
    poll->start(10);
}

// A feedback without a window: notes what the runner asks of it, and asks to
// stop once the wait has begun.
class RecordingFeedback : public WaitingFeedback
{
public:
    // Records the description it was made for, so the test can check the text the runner passed to
    // the factory.
    RecordingFeedback(const QString &waitingFor, QStringList &seen)
        : m_seen(seen)
    {
        m_seen << QStringLiteral("made for ") + waitingFor;
    }
    // Destruction is logged as "gone", which shows the runner released the feedback before
    // returning.
    ~RecordingFeedback() override { m_seen << QStringLiteral("gone"); }

    // A zero-time single-shot timer calls stopRequested on the next pass of the event loop, as if
    // stop were pressed right after the wait began.
    void show(std::function<void()> stopRequested) override
    {
        m_seen << QStringLiteral("shown");
        m_stop.setSingleShot(true);
        QObject::connect(&m_stop, &QTimer::timeout, std::move(stopRequested));
        m_stop.start(0);
    }

private:
    // Refers to the test's list, which must outlive this feedback; the test keeps it on its stack
    // across the whole Run_And_Wait call.
    QStringList &m_seen;
    // Owned by the feedback, so destroying the feedback also destroys the timer and its connection
    // to stopRequested.
    QTimer m_stop;
};

// Reads the Linux /proc file system. A pid without a status file has been reaped, and one in state
// Z has exited but not yet been reaped, so both count as ended.
bool processGone(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return true;
    return status.readAll().contains("State:\tZ"); // a zombie has ended too
}

} // namespace

class TestRunAndWait : public QObject
{
    Q_OBJECT

    std::shared_ptr<ScriptedPrompter> ui;

private slots:
    // Makes the wait window the feedback for every test; theInstalledFeedbackShowsTheWait replaces
    // it and puts it back.
    void initTestCase() { installWaitDialog(); }
    // A new prompter per test, so queued answers and recorded calls always start empty.
    void init() { ui = ScriptedPrompter::install(); }
    void cleanup()
    {
        // Unsets the prompter and every variable the Standin program reads, whatever a test set.
        setPrompter(nullptr);
        for (const char *key :
             {"STANDIN_LOG", "STANDIN_MODE", "STANDIN_WRITE", "STANDIN_GATE", "STANDIN_HANG_MS", "STANDIN_EXIT"})
            qunsetenv(key);
    }

    // Spaces in folder and program names, a Windows-style path with an apostrophe, shell
    // metacharacters and an empty string must all arrive unchanged, which only happens if the
    // arguments are passed as a list without a shell.
    void argumentsArriveWholeInTheWorkingFolder()
    {
        TestHome home;
        const QString folder = home.path(QStringLiteral("Program Files/Scan soft"));
        const QString program = Standin::install(folder, QStringLiteral("Veltrane.Exe"));
        QVERIFY(!program.isEmpty());
        const QString log = home.path(QStringLiteral("standin.log"));
        Standin::configure(log, QStringLiteral("ok"), {QStringLiteral("out/result.Csv")});
        const QString work = home.path(QStringLiteral("Data/Clinic 1"));
        QDir().mkpath(work);
        const QStringList args{QStringLiteral("C:\\3DEriruvu\\Data\\JB0042_Ann O'Neil.Csv"),
                               QStringLiteral("\"quoted\" & ; $(echo no shell)"), QString()};

        // The options give the working folder and the description that the wait shows.
        const RunResult result = Run_And_Wait(program, args, {work, QStringLiteral("the viewer")});

        QVERIFY(!result.stopped && !result.crashed);
        QCOMPARE(result.exitCode, 0);
        const QList<Standin::Run> runs = Standin::readLog(log);
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs[0].name, QStringLiteral("Veltrane.Exe"));
        // The whole list is compared, so the empty last argument must have arrived as well.
        QCOMPARE(runs[0].args, args);
        QCOMPARE(runs[0].cwd, work);
        QVERIFY(runs[0].ended);
        // A relative output path that lands under work proves the working folder was used, in
        // addition to the logged cwd.
        QVERIFY(QFileInfo::exists(work + QStringLiteral("/out/result.Csv")));
    }

    void waitsForTheEndAndKeepsPainting()
    {
        TestHome home;
        const QString program = Standin::install(home.root(), QStringLiteral("ZezuzIzov"));
        const QString log = home.path(QStringLiteral("standin.log"));
        // The sender ends only when the test opens its gate, once the window
        // has painted five times under the wait window (a wait that stops the
        // painting fails when the sender gives up).
        Standin::configure(log, QStringLiteral("gate"), {QStringLiteral("Sent.Txt")});
        Standin::configureGate(home.path(QStringLiteral("gate")));
        // Bounds how long the gate mode waits for its gate, so a wait that stopped the event loop
        // ends instead of hanging the test.
        qputenv("STANDIN_HANG_MS", "30000");

        PaintCounter window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTimer repaint;
        // update every 50 ms queues repaints, which are only delivered if the event loop keeps
        // turning under the wait window.
        connect(&repaint, &QTimer::timeout, &window, qOverload<>(&QWidget::update));
        repaint.start(50);
        QString shownText;
        bool inputBlocked = false;
        bool gateOpened = false;
        // Paints from the first exposure are excluded; only paints during the wait count towards
        // the five.
        const int paintsBefore = window.paints;
        whenWaiting([&] { return window.paints - paintsBefore >= 5; },
                    [&](QWidget *dialog) {
                        if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("WaitLabel")))
                            shownText = label->text();
                        // Checked inside the action, while the wait window still exists; after
                        // Run_And_Wait returns it is gone.
                        inputBlocked = QApplication::activeModalWidget() == dialog && dialog->isModal();
                        // Writing the gate file lets the program finish by itself, so the run ends
                        // without anyone pressing stop.
                        home.write(QStringLiteral("gate"), QByteArray());
                        gateOpened = true;
                    });

        const RunResult result = Run_And_Wait(program, {}, {home.root(), QStringLiteral("the sender")});

        QVERIFY(gateOpened);
        QVERIFY(!result.stopped);
        // The stand-in wrote its file at its very end: seeing it proves the wait.
        QVERIFY(QFileInfo::exists(home.path(QStringLiteral("Sent.Txt"))));
        QVERIFY(Standin::readLog(log).value(0).ended);
        QVERIFY2(window.paints - paintsBefore >= 5, qPrintable(QString::number(window.paints - paintsBefore)));
        QCOMPARE(shownText, QStringLiteral("Waiting for the sender..."));
        QVERIFY(inputBlocked);
        QCOMPARE(QApplication::activeModalWidget(), nullptr); // the wait window is gone
        // No stop question was asked, because stop was never pressed.
        QVERIFY(ui->calls.isEmpty());
    }

    void failingProgramReturnsItsExitCode()
    {
        TestHome home;
        const QString program = Standin::install(home.root(), QStringLiteral("ZIDodur"));
        const QString log = home.path(QStringLiteral("standin.log"));
        Standin::configure(log, QStringLiteral("fail"), {QStringLiteral("Sent.Txt")});
        // Read by the fail mode as the exit status to return; Run_And_Wait must hand back 3
        // unchanged.
        qputenv("STANDIN_EXIT", "3");

        // An empty description is enough here, since only the exit code and the absence of prompts
        // are checked.
        const RunResult result = Run_And_Wait(program, {QStringLiteral("Job.Zip")}, {home.root(), {}});

        QCOMPARE(result.exitCode, 3);
        QVERIFY(!result.stopped && !result.crashed);
        QVERIFY(!QFileInfo::exists(home.path(QStringLiteral("Sent.Txt"))));
        // A non-zero exit does not make Run_And_Wait ask anything.
        QVERIFY(ui->calls.isEmpty());
    }

    void stopWaitingAsksThenEndsAHangingProgram()
    {
        TestHome home;
        const QString program = Standin::install(home.root(), QStringLiteral("StartScanner.Exe"));
        const QString log = home.path(QStringLiteral("standin.log"));
        Standin::configure(log, QStringLiteral("hang"), {QStringLiteral("Scan.Wrl")});
        // Answers are used in order: the first stop question gets No and the second gets Yes.
        ui->answers << Prompter::Answer::No << Prompter::Answer::Yes;
        bool stillRunningAfterNo = false;
        // Finds the button by its object name and checks its caption before clicking it.
        auto pressStop = [](QWidget *dialog) {
            QVERIFY(dialog);
            auto *stop = dialog->findChild<QPushButton *>(QStringLiteral("StopWaiting"));
            QVERIFY(stop);
            QCOMPARE(stop->text(), QStringLiteral("Stop Waiting"));
            stop->click();
        };
        // After "No" the program goes on; once its start is logged, "Stop
        // Waiting" again, and "Yes" ends it.
        whenWaiting([] { return true; },
                    [&](QWidget *dialog) {
                        // The first press comes as soon as the wait window is up. The nested
                        // whenWaiting is armed only afterwards, so it is polled while the wait
                        // goes on after No.
                        pressStop(dialog);
                        // Waits until the program has logged its start, so that its pid is known
                        // before checking that it still runs.
                        whenWaiting([&] { return Standin::readLog(log).size() == 1; },
                                    [&](QWidget *again) {
                                        stillRunningAfterNo = !processGone(Standin::readLog(log).first().pid);
                                        pressStop(again);
                                    });
                    });
        QElapsedTimer clock;
        clock.start();

        const RunResult result = Run_And_Wait(program, {}, {home.root(), QStringLiteral("the scanner")});

        // Ending within ten seconds shows that the Yes answer ended the program, not that the hang
        // ran out.
        QVERIFY(clock.elapsed() < 10000);
        QVERIFY(result.stopped);
        QVERIFY(stillRunningAfterNo);
        QCOMPARE(ui->calls.size(), 2);
        QCOMPARE(ui->calls[0].buttons, Prompter::Buttons::YesNo);
        QVERIFY(ui->calls[0].text.startsWith(QStringLiteral("Stop waiting for the scanner?")));
        const QList<Standin::Run> runs = Standin::readLog(log);
        QCOMPARE(runs.size(), 1);
        // The log records no end of the run, yet the pid is gone: the program was ended from
        // outside before it finished, so it never wrote Scan.Wrl.
        QVERIFY(!runs[0].ended);
        QVERIFY(processGone(runs[0].pid));
        QVERIFY(!QFileInfo::exists(home.path(QStringLiteral("Scan.Wrl"))));
    }

    // The runner needs no window of its own: the feedback installed is made
    // for each wait, shown while the program runs and gone with the wait, and
    // its request to stop goes through the same question.
    void theInstalledFeedbackShowsTheWait()
    {
        TestHome home;
        const QString program = Standin::install(home.root(), QStringLiteral("StartScanner.Exe"));
        const QString log = home.path(QStringLiteral("standin.log"));
        Standin::configure(log, QStringLiteral("hang"), {QStringLiteral("Scan.Wrl")});
        // One Yes, because the recording feedback asks to stop only once.
        ui->answers << Prompter::Answer::Yes;
        QStringList seen;
        // The factory is called for each wait with its description; the returned feedback is owned
        // by the runner.
        setWaitingFeedback([&seen](const QString &waitingFor) -> std::unique_ptr<WaitingFeedback> {
            return std::make_unique<RecordingFeedback>(waitingFor, seen);
        });

        const RunResult result = Run_And_Wait(program, {}, {home.root(), QStringLiteral("the scanner")});
        // Reinstalled straight after the call, before any check could return early, so later tests
        // get the wait window again.
        installWaitDialog();

        QVERIFY(result.stopped);
        // The order shows that the feedback was made, shown and then destroyed before Run_And_Wait
        // returned.
        QCOMPARE(seen, QStringList({"made for the scanner", "shown", "gone"}));
        QCOMPARE(ui->calls.size(), 1);
        QVERIFY(ui->calls[0].text.startsWith(QStringLiteral("Stop waiting for the scanner?")));
        QVERIFY(!QFileInfo::exists(home.path(QStringLiteral("Scan.Wrl"))));
    }

    void missingProgramRaises()
    {
        TestHome home;
        // Both the waiting and the idle call raise SolvaneError for a program path that does not
        // exist.
        QVERIFY_THROWS_EXCEPTION(SolvaneError, Run_And_Wait(home.path(QStringLiteral("ZezuzIzov")), {}));
        QVERIFY_THROWS_EXCEPTION(SolvaneError, Run_And_Wait_Idle(home.path(QStringLiteral("ZezuzIzov")), {}));
    }

    void idleRunReturnsWhileTheProgramGoesOn()
    {
        TestHome home;
        const QString program =
            Standin::install(home.path(QStringLiteral("External/Scan Soft")), QStringLiteral("Scansoft.exe"));
        const QString log = home.path(QStringLiteral("standin.log"));
        // The program ends only once the test opens its gate: the call must
        // come back while it still runs (one that waited comes back when the
        // program gives up, and fails).
        Standin::configure(log, QStringLiteral("gate"), {QStringLiteral("Ready.Txt")});
        Standin::configureGate(home.path(QStringLiteral("gate")));
        qputenv("STANDIN_HANG_MS", "30000");

        // Returns the started program's pid without waiting for it to end.
        const qint64 pid = Run_And_Wait_Idle(program, {QStringLiteral("/a b")}, {home.root(), {}});

        QVERIFY(pid > 0);
        // The program still runs right after the call returns, because its gate is still closed.
        QVERIFY(!processGone(pid));
        QVERIFY(!QFileInfo::exists(home.path(QStringLiteral("Ready.Txt"))));
        // Opening the gate lets the detached program finish; QTRY then polls the log for up to
        // five seconds.
        home.write(QStringLiteral("gate"), QByteArray());
        QTRY_VERIFY_WITH_TIMEOUT(Standin::readLog(log).value(0).ended, 5000);
        const Standin::Run run = Standin::readLog(log).value(0);
        QCOMPARE(run.pid, pid);
        QCOMPARE(run.args, QStringList{QStringLiteral("/a b")});
        QCOMPARE(run.cwd, home.root());
        QVERIFY(QFileInfo::exists(home.path(QStringLiteral("Ready.Txt"))));
    }
};

// QTEST_MAIN makes a widget application, which the wait window and the PaintCounter need.
QTEST_MAIN(TestRunAndWait)
#include "tst_runandwait.moc"
