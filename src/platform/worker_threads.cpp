/*
 * Runs queued jobs in the order they are taken, on threads started one per Queue call up to
 * m_count.
 */
#include "platform/worker_threads.h"

WorkerThreads::~WorkerThreads()
{
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    // The lock is released first, because waking threads need it.
    m_ready.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

void WorkerThreads::Queue(std::function<void()> job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (static_cast<int>(m_threads.size()) < m_count)
            m_threads.emplace_back(&WorkerThreads::Work, this);
    }
    m_ready.notify_one();
}

void WorkerThreads::Work()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_ready.wait(lock, [this] { return m_closing || !m_jobs.empty(); });
            // Closing ends a thread only once the queue is empty, so the destructor waits for jobs
            // still queued.
            if (m_jobs.empty()) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}
