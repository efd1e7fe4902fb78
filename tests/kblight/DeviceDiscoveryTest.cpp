// Discovery of the controller among the HID interfaces the emulated machine presents.
#include "tests/kblight/support/LibraryFixture.h"

#include <gmock/gmock.h>

namespace kblight::test {
namespace {

EmulatedInterface atPath(EmulatedInterface iface, const char* path) {
    iface.path = hidPathOf(path);
    return iface;
}

EmulatedInterface controllerOn(std::uint16_t page, const char* path = "controller") {
    return atPath(controllerInterface(page), path);
}

EmulatedInterface withUsage(EmulatedInterface iface, std::uint16_t usage) {
    iface.usage = usage;
    return iface;
}

EmulatedInterface withIds(EmulatedInterface iface, std::uint16_t vendor, std::uint16_t product) {
    iface.vendorId = vendor;
    iface.productId = product;
    return iface;
}

EmulatedInterface withoutFeatureReports(EmulatedInterface iface) {
    iface.featureReportLength = 0;
    return iface;
}

template <bool EmulatedInterface::*Fault> EmulatedInterface failing(EmulatedInterface iface) {
    iface.*Fault = true;
    return iface;
}

struct DiscoveryCase {
    const char* name;
    std::vector<EmulatedInterface> interfaces;
    bool found;
    const char* path;
    std::uint8_t keyboardType;
};

void PrintTo(const DiscoveryCase& c, std::ostream* os) {
    *os << c.name;
}

class DiscoveryTest : public LibraryFixture, public ::testing::WithParamInterface<DiscoveryCase> {};

TEST_P(DiscoveryTest, FindsTheQualifyingCollection) {
    const DiscoveryCase& c = GetParam();
    controller().setInterfaces(c.interfaces);

    EXPECT_EQ(library().InitialDLL(), c.found ? 1 : -2);

    const DeviceRecord& record = library().transport().record();
    EXPECT_EQ(library().deviceReady(), c.found);
    EXPECT_TRUE(record.DevicePath == hidPathOf(c.path));
    EXPECT_EQ(library().GetMEKBTYPE(), c.keyboardType);
    EXPECT_EQ(record.FeatureReportLength, c.found ? 9u : 0u);
    EXPECT_EQ(record.OutputReportLength, c.found ? 65u : 0u);
    EXPECT_EQ(record.InputReportLength, c.found ? 65u : 0u);
}

const EmulatedInterface kMouse = otherInterface(hidPathOf("mouse"));

INSTANTIATE_TEST_SUITE_P(
    InterfaceLists, DiscoveryTest,
    ::testing::Values(
        DiscoveryCase{"page FF02 is type 1", {controllerOn(0xFF02)}, true, "controller", 1},
        DiscoveryCase{"page FF03 is type 1", {controllerOn(0xFF03)}, true, "controller", 1},
        DiscoveryCase{"page FF12 is type 2", {controllerOn(0xFF12)}, true, "controller", 2},
        DiscoveryCase{
            "after another device", {kMouse, controllerOn(0xFF12)}, true, "controller", 2},
        DiscoveryCase{"wrong usage", {withUsage(controllerOn(0xFF12), 2)}, false, "", 0},
        DiscoveryCase{"wrong usage page", {controllerOn(0xFF00)}, false, "", 0},
        DiscoveryCase{
            "wrong vendor", {withIds(controllerOn(0xFF12), 0x048E, 0xCE00)}, false, "", 0},
        DiscoveryCase{
            "wrong product", {withIds(controllerOn(0xFF12), 0x048D, 0xCE01)}, false, "", 0},
        DiscoveryCase{"no feature reports: path and type kept, not found",
                      {withoutFeatureReports(controllerOn(0xFF02))},
                      false,
                      "controller",
                      1},
        DiscoveryCase{
            "no feature reports, then a qualifying collection",
            {withoutFeatureReports(controllerOn(0xFF02, "first")), controllerOn(0xFF12, "second")},
            true,
            "second",
            2},
        DiscoveryCase{"enumeration failure skipped",
                      {failing<&EmulatedInterface::enumerationFails>(controllerOn(0xFF12, "a")),
                       controllerOn(0xFF12, "b")},
                      true,
                      "b",
                      2},
        DiscoveryCase{"unreadable path skipped",
                      {failing<&EmulatedInterface::pathUnreadable>(controllerOn(0xFF12, "a")),
                       controllerOn(0xFF12, "b")},
                      true,
                      "b",
                      2},
        DiscoveryCase{"refused open skipped",
                      {failing<&EmulatedInterface::openRefused>(controllerOn(0xFF12, "a")),
                       controllerOn(0xFF12, "b")},
                      true,
                      "b",
                      2},
        DiscoveryCase{"unreadable attributes skipped",
                      {failing<&EmulatedInterface::attributesUnreadable>(controllerOn(0xFF12, "a")),
                       controllerOn(0xFF12, "b")},
                      true,
                      "b",
                      2},
        DiscoveryCase{"unreadable capabilities skipped",
                      {failing<&EmulatedInterface::capsUnreadable>(controllerOn(0xFF12, "a")),
                       controllerOn(0xFF12, "b")},
                      true,
                      "b",
                      2},
        DiscoveryCase{"nothing present", {}, false, "", 0}));

class DiscoveryLimitsTest : public LibraryFixture {
protected:
    // count other devices, then the controller.
    void presentControllerAfter(std::size_t count) {
        std::vector<EmulatedInterface> interfaces;
        for (std::size_t i = 0; i < count; ++i) {
            interfaces.push_back(otherInterface(hidPathOf("device" + std::to_string(i))));
        }
        interfaces.push_back(controllerOn(0xFF12));
        controller().setInterfaces(interfaces);
    }
};

TEST_F(DiscoveryLimitsTest, MemberIndex100IsTheLastExamined) {
    presentControllerAfter(100);
    EXPECT_EQ(library().InitialDLL(), 1);

    presentControllerAfter(101);
    controller().clearTranscript();
    EXPECT_EQ(library().InitialDLL(), -2);
    const auto examined = controller().examinedIndices();
    ASSERT_EQ(examined.size(), 101u);
    EXPECT_EQ(examined.back(), 100u);
}

TEST_F(DiscoveryLimitsTest, StopsAtTheEndOfTheListAndAtTheFirstController) {
    presentControllerAfter(2);
    EXPECT_EQ(library().InitialDLL(), 1);
    EXPECT_THAT(controller().examinedIndices(), ::testing::ElementsAre(0u, 1u, 2u));

    controller().setInterfaces({kMouse});
    controller().clearTranscript();
    EXPECT_EQ(library().InitialDLL(), -2);
    EXPECT_THAT(controller().examinedIndices(), ::testing::ElementsAre(0u, 1u));
}

TEST_F(DiscoveryLimitsTest, EveryInterfaceIsOpenedForQueryOnlyAndClosedAgain) {
    presentControllerAfter(3);
    EXPECT_EQ(library().InitialDLL(), 1);
    std::vector<std::string> expected;
    for (int i = 0; i < 4; ++i) {
        expected.insert(expected.end(), {"open query rw", "close"});
    }
    EXPECT_EQ(wire(), expected);
    EXPECT_EQ(controller().openHandles(), 0);
}

TEST_F(DiscoveryLimitsTest, AFailedDiscoveryKeepsTheKeyboardTypeOfTheLastOne) {
    presentControllerAfter(0);
    EXPECT_EQ(library().InitialDLL(), 1);
    controller().setInterfaces({});
    EXPECT_EQ(library().InitialDLL(), -2);
    EXPECT_EQ(library().GetMEKBTYPE(), 2);
    EXPECT_TRUE(library().transport().record().DevicePath.empty());
}

TEST_F(DiscoveryLimitsTest, KeepsAndUsesAPathLongerThan259Characters) {
    EmulatedInterface iface = controllerInterface();
    iface.path = hidPathOf("\\\\?\\hid#" + std::string(300, 'x'));
    controller().setInterfaces({iface});

    ASSERT_EQ(library().InitialDLL(), 1);
    EXPECT_TRUE(library().transport().record().DevicePath == iface.path);
    EXPECT_EQ(library().transport().SendCommand({0x88, 0, 0, 0, 0, 0, 0, 0x77}),
              TransportResult::Done);
}

} // namespace
} // namespace kblight::test
