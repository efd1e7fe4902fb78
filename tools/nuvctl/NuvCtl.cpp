// Sends notifications to a running NUV through the service stand-in's control pipe.
#include "standins/nuvapi/ControlClient.h"
#include "standins/nuvapi/core/ControlProtocol.h"
#include "tools/nuvctl/core/FloodMix.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kConnectTimeoutMs = 10000;
// Requests written before their replies are read: enough to keep the channel busy,
// few enough that neither side's pipe buffer fills.
constexpr std::size_t kFloodBatch = 64;

const char kUsage[] =
    "usage: nuvctl COMMAND [ARGS]\n"
    "Sends notifications to NUV through the service stand-in NUVAPI.dll, which serves\n"
    "them while NUV runs (from its start of notifications until it ends).\n"
    "\n"
    "  post W L [W L ...]  post WM_SERVICE_NOTIFY with wParam W and lParam L for each\n"
    "                      pair, in order; numbers decimal or 0x hexadecimal, L 32-bit\n"
    "  event CODE ...      the same as post 0 CODE for each event code\n"
    "  flood N             post N notifications of mixed codes as fast as the channel\n"
    "                      allows and print how long it took\n"
    "  wait [SECONDS]      wait until NUV's notifications are up (default 10 s)\n"
    "  --help              this text\n"
    "\n"
    "Each command returns once NUV's message queue holds its notifications.\n"
    "Exit status: 0 done, 1 channel missing or a request refused, 2 bad arguments.\n"
    "\n"
    "The stand-in's state is read from HKCU\\Software\\VORN\\NUVAPI-StandIn at each\n"
    "call: REG_DWORD Support (1; 0 = unsupported), Status47B, Status45B (0), Volume,\n"
    "Brightness (50), Mute (0); REG_SZ RecordFile: a file that receives one line per\n"
    "call (SetMainHandle, InitAPI, ExecMethod 0x1000000047B, WriteMethod 0x00c0045b,\n"
    "StartNUVAPIEvent, GetVolume, ...).\n";

int Fail(const char* what) {
    std::fprintf(stderr, "nuvctl: %s\n", what);
    return 1;
}

bool ParseArg(const wchar_t* arg, std::uint64_t max, std::uint64_t& value) {
    std::string text;
    for (const wchar_t* c = arg; *c; ++c) {
        if (*c > 0x7F) {
            return false;
        }
        text += static_cast<char>(*c);
    }
    auto parsed = nuvapi::ParseNumber(text, max);
    if (parsed) {
        value = *parsed;
    }
    return parsed.has_value();
}

// Sends the lines in batches and reads every reply; false at the first refusal.
int SendAll(const std::vector<std::string>& lines) {
    auto client = nuvapi::ControlClient::Connect(kConnectTimeoutMs);
    if (!client) {
        return Fail("the service stand-in's channel is not there (is NUV running?)");
    }
    for (std::size_t start = 0; start < lines.size(); start += kFloodBatch) {
        std::size_t end = std::min(lines.size(), start + kFloodBatch);
        std::string batch;
        for (std::size_t i = start; i < end; ++i) {
            batch += lines[i];
            batch += '\n';
        }
        if (!client->Send(batch)) {
            return Fail("the channel closed");
        }
        for (std::size_t i = start; i < end; ++i) {
            auto reply = client->ReadReply();
            if (!reply) {
                return Fail("the channel closed");
            }
            if (*reply != nuvapi::kReplyOk) {
                std::fprintf(stderr, "nuvctl: '%s' refused: %s\n", lines[i].c_str(),
                             reply->c_str());
                return 1;
            }
        }
    }
    return 0;
}

int Usage(int status) {
    std::fputs(kUsage, status == 0 ? stdout : stderr);
    return status;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2 || std::wcscmp(argv[1], L"--help") == 0) {
        return Usage(argc < 2 ? 2 : 0);
    }
    const std::wstring command = argv[1];
    std::vector<std::string> lines;
    if (command == L"post" || command == L"event") {
        const int perLine = command == L"post" ? 2 : 1;
        if (argc < 3 || (argc - 2) % perLine != 0) {
            return Usage(2);
        }
        for (int i = 2; i < argc; i += perLine) {
            std::uint64_t w = 0;
            std::uint64_t l = 0;
            bool ok = perLine == 2
                          ? ParseArg(argv[i], UINT64_MAX, w) && ParseArg(argv[i + 1], UINT32_MAX, l)
                          : ParseArg(argv[i], UINT32_MAX, l);
            if (!ok) {
                return Usage(2);
            }
            lines.push_back(nuvapi::FormatPostLine(w, static_cast<std::uint32_t>(l)));
        }
        return SendAll(lines);
    }
    if (command == L"flood") {
        std::uint64_t count = 0;
        if (argc != 3 || !ParseArg(argv[2], 10000000, count)) {
            return Usage(2);
        }
        for (std::size_t i = 0; i < count; ++i) {
            auto n = nuvctl::FloodNotification(i);
            lines.push_back(nuvapi::FormatPostLine(n.wParam, n.lParam));
        }
        ULONGLONG start = GetTickCount64();
        int status = SendAll(lines);
        if (status == 0) {
            std::printf("posted %zu notifications in %llu ms\n", lines.size(),
                        GetTickCount64() - start);
        }
        return status;
    }
    if (command == L"wait") {
        std::uint64_t seconds = 10;
        if (argc > 3 || (argc == 3 && !ParseArg(argv[2], 3600, seconds))) {
            return Usage(2);
        }
        auto client = nuvapi::ControlClient::Connect(static_cast<DWORD>(seconds * 1000));
        if (!client || client->Request("ping") != std::string(nuvapi::kReplyOk)) {
            return Fail("NUV's notifications did not come up in time");
        }
        return 0;
    }
    return Usage(2);
}
