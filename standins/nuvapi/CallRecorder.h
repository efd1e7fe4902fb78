// Appends one line per call to the file named by the configuration value "RecordFile".
// The file is opened, written and closed for each line, so a reader sees every line at
// once, also while the program still runs.
#pragma once

#include <string_view>

namespace nuvapi {

void RecordCall(std::string_view line);

} // namespace nuvapi
