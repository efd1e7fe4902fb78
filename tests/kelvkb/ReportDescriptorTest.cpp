// Report lengths from report descriptors shaped like real devices': the controller's
// vendor collection, a boot keyboard, a device with numbered reports, and malformed ones.
#include "kblight/linux/ReportDescriptor.h"

#include <gtest/gtest.h>

namespace kblight {
namespace {

std::optional<std::vector<CollectionReports>> parse(const std::vector<std::uint8_t>& bytes) {
    return parseReportDescriptor(bytes.data(), bytes.size());
}

// The controller: a vendor collection with 64-byte input and output and 8-byte feature
// reports, unnumbered.
const std::vector<std::uint8_t> kController = {
    0x06, 0x12, 0xFF,       // Usage Page (0xFF12)
    0x09, 0x01,             // Usage (1)
    0xA1, 0x01,             // Collection (Application)
    0x15, 0x00,             //   Logical Minimum (0)
    0x26, 0xFF, 0x00,       //   Logical Maximum (255)
    0x75, 0x08,             //   Report Size (8)
    0x95, 0x40,             //   Report Count (64)
    0x09, 0x02, 0x81, 0x02, //   Usage (2), Input (Data, Variable, Absolute)
    0x95, 0x40,             //   Report Count (64)
    0x09, 0x03, 0x91, 0x02, //   Usage (3), Output
    0x95, 0x08,             //   Report Count (8)
    0x09, 0x04, 0xB1, 0x02, //   Usage (4), Feature
    0xC0,                   // End Collection
};

TEST(ReportDescriptor, ControllerCollectionHasTheLengthsTheLibraryFrames) {
    const auto collections = parse(kController);
    ASSERT_TRUE(collections);
    ASSERT_EQ(collections->size(), 1u);
    const CollectionReports& c = collections->front();
    EXPECT_EQ(c.caps.usagePage, 0xFF12);
    EXPECT_EQ(c.caps.usage, 0x0001);
    EXPECT_EQ(c.caps.inputReportLength, 65);
    EXPECT_EQ(c.caps.outputReportLength, 65);
    EXPECT_EQ(c.caps.featureReportLength, 9);
    EXPECT_FALSE(c.numbered);
}

TEST(ReportDescriptor, BootKeyboardCountsBitsIntoWholeBytes) {
    const std::vector<std::uint8_t> keyboard = {
        0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, // Generic Desktop, Keyboard, Application
        0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, //   Key codes, modifiers
        0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02,             // 8 modifier bits
        0x95, 0x01, 0x75, 0x08, 0x81, 0x01,                                     //   reserved byte
        0x95, 0x05, 0x75, 0x01, 0x05, 0x08, 0x19, 0x01, 0x29, 0x05, 0x91, 0x02, // 5 LEDs
        0x95, 0x01, 0x75, 0x03, 0x91, 0x01,                                     //   3 padding bits
        0x95, 0x06, 0x75, 0x08, 0x15, 0x00, 0x25, 0x65, 0x05, 0x07, 0x19, 0x00,
        0x29, 0x65, 0x81, 0x00, //   six key bytes
        0xC0};
    const auto collections = parse(keyboard);
    ASSERT_TRUE(collections);
    ASSERT_EQ(collections->size(), 1u);
    EXPECT_EQ(collections->front().caps.usagePage, 0x0001);
    EXPECT_EQ(collections->front().caps.usage, 0x0006);
    EXPECT_EQ(collections->front().caps.inputReportLength, 9);
    EXPECT_EQ(collections->front().caps.outputReportLength, 2);
    EXPECT_EQ(collections->front().caps.featureReportLength, 0);
}

TEST(ReportDescriptor, NumberedReportsTakeTheLongestReportOfEachCollection) {
    const std::vector<std::uint8_t> composite = {
        0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01,             // Consumer Control
        0x85, 0x01, 0x75, 0x10, 0x95, 0x01, 0x81, 0x00, //   ID 1: 2 bytes in
        0x85, 0x02, 0x75, 0x08, 0x95, 0x04, 0x81, 0x00, //   ID 2: 4 bytes in
        0xC0,                                           //
        0x0B, 0x01, 0x00, 0x03, 0xFF,                   // Usage (0xFF03:0001), four bytes
        0xA1, 0x01,                                     // Application
        0xA4,                                           //   Push
        0x85, 0x03, 0x75, 0x08, 0x95, 0x10, 0xB1, 0x02, //   ID 3: 16 bytes feature
        0xB4,                                           //   Pop
        0xA1, 0x02, 0x95, 0x02, 0x81, 0x02, 0xC0,       //   nested: 2 bytes in on ID 3
        0xFE, 0x02, 0x10, 0xAA, 0xBB,                   //   a long item, skipped
        0xC0};
    const auto collections = parse(composite);
    ASSERT_TRUE(collections);
    ASSERT_EQ(collections->size(), 2u);
    EXPECT_EQ((*collections)[0].caps.usagePage, 0x000C);
    EXPECT_EQ((*collections)[0].caps.inputReportLength, 5);
    EXPECT_TRUE((*collections)[0].numbered);
    EXPECT_EQ((*collections)[1].caps.usagePage, 0xFF03);
    EXPECT_EQ((*collections)[1].caps.usage, 0x0001);
    EXPECT_EQ((*collections)[1].caps.featureReportLength, 17);
    // After the pop the report ID is 2 again: report size 8, count 2.
    EXPECT_EQ((*collections)[1].caps.inputReportLength, 3);
    EXPECT_EQ((*collections)[1].caps.outputReportLength, 0);
}

TEST(ReportDescriptor, MalformedDescriptorsAreRefused) {
    const std::vector<std::vector<std::uint8_t>> malformed = {
        {0x06, 0x12},             // item cut off
        {0x09, 0x01, 0xA1, 0x01}, // collection never ended
        {0xC0},                   // end without a collection
        {0xB4},                   // pop without a push
        {0xFE, 0x05, 0x10, 0x00}, // long item cut off
        {0xA1, 0x01, 0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x02,
         0xC0}, // a report far beyond 65535 bytes
        {0xA1, 0x01, 0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x02, 0x81,
         0x02, 0x81, 0x02, 0xC0}, // sums that would wrap around
    };
    for (const auto& bytes : malformed) {
        EXPECT_FALSE(parse(bytes)) << bytes.size();
    }
    EXPECT_TRUE(parse({}));
    EXPECT_TRUE(parse({})->empty());
}

} // namespace
} // namespace kblight
