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
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// Windows drops a blank or "." at the end of a file name, so a name part
// ending in one would not be the name the file gets; a part that was not
// empty and is nothing but those is "_".
QString withoutEndingBlankOrDot(QString part, bool wasGiven)
{
    while (part.endsWith(u' ') || part.endsWith(u'.'))
        part.chop(1);
    if (part.isEmpty() && wasGiven)
        return QStringLiteral("_");
    return part;
}

// A sketch the job made under an earlier name of its own: beside the
// sketch's present name and named for the job's number and kind, which no
// other job has.
bool isOwnEarlierSketch(const ScriptRecord &job, JobKind kind, const QString &sketch, const QString &name)
{
    if (job.JobNumber.isEmpty() || isAbsentPath(sketch) || !File_Exists(sketch))
        return false;
    const QFileInfo earlier(sketch);
    if (QFileInfo(earlier.absolutePath()) != QFileInfo(QFileInfo(name).absolutePath()))
        return false;
    const QString prefix = jobFileStem(safeJobNumberPart(job.JobNumber) + u'_', kind);
    return earlier.fileName().startsWith(prefix, Qt::CaseInsensitive)
           && earlier.suffix().compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0;
}

} // namespace

namespace {

// A name part with the characters a file name cannot take replaced, cut to
// `longest` characters.
QString safePart(const QString &part, qsizetype longest)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|,;");
    // A letter typed as a base letter and a combining mark is one letter,
    // and composed it is one the code page may hold ("e" and U+0301 is "é").
    const QString letters = part.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(std::min<qsizetype>(letters.size(), longest));
    qsizetype characters = 0;
    for (qsizetype i = 0; i < letters.size() && characters < longest; ++i, ++characters) {
        const QChar c = letters[i];
        if (c.isHighSurrogate() && i + 1 < letters.size() && letters[i + 1].isLowSurrogate()) {
            ++i; // one character outside the code page, one "_"
            out.append(u'_');
            continue;
        }
        const bool bad =
            forbidden.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F || !textfile::canEncode1252(c);
        out.append(bad ? QChar(u'_') : c);
    }
    return withoutEndingBlankOrDot(out, !part.isEmpty());
}

// Safe parts joined with "_", taking no more bytes than `budget`: the part
// taking most gives up letters at its end first.
QString joinWithinBudget(QStringList safe, qsizetype budget)
{
    qsizetype bytes = 0;
    for (const QString &part : std::as_const(safe))
        bytes += part.toUtf8().size();
    while (bytes > budget) {
        QString &longest = *std::max_element(safe.begin(), safe.end(), [](const QString &a, const QString &b) {
            return a.toUtf8().size() < b.toUtf8().size();
        });
        bytes -= longest.toUtf8().size();
        longest.chop(1); // a safe part holds no surrogates
        longest = withoutEndingBlankOrDot(longest, true);
        bytes += longest.toUtf8().size();
    }
    return safe.join(u'_');
}

} // namespace

QString safeNamePart(const QString &part)
{
    return safePart(part, kSafeNamePartLength);
}

QString safeJobNumberPart(const QString &number)
{
    return safePart(number, kSafeJobNumberLength);
}

QString safeNameParts(const QStringList &parts)
{
    QStringList safe;
    for (const QString &part : parts)
        safe << safeNamePart(part);
    return joinWithinBudget(safe, qsizetype(kSafeNamePartLength) * parts.size());
}

QString JobBaseName(const ScriptRecord &job)
{
    return joinWithinBudget(
        {safeJobNumberPart(job.JobNumber), safeNamePart(job.ClientFirstName), safeNamePart(job.ClientSurname)},
        qsizetype(kSafeNamePartLength) * 3);
}

QString jobBaseNameDefault(const ScriptRecord &job)
{
    return safeJobNumberPart(job.JobNumber) + QStringLiteral("_Default");
}

QString jobBaseNameForJob(const ScriptRecord &job)
{
    if (job.LeftScanFile.size() < 5 && job.RightScanFile.size() < 5)
        return jobBaseNameDefault(job);
    return JobBaseName(job);
}

QString jobFileStem(const QString &baseName, JobKind kind)
{
    return kind == JobKind::Rigid ? QStringLiteral("R_") + baseName : baseName;
}

