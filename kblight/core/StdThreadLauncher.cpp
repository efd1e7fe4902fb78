#include "kblight/core/StdThreadLauncher.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace kblight {

namespace {

class StdEffectWorker : public EffectWorker {
public:
    explicit StdEffectWorker(std::function<int()> work)
        : m_thread([this, work = std::move(work)] { finish(work()); }) {}

    // A native thread cannot outlive the library that runs it; the owner clears the run
    // flag before it lets go.
    ~StdEffectWorker() override { wait(); }

    void wait() override {
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

    bool waitUntilFinished(std::uint32_t limitMs) override {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_ended.wait_for(lock, std::chrono::milliseconds(limitMs),
                                [this] { return m_finished; });
    }

    int exitCode() const override {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_exitCode;
    }

    bool suspend() override { return true; }
    void resume() override {}

private:
    void finish(int exitCode) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_exitCode = exitCode;
        m_finished = true;
        m_ended.notify_all();
    }

    mutable std::mutex m_lock;
    std::condition_variable m_ended;
    bool m_finished = false;
    int m_exitCode = 0;
    std::thread m_thread; // last: starts once the members above exist
};

} // namespace

std::unique_ptr<EffectWorker> StdThreadLauncher::launch(std::function<int()> work) {
    try {
        return std::make_unique<StdEffectWorker>(std::move(work));
    } catch (const std::system_error&) {
        return nullptr;
    }
}

} // namespace kblight
