#pragma once

#include "recordlines.h"
#include "side.h"

#include <QString>
#include <QStringList>

// What other windows ask of the main window. The main window implements it
// and installs itself at start-up; tests install a fake. Kept here so that
// subsystem libraries need not link the main window.
class ShellServices
{
public:
    virtual ~ShellServices() = default;

    virtual void New_Script() = 0;
    // Brings every open window that shows the job to the values a new job on
    // `road` gave it (NewJobFormResets); New_Script does so for its own.
    virtual void showNewJob(NewJobRoad road) = 0;
    virtual bool Load_Left_Foot() = 0;
    virtual bool Load_Right_Foot() = 0;
    // The one of the two for `side`.
    bool loadFoot(Side side) { return side == Side::Left ? Load_Left_Foot() : Load_Right_Foot(); }

    // Refills the main window's size lists from the chart (first entries selected).
    virtual void Load_Sizes1() = 0;
    // Puts texts into the main window's size lists (a record was read).
    virtual void setSizeListTexts(const QString &left, const QString &right) = 0;
    // What the main window's size list of a foot shows (0 left, 1 right).
    virtual QString sizeListText(Side side) const = 0;
    // Selects in a size list (0 left, 1 right) its first entry whose size is
    // at least `size`, as a pick does, so the job's FootSizeL or FootSizeR
    // follows. False, with nothing changed, when no entry is that large.
    virtual bool selectSizeAtLeast(Side side, double size) = 0;
    // Re-reads CurrentFolder into the scan file lists.
    virtual void refreshFileLists() = 0;
    // Points the folder view and both scan lists (with their usual pattern)
    // at a folder, read afresh, which becomes CurrentFolder.
    virtual void showFolder(const QString &folder) = 0;
    // Shows a user in the main window's user list, as a pick there would;
    // a name the list does not hold (or a hidden list) changes nothing.
    virtual void showUser(const QString &user) = 0;
    // Puts the main window out of the way while the scanner software runs.
    virtual void minimizeMainWindow() = 0;
    // The caption names the scan in hand: "Scan File: " and its path.
    virtual void showScanFileCaption(const QString &scanFile) = 0;
};

// The position of the first entry whose size (its leading number) is at
// least `size`; -1 when there is none.
int firstSizeAtLeast(const QStringList &entries, double size);

// Null until the main window (or a test) installs one.
ShellServices *shellServices();
void setShell(ShellServices *shell);

// Implemented by the windows that show the job (the prescription windows):
// a new job brings them to its values. What the new job gave a value of its
// own (newJobRenews) they show as the job now holds it, a box with the
// buttons that qualify it; what it kept they keep as they show it.
class NewJobFormResets
{
public:
    virtual ~NewJobFormResets() = default;
    virtual void resetForNewJob(NewJobRoad road) = 0;
};
