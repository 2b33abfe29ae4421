#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>

// The eight measurements the Pellmar rigid intake window holds, each as
// typed, index 0 the left foot and 1 the right. The rigid defaults copy them
// into the job, so the rigid form reads them without ever creating that
// window (creating it would run its load, which resets parts of the job).
struct PellmarMeasurements
{
    std::array<QString, 2> ForefootVarus; // Text4
    std::array<QString, 2> ForefootValgus; // Text5
    std::array<QString, 2> VarusLength; // Text6, heel to 1st MPJ
    std::array<QString, 2> HeelDotLength; // Text7

    // "0.0" in every box, as the window's own load leaves them.
    static PellmarMeasurements cleared();
};

// The boxes' texts while the intake window is loaded and the job is its
// client's; none otherwise (another client's values never reach the job),
// or while no source is installed.
std::optional<PellmarMeasurements> pellmarMeasurements();

// The intake part installs its source when the program's parts are joined.
// The source answers nothing while its window is not loaded or holds
// another client than the job's; an empty function removes it.
using PellmarMeasurementsSource = std::function<std::optional<PellmarMeasurements>()>;
void setPellmarMeasurementsSource(PellmarMeasurementsSource source);
