// DiscoverDevice: the lighting controller among the HID interfaces present.
#include "kblight/core/HidTransport.h"

namespace kblight {

namespace {

constexpr std::uint16_t kControllerUsage = 0x0001;

// The keyboard type a controller collection on this usage page stands for; none when the
// page is not one of the controller's.
std::uint8_t keyboardTypeOfPage(std::uint16_t usagePage) {
    switch (usagePage) {
    case 0xFF02:
    case 0xFF03:
        return kKeyboardType1;
    case 0xFF12:
        return kKeyboardType2;
    default:
        return kNoKeyboard;
    }
}

} // namespace

bool HidTransport::DiscoverDevice() {
    m_record.DevicePath.clear();
    m_record.InputReportLength = 0;
    m_record.OutputReportLength = 0;
    m_record.FeatureReportLength = 0;

    const auto interfaces = m_backend.presentInterfaces();
    if (!interfaces) {
        return false;
    }
    bool found = false;
    for (std::uint32_t index = 0; index <= kHighestMemberIndex && !found; ++index) {
        HidPath path;
        const InterfaceLookup lookup = interfaces->interfaceAt(index, path);
        if (lookup == InterfaceLookup::NoMoreItems) {
            break;
        }
        if (lookup != InterfaceLookup::Found) {
            continue;
        }
        const auto device = m_backend.open(path, HidUse::Query);
        if (!device) {
            continue;
        }
        const auto attributes = device->attributes();
        if (!attributes || attributes->vendorId != m_record.VendorId ||
            attributes->productId != m_record.ProductId) {
            continue;
        }
        const auto caps = device->caps();
        if (!caps || caps->usage != kControllerUsage) {
            continue;
        }
        const std::uint8_t type = keyboardTypeOfPage(caps->usagePage);
        if (type == kNoKeyboard) {
            continue;
        }
        // A collection without feature reports keeps its path and type but is no controller
        // to talk to; a later qualifying collection replaces it.
        m_record.DevicePath = path;
        m_record.KeyboardType = type;
        if (caps->featureReportLength != 0) {
            m_record.InputReportLength = caps->inputReportLength;
            m_record.OutputReportLength = caps->outputReportLength;
            m_record.FeatureReportLength = caps->featureReportLength;
            found = true;
        }
    }
    return found;
}

} // namespace kblight
