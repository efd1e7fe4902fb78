// Shared support of the Windows tests that drive real programs under Wine: the built
// programs' folder, stand-in records, child processes, shortcuts and bounded polls.
#pragma once

#include "common/win/UniqueHandle.h"

#include <windows.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// The folder of the running test program (where every built program lies), with a
// trailing backslash.
std::wstring ProgramFolder();

// A fresh path in the temporary folder (the file does not exist).
std::wstring FreshTempPath(const std::wstring& name);

// Lines of a text file; empty when it is missing.
std::vector<std::string> ReadLines(const std::wstring& path);

// Polls every 20 ms until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs);

struct Child {
    win::UniqueKernelHandle process;
    DWORD id = 0;
    bool Running() const { return WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT; }
    bool WaitEnded(DWORD timeoutMs) const {
        return WaitForSingleObject(process.get(), timeoutMs) == WAIT_OBJECT_0;
    }
};

// Starts a program of ProgramFolder (or a full path) with a command line tail.
Child Start(const std::wstring& program, const std::wstring& arguments);

// Ends every child still running (fixtures keep children in a deque: references to them stay
// valid).
void EndAll(std::deque<Child>& children);

// Writes a shortcut file to a program with arguments, creating its folders.
bool MakeShortcut(const std::wstring& shortcutPath, const std::wstring& target,
                  const std::wstring& arguments);

// Live GDI objects of a process, from its GDI handle table (GetGuiResources answers 0
// under Wine); nothing when the table cannot be read, and always nothing in the 32-bit
// build (Wine gives 32-bit programs no such table).
std::optional<long> GdiObjectCount(HANDLE process);

// Committed private memory of a process, from its address-space map.
std::size_t PrivateBytes(HANDLE process);

// The stand-in programs append to the file that NUV_STANDIN_RECORD names; children
// inherit the variable.
void SetStandInRecord(const std::wstring& path);

} // namespace testsupport
