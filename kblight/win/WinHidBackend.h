// The HID backend of the shipped library: SetupAPI for the interface list, hid.dll and
// file handles for the reports.
#pragma once

#include "kblight/core/HidBackend.h"

namespace kblight {

class WinHidBackend : public HidBackend {
public:
    std::unique_ptr<HidInterfaceSet> presentInterfaces() override;
    // Handles opened for reading are opened for overlapped I/O, so that a read can be
    // given a time limit; all others are synchronous.
    std::unique_ptr<HidDevice> open(const std::wstring& path, HidAccess access,
                                    HidShare share) override;
    // The failed call's error becomes the calling thread's last-error value.
    void publishError(const HidError& error) override;
};

} // namespace kblight
