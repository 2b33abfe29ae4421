/*
 * Lets the intake part supply the Pellmar window's measurements through a program hook. With no
 * source installed the job gets none, and cleared() gives every box "0.0".
 */
#include "pellmarmeasurements.h"

#include "programhooks.h"

#include <utility>

namespace {

ProgramHook<PellmarMeasurementsSource> installedSource(QStringLiteral("the Pellmar measurements"));

} // namespace

PellmarMeasurements PellmarMeasurements::cleared()
{
    const QString zero = QStringLiteral("0.0");
    return {{zero, zero}, {zero, zero}, {zero, zero}, {zero, zero}};
}

std::optional<PellmarMeasurements> pellmarMeasurements()
{
    if (!installedSource.installed())
        return std::nullopt;
    return installedSource.get()();
}

void setPellmarMeasurementsSource(PellmarMeasurementsSource source)
{
    installedSource.install(std::move(source));
}
