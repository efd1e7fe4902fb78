#include "app/NUVAPI.h"

#include "app/ExeFolder.h"
#include "common/win/ModuleExports.h"

namespace {

using nuv::ServiceMember;

#if defined(_WIN64)
constexpr nuv::ServiceAbi kAbi = nuv::ServiceAbi::X64;
// x64: `this` is the first argument of the one calling convention.
#define NUVAPI_THISCALL
#else
constexpr nuv::ServiceAbi kAbi = nuv::ServiceAbi::X86;
// x86: `this` in ECX, the arguments on the stack, removed by the member (__thiscall).
#define NUVAPI_THISCALL __attribute__((thiscall))
#endif

template <typename... Args> using MemberFunction = int(NUVAPI_THISCALL*)(void*, Args...);
using ConstructorFunction = void*(NUVAPI_THISCALL*)(void*);
using DestructorFunction = void(NUVAPI_THISCALL*)(void*);

template <typename Function> Function As(FARPROC address) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

constexpr std::size_t Index(ServiceMember member) {
    return static_cast<std::size_t>(member);
}

} // namespace

CNUVAPI::CNUVAPI() {
    const std::wstring path = GetExeFolder() + L"NUVAPI.dll";
    // A library of the other bitness fails to load here (ERROR_BAD_EXE_FORMAT).
    m_library.reset(LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!m_library) {
        return;
    }
    const auto names = nuv::ChooseServiceExports(win::ExportedNames(m_library.get()), kAbi);
    if (!names) {
        return;
    }
    for (std::size_t i = 0; i < nuv::kServiceMemberCount; ++i) {
        m_members[i] = GetProcAddress(m_library.get(), (*names)[i].c_str());
        if (!m_members[i]) {
            return;
        }
    }
    As<ConstructorFunction>(m_members[Index(ServiceMember::Constructor)])(m_object);
    m_constructed = true;
}

CNUVAPI::~CNUVAPI() {
    if (m_constructed) {
        As<DestructorFunction>(m_members[Index(ServiceMember::Destructor)])(m_object);
    }
}

FARPROC CNUVAPI::Member(ServiceMember member) const {
    return m_constructed ? m_members[Index(member)] : nullptr;
}

template <typename... Args> int CNUVAPI::Call(ServiceMember member, Args... args) {
    const FARPROC address = Member(member);
    return address ? As<MemberFunction<Args...>>(address)(m_object, args...) : 0;
}

int CNUVAPI::SetMainHandle(HWND hwnd) {
    return Call(ServiceMember::SetMainHandle, hwnd);
}

int CNUVAPI::InitAPI() {
    return Call(ServiceMember::InitAPI);
}

int CNUVAPI::InitAudio() {
    return Call(ServiceMember::InitAudio);
}

int CNUVAPI::InitWMI() {
    return Call(ServiceMember::InitWMI);
}

int CNUVAPI::ExecMethod(unsigned long long selector, unsigned int* state) {
    return Call(ServiceMember::ExecMethod, selector, state);
}

int CNUVAPI::WriteMethod(unsigned long long value) {
    return Call(ServiceMember::WriteMethod, value);
}

int CNUVAPI::StartNUVAPIEvent() {
    return Call(ServiceMember::StartNUVAPIEvent);
}

int CNUVAPI::StopNUVAPIEvent() {
    return Call(ServiceMember::StopNUVAPIEvent);
}

int CNUVAPI::GetVolume() {
    return Call(ServiceMember::GetVolume);
}

int CNUVAPI::GetBrightness() {
    return Call(ServiceMember::GetBrightness);
}

int CNUVAPI::GetMute() {
    return Call(ServiceMember::GetMute);
}
