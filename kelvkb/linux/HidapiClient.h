// kelvkb's client on Linux: the library's core over the hidapi backend, which also tells
// why a keyboard that is there could not be opened and what the system said last.
#pragma once

#include "kelvkb/core/LibraryClient.h"
#include "kelvkb/core/StdSleeper.h"

#include "kblight/linux/HidapiBackend.h"

namespace kelvkb {

// Built before the client that uses them.
struct HidapiParts {
    explicit HidapiParts(kblight::HidapiCalls& calls) : backend(calls) {}

    kblight::HidapiBackend backend;
    StdSleeper sleeper;
};

class HidapiClient : private HidapiParts, public LibraryClient {
public:
    explicit HidapiClient(kblight::HidapiCalls& calls)
        : HidapiParts(calls), LibraryClient(backend, sleeper) {}

    std::string systemError() override { return backend.lastFailure(); }
    AccessProblem accessProblem() override;
};

} // namespace kelvkb
