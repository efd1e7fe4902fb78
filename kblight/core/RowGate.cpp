#include "kblight/core/RowGate.h"

#include <chrono>
#include <thread>

namespace kblight {

namespace {
void waitAMoment() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
} // namespace

void RowGate::beginRow() {
    std::uint32_t query = m_queries.load();
    int pauses = 0;
    for (;;) {
        while (StatusQueryBusy.load() != 0 && pauses < kStatusWaitPauses) {
            m_sleeper.pause(kStatusWaitPauseMs);
            ++pauses;
            // Another query began meanwhile: the six pauses are each query's own, so that
            // queries following each other closely do not use them up.
            if (const std::uint32_t now = m_queries.load(); now != query) {
                query = now;
                pauses = 0;
            }
        }
        while (m_held.load()) {
            waitAMoment();
        }
        m_rowInFlight.store(true);
        // Look again after marking the row: a query or a hold that began in between is
        // either seen here or sees the row in flight and waits for it.
        const bool newQuery = m_queries.load() != query;
        const bool queryPending =
            StatusQueryBusy.load() != 0 && (newQuery || pauses < kStatusWaitPauses);
        if (!queryPending && !m_held.load()) {
            return;
        }
        m_rowInFlight.store(false);
        if (newQuery) {
            query = m_queries.load();
            pauses = 0;
        }
    }
}

void RowGate::endRow() {
    m_rowInFlight.store(false);
}

void RowGate::beginStatusQuery() {
    m_queries.fetch_add(1);
    StatusQueryBusy.store(1);
    waitForRowInFlight();
}

void RowGate::endStatusQuery() {
    StatusQueryBusy.store(0);
}

bool RowGate::holdRows() {
    m_held.store(true);
    return waitForRowInFlight();
}

void RowGate::releaseRows() {
    m_held.store(false);
}

bool RowGate::waitForRowInFlight() {
    for (int polls = 0; m_rowInFlight.load() && polls < kRowWaitPolls; ++polls) {
        waitAMoment();
    }
    return !m_rowInFlight.load();
}

} // namespace kblight
