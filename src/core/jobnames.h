#pragma once

#include <QString>

struct ScriptRecord;

// The longest name part, in characters: three parts and the fixed words of
// a job file ("R_", "_Priority.Zip") stay under the 255 characters a file
// name may have.
inline constexpr int kSafeNamePartLength = 64;

// A client-name or job-number part of a file or folder name. Characters
// Windows forbids in names, control characters and characters the code page
// cannot hold become "_" (one for a character outside the code page, however
// it is stored), and so do "," and ";", which the records use to part their
// fields: every path a record names is then the file's real name. The part
// is cut to kSafeNamePartLength characters, never inside one, and a blank or
// "." at its end goes, as Windows would drop it from the name ("Jr." is
// "Jr"); a part of nothing but those, "." and ".." among them, becomes "_",
// so no name can climb out of its folder. Records, PDFs and screens keep the
// names as typed.
QString safeNamePart(const QString &part);

// The longest job number part, in characters. A file names its job by every
// digit of the number: cut, neighbouring numbers would name the same files.
// A number longer than this could not be part of a file name at all.
inline constexpr int kSafeJobNumberLength = 3 * kSafeNamePartLength;

// A job number as part of a file name: as safeNamePart, but cut only at
// kSafeJobNumberLength characters.
QString safeJobNumberPart(const QString &number);

// Name parts of one file name, each a safeNamePart, joined with "_". Cut
// at kSafeNamePartLength characters, parts of letters that take several
// bytes each could still make a name longer than the 255 bytes a file name
// may have once its fixed words and a temporary's ending are added: the
// parts together never take more bytes than kSafeNamePartLength each, the
// part taking most giving up letters at its end first.
QString safeNameParts(const QStringList &parts);

enum class JobKind { Soft, Rigid };

// Job base names: full "AB0042_Ann_Lee", short "AB0042_Default". The job
// number is a safe name part too (safeJobNumberPart): it may come from a
// record or a typed box. The full name's parts take no more bytes than
// three safe name parts may.
QString JobBaseName(const ScriptRecord &job);
QString jobBaseNameDefault(const ScriptRecord &job);

// The name used outside the job commands: the short form while the job has
// no scans (both scan paths shorter than five characters), else the full one.
QString jobBaseNameForJob(const ScriptRecord &job);

// "R_" in front for rigid jobs.
QString jobFileStem(const QString &baseName, JobKind kind);

// What a new job holds until the clinic types its own: the placeholder
// client names and the notes' "None".
inline const QString kPlaceholderFirstName = QStringLiteral("FirstName");
inline const QString kPlaceholderSurname = QStringLiteral("Surname");
inline const QString kNoNotes = QStringLiteral("None");

// The job sketch of either kind: CurrentFolder/[R_]<full base name>.Jpg.
QString jobSketchPath(const ScriptRecord &job, JobKind kind);

// The sketch carries the job's name, and that name changes while the job is
// prepared: a new job is the placeholder client ("FirstName Surname") until
// its names are typed, or asked for when it is packed. Names the job's
// sketch jobSketchPath (JobImageFile takes it); a sketch this job made under
// a name it had before (in that folder, named for this job's number and
// kind) moves there with what was drawn on it when no file has that name
// yet, so none is left behind under a name that is no longer the job's. A
// sketch named for another job is never moved, and this job stops naming it. Raises
// SolvaneError naming both files and the reason when the move fails;
// JobImageFile then stays as it was.
void nameJobSketch(ScriptRecord &job, JobKind kind);

// The job's sketch while its client is still the placeholder of a new job
// ("FirstName Surname"), for a job of that kind: a name no packed job has.
QString placeholderSketchPath(const ScriptRecord &job, JobKind kind);

// A job's sketch made before its client was named goes with the job that
// made it: when the job ends, a new one starts or its window closes, the
// placeholder sketches of the job's number (either kind) and the one
// JobImageFile names, if it is a placeholder's, are removed from the disk,
// and JobImageFile no longer names a removed one. A sketch named for a
// client is never touched. What cannot be removed is left as it is.
void removePlaceholderSketches(ScriptRecord &job);

// OperatorCode followed by the counter formatted "0000".
QString makeJobNumber(const ScriptRecord &job);

// Moves JobCounter past every number whose archive already lies in Jobs/,
// the default archive folder or the job's ArchiveFolder: a program killed
// after a job's archive was made and before the counter was written would
// otherwise stop every later job on "already exists". Such a number is
// skipped, never used twice; the archive is not touched. Numbers are compared
// whole, however many digits they have. Sets JobNumber.
void skipArchivedJobNumbers(ScriptRecord &job);
