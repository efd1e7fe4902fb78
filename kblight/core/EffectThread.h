// The seam for the one worker thread that streams a software effect. The shipped library
// runs it as a Win32 thread that can be suspended; the native build as a std::thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace kblight {

// A started thread. Destroying it releases the handle; it does not stop the thread.
class EffectWorker {
public:
    virtual ~EffectWorker() = default;

    // Until the thread has ended, without a time limit.
    virtual void wait() = 0;
    // Until the thread's work has returned, at most limitMs; true when it has. Used where
    // the thread's own exit cannot complete (while the loader lock is held at unload).
    virtual bool waitUntilFinished(std::uint32_t limitMs) = 0;
    // The value the work returned; meaningful once wait() has returned.
    virtual int exitCode() const = 0;
    // True when the thread is now suspended. Resume only after a successful suspend.
    virtual bool suspend() = 0;
    virtual void resume() = 0;
};

class ThreadLauncher {
public:
    virtual ~ThreadLauncher() = default;

    // Starts a thread with the default stack size running work; none when that failed.
    virtual std::unique_ptr<EffectWorker> launch(std::function<int()> work) = 0;
};

} // namespace kblight
