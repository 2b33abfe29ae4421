#include "softhooks.h"

#include "programhooks.h"

namespace {

ProgramHook<SoftJobCommands> jobCommands(QStringLiteral("the soft job commands"));
ProgramHook<SoftScanReader> scanReader(QStringLiteral("the soft window's scan reader"));

} // namespace

const SoftScanReader &Soft_Scan_Reader()
{
    return scanReader.get();
}

void Set_Soft_Scan_Reader(SoftScanReader reader)
{
    scanReader.install(std::move(reader));
}

const SoftJobCommands &Soft_Job_Commands()
{
    return jobCommands.get();
}

void Set_Soft_Job_Commands(SoftJobCommands commands)
{
    jobCommands.install(std::move(commands));
}
