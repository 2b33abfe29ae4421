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

PellmarMeasurements pellmarMeasurements()
{
    if (installedSource.installed()) {
        if (std::optional<PellmarMeasurements> boxes = installedSource.get()())
            return *std::move(boxes);
    }
    return PellmarMeasurements::cleared();
}

void setPellmarMeasurementsSource(PellmarMeasurementsSource source)
{
    installedSource.install(std::move(source));
}
