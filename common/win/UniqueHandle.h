// One owner per Win32 handle: a move-only wrapper that releases its handle on destruction,
// so every early return is free of clean-up code. Each kind of handle brings its release
// function and its invalid value in a traits type; the invalid value is part of the type
// because most handles fail as null but files, pipes, toolhelp snapshots, find handles and
// device-info lists fail as INVALID_HANDLE_VALUE.
#pragma once

#include <windows.h>

#include <setupapi.h>

#include <utility>

namespace win {

template <typename Traits> class UniqueHandle {
public:
    using Type = typename Traits::Type;

    UniqueHandle() = default;
    explicit UniqueHandle(Type handle) : m_handle(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : m_handle(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Type get() const { return m_handle; }
    // For a function that hands out a new handle through a pointer
    // (`RegOpenKeyExW(..., key.put())`): the current handle is released first.
    Type* put() {
        reset();
        return &m_handle;
    }
    explicit operator bool() const { return m_handle != Traits::Invalid(); }
    Type release() { return std::exchange(m_handle, Traits::Invalid()); }
    // Keeps the thread's last-error value: a close that succeeds may still overwrite it,
    // and the caller's GetLastError after a reset must read the failure it is about.
    void reset(Type handle = Traits::Invalid()) {
        if (m_handle != Traits::Invalid()) {
            const DWORD lastError = GetLastError();
            Traits::Close(m_handle);
            SetLastError(lastError);
        }
        m_handle = handle;
    }

private:
    Type m_handle = Traits::Invalid();
};

// The two invalid values; a traits type derives from one and adds its Close.
template <typename Handle> struct InvalidIsNull {
    using Type = Handle;
    static Type Invalid() { return nullptr; }
};

template <typename Handle> struct InvalidIsInvalidHandleValue {
    using Type = Handle;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
};

struct KernelHandleTraits : InvalidIsNull<HANDLE> {
    static void Close(Type handle) { CloseHandle(handle); }
};

struct FileHandleTraits : InvalidIsInvalidHandleValue<HANDLE> {
    static void Close(Type handle) { CloseHandle(handle); }
};

struct FindHandleTraits : InvalidIsInvalidHandleValue<HANDLE> {
    static void Close(Type handle) { FindClose(handle); }
};

struct DeviceInfoListTraits : InvalidIsInvalidHandleValue<HDEVINFO> {
    static void Close(Type list) { SetupDiDestroyDeviceInfoList(list); }
};

struct RegKeyTraits : InvalidIsNull<HKEY> {
    static void Close(Type key) { RegCloseKey(key); }
};

struct ModuleTraits : InvalidIsNull<HMODULE> {
    static void Close(Type module) { FreeLibrary(module); }
};

struct GlobalMemoryTraits : InvalidIsNull<HGLOBAL> {
    static void Close(Type memory) { GlobalFree(memory); }
};

struct WindowTraits : InvalidIsNull<HWND> {
    static void Close(Type hwnd) { DestroyWindow(hwnd); }
};

struct HookTraits : InvalidIsNull<HHOOK> {
    static void Close(Type hook) { UnhookWindowsHookEx(hook); }
};

struct MemoryDCTraits : InvalidIsNull<HDC> {
    static void Close(Type dc) { DeleteDC(dc); }
};

// Address space from VirtualAlloc, released whole.
struct VirtualMemoryTraits : InvalidIsNull<void*> {
    static void Close(Type memory) { VirtualFree(memory, 0, MEM_RELEASE); }
};

struct VectoredHandlerTraits : InvalidIsNull<void*> {
    static void Close(Type handler) { RemoveVectoredExceptionHandler(handler); }
};

template <typename Object> struct GdiObjectTraits : InvalidIsNull<Object> {
    static void Close(Object object) { DeleteObject(object); }
};

using UniqueKernelHandle = UniqueHandle<KernelHandleTraits>;
using UniqueFile = UniqueHandle<FileHandleTraits>;
// A toolhelp snapshot is closed as a file and fails as one.
using UniqueSnapshot = UniqueFile;
using UniqueFind = UniqueHandle<FindHandleTraits>;
using UniqueDeviceInfoList = UniqueHandle<DeviceInfoListTraits>;
using UniqueRegKey = UniqueHandle<RegKeyTraits>;
using UniqueModule = UniqueHandle<ModuleTraits>;
using UniqueGlobalMemory = UniqueHandle<GlobalMemoryTraits>;
using UniqueWindow = UniqueHandle<WindowTraits>;
using UniqueHook = UniqueHandle<HookTraits>;
using UniqueMemoryDC = UniqueHandle<MemoryDCTraits>;
using UniqueVirtualMemory = UniqueHandle<VirtualMemoryTraits>;
using UniqueVectoredHandler = UniqueHandle<VectoredHandlerTraits>;
using UniqueBitmap = UniqueHandle<GdiObjectTraits<HBITMAP>>;
using UniqueBrush = UniqueHandle<GdiObjectTraits<HBRUSH>>;

// A window's device context, given back to that window.
class WindowDC {
public:
    explicit WindowDC(HWND hwnd) : m_hwnd(hwnd), m_dc(GetDC(hwnd)) {}
    ~WindowDC() {
        if (m_dc) {
            ReleaseDC(m_hwnd, m_dc);
        }
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    HDC get() const { return m_dc; }
    explicit operator bool() const { return m_dc != nullptr; }

private:
    HWND m_hwnd;
    HDC m_dc;
};

// An object selected into a device context, with the previous one put back.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    ~SelectedObject() {
        if (m_previous && m_previous != HGDI_ERROR) {
            SelectObject(m_dc, m_previous);
        }
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// A COM interface pointer with one reference owned.
template <typename Interface> class UniqueCom {
public:
    UniqueCom() = default;
    ~UniqueCom() { reset(); }
    UniqueCom(const UniqueCom&) = delete;
    UniqueCom& operator=(const UniqueCom&) = delete;

    Interface* get() const { return m_ptr; }
    Interface** put() {
        reset();
        return &m_ptr;
    }
    explicit operator bool() const { return m_ptr != nullptr; }
    void reset() {
        if (m_ptr) {
            m_ptr->Release();
            m_ptr = nullptr;
        }
    }

private:
    Interface* m_ptr = nullptr;
};

} // namespace win
