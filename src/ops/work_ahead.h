#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <utility>

#include "host/host.h"

// Keeps jobs running on worker threads (two, one per core of a two-core machine) while an
// operation walks its rows, with two more waiting: a thread whose job ends early takes the next
// at once instead of waiting for the oldest to be finished. Each job's result is finished on the
// calling thread, in the order the jobs began, so rows, the log and every host call stay there;
// window messages run while it waits.
template <typename Result>
class WorkAhead final {
public:
    explicit WorkAhead(Host& host) : m_host(host) {}
    WorkAhead(const WorkAhead&) = delete;
    WorkAhead& operator=(const WorkAhead&) = delete;

    // Adds a job; when four are under way already, finishes the oldest first. A job must work on
    // copies: one left when the WorkAhead goes is waited for but not finished.
    void Add(std::future<Result> job, std::function<void(Result)> finish)
    {
        if (m_jobs.size() == kAtOnce) FinishOldest();
        m_jobs.push_back({std::move(job), std::move(finish)});
    }

    void Drain()
    {
        while (!m_jobs.empty()) FinishOldest();
    }

private:
    static constexpr size_t kAtOnce = 4;
    static constexpr auto kPumpInterval = std::chrono::milliseconds(20);

    struct Job {
        std::future<Result> result;
        std::function<void(Result)> finish;
    };

    void FinishOldest()
    {
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        while (job.result.wait_for(kPumpInterval) != std::future_status::ready) m_host.pumpEvents();
        job.finish(job.result.get());
    }

    Host& m_host;
    std::deque<Job> m_jobs;
};
