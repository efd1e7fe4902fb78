#include "standins/nuvapi/core/CallRecord.h"

#include <cinttypes>
#include <cstdio>

namespace nuvapi {

std::string ExecMethodRecord(std::uint64_t selector) {
    char text[40];
    std::snprintf(text, sizeof text, "ExecMethod 0x%" PRIX64, selector);
    return text;
}

std::string WriteMethodRecord(std::uint64_t value) {
    char text[40];
    std::snprintf(text, sizeof text, "WriteMethod 0x%08" PRIx64, value);
    return text;
}

} // namespace nuvapi
