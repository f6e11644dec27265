#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// A few threads that run jobs in the order they were given, started with the first job and
// kept until the owner goes: what each thread keeps from job to job (compressor tables, file
// buffers) is made once instead of once per file. The owner's destruction waits for every job
// given.
class WorkerThreads final {
public:
    explicit WorkerThreads(int count) : m_count(count) {}
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // Queues the job; its result, or what it threw, comes through the future.
    template <typename Job>
    auto Run(Job job) -> std::future<decltype(job())>
    {
        auto task = std::make_shared<std::packaged_task<decltype(job())()>>(std::move(job));
        auto result = task->get_future();
        Queue([task] { (*task)(); });
        return result;
    }

private:
    void Queue(std::function<void()> job);
    void Work();

    const int m_count;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_jobs;
    bool m_closing = false;
    std::vector<std::thread> m_threads;
};
