#include "pickupsteps.h"

#include "errors.h"
#include "paths.h"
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
    if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return false;

    // The scanner's own file is deleted next: the copy is on the disk itself,
    // whole and under its name, before that.
    copyWholeFile(source, target);
    return true;
}

QString withExtension(const QString &path, const QString &extension)
{
    return path.chopped(qMin<qsizetype>(4, path.size())) + extension;
}

PickedFootPaths pickedFootPaths(ScriptRecord &job, Side side)
{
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

QString failureReason(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const SolvaneError *>(&error))
        return own->description();
    return QString::fromUtf8(error.what());
}
