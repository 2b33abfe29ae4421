#pragma once
// How many threads a task that spreads over the cores should start: the
// cores this process may run on, not the machine's. Under a CPU affinity
// ("taskset -c 2") or a container's CPU quota, threads beyond those only
// take turns on the same cores and make the work slower than one thread.
// Plain C++, so the mesh core and the picture work share it without Qt.

#include <optional>
#include <string_view>

namespace cores {

// The cores the process may use now: those of its CPU affinity, fewer where
// a CPU quota (cgroup v2 "cpu.max", v1 "cpu.cfs_quota_us" over
// "cpu.cfs_period_us") allows less time, and never more than the machine
// has. At least 1. The affinity is asked for on every call (a process may
// be moved to other cores while it runs); the quota is read once.
unsigned usableCores();

// The cores a quota's text allows, rounded up (1.5 cores of time make 2
// threads worth starting); nullopt where it sets no limit ("max", -1) or is
// not a quota. `cpuMax` is cgroup v2's "cpu.max" ("<quota> <period>");
// `quota` and `period` are v1's two files.
std::optional<unsigned> quotaCores(std::string_view cpuMax);
std::optional<unsigned> quotaCores(std::string_view quota, std::string_view period);

} // namespace cores
