// The HID backend of the shipped library: SetupAPI for the interface list, hid.dll and
// file handles for the reports.
#pragma once

#include "kblight/core/HidBackend.h"

namespace kblight {

class WinHidBackend : public HidBackend {
public:
    std::unique_ptr<HidInterfaceSet> presentInterfaces() override;
    // Handles opened for reading or writing are opened for overlapped I/O, so that every
    // input and output report has a time limit; query handles (feature reports only) are
    // synchronous.
    std::unique_ptr<HidDevice> open(const HidPath& path, HidUse use) override;
    // The failed call's error becomes the calling thread's last-error value.
    void publishError(const HidError& error) override;
};

} // namespace kblight
