// Keeps the effect thread's rows out of the way of a status query and of a suspension.
//
// A status query sets StatusQueryBusy just before its command and clears it after the
// reply. Before each row the effect thread looks at the flag and, while it is set, pauses
// 10 ms and looks again, at most six times for one query, then sends the row anyway (a
// flag left standing must not stop the effect for good). The thread also marks the row as
// in flight and the query waits for a row already under way, so a row can never slip in
// between the look and the query's command.
//
// A hold keeps the thread from starting a new row, so a suspension never catches it in
// the middle of a device exchange (with a lock of the system or of a backend held). The
// waits of a hold are thread coordination, not pauses of the protocol: they sleep on the
// spot rather than through the sleeper, whose test version takes a lock of its own.
#pragma once

#include "kblight/core/Sleeper.h"

#include <atomic>
#include <cstdint>

namespace kblight {

constexpr int kStatusWaitPauses = 6;
constexpr std::uint32_t kStatusWaitPauseMs = 10;
// A row is one feature and one output report; waiting longer than this for one means the
// device hangs, and the caller goes on.
constexpr int kRowWaitPolls = 100;

class RowGate {
public:
    explicit RowGate(Sleeper& sleeper) : m_sleeper(sleeper) {}

    // Effect thread, around each streamed row.
    void beginRow();
    void endRow();

    // Around a status command and the reading of its reply.
    void beginStatusQuery();
    void endStatusQuery();

    // Around a suspension of the effect thread: no new row starts while held. False when a
    // row is still under way after the wait; then the thread must not be suspended.
    bool holdRows();
    void releaseRows();

    // 1 while a status query is between its command and its reply.
    std::atomic<std::int32_t> StatusQueryBusy{0};

    // Each pair as a scope, so no early way out leaves the gate shut.
    template <void (RowGate::*Begin)(), void (RowGate::*End)()> class Scope {
    public:
        explicit Scope(RowGate& gate) : m_gate(gate) { (m_gate.*Begin)(); }
        ~Scope() { (m_gate.*End)(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RowGate& m_gate;
    };
    using RowScope = Scope<&RowGate::beginRow, &RowGate::endRow>;
    using StatusQueryScope = Scope<&RowGate::beginStatusQuery, &RowGate::endStatusQuery>;

private:
    // False when a row is still under way at the end of the wait.
    bool waitForRowInFlight();

    Sleeper& m_sleeper;
    // Counts the status queries begun, so a row tells a new query from one still under way.
    std::atomic<std::uint32_t> m_queries{0};
    std::atomic<bool> m_rowInFlight{false};
    std::atomic<bool> m_held{false};
};

} // namespace kblight
