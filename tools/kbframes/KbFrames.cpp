// kbframes FOLDER: plays each software effect and a few hardware-mode requests on the
// emulated controller, through the library as a client calls it, and writes what the
// keyboard receives as PNG strips of keyboard pictures into FOLDER:
//   lighting-sweep.png, lighting-sweep-rows.png, lighting-cycle.png, lighting-bars.png,
//   lighting-rings.png, lighting-rotate.png (one picture per streamed frame) and
//   lighting-hardware-requests.png (zone colours, a zone request, a user picture, keys lit
//   by the reactive hook, the lighting switched off).
#include "tools/kbframes/KeyboardPicture.h"
#include "tools/kbframes/PngWriter.h"
#include "tools/kbframes/ReceivedFrames.h"

#include "kblight/core/Library.h"
#include "kblight/effects/core/SetRowLed.h"
#include "kblight/effects/core/SoftwareEffects.h"
#include "kblight/emulator/EmulatedController.h"
#include "kblight/emulator/InlineThreadLauncher.h"
#include "kblight/keyhook/core/KeyHookSystem.h"
#include "kblight/requests/core/LightingRequests.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace kblight;
using kbframes::KeyGrid;

// Keeps the key sink so the tool can press keys as the system's hook would.
class ToolKeyHooks : public KeyHookSystem {
    class Hook : public InstalledKeyHook {
    public:
        explicit Hook(std::unique_ptr<KeyEventSink> s) : sink(std::move(s)) {}
        std::unique_ptr<KeyEventSink> sink;
    };

public:
    KeyEventSink* sink = nullptr;
    std::unique_ptr<InstalledKeyHook> install(std::unique_ptr<KeyEventSink> s) override {
        sink = s.get();
        return std::make_unique<Hook>(std::move(s));
    }
};

struct Keyboard {
    EmulatedController controller;
    InlineThreadLauncher threads;
    ToolKeyHooks hooks;
    Library library{
        LibraryPlatform{controller, controller.sleeper(), threads, softwareEffectTable()}};
    Keyboard() { library.InitialDLL(); }
};

constexpr int kTransfersPerFrame = 12;

LightingRequest blankRequest() {
    LightingRequest r;
    std::memset(&r, 0, sizeof r);
    return r;
}

void setRainbow(::ZoneColour* zones) {
    const std::uint8_t colours[7][3] = {{0xFF, 0x20, 0x20}, {0xFF, 0x90, 0x00}, {0xF0, 0xE0, 0x00},
                                        {0x30, 0xD0, 0x30}, {0x20, 0xC0, 0xF0}, {0x30, 0x40, 0xFF},
                                        {0xB0, 0x40, 0xF0}};
    for (int i = 0; i < 7; ++i) {
        zones[i] = {1, colours[i][0], colours[i][1], colours[i][2]};
    }
}

bool save(const std::string& folder, const char* name, const std::vector<KeyGrid>& frames,
          int perLine) {
    const std::string path = folder + "/" + name;
    if (frames.empty() || !kbframes::writePng(path, kbframes::drawStrip(frames, perLine))) {
        std::fprintf(stderr, "kbframes: could not write %s\n", path.c_str());
        return false;
    }
    std::printf("%s: %zu frames\n", path.c_str(), frames.size());
    return true;
}

// Starts a software effect as a client does and keeps the frames it streamed.
std::vector<KeyGrid> playEffect(std::uint8_t mode, std::uint8_t speed, std::uint8_t variant,
                                int frames) {
    Keyboard keyboard;
    ::ZoneColour colours[7];
    setRainbow(colours);
    EmulatedFaults faults;
    faults.removeAfterTransfers = frames * kTransfersPerFrame;
    keyboard.controller.setFaults(faults);
    Set_Row_LED(keyboard.library, 1, mode, speed, colours, variant);
    return kbframes::streamedFrames(keyboard.controller);
}

std::vector<KeyGrid> playHardwareRequests() {
    std::vector<KeyGrid> pictures;
    Keyboard keyboard;

    LightingRequest zones = blankRequest();
    zones.mode = 3;
    zones.brightness = 50;
    zones.ownColours = 1;
    setRainbow(&zones.zones[1]);
    CaptureCMDBuffer(keyboard.library, keyboard.hooks, &zones);
    pictures.push_back(kbframes::zonePicture(keyboard.controller.deviceState()));

    // A zone keyboard takes components up to 198: the request is limited on its way.
    ZoneRequest zoneRequest;
    std::memset(&zoneRequest, 0, sizeof zoneRequest);
    zoneRequest.mode = 1;
    zoneRequest.colour = 1;
    for (int z = 1; z <= 7; ++z) {
        zoneRequest.zones[z] = {1, static_cast<std::uint8_t>(z * 36), 0xFF, 0xFF};
    }
    Capture4ZONEBuffer(keyboard.library, &zoneRequest);
    pictures.push_back(kbframes::zonePicture(keyboard.controller.deviceState()));

    // A user picture: a diagonal of LEDs in the zone colours.
    LightingRequest picture = blankRequest();
    picture.mode = 0x25;
    picture.brightness = 50;
    picture.flag = 1;
    for (int i = 0; i < 21; ++i) {
        const std::uint8_t led = static_cast<std::uint8_t>(i * 6 + 1 + (i % 6));
        picture.items[picture.itemCount++] = {led, 0xFF, static_cast<std::uint8_t>(i * 12), 0x40};
    }
    CaptureCMDBuffer(keyboard.library, keyboard.hooks, &picture);
    pictures.push_back(kbframes::userPicture(keyboard.controller.deviceState(), 0));

    // The reactive mode installs the key hook; the space bar and K are held down.
    zones.mode = 6;
    zones.direction = 2;
    CaptureCMDBuffer(keyboard.library, keyboard.hooks, &zones);
    if (keyboard.hooks.sink != nullptr) {
        for (std::uint32_t code : {0x20u, 0x4Bu}) {
            KeyEvent event{code, 0, 0, 0, 0};
            keyboard.hooks.sink->onKeyEvent(KeyTransition::Down, event);
        }
    }
    pictures.push_back(kbframes::keyLightPicture(keyboard.controller.deviceState()));

    SwitchLight(keyboard.library, keyboard.hooks, 0, nullptr);
    pictures.push_back(KeyGrid{});
    return pictures;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kbframes FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    ok &= save(folder, "lighting-sweep.png", playEffect(0x20, 0, 1, 21), 7);
    ok &= save(folder, "lighting-sweep-rows.png", playEffect(0x20, 0, 3, 7), 7);
    ok &= save(folder, "lighting-cycle.png", playEffect(0x26, 0, 0, 8), 4);
    ok &= save(folder, "lighting-bars.png", playEffect(0x22, 0, 0, 20), 5);
    ok &= save(folder, "lighting-rings.png", playEffect(0x23, 0, 0, 30), 6);
    ok &= save(folder, "lighting-rotate.png", playEffect(0x25, 0, 0, 26), 6);
    ok &= save(folder, "lighting-hardware-requests.png", playHardwareRequests(), 5);
    return ok ? 0 : 1;
}
