/*
 * Carries a finished job from named files to a verified archive, a sender and cleanup; every step
 * reads or writes fields of the one ScriptRecord that the job command passes along. Set_Job_Paths
 * names the record, PDFs and sketch, and jobArchivePath and jobArchiveMembers decide where the
 * archive goes and what it holds. packJobFilesAhead starts the foot files early, and
 * Pack_Job_Archive finishes the archive. Advance_Job_Counter spends the number before
 * Send_Job_Archive starts a sender, and Delete_Working_Files then removes only files the archive
 * holds.
 */
#include "jobpipeline.h"

#include "errors.h"
#include "helperprogram.h"
#include "jobarchive.h"
#include "mainconfig.h"
#include "messagetext.h"
#include "paths.h"
#include "prompter.h"
#include "runandwait.h"
#include "savefile.h"
#include "scriptrecord.h"
#include "shellhelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// The sender that takes no arguments and finds the job itself. On Windows
// the file tested is the one Windows starts for the bare name.
#ifdef Q_OS_WIN
const QString kSelfFindingSender = QStringLiteral("ZezuzIzov.exe");
// The names carry ".exe" on Windows because helperProgramFile tests the file exactly as named.
const QString kArchiveSender = QStringLiteral("ZIDodur.exe");
#else
const QString kSelfFindingSender = QStringLiteral("ZezuzIzov");
const QString kArchiveSender = QStringLiteral("ZIDodur");
#endif

// Written into a path field to mark it unset; forgetUnsentModels and clearFootPaths both use it.
const QString kNone = QStringLiteral("None");

void warn(const QString &text)
{
    UI().message(text, QStringLiteral("Warning"), Prompter::Icon::Warning);
}

// Empty for a file that does not exist, so callers compare identities only after isPresent has
// passed.
QString canonicalFile(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

// The folder a file lies in, with links and "." resolved, so that a path
// spelled another way still counts as the same folder.
QString canonicalFolderOf(const QString &path)
{
    // Empty when the folder does not exist, which then equals no non-empty work or NAS folder.
    return QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
}

bool isPresent(const QString &path)
{
    // Only a set path that also names an existing file counts.
    return !isAbsentPath(path) && File_Exists(path);
}

// One archive is written at a time, so whatever temporary files of an
// archive lie there now were left by a write that was killed.
void removeStaleParts(const ScriptRecord &job)
{
    removeOwnTemporaries(Paths::jobsFolder());
    removeOwnTemporaries(Paths::defaultArchiveFolder());
    // The job's own archive folder is cleaned only when one is set; otherwise the default folder
    // above covers it.
    if (!job.ArchiveFolder.isEmpty())
        removeOwnTemporaries(job.ArchiveFolder);
}

bool startSender(const QString &program, const QStringList &arguments, const QString &archivePath)
{
    // The root folder is the sender's working directory. A failure becomes a warning that tells
    // where the archive stays, so the caller only gets false.
    try {
        Run_And_Wait_Idle(program, arguments, {Paths::root(), {}});
        return true;
    } catch (const SolvaneError &error) {
        warn(messageLines({QStringLiteral("The Job Could Not Be Sent."), QString(), error.description(), QString(),
                           QStringLiteral("The job archive stays in ") + messagePath(archivePath)}));
        return false;
    }
}

} // namespace

void Set_Job_Paths(ScriptRecord &job, JobKind kind)
{
    const QString stem = jobFileStem(JobBaseName(job), kind);
    // The record always stays in CurrentFolder; only the two PDFs follow NasFolder in NAS mode.
    const QString pdfFolder = job.NasModeFlag ? job.NasFolder : job.CurrentFolder;
    job.CsvFile = joinPath(job.CurrentFolder, stem + QStringLiteral(".Csv"));
    job.PdfFile = joinPath(pdfFolder, stem + QStringLiteral(".Pdf"));
    job.FullPdfFile = joinPath(pdfFolder, stem + QStringLiteral("_L.Pdf"));
    // Named after the record and PDFs so the sketch takes the same base name; it may throw before
    // anything else is written.
    nameJobSketch(job, kind);
    // The rigid full PDF always has its instructions page, with the sketch
    // when there is one; the soft one has it only for a sketch.
    if (kind == JobKind::Soft && !File_Exists(job.JobImageFile))
        job.JobImageFile.clear();
}

