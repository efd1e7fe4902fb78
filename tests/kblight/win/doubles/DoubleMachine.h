// The opens of the double's interfaces: one named-pipe instance and one serving thread
// per open handle, each bound to an open of the emulated controller, which checks the
// share modes, answers and records. A program that knows nothing of the double (kelvkb.exe)
// runs over it when the environment's HIDDOUBLE_WIRE_FILE names a file: the machine then
// serves the controller's interface alone in its factory state and appends its reports to
// that file as they happen.
#pragma once

#include "common/win/UniqueHandle.h"
#include "kblight/emulator/EmulatedController.h"
#include "tests/kblight/win/doubles/WireFile.h"

#include <windows.h>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace hiddouble {

class DoubleMachine {
public:
    static DoubleMachine& instance();

    kblight::EmulatedController& controller() { return m_controller; }

    // Starts the serving threads once and returns when all of them run. Called from the
    // test's calls into the double, never under the loader lock: a thread cannot start
    // while another thread holds it, and the library opens the device in its entry point.
    void startWorkers();

    // For a program that knows nothing of the double, at the start of each discovery:
    // the first comes in the library's entry point, where the serving threads are started
    // but cannot run yet, so it finds nothing; each later one waits until they run.
    void discoveryStarts();
    // The events the controller recorded go to the wire file, if one is asked for.
    void noteEvents();

    // CreateFileW and CloseHandle as a device object sees them; paths and handles that are
    // not the double's go to the system unchanged.
    HANDLE createFile(const wchar_t* path, DWORD access, DWORD share,
                      LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                      HANDLE templateFile);
    BOOL closeHandle(HANDLE handle);
    // The controller's open behind a handle of the library; none for other handles.
    kblight::HidDevice* device(HANDLE handle);

    // Makes the module that calls the HID functions open and close through this machine.
    void observe(HMODULE client);

private:
    struct Open;
    DoubleMachine();
    static DWORD WINAPI work(void* machine);
    void serve(Open& open);
    void launchWorkers();

    kblight::EmulatedController m_controller;
    std::mutex m_openLock; // one open at a time, so each client meets its own instance
    std::mutex m_lock;     // m_opens, m_waiting
    std::vector<std::unique_ptr<Open>> m_opens;
    // Opens are served by threads that run before the library loads: the library opens
    // the device inside its entry point, where a thread started then would not run before
    // it returns.
    std::deque<Open*> m_waiting;
    win::UniqueKernelHandle m_work;
    std::once_flag m_startOnce;
    std::atomic<int> m_running{0};
    win::UniqueKernelHandle m_allRunning; // set once every worker runs
    std::vector<win::UniqueKernelHandle> m_workers;
    std::unique_ptr<WireFile> m_wireFile;
    std::atomic<int> m_discoveries{0};
};

} // namespace hiddouble
