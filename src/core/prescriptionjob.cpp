/*
 * Sets the dispense date, scan dates, client names and file names that the soft and rigid
 * prescription windows both apply to a ScriptRecord. File names come from a base name through
 * jobFileStem and are placed by pdfFolder. NasModeFlag and the folders must therefore be set
 * before the files are named. settleHandedOverJob combines the date and name rules for a record
 * read from an intake window.
 */
#include "prescriptionjob.h"

#include "clock.h"
#include "csveva.h"
#include "paths.h"
#include "scriptrecord.h"
#include "shellservices.h"
#include "textfile.h"

#include <QFileInfo>

namespace PrescriptionJob {

namespace {

QString pdfFolder(const ScriptRecord &job)
{
    return job.NasModeFlag ? job.NasFolder : job.CurrentFolder;
}

} // namespace

QString defaultDispenseDate()
{
    return Clock::shortDate(Clock::now().date().addDays(7));
}

QString dispenseDateNote(const QString &dispenseDate)
{
    // The default is worked out again on each call, so whether the note appears depends on the
    // date at the time of asking.
    return dispenseDate == defaultDispenseDate() ? QStringLiteral("(default)") : QString();
}

QString toggledGender(const QString &gender)
{
    return gender == QLatin1String("Male") ? QStringLiteral("Female") : QStringLiteral("Male");
}

void setScanTimesFromFiles(ScriptRecord &job)
{
    const QDateTime now = Clock::now();
    // Both feet start at now. A foot with no usable scan file therefore keeps the current time
    // rather than an older value.
    job.ScanDateL = job.ScanDateR = Clock::shortDate(now.date());
    job.ScanTimeL = job.ScanTimeR = Clock::longTime(now.time());
    auto fromFile = [](const QString &scan, QString &date, QString &time) {
        if (isAbsentPath(scan))
            return;
        const QFileInfo info(scan);
        // A file that does not exist, or that has no readable time, gives an invalid time, and now
        // stays in place.
        const QDateTime changed = info.exists() ? info.lastModified() : QDateTime();
        if (!changed.isValid())
            return;
        date = Clock::shortDate(changed.date());
        time = Clock::longTime(changed.time());
    };
    fromFile(job.LeftScanFile, job.ScanDateL, job.ScanTimeL);
    fromFile(job.RightScanFile, job.ScanDateR, job.ScanTimeR);
}

void nameJobFiles(ScriptRecord &job, JobKind kind, const QString &baseName)
{
    // The PDFs follow pdfFolder, but the Csv record always goes in CurrentFolder, whatever the NAS
    // mode.
    const QString name = jobFileStem(baseName, kind);
    job.PdfFile = joinPath(pdfFolder(job), name + QStringLiteral(".Pdf"));
    job.FullPdfFile = joinPath(pdfFolder(job), name + QStringLiteral("_L.Pdf"));
    job.CsvFile = joinPath(job.CurrentFolder, name + QStringLiteral(".Csv"));
}

void nameJobFilesForNewScript(ScriptRecord &job, JobKind kind)
{
    nameJobFiles(job, kind, jobBaseNameForJob(job));
}

void nameJobFilesAfterClient(ScriptRecord &job, JobKind kind)
{
    nameJobFiles(job, kind, JobBaseName(job));
}

void keepNewJobDispenseDate(ScriptRecord &job, const QString &newJobDate)
{
    // A date made only of blanks counts as missing and is replaced.
    if (!job.DispenseDate.trimmed().isEmpty())
        return;
    job.DispenseDate = newJobDate;
    job.DispenseDateNote = dispenseDateNote(newJobDate);
}

void keepTypedClientNames(ScriptRecord &job, const QString &firstName, const QString &surname)
{
    auto keep = [](QString &read, const QString &typed) {
        // The typed name goes through recordField and a Windows-1252 round trip, as writing the
        // record would treat it. If the read name equals the result, the typed spelling is put
        // back.
        if (read == textfile::decode1252(textfile::encode1252(recordField(typed))))
            read = typed;
    };
    keep(job.ClientFirstName, firstName);
    keep(job.ClientSurname, surname);
}

void settleHandedOverJob(ScriptRecord &job, const HandedOverJob &before)
{
    keepNewJobDispenseDate(job, before.newJobDate);
    keepTypedClientNames(job, before.typedFirstName, before.typedSurname);
    job.ReprocessedFromJob.clear();
}

void chooseUser(ScriptRecord &job, const QString &user, JobKind kind)
{
    job.CurrentUser = user;
    // The main window's user box is the clinic: showing the user there moves
    // the job's folder to the clinic's before the PDF is named in it.
    if (ShellServices *shell = shellServices())
        shell->showUser(user);
    // The PDF is named after showUser has run, so pdfFolder sees the folder it chose. With no
    // shell services the folder stays as it was, and the full PDF and the Csv record are not
    // renamed here.
    job.PdfFile = joinPath(pdfFolder(job), jobFileStem(JobBaseName(job), kind) + QStringLiteral(".Pdf"));
}

} // namespace PrescriptionJob
