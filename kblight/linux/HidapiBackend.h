// The HID backend of the library on Linux, over hidapi's hidraw flavour: the controller's
// hidraw nodes as the interface set, attributes from the enumeration, usage and report
// lengths from the node's report descriptor. hidraw has no share modes: every open is a
// read-write open that tolerates others. Failed opens are remembered, so that a keyboard
// that is present but cannot be opened is told apart from one that is absent. Output
// reports go through the backend's writer, which gives each its time limit.
#pragma once

#include "kblight/core/DeviceRecord.h"
#include "kblight/core/HidBackend.h"
#include "kblight/linux/HidapiCalls.h"
#include "kblight/linux/OutputReportWriter.h"

#include <mutex>
#include <string>
#include <vector>

namespace kblight {

enum class OpenFailure { None, NoPermission, Busy, Other };

// What an errno of a failed open means to the user.
OpenFailure openFailureOf(int error);

class HidapiBackend : public HidBackend {
public:
    explicit HidapiBackend(HidapiCalls& calls, std::uint16_t vendorId = kControllerVendorId,
                           std::uint16_t productId = kControllerProductId)
        : m_calls(calls), m_vendorId(vendorId), m_productId(productId) {}

    std::unique_ptr<HidInterfaceSet> presentInterfaces() override;
    // hidraw has one open for every use.
    std::unique_ptr<HidDevice> open(const HidPath& path, HidUse use) override;

    // The gravest open failure since the interfaces were last taken: no permission before
    // busy before any other.
    OpenFailure openFailure() const;
    // The last failing call, as "open /dev/hidraw3: Permission denied"; empty when none.
    std::string lastFailure() const;

    // Called by the backend's devices.
    void noteFailure(const char* what, const std::string& path, int error);
    std::optional<HidAttributes> attributesOf(const std::string& path) const;
    // Whether the node's reports carry their ID, as its descriptor said when its
    // capabilities were taken (at discovery; the library's later opens do not ask again).
    void noteNumbered(const std::string& path, bool numbered);
    bool numbered(const std::string& path) const;
    HidapiCalls& calls() { return m_calls; }
    OutputReportWriter& writer() { return m_writer; }

private:
    HidapiCalls& m_calls;
    const std::uint16_t m_vendorId;
    const std::uint16_t m_productId;
    // The effect thread opens the device while the caller's thread may.
    mutable std::mutex m_lock;
    std::vector<HidapiDeviceInfo> m_present;
    std::vector<std::string> m_numberedPaths;
    OpenFailure m_openFailure = OpenFailure::None;
    std::string m_lastFailure;
    // Destroyed first: it waits for a write still under way.
    OutputReportWriter m_writer;
};

} // namespace kblight
