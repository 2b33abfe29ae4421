#pragma once

#include "jobcommands.h"
#include "side.h"

#include <QString>

#include <functional>
#include <memory>

// The job buttons of the soft prescription window, installed by
// installSoftJobCommands() (commands/softjobcommands.cpp) when the
// program's parts are joined: the job commands both prescription windows
// share, on this window, and its two buttons whose work is the job output's.
// Each runs inside the window's command handler, so an exception it throws
// is shown as "Error: ..." and the program goes on.
struct SoftJobCommands
{
    // Command2 "Submit Job to Laboratory", Command3 "Save Job Locally",
    // Command4 "Next Job" (hidden), Command8 "Save Script", Command9 "Open Script".
    std::shared_ptr<JobCommands> shared;
    std::function<void()> writeJsonFile; // Command7 "Write JSON File"
    std::function<void()> printOptionTable; // Command20 "Print"

    explicit operator bool() const { return shared && writeJsonFile && printOptionTable; }
};

// Each hook below raises missingHook when it is used before it was installed.
const SoftJobCommands &softJobCommands();
void setSoftJobCommands(SoftJobCommands commands);

// Reads a scan chosen for the left (0) or right (1) foot as the foot views'
// scan load reads it, throwing the reader's reason when the file is no scan;
// an STL scan also goes into that foot's view (the views' own "Load STL").
using SoftScanReader = std::function<void(Side side, const QString &scanPath)>;
const SoftScanReader &softScanReader();
void setSoftScanReader(SoftScanReader reader);
