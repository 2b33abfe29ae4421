#include "rigidhooks.h"

#include "programhooks.h"

namespace {

ProgramHook<std::shared_ptr<RigidJobCommands>> jobCommands(QStringLiteral("the rigid job commands"));

} // namespace

RigidJobCommands &Rigid_Job_Commands()
{
    return *jobCommands.get();
}

void Set_Rigid_Job_Commands(std::shared_ptr<RigidJobCommands> commands)
{
    jobCommands.install(std::move(commands));
}
