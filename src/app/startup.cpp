#include "startup.h"

#include "instancelock.h"
#include "jobnames.h"
#include "mainconfig.h"
#include "messagetext.h"
#include "numbers.h"
#include "paths.h"
#include "prompter.h"
#include "savefile.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "sizechart.h"
#include "textfile.h"

#include <QDir>
#include <QFileInfo>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A settings file the installation provides, whatever the case of its name:
// they are copied in by hand on Windows, where "CAST.CFG" is "Cast.Cfg".
QString settingsFilePath(const QString &name)
{
    return resolvePathNocase(Paths::root(), name);
}

// The lines of an optional settings file; empty when it is missing. A file
// that exists but cannot be read is a failure of its own.
std::optional<QStringList> readSettingsFile(const QString &name)
{
    const QString path = settingsFilePath(name);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    return textfile::readLines(path);
}

bool folderExists(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

void showWarning(const QString &text)
{
    UI().message(text, StartupText::kTitle, Prompter::Icon::Warning, Prompter::Buttons::Ok);
}

QString pathText(const std::filesystem::path &path)
{
    return QString::fromStdU16String(path.u16string());
}

} // namespace

QString StartupText::userFolderMissing(const QString &folder)
{
    return messageLines({QStringLiteral("The User Data Directory "), QString(), messagePath(folder), QString(),
                         QStringLiteral("Was Not Found.")});
}

QString StartupText::noDataRoot()
{
    return messageLines({QStringLiteral("The Default Data Directory Does Not Exist"),
                         QStringLiteral("Please Contact Brennick Orthotics")});
}

QString StartupText::folderCannotBeHeld(const QString &folder, const QString &reason)
{
    return messageLines({QStringLiteral("The SOLVANE Application Cannot Start"), QString(),
                         QStringLiteral("The working folder ") + messagePath(folder)
                             + QStringLiteral(" cannot be held for this copy of the program alone: ") + reason});
}

QString StartupText::commitUnsettled(const disk::UnsettledCommit &commit)
{
    if (commit.unreadable)
        return messageLines(
            {QStringLiteral("A save of several files was stopped, and its journal cannot be read whole:"), QString(),
             messagePath(pathText(commit.journal)), QString(),
             QStringLiteral("The files it names are left as they are.")});
    return messageLines({QStringLiteral("A save of several files was stopped, and it could not be finished or undone:"),
                         QString(),
                         QString::fromStdString(commit.action) + u' ' + messagePath(pathText(commit.path))
                             + QStringLiteral(": ") + diskErrorText(commit.error),
                         QString(), QStringLiteral("It is tried again at the next start.")});
}

QString startupCommandLine(const QStringList &arguments)
{
    return arguments.mid(1).join(u' ');
}

StartupSwitches parseStartupSwitches(const QString &commandLine)
{
    StartupSwitches switches;
    switches.keepWorkingFiles = commandLine == QLatin1String("-d");
    switches.nasMode = commandLine == QLatin1String("-n");
    return switches;
}

void Read_Network(ScriptRecord &job)
{
    job.ArchiveFolder = Paths::defaultArchiveFolder();
    const auto lines = readSettingsFile(QStringLiteral("FSmenu.Cfg"));
    // Lines 1 to 3 belong to another program; only line 4 is ours.
    if (lines && lines->size() >= 4 && !lines->at(3).isEmpty())
        job.ArchiveFolder = fromSettingsFolder(lines->at(3));
}

QString readNasFolder(const ScriptRecord &job)
{
    const auto lines = readSettingsFile(QStringLiteral("NAS.Cfg"));
    // An empty NAS line would put the job's PDFs at the top of the disk.
    if (lines && !lines->isEmpty() && !lines->first().isEmpty())
        return fromSettingsFolder(lines->first());
    return job.DataFolder;
}

void resetSizesToDefault(ScriptRecord &job)
{
    Set_Default_Sizes(job);
    const QStringList sizes = sizeListTexts(job);
    job.FootSizeL = sizes.value(0);
    job.FootSizeR = sizes.value(0);
    job.TemplateLengthL = Get_Template_Length(job, num::leadingNumber(job.FootSizeL));
    job.TemplateLengthR = Get_Template_Length(job, num::leadingNumber(job.FootSizeR));
    job.FootLengthL = footLengthFor(job.TemplateLengthL);
    job.FootLengthR = footLengthFor(job.TemplateLengthR);
}

QString folderListPath(const QString &folder)
{
    return QDir::cleanPath(folder);
}

QStringList foldersWrittenTo(const ScriptRecord &job)
{
    QStringList folders{Paths::root(),     Paths::jobsFolder(), Paths::defaultArchiveFolder(),
                        job.ArchiveFolder, job.NasFolder,       Paths::dataRoot()};
    // The clinics' folders, and the client folders the scanners' pick-ups make in them.
    const QDir::Filters subfolders = QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden;
    for (const QFileInfo &clinic : QDir(Paths::dataRoot()).entryInfoList(subfolders)) {
        folders << clinic.filePath();
        for (const QFileInfo &client : QDir(clinic.filePath()).entryInfoList(subfolders))
            folders << client.filePath();
    }
    // And wherever else a command was making temporaries when it was stopped.
    for (const std::filesystem::path &folder : disk::notedFolders(diskPath(Paths::root())))
        folders << pathText(folder);
    QStringList distinct;
    for (const QString &folder : std::as_const(folders)) {
        const QString clean = QDir::cleanPath(folder);
        if (!folder.isEmpty() && !distinct.contains(clean))
            distinct << clean;
    }
    return distinct;
}

