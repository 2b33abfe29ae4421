/*
 * Builds the rigid order's plain-text summary from a job record and picks which PDF to open. The
 * summary runs left foot block, then the notes, then right foot block, all joined with CR LF.
 */
#include "rigidsummary.h"

#include "ordersummarytext.h"

#include "scriptrecord.h"
#include "shellhelpers.h"

QString rigidOptionSummary(ScriptRecord &job)
{
    // This changes the caller's record, not just the text built here, so a leading "None" is gone
    // for anything that reads the job afterwards.
    dropLeadingNone(job.InsoleOptionsL);
    dropLeadingNone(job.InsoleOptionsR);
    const QString br = QStringLiteral("\r\n");
    // Each foot block is a heading, three labelled lines, one blank line, then that foot's options
    // laid out by summaryLines.
    auto foot = [&](const QString &heading, const QString &style, const QString &material, const QString &cover,
                    const QString &options) {
        return heading + br + QStringLiteral("Style: ") + style + br + QStringLiteral("Material: ") + material + br
               + QStringLiteral("Top Cover: ") + cover + br + br + summaryLines(options);
    };
    return foot(QStringLiteral("LEFT FOOT"), job.ShellStyleL, job.ShellMaterialL, job.TopCoverL, job.InsoleOptionsL)
           + br + br + summaryLines(job.Notes) + br + br
           + foot(QStringLiteral("RIGHT FOOT"), job.ShellStyleR, job.ShellMaterialR, job.TopCoverR, job.InsoleOptionsR);
}

QString rigidPdfToView(const ScriptRecord &job)
{
    return File_Exists(job.FullPdfFile) ? job.FullPdfFile : job.PdfFile;
}
