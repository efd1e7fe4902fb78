// NUVAPI.dll as a maker's build may differ from the stand-in, for the binding tests: the
// same forwarding class (StandinForwarding.h), with its declarations chosen by macros so
// that clang writes each variant's real decorations. Defaults give the stand-in's types.
//
//   NUVAPI_RESULT       result type of every member (int; long, unsigned long, bool ...)
//   NUVAPI_SELECTOR     ExecMethod's selector (unsigned long long)
//   NUVAPI_STATE        ExecMethod's state word (unsigned int*; int& ...)
//   NUVAPI_WINDOW       SetMainHandle's parameter (HWND; void* ...)
//   NUVAPI_CONVENTION   calling convention of the members after the destructor
//   NUVAPI_OVERLOADS    adds overloads NUV cannot call, which never reach the service
//   NUVAPI_CONST_TWINS  adds const twins of the Init members, which never reach it
//   NUVAPI_TWO_CALLABLE adds a second ExecMethod NUV could call just as well
//   NUVAPI_DEFAULT_ARGUMENT  the constructor takes one parameter with a default
//   NUVAPI_VIRTUAL      virtual destructor and GetMute
//   NUVAPI_WITHOUT_INITWMI   no InitWMI
//   NUVAPI_FALSE_WITH_HIGH_BITS  a bool ExecMethod that answers false with 0x100 in EAX
//   NUVAPI_WRITE_AT     the constructor writes one byte this far into the object
//   NUVAPI_CHECK_STORAGE     the constructor gives up its service (so NUV shows "No Support!")
//                       unless the object is 16-byte aligned and its 256 KiB zero-filled
//   NUVAPI_FILL_FROM_END     the constructor fills this many bytes of the object, last first
//   NUVAPI_CRASH_CONSTRUCTOR the constructor writes to address 0 (NuvapiCrash) at once
//   NUVAPI_CRASH_INITWMI     InitWMI writes to address 0 (NuvapiCrash), after taking:
//   NUVAPI_UNDER_LOADER_LOCK   the loader's lock (LdrLockLoaderLock), never released
//   NUVAPI_SUSPENDING_OTHERS   nothing, but first suspends every other thread of the process
//   NUVAPI_CRASH_IN_SYSTEM   InitWMI has ntdll's memset write to address 0
//   NUVAPI_DATA_AS_INITWMI   InitWMI's decoration names data, not code
//   NUVAPI_FORWARD_INITWMI   InitWMI's export forwards to NUVAPI_Gone.dll, which is nowhere
//   NUVAPI_VIRTUAL_BASE      CNUVAPI derives virtually from a base class
//   NUVAPI_MISSING_DEPENDENCY  the entry point imports from NUVAPI_Helper.dll, which is
//                       nowhere (the build links its import library)

#include "StandinForwarding.h"

#if defined(NUVAPI_DATA_AS_INITWMI) || defined(NUVAPI_FORWARD_INITWMI)
#define NUVAPI_WITHOUT_INITWMI
#endif
#if defined(NUVAPI_DATA_AS_INITWMI) && defined(_WIN64)
// Not a function: bytes in a data section, exported under InitWMI's decoration.
extern "C" __declspec(dllexport) const
    unsigned char g_notCode[16] __asm__("?InitWMI@CNUVAPI@@QEAAHXZ") = {0xCC};
#elif defined(NUVAPI_DATA_AS_INITWMI)
extern "C" __declspec(dllexport) const
    unsigned char g_notCode[16] __asm__("?InitWMI@CNUVAPI@@QAEHXZ") = {0xCC};
#endif
#if defined(NUVAPI_FORWARD_INITWMI) && defined(_WIN64)
#pragma comment(linker, "/export:?InitWMI@CNUVAPI@@QEAAHXZ=NUVAPI_Gone.InitWMI")
#elif defined(NUVAPI_FORWARD_INITWMI)
#pragma comment(linker, "/export:?InitWMI@CNUVAPI@@QAEHXZ=NUVAPI_Gone.InitWMI")
#endif

