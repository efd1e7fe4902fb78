// linkprobe FILE: prints the target and the arguments of a shortcut file as the shell
// reads them ("target=..." and "arguments=..." lines); exit code 1 when it cannot be read.
#include "common/win/UniqueHandle.h"

#include <windows.h>

#include <shlobj.h>

#include <cstdio>

namespace {

// COM initialised for the life of the program.
struct ComApartment {
    ComApartment() : initialised(SUCCEEDED(CoInitialize(nullptr))) {}
    ~ComApartment() {
        if (initialised) {
            CoUninitialize();
        }
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    const bool initialised;
};

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: linkprobe FILE\n");
        return 2;
    }
    const ComApartment apartment;
    win::UniqueCom<IShellLinkW> link;
    win::UniqueCom<IPersistFile> file;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.put()))) ||
        FAILED(
            link.get()->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.put()))) ||
        FAILED(file.get()->Load(argv[1], STGM_READ))) {
        return 1;
    }
    wchar_t target[MAX_PATH] = {};
    wchar_t arguments[1024] = {};
    if (FAILED(link.get()->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)) ||
        FAILED(link.get()->GetArguments(arguments, 1024))) {
        return 1;
    }
    std::printf("target=%ls\narguments=%ls\n", target, arguments);
    return 0;
}
