#include "kelvkb/core/KeyboardChoice.h"

#include <linux/input.h>

namespace kelvkb {

namespace {

constexpr int kControllerVendor = 0x048D;
constexpr int kControllerProduct = 0xCE00;

bool isController(const InputDeviceInfo& device) {
    return device.vendor == kControllerVendor && device.product == kControllerProduct;
}

// Lower ranks first.
int rank(const InputDeviceInfo& device) {
    return device.bus == BUS_I8042 ? 0 : 1;
}

} // namespace

std::optional<std::size_t> chooseKeyboard(const std::vector<InputDeviceInfo>& devices,
                                          const std::string& inputName) {
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const InputDeviceInfo& device = devices[i];
        const bool fits = inputName.empty() ? device.typesTableKeys && !isController(device)
                                            : device.name == inputName;
        if (!fits) {
            continue;
        }
        if (!chosen || rank(device) < rank(devices[*chosen]) ||
            (rank(device) == rank(devices[*chosen]) && device.number < devices[*chosen].number)) {
            chosen = i;
        }
    }
    return chosen;
}

bool isDevicePath(const std::string& input) {
    return input.rfind('/', 0) == 0;
}

const std::vector<unsigned>& typingKeys() {
    static const std::vector<unsigned> keys = {
        KEY_ESC,       KEY_1,         KEY_2,       KEY_3, KEY_4, KEY_5,     KEY_6,   KEY_7,
        KEY_8,         KEY_9,         KEY_0,       KEY_Q, KEY_W, KEY_E,     KEY_R,   KEY_T,
        KEY_Y,         KEY_U,         KEY_I,       KEY_O, KEY_P, KEY_A,     KEY_S,   KEY_D,
        KEY_F,         KEY_G,         KEY_H,       KEY_J, KEY_K, KEY_L,     KEY_Z,   KEY_X,
        KEY_C,         KEY_V,         KEY_B,       KEY_N, KEY_M, KEY_SPACE, KEY_TAB, KEY_ENTER,
        KEY_BACKSPACE, KEY_LEFTSHIFT, KEY_LEFTCTRL};
    return keys;
}

} // namespace kelvkb
