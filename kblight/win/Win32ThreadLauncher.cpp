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

// What the thread is given: the shared part and its own reference on the library file.
struct HandOver {
    std::shared_ptr<ThreadShared> shared;
    HMODULE library;
};

// The thread keeps the library loaded while it runs, so an unload never unmaps the code
// under it; it leaves through FreeLibraryAndExitThread, which does not return into the
// library, after everything of the library it held has been released.
DWORD WINAPI threadStart(void* parameter) {
    HMODULE library = nullptr;
    int exitCode = kWorkFailed;
    {
        const std::unique_ptr<HandOver> handOver(static_cast<HandOver*>(parameter));
        library = handOver->library;
        const std::shared_ptr<ThreadShared> shared = std::move(handOver->shared);
        try {
            exitCode = shared->work();
        } catch (...) {
            exitCode = kWorkFailed;
        }
        shared->finished.store(true);
    }
    FreeLibraryAndExitThread(library, static_cast<DWORD>(exitCode));
}

class Win32EffectWorker : public EffectWorker {
public:
    Win32EffectWorker(win::UniqueKernelHandle thread, std::shared_ptr<ThreadShared> shared)
        : m_thread(std::move(thread)), m_shared(std::move(shared)) {}

    void wait() override { WaitForSingleObject(m_thread.get(), INFINITE); }

    // The library's unload comes only once the thread has let its reference go, often on
    // the thread itself inside FreeLibraryAndExitThread: there the flag set after its work
    // is what counts, as waiting for the thread's end would wait for itself.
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
    HMODULE library = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCWSTR>(&threadStart), &library)) {
        return nullptr;
    }
    win::UniqueModule reference(library);
    auto shared = std::make_shared<ThreadShared>(std::move(work));
    auto handOver = std::make_unique<HandOver>(HandOver{shared, library});
    win::UniqueKernelHandle thread(
        CreateThread(nullptr, 0, threadStart, handOver.get(), 0, nullptr));
    if (!thread) {
        return nullptr;
    }
    // The thread owns the hand-over and the reference now.
    handOver.release();
    reference.release();
    return std::make_unique<Win32EffectWorker>(std::move(thread), std::move(shared));
}

} // namespace kblight
