#pragma once

#include "intakevariants.h"
#include "jobnames.h"
#include "simplerecords.h"

#include <QString>

#include <array>
#include <functional>

struct ScriptRecord;

// The last button of each scan intake window ("Save Script", "Prepare
// Script", "Prepare Rigid Script"): the window's fields into the job, the
// job's record, "Solvane.Cfg", and the hand-over to the prescription window
// that opens next. The six buttons are one procedure; their differences are
// each window's route in intakeVariants().

// What an intake window holds when the button is pressed, as typed.
struct IntakeFields
{
    IntakeBoxTexts boxes; // Text1 to Text7
    QString podiatrist; // Combo2
    QString clinic; // Combo3
    std::array<QString, 2> footSizes; // Combo1(0) left, Combo1(1) right
};

inline constexpr char kSpacesInScriptName[] = "Spaces Found in the Script File Name - Exit";

// The window's fields into the job: names, job number, measurements,
// podiatrist, clinic, the 1.5 mm thickness, sizes, template and foot
// lengths, scan date and time. The general window stores the measurements
// as numbers; the scanner windows as typed (a decimal comma made a point),
// and their simple writer converts them.
void takeIntakeFields(ScriptRecord &job, const IntakeFields &fields, bool measurementsAsNumbers);

// The record's path, from the route's folder and the job's file stem
// (names made safe for a file name).
QString prepareCsvPath(const ScriptRecord &job, const PrepareRoute &route);

// What the buttons need of the prescription windows, installed when the
// program's parts are joined. A hook left empty is raised as missingHook
// before anything is written.
struct PrepareHooks
{
    std::function<void(ScriptRecord &)> writeRigidRecord; // to job.CsvFile
    std::function<void()> openSoftWindow; // loads (reading a handed-over record) and shows
    std::function<void()> showSoftFootSizes; // FootSizeL/R in the open soft window's size lists
    std::function<void()> openRigidWindow;
};
void setPrepareHooks(PrepareHooks hooks);

enum class PrepareOutcome { Done, Refused };

// One press of the button on `job`: the window's fields taken
// (takeIntakeFields), the record written at prepareCsvPath,
// "Solvane.Cfg" written (the counter advanced only when that write
// succeeds), then the hand-over flags: PreparedCsvFlag and PreparedCsvFile
// for the prescription window, and EvaScriptFlag, which tells the drawing
// tools which window they serve. A blank in the path is refused with a
// message that says so (Refused; nothing written, the fields taken into the
// job stay). Throws SolvaneError, with nothing handed over, when the counter
// is at its largest (nothing changed), or when the record or "Solvane.Cfg"
// cannot be written (an older file stays whole).
PrepareOutcome prepareScript(ScriptRecord &job, const PrepareRoute &route, const IntakeFields &fields);

// The whole button on the program's job: prepareScript, then the main
// window's size lists, and the prescription window opened.
PrepareOutcome runPrepareScript(const PrepareRoute &route, const IntakeFields &fields);
