#include "jobgathering.h"

#include "errors.h"
#include "jobpolicy.h"
#include "paths.h"
#include "prompter.h"
#include "savefile.h"
#include "scriptrecord.h"
#include "shellhelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kNone = QStringLiteral("None");

// Two spellings of one file: the same file on disk, or (when neither is
// there yet) the same path.
bool samePlace(const QString &a, const QString &b)
{
    const QFileInfo ia(a);
    const QFileInfo ib(b);
    const QString ca = ia.canonicalFilePath();
    const QString cb = ib.canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    return QDir::cleanPath(ia.absoluteFilePath()).compare(QDir::cleanPath(ib.absoluteFilePath()), cs) == 0;
}

// Written whole or not at all (diskfile.h), so a copy that breaks off never
// leaves half a scan under the real name.
void copyInto(const QString &source, const QString &target)
{
    if (!QFileInfo(source).isFile())
        throw SolvaneError(ErrorNumber::FileWrite, QStringLiteral("Cannot copy ") + QDir::toNativeSeparators(source)
                                                       + QStringLiteral(" to ") + QDir::toNativeSeparators(target)
                                                       + QStringLiteral(": the file does not exist"));
    copyWholeFile(source, target);
}

} // namespace

bool Verify_Files(ScriptRecord &job, const JobPolicy &policy)
{
    if (job.CurrentFolder.isEmpty()) {
        UI().message(policy.noWorkingFolderMessage, QStringLiteral("Warning"), Prompter::Icon::Warning);
        return false;
    }

    // Written after the gathering under the names the job gave them; only an
    // unset name is marked.
    for (QString *path : {&job.CsvFile, &job.PdfFile, &job.FullPdfFile})
        if (isAbsentPath(*path))
            *path = kNone;

    struct Gathered
    {
        QString *path;
        QString unsetValue;
        const QString *scan; // a model goes with its foot's scan
    };
    const Gathered order[] = {
        {&job.JobImageFile, QString(), nullptr},        {&job.LeftScanFile, kNone, nullptr},
        {&job.RightScanFile, kNone, nullptr},           {&job.LeftLcfFile, kNone, &job.LeftScanFile},
        {&job.RightLcfFile, kNone, &job.RightScanFile}, {&job.LeftGraphicFile, kNone, nullptr},
        {&job.RightGraphicFile, kNone, nullptr},
    };

    for (const Gathered &file : order) {
        QString &path = *file.path;
        if (isAbsentPath(path) || (file.scan && isAbsentPath(*file.scan))) {
            path = file.unsetValue;
            continue;
        }
        const QString target = joinPath(job.CurrentFolder, Get_File_Name(path));
        if (samePlace(path, target))
            continue;
        try {
            copyInto(path, target);
        } catch (const SolvaneError &error) {
            showError(error.description());
            return false;
        }
        path = target;
    }
    return true;
}