// Its first instruction writes to address 0: the fault lies at its export's address.
extern "C" __declspec(dllexport) __attribute__((naked)) void NuvapiCrash() {
    asm("movl $1, 0");
}

#ifdef NUVAPI_VIRTUAL_BASE
struct NuvapiBase {
    int base = 1;
};
#define NUVAPI_BASES : public virtual NuvapiBase
#else
#define NUVAPI_BASES
#endif

#if defined(NUVAPI_UNDER_LOADER_LOCK) || defined(NUVAPI_SUSPENDING_OTHERS) ||                      \
    defined(NUVAPI_CRASH_IN_SYSTEM)
extern "C" __declspec(dllimport) void* __stdcall GetModuleHandleW(const wchar_t* name);
#endif
#ifdef NUVAPI_SUSPENDING_OTHERS
struct ThreadEntry {
    unsigned long size, usage, thread, process;
    long basePriority, deltaPriority;
    unsigned long flags;
};
extern "C" __declspec(dllimport) void* __stdcall CreateToolhelp32Snapshot(unsigned long,
                                                                          unsigned long);
extern "C" __declspec(dllimport) int __stdcall Thread32First(void*, ThreadEntry*);
extern "C" __declspec(dllimport) int __stdcall Thread32Next(void*, ThreadEntry*);
extern "C" __declspec(dllimport) void* __stdcall OpenThread(unsigned long, int, unsigned long);
extern "C" __declspec(dllimport) unsigned long __stdcall SuspendThread(void*);
extern "C" __declspec(dllimport) unsigned long __stdcall GetCurrentThreadId();
extern "C" __declspec(dllimport) unsigned long __stdcall GetCurrentProcessId();

namespace {
// Every thread of this process but the caller, stopped (NUV's reporter among them).
void SuspendOtherThreads() {
    void* snapshot = CreateToolhelp32Snapshot(0x4 /* TH32CS_SNAPTHREAD */, 0);
    ThreadEntry entry{sizeof(ThreadEntry), 0, 0, 0, 0, 0, 0};
    for (int more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.process == GetCurrentProcessId() && entry.thread != GetCurrentThreadId()) {
            SuspendThread(OpenThread(0x0002 /* THREAD_SUSPEND_RESUME */, 0, entry.thread));
        }
    }
}
} // namespace
#endif
#ifdef NUVAPI_UNDER_LOADER_LOCK
namespace {
using LockLoaderLock = long(__stdcall*)(unsigned long, unsigned long*, void**);
void TakeLoaderLock() {
    const auto lock = reinterpret_cast<LockLoaderLock>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "LdrLockLoaderLock"));
    unsigned long state = 0;
    void* cookie = nullptr;
    lock(0, &state, &cookie);
}
} // namespace
#endif

#ifndef NUVAPI_RESULT
#define NUVAPI_RESULT int
#endif
#ifndef NUVAPI_SELECTOR
#define NUVAPI_SELECTOR unsigned long long
#endif
#ifndef NUVAPI_STATE
#define NUVAPI_STATE unsigned int*
#endif
#ifndef NUVAPI_WINDOW
#define NUVAPI_WINDOW HWND
#endif
#ifndef NUVAPI_CONVENTION
#define NUVAPI_CONVENTION
#endif

using Result = NUVAPI_RESULT;
#define CONV NUVAPI_CONVENTION

class __declspec(dllexport) CNUVAPI NUVAPI_BASES {
public:
#ifdef NUVAPI_DEFAULT_ARGUMENT
    CNUVAPI(int flags = 0);
#else
    CNUVAPI();
#endif
#ifdef NUVAPI_VIRTUAL
    virtual
#endif
        ~CNUVAPI();

