// Counts the frames a software effect streams, as they pass on the wire: a frame is
// complete when the output report after the row-data command of its last row has gone
// out whole. Once armed, it also notices the transfer failure that ends an effect.
#pragma once

#include "kelvkb/core/ObservedBackend.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

namespace kelvkb {

class FrameCounter : public ReportObserver {
public:
    // From now on: count from 0; when limit frames are complete, call atLimit on the thread
    // that streamed the last one (before the effect looks at its run flag again).
    void arm(std::uint8_t lastRow, std::optional<std::uint64_t> limit,
             std::function<void()> atLimit);
    void disarm() { m_armed.store(false); }

    std::uint64_t frames() const { return m_frames.load(); }
    bool failed() const { return m_failed.load(); }
    bool limitReached() const { return m_limitReached.load(); }

    void opened(bool ok) override;
    void sent(ReportKind kind, const std::uint8_t* report, std::size_t length, bool ok) override;
    void received(ReportKind, const std::uint8_t*, std::size_t) override {}

private:
    std::atomic<bool> m_armed{false};
    std::uint8_t m_lastRow = 0;
    std::optional<std::uint64_t> m_limit;
    std::function<void()> m_atLimit;
    // Set by the effect thread only, between arm() and disarm().
    bool m_lastRowAnnounced = false;
    std::atomic<std::uint64_t> m_frames{0};
    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_limitReached{false};
};

} // namespace kelvkb
