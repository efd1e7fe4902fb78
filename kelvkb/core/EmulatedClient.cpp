#include "kelvkb/core/EmulatedClient.h"

#include "kelvkb/core/LibraryClient.h"
#include "kelvkb/core/WireTranscript.h"

#include "kblight/emulator/EmulatedController.h"

namespace kelvkb {

namespace {

// About what one USB transfer of the keyboard takes.
constexpr std::uint32_t kTransferMicroseconds = 1000;

// Built before the client that uses them.
struct EmulatedParts {
    explicit EmulatedParts(std::ostream& out) : transcript(out), observed(controller, transcript) {
        // The transcript goes out as it happens; a long effect keeps none in memory.
        controller.setRecording(false);
        controller.setRealPauses(true);
        kblight::EmulatedFaults timing;
        timing.latencyMicroseconds = kTransferMicroseconds;
        controller.setFaults(timing);
    }

    kblight::EmulatedController controller;
    WireTranscript transcript;
    ObservedBackend observed;
};

class EmulatedClient : private EmulatedParts, public LibraryClient {
public:
    explicit EmulatedClient(std::ostream& out)
        : EmulatedParts(out), LibraryClient(observed, controller.sleeper()) {}
};

} // namespace

std::unique_ptr<LightingClient> makeEmulatedClient(std::ostream& transcript) {
    return std::make_unique<EmulatedClient>(transcript);
}

} // namespace kelvkb
