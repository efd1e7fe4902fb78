// NUV's binding of the maker's service library NUVAPI.dll: its class CNUVAPI, bound by the
// whole Microsoft decorations of its members (app/ServiceLibrary.h). The maker's object
// size is not published, so the object lives in storage of its own that lives as long as
// this one (app/GuardedStorage.h). It is constructed there only when every member is
// bound, and destroyed there with this object. Every call into the library is made under
// the mark of app/LibraryCallGuard.h, so a fault in it ends the program with NUV's message.
// When the library or that storage cannot be had nothing in the library is called, every
// call answers 0, and FaultMessage says why for the user.
#pragma once

#include "app/GuardedStorage.h"
#include "app/LibraryCallGuard.h"
#include "app/ServiceLibrary.h"

#include <windows.h>

#include <cstdint>
#include <string>

// Posted to the window given to SetMainHandle: wParam 0 carries an event code in
// lParam, wParam 1 asks the program to re-initialise its audio access.
constexpr UINT WM_SERVICE_NOTIFY = WM_USER + 200;

class CNUVAPI {
public:
    // Room for the maker's object.
    static constexpr std::size_t kObjectBytes = 256 * 1024;

    CNUVAPI();
    ~CNUVAPI();
    CNUVAPI(const CNUVAPI&) = delete;
    CNUVAPI& operator=(const CNUVAPI&) = delete;

    // Empty when the library is bound and its object constructed; else the text that
    // names the library and why NUV cannot use it.
    const std::wstring& FaultMessage() const { return m_faultMessage; }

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
    // Calls the bound member with these arguments (their types as the member takes them)
    // and reads its result as the member gives it; 0 when nothing is constructed.
    template <typename... Args> int Call(nuv::ServiceMember member, Args... args);

    // The message for a fault the system gave the reason of.
    std::wstring SystemFaultMessage(nuv::LibraryFaultKind kind, unsigned long error) const;
    // Calls the bound member under the guard's mark.
    template <typename... Args> std::uint32_t Guarded(nuv::ServiceMember member, Args... args);

    // First, so that its reporter thread exists before the library is loaded and ends
    // only after it is unloaded.
    LibraryCallGuard m_guard;
    ServiceLibrary m_library;
    GuardedStorage m_storage{kObjectBytes};
    std::wstring m_faultMessage;
    bool m_constructed = false;
};
