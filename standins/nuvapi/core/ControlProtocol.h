// The stand-in's control channel speaks lines of text, one request per line:
//   post <wParam> <lParam>   post WM_SERVICE_NOTIFY with these values
//   ping                     answer only (a sender waits for notifications to be up)
// Numbers are decimal or 0x hexadecimal; lParam is an unsigned 32-bit value, as the
// program compares event codes. Every request is answered with one line: "ok" or
// "error <reason>".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nuvapi {

struct ControlRequest {
    enum class Kind { Post, Ping };
    Kind kind = Kind::Ping;
    std::uint64_t wParam = 0;
    std::uint32_t lParam = 0;
};

// A decimal or 0x-prefixed hexadecimal number that fits max; nothing else.
std::optional<std::uint64_t> ParseNumber(std::string_view text, std::uint64_t max);

// One request line without its line end (a trailing '\r' is allowed); nothing when the
// line is not a request.
std::optional<ControlRequest> ParseControlLine(std::string_view line);

std::string FormatPostLine(std::uint64_t wParam, std::uint32_t lParam);

constexpr std::string_view kReplyOk = "ok";
// Longest request line the server accepts; longer lines are answered with an error.
constexpr std::size_t kMaxLineLength = 256;

} // namespace nuvapi
