// The record of a device on the kernel's side, one line per report as it crossed /dev/uhid
// ("> " taken by the device, "< " answered by it, then its bytes in hex, as kelvkb's
// --emulate transcript writes them) and "# " lines for what else happened (opens, closes,
// refusals, the removal). Each line is flushed at once: a test follows it while it runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace kblight::test {

class ReportRecord {
public:
    // Throws std::system_error when the file cannot be made.
    explicit ReportRecord(const std::string& path);
    ~ReportRecord();
    ReportRecord(const ReportRecord&) = delete;
    ReportRecord& operator=(const ReportRecord&) = delete;

    void taken(const std::uint8_t* report, std::size_t length) { line('>', report, length); }
    void answered(const std::uint8_t* report, std::size_t length) { line('<', report, length); }
    void note(const std::string& what);

private:
    void line(char direction, const std::uint8_t* report, std::size_t length);

    std::FILE* m_file;
};

} // namespace kblight::test
