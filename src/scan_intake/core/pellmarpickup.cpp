/*
 * Runs one foot's Pellmar scan and takes in the file the scanner leaves. scanFoot records the drop
 * file's state, runs the scanner through the caller's ScannerRun, and hands that state to
 * Process_Pellmar_Scan, which turns any exception into a message. pickUp checks that the drop file
 * changed, then copies it into ScanDestFolder under the client's name. It shows the copy in the
 * foot's view and writes the model and sole image beside it. Each side's scanned flag in the
 * ScriptRecord is set only when the whole pick-up returned true, and is cleared by resetFlags.
 */
#include "pellmarpickup.h"

#include "errors.h"
#include "messagetext.h"
#include "paths.h"
#include "pickupsteps.h"
#include "prompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

const QString kDropFileName = QStringLiteral("BrennickSingleRepeatOutput.wrl");

size_t contentsHash(const QString &path)
{
    QFile file(path);
    // An empty or unreadable file hashes to 0, the same as the DropFileState default, so changes
    // to such a file show only through its size or time.
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return 0;
    // The file is mapped so it can be hashed without copying it; when mapping fails, the bytes are
    // read whole instead.
    if (const uchar *bytes = file.map(0, file.size()))
        return qHash(QByteArrayView(bytes, file.size()));
    return qHash(file.readAll());
}

bool &flagOf(ScriptRecord &job, Side side)
{
    return side == Side::Left ? job.ScannedFlagL : job.ScannedFlagR;
}

} // namespace

QString pellmarDropFile(const QString &dropFolder)
{
    return joinPath(dropFolder, kDropFileName);
}

DropFileState dropFileState(const QString &path)
{
    DropFileState state;
    const QFileInfo info(path);
    // A directory at the path counts as no drop file, leaving size, time and hash at their
    // defaults.
    state.exists = info.exists() && info.isFile();
    if (!state.exists)
        return state;
    state.size = info.size();
    state.modified = info.lastModified();
    state.contents = contentsHash(path);
    return state;
}

bool isNewDropFile(const DropFileState &before, const DropFileState &now)
{
    // A file that has vanished is never new; one that was absent before and exists now always is.
    if (!now.exists)
        return false;
    return !before.exists || before.size != now.size || before.modified != now.modified
           || before.contents != now.contents;
}

bool alreadyScanned(const ScriptRecord &job, Side side)
{
    return side == Side::Left ? job.ScannedFlagL : job.ScannedFlagR;
}

void markScanned(ScriptRecord &job, Side side)
{
    flagOf(job, side) = true;
}

void resetFlags(ScriptRecord &job)
{
    job.ScannedFlagL = false;
    job.ScannedFlagR = false;
}

PellmarPickup::PellmarPickup(ScriptRecord &job, PickupViews &views, PickupWindow &window, ScanNaming naming)
    : m_job(job),
      m_views(views),
      m_window(window),
      m_naming(std::move(naming))
{}

bool PellmarPickup::scanFoot(Side side, const QString &firstName, const QString &surname, const ScannerRun &runScanner)
{
    const QString sideName = side.name();
    if (alreadyScanned(m_job, side)) {
        UI().message(sideName + QStringLiteral(" Foot Has Already Been Scanned"), sideName,
                     Prompter::Icon::Information);
        return false;
    }
    m_job.ClientFirstName = firstName;
    m_job.ClientSurname = surname;
    // Both name boxes are filled from the same typed names, whichever side is being scanned.
    m_window.showScanNames(m_naming.typedName(surname, firstName, Side::Left),
                           m_naming.typedName(surname, firstName, Side::Right));

    // Taken before the scanner runs, so a run that rewrites nothing leaves this equal to the state
    // pickUp reads afterwards.
    const DropFileState before = dropFileState(pellmarDropFile(m_job.ScannerDataFolder));
    try {
        m_window.ShowStatus(QStringLiteral("Please Wait While the Scanner Starts..."));
        runScanner();
    } catch (const std::exception &error) {
        UI().message(errorMessage(failureReason(error)), QStringLiteral("Error"), Prompter::Icon::Critical);
        return false;
    }
    m_window.ShowStatus(QStringLiteral("Processing..."));
    // The flag below stays clear on any refusal or failure, so the same side can be scanned again.
    if (!Process_Pellmar_Scan(side, before))
        return false;
    markScanned(m_job, side);
    return true;
}

bool PellmarPickup::Process_Pellmar_Scan(Side side, const DropFileState &before)
{
    try {
        return pickUp(side, before);
    } catch (const std::exception &error) {
        UI().message(errorMessage(failureReason(error)), QStringLiteral("Error"), Prompter::Icon::Critical);
        return false;
    }
}

bool PellmarPickup::pickUp(Side side, const DropFileState &before)
{
    Wait_Milliseconds(500);
    const QString folder = m_job.ScanDestFolder;
    // The destination folder is created along with any missing parents; a failure throws before
    // anything is copied.
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        throw SolvaneError(ErrorNumber::FileWrite,
                           QStringLiteral("Cannot create the folder ") + QDir::toNativeSeparators(folder));

    const QString dropFile = pellmarDropFile(m_job.ScannerDataFolder);
    const DropFileState now = dropFileState(dropFile);
    if (!now.exists)
        throw SolvaneError(ErrorNumber::FileNotFound, QStringLiteral("The Pellmar scanner left no scan: ")
                                                          + QDir::toNativeSeparators(dropFile)
                                                          + QStringLiteral(" was not found"));
    if (!isNewDropFile(before, now)) {
        UI().message(QStringLiteral("No New Scan Was Received from the Pellmar Scanner"), side.name(),
                     Prompter::Icon::Warning);
        return false;
    }

    // The copy's name ends in .wrl, so withExtension below can swap its last four characters for
    // .Lcf and .Jpg.
    const QString copy =
        joinPath(folder, m_naming.fileName(m_job.ClientSurname, m_job.ClientFirstName, side, QStringLiteral(".wrl")));
    // The copy, and the model and image that will be derived from it, are checked against the
    // other foot's files before anything is written.
    if (!leavesOtherFootAlone(
            m_job, side,
            {copy, withExtension(copy, QStringLiteral(".Lcf")), withExtension(copy, QStringLiteral(".Jpg"))}, dropFile))
        return false;
    copyScanFile(dropFile, copy);
    m_job.CurrentFolder = folder;

    PickupView &view = showPickedScan(m_job, m_views, side, copy);
    // PickedFootPaths holds references into the job, so the assignments below set this side's Lcf
    // and graphic names in the ScriptRecord itself.
    PickedFootPaths paths = pickedFootPaths(m_job, side);
    paths.graphicFile = withExtension(copy, QStringLiteral(".Jpg"));
    Wait_Milliseconds(500);
    paths.lcfFile = withExtension(copy, QStringLiteral(".Lcf"));
    // Saved before the view turns to the sole, which brightens the colours.
    view.saveModel(paths.lcfFile);
    view.ViewBottom();
    view.saveCapture(paths.graphicFile);

    // Reached only once the model and capture are saved; an exception from the view goes to
    // Process_Pellmar_Scan's handler, and the status then stays at "Processing...".
    m_window.takeFocus();
    m_window.ShowStatus(QStringLiteral("Ready"));
    return true;
}
