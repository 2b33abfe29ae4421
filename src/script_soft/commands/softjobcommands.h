#pragma once

#include "jobcommandsequence.h"

#include <functional>

// The soft kind of the shared job commands: the soft record, its order
// confirmation and the soft companion viewer. "Open Script" makes the
// record's folder the work folder.
JobCommandKind softJobCommandKind();

// Puts the job commands of `kind` behind the soft prescription window's job
// buttons, with the JSON record and the option table print. `endProgram`
// ends the program once the viewer has the job (tests count the call
// instead). The application calls it once at start-up, with the defaults.
void installSoftJobCommands(JobCommandKind kind = softJobCommandKind(), std::function<void()> endProgram = {});
