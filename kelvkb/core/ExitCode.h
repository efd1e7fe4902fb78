// The exit codes of kelvkb, the same on every system.
#pragma once

namespace kelvkb {

constexpr int kExitDone = 0;
// Unknown command, missing or out-of-range argument.
constexpr int kExitUsage = 1;
constexpr int kExitNoKeyboard = 2;
// The keyboard is there but could not be used, or refused a command.
constexpr int kExitDeviceFailed = 3;

} // namespace kelvkb