QString jobArchivePath(const ScriptRecord &job, JobKind kind, ArchiveDestination destination)
{
    const QString base = JobBaseName(job);
    // Laboratory archives ignore kind and priority: the Jobs folder plus the bare base name and
    // ".Zip".
    if (destination == ArchiveDestination::Laboratory)
        return Paths::jobsFolder() + base + QStringLiteral(".Zip");
    // The archive folder is a prefix that ends in its separator; without one
    // the archive would land wherever the program happened to start.
    const QString folder = job.ArchiveFolder.isEmpty() ? Paths::defaultArchiveFolder() : job.ArchiveFolder;
    // With ArchiveFolder "Arch/", PriorityReturn set and stem "R_X", the result is
    // "Arch/R_X_Priority.Zip". Without the trailing separator the name would run into the folder's
    // name.
    return folder + jobFileStem(base, kind)
           + (job.PriorityReturn ? QStringLiteral("_Priority.Zip") : QStringLiteral(".Zip"));
}

QStringList jobArchiveMembers(const ScriptRecord &job)
{
    const QString *order[] = {&job.PdfFile,      &job.FullPdfFile,     &job.JobImageFile,    &job.CsvFile,
                              &job.LeftScanFile, &job.LeftLcfFile,     &job.LeftGraphicFile, &job.RightScanFile,
                              &job.RightLcfFile, &job.RightGraphicFile};
    QStringList members;
    QSet<QString> seen;
    // The array fixes the members' order inside the archive.
    for (const QString *path : order) {
        if (!isPresent(*path))
            continue;
        // Files are compared by canonical path, so a file reached by two spellings or through a
        // link is packed once, under the first path in the order.
        const QString identity = canonicalFile(*path);
        if (seen.contains(identity))
            continue;
        seen.insert(identity);
        members << *path;
    }
    return members;
}

void forgetUnsentModels(ScriptRecord &job)
{
    for (QString *model : {&job.LeftLcfFile, &job.RightLcfFile})
        if (!isPresent(*model) || QFileInfo(*model).size() < kSmallestPackedModel)
            *model = kNone;
}

QStringList Pack_Job_Archive(ScriptRecord &job, const QString &archivePath, EarlyArchiveParts *early)
{
    const QFileInfo target(archivePath);
    // exists() follows links and is false for a dangling one, so isSymLink is tested too, which
    // refuses to write through any link at the target.
    if (target.exists() || target.isSymLink())
        throw SolvaneError(kArchiveExists, messagePath(archivePath) + QStringLiteral(" already exists"));

    // Runs before the member list is built, so a dropped model is neither packed nor, later,
    // deleted, since deletion only touches archived files.
    forgetUnsentModels(job);
    // Kept so a failure can put the status line back as it was.
    const QString statusBefore = lastStatus();
    Set_Status(QStringLiteral("Packaging Job..."));
    // With early, the stale parts were removed when packJobFilesAhead made it, before its own
    // files started in the Jobs folder.
    if (!early)
        removeStaleParts(job);

    const QStringList members = jobArchiveMembers(job);
    ArchiveWork work;
    work.status = Set_Status;
    work.early = early;
    try {
        writeJobArchive(archivePath, members, QStringLiteral("Job: ") + job.JobNumber, work);
    } catch (...) {
        // The error tells what stopped it; a member's progress left on the
        // status line would say the packing is still going on.
        Set_Status(statusBefore);
        // Any exception, not only SolvaneError, is passed on once the status is restored.
        throw;
    }
    return members;
}

void packJobFilesAhead(std::unique_ptr<EarlyArchiveParts> &early, const ScriptRecord &job)
{
    if (!early) {
        removeStaleParts(job);
        // The Jobs folder may not exist yet; the early parts are written there.
        QDir().mkpath(Paths::jobsFolder());
        early = std::make_unique<EarlyArchiveParts>(Paths::jobsFolder());
    }
    QStringList files;
    // Only foot files are sent ahead, because the PDFs, record and sketch are still being made at
    // this point.
    for (const QString *path : {&job.LeftScanFile, &job.LeftLcfFile, &job.LeftGraphicFile, &job.RightScanFile,
                                &job.RightLcfFile, &job.RightGraphicFile})
        if (isPresent(*path))
            files << *path;
    early->add(files);
}

