#include "kblight/linux/ReportDescriptor.h"

#include <cstdint>
#include <map>

namespace kblight {

namespace {

// Item types and the tags used here (HID 1.11, 6.2.2).
constexpr unsigned kMain = 0;
constexpr unsigned kGlobal = 1;
constexpr unsigned kLocal = 2;
constexpr std::uint8_t kLongItem = 0xFE;

constexpr unsigned kInput = 0x8;
constexpr unsigned kOutput = 0x9;
constexpr unsigned kFeature = 0xB;
constexpr unsigned kCollection = 0xA;
constexpr unsigned kEndCollection = 0xC;

constexpr unsigned kUsagePage = 0x0;
constexpr unsigned kReportSize = 0x7;
constexpr unsigned kReportId = 0x8;
constexpr unsigned kReportCount = 0x9;
constexpr unsigned kPush = 0xA;
constexpr unsigned kPop = 0xB;

constexpr unsigned kUsage = 0x0;

constexpr std::uint64_t kMostReportBytes = 0xFFFF - 1;
// Report IDs are one byte; 0 is reserved (HID 1.11, 6.2.2.7).
constexpr std::uint32_t kHighestReportId = 0xFF;

struct Globals {
    std::uint32_t usagePage = 0;
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint8_t reportId = 0;
};

// Bits of each report of one kind, by report ID.
using ReportBits = std::map<std::uint8_t, std::uint64_t>;

struct OpenCollection {
    CollectionReports reports;
    ReportBits bits[3]; // input, output, feature
};

std::uint32_t itemData(const std::uint8_t* data, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        value |= static_cast<std::uint32_t>(data[i]) << (8 * i);
    }
    return value;
}

// The longest report of a kind, in bytes with the ID byte; false beyond 65535.
bool reportLength(const ReportBits& bits, std::uint16_t& length) {
    std::uint64_t longest = 0;
    for (const auto& [id, count] : bits) {
        longest = count > longest ? count : longest;
    }
    const std::uint64_t bytes = longest / 8 + (longest % 8 != 0 ? 1 : 0);
    if (bytes > kMostReportBytes) {
        return false;
    }
    length = bits.empty() ? 0 : static_cast<std::uint16_t>(bytes + 1);
    return true;
}

} // namespace

std::optional<std::vector<CollectionReports>> parseReportDescriptor(const std::uint8_t* bytes,
                                                                    std::size_t length) {
    std::vector<CollectionReports> collections;
    Globals globals;
    std::vector<Globals> pushed;
    // The first usage since the last main item, page in the high half.
    bool hasUsage = false;
    std::uint32_t usage = 0;
    std::optional<OpenCollection> topLevel;
    int depth = 0;
    // One Report ID item anywhere numbers every report of the device; a report declared
    // while no ID is in force then has none it could carry.
    bool numbered = false;
    bool unnumberedReport = false;

    std::size_t at = 0;
    while (at < length) {
        const std::uint8_t prefix = bytes[at];
        if (prefix == kLongItem) {
            if (length - at < 3 || length - at - 3 < bytes[at + 1]) {
                return std::nullopt;
            }
            at += 3 + bytes[at + 1];
            continue;
        }
        const std::size_t size = (prefix & 3) == 3 ? 4 : (prefix & 3);
        if (length - at - 1 < size) {
            return std::nullopt;
        }
        const std::uint32_t data = itemData(bytes + at + 1, size);
        const unsigned type = (prefix >> 2) & 3;
        const unsigned tag = prefix >> 4;
        at += 1 + size;

        if (type == kGlobal) {
            switch (tag) {
            case kUsagePage:
                globals.usagePage = data;
                break;
            case kReportSize:
                globals.reportSize = data;
                break;
            case kReportCount:
                globals.reportCount = data;
                break;
            case kReportId:
                if (data == 0 || data > kHighestReportId) {
                    return std::nullopt;
                }
                globals.reportId = static_cast<std::uint8_t>(data);
                numbered = true;
                break;
            case kPush:
                pushed.push_back(globals);
                break;
            case kPop:
                if (pushed.empty()) {
                    return std::nullopt;
                }
                globals = pushed.back();
                pushed.pop_back();
                break;
            default:
                break;
            }
            continue;
        }
        if (type == kLocal) {
            // The first usage names a collection; a four-byte usage carries its own page.
            if (tag == kUsage && !hasUsage) {
                usage = size == 4 ? data : (globals.usagePage << 16) | data;
                hasUsage = true;
            }
            continue;
        }
        if (type != kMain) {
            continue;
        }
        switch (tag) {
        case kCollection:
            if (depth++ == 0) {
                topLevel.emplace();
                const std::uint32_t named = hasUsage ? usage : globals.usagePage << 16;
                topLevel->reports.caps.usagePage = static_cast<std::uint16_t>(named >> 16);
                topLevel->reports.caps.usage = static_cast<std::uint16_t>(named);
            }
            break;
        case kEndCollection:
            if (depth == 0) {
                return std::nullopt;
            }
            if (--depth == 0) {
                CollectionReports& reports = topLevel->reports;
                if (!reportLength(topLevel->bits[0], reports.caps.inputReportLength) ||
                    !reportLength(topLevel->bits[1], reports.caps.outputReportLength) ||
                    !reportLength(topLevel->bits[2], reports.caps.featureReportLength)) {
                    return std::nullopt;
                }
                collections.push_back(reports);
                topLevel.reset();
            }
            break;
        case kInput:
        case kOutput:
        case kFeature:
            // Reports outside every collection belong to none.
            if (topLevel) {
                const int kind = tag == kInput ? 0 : tag == kOutput ? 1 : 2;
                unnumberedReport = unnumberedReport || globals.reportId == 0;
                const std::uint64_t added =
                    static_cast<std::uint64_t>(globals.reportSize) * globals.reportCount;
                std::uint64_t& bits = topLevel->bits[kind][globals.reportId];
                // Saturating: a sum that wrapped around would pass for a short report.
                bits = bits > UINT64_MAX - added ? UINT64_MAX : bits + added;
            }
            break;
        default:
            break;
        }
        hasUsage = false;
    }
    if (depth != 0 || (numbered && unnumberedReport)) {
        return std::nullopt;
    }
    for (CollectionReports& reports : collections) {
        reports.numbered = numbered;
    }
    return collections;
}

} // namespace kblight
