#include "rurupickup.h"

#include "errors.h"
#include "intakevariants.h"
#include "jobfoot.h"
#include "paths.h"
#include "pickupsteps.h"
#include "prompter.h"
#include "savefile.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "shellservices.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

[[noreturn]] void fail(const QString &what)
{
    throw SolvaneError(ErrorNumber::FileWrite, what);
}

// Moves a file the scanner left into the data folder. Within one disk a
// rename replaces the older file in one step; across disks the file is
// copied beside its target, flushed to the disk and renamed into place, and
// only then does the original go.
void moveUp(const QString &source, const QString &target)
{
    std::error_code ec;
    std::filesystem::rename(diskPath(source), diskPath(target), ec);
    if (!ec) {
        // Two names of one file: the rename leaves both, and the target
        // already is the file.
        if (QFileInfo::exists(source) && std::filesystem::equivalent(diskPath(source), diskPath(target), ec)
            && !QFile::remove(source))
            fail(QStringLiteral("Cannot delete ") + source);
        return;
    }

    const qint64 size = QFileInfo(source).size();
    copyScanFile(source, target);
    if (QFileInfo(target).size() != size)
        fail(QStringLiteral("The copy of ") + source + QStringLiteral(" is incomplete"));
    if (!QFile::remove(source))
        fail(QStringLiteral("Cannot delete ") + source);
}

} // namespace

QString ruruSubFolder(const QString &folderF, const QString &baseN)
{
    return folderF + baseN;
}

QList<RuruScanFile> ruruScanFiles(const QString &folderF, const QString &baseN)
{
    const QString sub = ruruSubFolder(folderF, baseN) + u'/';
    const QString photo = baseN + QStringLiteral("[VRML].Jpg");
    const QString calibrated = QStringLiteral("DPICalibrated-") + photo;
    return {
        {sub + baseN + QStringLiteral(".Wrl"), folderF + baseN + QStringLiteral(".Wrl"),
         QStringLiteral("Scan File Was Not Found")},
        {sub + photo, folderF + photo, QStringLiteral("Texture File Was Not Found")},
        {sub + calibrated, folderF + calibrated, QStringLiteral("DPI File Was Not Found")},
    };
}

QString ruruScanName(const QString &surname, const QString &firstName, Side side)
{
    const std::vector<IntakeVariant> &rows = intakeVariants();
    const auto ruru = std::find_if(rows.begin(), rows.end(),
                                   [](const IntakeVariant &row) { return row.scanner == IntakeScanner::RuruZirorur; });
    return ruru->naming.typedName(surname, firstName, side);
}

PickUpOutcome pickUpRuruScan(ScriptRecord &job, Side side, bool scannerStopped)
{
    Wait_Milliseconds(500);
    const QString folderF = job.ScannerDataFolder;
    const QString baseN = job.ScanBaseName;
    const QString sub = ruruSubFolder(folderF, baseN);
    const QString title = side == Side::Left ? QStringLiteral("Left") : QStringLiteral("Right");

    const QList<RuruScanFile> files = ruruScanFiles(folderF, baseN);
    const QString lcfTarget = folderF + baseN + QStringLiteral(".Lcf");
    QStringList found;
    QStringList targets{lcfTarget};
    for (const RuruScanFile &file : files) {
        // The scanner is a Windows program: its names may come in any case.
        const QString path = scannerStopped ? QString() : resolvePathNocase(sub, Get_File_Name(file.source));
        found << (QFileInfo(path).isFile() ? path : QString());
        targets << file.target;
    }
    // What the scanner left stays in its folder when it would replace the
    // other foot's files.
    const bool anythingLeft =
        std::any_of(found.cbegin(), found.cend(), [](const QString &path) { return !path.isEmpty(); });
    if (anythingLeft && !leavesOtherFootAlone(job, side, targets, sub))
        return PickUpOutcome::Refused;

    bool scanFound = false;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const RuruScanFile &file = files[i];
        if (found[i].isEmpty()) {
            UI().message(file.missingMessage, title, Prompter::Icon::Information);
            continue;
        }
        moveUp(found[i], file.target);
        if (i == 0)
            scanFound = true;
    }

    // Never more than the one empty folder: what else the scanner left stays.
    if (!QDir().rmdir(sub))
        fail(QStringLiteral("Cannot remove the scanner's folder ") + sub
             + (QFileInfo(sub).isDir() ? QStringLiteral(" (it is not empty)") : QStringLiteral(" (it is missing)")));

    if (ShellServices *shell = shellServices())
        shell->refreshFileLists();
    if (!scanFound)
        return PickUpOutcome::ScanMissing;

    const JobFoot foot = jobFoot(job, side);
    QString &lcf = foot.lcfFile;
    QString &graphic = foot.graphicFile;
    // A scan the view refuses leaves the foot as it was: the job must not
    // name this scan's model and picture beside the scan the view still shows.
    const QString lcfBefore = lcf;
    const QString graphicBefore = graphic;
    const bool brennickBefore = job.BrennickFlag;
    lcf = lcfTarget;
    graphic = folderF + baseN + QStringLiteral("[VRML].Jpg");
    foot.scanFileName = baseN + QStringLiteral(".Wrl");
    job.BrennickFlag = true;

    ShellServices *shell = shellServices();
    const bool loaded = shell && shell->loadFoot(side);
    if (!loaded) {
        lcf = lcfBefore;
        graphic = graphicBefore;
        job.BrennickFlag = brennickBefore;
    }
    return loaded ? PickUpOutcome::Loaded : PickUpOutcome::LoadFailed;
}
