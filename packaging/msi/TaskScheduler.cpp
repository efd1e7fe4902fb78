#include "packaging/msi/TaskScheduler.h"

namespace nuvsetup {

namespace {

constexpr DWORD kRetryMs = 250;

HRESULT RenderingOf(ITaskDefinition* definition, std::wstring& rendered) {
    UniqueBstr xml;
    const HRESULT hr = definition->get_XmlText(xml.put());
    if (SUCCEEDED(hr)) {
        rendered = xml.text();
    }
    return hr;
}

bool IsMissingTask(HRESULT hr) {
    return hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) ||
           hr == HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
}

} // namespace

HRESULT TaskScheduler::Connect(DWORD limitMs) {
    HRESULT hr = CoCreateInstance(CLSID_TaskScheduler, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_ITaskService, reinterpret_cast<void**>(m_service.put()));
    if (FAILED(hr)) {
        return hr;
    }
    const ULONGLONG deadline = GetTickCount64() + limitMs;
    const VARIANT none = {};
    const UniqueBstr root(L"\\");
    for (;;) {
        hr = m_service.get()->Connect(none, none, none, none);
        if (SUCCEEDED(hr)) {
            hr = m_service.get()->GetFolder(root.get(), m_root.put());
        }
        if (SUCCEEDED(hr) || GetTickCount64() >= deadline) {
            return hr;
        }
        Sleep(kRetryMs);
    }
}

HRESULT TaskScheduler::Rendered(const std::wstring& xml, std::wstring& rendered) const {
    win::UniqueCom<ITaskDefinition> definition;
    HRESULT hr = m_service.get()->NewTask(0, definition.put());
    if (SUCCEEDED(hr)) {
        hr = definition.get()->put_XmlText(UniqueBstr(xml).get());
    }
    return SUCCEEDED(hr) ? RenderingOf(definition.get(), rendered) : hr;
}

HRESULT TaskScheduler::RegisteredRendering(const std::wstring& name,
                                           std::optional<std::wstring>& rendered) const {
    rendered.reset();
    win::UniqueCom<IRegisteredTask> task;
    HRESULT hr = m_root.get()->GetTask(UniqueBstr(name).get(), task.put());
    if (IsMissingTask(hr)) {
        return S_OK;
    }
    win::UniqueCom<ITaskDefinition> definition;
    if (SUCCEEDED(hr)) {
        hr = task.get()->get_Definition(definition.put());
    }
    std::wstring text;
    if (SUCCEEDED(hr)) {
        hr = RenderingOf(definition.get(), text);
    }
    if (SUCCEEDED(hr)) {
        rendered = std::move(text);
    }
    return hr;
}

HRESULT TaskScheduler::Register(const std::wstring& name, const std::wstring& xml,
                                TASK_LOGON_TYPE logon) const {
    const VARIANT none = {};
    win::UniqueCom<IRegisteredTask> task;
    return m_root.get()->RegisterTask(UniqueBstr(name).get(), UniqueBstr(xml).get(),
                                      TASK_CREATE_OR_UPDATE, none, none, logon, none, task.put());
}

HRESULT TaskScheduler::LogonOf(const std::wstring& xml, TASK_LOGON_TYPE& logon) const {
    win::UniqueCom<ITaskDefinition> definition;
    HRESULT hr = m_service.get()->NewTask(0, definition.put());
    if (SUCCEEDED(hr)) {
        hr = definition.get()->put_XmlText(UniqueBstr(xml).get());
    }
    win::UniqueCom<IPrincipal> principal;
    if (SUCCEEDED(hr)) {
        hr = definition.get()->get_Principal(principal.put());
    }
    if (FAILED(hr)) {
        return hr;
    }
    UniqueBstr group;
    if (SUCCEEDED(principal.get()->get_GroupId(group.put())) && !group.text().empty()) {
        logon = TASK_LOGON_GROUP;
    } else if (FAILED(principal.get()->get_LogonType(&logon))) {
        // A scheduler that cannot say (Wine's) is left to the XML's own principal.
        logon = TASK_LOGON_NONE;
    }
    return S_OK;
}

HRESULT TaskScheduler::Remove(const std::wstring& name) const {
    const HRESULT hr = m_root.get()->DeleteTask(UniqueBstr(name).get(), 0);
    return IsMissingTask(hr) ? S_OK : hr;
}

HRESULT TaskScheduler::Run(const std::wstring& name, DWORD session) const {
    // The flag is missing from MinGW's header; its value is the documented one.
    constexpr LONG kRunUseSessionId = 0x4;
    win::UniqueCom<IRegisteredTask> task;
    HRESULT hr = m_root.get()->GetTask(UniqueBstr(name).get(), task.put());
    if (FAILED(hr)) {
        return hr;
    }
    const VARIANT none = {};
    win::UniqueCom<IRunningTask> running;
    return task.get()->RunEx(none, kRunUseSessionId, static_cast<LONG>(session), nullptr,
                             running.put());
}

} // namespace nuvsetup
