#include "packaging/msi/CommandArguments.h"

#include <windows.h>

#include <shellapi.h>

#include <memory>

namespace nuvsetup {

namespace {

struct LocalFreeDeleter {
    void operator()(LPWSTR* arguments) const { LocalFree(arguments); }
};

} // namespace

std::vector<std::wstring> CommandArguments() {
    int count = 0;
    const std::unique_ptr<LPWSTR, LocalFreeDeleter> arguments(
        CommandLineToArgvW(GetCommandLineW(), &count));
    if (!arguments || count < 1) {
        return {};
    }
    return std::vector<std::wstring>(arguments.get() + 1, arguments.get() + count);
}

} // namespace nuvsetup
