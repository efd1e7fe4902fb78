#include "kblight/linux/OutputReportWriter.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

namespace kblight {

struct OutputReportWriter::Job {
    std::shared_ptr<HidapiHandle> handle;
    std::vector<std::uint8_t> report;
    bool finished = false;
    HidapiResult result{-1, 0};
};

OutputReportWriter::OutputReportWriter() : m_thread([this] { run(); }) {}

OutputReportWriter::~OutputReportWriter() {
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
        m_queue.clear();
    }
    m_queued.notify_one();
    m_thread.join();
}

HidapiResult OutputReportWriter::write(const std::shared_ptr<HidapiHandle>& handle,
                                       const std::uint8_t* report, std::size_t length,
                                       std::uint32_t limitMs) {
    auto job = std::make_shared<Job>();
    job->handle = handle;
    job->report.assign(report, report + length);
    std::unique_lock<std::mutex> lock(m_lock);
    m_queue.push_back(job);
    m_queued.notify_one();
    if (m_finished.wait_for(lock, std::chrono::milliseconds(limitMs),
                            [&] { return job->finished; })) {
        return job->result;
    }
    m_queue.erase(std::remove(m_queue.begin(), m_queue.end(), job), m_queue.end());
    return {-1, ETIMEDOUT};
}

void OutputReportWriter::run() {
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_queued.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty()) {
            return;
        }
        const std::shared_ptr<Job> job = m_queue.front();
        m_queue.pop_front();
        lock.unlock();
        const HidapiResult result = job->handle->write(job->report.data(), job->report.size());
        // The writer's share of the handle goes now: a caller that gave up has let go of its
        // own, so an abandoned write's handle closes here.
        job->handle.reset();
        lock.lock();
        job->result = result;
        job->finished = true;
        m_finished.notify_all();
    }
}

} // namespace kblight
