#include "kblight/emulator/EmulatedDeviceState.h"

namespace kblight {

EmulatedDeviceState factoryDeviceState() {
    EmulatedDeviceState state;
    state.modes[2] = {1, 5, 25, 1, 0, 0};
    state.modes[3] = {0x33, 1, 25, 1, 1, 0};
    state.zones.fill({0xFF, 0xFF, 0xFF});
    state.firmware = {1, 2, 0};
    return state;
}

} // namespace kblight
