#include "app/ServiceLibrary.h"

#include "app/ProgramLibrary.h"
#include "app/ServiceFaultReport.h"
#include "app/core/LibraryImage.h"
#include "common/win/ModuleExports.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using nuv::LibraryFault;
using nuv::LibraryFaultKind;

constexpr wchar_t kServiceLibrary[] = L"NUVAPI.dll";

LibraryFault FaultOf(LibraryFaultKind kind) {
    LibraryFault fault;
    fault.kind = kind;
    fault.program = kProgramAbi;
    return fault;
}

// The first bytes of the file (at most that many); nothing when it cannot be opened.
std::optional<std::vector<unsigned char>> ReadHead(const std::wstring& path, std::size_t bytes) {
    const win::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return std::nullopt;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) {
        return std::nullopt;
    }
    std::vector<unsigned char> head(
        std::min(bytes, static_cast<std::size_t>(std::max<LONGLONG>(size.QuadPart, 0))));
    DWORD read = 0;
    if (!ReadFile(file.get(), head.data(), static_cast<DWORD>(head.size()), &read, nullptr)) {
        read = 0;
    }
    head.resize(read);
    return head;
}

// The largest file read whole for its import table.
constexpr std::size_t kLargestLibraryRead = 64 * 1024 * 1024;

bool IsApiSetName(const std::string& name) {
    return _strnicmp(name.c_str(), "api-", 4) == 0 || _strnicmp(name.c_str(), "ext-", 4) == 0;
}

// True when the address lies in an executable section of the image it belongs to (the
// library's own, or the one a forwarder led to), as that image's headers say.
bool IsCode(FARPROC address) {
    MEMORY_BASIC_INFORMATION region{};
    const void* at = reinterpret_cast<const void*>(address);
    if (VirtualQuery(at, &region, sizeof region) != sizeof region || region.Type != MEM_IMAGE) {
        return false;
    }
    const auto* base = static_cast<const unsigned char*>(region.AllocationBase);
    // The headers occupy the image's first page.
    const std::vector<unsigned char> headers(base, base + nuv::kLibraryImageHeadBytes);
    return nuv::IsInExecutableSection(
        headers, static_cast<std::uint32_t>(static_cast<const unsigned char*>(at) - base));
}

} // namespace

ServiceLibrary::ServiceLibrary() {
    const std::optional<std::wstring> path = ProgramFile(kServiceLibrary);
    if (!path) {
        m_path = kServiceLibrary;
        m_fault = FaultOf(LibraryFaultKind::NoProgramFolder);
        return;
    }
    m_path = *path;
    m_fault = Load();
    if (!m_fault) {
        m_fault = Bind();
    }
    if (m_fault) {
        m_module.reset();
    }
}

std::optional<LibraryFault> ServiceLibrary::Load() {
    const DWORD attributes = GetFileAttributesW(m_path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // A file that is there but cannot be read (access denied) is left to the loader,
        // whose error then names the reason.
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return FaultOf(LibraryFaultKind::NotFound);
        }
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        return FaultOf(LibraryFaultKind::NotFound);
    }
    // What the file is decides the reason where the loader gives one code for several.
    if (const auto head = ReadHead(m_path, nuv::kLibraryImageHeadBytes)) {
        const nuv::LibraryImage image = nuv::ClassifyLibraryImage(*head);
        if (image == nuv::LibraryImage::NotWindowsLibrary) {
            return FaultOf(LibraryFaultKind::NotWindowsLibrary);
        }
        if (image == nuv::LibraryImage::OtherProcessor) {
            return FaultOf(LibraryFaultKind::OtherProcessor);
        }
        if ((image == nuv::LibraryImage::X64) != (kProgramAbi == nuv::ServiceAbi::X64)) {
            return FaultOf(LibraryFaultKind::OtherBitness);
        }
    }
    m_module = LoadProgramLibrary(m_path);
    if (!m_module) {
        const DWORD error = GetLastError();
        LibraryFault fault = MissingImport(error).value_or(FaultOf(LibraryFaultKind::LoadRefused));
        fault.error = error;
        fault.errorText = SystemErrorText(error);
        return fault;
    }
    return std::nullopt;
}

