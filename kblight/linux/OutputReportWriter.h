// Output reports written with a time limit. hidapi's hid_write on hidraw has none of its
// own: it is a blocking write() on the node, which the kernel's USB driver ends only after
// its own 5 s, and poll() reports a hidraw node writable at all times. So each write runs
// on this writer's thread while the caller waits for it at most the limit. A write still
// under way then is left to finish there: it holds its own copy of the report and a share
// of the handle, which closes once the write has returned. A write queued behind it is
// withdrawn unstarted when its own caller gives up.
#pragma once

#include "kblight/linux/HidapiCalls.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace kblight {

class OutputReportWriter {
public:
    OutputReportWriter();
    // Waits for a write under way (the system bounds it); drops those not started.
    ~OutputReportWriter();
    OutputReportWriter(const OutputReportWriter&) = delete;
    OutputReportWriter& operator=(const OutputReportWriter&) = delete;

    // The write's own result, or -1 with ETIMEDOUT when it has not returned within the
    // limit.
    HidapiResult write(const std::shared_ptr<HidapiHandle>& handle, const std::uint8_t* report,
                       std::size_t length, std::uint32_t limitMs);

private:
    struct Job;
    void run();

    std::mutex m_lock;
    std::condition_variable m_queued;
    std::condition_variable m_finished;
    std::deque<std::shared_ptr<Job>> m_queue;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace kblight
