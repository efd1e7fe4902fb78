#include "tests/kblight/fuzz/LightingFuzzRun.h"

#include "kblight/core/LightingCommands.h"
#include "kblight/effects/core/SetRowLed.h"
#include "kblight/requests/core/LightingRequests.h"
#include "tests/kblight/fuzz/FuzzInput.h"
#include "tests/kblight/support/LightingTestKit.h"

#include <array>
#include <cstdlib>

namespace kblight::fuzz {

namespace {

constexpr int kMostOperations = 24;

// Every transfer counts towards the removal, so an effect started by an operation ends
// within this many transfers at the latest.
EmulatedFaults faultsFrom(FuzzInput& in) {
    EmulatedFaults faults;
    const std::uint8_t flags = in.byte();
    faults.refuseOpens = (flags & 0x01) != 0;
    faults.rejectFeatureReports = (flags & 0x02) != 0;
    faults.failFeatureReads = (flags & 0x04) != 0;
    faults.failWrites = (flags & 0x08) != 0;
    faults.shortWrites = (flags & 0x10) != 0;
    faults.failReads = (flags & 0x20) != 0;
    faults.shortReads = (flags & 0x40) != 0;
    if ((flags & 0x80) != 0) {
        EmulatedReply reply;
        in.fill(reply.data(), reply.size());
        faults.forcedReply = reply;
    }
    faults.withheldEchoes = in.byte() % 24;
    faults.removeAfterTransfers = in.byte();
    return faults;
}

KeyTransition transitionFrom(std::uint8_t b) {
    switch (b % 3) {
    case 0:
        return KeyTransition::Down;
    case 1:
        return KeyTransition::Up;
    default:
        return KeyTransition::Other;
    }
}

} // namespace

void runLightingFuzzInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    // The records outlive the library, which may keep a reference to the lighting request.
    LightingRequest request{};
    ZoneRequest zones{};
    WelcomeRequest welcome{};
    std::array<::ZoneColour, 7> colours{};
    std::array<std::uint8_t, 192> picture{};
    test::CapturingKeyHooks hooks;
    test::LightingLibrary<> lib;

    for (int op = 0; op < kMostOperations && !in.exhausted(); ++op) {
        lib.controller.setFaults(faultsFrom(in));
        const bool withRecord = (in.byte() & 1) != 0;
        switch (in.byte() % 10) {
        case 0:
            in.fill(&request, sizeof request);
            CaptureCMDBuffer(lib.library, hooks, withRecord ? &request : nullptr);
            break;
        case 1:
            in.fill(&zones, sizeof zones);
            Capture4ZONEBuffer(lib.library, withRecord ? &zones : nullptr);
            break;
        case 2:
            SwitchLight(lib.library, hooks, in.word(), withRecord ? &request : nullptr);
            break;
        case 3:
            SwitchLight_4Z(lib.library, in.word(), withRecord ? &zones : nullptr);
            break;
        case 4: {
            const std::uint32_t run = in.word(), mode = in.word(), speed = in.word();
            in.fill(colours.data(), sizeof colours);
            Set_Row_LED(lib.library, run, mode, speed, withRecord ? colours.data() : nullptr,
                        in.word());
            break;
        }
        case 5:
            if (hooks.sink != nullptr) {
                KeyEvent event{in.word(), in.word(), in.word(), 0, 0};
                hooks.sink->onKeyEvent(transitionFrom(in.byte()), event);
            }
            break;
        case 6:
            in.fill(&welcome, sizeof welcome);
            iSetWelColor_14H(lib.library, &welcome);
            break;
        case 7:
            GetBacklight(lib.library);
            Get_User_Picture(lib.library, in.word(), picture.data());
            break;
        case 8:
            lib.library.InitialDLL();
            break;
        default:
            lib.library.DestroyDLL();
            break;
        }
        if (lib.controller.openHandles() != 0) {
            std::abort();
        }
    }
    lib.library.StopEffectThread();
    if (lib.controller.opens() != lib.controller.closes()) {
        std::abort();
    }
}

} // namespace kblight::fuzz
