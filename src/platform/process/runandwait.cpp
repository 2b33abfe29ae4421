/*
 * Starts outside programs with QProcess and waits for them to end. Run_And_Wait either blocks
 * outright or, when the installed feedback maker returns a feedback, runs a local event loop that
 * QProcess's finished signal quits. A stop request from the feedback asks the user through UI(),
 * then terminates the program and arms a timer that kills it if it lingers. Run_And_Wait_Idle
 * starts a detached program and returns only its id.
 */
#include "runandwait.h"

#include "errors.h"
#include "messagetext.h"
#include "programhooks.h"
#include "prompter.h"
#include "waitingfeedback.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

namespace {

ProgramHook<WaitingFeedbackMaker> feedbackMaker(QStringLiteral("the wait window for outside programs"));

// Thirty seconds for the program to start before it counts as not startable; three seconds between
// terminate and kill after a stop.
constexpr int kStartTimeoutMs = 30000;
constexpr int kTerminateGraceMs = 3000;

void prepare(QProcess &process, const QString &program, const QStringList &arguments, const RunOptions &options)
{
    process.setProgram(program);
    process.setArguments(arguments);
    if (!options.workingFolder.isEmpty())
        process.setWorkingDirectory(options.workingFolder);
    // Nobody reads the program's output; let it go where ours goes, so a
    // talkative program never blocks on a full pipe.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
}

// Start failures become a SolvaneError with ErrorNumber::FileNotFound, the program path and
// QProcess's own error text.
[[noreturn]] void cannotStart(const QString &program, const QString &why)
{
    throw SolvaneError(ErrorNumber::FileNotFound,
                       QStringLiteral("Cannot start ") + program + QStringLiteral(": ") + why);
}

QString describe(const QString &program, const RunOptions &options)
{
    // Without a waitingFor, the wait names only the file name: "/opt/tools/sender" shows as
    // "sender".
    return options.waitingFor.isEmpty() ? QFileInfo(program).fileName() : options.waitingFor;
}

} // namespace

RunResult Run_And_Wait(const QString &program, const QStringList &arguments, const RunOptions &options)
{
    QProcess process;
    prepare(process, program, arguments, options);
    process.start();
    if (!process.waitForStarted(kStartTimeoutMs))
        cannotStart(program, process.errorString());
    process.closeWriteChannel(); // a program that reads its input sees the end, not a wait

    RunResult result;
    const QString what = describe(program, options);
    // A maker may return nullptr (no windows to show); that takes the plain blocking branch below.
    std::unique_ptr<WaitingFeedback> feedback = feedbackMaker.installed() ? feedbackMaker.get()(what) : nullptr;
    if (feedback) {
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);

        QTimer forceKill;
        forceKill.setSingleShot(true);
        QObject::connect(&forceKill, &QTimer::timeout, &process, &QProcess::kill);
        // `asking` stops a second request, made while the question is open, from opening a second
        // question; once stopped, further requests do nothing.
        bool asking = false;
        auto stopRequested = [&] {
            if (asking || result.stopped)
                return;
            asking = true;
            const Prompter::Answer answer = UI().message(
                messageLines({QStringLiteral("Stop waiting for ") + what + u'?', QString(),
                              QStringLiteral("The program will be ended, and what it was doing will not be used.")}),
                QStringLiteral("Stop Waiting"), Prompter::Icon::Question, Prompter::Buttons::YesNo);
            asking = false;
            // The program may have ended while the question was open; then nothing is stopped and
            // the result is not marked stopped.
            if (answer != Prompter::Answer::Yes || process.state() == QProcess::NotRunning)
                return;
            result.stopped = true;
            process.terminate();
            forceKill.start(kTerminateGraceMs);
        };

        // A program that has already ended has already sent finished, so exec would never be quit;
        // the loop is skipped.
        if (process.state() != QProcess::NotRunning) {
            feedback->show(stopRequested);
            loop.exec();
        }
        feedback.reset();
    } else {
        process.waitForFinished(-1);
    }
    // Makes sure the program has ended before its exit status and code are read, whichever branch
    // ran.
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);

    // A program ended by terminate or kill may show as a crash exit; after Stop Waiting that
    // counts as stopped, not crashed.
    result.crashed = !result.stopped && process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    return result;
}

void setWaitingFeedback(WaitingFeedbackMaker make)
{
    feedbackMaker.install(std::move(make));
}

qint64 Run_And_Wait_Idle(const QString &program, const QStringList &arguments, const RunOptions &options)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!options.workingFolder.isEmpty())
        process.setWorkingDirectory(options.workingFolder);
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        cannotStart(program, process.errorString());
    return pid;
}
