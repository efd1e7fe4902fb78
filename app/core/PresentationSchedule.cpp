#include "app/core/PresentationSchedule.h"

namespace nuv {

void PresentationSchedule::Changed(std::uint64_t nowMs) {
    if (!m_pendingSince) {
        m_pendingSince = nowMs;
    }
}

bool PresentationSchedule::Due(bool notificationsWaiting, std::uint64_t nowMs) const {
    return m_pendingSince &&
           (!notificationsWaiting || nowMs - *m_pendingSince >= kMaxPresentationDelayMs);
}

} // namespace nuv
