#include "newjob.h"

#include "clock.h"
#include "csveva.h"
#include "jobnames.h"
#include "mainconfig.h"
#include "paths.h"
#include "scriptrecord.h"
#include "startup.h"

void newScriptRecord(ScriptRecord &job)
{
    job.LeftScanFileName = QStringLiteral("None");
    job.RightScanFileName = QStringLiteral("None");
    job.DataFolder = Paths::dataFolderPrefix();
    job.CurrentFoot.clear();

    // The user stays the one the user box shows: line 4 is only the user at
    // start-up, and taking it again would write the next job into another
    // clinic than the one on the screen.
    takeMainConfig(job, {QStringLiteral("A0011"), /*takesUsers=*/false});
    if (!job.CurrentUser.isEmpty())
        job.DataFolder += job.CurrentUser + u'/';

    job.PdfFile = QStringLiteral("None");
    job.LeftScanFile = QStringLiteral("None");
    job.RightScanFile = QStringLiteral("None");
    job.LeftGraphicFile = QStringLiteral("None");
    job.RightGraphicFile = QStringLiteral("None");
    // The sketch of the job before is that job's: a new one draws its own.
    job.JobImageFile.clear();
    // Nor is the record of the job before this one's.
    job.RecordFile.clear();

    resetSizesToDefault(job);
    // The soft window's ticks stand for these; they are reset here too, so a
    // new job starts without them whether or not that window is loaded.
    job.PriorityReturn = false;
    job.ConfirmBeforeManufacture = false;
    // A new job asks for the confirmation e-mail, as a new script does: the
    // last job's choice is that client's.
    job.SendConfirmationEmail = true;

    job.ClientFirstName = QStringLiteral("FirstName");
    job.ClientSurname = QStringLiteral("Surname");
    skipArchivedJobNumbers(job);

    job.Gender = QStringLiteral("Male");
    job.ClinicJobNumber.clear();
    // Only a job opened from an earlier record is reprocessed.
    job.ReprocessedFromJob.clear();
    // Nor any intake window's client: the next scan or prepare there starts
    // that client's job.
    job.IntakeJobClient.reset();
    job.DispenseDate.clear();

    // The default names go into the folder of the previous job: the folder
    // list moves to the data folder only at the end of the new job.
    const QString pdfFolder = job.NasModeFlag ? job.NasFolder : job.CurrentFolder;
    const QString base = jobBaseNameDefault(job);
    job.PdfFile = joinPath(pdfFolder, base + QStringLiteral(".Pdf"));
    job.FullPdfFile = joinPath(pdfFolder, base + QStringLiteral("_L.Pdf"));
    job.CsvFile = joinPath(job.CurrentFolder, base + QStringLiteral(".Csv"));

    const QDateTime now = Clock::now();
    job.ScanDateL = job.ScanDateR = Clock::shortDate(now.date());
    job.ScanTimeL = job.ScanTimeR = Clock::longTime(now.time());

    job.Notes = QStringLiteral("None");
    resetSoftValuesForNewJob(job);
}
