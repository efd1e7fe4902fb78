// The keyboard on the kernel's side of /dev/uhid: the lighting controller's collection
// answered by the emulated controller's model, or another maker's device that answers no
// report, with the faults a test asks for. Its input reports behave as a USB interrupt
// endpoint's: the blocks the controller announces become ready once their announcement has
// been read back, and the host takes them one polling interval after it opens the device
// (usbhid polls only while the device is open), so a handle closed meanwhile misses none.
#pragma once

#include "kblight/emulator/ControllerModel.h"
#include "tests/kelvkb/vm/controller/ReportRecord.h"
#include "tests/kelvkb/vm/controller/UhidDevice.h"

#include <chrono>
#include <optional>

namespace kblight::test {

struct UhidFaults {
    // Never sends an input report.
    bool silent = false;
    // Refuses every feature report it is sent.
    bool refuseReports = false;
    // Goes away right after taking this many output reports.
    std::optional<int> removeAfterOutputs;
};

class UhidKeyboard {
public:
    using Clock = std::chrono::steady_clock;

    // controller: the lighting controller; else a device that refuses every report.
    UhidKeyboard(UhidDevice& device, ReportRecord& record, bool controller, UhidFaults faults)
        : m_device(device), m_record(record), m_controller(controller), m_faults(faults) {}

    // Answers one event of the kernel; false once the device is gone.
    bool handle(const uhid_event& event);
    // When the endpoint next has a report for the host; none while there is nothing to send.
    std::optional<Clock::time_point> nextInputDue() const { return m_inputDue; }
    // Sends the ready input reports to the host.
    bool sendDueInput();
    // The kernel has started the device: it has a hidraw node (or is about to).
    bool started() const { return m_started; }

private:
    void takeSetReport(const uhid_set_report_req& request);
    void takeGetReport(const uhid_get_report_req& request);
    bool takeOutput(const uhid_output_req& request);
    void pollSoon();

    UhidDevice& m_device;
    ReportRecord& m_record;
    const bool m_controller;
    const UhidFaults m_faults;
    ControllerModel m_model{factoryDeviceState()};
    bool m_started = false;
    bool m_open = false;
    bool m_inputReady = false;
    int m_outputs = 0;
    std::optional<Clock::time_point> m_inputDue;
};

} // namespace kblight::test
