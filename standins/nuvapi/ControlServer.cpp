#include "standins/nuvapi/ControlServer.h"

#include "standins/nuvapi/StandinService.h"
#include "standins/nuvapi/core/ControlProtocol.h"

namespace nuvapi {

namespace {

constexpr int kQueueFullRetries = 500;
constexpr DWORD kQueueFullPauseMs = 10;
constexpr DWORD kRetryPauseMs = 50;

} // namespace

ControlServer::~ControlServer() {
    Stop();
}

bool ControlServer::Start(HWND target) {
    m_target = target;
    if (m_thread.joinable()) {
        return true;
    }
    m_stop.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!m_stop) {
        return false;
    }
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (...) {
        m_stop.reset();
        return false;
    }
    return true;
}

void ControlServer::Stop() {
    if (!m_thread.joinable()) {
        return;
    }
    SetEvent(m_stop.get());
    m_thread.join();
    m_stop.reset();
}

bool ControlServer::Complete(HANDLE pipe, OVERLAPPED& ov, BOOL started, DWORD& bytes) {
    if (!started && GetLastError() != ERROR_IO_PENDING) {
        return false;
    }
    HANDLE waits[] = {m_stop.get(), ov.hEvent};
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) {
        CancelIoEx(pipe, &ov);
        GetOverlappedResult(pipe, &ov, &bytes, TRUE);
        return false;
    }
    return GetOverlappedResult(pipe, &ov, &bytes, FALSE) != FALSE;
}

void ControlServer::Run() {
    win::UniqueFile pipe(CreateNamedPipeW(
        kControlPipeName, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 4096, 4096,
        0, nullptr));
    win::UniqueKernelHandle ioDone(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!pipe || !ioDone) {
        return;
    }
    for (;;) {
        OVERLAPPED ov = {};
        ov.hEvent = ioDone.get();
        DWORD bytes = 0;
        BOOL connected = ConnectNamedPipe(pipe.get(), &ov);
        bool ready = (!connected && GetLastError() == ERROR_PIPE_CONNECTED) ||
                     Complete(pipe.get(), ov, connected, bytes);
        if (WaitForSingleObject(m_stop.get(), 0) == WAIT_OBJECT_0) {
            return;
        }
        // A failed connection is tried again after a pause, never in a busy loop.
        if (!ready && WaitForSingleObject(m_stop.get(), kRetryPauseMs) == WAIT_OBJECT_0) {
            return;
        }
        bool keepServing = !ready || ServeClient(pipe.get());
        DisconnectNamedPipe(pipe.get());
        if (!keepServing) {
            return;
        }
    }
}

bool ControlServer::ServeClient(HANDLE pipe) {
    win::UniqueKernelHandle ioDone(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!ioDone) {
        return true;
    }
    std::string pending;
    bool discarding = false;
    char buffer[512];
    for (;;) {
        OVERLAPPED ov = {};
        ov.hEvent = ioDone.get();
        DWORD bytes = 0;
        BOOL done = ReadFile(pipe, buffer, sizeof buffer, nullptr, &ov);
        if (!Complete(pipe, ov, done, bytes) || bytes == 0) {
            return WaitForSingleObject(m_stop.get(), 0) != WAIT_OBJECT_0;
        }
        for (DWORD i = 0; i < bytes; ++i) {
            char c = buffer[i];
            if (c != '\n') {
                if (!discarding && pending.size() < kMaxLineLength) {
                    pending += c;
                } else if (!discarding) {
                    discarding = true;
                    pending.clear();
                }
                continue;
            }
            std::string reply = discarding ? "error line too long" : Handle(pending);
            discarding = false;
            pending.clear();
            if (!Reply(pipe, ioDone.get(), reply)) {
                return WaitForSingleObject(m_stop.get(), 0) != WAIT_OBJECT_0;
            }
        }
    }
}

bool ControlServer::Reply(HANDLE pipe, HANDLE ioDone, std::string_view line) {
    std::string text(line);
    text += '\n';
    OVERLAPPED ov = {};
    ov.hEvent = ioDone;
    DWORD bytes = 0;
    BOOL done = WriteFile(pipe, text.data(), static_cast<DWORD>(text.size()), nullptr, &ov);
    return Complete(pipe, ov, done, bytes) && bytes == text.size();
}

std::string ControlServer::Handle(std::string_view line) {
    auto request = ParseControlLine(line);
    if (!request) {
        return "error bad request";
    }
    if (request->kind == ControlRequest::Kind::Ping) {
        return std::string(kReplyOk);
    }
    HWND target = m_target;
    if (!target) {
        return "error no window";
    }
    // A full message queue is a reason to wait, not to drop a notification: the
    // program empties its queue as it goes.
    for (int attempt = 0;; ++attempt) {
        if (PostMessageW(target, WM_SERVICE_NOTIFY, static_cast<WPARAM>(request->wParam),
                         static_cast<LPARAM>(request->lParam))) {
            return std::string(kReplyOk);
        }
        DWORD error = GetLastError();
        if (error != ERROR_NOT_ENOUGH_QUOTA || attempt == kQueueFullRetries ||
            WaitForSingleObject(m_stop.get(), kQueueFullPauseMs) == WAIT_OBJECT_0) {
            return "error post failed " + std::to_string(error);
        }
    }
}

} // namespace nuvapi
