#include "app/ServiceSession.h"

#include "actions/core/CameraStatus.h"
#include "app/core/StartupIndicators.h"

std::optional<ServiceSession::StartupWords> ServiceSession::Start(HWND window) {
    m_api.SetMainHandle(window);
    m_api.InitAPI();
    m_api.InitAudio();
    m_api.InitWMI();

    unsigned int word = 0;
    if (m_api.ExecMethod(nuv::kStateQuery, &word) == 0) {
        return std::nullopt;
    }
    StartupWords words;
    words.state = word;
    // The second query reads into the same word: a query that writes nothing leaves the
    // first word there.
    m_api.ExecMethod(nuv::kStatusQuery, &word);
    words.status = word;
    return words;
}

void ServiceSession::StartNotifications() {
    m_api.StartNUVAPIEvent();
}

void ServiceSession::StopNotifications() {
    m_api.StopNUVAPIEvent();
}

void ServiceSession::ReinitAudio() {
    m_api.InitAudio();
}

int ServiceSession::Volume() {
    return m_api.GetVolume();
}

int ServiceSession::Brightness() {
    return m_api.GetBrightness();
}

bool ServiceSession::Muted() {
    return m_api.GetMute() != 0;
}

void ServiceSession::WriteCameraState(bool switchingOff) {
    // A failed read leaves the word 0; the result is not used.
    unsigned int word = 0;
    m_api.ExecMethod(actions::kCameraStatusQuery, &word);
    m_api.WriteMethod(actions::CameraWriteValue(actions::NewCameraStatus(word, switchingOff)));
}
