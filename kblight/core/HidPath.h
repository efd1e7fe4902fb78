// The path of a HID interface, as the platform's device calls take it.
#pragma once

#include <string>
#include <string_view>

namespace kblight {

// An interface's path in the platform's own string type: the device interface path on
// Windows ("\\?\hid#vid_048d&pid_ce00&col02#..."), the hidraw node elsewhere
// ("/dev/hidraw3").
#if defined(_WIN32)
using HidPath = std::wstring;
#else
using HidPath = std::string;
#endif

// The path of a plain ASCII name, for tests and the emulated machine.
inline HidPath hidPathOf(std::string_view ascii) {
    return HidPath(ascii.begin(), ascii.end());
}

} // namespace kblight
