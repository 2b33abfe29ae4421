/*
 * Works out how many threads are worth starting: the machine's hardware thread count, lowered by
 * the process's CPU affinity and by a cgroup CPU quota wherever either is known. usableCores reads
 * the quota once through cgroupQuotaCores, which tries cgroup v2's cpu.max and then both v1
 * folders, parsing the text with quotaCores. It asks for the affinity on every call. The helpers
 * trim and parse strictly, so "max", -1 or stray text mean no limit rather than a wrong one.
 */
#include "usablecores.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace cores {

namespace {

// Strips spaces, tabs and line ends from both ends, so " 100000\n" gives "100000"; an empty or
// all-blank text gives an empty view.
std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

// A whole positive number, nothing else.
std::optional<std::int64_t> positive(std::string_view text)
{
    text = trimmed(text);
    std::int64_t value = 0;
    // from_chars must use up the whole trimmed text: "max" fails to parse, "12x" leaves text over,
    // and "-1" parses but is not positive, so each gives nullopt.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0)
        return std::nullopt;
    return value;
}

std::optional<std::string> fileText(const char *path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The container's quota, where the process's cgroup sets one: v2 first, then
// the two places v1 mounts its controller.
std::optional<unsigned> cgroupQuotaCores()
{
    // A readable cpu.max decides alone, even when it sets no limit, so the v1 files are not read
    // on a v2 system.
    if (const std::optional<std::string> cpuMax = fileText("/sys/fs/cgroup/cpu.max"))
        return quotaCores(*cpuMax);
    for (const char *folder : {"/sys/fs/cgroup/cpu/", "/sys/fs/cgroup/cpu,cpuacct/"}) {
        const std::optional<std::string> quota = fileText((std::string(folder) + "cpu.cfs_quota_us").c_str());
        const std::optional<std::string> period = fileText((std::string(folder) + "cpu.cfs_period_us").c_str());
        // Both v1 files must be readable; otherwise the next folder is tried.
        if (quota && period)
            return quotaCores(*quota, *period);
    }
    return std::nullopt;
}

unsigned affinityCores()
{
#ifdef __linux__
    // A set large enough for any machine's cores.
    constexpr int kCpus = 8192;
    // The set is allocated because a fixed cpu_set_t holds only CPU_SETSIZE cores; if allocation
    // or sched_getaffinity fails, the count stays 0.
    cpu_set_t *set = CPU_ALLOC(kCpus);
    if (set) {
        const std::size_t size = CPU_ALLOC_SIZE(kCpus);
        CPU_ZERO_S(size, set);
        const int count = sched_getaffinity(0, size, set) == 0 ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (count > 0)
            return static_cast<unsigned>(count);
    }
#endif
    return 0; // not known: the machine's count stands
}

} // namespace

std::optional<unsigned> quotaCores(std::string_view cpuMax)
{
    cpuMax = trimmed(cpuMax);
    const std::size_t blank = cpuMax.find(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    return quotaCores(cpuMax.substr(0, blank), cpuMax.substr(blank + 1));
}

std::optional<unsigned> quotaCores(std::string_view quota, std::string_view period)
{
    const std::optional<std::int64_t> time = positive(quota), every = positive(period);
    if (!time || !every)
        return std::nullopt;
    // Rounds up: a quota of 150000 every 100000 gives 1 + 1 = 2, and 200000 every 100000 gives
    // exactly 2.
    const std::int64_t whole = *time / *every + (*time % *every != 0 ? 1 : 0);
    // The clamp keeps a huge quota within unsigned range.
    return static_cast<unsigned>(std::clamp<std::int64_t>(whole, 1, 1 << 20));
}

unsigned usableCores()
{
    // A function-local static, so the files are read once, on the first call.
    static const std::optional<unsigned> quota = cgroupQuotaCores();
    // hardware_concurrency returns 0 when unknown, hence the floor of 1.
    unsigned count = std::max(1u, std::thread::hardware_concurrency());
    if (const unsigned affinity = affinityCores())
        count = std::min(count, affinity);
    if (quota)
        count = std::min(count, *quota);
    return std::max(1u, count);
}

} // namespace cores
