#include "kblight/keyhook/core/KeyHandler.h"
#include "kblight/keyhook/core/KeyLedTable.h"
#include "kblight/keyhook/core/KeyTranslation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kblight {
namespace {

// Records what the handler sent, as "on 43", "off 43" and "pause 10".
class RecordingOutput : public KeyLightOutput {
public:
    std::vector<std::string> sent;
    void sendKeyLight(std::uint8_t led, std::uint8_t state) override {
        sent.push_back((state == kKeyLightOn    ? "on "
                        : state == kKeyLightOff ? "off "
                                                : "state? ") +
                       std::to_string(led));
    }
    void pause(std::uint32_t ms) override { sent.push_back("pause " + std::to_string(ms)); }
};

constexpr std::uint32_t kExtended = 0x01;

struct Key {
    KeyTransition transition;
    std::uint32_t code;
    std::uint32_t flags = 0;
};

Key down(std::uint32_t code, std::uint32_t flags = 0) {
    return {KeyTransition::Down, code, flags};
}
Key up(std::uint32_t code, std::uint32_t flags = 0) {
    return {KeyTransition::Up, code, flags};
}

class KeyHandlerTest : public ::testing::Test {
protected:
    std::vector<std::string> replay(std::initializer_list<Key> keys) {
        for (const Key& k : keys) {
            KeyEvent event{k.code, 0x1C, k.flags, 1234, 0};
            handler.handle(k.transition, event);
        }
        return output.sent;
    }

    RecordingOutput output;
    std::uint32_t lastKeyDown = 0;
    KeyHandler handler{output, lastKeyDown};
};

using Sent = std::vector<std::string>;

TEST_F(KeyHandlerTest, SpaceBar_LightsItsThreePositions_TenMillisecondsApart) {
    EXPECT_EQ(replay({down(0x20)}),
              (Sent{"on 31", "pause 10", "on 37", "pause 10", "on 43", "pause 10"}));
}

TEST_F(KeyHandlerTest, HeldKey_LightsOnce_RepeatsSendNothing) {
    EXPECT_EQ(replay({down(0x41), down(0x41), down(0x41), up(0x41)}),
              (Sent{"on 15", "pause 10", "off 15", "pause 10"}));
}

TEST_F(KeyHandlerTest, SecondKeyWhileFirstHeld_Lights_AndEitherReleaseClearsLastKeyDown) {
    replay({down(0x41), down(0x53)});
    EXPECT_EQ(handler.lastKeyDown(), 0x53u);
    // Releasing the first key clears LastKeyDown, so the second key's repeat lights again.
    EXPECT_EQ(replay({up(0x41), down(0x53)}), (Sent{"on 15", "pause 10", "on 21", "pause 10",
                                                    "off 15", "pause 10", "on 21", "pause 10"}));
    replay({up(0x53)});
    EXPECT_EQ(handler.lastKeyDown(), 0u);
}

TEST_F(KeyHandlerTest, EnterKeys_NumPadEnterLights115And116_MainEnter87And93) {
    EXPECT_EQ(replay({down(0x0D, kExtended), up(0x0D, kExtended), down(0x0D)}),
              (Sent{"on 115", "pause 10", "on 116", "pause 10", "off 115", "pause 10", "off 116",
                    "pause 10", "on 87", "pause 10", "on 93", "pause 10"}));
}

TEST_F(KeyHandlerTest, PadEightWithNumLockOff_Lights106_ArrowUpLights92) {
    EXPECT_EQ(replay({down(0x26), up(0x26), down(0x26, kExtended)}),
              (Sent{"on 106", "pause 10", "off 106", "pause 10", "on 92", "pause 10"}));
}

TEST_F(KeyHandlerTest, UnknownCodesAndZero_SendNothing_ButStillSetLastKeyDown) {
    EXPECT_EQ(replay({down(0x00), up(0x00), down(0x07), down(0xE9)}), Sent{});
    EXPECT_EQ(handler.lastKeyDown(), 0xE9u);
}

TEST_F(KeyHandlerTest, CodeFF_IsPassedOnUntouched) {
    KeyEvent event{0xFF, 0x12, kExtended, 99, 7};
    handler.handle(KeyTransition::Down, event);
    EXPECT_EQ(event.code, 0xFFu);
    EXPECT_EQ(handler.lastKeyDown(), 0u);
    EXPECT_TRUE(output.sent.empty());
}

TEST_F(KeyHandlerTest, TranslatedCode_IsWrittenBackIntoTheEvent) {
    KeyEvent event{0x0C, 0x4C, 0, 5, 0};
    handler.handle(KeyTransition::Down, event);
    EXPECT_EQ(event.code, 0x65u);
    EXPECT_EQ(output.sent, (Sent{"on 105", "pause 10"}));
}

TEST_F(KeyHandlerTest, LightsOnlyTheLowByteOfTheCode) {
    EXPECT_EQ(replay({down(0x141)}), (Sent{"on 15", "pause 10"}));
}

TEST(KeyTranslation, PadNavigationWithoutExtendedFlagBecomesThePadDigit) {
    struct Case {
        std::uint32_t code;
        bool extended;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {0x0D, true, 0xFD},  {0x0D, false, 0x0D}, {0x24, false, 0x67}, {0x26, false, 0x68},
        {0x21, false, 0x69}, {0x25, false, 0x64}, {0x27, false, 0x66}, {0x23, false, 0x61},
        {0x28, false, 0x62}, {0x22, false, 0x63}, {0x2D, false, 0x60}, {0x2E, false, 0x6E},
        {0x0C, false, 0x65}, {0x0C, true, 0x65},  {0x24, true, 0x24},  {0x2E, true, 0x2E},
        {0x41, false, 0x41}, {0x41, true, 0x41},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(translateKeyCode(c.code, c.extended), c.expected)
            << std::hex << c.code << " extended " << c.extended;
    }
}

TEST(KeyLedTable, SpotChecksAcrossTheTable) {
    struct Case {
        int index;
        std::uint8_t code;
        const char* name;
    };
    for (const Case c :
         {Case{1, 0xA2, "Left Ctrl"}, Case{5, 0xC0, "`"}, Case{7, 0x00, "FN"},
          Case{43, 0x20, "Space"}, Case{74, 0xA1, "Right Shift"}, Case{94, 0xDC, "\\"},
          Case{101, 0x90, "Num Lock"}, Case{116, 0xFD, "NumPad Enter"},
          Case{120, 0x22, "Page Down"}, Case{126, 0x00, ""}}) {
        EXPECT_EQ(KeyLedTable[c.index - 1].code, c.code) << c.index;
        EXPECT_STREQ(KeyLedTable[c.index - 1].name, c.name) << c.index;
    }
}

TEST(KeyLedTable, KeysOnSeveralPositions) {
    std::multiset<std::uint8_t> codes;
    for (const KeyLedPosition& p : KeyLedTable) {
        if (p.code != 0) {
            codes.insert(p.code);
        }
    }
    EXPECT_EQ(codes.count(0x20), 3u); // Space
    EXPECT_EQ(codes.count(0x0D), 2u); // Enter
    EXPECT_EQ(codes.count(0xFD), 2u); // NumPad Enter
    EXPECT_EQ(codes.count(0x6B), 2u); // NumPad +
    EXPECT_EQ(codes.count(0x08), 2u); // Backspace
    EXPECT_EQ(codes.count(0xA0), 2u); // Left Shift
    EXPECT_EQ(codes.size(), 108u);    // 18 positions carry no key
}

} // namespace
} // namespace kblight
