#include "app/core/StartupIndicators.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace nuv {
namespace {

struct Shown {
    int id;
    std::wstring picture;
    std::wstring tooltip;
    bool operator==(const Shown& other) const {
        return id == other.id && picture == other.picture && tooltip == other.tooltip;
    }
};

void PrintTo(const Shown& shown, std::ostream* os) {
    *os << shown.id;
}

std::vector<Shown> ShownFor(std::uint32_t stateWord, std::uint32_t statusWord) {
    std::vector<Shown> shown;
    for (const EventIndicator* indicator : StartupIndicatorsFor(stateWord, statusWord)) {
        shown.push_back({indicator->id, indicator->barPicture, indicator->tooltip});
    }
    return shown;
}

const Shown kRadio = {217, L"radio.png", L"Radio On"};
const Shown kCamera = {207, L"camera.png", L"Camera On"};
const Shown kTouchpadOff = {204, L"touchpad.png", L"TouchPad Off"};
const Shown kPowerSaving = {201, L"power.png", L"Power Saving On"};

TEST(StartupIndicators, EachBitOfItsOwnWordAddsItsIndicatorWithTheEventsPicture) {
    struct Case {
        std::uint32_t stateWord;
        std::uint32_t statusWord;
        std::vector<Shown> expected;
    };
    const Case cases[] = {
        {0x00, 0x00, {}},
        // Any one of the three radio bits.
        {0x20, 0x00, {kRadio}},
        {0x40, 0x00, {kRadio}},
        {0x80, 0x00, {kRadio}},
        {0xE0, 0x00, {kRadio}},
        {0x10, 0x00, {kCamera}},
        {0x02, 0x00, {kTouchpadOff}},
        {0x00, 0x01, {kPowerSaving}},
        {0xF2, 0x01, {kRadio, kCamera, kTouchpadOff, kPowerSaving}},
        // A bit counts only in its own word.
        {0x01, 0x00, {}},
        {0x00, 0xF2, {}},
        {0xFFFFFF0D, 0xFFFFFFFE, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownFor(c.stateWord, c.statusWord), c.expected)
            << std::hex << c.stateWord << " " << c.statusWord;
    }
}

} // namespace
} // namespace nuv
