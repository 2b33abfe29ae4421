/*
 * Gets a job ready before a prescription window opens, asking the user only when both scan paths
 * are absent.
 */
#include "scriptentry.h"

#include "messagetext.h"
#include "paths.h"
#include "prompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"

namespace {

// A path is replaced by "None" when isAbsentPath rejects it or its file no longer exists.
void forgetMissingScan(QString &scan)
{
    if (isAbsentPath(scan) || !File_Exists(scan))
        scan = QStringLiteral("None");
}

} // namespace

bool enterScriptScreen(ScriptRecord &job, ScriptKind kind)
{
    job.EvaScriptFlag = kind == ScriptKind::Eva;

    // When either scan path is given, the window opens without a question.
    bool enter = true;
    if (isAbsentPath(job.LeftScanFile) && isAbsentPath(job.RightScanFile)) {
        const Prompter::Answer answer =
            UI().message(messageLines({QStringLiteral("                No Scan File Data Was Found."), QString(),
                                       QStringLiteral("Are You Sure You Want to Enter the Script Screen?")}),
                         QStringLiteral("Warning"), Prompter::Icon::None, Prompter::Buttons::YesNo);
        // Only a Yes answer opens the window.
        enter = answer == Prompter::Answer::Yes;
    }
    // Whatever the answer: a stale path would otherwise follow the job into
    // its record and archive.
    forgetMissingScan(job.LeftScanFile);
    forgetMissingScan(job.RightScanFile);
    return enter;
}
