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

bool NotificationMayWait(NotifyKind kind, std::uint32_t code) {
    switch (kind) {
    case NotifyKind::ReinitAudio:
        return true;
    case NotifyKind::Ignored:
        return false;
    case NotifyKind::Event:
        break;
    }
    switch (LookUpEvent(code).kind) {
    case EventKind::Mute:
    case EventKind::LaunchCamera:
    case EventKind::CloseCamera:
    case EventKind::ToggleCamera:
    case EventKind::DisplayPower:
    case EventKind::Backlight:
        return true;
    default:
        return false;
    }
}

} // namespace nuv
