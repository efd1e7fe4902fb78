// The RGB SDK protocol's core: packets cut from a byte stream, a table of malformed
// packets (closed or ignored, never acted on), the version negotiation, the controller
// data block of each version, and the keyboard as one matrix zone with its LEDs and modes.
#include "kelvkb/core/DirectFrame.h"
#include "kelvkb/core/ListenAddress.h"
#include "kelvkb/core/SdkControllerData.h"
#include "kelvkb/core/SdkKeyboardLayout.h"
#include "kelvkb/core/SdkPacketAssembler.h"
#include "kelvkb/core/SdkSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvkb::sdk {
namespace {

// Records what the connections asked of the keyboard.
class RecordedController : public ServedController {
public:
    std::uint32_t controllerCount() override { return present ? 1 : 0; }
    std::vector<std::uint8_t> controllerData(std::uint32_t version) override {
        ControllerState state;
        state.modes.resize(modeList().size());
        state.colours.resize(keyboardLayout().leds.size());
        asked.push_back("data " + std::to_string(version));
        return controllerDataBlock(state, version);
    }
    void setColours(std::size_t first, const std::vector<RgbColour>& colours) override {
        asked.push_back("colours " + std::to_string(first) + " " + std::to_string(colours.size()));
    }
    void setCustomMode() override { asked.push_back("custom"); }
    void setMode(std::size_t mode, const ModeSettings& settings) override {
        asked.push_back("mode " + std::to_string(mode) + " speed " +
                        std::to_string(settings.speed) + " brightness " +
                        std::to_string(settings.brightness) + " colours " +
                        std::to_string(settings.colours.size()));
    }

    bool present = true;
    std::vector<std::string> asked;
};

Packet packet(std::uint32_t id, std::vector<std::uint8_t> data, std::uint32_t device = 0) {
    return {{device, id, static_cast<std::uint32_t>(data.size())}, std::move(data)};
}

std::vector<std::uint8_t> u32(std::uint32_t value) {
    WireWriter out;
    out.u32(value);
    return out.take();
}

std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a,
                                    const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::uint8_t> u16(std::uint16_t value) {
    WireWriter out;
    out.u16(value);
    return out.take();
}

std::vector<std::uint8_t> modeBlock(std::uint32_t version, std::uint32_t speed,
                                    std::uint16_t colours) {
    WireWriter out;
    ModeSettings settings;
    settings.speed = speed;
    settings.brightness = 20;
    settings.colourMode = kColourModeSpecific;
    settings.colours.assign(colours, RgbColour{1, 2, 3});
    writeModeBlock(out, modeList()[3], settings, version);
    return out.take();
}

TEST(SdkPacketAssembler, CutsPacketsFromAnyDeliveryAndRefusesBadHeaders) {
    const auto one = framePacket(0, RequestControllerCount, {});
    const auto two = framePacket(0, UpdateSingleLed, u32(7) + u32(0x00FF0000));
    PacketAssembler bytewise(64);
    std::vector<Packet> packets;
    for (const std::uint8_t byte : one + two) {
        bytewise.feed(&byte, 1);
        Packet p;
        while (bytewise.next(p) == Assembly::Packet) {
            packets.push_back(p);
        }
    }
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[1].header.id, UpdateSingleLed);
    EXPECT_EQ(packets[1].data, u32(7) + u32(0x00FF0000));
    EXPECT_FALSE(bytewise.partial());

    Packet p;
    PacketAssembler garbage(64);
    garbage.feed(reinterpret_cast<const std::uint8_t*>("OX"), 2);
    EXPECT_EQ(garbage.next(p), Assembly::WrongMagic);

    PacketAssembler large(64);
    const auto tooLarge = framePacket(0, UpdateLeds, std::vector<std::uint8_t>(65));
    large.feed(tooLarge.data(), kHeaderBytes);
    EXPECT_EQ(large.next(p), Assembly::TooLarge);

