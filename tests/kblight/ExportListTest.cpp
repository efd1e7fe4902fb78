// The hand-written public header against the export list: at compile time, every listed
// export is declared with the list's result, parameters and calling convention (on x86 a
// __cdecl declaration is a type of its own) and takes four bytes per argument on the
// 32-bit stack, as the .def file's decorations count; natively, the header declares no
// function beyond the list, in the list's order.
#include "kblight/exports/ExportList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace kblight::test {
namespace {

template <class Parameter> constexpr bool takesOneStackSlot() {
    return std::is_pointer_v<Parameter> ||
           (std::is_integral_v<Parameter> && sizeof(Parameter) <= 4);
}

template <class Result, class... Parameters>
constexpr bool everyParameterTakesOneStackSlot(Result(KBLIGHT_EXPORT_CALL*)(Parameters...)) {
    return (takesOneStackSlot<Parameters>() && ...);
}

#define KBLIGHT_CHECK_DECLARATION(result, name, parameters, arguments, failure, work)              \
    static_assert(                                                                                 \
        std::is_same_v<decltype(&::KELVDLL_##name), result(KBLIGHT_EXPORT_CALL*) parameters>,      \
        "KELVKB_DLL.h declares KELVDLL_" #name " otherwise than the export list");                 \
    static_assert(everyParameterTakesOneStackSlot(&::KELVDLL_##name),                              \
                  "KELVDLL_" #name                                                                 \
                  ": an argument the .def decoration would not count as four bytes");
KBLIGHT_EXPORTS(KBLIGHT_CHECK_DECLARATION)
#undef KBLIGHT_CHECK_DECLARATION

// The header's text is read in the native build.
#if defined(KBLIGHT_PUBLIC_HEADER)
std::vector<std::string> listedNames() {
    return {
#define KBLIGHT_NAME(result, name, parameters, arguments, failure, work) "KELVDLL_" #name,
        KBLIGHT_EXPORTS(KBLIGHT_NAME)
#undef KBLIGHT_NAME
    };
}

TEST(ExportListTest, TheHeaderDeclaresTheListedExportsAndNoOtherInTheListsOrder) {
    std::ifstream file(KBLIGHT_PUBLIC_HEADER);
    ASSERT_TRUE(file) << KBLIGHT_PUBLIC_HEADER;
    std::stringstream text;
    text << file.rdbuf();
    const std::string header = text.str();
    // Every function of the header is declared "int KELVKB_CALL KELVDLL_Name(".
    const std::regex declaration(R"(KELVKB_CALL\s+(\w+)\s*\()");
    std::vector<std::string> declared;
    for (auto match = std::sregex_iterator(header.begin(), header.end(), declaration);
         match != std::sregex_iterator(); ++match) {
        declared.push_back((*match)[1]);
    }
    EXPECT_EQ(declared, listedNames());
}
#endif

} // namespace
} // namespace kblight::test
