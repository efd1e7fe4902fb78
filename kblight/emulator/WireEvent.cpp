#include "kblight/emulator/WireEvent.h"

namespace kblight {

namespace {

const char* accessText(HidAccess access) {
    switch (access) {
    case HidAccess::QueryOnly:
        return "query";
    case HidAccess::Read:
        return "read";
    case HidAccess::Write:
        return "write";
    }
    return "?";
}

const char* shareText(HidShare share) {
    switch (share) {
    case HidShare::None:
        return "excl";
    case HidShare::Write:
        return "w";
    case HidShare::ReadWrite:
        return "rw";
    }
    return "?";
}

std::string transferText(const char* verb, const WireEvent& event) {
    if (!event.ok) {
        return std::string(verb) + " failed";
    }
    std::string text = std::string(verb) + " " + std::to_string(event.transferred);
    if (event.transferred != event.bytes.size()) {
        text += " of " + std::to_string(event.bytes.size());
    }
    return text;
}

} // namespace

std::string commandText(const std::vector<std::uint8_t>& report) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 1; i < 9 && i < report.size(); ++i) {
        if (!text.empty()) {
            text += ' ';
        }
        text += digits[report[i] >> 4];
        text += digits[report[i] & 0x0F];
    }
    return text;
}

std::string describe(const WireEvent& event) {
    switch (event.kind) {
    case WireEvent::Kind::Open:
        return std::string("open ") + accessText(event.access) + " " + shareText(event.share) +
               (event.ok ? "" : " refused");
    case WireEvent::Kind::Close:
        return "close";
    case WireEvent::Kind::SetFeature:
        return "set " + commandText(event.bytes) + (event.ok ? "" : " rejected");
    case WireEvent::Kind::GetFeature:
        return event.ok ? "get " + commandText(event.bytes) : "get failed";
    case WireEvent::Kind::Write:
        return transferText("write", event);
    case WireEvent::Kind::Read:
        return transferText("read", event);
    case WireEvent::Kind::Pause:
        return "pause " + std::to_string(event.milliseconds);
    }
    return "?";
}

} // namespace kblight