    PacketAssembler half(64);
    half.feed(two.data(), two.size() - 1);
    EXPECT_EQ(half.next(p), Assembly::NeedMore);
    EXPECT_TRUE(half.partial());
}

struct MalformedCase {
    const char* what;
    Packet packet;
    bool keepsConnection;
};

class MalformedPackets : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedPackets, AreRefusedOrIgnoredWithoutReachingTheKeyboard) {
    RecordedController controller;
    Session session(controller);
    std::vector<std::uint8_t> out;
    EXPECT_EQ(session.handle(GetParam().packet, out), GetParam().keepsConnection);
    EXPECT_EQ(controller.asked, std::vector<std::string>{});
    EXPECT_TRUE(out.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedPackets,
    ::testing::Values(
        MalformedCase{"LEDs without a count", packet(UpdateLeds, u32(6)), false},
        MalformedCase{"LED count past the data", packet(UpdateLeds, u32(14) + u16(3) + u32(0)),
                      false},
        MalformedCase{"zone LED count past the data",
                      packet(UpdateZoneLeds, u32(0) + u32(0) + u16(200)), false},
        MalformedCase{"single LED without colour", packet(UpdateSingleLed, u32(1)), false},
        MalformedCase{"mode name past the data", packet(UpdateMode, u32(0) + u32(1) + u16(500)),
                      false},
        MalformedCase{"mode colours past the data",
                      [] {
                          auto block = modeBlock(0, 3, 2);
                          block.resize(block.size() - 4);
                          return packet(UpdateMode, u32(0) + u32(3) + block);
                      }(),
                      false},
        MalformedCase{"another zone", packet(UpdateZoneLeds, u32(0) + u32(1) + u16(0)), true},
        MalformedCase{"an LED beyond the keyboard's", packet(UpdateSingleLed, u32(500) + u32(0)),
                      true},
        MalformedCase{"a mode beyond the list",
                      packet(UpdateMode, u32(0) + u32(99) + modeBlock(0, 3, 1)), true},
        MalformedCase{"another device index", packet(UpdateLeds, u32(6) + u16(0), 1), true},
        MalformedCase{"another device's data", packet(RequestControllerData, u32(3), 2), true},
        MalformedCase{"an unknown packet id", packet(9999, std::vector<std::uint8_t>(40)), true}));

TEST(SdkSession, NegotiatesTheLowerVersionAndAnswersTheCount) {
    RecordedController controller;
    Session session(controller);
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(session.handle(packet(RequestProtocolVersion, u32(3)), out));
    EXPECT_EQ(out, framePacket(0, RequestProtocolVersion, u32(kNewestVersion)));
    EXPECT_EQ(session.version(), 3u);
    ASSERT_TRUE(session.handle(packet(RequestProtocolVersion, u32(40)), out));
    EXPECT_EQ(session.version(), kNewestVersion);

    out.clear();
    controller.present = false;
    ASSERT_TRUE(session.handle(packet(RequestControllerCount, {}), out));
    EXPECT_EQ(out, framePacket(0, RequestControllerCount, u32(0)));
    // Without the keyboard its LEDs are no one's.
    ASSERT_TRUE(session.handle(packet(UpdateLeds, u32(6) + u16(0)), out));
    EXPECT_EQ(controller.asked, std::vector<std::string>{});
}

TEST(SdkSession, PassesUpdatesAndModesInTheNegotiatedVersion) {
    RecordedController controller;
    Session session(controller);
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(session.handle(packet(RequestProtocolVersion, u32(3)), out));
    ASSERT_TRUE(session.handle(packet(UpdateLeds, u32(14) + u16(2) + u32(1) + u32(2)), out));
    ASSERT_TRUE(session.handle(packet(UpdateSingleLed, u32(5) + u32(0xFF)), out));
    ASSERT_TRUE(session.handle(packet(SetCustomMode, {}), out));
    // Speed 40 is limited to 11; the brightness field is there from version 3.
    ASSERT_TRUE(session.handle(packet(UpdateMode, u32(0) + u32(3) + modeBlock(3, 40, 2)), out));
    ASSERT_TRUE(session.handle(packet(RequestControllerData, u32(4)), out));
    EXPECT_EQ(controller.asked,
              (std::vector<std::string>{"colours 0 2", "colours 5 1", "custom",
                                        "mode 3 speed 11 brightness 20 colours 2", "data 4"}));
}

// Reads the device block's head as a client of version v does.
struct BlockHead {
    std::uint32_t size = 0;
    std::uint32_t type = 0;
    std::vector<std::string> texts;
};

BlockHead readHead(const std::vector<std::uint8_t>& block, std::uint32_t version) {
    WireReader in(block);
    BlockHead head;
    in.u32(head.size);
    in.u32(head.type);
    for (int i = 0; i < (version >= 1 ? 6 : 5); ++i) {
        std::string text;
        in.text(text);
        head.texts.push_back(text);
    }
    return head;
}

TEST(SdkControllerData, FillsEveryFieldEachVersionAsks) {
    ControllerState state;
    state.name = "kb";
    state.vendor = "VORN";
    state.description = "d";
    state.version = "1.2.3";
    state.location = "/dev/hidraw3";
    state.modes.resize(modeList().size());
    state.colours.resize(keyboardLayout().leds.size());
    std::vector<std::size_t> sizes;
    for (std::uint32_t version = 0; version <= kNewestVersion; ++version) {
        const auto block = controllerDataBlock(state, version);
        const BlockHead head = readHead(block, version);
        EXPECT_EQ(head.size, block.size());
        EXPECT_EQ(head.type, static_cast<std::uint32_t>(kDeviceTypeKeyboard));
        EXPECT_EQ(head.texts.front(), "kb");
        EXPECT_EQ(head.texts.back(), "/dev/hidraw3");
        if (version >= 1) {
            EXPECT_EQ(head.texts[1], "VORN");
        }
        sizes.push_back(block.size());
    }
    const std::size_t modes = modeList().size();
    EXPECT_EQ(sizes[1] - sizes[0], 2 + 5u);     // the vendor
    EXPECT_EQ(sizes[2], sizes[1]);              // profiles change no block
    EXPECT_EQ(sizes[3] - sizes[2], modes * 12); // the modes' brightness
    EXPECT_EQ(sizes[4] - sizes[3], 2u);         // the zone's segment count
    EXPECT_EQ(sizes[5] - sizes[4], 4 + 2 + 4u); // zone flags, LED names, controller flags
}

TEST(SdkKeyboardLayout, IsTheFrameGridWithOneLedPerKey) {
    const KeyboardLayout& layout = keyboardLayout();
    auto ledAt = [&](int row, int column) -> std::string {
        const std::uint32_t led =
            layout.matrix[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        return led == kNoLed ? "" : layout.leds[led].name;
    };
    EXPECT_EQ(ledAt(0, 0), "ESC");
    EXPECT_EQ(ledAt(5, 0), "Left Ctrl");
    EXPECT_EQ(ledAt(4, 0), "Left Shift");
    EXPECT_EQ(ledAt(4, 1), "Left Shift");
    EXPECT_EQ(ledAt(5, 5), "Space");
    EXPECT_EQ(ledAt(5, 6), "Space");
    EXPECT_EQ(ledAt(5, 7), "Space");
    EXPECT_EQ(ledAt(3, 1), "");
    std::size_t cells = 0;
    for (std::size_t led = 0; led < layout.leds.size(); ++led) {
        for (std::size_t other = 0; other < led; ++other) {
            EXPECT_NE(layout.leds[led].name, layout.leds[other].name);
        }
        cells += layout.leds[led].cells.size();
    }
    std::size_t keyed = 0;
    for (const auto& row : layout.matrix) {
        for (const std::uint32_t led : row) {
            keyed += led != kNoLed;
        }
    }
    EXPECT_EQ(cells, keyed);
}

TEST(SdkModes, DirectFirstThenEveryKeyboardModeWithItsRanges) {
    const auto& modes = modeList();
    ASSERT_EQ(modes.size(), 53u);
    EXPECT_EQ(modes[0].name, "Direct");
    EXPECT_NE(modes[0].flags & kHasPerLedColour, 0u);
    for (std::uint32_t m = 1; m <= 52; ++m) {
        EXPECT_EQ(modes[m].value, m);
        EXPECT_EQ(modes[m].speedMax, 11u);
        EXPECT_EQ(modes[m].brightnessMax, 50u);
    }
    EXPECT_EQ(modes[4].name, "Reactive keys (mode 4)");
    ModeSettings wild;
    wild.speed = 99;
    wild.brightness = 51;
    wild.direction = 5;
    wild.colourMode = kColourModePerLed;
    const ModeSettings limited = limitedSettings(modes[7], wild);
    EXPECT_EQ(limited.speed, 11u);
    EXPECT_EQ(limited.brightness, 50u);
    EXPECT_EQ(limited.direction, 4u);
    EXPECT_EQ(limited.colourMode, kColourModeRandom);
}

TEST(DirectFrame, PaintsEveryCellOfAKeyAndNothingElse) {
    std::vector<RgbColour> colours(keyboardLayout().leds.size());
    std::size_t space = 0;
    while (keyboardLayout().leds[space].name != "Space") {
        ++space;
    }
    colours[space] = {0x10, 0x20, 0x30};
    const kblight::KeyFrame frame = composeFrame(colours);
    kblight::KeyFrame expected = kblight::filledFrame(0);
    for (int column : {5, 6, 7}) {
        kblight::paintCell(expected, 5, column, kblight::rgbColour(0x10, 0x20, 0x30));
    }
    EXPECT_EQ(frame.bytes, expected.bytes);
    const auto items = composePicture(colours);
    std::vector<int> lit;
    for (const PictureItem& item : items) {
        if (item.first != 0) {
            lit.push_back(item.led);
        }
    }
    EXPECT_EQ(lit, (std::vector<int>{31, 37, 43}));
}

struct ListenCase {
    const char* text;
    const char* host; // null: refused
    std::uint16_t port;
};

class ListenAddresses : public ::testing::TestWithParam<ListenCase> {};

TEST_P(ListenAddresses, TakeAddressAndPortOrSayWhatIsWrong) {
    std::string error;
    const auto address = parseListenAddress(GetParam().text, error);
    if (GetParam().host == nullptr) {
        EXPECT_FALSE(address);
        EXPECT_EQ(error.rfind("--listen: ", 0), 0u) << error;
        return;
    }
    ASSERT_TRUE(address) << error;
    EXPECT_EQ(address->host, GetParam().host);
    EXPECT_EQ(address->port, GetParam().port);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListenAddresses,
    ::testing::Values(ListenCase{"127.0.0.1", "127.0.0.1", kDefaultPort},
                      ListenCase{"0.0.0.0:7000", "0.0.0.0", 7000},
                      ListenCase{"[::1]", "::1", kDefaultPort}, ListenCase{"[::1]:0", "::1", 0},
                      ListenCase{"::1", "::1", kDefaultPort}, ListenCase{"127.0.0.1:", nullptr, 0},
                      ListenCase{"127.0.0.1:65536", nullptr, 0},
                      ListenCase{"127.0.0.1:x", nullptr, 0}, ListenCase{"[::1", nullptr, 0},
                      ListenCase{"[::1]7000", nullptr, 0}, ListenCase{":7000", nullptr, 0},
                      ListenCase{"", nullptr, 0}));

} // namespace
} // namespace kelvkb::sdk
