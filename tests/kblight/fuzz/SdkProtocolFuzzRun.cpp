#include "tests/kblight/fuzz/SdkProtocolFuzzRun.h"

#include "kelvkb/core/SdkControllerData.h"
#include "kelvkb/core/SdkKeyboardLayout.h"
#include "kelvkb/core/SdkPacketAssembler.h"
#include "kelvkb/core/SdkSession.h"

#include <algorithm>
#include <cstdlib>

namespace kblight::fuzz {

namespace {

using namespace kelvkb::sdk;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Checks what reaches the keyboard against its ranges.
class CheckedController : public ServedController {
public:
    std::uint32_t controllerCount() override { return 1; }
    std::vector<std::uint8_t> controllerData(std::uint32_t version) override {
        check(version <= kNewestVersion);
        ControllerState state;
        state.modes.resize(modeList().size());
        state.colours.resize(keyboardLayout().leds.size());
        return controllerDataBlock(state, version);
    }
    void setColours(std::size_t first, const std::vector<RgbColour>& colours) override {
        check(first + colours.size() <= keyboardLayout().leds.size() || colours.size() == 1);
        check(first < keyboardLayout().leds.size());
    }
    void setCustomMode() override {}
    void setMode(std::size_t mode, const ModeSettings& settings) override {
        check(mode < modeList().size());
        const ModeDescription& description = modeList()[mode];
        check(limitedSettings(description, settings).colours.size() == settings.colours.size());
        check(settings.speed <= 11 && settings.brightness <= 50 && settings.direction <= 4);
    }
};

} // namespace

void runSdkProtocolFuzzInput(const std::uint8_t* data, std::size_t size) {
    CheckedController controller;
    Session session(controller);
    const std::size_t largest = Session::largestPacketData();
    PacketAssembler assembler(largest);
    std::vector<std::uint8_t> out;
    std::size_t at = 0;
    // The first byte decides the size of the reads, as a network cuts them.
    const std::size_t read = size == 0 ? 1 : 1 + data[0] % 64;
    while (at < size) {
        const std::size_t count = std::min(read, size - at);
        assembler.feed(data + at, count);
        at += count;
        Packet packet;
        for (;;) {
            const Assembly result = assembler.next(packet);
            if (result == Assembly::WrongMagic || result == Assembly::TooLarge) {
                return;
            }
            if (result == Assembly::NeedMore) {
                break;
            }
            check(packet.data.size() <= largest);
            if (!session.handle(packet, out)) {
                return;
            }
        }
        out.clear();
    }
}

} // namespace kblight::fuzz
