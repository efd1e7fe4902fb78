// Creates the keyboard (or another maker's device) in the kernel through /dev/uhid and
// serves it until SIGTERM or SIGINT, recording every report. Prints "ready" once the
// kernel has started the device.
//   uhid_keyboard --record FILE --uniq NAME [--other] [--page FF03] [--silent]
//                 [--refuse-reports] [--remove-after-outputs N]
#include "tests/kelvkb/ControllerDescriptors.h"
#include "tests/kelvkb/vm/controller/UhidKeyboard.h"

#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

using kblight::test::UhidKeyboard;

volatile sig_atomic_t stopRequested = 0;

extern "C" void onStop(int) {
    stopRequested = 1;
}

struct Options {
    std::string record;
    std::string uniq;
    bool other = false;
    std::uint8_t pageLow = 0x12;
    kblight::test::UhidFaults faults;
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                throw std::invalid_argument(arg + " needs a value");
            }
            return argv[++i];
        };
        if (arg == "--record") {
            options.record = value();
        } else if (arg == "--uniq") {
            options.uniq = value();
        } else if (arg == "--other") {
            options.other = true;
        } else if (arg == "--page") {
            options.pageLow = static_cast<std::uint8_t>(std::stoul(value(), nullptr, 16));
        } else if (arg == "--silent") {
            options.faults.silent = true;
        } else if (arg == "--refuse-reports") {
            options.faults.refuseReports = true;
        } else if (arg == "--remove-after-outputs") {
            options.faults.removeAfterOutputs = std::stoi(value());
        } else {
            throw std::invalid_argument("unknown option " + arg);
        }
    }
    if (options.record.empty() || options.uniq.empty()) {
        throw std::invalid_argument("--record and --uniq are needed");
    }
    return options;
}

kblight::test::UhidIdentity identityOf(const Options& options) {
    kblight::test::UhidIdentity identity;
    identity.uniq = options.uniq;
    if (options.other) {
        identity.name = "Other maker's keyboard";
        identity.vendorId = 0x046D;
        identity.productId = 0xC31C;
        identity.descriptor = kblight::test::keyboardDescriptor();
    } else {
        identity.name = "Lighting controller";
        identity.vendorId = 0x048D;
        identity.productId = 0xCE00;
        identity.descriptor = kblight::test::controllerDescriptor(options.pageLow);
    }
    return identity;
}

// The time ppoll may wait: until the endpoint's next report is due, or for ever.
bool waitTime(const UhidKeyboard& keyboard, timespec& limit) {
    const auto due = keyboard.nextInputDue();
    if (!due) {
        return false;
    }
    const auto left =
        std::max(UhidKeyboard::Clock::duration::zero(), *due - UhidKeyboard::Clock::now());
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    limit.tv_sec = static_cast<time_t>(ns / 1000000000);
    limit.tv_nsec = static_cast<long>(ns % 1000000000);
    return true;
}

int serve(const Options& options) {
    // The stop signals arrive only inside ppoll, so none is lost between its checks.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    sigset_t waiting;
    sigprocmask(SIG_BLOCK, &stops, &waiting);
    struct sigaction action {};
    action.sa_handler = onStop;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    kblight::test::ReportRecord record(options.record);
    kblight::test::UhidDevice device(identityOf(options));
    UhidKeyboard keyboard(device, record, !options.other, options.faults);
    bool announced = false;
    while (!stopRequested) {
        pollfd events{device.fd(), POLLIN, 0};
        timespec limit{};
        const bool limited = waitTime(keyboard, limit);
        const int ready = ppoll(&events, 1, limited ? &limit : nullptr, &waiting);
        if (ready < 0) {
            if (errno == EINTR) {
                continue; // a stop signal
            }
            return 1;
        }
        if (ready == 0) {
            if (!keyboard.sendDueInput()) {
                return 1;
            }
            continue;
        }
        uhid_event event;
        if (!device.nextEvent(event) || !keyboard.handle(event)) {
            break;
        }
        if (keyboard.started() && !announced) {
            std::cout << "ready" << std::endl;
            announced = true;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return serve(parse(argc, argv));
    } catch (const std::exception& error) {
        std::cerr << "uhid_keyboard: " << error.what() << "\n";
        return 2;
    }
}
