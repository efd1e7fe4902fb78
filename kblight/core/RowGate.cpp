#include "RowGate.h"

#include <chrono>
#include <thread>

namespace kblight {

namespace {
void waitAMoment() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }
} // namespace

void RowGate::beginRow() {
    int pauses = 0;
    for (;;) {
        while (StatusQueryBusy.load() != 0 && pauses < kStatusWaitPauses) {
            m_sleeper.pause(kStatusWaitPauseMs);
            ++pauses;
        }
        while (m_held.load()) {
            waitAMoment();
        }
        m_rowInFlight.store(true);
        // Look again after marking the row: a query or a hold that began in between is
        // either seen here or sees the row in flight and waits for it.
        const bool queryBegan = StatusQueryBusy.load() != 0 && pauses < kStatusWaitPauses;
        if (!queryBegan && !m_held.load()) {
            return;
        }
        m_rowInFlight.store(false);
    }
}

void RowGate::endRow() {
    m_rowInFlight.store(false);
}

void RowGate::beginStatusQuery() {
    StatusQueryBusy.store(1);
    waitForRowInFlight();
}

void RowGate::endStatusQuery() {
    StatusQueryBusy.store(0);
}

void RowGate::holdRows() {
    m_held.store(true);
    waitForRowInFlight();
}

void RowGate::releaseRows() {
    m_held.store(false);
}

void RowGate::waitForRowInFlight() {
    for (int polls = 0; m_rowInFlight.load() && polls < kRowWaitPolls; ++polls) {
        waitAMoment();
    }
}

} // namespace kblight
