// Which input device react reads. By default the notebook's built-in keyboard: a device
// that reports the typing keys of the key-LED table and is not the lighting controller
// (which also shows up as an input device), one on the i8042 keyboard controller, where a
// notebook's own keyboard sits, before any other, then the lowest event number. --input
// names one: an event device path (a /dev/input/by-path or by-id link is resolved) or a
// device name as the kernel gives it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelvkb {

struct InputDeviceInfo {
    std::string path; // /dev/input/eventN
    int number = 0;   // N
    std::string name;
    int bus = 0;
    int vendor = 0;
    int product = 0;
    bool typesTableKeys = false;
};

// The index in devices of the one to read; none when no device fits. input is the
// --input value, empty for the built-in keyboard; a path is matched by the caller.
std::optional<std::size_t> chooseKeyboard(const std::vector<InputDeviceInfo>& devices,
                                          const std::string& inputName);

// Whether --input names a path rather than a device name.
bool isDevicePath(const std::string& input);

// The keys a device must report to be taken for the keyboard by default.
const std::vector<unsigned>& typingKeys();

} // namespace kelvkb
