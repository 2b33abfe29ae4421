#pragma once

#include "jobcommands.h"

#include <memory>

// The job commands behind the rigid prescription window's job buttons
// (Command2 "Submit Job to Laboratory", Command3 "Save Job Locally",
// Command4 "Next Job", Command8 "Save Script", Command9 "Open Script"),
// installed by installRigidJobCommands() (commands/rigidjobcommands.cpp)
// when the program's parts are joined. Each runs inside the window's command
// handler, so an exception it throws is shown as "Error: ..." and the
// program goes on. Raises missingHook when used before it was installed.
JobCommands &rigidJobCommands();
void setRigidJobCommands(std::shared_ptr<JobCommands> commands);
