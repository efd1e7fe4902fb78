// The stand-in's control channel: a named pipe served by one background thread. Each
// "post" request becomes one WM_SERVICE_NOTIFY, posted in the order of the requests and
// acknowledged after posting, so a sender knows its notification is queued. The thread
// never touches a window beyond PostMessageW.
#pragma once

#include "common/win/UniqueHandle.h"

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

namespace nuvapi {

constexpr wchar_t kControlPipeName[] = L"\\\\.\\pipe\\NUVAPI-StandIn";

class ControlServer {
public:
    ControlServer() = default;
    ~ControlServer();
    ControlServer(const ControlServer&) = delete;
    ControlServer& operator=(const ControlServer&) = delete;

    // Starts serving for the given window; does nothing while already serving.
    bool Start(HWND target);
    // Ends the thread, also while a sender is connected or waiting; harmless when stopped.
    void Stop();

private:
    void Run();
    bool ServeClient(HANDLE pipe);
    // Waits for an overlapped operation; false when stopped or failed (I/O then cancelled).
    bool Complete(HANDLE pipe, OVERLAPPED& ov, BOOL started, DWORD& bytes);
    bool Reply(HANDLE pipe, HANDLE ioDone, std::string_view line);
    std::string Handle(std::string_view line);

    win::UniqueKernelHandle m_stop;
    std::thread m_thread;
    std::atomic<HWND> m_target{nullptr};
};

} // namespace nuvapi
