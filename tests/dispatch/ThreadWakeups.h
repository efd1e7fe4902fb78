// How often the threads of a program under Wine wake up, read from the Linux side: Wine
// runs each Windows process as a Linux process whose /proc entry (on drive Z:) counts
// every thread's context switches; a sleeping thread that wakes adds one.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>

namespace testsupport {

class ThreadWakeups {
public:
    // Finds the Linux process of the Windows process; empty when /proc is not readable.
    static std::optional<ThreadWakeups> Of(HANDLE process);

    // Context switches of all its threads so far.
    unsigned long long Count() const;

private:
    explicit ThreadWakeups(std::wstring procFolder) : m_procFolder(std::move(procFolder)) {}

    std::wstring m_procFolder;
};

} // namespace testsupport
