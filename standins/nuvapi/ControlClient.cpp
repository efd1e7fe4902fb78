#include "standins/nuvapi/ControlClient.h"

#include "standins/nuvapi/ControlServer.h"

namespace nuvapi {

std::optional<ControlClient> ControlClient::Connect(DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        win::UniqueFile pipe(CreateFileW(kControlPipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                         OPEN_EXISTING, 0, nullptr));
        if (pipe) {
            return ControlClient(std::move(pipe));
        }
        DWORD error = GetLastError();
        ULONGLONG now = GetTickCount64();
        if (now >= deadline || (error != ERROR_PIPE_BUSY && error != ERROR_FILE_NOT_FOUND)) {
            return std::nullopt;
        }
        DWORD left = static_cast<DWORD>(deadline - now);
        if (error == ERROR_PIPE_BUSY) {
            WaitNamedPipeW(kControlPipeName, left);
        } else {
            // Not serving yet: poll until the program has started its notifications.
            Sleep(left < 20 ? left : 20);
        }
    }
}

bool ControlClient::Send(std::string_view lines) {
    while (!lines.empty()) {
        DWORD written = 0;
        if (!WriteFile(m_pipe.get(), lines.data(), static_cast<DWORD>(lines.size()), &written,
                       nullptr) ||
            written == 0) {
            return false;
        }
        lines.remove_prefix(written);
    }
    return true;
}

std::optional<std::string> ControlClient::ReadReply() {
    for (;;) {
        std::size_t end = m_received.find('\n');
        if (end != std::string::npos) {
            std::string line = m_received.substr(0, end);
            m_received.erase(0, end + 1);
            return line;
        }
        char buffer[512];
        DWORD bytes = 0;
        if (!ReadFile(m_pipe.get(), buffer, sizeof buffer, &bytes, nullptr) || bytes == 0) {
            return std::nullopt;
        }
        m_received.append(buffer, bytes);
    }
}

std::optional<std::string> ControlClient::Request(std::string_view line) {
    std::string text(line);
    text += '\n';
    if (!Send(text)) {
        return std::nullopt;
    }
    return ReadReply();
}

} // namespace nuvapi
