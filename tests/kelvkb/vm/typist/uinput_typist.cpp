// A keyboard made with the kernel's uinput that types a recording of input events (the
// format of kelvkb react --events) on SIGUSR1, one event with its report end at a time,
// and stays until SIGTERM. It prints its event device once the kernel has it, and
// "typed" when the recording is through. No auto-repeat: the recording's repeats are the
// only ones, so what arrives does not depend on the guest's speed.
//   uinput_typist NAME EVENTS_FILE
#include "kelvkb/linux/EventRecordingFile.h"

#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>

#include <signal.h>
#include <time.h>

#include <iostream>
#include <memory>
#include <vector>

namespace {

struct EvdevFree {
    void operator()(libevdev* device) const { libevdev_free(device); }
};
struct UinputDestroy {
    void operator()(libevdev_uinput* device) const { libevdev_uinput_destroy(device); }
};

// Every key code of a keyboard, its Num Lock and Caps Lock lights.
std::unique_ptr<libevdev, EvdevFree> keyboardOf(const char* name) {
    std::unique_ptr<libevdev, EvdevFree> device(libevdev_new());
    libevdev_set_name(device.get(), name);
    libevdev_set_id_bustype(device.get(), BUS_VIRTUAL);
    for (unsigned code = KEY_ESC; code <= KEY_MICMUTE; ++code) {
        libevdev_enable_event_code(device.get(), EV_KEY, code, nullptr);
    }
    libevdev_enable_event_code(device.get(), EV_LED, LED_NUML, nullptr);
    libevdev_enable_event_code(device.get(), EV_LED, LED_CAPSL, nullptr);
    return device;
}

int waitFor(const sigset_t& signals) {
    int which = 0;
    sigwait(&signals, &which);
    return which;
}

// Gives the reader a moment per event, as typing does.
void typingPause() {
    const timespec gap{0, 20 * 1000 * 1000};
    nanosleep(&gap, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: uinput_typist NAME EVENTS_FILE\n";
        return 2;
    }
    std::string error;
    std::unique_ptr<kelvkb::KeyEventSource> recording = kelvkb::readEventRecording(argv[2], error);
    if (!recording) {
        std::cerr << "uinput_typist: " << error << "\n";
        return 2;
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGUSR1);
    sigaddset(&signals, SIGTERM);
    sigprocmask(SIG_BLOCK, &signals, nullptr);

    const auto keyboard = keyboardOf(argv[1]);
    libevdev_uinput* raw = nullptr;
    const int created =
        libevdev_uinput_create_from_device(keyboard.get(), LIBEVDEV_UINPUT_OPEN_MANAGED, &raw);
    if (created < 0) {
        std::cerr << "uinput_typist: no uinput device (" << -created << ")\n";
        return 1;
    }
    const std::unique_ptr<libevdev_uinput, UinputDestroy> typist(raw);
    std::cout << libevdev_uinput_get_devnode(raw) << std::endl;

    if (waitFor(signals) == SIGTERM) {
        return 0;
    }
    kelvkb::StopSignal never;
    kelvkb::InputEvent event{};
    while (recording->next(event, never) == kelvkb::SourceNext::Event) {
        libevdev_uinput_write_event(raw, event.type, event.code, event.value);
        libevdev_uinput_write_event(raw, EV_SYN, SYN_REPORT, 0);
        typingPause();
    }
    std::cout << "typed" << std::endl;
    while (waitFor(signals) != SIGTERM) {
    }
    return 0;
}
