/*
 * Keeps the rigid job commands in a named program hook: setRigidJobCommands installs them and
 * rigidJobCommands hands out the installed object.
 */
#include "rigidhooks.h"

#include "programhooks.h"

namespace {

ProgramHook<std::shared_ptr<JobCommands>> jobCommands(QStringLiteral("the rigid job commands"));

} // namespace

JobCommands &rigidJobCommands()
{
    return *jobCommands.get();
}

void setRigidJobCommands(std::shared_ptr<JobCommands> commands)
{
    jobCommands.install(std::move(commands));
}
