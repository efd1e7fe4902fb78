#include "kblight/emulator/EmulatedInterface.h"

namespace kblight {

EmulatedInterface controllerInterface(std::uint16_t usagePage) {
    EmulatedInterface iface;
    iface.path = hidPathOf("\\\\?\\hid#vid_048d&pid_ce00&col02#emulated#{4d1e55b2-f16f-11cf-88cb-"
                           "001111000030}");
    iface.usagePage = usagePage;
    iface.controller = true;
    return iface;
}

EmulatedInterface otherInterface(HidPath path) {
    EmulatedInterface iface;
    iface.path = std::move(path);
    iface.vendorId = 0x046D;
    iface.productId = 0xC31C;
    iface.usagePage = 0x0001;
    iface.usage = 0x0006;
    return iface;
}

} // namespace kblight
