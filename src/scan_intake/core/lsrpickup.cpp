/*
 * Works out where the LSR scanner leaves each foot's scan and photo and what the client-named
 * copies are called, then runs the scan and picks up its result. scanFeet puts the client's names
 * into the job, makes the data folder and runs the scanner. Process_LSR_Scan then turns any
 * exception from pickUp into a message and false. pickUp refuses copies that would clash with the
 * other foot, copies the files, points the job at the data folder and loads both feet into their
 * views. The scanner's originals are removed only after that.
 */
#include "lsrpickup.h"

#include "errors.h"
#include "messagetext.h"
#include "paths.h"
#include "pickupsteps.h"
#include "prompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "texprepare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Trailing slashes of either kind are dropped, so "D:/LSR//" gives "D:/LSR". A path of one
// character, such as "/", is kept whole.
QString withoutFinalSeparator(QString folder)
{
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
}

const QString kErrorTitle = QStringLiteral("Error");

} // namespace

LsrPickupFiles lsrPickupFiles(const QString &dataFolder, const QString &surname, const QString &firstName,
                              const ScanNaming &naming)
{
    LsrPickupFiles files;
    files.folder = withoutFinalSeparator(dataFolder);
    // This is the scanner's prefix for its own file names, taken from the data folder's path. Each
    // foot's sources are this prefix plus "_" and the side letter.
    const QString scanner = Get_Path(dataFolder);
    for (const Side side : bothSides) {
        LsrFootFiles &foot = files.feet[side.index()];
        const QString own = scanner + u'_' + side.letter();
        foot.scanSource = joinPath(files.folder, own + QStringLiteral(".wrl"));
        foot.textureSource = joinPath(files.folder, own + QStringLiteral("[VRML].jpg"));
        foot.textureName = naming.fileName(surname, firstName, side, QStringLiteral("[VRML].jpg"));
        foot.scanCopy = joinPath(files.folder, naming.fileName(surname, firstName, side, QStringLiteral(".wrl")));
        foot.textureCopy = joinPath(files.folder, foot.textureName);
    }
    return files;
}

void makeLsrDataFolder(const QString &dataFolder)
{
    const QString folder = withoutFinalSeparator(dataFolder);
    // The isDir test comes first, so an existing folder is left alone. mkpath also makes any
    // missing parent folders.
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        throw SolvaneError(ErrorNumber::FileWrite,
                           QStringLiteral("Cannot create the folder ") + QDir::toNativeSeparators(folder));
}

LsrPickup::LsrPickup(ScriptRecord &job, PickupViews &views, PickupWindow &window, ScanNaming naming)
    : m_job(job),
      m_views(views),
      m_window(window),
      m_naming(std::move(naming))
{}

bool LsrPickup::scanFeet(const QString &firstName, const QString &surname, const ScannerRun &runScanner)
{
    m_job.ClientFirstName = firstName;
    m_job.ClientSurname = surname;
    const QString left = m_naming.typedName(surname, firstName, Side::Left);
    m_window.showScanNames(left, m_naming.typedName(surname, firstName, Side::Right));
    // The left foot's typed name stands for the whole job: it is used as the base name, and with
    // ".Wrl" added as the job's scan file name.
    m_job.ScanBaseName = left;
    m_job.ScanWrlName = left + QStringLiteral(".Wrl");
    // Only making the folder and running the scanner are guarded here. Pick-up failures are caught
    // in Process_LSR_Scan and show a different message.
    try {
        makeLsrDataFolder(m_job.ScannerDataFolder);
        m_window.ShowStatus(QStringLiteral("Please Wait While the Scanner Starts..."));
        runScanner();
    } catch (const std::exception &error) {
        Set_Status(errorMessage(failureReason(error)));
        UI().message(QStringLiteral("LSR Scanner Application Error"), kErrorTitle, Prompter::Icon::Critical);
        return false;
    }
    m_window.ShowStatus(QStringLiteral("Processing..."));
    return Process_LSR_Scan();
}

bool LsrPickup::Process_LSR_Scan()
{
    try {
        return pickUp();
    } catch (const std::exception &error) {
        Set_Status(errorMessage(failureReason(error)));
        UI().message(QStringLiteral("LSR Scanner Post-Processing Error"), kErrorTitle, Prompter::Icon::Critical);
        return false;
    }
}

bool LsrPickup::pickUp()
{
    Wait_Milliseconds(500);
    const LsrPickupFiles files =
        lsrPickupFiles(m_job.ScannerDataFolder, m_job.ClientSurname, m_job.ClientFirstName, m_naming);
    // Neither foot's copies go over the other foot's files, those the job
    // names or those the scanner left for it.
    for (const Side side : bothSides) {
        const LsrFootFiles &own = files[side];
        const LsrFootFiles &other = files[side.other()];
        // A clash for either foot returns false before anything is copied. The scanner's files
        // then stay untouched for another try.
        if (!leavesOtherFootAlone(m_job, side,
                                  {own.scanCopy, own.textureCopy, withExtension(own.scanCopy, QStringLiteral(".Lcf"))},
                                  own.scanSource, {other.scanSource, other.textureSource}))
            return false;
    }

    // A file that is its own copy stays: it is the only one there is.
    QStringList scannerFiles;
    for (const Side side : bothSides) {
        // Only sources that copyScanFile reports as copied are queued for removal. The header's
        // rule is that a file that is its own copy stays.
        if (copyScanFile(files[side].scanSource, files[side].scanCopy))
            scannerFiles << files[side].scanSource;
        if (copyScanFile(files[side].textureSource, files[side].textureCopy))
            scannerFiles << files[side].textureSource;
    }

    // CurrentFolder is set before the textures are prepared and the scans are shown, so both see
    // the data folder as the job's folder.
    m_job.CurrentFolder = files.folder;
    for (const Side side : bothSides)
        TexPrepare(files[side].scanCopy, files[side].textureName);
    // Each foot names its new files once its view shows the scan.
    for (const Side side : bothSides) {
        showPickedScan(m_job, m_views, side, files[side].scanCopy);
        PickedFootPaths paths = pickedFootPaths(m_job, side);
        paths.graphicFile = files[side].textureCopy;
        paths.lcfFile = withExtension(paths.scanFile, QStringLiteral(".Lcf"));
    }

    // Failed removals are only collected, not thrown. Both feet are already loaded, so the pick-up
    // still counts as done and only a warning follows.
    QStringList undeleted;
    for (const QString &file : std::as_const(scannerFiles))
        if (!QFile::remove(file))
            undeleted << file;
    m_window.takeFocus();
    m_window.ShowStatus(QStringLiteral("Ready"));
    // Left behind, they would be taken for the next client's scans.
    if (!undeleted.isEmpty())
        UI().message(QStringLiteral("The scanner's files could not be deleted:\r\n")
                         + QDir::toNativeSeparators(undeleted.join(QStringLiteral("\r\n"))),
                     QStringLiteral("Warning"), Prompter::Icon::Warning);
    return true;
}
