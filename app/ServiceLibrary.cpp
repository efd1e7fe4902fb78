#include "app/ServiceLibrary.h"

#include "app/ProgramLibrary.h"
#include "app/ServiceFaultReport.h"
#include "app/core/LibraryImage.h"
#include "common/win/ModuleExports.h"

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

// The first bytes of the file; nothing when it cannot be opened.
std::optional<std::vector<unsigned char>> ReadHead(const std::wstring& path) {
    const win::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return std::nullopt;
    }
    std::vector<unsigned char> head(nuv::kLibraryImageHeadBytes);
    DWORD read = 0;
    if (!ReadFile(file.get(), head.data(), static_cast<DWORD>(head.size()), &read, nullptr)) {
        read = 0;
    }
    head.resize(read);
    return head;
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
    if (const auto head = ReadHead(m_path)) {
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
        LibraryFault fault = FaultOf(LibraryFaultKind::LoadRefused);
        fault.error = GetLastError();
        fault.errorText = SystemErrorText(fault.error);
        return fault;
    }
    return std::nullopt;
}

std::optional<LibraryFault> ServiceLibrary::Bind() {
    const nuv::ServiceExportChoice choice =
        nuv::ChooseServiceExports(win::ExportedNames(m_module.get()), kProgramAbi);
    if (choice.problem != nuv::ExportProblem::None) {
        return nuv::FaultOfChoice(choice, kProgramAbi);
    }
    for (std::size_t i = 0; i < nuv::kServiceMemberCount; ++i) {
        const nuv::BoundMember& chosen = choice.members[i];
        BoundAddress& bound = m_members[i];
        bound.address = GetProcAddress(m_module.get(), chosen.exportName.c_str());
        bound.convention = chosen.convention;
        bound.result = chosen.result;
        if (!bound.address) {
            LibraryFault fault = FaultOf(LibraryFaultKind::MissingMember);
            fault.member = static_cast<nuv::ServiceMember>(i);
            return fault;
        }
    }
    return std::nullopt;
}
