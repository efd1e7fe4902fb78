#include "kelvkb/core/RecordedEvents.h"

#include <linux/input-event-codes.h>

namespace kelvkb {

SourceNext RecordedEvents::next(InputEvent& event, const StopSignal& stop) {
    if (stop.requested() || m_next == m_steps.size()) {
        return SourceNext::Ended;
    }
    const RecordedStep& step = m_steps[m_next++];
    if (step.next == SourceNext::Vanished) {
        return SourceNext::Vanished;
    }
    event = step.event;
    if (event.type == EV_LED && event.code == LED_NUML) {
        m_numLock = event.value != 0;
    }
    return SourceNext::Event;
}

} // namespace kelvkb
