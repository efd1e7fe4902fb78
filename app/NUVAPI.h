// NUV's binding of the maker's service library NUVAPI.dll: its class CNUVAPI, bound by the
// Microsoft-decorated names of its members (app/core/ServiceExports.h) and held by value in
// storage of our own, since the maker's object size is not published. The library is
// loaded from the program's folder when this object is built; the maker's object is
// constructed in the storage only when every member is bound, and destroyed there with
// this object. Without the library, with a member missing or with a library of the other
// bitness nothing is constructed and every call answers 0, which the controller treats as
// an unsupported service.
#pragma once

#include "app/core/ServiceExports.h"
#include "common/win/UniqueHandle.h"

#include <windows.h>

// Posted to the window given to SetMainHandle: wParam 0 carries an event code in
// lParam, wParam 1 asks the program to re-initialise its audio access.
constexpr UINT WM_SERVICE_NOTIFY = WM_USER + 200;

class CNUVAPI {
public:
    CNUVAPI();
    ~CNUVAPI();
    CNUVAPI(const CNUVAPI&) = delete;
    CNUVAPI& operator=(const CNUVAPI&) = delete;

    int SetMainHandle(HWND hwnd);
    int InitAPI();
    int InitAudio();
    int InitWMI();
    // selector: query number in the low 32 bits, 0x100 in the high 32 bits.
    int ExecMethod(unsigned long long selector, unsigned int* state);
    // value: bits 0-15 method 0x045B, bits 16-31 the new status word.
    int WriteMethod(unsigned long long value);
    int StartNUVAPIEvent();
    int StopNUVAPIEvent();
    int GetVolume();
    int GetBrightness();
    int GetMute();

private:
    static constexpr std::size_t kObjectSize = 64 * 1024;

    // The address of a bound member, null when the library is unusable.
    FARPROC Member(nuv::ServiceMember member) const;
    // Calls the bound member with these arguments (their types as the member takes them);
    // 0 when the library is unusable.
    template <typename... Args> int Call(nuv::ServiceMember member, Args... args);

    alignas(16) unsigned char m_object[kObjectSize] = {};
    win::UniqueModule m_library;
    FARPROC m_members[nuv::kServiceMemberCount] = {};
    bool m_constructed = false;
};
