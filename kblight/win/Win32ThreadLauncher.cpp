#include "kblight/win/Win32ThreadLauncher.h"

#include "common/win/UniqueHandle.h"

#include <atomic>

namespace kblight {

namespace {

constexpr int kWorkFailed = -1;
constexpr DWORD kFinishPollMs = 1;

// What the thread and its owner share; the thread keeps it alive while it runs.
struct ThreadShared {
    explicit ThreadShared(std::function<int()> w) : work(std::move(w)) {}
    std::function<int()> work;
    std::atomic<bool> finished{false};
};

DWORD WINAPI threadStart(void* parameter) {
    const std::unique_ptr<std::shared_ptr<ThreadShared>> handOver(
        static_cast<std::shared_ptr<ThreadShared>*>(parameter));
    const std::shared_ptr<ThreadShared> shared = *handOver;
    int exitCode = kWorkFailed;
    try {
        exitCode = shared->work();
    } catch (...) {
        exitCode = kWorkFailed;
    }
    shared->finished.store(true);
    return static_cast<DWORD>(exitCode);
}

class Win32EffectWorker : public EffectWorker {
public:
    Win32EffectWorker(win::UniqueKernelHandle thread, std::shared_ptr<ThreadShared> shared)
        : m_thread(std::move(thread)), m_shared(std::move(shared)) {}

    void wait() override { WaitForSingleObject(m_thread.get(), INFINITE); }

    // The thread's own end waits for the loader lock when the library is being unloaded,
    // so the flag set by the thread's last statement counts as well.
    bool waitUntilFinished(std::uint32_t limitMs) override {
        const ULONGLONG start = GetTickCount64();
        for (;;) {
            if (m_shared->finished.load() ||
                WaitForSingleObject(m_thread.get(), kFinishPollMs) == WAIT_OBJECT_0) {
                return true;
            }
            if (GetTickCount64() - start >= limitMs) {
                return false;
            }
        }
    }

    int exitCode() const override {
        DWORD code = 0;
        GetExitCodeThread(m_thread.get(), &code);
        return static_cast<int>(code);
    }

    bool suspend() override {
        if (SuspendThread(m_thread.get()) == static_cast<DWORD>(-1)) {
            return false;
        }
        // The suspension takes effect asynchronously; reading the context waits for it.
        CONTEXT context{};
        context.ContextFlags = CONTEXT_CONTROL;
        GetThreadContext(m_thread.get(), &context);
        return true;
    }

    void resume() override { ResumeThread(m_thread.get()); }

private:
    win::UniqueKernelHandle m_thread;
    std::shared_ptr<ThreadShared> m_shared;
};

} // namespace

std::unique_ptr<EffectWorker> Win32ThreadLauncher::launch(std::function<int()> work) {
    auto shared = std::make_shared<ThreadShared>(std::move(work));
    auto handOver = std::make_unique<std::shared_ptr<ThreadShared>>(shared);
    win::UniqueKernelHandle thread(
        CreateThread(nullptr, 0, threadStart, handOver.get(), 0, nullptr));
    if (!thread) {
        return nullptr;
    }
    // The thread owns the hand-over now.
    handOver.release();
    return std::make_unique<Win32EffectWorker>(std::move(thread), std::move(shared));
}

} // namespace kblight
