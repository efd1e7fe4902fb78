// What kelvkb needs of the lighting library: the exports it calls, with the library's own
// arguments and results, and what it can learn beyond them. On Windows this is the shipped
// KELVKB_DLL.dll bound at run time; elsewhere, and with --emulate, the library's core in
// this process.
#pragma once

#include "kelvkb/core/StopSignal.h"

#include "kblight/core/KeyFrame.h"
#include "kblight/include/KELVKB_DLL.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kblight {
class KeyEventSink;
}

namespace kelvkb {

// Why a keyboard that is present could not be taken.
enum class AccessProblem { None, NoPermission, Busy };

// How the wait for a running effect ended.
enum class EffectEnd { Stopped, FramesSent, DeviceFailed };

class LightingClient {
public:
    virtual ~LightingClient() = default;

    virtual int InitialDLL() = 0;
    virtual int GetMEKBTYPE() = 0;
    virtual int GetBacklight() = 0;
    virtual int SetBacklight(std::uint32_t level) = 0;
    virtual int GET_Firmware_Version(std::uint8_t* first, std::uint8_t* second,
                                     std::uint8_t* third) = 0;
    virtual int SET_LED_Type(std::uint32_t target, std::uint32_t mode, std::uint32_t speed,
                             std::uint32_t brightness, std::uint32_t colour,
                             std::uint32_t direction, std::uint32_t flag) = 0;
    virtual int GET_LED_Type(std::uint8_t* target, std::uint8_t* mode, std::uint8_t* speed,
                             std::uint8_t* brightness, std::uint8_t* colour,
                             std::uint8_t* direction) = 0;
    virtual int Set_Color(std::uint32_t zone, std::uint32_t first, std::uint32_t second,
                          std::uint32_t third, std::uint32_t flag) = 0;
    virtual int Set_key_Color(std::uint32_t led, std::uint32_t state) = 0;
    virtual int Welcome_LED_setup(std::uint32_t enable, std::uint32_t value) = 0;
    virtual int Recovery_Data() = 0;
    virtual int Set_User_Picture(std::uint32_t slot, std::uint32_t flag, std::uint32_t count,
                                 std::uint32_t target, const PictureItem* items) = 0;
    virtual int Get_User_Picture(std::uint32_t slot, std::uint8_t* out) = 0;
    virtual int iSetWelColor_14H(WelcomeRequest* request) = 0;
    virtual int SwitchLight(std::uint32_t on, LightingRequest* request) = 0;
    virtual int Set_Row_LED(std::uint32_t run, std::uint32_t mode, std::uint32_t speed,
                            const ZoneColour* colours, std::uint32_t variant) = 0;

    // The system's account of the last failing call, or empty when it gave none.
    virtual std::string systemError() = 0;
    // After an initialisation that found nothing: whether a keyboard was there after all.
    virtual AccessProblem accessProblem() = 0;
    // Whether the client can count the frames the library streams.
    virtual bool countsFrames() const = 0;
    // Before an effect starts: it is to end after exactly this many frames (none: until
    // stopped). Only when countsFrames().
    virtual void limitFrames(std::optional<std::uint64_t> frames) = 0;
    // Waits while the effect runs: until stop is requested, until its frames have been
    // streamed, or until the device fails.
    virtual EffectEnd awaitEffect(StopSignal& stop) = 0;
    // The library's key handler for key events this program reads, with the library's key
    // table, translation and state; none where the library hooks the keyboard itself.
    virtual kblight::KeyEventSink* reactiveKeys() = 0;
    // Streams one whole frame through the library's row path, row 0 first, as its effects
    // do; false when a row failed. Only where hasRowPath(): the library's exports do not
    // reach it.
    virtual bool hasRowPath() const = 0;
    virtual bool streamFrame(const kblight::KeyFrame& frame) = 0;
    // Where the keyboard was found (its HID path), or empty.
    virtual std::string location() = 0;
};

} // namespace kelvkb