std::optional<LibraryFault> ServiceLibrary::MissingImport(DWORD error) const {
    if (error != ERROR_MOD_NOT_FOUND && error != ERROR_PROC_NOT_FOUND) {
        return std::nullopt;
    }
    const auto file = ReadHead(m_path, kLargestLibraryRead);
    if (!file) {
        return std::nullopt;
    }
    const std::wstring folder = m_path.substr(0, m_path.find_last_of(L"\\/") + 1);
    for (const nuv::ImportedLibrary& library : nuv::ReadImports(*file)) {
        const std::wstring name(library.name.begin(), library.name.end());
        // Names of the system's API sets are resolved by Windows, not found as files.
        if (IsApiSetName(library.name)) {
            continue;
        }
        HMODULE loaded = GetModuleHandleW(name.c_str());
        if (!loaded) {
            if (GetFileAttributesW((folder + name).c_str()) != INVALID_FILE_ATTRIBUTES) {
                continue;
            }
            // Where the loader would look: the restricted search, mapped as data only so
            // that nothing of it runs.
            const win::UniqueModule found(
                LoadLibraryExW(name.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
            if (!found) {
                LibraryFault fault = FaultOf(LibraryFaultKind::MissingDependency);
                fault.dependency = library.name;
                return fault;
            }
            continue;
        }
        for (const std::string& function : library.functions) {
            const bool byOrdinal = !function.empty() && function.front() == '#';
            const char* lookup =
                byOrdinal ? MAKEINTRESOURCEA(std::stoi(function.substr(1))) : function.c_str();
            if (!GetProcAddress(loaded, lookup)) {
                LibraryFault fault = FaultOf(LibraryFaultKind::MissingImportedFunction);
                fault.dependency = library.name;
                fault.function = function;
                return fault;
            }
        }
    }
    return std::nullopt;
}

std::optional<LibraryFault> ServiceLibrary::Bind() {
    const std::vector<std::string> exports = win::ExportedNames(m_module.get());
    const nuv::ServiceExportChoice choice = nuv::ChooseServiceExports(exports, kProgramAbi);
    if (choice.problem != nuv::ExportProblem::None) {
        return nuv::FaultOfChoice(choice, kProgramAbi);
    }
    if (auto mark = nuv::VirtualBaseMark(exports)) {
        LibraryFault fault = FaultOf(LibraryFaultKind::VirtualBase);
        fault.candidates = {std::move(*mark)};
        return fault;
    }
    for (std::size_t i = 0; i < nuv::kServiceMemberCount; ++i) {
        const nuv::BoundMember& chosen = choice.members[i];
        BoundAddress& bound = m_members[i];
        bound.address = GetProcAddress(m_module.get(), chosen.exportName.c_str());
        bound.convention = chosen.convention;
        bound.result = chosen.result;
        const auto member = static_cast<nuv::ServiceMember>(i);
        if (!bound.address) {
            const DWORD error = GetLastError();
            const auto target = win::ExportForwarder(m_module.get(), chosen.exportName);
            LibraryFault fault = FaultOf(target ? LibraryFaultKind::BrokenForwarder
                                                : LibraryFaultKind::MissingMember);
            fault.member = member;
            if (target) {
                fault.dependency = *target;
                fault.error = error;
                fault.errorText = SystemErrorText(error);
            }
            return fault;
        }
        if (!IsCode(bound.address)) {
            LibraryFault fault = FaultOf(LibraryFaultKind::MemberNotCode);
            fault.member = member;
            fault.candidates = {chosen.exportName};
            return fault;
        }
    }
    return std::nullopt;
}