    Result CONV SetMainHandle(NUVAPI_WINDOW hwnd);
    Result CONV InitAPI();
    Result CONV InitAudio();
#ifndef NUVAPI_WITHOUT_INITWMI
    Result CONV InitWMI();
#endif
    Result CONV ExecMethod(NUVAPI_SELECTOR selector, NUVAPI_STATE state);
    Result CONV WriteMethod(unsigned long long value);
    Result CONV StartNUVAPIEvent();
    Result CONV StopNUVAPIEvent();
    Result CONV GetVolume();
    Result CONV GetBrightness();
#ifdef NUVAPI_VIRTUAL
    virtual
#endif
        Result CONV
        GetMute();

#ifdef NUVAPI_OVERLOADS
    int ExecMethod(unsigned int selector, unsigned int* state);
    int ExecMethod(unsigned long long selector, unsigned short* state);
    int SetMainHandle(int window);
    int WriteMethod(unsigned int value);
    void InitAPI(int mode);
#endif
#ifdef NUVAPI_CONST_TWINS
    int InitAPI() const;
    int InitAudio() const;
    int InitWMI() const;
#endif
#ifdef NUVAPI_TWO_CALLABLE
    int ExecMethod(long long selector, int* state);
#endif

private:
    void* m_service;
};

namespace {

[[maybe_unused]] unsigned int* Word(unsigned int* state) {
    return state;
}
[[maybe_unused]] unsigned int* Word(int* state) {
    return reinterpret_cast<unsigned int*>(state);
}
[[maybe_unused]] unsigned int* Word(int& state) {
    return reinterpret_cast<unsigned int*>(&state);
}
[[maybe_unused]] unsigned int* Word(unsigned int& state) {
    return &state;
}

#ifdef NUVAPI_CHECK_STORAGE
[[maybe_unused]] bool StorageAsNuvPromises(const void* object) {
    const unsigned long long address = reinterpret_cast<unsigned long long>(object);
    const volatile unsigned char* bytes = static_cast<const unsigned char*>(object);
    for (unsigned i = 0; i < 256u * 1024u; ++i) {
        if (bytes[i] != 0) {
            return false;
        }
    }
    return address % 16 == 0;
}
#endif

} // namespace

#ifdef NUVAPI_DEFAULT_ARGUMENT
CNUVAPI::CNUVAPI(int) {
#else
CNUVAPI::CNUVAPI() {
#endif
#ifdef NUVAPI_CRASH_CONSTRUCTOR
    NuvapiCrash();
#endif
#ifdef NUVAPI_CHECK_STORAGE
    const bool promised = StorageAsNuvPromises(this);
#endif
    m_service = Standin().create ? Standin().create() : nullptr;
#ifdef NUVAPI_CHECK_STORAGE
    if (!promised && Standin().destroy) {
        Standin().destroy(m_service);
        m_service = nullptr;
    }
#endif
#ifdef NUVAPI_WRITE_AT
    reinterpret_cast<volatile char*>(this)[NUVAPI_WRITE_AT] = 1;
#endif
#ifdef NUVAPI_FILL_FROM_END
    for (unsigned i = NUVAPI_FILL_FROM_END; i-- > 0;) {
        reinterpret_cast<volatile char*>(this)[i] = 1;
    }
#endif
}

CNUVAPI::~CNUVAPI() {
    if (Standin().destroy && m_service) {
        Standin().destroy(m_service);
    }
}

Result CNUVAPI::SetMainHandle(NUVAPI_WINDOW hwnd) {
    return static_cast<Result>(
        Call(Standin().setMainHandle, m_service, reinterpret_cast<HWND>(hwnd)));
}

Result CNUVAPI::InitAPI() {
    return static_cast<Result>(Call(Standin().initAPI, m_service));
}

Result CNUVAPI::InitAudio() {
    return static_cast<Result>(Call(Standin().initAudio, m_service));
}

#ifndef NUVAPI_WITHOUT_INITWMI
Result CNUVAPI::InitWMI() {
#ifdef NUVAPI_UNDER_LOADER_LOCK
    TakeLoaderLock();
#endif
#ifdef NUVAPI_SUSPENDING_OTHERS
    SuspendOtherThreads();
#endif
#ifdef NUVAPI_CRASH_INITWMI
    NuvapiCrash();
#endif
#ifdef NUVAPI_CRASH_IN_SYSTEM
    using Fill = void*(__cdecl*)(void*, int, decltype(sizeof 0));
    reinterpret_cast<Fill>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "memset"))(nullptr, 1,
                                                                                     64);
