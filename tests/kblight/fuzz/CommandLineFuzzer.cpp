// libFuzzer entry: clang++ -fsanitize=fuzzer,address,undefined.
#include "tests/kblight/fuzz/CommandLineFuzzRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kblight::fuzz::runCommandLineFuzzInput(data, size);
    return 0;
}
