/*
 * The intake windows' edits to the job in memory: moving the counter on and remaking the job
 * number, flipping the gender and looking the lengths up again, and starting a client's job
 * through the shell's New_Script while carrying over the counter and gender.
 */
#include "intakejob.h"

#include "csveva.h"
#include "jobnames.h"
#include "numbers.h"
#include "scriptrecord.h"
#include "shellservices.h"
#include "sizechart.h"

#include <algorithm>

void nextIntakeJob(ScriptRecord &job)
{
    ++job.JobCounter;
    job.JobNumber = makeJobNumber(job);
}

void toggleIntakeGender(ScriptRecord &job)
{
    job.Gender = job.Gender == QLatin1String("Male") ? QStringLiteral("Female") : QStringLiteral("Male");
    // The lengths are looked up from the job's own FootSizeL and FootSizeR after the gender has
    // flipped.
    job.TemplateLengthL = Get_Template_Length(job, num::leadingNumber(job.FootSizeL));
    job.TemplateLengthR = Get_Template_Length(job, num::leadingNumber(job.FootSizeR));
    job.FootLengthL = footLengthFor(job.TemplateLengthL);
    job.FootLengthR = footLengthFor(job.TemplateLengthR);
}

bool startIntakeClientJob(ScriptRecord &job, const IntakeClient &client, const QString &gender)
{
    if (job.IntakeJobClient == client)
        return false;
    // Read before New_Script, so that afterwards the larger of this and whatever New_Script leaves
    // is kept and the counter never moves back.
    const JobCounterValue counter = job.JobCounter;
    ShellServices *shell = shellServices();
    if (shell)
        shell->New_Script();
    job.Gender = gender;
    job.JobCounter = std::max(counter, job.JobCounter);
    job.JobNumber = makeJobNumber(job);
    clearSoftClientChoices(job);
    job.LeftLcfFile = job.RightLcfFile = QStringLiteral("None");
    // Nor are the new client's feet scanned yet.
    job.ScannedFlagL = job.ScannedFlagR = false;
    job.IntakeJobClient = client;
    if (shell)
        shell->showNewJob(NewJobRoad::NewClient);
    return true;
}
