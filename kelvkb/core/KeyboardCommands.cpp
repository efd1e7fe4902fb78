#include "kelvkb/core/KeyboardCommands.h"

#include "kelvkb/core/ExitCode.h"

#include "kblight/core/CommandTable.h"
#include "kblight/core/EffectPalette.h"
#include "kblight/core/LightingRanges.h"
#include "kblight/core/ReportFraming.h"

#include <cstdio>

namespace kelvkb {

namespace {

constexpr std::uint32_t kColourOne = 1;
constexpr std::uint32_t kWelcomeZoneFlag = 1;
constexpr std::uint32_t kLedOn = 0xFF;
constexpr std::size_t kHexBytesPerLine = 16;

} // namespace

int runInfo(const CommandRun& run) {
    KeyboardInfo info;
    info.found = true;
    info.type = run.client.GetMEKBTYPE();
    int result =
        run.client.GET_Firmware_Version(&info.firmware[0], &info.firmware[1], &info.firmware[2]);
    if (result != KELVKB_DONE) {
        return run.failed("info: firmware version", result);
    }
    info.brightness = run.client.GetBacklight();
    if (info.brightness < 0) {
        return run.failed("info: brightness", info.brightness);
    }
    result = run.currentMode(info.mode);
    if (result != KELVKB_DONE) {
        return run.failed("info: lighting mode", result);
    }
    run.tool.out << (run.call.json ? infoJson(info) : infoText(info));
    return kExitDone;
}

int runBrightness(const CommandRun& run) {
    if (run.call.level) {
        return run.done("brightness", run.client.SetBacklight(*run.call.level));
    }
    const int level = run.client.GetBacklight();
    if (level < 0) {
        return run.failed("brightness", level);
    }
    run.tool.out << level << "\n";
    return kExitDone;
}

int runMode(const CommandRun& run) {
    const ModeArguments& a = run.call.mode;
    LightingMode now;
    if (!a.speed || !a.brightness || !a.colour || !a.direction) {
        const int result = run.currentMode(now);
        if (result != KELVKB_DONE) {
            return run.failed("mode: current lighting mode", result);
        }
    }
    return run.done("mode", run.client.SET_LED_Type(kblight::kTargetCurrent, a.mode,
                                                    a.speed.value_or(now.speed),
                                                    a.brightness.value_or(now.brightness),
                                                    a.colour.value_or(now.colour),
                                                    a.direction.value_or(now.direction), 0));
}

int runColour(const CommandRun& run) {
    const ZoneColour& c = run.call.colour;
    const std::uint32_t flag =
        run.call.zone >= kblight::kWelcomeZones.lowest ? kWelcomeZoneFlag : 0;
    return run.done("colour",
                    run.client.Set_Color(run.call.zone, c.first, c.second, c.third, flag));
}

int runKey(const CommandRun& run) {
    return run.done("key", run.client.Set_key_Color(run.call.led, run.call.on ? kLedOn : 0));
}

int runEffect(const CommandRun& run) {
    const EffectArguments& a = run.call.effect;
    LightingClient& client = run.client;
    // As a whole lighting request does: the keyboard takes streamed images in mode 0x33 at
    // its current brightness.
    const int brightness = client.GetBacklight();
    if (brightness < 0) {
        return run.failed("effect: brightness", brightness);
    }
    int result = client.SET_LED_Type(kblight::kTargetCurrent, kblight::kStreamedMode, a.speed,
                                     brightness, kColourOne, a.variant, 0);
    if (result != KELVKB_DONE) {
        return run.failed("effect: streamed mode", result);
    }
    kblight::EffectPalette colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = a.colours[i % a.colours.size()];
    }
    if (client.countsFrames()) {
        client.limitFrames(a.frames);
    }
    result = client.Set_Row_LED(1, a.mode, a.speed, colours.data(), a.variant);
    if (result != KELVKB_DONE) {
        return run.failed("effect", result);
    }
    if (!a.frames) {
        // One write, so that it never splits a transcript line sharing the terminal.
        run.tool.err << std::string("kelvkb: effect running, Ctrl+C stops it\n") << std::flush;
    }
    const EffectEnd end = client.awaitEffect(run.tool.stop);
    result = client.Set_Row_LED(0, a.mode, a.speed, nullptr, a.variant);
    if (end == EffectEnd::DeviceFailed) {
        run.tool.err << "kelvkb: effect: the keyboard stopped taking the effect's frames\n";
        run.tellSystemError();
        return kExitDeviceFailed;
    }
    return run.done("effect: stopping", result);
}

int runPicture(const CommandRun& run) {
    const PictureArguments& a = run.call.picture;
    if (a.read) {
        std::uint8_t bytes[kblight::kPictureReadBytes] = {};
        const int result = run.client.Get_User_Picture(a.slot, bytes);
        if (result != KELVKB_DONE) {
            return run.failed("picture", result);
        }
        for (std::size_t i = 0; i < kblight::kPictureReadBytes; ++i) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
            run.tool.out << hex << ((i + 1) % kHexBytesPerLine == 0 ? "\n" : " ");
        }
        return kExitDone;
    }
    // The library refuses a missing item list, even an empty one.
    const PictureItem none{};
    const PictureItem* items = a.items.empty() ? &none : a.items.data();
    return run.done("picture", run.client.Set_User_Picture(
                                   a.slot, a.flag, static_cast<std::uint32_t>(a.items.size()),
                                   a.target, items));
}

int runWelcome(const CommandRun& run) {
    const WelcomeArguments& a = run.call.welcome;
    if (a.setup) {
        return run.done("welcome", run.client.Welcome_LED_setup(a.enable ? 1 : 0, a.value));
    }
    WelcomeRequest request{};
    for (std::size_t i = 0; i < a.colours.size(); ++i) {
        request.zones[i] = a.colours[i];
    }
    return run.done("welcome", run.client.iSetWelColor_14H(&request));
}

int runOff(const CommandRun& run) {
    return run.done("off", run.client.SwitchLight(0, nullptr));
}

int runOn(const CommandRun& run) {
    LightingMode now;
    const int result = run.currentMode(now);
    if (result != KELVKB_DONE) {
        return run.failed("on: current lighting mode", result);
    }
    return run.done("on", run.client.SET_LED_Type(kblight::kTargetCurrent, now.mode, now.speed,
                                                  now.brightness, now.colour, now.direction, 0));
}

int runRecovery(const CommandRun& run) {
    return run.done("recovery", run.client.Recovery_Data());
}

} // namespace kelvkb
