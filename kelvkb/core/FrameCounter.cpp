#include "kelvkb/core/FrameCounter.h"

#include "kblight/core/CommandTable.h"
#include "kblight/core/ReportFraming.h"

namespace kelvkb {

namespace {
// Where a row-data command's code and row sit in its feature report.
constexpr std::size_t kCodeAt = kblight::kCommandAt;
constexpr std::size_t kRowAt = kblight::kCommandAt + kblight::kRowDataRowByte;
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
