#include "app/NUVAPI.h"

#include "app/ServiceFaultReport.h"

namespace {

using nuv::MemberConvention;
using nuv::ServiceMember;

// Every member is called as returning a 32-bit integer: the accumulator, read afterwards
// as the member's result type says (a bool's other bits are undefined).
using Result = std::uint32_t;

using AnyFunction = void (*)();

AnyFunction Address(FARPROC address) {
    return reinterpret_cast<AnyFunction>(address);
}

#if !defined(_WIN64)
template <typename... Args>
using ThisCallMember = Result(__attribute__((thiscall)) *)(void*, Args...);
template <typename... Args>
using StdCallMember = Result(__attribute__((stdcall)) *)(void*, Args...);
template <typename... Args> using CdeclMember = Result(__attribute__((cdecl)) *)(void*, Args...);

// One function per convention: within one function GCC merges indirect calls whose types
// differ only in their convention, and all three would be made the same way.
template <typename... Args>
__attribute__((noinline)) Result CallThisCall(FARPROC address, void* object, Args... args) {
    return reinterpret_cast<ThisCallMember<Args...>>(Address(address))(object, args...);
}
template <typename... Args>
__attribute__((noinline)) Result CallStdCall(FARPROC address, void* object, Args... args) {
    return reinterpret_cast<StdCallMember<Args...>>(Address(address))(object, args...);
}
template <typename... Args>
__attribute__((noinline)) Result CallCdecl(FARPROC address, void* object, Args... args) {
    return reinterpret_cast<CdeclMember<Args...>>(Address(address))(object, args...);
}
#endif

template <typename... Args> Result Invoke(const BoundAddress& member, void* object, Args... args) {
#if defined(_WIN64)
    // x64 has one convention: `this` is the first argument.
    return reinterpret_cast<Result (*)(void*, Args...)>(Address(member.address))(object, args...);
#else
    switch (member.convention) {
    case MemberConvention::StdCall:
        return CallStdCall(member.address, object, args...);
    case MemberConvention::Cdecl:
        return CallCdecl(member.address, object, args...);
    case MemberConvention::ThisCall:
        break;
    }
    return CallThisCall(member.address, object, args...);
#endif
}

} // namespace

CNUVAPI::CNUVAPI() {
    if (const auto& fault = m_library.Fault()) {
        m_faultMessage = nuv::DescribeLibraryFault(m_library.Path(), *fault, kObjectBytes);
        return;
    }
    if (!m_storage.get()) {
        m_faultMessage =
            SystemFaultMessage(nuv::LibraryFaultKind::NoObjectStorage, m_storage.error());
        return;
    }
    nuv::LibraryFault tooLarge;
    tooLarge.kind = nuv::LibraryFaultKind::ObjectTooLarge;
    if (!m_guard.Watch(m_library.Path(), m_library.Module(), m_storage,
                       nuv::DescribeLibraryFault(m_library.Path(), tooLarge, kObjectBytes))) {
        // Without the guard a fault would end in the system's crash box.
        m_faultMessage = SystemFaultMessage(nuv::LibraryFaultKind::NoCallGuard, m_guard.error());
        return;
    }
    Guarded(ServiceMember::Constructor);
    m_constructed = true;
}

CNUVAPI::~CNUVAPI() {
    if (m_constructed) {
        Guarded(ServiceMember::Destructor);
    }
}

std::wstring CNUVAPI::SystemFaultMessage(nuv::LibraryFaultKind kind, unsigned long error) const {
    nuv::LibraryFault fault;
    fault.kind = kind;
    fault.error = error;
    fault.errorText = SystemErrorText(error);
    return nuv::DescribeLibraryFault(m_library.Path(), fault, kObjectBytes);
}

template <typename... Args> std::uint32_t CNUVAPI::Guarded(ServiceMember member, Args... args) {
    const LibraryCallGuard::Call mark(m_guard, member);
    return Invoke(m_library.Member(member), m_storage.get(), args...);
}

template <typename... Args> int CNUVAPI::Call(ServiceMember member, Args... args) {
    if (!m_constructed) {
        return 0;
    }
    return nuv::ReadResult(m_library.Member(member).result, Guarded(member, args...));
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
