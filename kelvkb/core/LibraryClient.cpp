#include "kelvkb/core/LibraryClient.h"

#include "kblight/core/LightingCommands.h"
#include "kblight/effects/core/SetRowLed.h"
#include "kblight/effects/core/SoftwareEffects.h"
#include "kblight/keyhook/core/KeyHookInstall.h"
#include "kblight/requests/core/LightingRequests.h"

namespace kelvkb {

LibraryClient::LibraryClient(kblight::HidBackend& backend, kblight::Sleeper& sleeper)
    : m_counted(backend, m_frames),
      m_library({m_counted, sleeper, m_threads, kblight::softwareEffectTable()}) {}

int LibraryClient::GetBacklight() {
    return kblight::GetBacklight(m_library);
}

int LibraryClient::SetBacklight(std::uint32_t level) {
    return kblight::SetBacklight(m_library, level);
}

int LibraryClient::GET_Firmware_Version(std::uint8_t* first, std::uint8_t* second,
                                        std::uint8_t* third) {
    return kblight::GET_Firmware_Version(m_library, first, second, third);
}

int LibraryClient::SET_LED_Type(std::uint32_t target, std::uint32_t mode, std::uint32_t speed,
                                std::uint32_t brightness, std::uint32_t colour,
                                std::uint32_t direction, std::uint32_t flag) {
    return kblight::SET_LED_Type(m_library, target, mode, speed, brightness, colour, direction,
                                 flag);
}

int LibraryClient::GET_LED_Type(std::uint8_t* target, std::uint8_t* mode, std::uint8_t* speed,
                                std::uint8_t* brightness, std::uint8_t* colour,
                                std::uint8_t* direction) {
    return kblight::GET_LED_Type(m_library, target, mode, speed, brightness, colour, direction);
}

int LibraryClient::Set_Color(std::uint32_t zone, std::uint32_t first, std::uint32_t second,
                             std::uint32_t third, std::uint32_t flag) {
    return kblight::Set_Color(m_library, zone, first, second, third, flag);
}

int LibraryClient::Set_key_Color(std::uint32_t led, std::uint32_t state) {
    return kblight::Set_key_Color(m_library, led, state);
}

int LibraryClient::Welcome_LED_setup(std::uint32_t enable, std::uint32_t value) {
    return kblight::Welcome_LED_setup(m_library, enable, value);
}

int LibraryClient::Recovery_Data() {
    return kblight::Recovery_Data(m_library);
}

int LibraryClient::Set_User_Picture(std::uint32_t slot, std::uint32_t flag, std::uint32_t count,
                                    std::uint32_t target, const PictureItem* items) {
    return kblight::Set_User_Picture(m_library, slot, flag, count, target, items);
}

int LibraryClient::Get_User_Picture(std::uint32_t slot, std::uint8_t* out) {
    return kblight::Get_User_Picture(m_library, slot, out);
}

int LibraryClient::iSetWelColor_14H(WelcomeRequest* request) {
    return kblight::iSetWelColor_14H(m_library, request);
}

int LibraryClient::SwitchLight(std::uint32_t on, LightingRequest* request) {
    return kblight::SwitchLight(m_library, m_hooks, on, request);
}

int LibraryClient::Set_Row_LED(std::uint32_t run, std::uint32_t mode, std::uint32_t speed,
                               const ZoneColour* colours, std::uint32_t variant) {
    const int result = kblight::Set_Row_LED(m_library, run, mode, speed, colours, variant);
    if (run == 0) {
        // The effect thread has ended: nothing streams any more.
        m_frames.disarm();
    }
    return result;
}

void LibraryClient::limitFrames(std::optional<std::uint64_t> frames) {
    // Runs on the effect thread inside the last row's transfer, before the effect looks at
    // its run flag: it ends after exactly this frame.
    m_frames.arm(kblight::kFrameLastRow, frames,
                 [this] { m_library.state().EffectRunning.store(0); });
}

namespace {

// Owns the handler as the library's KeyHook; nothing to remove.
class HandedKeyHook : public kblight::InstalledKeyHook {
public:
    explicit HandedKeyHook(std::unique_ptr<kblight::KeyEventSink> sink) : m_sink(std::move(sink)) {}

private:
    std::unique_ptr<kblight::KeyEventSink> m_sink;
};

} // namespace

std::unique_ptr<kblight::InstalledKeyHook>
LibraryClient::HandedKeyHooks::install(std::unique_ptr<kblight::KeyEventSink> sink) {
    m_sink = sink.get();
    return std::make_unique<HandedKeyHook>(std::move(sink));
}

kblight::KeyEventSink* LibraryClient::reactiveKeys() {
    kblight::installKeyHook(m_library, m_hooks);
    return m_hooks.sink();
}

bool LibraryClient::streamFrame(const kblight::KeyFrame& frame) {
    for (int r = 0; r < kblight::kFrameRows; ++r) {
        if (m_library.StreamRow(static_cast<std::uint8_t>(r), frame.row(r)) !=
            kblight::kTransferDone) {
            return false;
        }
    }
    return true;
}

std::string LibraryClient::location() {
    const std::wstring& path = m_library.transport().record().DevicePath;
    // Device paths are plain ASCII on every system the library runs on.
    return std::string(path.begin(), path.end());
}

EffectEnd LibraryClient::awaitEffect(StopSignal& stop) {
    EffectEnd end = EffectEnd::Stopped;
    stop.waitUntil([&] {
        if (m_frames.failed()) {
            end = EffectEnd::DeviceFailed;
            return true;
        }
        if (m_frames.limitReached()) {
            end = EffectEnd::FramesSent;
            return true;
        }
        return false;
    });
    return end;
}

} // namespace kelvkb
