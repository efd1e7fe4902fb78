// The --emulate transcript: every report exchanged, one line each as it passes, direction
// first ("> " sent, "< " received), then its bytes in hex separated by spaces, the report
// ID first: "> 00 16 00 03 00 00 00 00 E6".
#pragma once

#include "kelvkb/core/ObservedBackend.h"

#include <mutex>
#include <ostream>

namespace kelvkb {

class WireTranscript : public ReportObserver {
public:
    explicit WireTranscript(std::ostream& out) : m_out(out) {}

    void opened(bool) override {}
    void sent(ReportKind kind, const std::uint8_t* report, std::size_t length, bool ok) override;
    void received(ReportKind kind, const std::uint8_t* report, std::size_t length) override;

private:
    void line(char direction, const std::uint8_t* report, std::size_t length);

    // The effect thread and the caller's thread both exchange reports.
    std::mutex m_lock;
    std::ostream& m_out;
};

} // namespace kelvkb
