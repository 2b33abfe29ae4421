#pragma once
// Runs the test's process on one of the CPUs it may use, as "taskset -c N"
// would start it, until the object goes: the CPU set it had is then put
// back. Linux only; pinned() is false where the set cannot be changed.

#include <sched.h>

class OneCpu
{
public:
    OneCpu()
    {
        if (sched_getaffinity(0, sizeof m_before, &m_before) != 0)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu)
            if (CPU_ISSET(cpu, &m_before)) {
                CPU_SET(cpu, &one); // the last one allowed: rarely the first core
                break;
            }
        m_pinned = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneCpu()
    {
        if (m_pinned)
            sched_setaffinity(0, sizeof m_before, &m_before);
    }
    OneCpu(const OneCpu &) = delete;
    OneCpu &operator=(const OneCpu &) = delete;

    bool pinned() const { return m_pinned; }
    // How many CPUs the process could run on before.
    int before() const { return CPU_COUNT(&m_before); }

private:
    cpu_set_t m_before;
    bool m_pinned = false;
};
