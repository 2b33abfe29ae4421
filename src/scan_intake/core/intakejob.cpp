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
    job.TemplateLengthL = Get_Template_Length(job, num::leadingNumber(job.FootSizeL));
    job.TemplateLengthR = Get_Template_Length(job, num::leadingNumber(job.FootSizeR));
    job.FootLengthL = footLengthFor(job.TemplateLengthL);
    job.FootLengthR = footLengthFor(job.TemplateLengthR);
}

bool startIntakeClientJob(ScriptRecord &job, const QString &gender)
{
    if (job.IntakeJobFlag)
        return false;
    const JobCounterValue counter = job.JobCounter;
    if (ShellServices *shell = shellServices())
        shell->New_Script();
    job.Gender = gender;
    job.JobCounter = std::max(counter, job.JobCounter);
    job.JobNumber = makeJobNumber(job);
    clearSoftClientChoices(job);
    job.LeftLcfFile = job.RightLcfFile = QStringLiteral("None");
    job.IntakeJobFlag = true;
    return true;
}
