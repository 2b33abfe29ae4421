/*
 * Keeps the soft window's job commands and scan reader in two file-local program hooks: each
 * setter moves its value into its hook, and each getter returns a reference to what the hook
 * stores.
 */
#include "softhooks.h"

#include "programhooks.h"

namespace {

ProgramHook<SoftJobCommands> jobCommands(QStringLiteral("the soft job commands"));
ProgramHook<SoftScanReader> scanReader(QStringLiteral("the soft window's scan reader"));

} // namespace

const SoftScanReader &softScanReader()
{
    return scanReader.get();
}

void setSoftScanReader(SoftScanReader reader)
{
    scanReader.install(std::move(reader));
}

const SoftJobCommands &softJobCommands()
{
    return jobCommands.get();
}

void setSoftJobCommands(SoftJobCommands commands)
{
    jobCommands.install(std::move(commands));
}
