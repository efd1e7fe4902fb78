// The lighting library's core in this process, over a HID backend: the client of kelvkb
// on Linux and of --emulate everywhere. Its frames are counted on their way to the
// backend, so an effect can end after an exact number of them.
#pragma once

#include "kelvkb/core/FrameCounter.h"
#include "kelvkb/core/LightingClient.h"
#include "kelvkb/core/ObservedBackend.h"

#include "kblight/core/Library.h"
#include "kblight/core/StdThreadLauncher.h"
#include "kblight/keyhook/core/KeyHookSystem.h"

namespace kelvkb {

class LibraryClient : public LightingClient {
public:
    LibraryClient(kblight::HidBackend& backend, kblight::Sleeper& sleeper);

    int InitialDLL() override { return m_library.InitialDLL(); }
    int GetMEKBTYPE() override { return m_library.GetMEKBTYPE(); }
    int GetBacklight() override;
    int SetBacklight(std::uint32_t level) override;
    int GET_Firmware_Version(std::uint8_t* first, std::uint8_t* second,
                             std::uint8_t* third) override;
    int SET_LED_Type(std::uint32_t target, std::uint32_t mode, std::uint32_t speed,
                     std::uint32_t brightness, std::uint32_t colour, std::uint32_t direction,
                     std::uint32_t flag) override;
    int GET_LED_Type(std::uint8_t* target, std::uint8_t* mode, std::uint8_t* speed,
                     std::uint8_t* brightness, std::uint8_t* colour,
                     std::uint8_t* direction) override;
    int Set_Color(std::uint32_t zone, std::uint32_t first, std::uint32_t second,
                  std::uint32_t third, std::uint32_t flag) override;
    int Set_key_Color(std::uint32_t led, std::uint32_t state) override;
    int Welcome_LED_setup(std::uint32_t enable, std::uint32_t value) override;
    int Recovery_Data() override;
    int Set_User_Picture(std::uint32_t slot, std::uint32_t flag, std::uint32_t count,
                         std::uint32_t target, const PictureItem* items) override;
    int Get_User_Picture(std::uint32_t slot, std::uint8_t* out) override;
    int iSetWelColor_14H(WelcomeRequest* request) override;
    int SwitchLight(std::uint32_t on, LightingRequest* request) override;
    int Set_Row_LED(std::uint32_t run, std::uint32_t mode, std::uint32_t speed,
                    const ZoneColour* colours, std::uint32_t variant) override;

    std::string systemError() override { return {}; }
    AccessProblem accessProblem() override { return AccessProblem::None; }
    bool countsFrames() const override { return true; }
    void limitFrames(std::optional<std::uint64_t> frames) override;
    EffectEnd awaitEffect(StopSignal& stop) override;
    kblight::KeyEventSink* reactiveKeys() override;
    bool hasRowPath() const override { return true; }
    bool streamFrame(const kblight::KeyFrame& frame) override;
    std::string location() override;

private:
    // No system hook here: the library's key handler is handed to react, which feeds it
    // the keyboard's input events.
    class HandedKeyHooks : public kblight::KeyHookSystem {
    public:
        std::unique_ptr<kblight::InstalledKeyHook>
        install(std::unique_ptr<kblight::KeyEventSink> sink) override;
        kblight::KeyEventSink* sink() const { return m_sink; }

    private:
        kblight::KeyEventSink* m_sink = nullptr;
    };

    FrameCounter m_frames;
    ObservedBackend m_counted;
    kblight::StdThreadLauncher m_threads;
    HandedKeyHooks m_hooks;
    // Last: its effect thread ends before the parts it uses go.
    kblight::Library m_library;
};

} // namespace kelvkb
