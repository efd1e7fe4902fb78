#include "kelvkb/core/ListenAddress.h"

#include "kelvkb/core/PrintableText.h"
#include "kelvkb/core/SdkWire.h"

#include <algorithm>

namespace kelvkb {

namespace {

bool parsePort(const std::string& text, std::uint16_t& port) {
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    const unsigned long value = std::stoul(text);
    if (value > 0xFFFF) {
        return false;
    }
    port = static_cast<std::uint16_t>(value);
    return true;
}

} // namespace

std::optional<ListenAddress> parseListenAddress(const std::string& text, std::string& error) {
    ListenAddress address;
    address.port = sdk::kDefaultPort;
    std::string port;
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string::npos || (close + 1 < text.size() && text[close + 1] != ':')) {
            error = "--listen: " + quotedText(text) + " is not [IPV6-ADDRESS][:PORT]";
            return std::nullopt;
        }
        address.host = text.substr(1, close - 1);
        if (close + 1 < text.size()) {
            port = text.substr(close + 2);
            if (port.empty()) {
                error = "--listen: " + quotedText(text) + " has no port after its colon";
                return std::nullopt;
            }
        }
    } else if (std::count(text.begin(), text.end(), ':') == 1) {
        const std::size_t colon = text.find(':');
        address.host = text.substr(0, colon);
        port = text.substr(colon + 1);
        if (port.empty()) {
            error = "--listen: " + quotedText(text) + " has no port after its colon";
            return std::nullopt;
        }
    } else {
        // An IPv6 address without brackets takes no port.
        address.host = text;
    }
    if (address.host.empty()) {
        error = "--listen: " + quotedText(text) + " names no address";
        return std::nullopt;
    }
    if (!port.empty() && !parsePort(port, address.port)) {
        error = "--listen: the port must be 0 to 65535, not " + quotedText(port);
        return std::nullopt;
    }
    return address;
}

} // namespace kelvkb