StartupResult runStartup(ScriptRecord &job, const QString &commandLine, InstanceLock &lock)
{
    StartupResult result;

    // A missing working folder cannot hold a lock; the data folder check
    // below tells the user what is wrong with it. Any other folder that
    // cannot be held would let a second copy work beside this one.
    switch (lock.acquire()) {
    case InstanceLock::State::HeldByAnother:
        UI().message(StartupText::kAlreadyRunning, StartupText::kTitle, Prompter::Icon::Information,
                     Prompter::Buttons::Ok);
        result.outcome = StartupOutcome::AlreadyRunning;
        return result;
    case InstanceLock::State::Refused:
        UI().message(StartupText::folderCannotBeHeld(lock.folder(), lock.failureReason()), StartupText::kTitle,
                     Prompter::Icon::Critical, Prompter::Buttons::Ok);
        result.outcome = StartupOutcome::FolderCannotBeHeld;
        return result;
    case InstanceLock::State::Acquired:
    case InstanceLock::State::Unavailable: break;
    }
    job.LeftScanFileName = QStringLiteral("None");
    job.RightScanFileName = QStringLiteral("None");
    // Kept only when the configuration file is too short to supply them.
    job.ScannerId = QStringLiteral("0000");
    job.OperatorCode = QStringLiteral("Test");
    job.JobCounterText.clear();
    job.JobCounter = 0;

    const StartupSwitches switches = parseStartupSwitches(commandLine);
    job.DeleteWorkingFilesFlag = !switches.keepWorkingFiles;

    runCommand([&] { Read_Network(job); });

    job.DataFolder = Paths::dataFolderPrefix();
    job.CurrentFoot.clear();
    job.GraphicSelection.clear();

    // A file that cannot be read or made is reported, and start-up goes on
    // with the defaults above (no job numbered from them is saved or sent).
    runCommand([&] {
        result.configFound =
            takeMainConfig(job, {QStringLiteral("A0000"), /*takesUsers=*/true}) == MainConfigSource::Read;
    });

    if (!job.CurrentUser.isEmpty())
        job.DataFolder += job.CurrentUser + u'/';

    job.NasModeFlag = switches.nasMode;
    job.NasFolder.clear();
    if (switches.nasMode)
        runCommand([&] { job.NasFolder = readNasFolder(job); });

    // Holding the lock, no other copy can be writing in this working folder:
    // a temporary of ours found now was left by a write that was killed (one
    // of them may hold a whole job under a name no one sees). A commit of
    // several files stopped between two names is first made whole, all old
    // or all new, as its journal says: until then its older files are
    // temporaries no cleanup may take.
    const std::filesystem::path workingFolder = diskPath(Paths::root());
    if (lock.isHeld()) {
        for (const disk::UnsettledCommit &commit : disk::settleInterruptedCommits(workingFolder))
            showWarning(StartupText::commitUnsettled(commit));
        for (const QString &folder : foldersWrittenTo(job))
            removeOwnTemporaries(folder);
        disk::dropFolderNote(workingFolder);
    }
    disk::setWorkingFolder(workingFolder);
    // A job killed after its archive was made and before the counter was
    // written left its number taken: the next job passes over it.
    skipArchivedJobNumbers(job);

    job.PdfFile = QStringLiteral("None");
    job.LeftScanFile = QStringLiteral("None");
    job.RightScanFile = QStringLiteral("None");
    job.LeftGraphicFile = QStringLiteral("None");
    job.RightGraphicFile = QStringLiteral("None");
    job.StlScanFlagL = job.StlScanFlagR = false;
    job.ObjScanFlagL = job.ObjScanFlagR = false;
    job.PreparedCsvFlag = false;

    resetSizesToDefault(job);

    job.CastModeFlag = !settingsFilePath(QStringLiteral("Cast.Cfg")).isEmpty();

    if (!folderExists(job.DataFolder)) {
        showWarning(StartupText::userFolderMissing(Paths::dataFolderPrefix() + job.CurrentUser));
        if (!folderExists(Paths::dataRoot())) {
            showWarning(StartupText::noDataRoot());
            result.outcome = StartupOutcome::NoDataRoot;
            return result;
        }
        job.DataFolder = Paths::dataRoot();
    }

    job.CurrentFolder = folderListPath(job.DataFolder);
    return result;
}

// By default the C library hands the freed top of the heap back to the kernel
// at once, and the next frame takes it back one page fault at a time, which
// on a virtual machine costs more than drawing. Keeping up to this much free
// memory stops that churn.
//
// Setting it also stops the library from raising, as large blocks are freed,
// the size from which it maps a block of its own instead of taking it from
// the heap: left at its start of 128 KB, every photo's pixels, document page
// and archive buffer would be mapped afresh and faulted in page by page at
// each use (a small job's save took twice as long). So that size is set where
// the library's own raising would stop, 32 MB on a 64-bit system.
void keepFreedHeapMemory()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, int(4 * 1024 * 1024 * sizeof(long)));
#endif
}
