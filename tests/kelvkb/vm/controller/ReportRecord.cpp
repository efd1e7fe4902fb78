#include "tests/kelvkb/vm/controller/ReportRecord.h"

#include <cerrno>
#include <system_error>

namespace kblight::test {

ReportRecord::ReportRecord(const std::string& path) : m_file(std::fopen(path.c_str(), "w")) {
    if (m_file == nullptr) {
        throw std::system_error(errno, std::generic_category(), path);
    }
}

ReportRecord::~ReportRecord() {
    std::fclose(m_file);
}

void ReportRecord::note(const std::string& what) {
    std::fprintf(m_file, "# %s\n", what.c_str());
    std::fflush(m_file);
}

void ReportRecord::line(char direction, const std::uint8_t* report, std::size_t length) {
    std::fputc(direction, m_file);
    for (std::size_t i = 0; i < length; ++i) {
        std::fprintf(m_file, " %02X", report[i]);
    }
    std::fputc('\n', m_file);
    std::fflush(m_file);
}

} // namespace kblight::test
