// A client of the shipped KELVKB_DLL.dll built against its header and import library:
// the import library binds the header's declarations (every listed export's address is
// taken, so the link needs each decorated name of the .def), and every export called
// through a pointer of the header's __stdcall type leaves the caller's stack as it found
// it (a callee of another convention would shift it silently).
#include "kblight/exports/ExportList.h"
#include "kblight/include/KELVKB_DLL.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#if defined(__i386__)
// StackLeftByCall(function, arguments, count, result): pushes count 32-bit arguments
// (the first one last, as a C caller does), calls function and returns the bytes the
// callee left on the stack: 0 when it removed its arguments (__stdcall), 4 * count when
// it left them (__cdecl). The callee's result goes to *result.
extern "C" int StackLeftByCall(const void* function, const uint32_t* arguments, int count,
                               int* result);
asm(R"(
    .text
    .globl _StackLeftByCall
_StackLeftByCall:
    pushl %ebp
    movl %esp, %ebp
    pushl %esi
    movl %esp, %esi
    movl 16(%ebp), %ecx
    movl 12(%ebp), %edx
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%edx,%ecx,4)
    jmp 1b
2:  call *8(%ebp)
    movl 20(%ebp), %edx
    movl %eax, (%edx)
    movl %esi, %eax
    subl %esp, %eax
    movl %esi, %esp
    popl %esi
    popl %ebp
    ret
)");
#endif

namespace kblight::test {
namespace {

TEST(StdcallClientTest, TheImportLibraryBindsTheHeaderDeclarations) {
    // Linked through the import library: the program would not load without the names.
    EXPECT_EQ(KELVDLL_GetMEKBTYPE(), 0);
    uint8_t first = 7, second = 7, third = 7;
    EXPECT_EQ(KELVDLL_GET_Firmware_Version(&first, &second, &third), -1);
    EXPECT_EQ(first + second + third, 21);
}

#if defined(__i386__)
// One export by name, with the arguments its header declaration takes: pointers to a
// zeroed buffer large enough for every record, numbers 0.
struct ExportCall {
    const char* name;
    std::vector<uint32_t> arguments;
};

template <class... Args>
ExportCall callOf(const char* name, int(KELVKB_CALL*)(Args...), uint32_t buffer) {
    return {name, {(std::is_pointer_v<Args> ? buffer : 0u)...}};
}

std::vector<ExportCall> everyExport(uint32_t buffer) {
    return {
#define KBLIGHT_CALL_OF(result, name, parameters, arguments, failure, work)                        \
    callOf("KELVDLL_" #name, &KELVDLL_##name, buffer),
        KBLIGHT_EXPORTS(KBLIGHT_CALL_OF)
#undef KBLIGHT_CALL_OF
    };
}

int __cdecl AddTwo(uint32_t a, uint32_t b) {
    return static_cast<int>(a + b);
}

TEST(StdcallClientTest, TheProbeSeesACalleeThatLeavesItsArguments) {
    const uint32_t arguments[] = {2, 3};
    int result = 0;
    EXPECT_EQ(StackLeftByCall(reinterpret_cast<const void*>(&AddTwo), arguments, 2, &result), 8);
    EXPECT_EQ(result, 5);
}

TEST(StdcallClientTest, EveryExportRemovesExactlyItsArguments) {
    HMODULE module = GetModuleHandleW(L"KELVKB_DLL.dll");
    ASSERT_NE(module, nullptr);
    alignas(16) static uint8_t buffer[1024];
    for (const ExportCall& call : everyExport(reinterpret_cast<uintptr_t>(buffer))) {
        const void* function = reinterpret_cast<const void*>(GetProcAddress(module, call.name));
        ASSERT_NE(function, nullptr) << call.name;
        int result = 0;
        EXPECT_EQ(StackLeftByCall(function, call.arguments.data(),
                                  static_cast<int>(call.arguments.size()), &result),
                  0)
            << call.name << " with " << call.arguments.size() << " arguments";
    }
}
#else
TEST(StdcallClientTest, EveryExportRemovesExactlyItsArguments) {
    GTEST_SKIP() << "x64 has one calling convention, in which the caller always removes the "
                    "arguments; only the 32-bit library can unbalance a caller's stack";
}
#endif

} // namespace
} // namespace kblight::test
