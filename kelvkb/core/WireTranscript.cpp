#include "kelvkb/core/WireTranscript.h"

#include <string>

namespace kelvkb {

void WireTranscript::sent(ReportKind, const std::uint8_t* report, std::size_t length, bool) {
    line('>', report, length);
}

void WireTranscript::received(ReportKind, const std::uint8_t* report, std::size_t length) {
    line('<', report, length);
}

void WireTranscript::line(char direction, const std::uint8_t* report, std::size_t length) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text(1, direction);
    for (std::size_t i = 0; i < length; ++i) {
        text += ' ';
        text += digits[report[i] >> 4];
        text += digits[report[i] & 0x0F];
    }
    text += '\n';
    const std::lock_guard<std::mutex> guard(m_lock);
    // Flushed at once: a reader follows a running effect line by line.
    m_out << text << std::flush;
}

} // namespace kelvkb