SendOutcome Send_Job_Archive(ScriptRecord &job, const QString &archivePath)
{
    const QString title = QStringLiteral("Send Data");
    // Any answer other than Yes, including closing the box, counts as a decline.
    if (UI().message(QStringLiteral("Do You Want to Send the Data to VORMAK Now?"), title, Prompter::Icon::None,
                     Prompter::Buttons::YesNo)
        != Prompter::Answer::Yes)
        return SendOutcome::Declined;

    const QString selfFinding = helperProgramFile(kSelfFindingSender);
    // On this path the delete question is not asked, so DeleteWorkingFilesFlag keeps whatever an
    // earlier job of the run left.
    if (!selfFinding.isEmpty())
        return startSender(selfFinding, {}, archivePath) ? SendOutcome::Started : SendOutcome::NotStarted;

    const bool started =
        startSender(helperProgramPath(kArchiveSender), {QDir::toNativeSeparators(archivePath)}, archivePath);
    // Asked even when the start failed; the answer stays on the record for later jobs.
    const Prompter::Answer answer =
        UI().message(messageLines({QStringLiteral("Do You Want to Delete the Working Files"),
                                   QStringLiteral("After they have been Sent?")}),
                     title, Prompter::Icon::None, Prompter::Buttons::YesNo);
    job.DeleteWorkingFilesFlag = answer == Prompter::Answer::Yes;
    return started ? SendOutcome::Started : SendOutcome::NotStarted;
}

QStringList Delete_Working_Files(const ScriptRecord &job, const QStringList &archived)
{
    if (!job.DeleteWorkingFilesFlag)
        return {};

    QSet<QString> inArchive;
    // Identities are taken now, while the archived files still exist, so a path that no longer
    // exists matches nothing.
    for (const QString &path : archived)
        inArchive.insert(canonicalFile(path));
    // If the work folder cannot be resolved, it stays empty and no file counts as lying in it.
    const QString workFolder = QFileInfo(job.CurrentFolder).canonicalFilePath();
    const QString nasFolder = job.NasFolder.isEmpty() ? QString() : QFileInfo(job.NasFolder).canonicalFilePath();

    struct WorkingFile
    {
        const QString *path;
        bool document;
    };
    // The sketch is absent from this list, so it is never deleted.
    const WorkingFile order[] = {
        {&job.PdfFile, true},        {&job.FullPdfFile, true},   {&job.CsvFile, false},
        {&job.LeftScanFile, false},  {&job.LeftLcfFile, false},  {&job.LeftGraphicFile, false},
        {&job.RightScanFile, false}, {&job.RightLcfFile, false}, {&job.RightGraphicFile, false}};

    QStringList deleted;
    QStringList kept;
    for (const WorkingFile &file : order) {
        const QString &path = *file.path;
        if (!isPresent(path) || !inArchive.contains(canonicalFile(path)))
            continue;
        const QString folder = canonicalFolderOf(path);
        // The PDFs may lie in NasFolder; every other file must lie in the work folder. A record
        // found in NasFolder is therefore kept.
        const bool ours = (!workFolder.isEmpty() && folder == workFolder)
                          || (file.document && !nasFolder.isEmpty() && folder == nasFolder);
        if (!ours)
            continue;
        // Failures are collected so they are reported in one warning after every file has been
        // tried.
        if (QFile::remove(path))
            deleted << path;
        else
            kept << messagePath(path);
    }
    if (!kept.isEmpty())
        warn(messageLines(QStringList{QStringLiteral("These Working Files Could Not Be Deleted:"), QString()} + kept));
    return deleted;
}

void clearFootPaths(ScriptRecord &job)
{
    for (QString *path : {&job.LeftScanFile, &job.RightScanFile, &job.LeftLcfFile, &job.RightLcfFile,
                          &job.LeftGraphicFile, &job.RightGraphicFile})
        *path = kNone;
}

void requireJobCounterFromConfig(const ScriptRecord &job)
{
    // Set only when the counter came from the config file; otherwise the throw below stops the
    // command first.
    if (job.JobCounterFromConfig)
        return;
    const QString path = messagePath(mainConfigPath());
    throw SolvaneError(
        ErrorNumber::FileNotFound,
        messageLines({QStringLiteral("The job counter could not be read from ") + path
                          + QStringLiteral(", so this job has no number of its own: it is not "
                                           "submitted or saved."),
                      QString(), QStringLiteral("Mend that file, then start a new job (Files > New).")}));
}

void Advance_Job_Counter(ScriptRecord &job, const QString &archivePath)
{
    // Kept so a failed write can restore the number the file still holds.
    const JobCounterValue counter = job.JobCounter;
    ++job.JobCounter;
    try {
        // The file is written with the number already raised, so the next job starts above this
        // one.
        writeMainConfig(job);
    } catch (const SolvaneError &error) {
        // The job was not sent, so its number stays unspent, as the file
        // still says.
        job.JobCounter = counter;
        throw SolvaneError(error.number(), messageLines({QStringLiteral("The Job Counter Could Not Be Saved."),
                                                         QString(), error.description(), QString(),
                                                         QStringLiteral("Nothing was sent. The job archive stays in ")
                                                             + messagePath(archivePath)}));
    }
    // The counter now matches the file just written.
    job.JobCounterFromConfig = true;
}
