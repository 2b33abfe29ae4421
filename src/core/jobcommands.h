#pragma once

#include "side.h"

#include <QString>

#include <array>

struct ScriptRecord;

// The scan position sign buttons of both feet: "E" (external) and "I"
// (internal), left [0] and right [1]. The soft prescription page prints the
// chosen letter after the position.
struct ScanPositionSigns
{
    std::array<bool, 2> external{};
    std::array<bool, 2> internal{};
};

// What a prescription window offers the job commands both windows share:
// typed methods over its own boxes and grid, so that the commands never
// reach into its widgets. The soft and the rigid window each implement it;
// tests use a fake. Every method may throw SolvaneError, which stops the
// command.
class JobCommandHost
{
public:
    virtual ~JobCommandHost() = default;

    // The foot size of the left (0) or right (1) foot as the user entered
    // it, any open editor committed first. The commands count a text
    // without a leading number (empty, "abc") as not set: the job itself may
    // hold "0" for it.
    virtual QString footSizeEntered(Side side) = 0;

    // Moves the window's fields into the job, committing any cell or box
    // still being edited.
    virtual void saveFields() = 0;

    // A client name given at a prompt, into its box.
    virtual void showClientFirstName(const QString &name) = 0;
    virtual void showClientSurname(const QString &name) = 0;
    // The job's PdfFile into the "PDF Output File" box, and what that box holds.
    virtual void showPdfPath() = 0;
    virtual QString pdfPathShown() const = 0;
    // The job's JobNumber into the "Job Number" box.
    virtual void showJobNumber() = 0;
    // The scan position signs the prescription page prints; a window
    // without them has none chosen.
    virtual ScanPositionSigns scanPositionSigns() const { return {}; }

    // Shows the record "Open Script" has just read into the job.
    virtual void showOpenedScript() = 0;

    // The window closes itself: its job is over.
    virtual void closeWindow() = 0;
};

// The job commands of both prescription windows, on the window's host and
// the job it shows: "Submit Job to Laboratory", "Save Job Locally", "Next
// Job", "Save Script" and "Open Script". Each runs inside the window's
// command handler, which shows an error it raises as "Error: ...". Each
// window's commands are installed when the program's parts are joined.
class JobCommands
{
public:
    virtual ~JobCommands() = default;
    virtual void submitJob(JobCommandHost &host, ScriptRecord &job) = 0;
    virtual void saveJobLocally(JobCommandHost &host, ScriptRecord &job) = 0;
    virtual void nextJob(JobCommandHost &host, ScriptRecord &job) = 0;
    virtual void saveScript(JobCommandHost &host, ScriptRecord &job) = 0;
    virtual void openScript(JobCommandHost &host, ScriptRecord &job) = 0;
};