QString jobSketchPath(const ScriptRecord &job, JobKind kind)
{
    return joinPath(job.CurrentFolder, jobFileStem(JobBaseName(job), kind) + QStringLiteral(".Jpg"));
}

void nameJobSketch(ScriptRecord &job, JobKind kind)
{
    const QString name = jobSketchPath(job, kind);
    const QString earlier = job.JobImageFile;
    if (earlier != name && !File_Exists(name) && isOwnEarlierSketch(job, kind, earlier, name)) {
        // One folder, one disk: the rename takes the sketch whole, and no
        // file is replaced.
        if (const int error = disk::currentDisk().rename(diskPath(earlier), diskPath(name)))
            throw SolvaneError(ErrorNumber::FileWrite, QStringLiteral("Cannot rename ") + messagePath(earlier)
                                                           + QStringLiteral(" to ") + messagePath(name)
                                                           + QStringLiteral(": ") + diskErrorText(error));
        syncFolder(QFileInfo(name).absolutePath());
    }
    job.JobImageFile = name;
}

namespace {

// "[R_]<job number>_FirstName_Surname.Jpg", whatever the number.
bool isPlaceholderSketchName(const QString &path)
{
    static const QString ending = u'_' + kPlaceholderFirstName + u'_' + kPlaceholderSurname + QStringLiteral(".Jpg");
    return Get_File_Name(path).endsWith(ending, Qt::CaseInsensitive);
}

} // namespace

QString placeholderSketchPath(const ScriptRecord &job, JobKind kind)
{
    const QString base = safeJobNumberPart(job.JobNumber) + u'_' + kPlaceholderFirstName + u'_' + kPlaceholderSurname;
    return joinPath(job.CurrentFolder, jobFileStem(base, kind) + QStringLiteral(".Jpg"));
}

void removePlaceholderSketches(ScriptRecord &job)
{
    QStringList sketches{placeholderSketchPath(job, JobKind::Soft), placeholderSketchPath(job, JobKind::Rigid)};
    const bool namedOne = !isAbsentPath(job.JobImageFile) && isPlaceholderSketchName(job.JobImageFile);
    if (namedOne)
        sketches << job.JobImageFile;
    for (const QString &sketch : std::as_const(sketches))
        if (File_Exists(sketch))
            disk::currentDisk().remove(diskPath(sketch));
    if (namedOne && !File_Exists(job.JobImageFile))
        job.JobImageFile.clear();
}

QString makeJobNumber(const ScriptRecord &job)
{
    return job.OperatorCode + job.JobCounter.text();
}

void skipArchivedJobNumbers(ScriptRecord &job)
{
    // Archives are named "[R_]<job number>_<first>_<surname>[_Priority].Zip",
    // the job number being the operator code and the counter. The numbers
    // taken are compared as numbers, every digit: a name cut for the file
    // system would make neighbouring numbers look alike.
    const QString code = safeJobNumberPart(job.OperatorCode + u'0').chopped(1).toCaseFolded();
    static const QRegularExpression counterPart(QStringLiteral("^(-?[0-9]+)_"));
    QSet<QString> taken; // counters in their "0000" text
    for (const QString &folder : {Paths::jobsFolder(), Paths::defaultArchiveFolder(), job.ArchiveFolder}) {
        if (folder.isEmpty())
            continue;
        const QStringList names = QDir(folder).entryList({QStringLiteral("*.zip")}, QDir::Files | QDir::Hidden);
        for (const QString &name : names) {
            const QString folded = name.toCaseFolded();
            for (const QString &rest : {folded, folded.startsWith(QLatin1String("r_")) ? folded.mid(2) : QString()}) {
                if (rest.isEmpty() || !rest.startsWith(code))
                    continue;
                const QRegularExpressionMatch counter = counterPart.match(rest.mid(code.size()));
                if (counter.hasMatch())
                    taken.insert(JobCounterValue::fromText(counter.captured(1)).text());
            }
        }
    }
    // Each turn passes one archive's number: as many turns as archives at most.
    while (taken.remove(job.JobCounter.text()))
        ++job.JobCounter;
    job.JobNumber = makeJobNumber(job);
}
