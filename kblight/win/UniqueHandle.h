// One owner per Win32 handle: a move-only holder that closes its handle when it goes.
// Each kind of handle brings its close function and its invalid value in a traits type.
#pragma once

#include "HidHeaders.h"

#include <setupapi.h>

#include <utility>

namespace kblight {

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
    explicit operator bool() const { return m_handle != Traits::invalid(); }
    Type release() { return std::exchange(m_handle, Traits::invalid()); }
    void reset(Type handle = Traits::invalid()) {
        if (m_handle != Traits::invalid()) {
            Traits::close(m_handle);
        }
        m_handle = handle;
    }

private:
    Type m_handle = Traits::invalid();
};

struct KernelHandleTraits {
    using Type = HANDLE;
    static Type invalid() { return nullptr; }
    static void close(Type handle) { CloseHandle(handle); }
};

// CreateFileW reports failure with INVALID_HANDLE_VALUE instead of null.
struct FileHandleTraits {
    using Type = HANDLE;
    static Type invalid() { return INVALID_HANDLE_VALUE; }
    static void close(Type handle) { CloseHandle(handle); }
};

struct DeviceInfoListTraits {
    using Type = HDEVINFO;
    static Type invalid() { return INVALID_HANDLE_VALUE; }
    static void close(Type list) { SetupDiDestroyDeviceInfoList(list); }
};

struct PreparsedDataTraits {
    using Type = PHIDP_PREPARSED_DATA;
    static Type invalid() { return nullptr; }
    static void close(Type data) { HidD_FreePreparsedData(data); }
};

using UniqueKernelHandle = UniqueHandle<KernelHandleTraits>;
using UniqueFile = UniqueHandle<FileHandleTraits>;
using UniqueDeviceInfoList = UniqueHandle<DeviceInfoListTraits>;
using UniquePreparsedData = UniqueHandle<PreparsedDataTraits>;

} // namespace kblight
