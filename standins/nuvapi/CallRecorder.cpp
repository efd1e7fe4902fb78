#include "standins/nuvapi/CallRecorder.h"

#include "common/win/UniqueHandle.h"
#include "standins/nuvapi/StandinConfig.h"

#include <string>

namespace nuvapi {

void RecordCall(std::string_view line) {
    std::wstring path = ReadConfigText(L"RecordFile");
    if (path.empty()) {
        return;
    }
    win::UniqueFile file(CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return;
    }
    std::string text(line);
    text += '\n';
    DWORD written = 0;
    WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

} // namespace nuvapi
