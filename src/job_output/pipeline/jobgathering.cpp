#include "jobgathering.h"

#include "errors.h"
#include "jobpolicy.h"
#include "messagetext.h"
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
        const char *what;
    };
    const Gathered order[] = {
        {&job.JobImageFile, QString(), nullptr, "The sketch"},
        {&job.LeftScanFile, kNone, nullptr, "The left scan"},
        {&job.RightScanFile, kNone, nullptr, "The right scan"},
        {&job.LeftLcfFile, kNone, &job.LeftScanFile, "The left model"},
        {&job.RightLcfFile, kNone, &job.RightScanFile, "The right model"},
        {&job.LeftGraphicFile, kNone, nullptr, "The left picture"},
        {&job.RightGraphicFile, kNone, nullptr, "The right picture"},
    };
    auto isGathered = [](const Gathered &file) {
        return !isAbsentPath(*file.path) && !(file.scan && isAbsentPath(*file.scan));
    };
    auto targetOf = [&job](const QString &path) { return joinPath(job.CurrentFolder, Get_File_Name(path)); };

    // Two different files never take one name in the work folder: the one
    // gathered later would replace the other (one foot's scan sent as both),
    // and the record would name one file for both.
    for (auto a = std::begin(order); a != std::end(order); ++a) {
        for (auto b = std::next(a); b != std::end(order); ++b) {
            if (!isGathered(*a) || !isGathered(*b) || isSameFile(*a->path, *b->path)
                || !isSameFile(targetOf(*a->path), targetOf(*b->path)))
                continue;
            showError(messageLines({QString::fromLatin1(a->what) + QStringLiteral(" and ")
                                        + QString::fromLatin1(b->what).toLower()
                                        + QStringLiteral(" are two files of one name:"),
                                    messagePath(*a->path), messagePath(*b->path),
                                    QStringLiteral("In the job folder one would replace the other. Nothing was "
                                                   "gathered: give one of them another name.")}));
            return false;
        }
    }

    for (const Gathered &file : order) {
        QString &path = *file.path;
        if (!isGathered(file)) {
            path = file.unsetValue;
            continue;
        }
        const QString target = targetOf(path);
        if (isSameFile(path, target))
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
