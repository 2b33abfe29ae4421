/*
 * Starts the companion program that a job policy names, passes it the saved record's path, and
 * then ends this program so the companion takes over the job. runCompanion checks three things in
 * order: the helper is installed, the record file exists, and no window with the companion's text
 * is open. Each failed check returns NotStarted before anything is started. Run_Veltrane and
 * Run_Rigids only choose the soft or the rigid policy.
 */
#include "companionstart.h"

#include "errors.h"
#include "helperprogram.h"
#include "jobpolicy.h"
#include "messagetext.h"
#include "paths.h"
#include "prompter.h"
#include "runandwait.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "windowfinder.h"

#include <QCoreApplication>
#include <QDir>

void endProgramForCompanion()
{
    // The code 0 comes back from the running event loop's exec, so the caller's code after this
    // call still runs until control returns to that loop.
    QCoreApplication::exit(0);
}

CompanionStart runCompanion(const ScriptRecord &job, const JobPolicy &policy, const std::function<void()> &endProgram)
{
    const auto info = Prompter::Icon::Information;
    const QString program = helperProgramFile(policy.companionProgram);
    // A policy with an empty missing-message stays silent here, so the caller sees the same result
    // as a decline.
    if (program.isEmpty()) {
        if (!policy.companionMissingMessage.isEmpty())
            UI().message(policy.companionMissingMessage, QStringLiteral("Information"), info);
        return CompanionStart::NotStarted;
    }
    if (!File_Exists(job.CsvFile)) {
        UI().message(QStringLiteral("CSVname Was Not Found"), policy.companionTitle, info);
        return CompanionStart::NotStarted;
    }
    FoundWindow running;
    // Only the window text is checked, not the program file, so any window showing that text
    // blocks the start.
    if (Find_Window(running, policy.companionWindowText)) {
        UI().message(
            messageLines({QStringLiteral("We Cannot Start ") + policy.companionWindowText + QStringLiteral("..."),
                          QString(), QStringLiteral("It is Already Running.")}),
            QStringLiteral("Warning"), info);
        return CompanionStart::NotStarted;
    }
    try {
        Run_And_Wait_Idle(program, {QDir::toNativeSeparators(job.CsvFile)}, {Paths::root(), {}});
    } catch (const SolvaneError &error) {
        showError(error.description());
        return CompanionStart::NotStarted;
    }
    Wait_Milliseconds(500);
    // A null endProgram leaves this program running but still reports Started.
    if (endProgram)
        endProgram();
    return CompanionStart::Started;
}

CompanionStart Run_Veltrane(const ScriptRecord &job, const std::function<void()> &endProgram)
{
    return runCompanion(job, softJobPolicy(), endProgram);
}

CompanionStart Run_Rigids(const ScriptRecord &job, const std::function<void()> &endProgram)
{
    return runCompanion(job, rigidJobPolicy(), endProgram);
}
