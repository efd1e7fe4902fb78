// The root folder of the Task Scheduler, through its COM interface (ITaskService): one
// owner for the service and folder objects, every call's failure returned as its HRESULT.
#pragma once

#include "common/win/UniqueHandle.h"

#include <windows.h>

#include <taskschd.h>

#include <optional>
#include <string>

namespace nuvsetup {

// A BSTR with one owner.
class UniqueBstr {
public:
    UniqueBstr() = default;
    explicit UniqueBstr(const std::wstring& text) : m_text(SysAllocString(text.c_str())) {}
    ~UniqueBstr() { SysFreeString(m_text); }
    UniqueBstr(const UniqueBstr&) = delete;
    UniqueBstr& operator=(const UniqueBstr&) = delete;

    BSTR get() const { return m_text; }
    BSTR* put() {
        SysFreeString(m_text);
        m_text = nullptr;
        return &m_text;
    }
    std::wstring text() const { return m_text ? std::wstring(m_text, SysStringLen(m_text)) : L""; }

private:
    BSTR m_text = nullptr;
};

class TaskScheduler {
public:
    // Connects to the local scheduler, trying again until it answers or the time is up
    // (right after the system starts, its RPC service may not be up yet).
    HRESULT Connect(DWORD limitMs);

    // The scheduler's own rendering of a task definition: what a registered task of that
    // XML reads back as.
    HRESULT Rendered(const std::wstring& xml, std::wstring& rendered) const;
    // The rendering of the registered task; nothing when there is no such task.
    HRESULT RegisteredRendering(const std::wstring& name,
                                std::optional<std::wstring>& rendered) const;
    // Creates or replaces the task, logged on as given (for NUV's task a group, the XML's).
    HRESULT Register(const std::wstring& name, const std::wstring& xml,
                     TASK_LOGON_TYPE logon) const;
    // How a task of that XML logs on: as a group for a principal that names a group,
    // otherwise its principal's logon type.
    HRESULT LogonOf(const std::wstring& xml, TASK_LOGON_TYPE& logon) const;
    // Deletes the task; a missing task is no failure.
    HRESULT Remove(const std::wstring& name) const;
    // Starts the registered task now in that session.
    HRESULT Run(const std::wstring& name, DWORD session) const;

private:
    win::UniqueCom<ITaskService> m_service;
    win::UniqueCom<ITaskFolder> m_root;
};

} // namespace nuvsetup
