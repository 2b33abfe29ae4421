#include "jobnames.h"

#include "errors.h"
#include "messagetext.h"
#include "numbers.h"
#include "paths.h"
#include "savefile.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

// The UTF-8 length of a character of the code page (never a surrogate: those
// became "_" first).
int utf8Bytes(QChar c)
{
    return c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3;
}

// A sketch the job made under an earlier name of its own: beside the
// sketch's present name and named for the job's number and kind, which no
// other job has.
bool isOwnEarlierSketch(const ScriptRecord &job, JobKind kind, const QString &sketch, const QString &name)
{
    if (job.JobNumber.isEmpty() || Is_Absent_Path(sketch) || !File_Exists(sketch))
        return false;
    const QFileInfo earlier(sketch);
    if (QFileInfo(earlier.absolutePath()) != QFileInfo(QFileInfo(name).absolutePath()))
        return false;
    const QString prefix = JobFileStem(safeNamePart(job.JobNumber) + u'_', kind);
    return earlier.fileName().startsWith(prefix, Qt::CaseInsensitive)
           && earlier.suffix().compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString safeNamePart(const QString &part)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString out;
    out.reserve(std::min<qsizetype>(part.size(), kSafeNamePartLength));
    int bytes = 0;
    for (QChar c : part) {
        const bool bad =
            forbidden.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F || !textfile::canEncode1252(c);
        if (bad)
            c = u'_';
        bytes += utf8Bytes(c);
        // Every character takes a byte at least, so the byte cap is the
        // character cap too.
        if (bytes > kSafeNamePartLength)
            break;
        out.append(c);
    }
    if (out == QLatin1String(".") || out == QLatin1String(".."))
        return QStringLiteral("_");
    return out;
}

QString JobBaseName(const ScriptRecord &job)
{
    return safeNamePart(job.JobNumber) + u'_' + safeNamePart(job.ClientFirstName) + u'_'
           + safeNamePart(job.ClientSurname);
}

QString JobBaseNameDefault(const ScriptRecord &job)
{
    return safeNamePart(job.JobNumber) + QStringLiteral("_Default");
}

QString JobBaseNameForJob(const ScriptRecord &job)
{
    if (job.LeftScanFile.size() < 5 && job.RightScanFile.size() < 5)
        return JobBaseNameDefault(job);
    return JobBaseName(job);
}

QString JobFileStem(const QString &baseName, JobKind kind)
{
    return kind == JobKind::Rigid ? QStringLiteral("R_") + baseName : baseName;
}

QString JobSketchPath(const ScriptRecord &job, JobKind kind)
{
    return Join_Path(job.CurrentFolder, JobFileStem(JobBaseName(job), kind) + QStringLiteral(".Jpg"));
}

void Name_Job_Sketch(ScriptRecord &job, JobKind kind)
{
    const QString name = JobSketchPath(job, kind);
    const QString earlier = job.JobImageFile;
    if (earlier != name && !File_Exists(name) && isOwnEarlierSketch(job, kind, earlier, name)) {
        // One folder, one disk: the rename takes the sketch whole, and no
        // file is replaced.
        if (const int error = disk::Current_Disk().rename(Disk_Path(earlier), Disk_Path(name)))
            throw SolvaneError(ErrorNumber::FileWrite, QStringLiteral("Cannot rename ") + Message_Path(earlier)
                                                           + QStringLiteral(" to ") + Message_Path(name)
                                                           + QStringLiteral(": ") + Disk_Error_Text(error));
        Sync_Folder(QFileInfo(name).absolutePath());
    }
    job.JobImageFile = name;
}

QString Make_Job_Number(const ScriptRecord &job)
{
    return job.OperatorCode + job.JobCounter.text();
}

void Skip_Archived_Job_Numbers(ScriptRecord &job)
{
    // Archives are named "[R_]<job number>_<first>_<surname>[_Priority].Zip".
    QSet<QString> archives;
    for (const QString &folder : {Paths::jobsFolder(), Paths::defaultArchiveFolder(), job.ArchiveFolder}) {
        if (folder.isEmpty())
            continue;
        const QStringList names = QDir(folder).entryList({QStringLiteral("*.zip")}, QDir::Files | QDir::Hidden);
        for (const QString &name : names)
            archives.insert(name.toCaseFolded());
    }
    auto archived = [&](const QString &number) {
        const QString prefix = safeNamePart(number).toCaseFolded() + u'_';
        const QString rigidPrefix = QStringLiteral("r_") + prefix;
        return std::any_of(archives.cbegin(), archives.cend(), [&](const QString &name) {
            return name.startsWith(prefix) || name.startsWith(rigidPrefix);
        });
    };
    if (!archives.isEmpty())
        while (archived(Make_Job_Number(job)))
            ++job.JobCounter;
    job.JobNumber = Make_Job_Number(job);
}
