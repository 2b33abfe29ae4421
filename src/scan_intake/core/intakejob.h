#pragma once

#include <QString>

struct IntakeClient;
struct ScriptRecord;

// What the intake windows write into the job while the user works.

// "Get Next Job": the counter one up and the job number made from it, in
// memory only; "Solvane.Cfg" is written when a script is prepared.
void nextIntakeJob(ScriptRecord &job);

// The gender box's double click: "Male" becomes "Female", anything else
// "Male"; the template and foot lengths are looked up again for the sizes
// the job holds (FootSizeL and FootSizeR, not the window's size boxes).
void toggleIntakeGender(ScriptRecord &job);

// A client's job begins with an intake window's first scan or prepare for
// that client: unless the job in hand belongs to `client` already (a second
// scan, a second prepare), it ends, whatever left it (a finished job, a
// window closed, a record opened for reprocessing, another client), and a
// new job starts as the shell's New_Script leaves it, in the clinic of the
// user box. What the window has already written into the job stays:
// `gender`, the gender box's text, and the counter ("Get Next Job" moves it
// in memory only; a new job skipping archived numbers moves it further).
// The style, density, covers, options, met dome, met pad and PFA a new job
// keeps for the soft window are cleared, and with them the models (a new
// job keeps those too) and the feet marked scanned: the prescription window
// gives a new client its own. The job then belongs to `client`, and the
// open windows that show the job show the new client's. True when a new job
// was started.
bool startIntakeClientJob(ScriptRecord &job, const IntakeClient &client, const QString &gender);
