/*
 * Keeps one process-wide pool of worker threads that runJobs() hands numbered jobs to, beside the
 * read settings held in atomics for parallelism() and coreCount(). A run publishes its job under
 * m_mutex and bumps a generation so idle workers wake; the caller then runs job 0 and claims any
 * index no worker has taken yet, and every thread claims indices from m_next under the same lock.
 * Each finished job is counted in m_done, and the run waits for all of them before clearing the
 * job pointer and rethrowing the first failure recorded. m_turn makes runs from several threads
 * take turns.
 */
#include "parallel.h"

#include "usablecores.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <vector>

namespace mesh {

namespace {

std::atomic<unsigned> g_cores{0};
std::atomic<std::size_t> g_grainDivisor{1};
std::atomic<std::size_t> g_pieceBytes{0};

class WorkerPool
{
public:
    // The workers are started by a thread of their own, so that the first
    // read's caller starts on its jobs at once rather than after the last
    // worker is up (starting eight threads costs milliseconds on some
    // machines); each worker takes jobs from the moment it is up.
    WorkerPool()
        : m_starter([this] { startWorkers(); })
    {}
    ~WorkerPool()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_starter.join();
        for (std::thread &t : m_threads)
            t.join();
    }

    void run(unsigned jobs, const std::function<void(unsigned)> &job)
    {
        // Held for the whole run, so a second caller cannot replace m_job or reset the counters
        // while the first run's jobs are still being claimed.
        std::lock_guard turn(m_turn);
        {
            std::lock_guard lock(m_mutex);
            m_job = &job;
            m_jobs = jobs;
            // Index 0 is the caller's own, so workers start claiming at 1.
            m_next = 1;
            m_done = 0;
            m_failure = nullptr;
            // The new generation lets a worker that went back to waiting after the previous run
            // tell this run from that one.
            ++m_generation;
        }
        m_wake.notify_all();
        runOne(0);
        std::unique_lock lock(m_mutex);
        // The caller helps with jobs no worker has taken yet.
        while (m_next < m_jobs) {
            const unsigned index = m_next++;
            lock.unlock();
            runOne(index);
            lock.lock();
        }
        // Claimed is not finished: workers may still be running indices they took, so the caller
        // waits until every job has counted itself in m_done.
        m_finished.wait(lock, [&] { return m_done == m_jobs; });
        m_job = nullptr;
        if (m_failure)
            std::rethrow_exception(m_failure);
    }

private:
    void startWorkers()
    {
        // One fewer than the usable cores, since each run's caller does jobs too; the pool's size
        // follows cores::usableCores(), not a cores setting.
        const unsigned workers = cores::usableCores() - 1;
        for (unsigned i = 0; i < workers; ++i) {
            std::thread worker;
            try {
                worker = std::thread([this] { work(); });
            } catch (const std::system_error &) {
                return; // fewer workers: the callers take the jobs left
            }
            std::lock_guard lock(m_mutex);
            m_threads.push_back(std::move(worker));
            // A destructor that has already set m_stop ends the starting early; the thread just
            // pushed is still joined there.
            if (m_stop)
                return;
        }
    }

    void runOne(unsigned index)
    {
        // A throwing job is caught so that it still counts in m_done and the run's wait can end;
        // only the first failure is kept.
        std::exception_ptr failure;
        try {
            (*m_job)(index);
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard lock(m_mutex);
        if (failure && !m_failure)
            m_failure = failure;
        if (++m_done == m_jobs)
            m_finished.notify_all();
    }

    void work()
    {
        std::uint64_t seen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            // Wakes only to stop or for a run it has not yet seen that still has unclaimed
            // indices; any other wake goes back to waiting.
            m_wake.wait(lock, [&] { return m_stop || (m_generation != seen && m_next < m_jobs); });
            if (m_stop)
                return;
            seen = m_generation;
            while (m_job && m_next < m_jobs) {
                const unsigned index = m_next++;
                lock.unlock();
                runOne(index);
                lock.lock();
            }
        }
    }

    std::mutex m_turn;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_finished;
    std::vector<std::thread> m_threads; // filled by m_starter
    const std::function<void(unsigned)> *m_job = nullptr;
    unsigned m_jobs = 0, m_next = 0, m_done = 0;
    std::uint64_t m_generation = 0;
    std::exception_ptr m_failure;
    bool m_stop = false;
    std::thread m_starter; // last: it uses every member above
};

} // namespace

Parallelism parallelism()
{
    return {g_cores.load(), g_grainDivisor.load(), g_pieceBytes.load()};
}

void setParallelism(const Parallelism &settings)
{
    g_cores = settings.cores;
    // Kept at 1 or more, so jobCount() and pieceCount() divide the grain by a positive number.
    g_grainDivisor = std::max<std::size_t>(settings.grainDivisor, 1);
    g_pieceBytes = settings.pieceBytes;
}

unsigned coreCount()
{
    const unsigned set = g_cores.load();
    return set != 0 ? set : cores::usableCores();
}

void runJobs(unsigned jobs, const std::function<void(unsigned)> &job)
{
    // Zero or one job runs on the caller without the pool; zero still calls job(0) once, and
    // runEach's job then finds no item below its count.
    if (jobs <= 1) {
        job(0);
        return;
    }
    // Built on the first run of two or more jobs; its destructor stops and joins the workers at
    // process exit.
    static WorkerPool pool;
    pool.run(jobs, job);
}

void runEach(std::size_t count, const std::function<void(std::size_t)> &job)
{
    // Shared among the jobs: with 10 items on 4 cores, each of the four jobs takes the next index
    // until all 10 are claimed.
    std::atomic<std::size_t> next{0};
    runJobs(static_cast<unsigned>(std::min<std::size_t>(count, coreCount())), [&](unsigned) {
        for (std::size_t j; (j = next++) < count;)
            job(j);
    });
}

} // namespace mesh
