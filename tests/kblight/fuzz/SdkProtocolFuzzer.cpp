// libFuzzer entry: clang++ -fsanitize=fuzzer,address,undefined.
#include "tests/kblight/fuzz/SdkProtocolFuzzRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kblight::fuzz::runSdkProtocolFuzzInput(data, size);
    return 0;
}
