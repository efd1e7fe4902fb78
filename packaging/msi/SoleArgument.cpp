#include "packaging/msi/SoleArgument.h"

#include <windows.h>

#include <shellapi.h>

#include <memory>

namespace nuvsetup {

namespace {

struct LocalFreeDeleter {
    void operator()(LPWSTR* arguments) const { LocalFree(arguments); }
};

} // namespace

std::optional<std::wstring> SoleArgument() {
    int count = 0;
    const std::unique_ptr<LPWSTR, LocalFreeDeleter> arguments(
        CommandLineToArgvW(GetCommandLineW(), &count));
    if (!arguments || count != 2) {
        return std::nullopt;
    }
    return std::wstring(arguments.get()[1]);
}

} // namespace nuvsetup
