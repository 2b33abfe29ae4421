/*
 * Builds the command that starts one scan for each of three scanners (program, arguments, working
 * folder, the lines recorded in "Scanner.Bat" and the wait window's label), writes those lines,
 * and runs the program between two short pauses. The Ruru-Zirorur and LSR builders also set the
 * job's ScannerArguments, so that field is only current after the command is built. Each working
 * folder comes from workingFolderFor, which is tried in order: the fixed Windows folder if it
 * exists here, else the program's own folder, else empty.
 */
#include "scannercommand.h"

#include "paths.h"
#include "runandwait.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "textfile.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kTwelveZeros = QStringLiteral("000000000000");

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Where the batch file would "cd" to, as this machine has it; a folder that
// does not exist gives way to the program's own folder.
QString workingFolderFor(const QString &program, const QString &cdFolder)
{
    // The Ruru-Zirorur command passes an empty cdFolder, so it goes straight to the program's
    // folder.
    if (!cdFolder.isEmpty()) {
        const QString local = fromWindowsPath(cdFolder);
        if (QFileInfo(local).isDir())
            return local;
    }
    const QFileInfo programFile(program);
    // A relative program such as "Scansoft.exe" has no folder of its own, so the result is empty.
    if (!programFile.isAbsolute())
        return {};
    const QString own = programFile.absolutePath();
    return QFileInfo(own).isDir() ? own : QString();
}

QString cdLine(const QString &folder)
{
    return QStringLiteral("cd \"") + native(folder) + u'"';
}

} // namespace

QString scannerGenderCode(const QString &gender)
{
    return gender == QLatin1String("Male") ? QStringLiteral("0") : QStringLiteral("1");
}

ScannerCommand ruruScannerCommand(ScriptRecord &job)
{
    ScannerCommand command;
    command.program = job.ScannerProgram;
    const QString scanFile = job.ScannerDataFolder + job.ScanWrlName;
    command.arguments = {scanFile, QStringLiteral("-x")};
    command.workingFolder = workingFolderFor(command.program, QString());
    // The recorded text uses native separators, while the argument passed to the program keeps the
    // path as the job holds it.
    job.ScannerArguments = native(scanFile) + QStringLiteral(" -x");
    // No cd line is recorded here, unlike the LSR and Pellmar commands.
    command.batchLines = {native(command.program) + u' ' + job.ScannerArguments};
    command.waitingFor = QStringLiteral("the MiniScanner (") + job.ScanWrlName + u')';
    return command;
}

ScannerCommand lsrScannerCommand(ScriptRecord &job)
{
    static const QString cdFolder = QStringLiteral("C:\\LSR 3D Foot Scan\\Bin\\");
    ScannerCommand command;
    command.program = job.ScannerProgram;
    const QString code = scannerGenderCode(job.Gender);
    command.arguments = {QStringLiteral("-s"), job.ClientFirstName,  job.ClientSurname,    code,
                         kTwelveZeros,         QStringLiteral("-n"), job.ScannerDataFolder};
    command.workingFolder = workingFolderFor(command.program, cdFolder);
    job.ScannerArguments = job.ClientFirstName + u' ' + job.ClientSurname + u' ' + code + u' ' + kTwelveZeros
                           + QStringLiteral(" -n ") + native(job.ScannerDataFolder);
    // When neither folder exists, the run starts with an empty working folder but the batch file
    // still records the fixed folder, mapped for this machine.
    const QString recordedFolder = command.workingFolder.isEmpty() ? fromWindowsPath(cdFolder) : command.workingFolder;
    command.batchLines = {cdLine(recordedFolder),
                          native(command.program) + QStringLiteral(" -s ") + job.ScannerArguments};
    command.waitingFor = QStringLiteral("the LSR Scanner");
    return command;
}

ScannerCommand pellmarScannerCommand(const ScriptRecord &job)
{
    static const QString cdFolder = QStringLiteral("C:\\KOVA_Datastore\\");
    ScannerCommand command;
    command.program = job.ScannerProgram;
    command.workingFolder = workingFolderFor(command.program, cdFolder);
    const QString recordedFolder = command.workingFolder.isEmpty() ? fromWindowsPath(cdFolder) : command.workingFolder;
    command.batchLines = {cdLine(recordedFolder), native(command.program)};
    command.waitingFor = QStringLiteral("the Pellmar Scanner");
    return command;
}

void writeScannerBat(const ScannerCommand &command)
{
    textfile::writeLines(Paths::file(QStringLiteral("Scanner.Bat")), command.batchLines);
}

ScannerRunResult runScanner(const ScannerCommand &command)
{
    Wait_Milliseconds(500);
    RunOptions options;
    options.workingFolder = command.workingFolder;
    options.waitingFor = command.waitingFor;
    const RunResult result = Run_And_Wait(command.program, command.arguments, options);
    Wait_Milliseconds(500);
    ScannerRunResult out;
    // Only the stopped flag is passed on; the callers treat a stopped run as one that left
    // nothing.
    out.stopped = result.stopped;
    return out;
}
