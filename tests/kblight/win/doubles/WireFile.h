// The controller's reports as they happen, appended to a file that another process reads
// while the program over the double runs: one line per event as the transcript describes
// it, with the bytes of each output report after a colon.
#pragma once

#include "common/win/UniqueHandle.h"
#include "kblight/emulator/EmulatedController.h"

#include <cstddef>
#include <mutex>
#include <string>

namespace hiddouble {

class WireFile {
public:
    explicit WireFile(const std::wstring& path);

    // Appends the events recorded since the last call.
    void append(const kblight::EmulatedController& controller);

private:
    std::mutex m_lock;
    win::UniqueFile m_file;
    std::size_t m_written = 0;
};

} // namespace hiddouble
