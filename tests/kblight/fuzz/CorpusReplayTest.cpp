// Every input the fuzzer kept, and every crash it found, run again as a regression case.
#include "tests/kblight/fuzz/LightingFuzzRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

TEST(LightingFuzzCorpus, EveryKeptInputRunsCleanly) {
    std::size_t replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KBLIGHT_FUZZ_CORPUS)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> input((std::istreambuf_iterator<char>(file)),
                                              std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        kblight::fuzz::runLightingFuzzInput(input.data(), input.size());
        ++replayed;
    }
    EXPECT_GT(replayed, 0u);
}

} // namespace
