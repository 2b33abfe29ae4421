#include "scannersettings.h"

#include "errors.h"
#include "messagetext.h"
#include "paths.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "textfile.h"

#include <QFileInfo>

namespace {

// A path a user may have put in quotes, as a command line needs it when it
// holds blanks; the program is started without a command line, so the
// quotes would only be part of the name.
QString unquoted(const QString &value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.size() >= 2 && trimmed.startsWith(u'"') && trimmed.endsWith(u'"'))
        return trimmed.mid(1, trimmed.size() - 2);
    return value;
}

QString withFinalSeparator(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + u'/';
}

QString ruruDataFolder(const ScriptRecord &job)
{
    return job.CurrentFolder + u'/';
}

// The LSR scanner leaves both feet in the clinic the user box shows at the
// scan, where the pick-up names them for the client, as the Ruru-Zirorur
// scanner does: its own folder (line 2) would put the job outside every
// clinic. A job without a clinic folder scans where the file says.
QString lsrDataFolder(const ScriptRecord &job, const ScannerSettings &settings)
{
    return job.DataFolder.isEmpty() ? settings.dataFolder : withFinalSeparator(job.DataFolder);
}

// The Pellmar scans go to the clinic the user box shows at the scan, which
// may be another than when the window opened.
QString pellmarDestFolder(const ScriptRecord &job)
{
    QString folder = job.DataFolder;
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        folder.chop(1);
    return folder;
}

} // namespace

ScannerConfigDefaults scannerConfigDefaults(IntakeScanner scanner)
{
    switch (scanner) {
    case IntakeScanner::Lsr:
        return {QStringLiteral("MiniScanner.Cfg"), QStringLiteral("C:\\LSR 3D Foot Scan\\Bin\\LSR_3D_Foot_Scan.exe"),
                QStringLiteral("C:\\3DEriruvu\\Data\\LSR_Scanner\\")};
    case IntakeScanner::Pellmar:
        return {QStringLiteral("Pellmar.Cfg"),
                QStringLiteral("C:\\KOVA_Datastore\\PellmarBrennickScannerControlPopUp.V0.99b.exe"),
                QStringLiteral("C:\\KOVA_Datastore\\DataDrop\\")};
    case IntakeScanner::General:
    case IntakeScanner::RuruZirorur: break;
    }
    return {QStringLiteral("MiniScanner.Cfg"), QStringLiteral("C:\\Scansoft\\Bin\\Scansoft.exe"),
            QStringLiteral("C:\\3DEriruvu\\Data\\")};
}

ScannerSettings loadScannerSettings(IntakeScanner scanner, ScriptRecord &job)
{
    const ScannerConfigDefaults defaults = scannerConfigDefaults(scanner);
    QString program = defaults.program;
    QString dataFolder = defaults.dataFolder;

    const QString found = resolvePathNocase(Paths::root(), defaults.fileName);
    if (!found.isEmpty() && QFileInfo(found).isFile()) {
        try {
            const QStringList lines = textfile::readLines(found);
            // What the file lacks (a line, or a value on it) keeps its default.
            if (!lines.isEmpty() && !lines[0].trimmed().isEmpty())
                program = unquoted(lines[0]);
            if (lines.size() >= 2 && !lines[1].trimmed().isEmpty())
                dataFolder = unquoted(lines[1]);
        } catch (const std::exception &) {
            // An unreadable file is left alone; the defaults serve meanwhile.
        }
    } else if (found.isEmpty()) {
        // A working folder that cannot take the file still lets the window
        // open with its defaults; the status line says why nothing was kept.
        try {
            textfile::writeLines(Paths::file(defaults.fileName), {program, dataFolder});
        } catch (const SolvaneError &error) {
            Set_Status(errorMessage(error.description()));
        }
    }

    ScannerSettings settings;
    settings.scanner = scanner;
    settings.program = fromWindowsPath(program);
    settings.dataFolder = fromWindowsPath(dataFolder);
    if (scanner == IntakeScanner::Pellmar)
        settings.dataFolder = withFinalSeparator(settings.dataFolder);
    putScannerSettings(settings, job);
    return settings;
}

void putScannerSettings(const ScannerSettings &settings, ScriptRecord &job)
{
    job.ScannerProgram = settings.program;
    switch (settings.scanner) {
    case IntakeScanner::RuruZirorur: job.ScannerDataFolder = ruruDataFolder(job); break;
    case IntakeScanner::Lsr: job.ScannerDataFolder = lsrDataFolder(job, settings); break;
    case IntakeScanner::General:
    case IntakeScanner::Pellmar: job.ScannerDataFolder = settings.dataFolder; break;
    }
    if (settings.scanner == IntakeScanner::Pellmar)
        job.ScanDestFolder = pellmarDestFolder(job);
}
