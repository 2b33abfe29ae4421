#pragma once

#include "diskfile.h"

#include <cerrno>

// The disk as a crash leaves it: the first `stopAfter` steps are done, and
// from then on every step does nothing and fails, as if the program had
// been killed there (what it tries afterwards never reaches the disk). A
// negative `stopAfter` never stops, to count the steps of a whole run.
// Flushes are counted but not made: they change nothing a test can read
// back, and a test stops a run at each of hundreds of places.
class StoppingDisk : public disk::Disk
{
public:
    explicit StoppingDisk(long stopAfter = -1)
        : m_stopAfter(stopAfter),
          m_previous(disk::installDisk(this))
    {}
    ~StoppingDisk() override { disk::installDisk(m_previous); }
    StoppingDisk(const StoppingDisk &) = delete;
    StoppingDisk &operator=(const StoppingDisk &) = delete;

    // A file system without hard links.
    bool refuseLinks = false;
    // The steps asked for so far, done or not.
    long steps = 0;
    bool stopped() const { return m_stopAfter >= 0 && steps > m_stopAfter; }

    int create(const disk::Path &path, disk::OpenFile &file) override
    {
        return step([&] { return disk::Disk::create(path, file); });
    }
    int open(const disk::Path &path, disk::OpenFile &file) override
    {
        return step([&] { return disk::Disk::open(path, file); });
    }
    int write(const disk::OpenFile &file, std::uint64_t offset, const char *data, std::size_t size) override
    {
        return step([&] { return disk::Disk::write(file, offset, data, size); });
    }
    int sync(const disk::OpenFile &) override
    {
        return step([] { return 0; });
    }
    int close(disk::OpenFile &file) override
    {
        disk::Disk::close(file); // a handle is never left open
        return step([] { return 0; });
    }
    int syncFolder(const disk::Path &) override
    {
        return step([] { return 0; });
    }
    int rename(const disk::Path &from, const disk::Path &to) override
    {
        return step([&] { return disk::Disk::rename(from, to); });
    }
    int link(const disk::Path &from, const disk::Path &to) override
    {
        return step([&] { return refuseLinks ? EPERM : disk::Disk::link(from, to); });
    }
    int remove(const disk::Path &path) override
    {
        return step([&] { return disk::Disk::remove(path); });
    }

private:
    template <typename Do>
    int step(Do &&doIt)
    {
        ++steps;
        return stopped() ? EIO : doIt();
    }

    long m_stopAfter;
    disk::Disk *m_previous;
};
