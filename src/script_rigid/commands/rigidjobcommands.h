#pragma once

#include "jobcommandsequence.h"

#include <functional>

// The rigid kind of the shared job commands: the rigid record, the rigid
// pages and "R_" names, the rigid order confirmation and the rigid companion
// shell. "Open Script" keeps the work folder and a file that is not a rigid
// record stops after its message; "Save Job Locally" takes the PDF path back
// from its box once the order is confirmed.
JobCommandKind rigidJobCommandKind();

// Puts the job commands of `kind` behind the rigid prescription window's
// job buttons. `endProgram` ends the program once the shell has the job
// (tests count the call instead). The application calls it once at
// start-up, with the defaults.
void installRigidJobCommands(JobCommandKind kind = rigidJobCommandKind(), std::function<void()> endProgram = {});
