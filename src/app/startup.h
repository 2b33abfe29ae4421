#pragma once

#include <QString>
#include <QStringList>

#include "diskfile.h" // UnsettledCommit
#include "mainconfig.h" // userListNames

struct ScriptRecord;
class InstanceLock;

// The start-up of the program without its window: it reads the command line
// and the configuration files of the working folder into the job state, and
// tells the main window what to show. Messages go through the prompter.

namespace StartupText {
inline const QString kTitle = QStringLiteral("Solvane");
inline const QString kAlreadyRunning = QStringLiteral("The SOLVANE Application is Already Running");
// The missing user folder message, around the folder's path.
QString userFolderMissing(const QString &folder);
QString noDataRoot();
// The working folder that no lock can be held on, and the system's reason.
QString folderCannotBeHeld(const QString &folder, const QString &reason);
inline const QString kReady = QStringLiteral("Ready");
// A commit of several files a crash stopped that the start could not settle.
QString commitUnsettled(const disk::UnsettledCommit &commit);
} // namespace StartupText

// Process-wide settings of the C library, made once before the first window:
// the software OpenGL driver frees and takes back megabytes of small blocks at
// every frame of a large scan, and a job's photos, pages and archive buffers
// are large blocks taken and freed many times; the heap keeps and serves them
// rather than handing them back to the kernel each time. Benchmarks of the
// program's windows call it too.
void keepFreedHeapMemory();

// The switches are compared with the whole command line, so "-d -n" is
// neither of them.
struct StartupSwitches
{
    bool keepWorkingFiles = false; // "-d"
    bool nasMode = false; // "-n"
};

// The command line after the program name, its arguments joined with blanks.
QString startupCommandLine(const QStringList &arguments);
StartupSwitches parseStartupSwitches(const QString &commandLine);

// "FSmenu.Cfg" line 4 into ArchiveFolder, the folder as this machine has it
// (fromSettingsFolder); the default archive folder when the file or its
// line 4 is missing or empty.
void Read_Network(ScriptRecord &job);

// "NAS.Cfg" line 1, the folder as this machine has it (fromSettingsFolder);
// DataFolder when the file or its line 1 is missing or empty.
QString readNasFolder(const ScriptRecord &job);

// The size chart restored to the built-in one, with the first size of each
// list taken as the foot size and its lengths.
void resetSizesToDefault(ScriptRecord &job);

// A folder as the folder list reports its path: without a trailing separator.
QString folderListPath(const QString &folder);

// The folders the program writes its files into, where a write killed with
// the program may have left a temporary of ours: the working folder, Jobs,
// the default and the configured archive folders, the NAS folder, Data, the
// clinics' folders and the client folders in them, and every other folder
// noted in the working folder while a command made temporaries there.
QStringList foldersWrittenTo(const ScriptRecord &job);

enum class StartupOutcome {
    Ready, // the main window shows the job workspace
    AlreadyRunning, // another copy holds the working folder: this one ends
    FolderCannotBeHeld, // no lock can be held on the working folder: the program ends
    NoDataRoot, // the data folder of the working folder is missing: the program ends
};

struct StartupResult
{
    StartupOutcome outcome = StartupOutcome::Ready;
    // The main configuration file existed: the user list and "Tools" are enabled.
    bool configFound = false;
};

// Runs the start-up steps on the job state in their fixed order, up to (not
// including) what only the window can do: filling the user list, pointing the
// folder list at DataFolder and showing "Ready". CurrentFolder is set as the
// folder list will report it.
StartupResult runStartup(ScriptRecord &job, const QString &commandLine, InstanceLock &lock);
