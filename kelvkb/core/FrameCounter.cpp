#include "kelvkb/core/FrameCounter.h"

#include "kblight/core/CommandTable.h"

namespace kelvkb {

namespace {
// Feature report: report ID, then the command; its byte 2 is the row.
constexpr std::size_t kCodeAt = 1;
constexpr std::size_t kRowAt = 3;
} // namespace

void FrameCounter::arm(std::uint8_t lastRow, std::optional<std::uint64_t> limit,
                       std::function<void()> atLimit) {
    m_lastRow = lastRow;
    m_limit = limit;
    m_atLimit = std::move(atLimit);
    m_lastRowAnnounced = false;
    m_frames.store(0);
    m_failed.store(false);
    m_limitReached.store(false);
    m_armed.store(true);
}

void FrameCounter::opened(bool ok) {
    if (m_armed.load() && !ok) {
        m_failed.store(true);
    }
}

void FrameCounter::sent(ReportKind kind, const std::uint8_t* report, std::size_t length, bool ok) {
    if (!m_armed.load()) {
        return;
    }
    if (kind == ReportKind::Feature) {
        // Commands from other threads may pass between a row's two reports; only row
        // commands matter here.
        if (length > kRowAt && report[kCodeAt] == kblight::CMD_ROW_DATA) {
            m_lastRowAnnounced = report[kRowAt] == m_lastRow;
            if (!ok) {
                m_failed.store(true);
            }
        }
        return;
    }
    if (!ok) {
        m_failed.store(true);
        return;
    }
    if (kind == ReportKind::Output && m_lastRowAnnounced) {
        m_lastRowAnnounced = false;
        const std::uint64_t frames = m_frames.fetch_add(1) + 1;
        if (m_limit && frames == *m_limit) {
            m_limitReached.store(true);
            if (m_atLimit) {
                m_atLimit();
            }
        }
    }
}

} // namespace kelvkb
