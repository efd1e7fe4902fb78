// Every input the fuzzers kept, and every crash they found, run again as a regression case.
#include "tests/kblight/fuzz/CommandLineFuzzRun.h"
#include "tests/kblight/fuzz/DescriptorFuzzRun.h"
#include "tests/kblight/fuzz/LightingFuzzRun.h"
#include "tests/kblight/fuzz/SdkProtocolFuzzRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

void replay(const char* corpus, void (*run)(const std::uint8_t*, std::size_t)) {
    std::size_t replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> input((std::istreambuf_iterator<char>(file)),
                                              std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        run(input.data(), input.size());
        ++replayed;
    }
    EXPECT_GT(replayed, 0u);
}

TEST(LightingFuzzCorpus, EveryKeptInputRunsCleanly) {
    replay(KBLIGHT_FUZZ_CORPUS, kblight::fuzz::runLightingFuzzInput);
}

TEST(DescriptorFuzzCorpus, EveryKeptInputRunsCleanly) {
    replay(KBLIGHT_DESCRIPTOR_FUZZ_CORPUS, kblight::fuzz::runDescriptorFuzzInput);
}

TEST(CommandLineFuzzCorpus, EveryKeptInputRunsCleanly) {
    replay(KELVKB_COMMAND_LINE_FUZZ_CORPUS, kblight::fuzz::runCommandLineFuzzInput);
}

TEST(SdkProtocolFuzzCorpus, EveryKeptInputRunsCleanly) {
    replay(KELVKB_SDK_FUZZ_CORPUS, kblight::fuzz::runSdkProtocolFuzzInput);
}

} // namespace
