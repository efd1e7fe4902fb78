// The Linux input key codes against the key-LED table, through the hook's own translation
// and handler: every position that carries a key is reachable in either Num Lock state,
// each key lights its own positions, and the numeric pad lights the same LEDs both ways.
#include "kblight/keyhook/core/InputKeyMap.h"
#include "kblight/keyhook/core/KeyHandler.h"
#include "kblight/keyhook/core/KeyLedTable.h"
#include "kblight/keyhook/core/KeyTranslation.h"

#include <linux/input-event-codes.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace kblight {
namespace {

class LitPositions : public KeyLightOutput {
public:
    std::vector<int> on;
    void sendKeyLight(std::uint8_t led, std::uint8_t state) override {
        if (state == kKeyLightOn) {
            on.push_back(led);
        }
    }
    void pause(std::uint32_t) override {}
};

// The positions a press of the key lights, through the handler the hook uses.
std::vector<int> positionsLitBy(std::uint16_t inputCode, bool numLock) {
    const std::optional<MappedKey> key = mapInputKey(inputCode, numLock);
    if (!key) {
        return {};
    }
    LitPositions output;
    std::uint32_t lastKeyDown = 0;
    KeyHandler handler(output, lastKeyDown);
    KeyEvent event{key->code, 0, key->extended ? 1u : 0u, 0, 0};
    handler.handle(KeyTransition::Down, event);
    return output.on;
}

std::uint32_t lookedUpCode(const MappedKey& key) {
    return translateKeyCode(key.code, key.extended) & 0xFF;
}

TEST(InputKeyMap, EveryPositionWithAKeyIsReachable_InBothNumLockStates) {
    for (const bool numLock : {false, true}) {
        std::set<int> reached;
        for (std::uint16_t code = 0; code <= KEY_MAX; ++code) {
            for (const int led : positionsLitBy(code, numLock)) {
                reached.insert(led);
            }
        }
        for (std::size_t i = 0; i < KeyLedTable.size(); ++i) {
            const int led = static_cast<int>(i + 1);
            EXPECT_EQ(reached.count(led), KeyLedTable[i].code != 0 ? 1u : 0u)
                << "LED " << led << " \"" << KeyLedTable[i].name << "\" Num Lock " << numLock;
        }
    }
}

TEST(InputKeyMap, EachMappedKeyLightsPositions_AndNoTwoKeysShareThem) {
    for (const bool numLock : {false, true}) {
        std::map<std::uint32_t, std::uint16_t> keyOfCode;
        for (std::uint16_t code = 0; code <= KEY_MAX; ++code) {
            const std::optional<MappedKey> key = mapInputKey(code, numLock);
            if (!key) {
                continue;
            }
            EXPECT_FALSE(positionsLitBy(code, numLock).empty())
                << "input key " << code << " lights nothing";
            const auto [other, fresh] = keyOfCode.emplace(lookedUpCode(*key), code);
            EXPECT_TRUE(fresh) << "input keys " << other->second << " and " << code
                               << " light the same positions, Num Lock " << numLock;
        }
    }
}

TEST(InputKeyMap, KeysLightTheirPositions_AsTheHookDoesForTheSameKeys) {
    struct Case {
        std::uint16_t input;
        bool numLock;
        MappedKey hookEvent;
        std::vector<int> leds;
    };
    const Case cases[] = {
        {KEY_KP8, false, {0x26, false}, {106}}, // reported as Up without the flag
        {KEY_KP8, true, {0x68, false}, {106}},
        {KEY_UP, false, {0x26, true}, {92}},
        {KEY_UP, true, {0x26, true}, {92}},
        {KEY_KPENTER, true, {0x0D, true}, {115, 116}},
        {KEY_ENTER, false, {0x0D, false}, {87, 93}},
        {KEY_KP5, false, {0x0C, false}, {105}}, // Clear
        {KEY_KPDOT, false, {0x2E, false}, {109}},
        {KEY_DELETE, false, {0x2E, true}, {96}},
        {KEY_KP0, false, {0x2D, false}, {103}},
        {KEY_INSERT, true, {0x2D, true}, {90}},
        {KEY_KPSLASH, false, {0x6F, true}, {107}},
        {KEY_KPPLUS, true, {0x6B, false}, {117, 118}},
        {KEY_SPACE, false, {0x20, false}, {31, 37, 43}},
        {KEY_LEFTSHIFT, false, {0xA0, false}, {2, 8}},
        {KEY_BACKSPACE, true, {0x08, false}, {89, 95}},
        {KEY_SYSRQ, false, {0x2C, true}, {84}},
        {KEY_RIGHTALT, false, {0xA5, true}, {55}},
    };
    for (const Case& c : cases) {
        const std::optional<MappedKey> key = mapInputKey(c.input, c.numLock);
        ASSERT_TRUE(key) << c.input;
        EXPECT_EQ(key->code, c.hookEvent.code) << c.input << " Num Lock " << c.numLock;
        EXPECT_EQ(key->extended, c.hookEvent.extended) << c.input << " Num Lock " << c.numLock;
        EXPECT_EQ(positionsLitBy(c.input, c.numLock), c.leds) << c.input;
    }
}

TEST(InputKeyMap, KeysNoPositionCarries_AreNotMapped) {
    for (const std::uint16_t code :
         {KEY_RESERVED, KEY_F13, KEY_VOLUMEUP, KEY_102ND, KEY_RIGHTMETA, KEY_FN, BTN_LEFT}) {
        EXPECT_FALSE(mapInputKey(code, true)) << code;
        EXPECT_FALSE(mapInputKey(code, false)) << code;
    }
}

} // namespace
} // namespace kblight
