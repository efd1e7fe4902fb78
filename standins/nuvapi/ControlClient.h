// The sender's end of the stand-in's control pipe, for the nuvctl tool and the tests.
#pragma once

#include "common/win/UniqueHandle.h"

#include <optional>
#include <string>
#include <string_view>

namespace nuvapi {

class ControlClient {
public:
    // Connects to the running stand-in, waiting up to timeoutMs for its channel to open
    // (it opens when the program starts its notifications) or to become free.
    static std::optional<ControlClient> Connect(DWORD timeoutMs);

    // Writes request lines (each ending in '\n') without waiting for their replies.
    bool Send(std::string_view lines);
    // The next reply line, without its line end; nothing when the channel is gone.
    std::optional<std::string> ReadReply();
    // One request and its reply.
    std::optional<std::string> Request(std::string_view line);

private:
    explicit ControlClient(win::UniqueFile pipe) : m_pipe(std::move(pipe)) {}

    win::UniqueFile m_pipe;
    std::string m_received;
};

} // namespace nuvapi
