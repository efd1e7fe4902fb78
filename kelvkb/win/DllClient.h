// kelvkb.exe's client: the shipped KELVKB_DLL.dll from kelvkb.exe's own folder, loaded at
// run time and bound by export name as any client binds it. After a failing export the
// library leaves the failing system call's error as the thread's last error; the client
// keeps it for the message.
#pragma once

#include "kelvkb/core/LightingClient.h"

#include "common/win/UniqueHandle.h"

#include <memory>
#include <string>

namespace kelvkb {

class DllClient : public LightingClient {
public:
    // None, with error set, when the library file or one of its exports is missing.
    static std::unique_ptr<DllClient> load(std::string& error);

    int InitialDLL() override;
    int GetMEKBTYPE() override;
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

    std::string systemError() override;
    // The library opens the keyboard with no access rights; nothing to tell apart here.
    AccessProblem accessProblem() override { return AccessProblem::None; }
    // The library does not tell how many frames it has streamed.
    bool countsFrames() const override { return false; }
    void limitFrames(std::optional<std::uint64_t>) override {}
    EffectEnd awaitEffect(StopSignal& stop) override;
    // The library's own hook lights the keys of a reactive mode.
    kblight::KeyEventSink* reactiveKeys() override { return nullptr; }
    // The exports stream no frames of a client's own; per-key colours go as a user picture.
    bool hasRowPath() const override { return false; }
    bool streamFrame(const kblight::KeyFrame&) override { return false; }
    // The exports do not tell where the library found the keyboard.
    std::string location() override { return {}; }

    struct Exports;
    DllClient(win::UniqueModule module, std::unique_ptr<Exports> exports);
    ~DllClient() override;

private:
    // Calls one export with the thread's last error cleared, and keeps the error it left.
    template <typename Function, typename... Arguments>
    int call(Function function, Arguments... arguments);

    win::UniqueModule m_module;
    std::unique_ptr<Exports> m_exports;
    unsigned long m_lastError = 0;
};

} // namespace kelvkb
