#include "tests/kblight/win/doubles/WireFile.h"

#include <cstdio>

namespace hiddouble {

namespace {

std::string line(const kblight::WireEvent& event) {
    std::string text = kblight::describe(event);
    if (event.kind == kblight::WireEvent::Kind::Write) {
        text += ":";
        for (const std::uint8_t byte : event.bytes) {
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02X", byte);
            text += hex;
        }
    }
    return text + "\n";
}

} // namespace

WireFile::WireFile(const std::wstring& path)
    : m_file(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)) {}

void WireFile::append(const kblight::EmulatedController& controller) {
    const std::lock_guard<std::mutex> guard(m_lock);
    const std::vector<kblight::WireEvent> events = controller.transcript();
    for (; m_written < events.size(); ++m_written) {
        const std::string text = line(events[m_written]);
        DWORD written = 0;
        WriteFile(m_file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
}

} // namespace hiddouble
