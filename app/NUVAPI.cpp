#include "app/NUVAPI.h"

#include <cstdint>

namespace {

using nuv::MemberConvention;
using nuv::ServiceMember;

// Every member is called as returning a 32-bit integer: the accumulator, read afterwards
// as the member's result type says (a bool's other bits are undefined).
using Result = std::uint32_t;

template <typename Function> Function As(FARPROC address) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

template <typename... Args> Result Invoke(const BoundAddress& member, void* object, Args... args) {
#if defined(_WIN64)
    // x64 has one convention: `this` is the first argument.
    return As<Result (*)(void*, Args...)>(member.address)(object, args...);
#else
    switch (member.convention) {
    case MemberConvention::StdCall:
        return As<Result(__attribute__((stdcall))*)(void*, Args...)>(member.address)(object,
                                                                                     args...);
    case MemberConvention::Cdecl:
        return As<Result(__attribute__((cdecl))*)(void*, Args...)>(member.address)(object, args...);
    case MemberConvention::ThisCall:
        break;
    }
    return As<Result(__attribute__((thiscall))*)(void*, Args...)>(member.address)(object, args...);
#endif
}

} // namespace

CNUVAPI::CNUVAPI() {
    if (const auto& fault = m_library.Fault()) {
        m_faultMessage = nuv::DescribeLibraryFault(m_library.Path(), *fault, kObjectBytes);
        return;
    }
    if (!m_storage.get()) {
        return;
    }
    nuv::LibraryFault tooLarge;
    tooLarge.kind = nuv::LibraryFaultKind::ObjectTooLarge;
    m_watch = std::make_unique<GuardFaultWatch>(
        m_storage, nuv::DescribeLibraryFault(m_library.Path(), tooLarge, kObjectBytes));
    Invoke(m_library.Member(ServiceMember::Constructor), m_storage.get());
    m_constructed = true;
}

CNUVAPI::~CNUVAPI() {
    if (m_constructed) {
        Invoke(m_library.Member(ServiceMember::Destructor), m_storage.get());
    }
}

template <typename... Args> int CNUVAPI::Call(ServiceMember member, Args... args) {
    if (!m_constructed) {
        return 0;
    }
    const BoundAddress& bound = m_library.Member(member);
    return nuv::ReadResult(bound.result, Invoke(bound, m_storage.get(), args...));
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
