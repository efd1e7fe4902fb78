// The maker's service library NUVAPI.dll, loaded from the program's folder by its full
// path and bound member by member (app/core/ServiceExports.h). When it cannot be used,
// the reason is kept for the message and nothing in it has been called: a library found
// not to be a loadable one for this program is not even loaded. A member is bound only
// when its address lies in code; a class with a virtual base is refused.
#pragma once

#include "app/core/ServiceExports.h"
#include "app/core/ServiceLibraryFault.h"
#include "common/win/UniqueHandle.h"

#include <array>
#include <optional>
#include <string>

struct BoundAddress {
    FARPROC address = nullptr;
    nuv::MemberConvention convention = nuv::MemberConvention::ThisCall;
    nuv::ResultReading result = nuv::ResultReading::None;
};

#if defined(_WIN64)
constexpr nuv::ServiceAbi kProgramAbi = nuv::ServiceAbi::X64;
#else
constexpr nuv::ServiceAbi kProgramAbi = nuv::ServiceAbi::X86;
#endif

class ServiceLibrary {
public:
    ServiceLibrary();

    const std::wstring& Path() const { return m_path; }
    // Null when it is not loaded (Fault() says why).
    HMODULE Module() const { return m_module.get(); }
    // Nothing when every member is bound.
    const std::optional<nuv::LibraryFault>& Fault() const { return m_fault; }
    const BoundAddress& Member(nuv::ServiceMember member) const {
        return m_members[static_cast<std::size_t>(member)];
    }

private:
    std::optional<nuv::LibraryFault> Load();
    // Why the loader refused it with that error, read from its import table; nothing
    // when the table names no missing library or function.
    std::optional<nuv::LibraryFault> MissingImport(DWORD error) const;
    std::optional<nuv::LibraryFault> Bind();

    std::wstring m_path;
    win::UniqueModule m_module;
    std::array<BoundAddress, nuv::kServiceMemberCount> m_members{};
    std::optional<nuv::LibraryFault> m_fault;
};
