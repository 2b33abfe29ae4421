/*
 * Builds the order summary from each foot's style, EVA, top cover and insole options, with the
 * notes only after the left foot's block. The two dropLeadingNone calls edit the job's own option
 * fields before they are read.
 */
#include "optionsummary.h"

#include "ordersummarytext.h"

#include "scriptrecord.h"

QString optionSummary(ScriptRecord &job)
{
    dropLeadingNone(job.InsoleOptionsL);
    dropLeadingNone(job.InsoleOptionsR);
    const QString br = QStringLiteral("\r\n");
    return QStringLiteral("LEFT FOOT") + br + QStringLiteral("Style: ") + job.OrthoticStyleL + br
           + QStringLiteral("EVA: ") + job.EvaDensityL + br + QStringLiteral("Top Cover: ") + job.TopCoverL + br + br
           + summaryLines(job.InsoleOptionsL) + br + br + summaryLines(job.Notes) + br + br
           + QStringLiteral("RIGHT FOOT") + br + QStringLiteral("Style: ") + job.OrthoticStyleR + br
           + QStringLiteral("EVA: ") + job.EvaDensityR + br + QStringLiteral("Top Cover: ") + job.TopCoverR + br + br
           + summaryLines(job.InsoleOptionsR);
}
