// The benchmarks' transport finds the emulated controller as the library's initialisation
// has it look: by the controller's vendor and product.
#pragma once

#include "kblight/core/DeviceRecord.h"
#include "kblight/core/HidTransport.h"

#include <benchmark/benchmark.h>

namespace kblight::test {

// False, with the benchmark skipped as failed, when the controller was not found.
inline bool discoverEmulatedController(HidTransport& transport, benchmark::State& state) {
    transport.record().VendorId = kControllerVendorId;
    transport.record().ProductId = kControllerProductId;
    if (transport.DiscoverDevice()) {
        return true;
    }
    state.SkipWithError("the emulated controller was not found");
    return false;
}

} // namespace kblight::test
