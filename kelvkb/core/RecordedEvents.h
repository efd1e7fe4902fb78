// A recording of a keyboard's input events played back as the keyboard: for --emulate and
// tests, never a live keyboard. The Num Lock light follows the recording's EV_LED events.
#pragma once

#include "kelvkb/core/KeyEventSource.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kelvkb {

struct RecordedStep {
    SourceNext next; // Event or Vanished
    InputEvent event;
};

class RecordedEvents : public KeyEventSource {
public:
    RecordedEvents(std::string description, std::vector<RecordedStep> steps)
        : m_description(std::move(description)), m_steps(std::move(steps)) {}

    SourceNext next(InputEvent& event, const StopSignal& stop) override;
    bool numLock() const override { return m_numLock; }
    std::string description() const override { return m_description; }

private:
    std::string m_description;
    std::vector<RecordedStep> m_steps;
    std::size_t m_next = 0;
    bool m_numLock = false;
};

} // namespace kelvkb