#endif
    return static_cast<Result>(Call(Standin().initWMI, m_service));
}
#endif

#ifdef NUVAPI_FALSE_WITH_HIGH_BITS
// Only the low byte of a bool result is defined: false here, with other bits set.
#ifdef _WIN64
__attribute__((naked)) bool CNUVAPI::ExecMethod(unsigned long long, unsigned int*) {
    asm("movl $0x100, %eax\n\tret");
}
#else
__attribute__((naked)) bool CNUVAPI::ExecMethod(unsigned long long, unsigned int*) {
    asm("movl $0x100, %eax\n\tret $12");
}
#endif
#else
Result CNUVAPI::ExecMethod(NUVAPI_SELECTOR selector, NUVAPI_STATE state) {
    return static_cast<Result>(Call(Standin().execMethod, m_service,
                                    static_cast<unsigned long long>(selector), Word(state)));
}
#endif

Result CNUVAPI::WriteMethod(unsigned long long value) {
    return static_cast<Result>(Call(Standin().writeMethod, m_service, value));
}

Result CNUVAPI::StartNUVAPIEvent() {
    return static_cast<Result>(Call(Standin().startEvents, m_service));
}

Result CNUVAPI::StopNUVAPIEvent() {
    return static_cast<Result>(Call(Standin().stopEvents, m_service));
}

Result CNUVAPI::GetVolume() {
    return static_cast<Result>(Call(Standin().getVolume, m_service));
}

Result CNUVAPI::GetBrightness() {
    return static_cast<Result>(Call(Standin().getBrightness, m_service));
}

Result CNUVAPI::GetMute() {
    return static_cast<Result>(Call(Standin().getMute, m_service));
}

#ifdef NUVAPI_OVERLOADS
int CNUVAPI::ExecMethod(unsigned int, unsigned int*) {
    return 0;
}
int CNUVAPI::ExecMethod(unsigned long long, unsigned short*) {
    return 0;
}
int CNUVAPI::SetMainHandle(int) {
    return 0;
}
int CNUVAPI::WriteMethod(unsigned int) {
    return 0;
}
void CNUVAPI::InitAPI(int) {}
#endif

#ifdef NUVAPI_CONST_TWINS
int CNUVAPI::InitAPI() const {
    return 0;
}
int CNUVAPI::InitAudio() const {
    return 0;
}
int CNUVAPI::InitWMI() const {
    return 0;
}
#endif

#ifdef NUVAPI_TWO_CALLABLE
int CNUVAPI::ExecMethod(long long selector, int* state) {
    return Call(Standin().execMethod, m_service, static_cast<unsigned long long>(selector),
                Word(state));
}
#endif

#ifdef NUVAPI_VIRTUAL
// The deleting destructor a virtual one brings names these; NUV never deletes the object.
void operator delete(void*) noexcept {}
void operator delete(void*, decltype(sizeof 0)) noexcept {}
#endif

#ifdef NUVAPI_MISSING_DEPENDENCY
extern "C" __declspec(dllimport) int __stdcall NuvapiHelperValue();
#endif

extern "C" int __stdcall NuvapiEntry(void*, unsigned long, void*) {
#ifdef NUVAPI_MISSING_DEPENDENCY
    NuvapiHelperValue();
#endif
    return 1;
}
