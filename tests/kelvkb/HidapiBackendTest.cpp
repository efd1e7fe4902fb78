// kelvkb on Linux over the hidapi backend, against a double at the hidapi seam: discovery
// among a keyboard's hidraw nodes, the reports as hidraw carries them, and the failures
// the tool tells apart (absent, no permission, busy, gone, refused, silent).
#include "kelvkb/linux/HidapiClient.h"
#include "tests/kelvkb/FakeHidapi.h"
#include "tests/kelvkb/ToolRun.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <sstream>

namespace kelvkb {
namespace {

using kblight::test::controllerDescriptor;
using kblight::test::FakeHidapi;
using kblight::test::FakeNode;
using kblight::test::keyboardDescriptor;

class HidapiKeyboard : public ::testing::Test {
protected:
    HidapiKeyboard() {
        hidapi.nodes = {FakeNode{"/dev/hidraw0", 0x048D, 0xCE00, keyboardDescriptor(), false, 0},
                        FakeNode{"/dev/hidraw1", 0x048D, 0xCE00, controllerDescriptor(), true, 0}};
    }

    void TearDown() override {
        EXPECT_EQ(hidapi.openHandles, 0);
        EXPECT_EQ(hidapi.model.protocolErrors(), std::vector<std::string>{});
    }

    int run(const std::vector<std::string>& arguments) {
        const test::ToolRun result = test::runTool(
            arguments,
            [this](bool, std::ostream&) -> std::unique_ptr<LightingClient> {
                return std::make_unique<HidapiClient>(hidapi);
            },
            stop);
        out = result.out;
        err = result.err;
        return result.exitCode;
    }

    FakeHidapi hidapi;
    StopSignal stop;
    std::string out;
    std::string err;
};

TEST_F(HidapiKeyboard, FindsTheControllerNodeAndTalksToItInHidrawFraming) {
    ASSERT_EQ(run({"info"}), 0) << err;
    EXPECT_EQ(out, "keyboard: found, type 2\nfirmware: 1.2.0\nbrightness: 25\nmode: 1 "
                   "(speed 5, brightness 25, colour 1, direction 0, target 2)\n");
    EXPECT_EQ(hidapi.enumerated.front(), (std::pair<std::uint16_t, std::uint16_t>{0x048D, 0xCE00}));

    ASSERT_EQ(run({"colour", "2", "102030"}), 0) << err;
    EXPECT_EQ(hidapi.model.state().zones[2], (kblight::EmulatedColour{0x10, 0x20, 0x30}));
    // A picture goes out in output reports and comes back in input reports without their
    // ID byte, as hidraw hands them over.
    ASSERT_EQ(run({"picture", "4", "1=A1B2C3", "48=010203"}), 0) << err;
    ASSERT_EQ(run({"picture", "4", "--read"}), 0) << err;
    const std::string hex = out;
    EXPECT_EQ(hex.substr(0, 12), "00 A1 B2 C3 ");
    // LED 48's slot starts at byte 188, on the last line.
    EXPECT_EQ(hex.substr(hex.size() - 12), "00 01 02 03\n");
}

// A Report ID item before the collection numbers the controller's reports: hidraw then
// hands the ID byte over with each input report, and the picture is not shifted by it.
TEST_F(HidapiKeyboard, NumberedInputReportsKeepTheirIdByteInPlace) {
    std::vector<std::uint8_t> numbered = {0x85, 0x01};
    const auto descriptor = controllerDescriptor();
    numbered.insert(numbered.end(), descriptor.begin(), descriptor.end());
    hidapi.nodes[1].descriptor = numbered;
    hidapi.nodes[1].inputReportId = 1;
    hidapi.model.state().pictures[4][1] = 0xA1;
    hidapi.model.state().pictures[4][2] = 0xB2;
    hidapi.model.state().pictures[4][3] = 0xC3;
    ASSERT_EQ(run({"picture", "4", "--read"}), 0) << err;
    EXPECT_EQ(out.substr(0, 12), "00 A1 B2 C3 ");
}

TEST_F(HidapiKeyboard, TypeOneControllerOnPageFF03) {
    hidapi.nodes[1].descriptor = controllerDescriptor(0x03);
    ASSERT_EQ(run({"info", "--json"}), 0) << err;
    EXPECT_EQ(out.rfind("{\"found\":true,\"type\":1,", 0), 0u);
}

struct Situation {
    const char* name;
    std::function<void(FakeHidapi&)> arrange;
    std::vector<std::string> arguments;
    int exitCode;
    std::string err;
};

class HidapiFailures : public HidapiKeyboard, public ::testing::WithParamInterface<Situation> {};

TEST_P(HidapiFailures, AreToldApart) {
    GetParam().arrange(hidapi);
    EXPECT_EQ(run(GetParam().arguments), GetParam().exitCode);
    EXPECT_EQ(err, GetParam().err);
}

const Situation kSituations[] = {
    {"absent",
     [](FakeHidapi& h) { h.nodes.clear(); },
     {"key", "1", "on"},
     2,
     "kelvkb: no keyboard found\n"},
    {"other maker's device only",
     [](FakeHidapi& h) {
         h.nodes = {FakeNode{"/dev/hidraw0", 0x046D, 0xC31C, keyboardDescriptor(), false, 0}};
     },
     {"info"},
     2,
     "kelvkb: no keyboard found\n"},
    {"no permission",
     [](FakeHidapi& h) {
         for (FakeNode& node : h.nodes) {
             node.openError = EACCES;
         }
     },
     {"brightness"},
     3,
     "kelvkb: keyboard found but no permission to open it (install the udev rule "
     "70-kelvkb.rules, see the README)\n"},
    {"busy",
     [](FakeHidapi& h) { h.nodes[1].openError = EBUSY; },
     {"brightness"},
     3,
     "kelvkb: keyboard found but the device is busy (another program holds it)\n"},
    {"node vanished while opening",
     [](FakeHidapi& h) { h.nodes[1].openError = ENODEV; },
     {"brightness"},
     2,
     "kelvkb: no keyboard found\nkelvkb: open /dev/hidraw1: No such device\n"},
    // Discovery opens both nodes once; then the keyboard is unplugged.
    {"gone after discovery",
     [](FakeHidapi& h) { h.goneAfterOpens = 2; },
     {"colour", "1", "FF0000"},
     3,
     "kelvkb: colour: the keyboard failed (library result 2)\n"
     "kelvkb: open /dev/hidraw1: No such device\n"},
    {"gone during an effect",
     [](FakeHidapi& h) { h.goneAfterOpens = 2 + 2 + 20; },
     {"effect", "rotate"},
     3,
     "kelvkb: effect running, Ctrl+C stops it\n"
     "kelvkb: effect: the keyboard stopped taking the effect's frames\n"
     "kelvkb: open /dev/hidraw1: No such device\n"},
    {"feature report refused",
     [](FakeHidapi& h) { h.featureError = EPIPE; },
     {"key", "5", "off"},
     3,
     "kelvkb: key: the keyboard failed (library result -4)\n"
     "kelvkb: feature report to /dev/hidraw1: Broken pipe\n"},
    {"silent picture read",
     [](FakeHidapi& h) { h.readsTimeOut = true; },
     {"picture", "0", "--read"},
     3,
     "kelvkb: picture: the keyboard failed (library result 5)\n"
     "kelvkb: input report from /dev/hidraw1: Connection timed out\n"},
};

INSTANTIATE_TEST_SUITE_P(Situations, HidapiFailures, ::testing::ValuesIn(kSituations),
                         [](const ::testing::TestParamInfo<Situation>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

} // namespace
} // namespace kelvkb
