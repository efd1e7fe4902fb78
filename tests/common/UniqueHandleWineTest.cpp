// The one-owner handle wrapper: it closes what it owns, and every way of closing keeps the
// thread's last-error value, so a GetLastError after it reads the caller's failure.
#include "common/win/UniqueHandle.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

constexpr DWORD kCallersFailure = ERROR_FILE_NOT_FOUND;

// A close that succeeds and still leaves an error value of its own behind, as some
// system release functions do.
struct NoisyCloseTraits : win::InvalidIsNull<HANDLE> {
    static void Close(Type handle) {
        CloseHandle(handle);
        SetLastError(ERROR_ACCESS_DENIED);
    }
};
using NoisyHandle = win::UniqueHandle<NoisyCloseTraits>;

HANDLE NewEvent() {
    return CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

bool IsOpen(HANDLE handle) {
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != FALSE;
}

TEST(UniqueHandle, EveryWayOfClosingKeepsTheLastError) {
    // The handle a way may take over is made before the caller's failure is set:
    // creating a handle resets the last-error value itself.
    struct Way {
        const char* name;
        std::function<void(NoisyHandle&, NoisyHandle&)> close;
    };
    const Way ways[] = {
        {"reset()", [](NoisyHandle& h, NoisyHandle&) { h.reset(); }},
        {"reset(another)",
         [](NoisyHandle& h, NoisyHandle& another) { h.reset(another.release()); }},
        {"put()", [](NoisyHandle& h, NoisyHandle&) { h.put(); }},
        {"move assignment", [](NoisyHandle& h, NoisyHandle& another) { h = std::move(another); }},
        {"destruction", [](NoisyHandle& h, NoisyHandle&) { NoisyHandle(h.release()); }},
    };
    for (const Way& way : ways) {
        NoisyHandle handle(NewEvent());
        NoisyHandle another(NewEvent());
        const HANDLE raw = handle.get();
        ASSERT_TRUE(handle && another) << way.name;

        SetLastError(kCallersFailure);
        way.close(handle, another);
        const DWORD lastError = GetLastError();
        const bool closed = !IsOpen(raw);

        EXPECT_EQ(lastError, kCallersFailure) << way.name;
        EXPECT_TRUE(closed) << way.name;
    }
}

TEST(UniqueHandle, AFailingCloseKeepsTheLastErrorToo) {
    // The handle was closed behind the wrapper's back: CloseHandle fails with an error
    // of its own.
    win::UniqueKernelHandle event(NewEvent());
    ASSERT_TRUE(event);
    ASSERT_TRUE(CloseHandle(event.get()));

    SetLastError(kCallersFailure);
    event.reset();

    EXPECT_EQ(GetLastError(), kCallersFailure);
    EXPECT_FALSE(event);
}

} // namespace
