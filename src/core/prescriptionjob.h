#pragma once

#include "jobnames.h"

#include <QString>

struct ScriptRecord;

// What the soft and the rigid prescription windows do alike to the job: the
// dispense date, the scan dates and the job's file names. The kind says
// which file names a job gets (the rigid ones start with "R_").
namespace PrescriptionJob {

// Today plus seven days as the date boxes show it ("dd/MM/yyyy").
QString defaultDispenseDate();
// "(default)" while the date is exactly the default one, else empty.
QString dispenseDateNote(const QString &dispenseDate);

// The gender a double-click on a "Gender" box turns to: "Female" from
// exactly "Male", "Male" from anything else.
QString toggledGender(const QString &gender);

// Scan dates and times of a new job: now, or the scan file's own time of
// last change where the foot names a file that exists. A path naming no
// file keeps now.
void setScanTimesFromFiles(ScriptRecord &job);

// The job's PDF, full PDF and record paths for a base name: the PDFs in the
// NAS folder in NAS mode, else in CurrentFolder; the record in CurrentFolder.
void nameJobFiles(ScriptRecord &job, JobKind kind, const QString &baseName);
// A new job names its files "_Default" while it has no scans...
void nameJobFilesForNewScript(ScriptRecord &job, JobKind kind);
// ...and after its client once a client name is typed.
void nameJobFilesAfterClient(ScriptRecord &job, JobKind kind);

// A record handed over by an intake window carries no dispense date: the
// job then keeps `newJobDate`, the date its new-job defaults gave it, as a
// job begun in the prescription window does. A date the record has stays.
void keepNewJobDispenseDate(ScriptRecord &job, const QString &newJobDate);

// A record handed over by an intake window holds the client's names as a
// record field can ("Łoś, Jr." as "Los; Jr."): where it holds the names the
// job had before it was read in that form, the job keeps them as they were
// typed, so the windows and documents show them so. Other names stay as read.
void keepTypedClientNames(ScriptRecord &job, const QString &firstName, const QString &surname);

// What a window's opening settles once it has read a record handed over by
// an intake window: the new job's dispense date and the typed names kept
// (above), and no earlier job named: the record's reader took its job number
// as the job reprocessed, but an intake's client is a new job.
struct HandedOverJob
{
    QString newJobDate;
    QString typedFirstName, typedSurname;
};
void settleHandedOverJob(ScriptRecord &job, const HandedOverJob &before);

// A user chosen in the user list: CurrentUser, shown in the main window's
// user box too (which moves the job to that clinic's folder), and the job's
// PDF named after the job in its folder. The full PDF and the record are
// named in the job's folder when the job is written.
void chooseUser(ScriptRecord &job, const QString &user, JobKind kind);

} // namespace PrescriptionJob
