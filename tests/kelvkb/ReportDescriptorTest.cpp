// Report lengths from report descriptors shaped like real devices': the controller's
// vendor collection, a boot keyboard, a device with numbered reports, how one Report ID
// numbers them all, and malformed ones.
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

// What a descriptor's collections should come out as: usage page, numbering and the three
// report lengths (ID byte included).
struct Expected {
    std::uint16_t usagePage;
    bool numbered;
    std::uint16_t input;
    std::uint16_t output;
    std::uint16_t feature;
};

struct NumberingCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // None: the descriptor is refused.
    std::optional<std::vector<Expected>> collections;
};

using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Pieces of descriptors: a vendor collection's opening and end, a Report ID item, and
// reports of 8-bit fields.
Bytes vendorCollection(std::uint8_t pageLow) {
    return {0x06, pageLow, 0xFF, 0x09, 0x01, 0xA1, 0x01};
}
const Bytes kEnd = {0xC0};
Bytes reportId(std::uint8_t id) {
    return {0x85, id};
}
Bytes bytesOf(std::uint8_t mainTag, std::uint8_t count) {
    return {0x75, 0x08, 0x95, count, mainTag, 0x02};
}
Bytes input(std::uint8_t count) {
    return bytesOf(0x81, count);
}
Bytes output(std::uint8_t count) {
    return bytesOf(0x91, count);
}
Bytes feature(std::uint8_t count) {
    return bytesOf(0xB1, count);
}

std::vector<NumberingCase> numberingCases() {
    return {
        {"no Report ID anywhere: unnumbered", kController, {{{0xFF12, false, 65, 65, 9}}}},
        {"a Report ID before the collection numbers its reports",
         reportId(5) + vendorCollection(0x12) + input(64) + output(64) + feature(8) + kEnd,
         {{{0xFF12, true, 65, 65, 9}}}},
        {"a later collection inherits the Report ID in force",
         vendorCollection(0x02) + reportId(1) + input(2) + kEnd + vendorCollection(0x03) +
             input(4) + feature(8) + kEnd,
         {{{0xFF02, true, 3, 0, 0}, {0xFF03, true, 5, 0, 9}}}},
        {"reports of several IDs: the longest of each kind",
         vendorCollection(0x12) + reportId(1) + input(3) + reportId(2) + input(7) + output(1) +
             reportId(3) + output(5) + kEnd,
         {{{0xFF12, true, 8, 6, 0}}}},
        {"fields of one ID add up across main items",
         vendorCollection(0x12) + reportId(9) + feature(4) + feature(4) + kEnd,
         {{{0xFF12, true, 0, 0, 9}}}},
        {"a pushed Report ID ends with the pop",
         vendorCollection(0x12) + reportId(1) + Bytes{0xA4} + reportId(2) + input(10) +
             Bytes{0xB4} + input(3) + kEnd,
         {{{0xFF12, true, 11, 0, 0}}}},
        {"Report ID 0 is reserved", vendorCollection(0x12) + reportId(0) + input(8) + kEnd,
         std::nullopt},
        {"Report ID 0 before any report", reportId(0) + vendorCollection(0x12) + input(8) + kEnd,
         std::nullopt},
        {"a Report ID above 255",
         vendorCollection(0x12) + Bytes{0x86, 0x00, 0x01} + input(8) + kEnd, std::nullopt},
        {"a report without an ID before the first Report ID",
         vendorCollection(0x12) + input(8) + reportId(1) + input(8) + kEnd, std::nullopt},
        {"an unnumbered collection before a numbered one",
         vendorCollection(0x02) + input(8) + kEnd + vendorCollection(0x03) + reportId(4) +
             input(8) + kEnd,
         std::nullopt},
        {"a Report ID after every report", vendorCollection(0x12) + input(8) + kEnd + reportId(1),
         std::nullopt},
    };
}

TEST(ReportDescriptor, OneReportIdAnywhereNumbersEveryReport) {
    for (const NumberingCase& c : numberingCases()) {
        SCOPED_TRACE(c.name);
        const auto collections = parse(c.bytes);
        ASSERT_EQ(collections.has_value(), c.collections.has_value());
        if (!collections) {
            continue;
        }
        ASSERT_EQ(collections->size(), c.collections->size());
        for (std::size_t i = 0; i < collections->size(); ++i) {
            SCOPED_TRACE(i);
            const CollectionReports& got = (*collections)[i];
            const Expected& want = (*c.collections)[i];
            EXPECT_EQ(got.caps.usagePage, want.usagePage);
            EXPECT_EQ(got.numbered, want.numbered);
            EXPECT_EQ(got.caps.inputReportLength, want.input);
            EXPECT_EQ(got.caps.outputReportLength, want.output);
            EXPECT_EQ(got.caps.featureReportLength, want.feature);
        }
    }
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
