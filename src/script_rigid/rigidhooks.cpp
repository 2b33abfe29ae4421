#include "rigidhooks.h"

#include "programhooks.h"

namespace {

ProgramHook<std::shared_ptr<JobCommands>> jobCommands(QStringLiteral("the rigid job commands"));

} // namespace

JobCommands &Rigid_Job_Commands()
{
    return *jobCommands.get();
}

void Set_Rigid_Job_Commands(std::shared_ptr<JobCommands> commands)
{
    jobCommands.install(std::move(commands));
}
