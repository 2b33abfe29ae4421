#pragma once

#include "pickupview.h"

#include <QString>
#include <QStringList>

struct ScriptRecord;

// Steps both scan pick-ups take.

// Copies a scanner's file to its name in the job, replacing an older copy
// only once the new one is whole and on the disk (written beside it,
// flushed, then renamed, and the folder flushed), so the scanner's file may
// be deleted after it. Returns
// false, copying nothing, when the source is the target itself: a folder
// named like the client makes the scanner's file its own copy. Raises
// SolvaneError when the source is missing or the copy fails.
bool copyScanFile(const QString &source, const QString &target);

// The path less its last four characters (".wrl") and the new extension.
QString withExtension(const QString &path, const QString &extension);

// The job's paths of one foot.
struct PickedFootPaths
{
    QString &scanFile;
    QString &selectedScanFile;
    QString &lcfFile;
    QString &graphicFile;
};
PickedFootPaths pickedFootPaths(ScriptRecord &job, Side side);

// Shows a picked-up scan in its view, the same for every scanner's pick-up:
// the main caption names it, the main status says "Loading Scan Data", the
// view loads it, names it, smooths it, shows itself and keeps the model as
// loaded for "Undo All". Only a scan the view took becomes the foot's scan
// and selected scan in the job: one the view refuses (the exception passes
// on) leaves the foot naming what the view still shows. Returns the view.
PickupView &showPickedScan(ScriptRecord &job, PickupViews &views, Side side, const QString &scanFile);

// A pick-up never puts a file over one of the other foot's, nor names one
// of them as this foot's: `targets` are the files it would write or name for
// `side`; the other foot's are those the job names for it (its scan,
// selected scan, model and picture) and `otherFootFiles` (what the scanner
// left for it). Where a target is one of them, the user is told which file
// and that the new scan is still at `newScan`, and false is returned:
// nothing may be written then, so both scans stay.
bool leavesOtherFootAlone(const ScriptRecord &job, Side side, const QStringList &targets, const QString &newScan,
                          const QStringList &otherFootFiles = {});

// The reason an exception gives, for a message.
QString failureReason(const std::exception &error);
