/*
 * Shared steps of the scanner pick-ups: copying a scanner's file into the job, deriving sibling
 * file names, showing a picked scan in its foot view, guarding the other foot's files, and turning
 * an exception into message text.
 */
#include "pickupsteps.h"

#include "errors.h"
#include "messagetext.h"
#include "paths.h"
#include "prompter.h"
#include "savefile.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "shellservices.h"

#include <QDir>
#include <QFileInfo>

bool copyScanFile(const QString &source, const QString &target)
{
    const QFileInfo from(source);
    if (!from.exists() || from.isDir())
        throw SolvaneError(ErrorNumber::FileNotFound, QStringLiteral("The file ") + QDir::toNativeSeparators(source)
                                                          + QStringLiteral(" was not found"));
    const QFileInfo to(target);
    // Comparing canonical paths catches the same file reached through another path; the target
    // must exist because canonicalFilePath is empty for a missing file.
    if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return false;

    // The scanner's own file is deleted next: the copy is on the disk itself,
    // whole and under its name, before that.
    copyWholeFile(source, target);
    return true;
}

QString withExtension(const QString &path, const QString &extension)
{
    // For example, "Smith L.wrl" becomes "Smith L.Jpg"; a path of fewer than four characters is
    // dropped whole, leaving only the extension.
    return path.chopped(qMin<qsizetype>(4, path.size())) + extension;
}

PickedFootPaths pickedFootPaths(ScriptRecord &job, Side side)
{
    // Each field refers to the job's own string, so writing through the result changes the job.
    if (side == Side::Left)
        return {job.LeftScanFile, job.LeftSelectedScanFile, job.LeftLcfFile, job.LeftGraphicFile};
    return {job.RightScanFile, job.RightSelectedScanFile, job.RightLcfFile, job.RightGraphicFile};
}

PickupView &showPickedScan(ScriptRecord &job, PickupViews &views, Side side, const QString &scanFile)
{
    if (ShellServices *shell = shellServices())
        shell->showScanFileCaption(scanFile);
    Set_Status(QStringLiteral("Loading Scan Data"));

    PickupView &view = views.footView(side);
    view.loadModelFile(scanFile);
    PickedFootPaths paths = pickedFootPaths(job, side);
    paths.scanFile = scanFile;
    paths.selectedScanFile = scanFile;
    view.setCaption(paths.scanFile);
    view.smooth();
    view.showNormal();
    view.writeInitialSnapshot();
    return view;
}

bool leavesOtherFootAlone(const ScriptRecord &job, Side side, const QStringList &targets, const QString &newScan,
                          const QStringList &otherFootFiles)
{
    const Side other = side.other();
    QStringList theirs = otherFootFiles;
    // The other foot's four job paths are added to the caller's list, so each target is checked
    // against both.
    if (other == Side::Left)
        theirs << job.LeftScanFile << job.LeftSelectedScanFile << job.LeftLcfFile << job.LeftGraphicFile;
    else
        theirs << job.RightScanFile << job.RightSelectedScanFile << job.RightLcfFile << job.RightGraphicFile;
    for (const QString &target : targets) {
        for (const QString &file : std::as_const(theirs)) {
            // Entries that isAbsentPath rejects are skipped, so they never block a pick-up.
            if (isAbsentPath(file) || !isSameFile(target, file))
                continue;
            const QString sideName = side.name();
            UI().message(
                messageLines({QStringLiteral("The ") + sideName
                                  + QStringLiteral(" Foot's Scan Would Replace a File of the ") + other.name()
                                  + QStringLiteral(" Foot:"),
                              messagePath(file), QString(),
                              QStringLiteral("Nothing was Replaced. The New Scan is Still at:"), messagePath(newScan)}),
                sideName, Prompter::Icon::Warning);
            // The first clash ends the check with one warning; later targets are not looked at.
            return false;
        }
    }
    return true;
}

QString failureReason(const std::exception &error)
{
    // SolvaneError supplies its own description; any other exception falls back to what(), read as
    // UTF-8.
    if (const auto *own = dynamic_cast<const SolvaneError *>(&error))
        return own->description();
    return QString::fromUtf8(error.what());
}
