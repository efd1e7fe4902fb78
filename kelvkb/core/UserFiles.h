// The files kelvkb reads from a user (a profile, an --events recording, the record of the
// last profile applied) and the record it writes. Any of them may be named by someone
// careless or hostile: a reader opens without blocking (a FIFO, a device), takes only a
// regular file and at most kUserFileLimit bytes of it; the record is written so that a
// link or another user's folder cannot turn it into a write elsewhere, with fixed modes.
// One implementation for each system (linux/, win/).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kelvkb {

// 1 MiB: a profile or a recording is a few kilobytes.
constexpr std::size_t kUserFileLimit = 1024 * 1024;

struct UserFileText {
    std::optional<std::string> text;
    bool missing = false; // there is no such file
    // Otherwise why there is no text, to follow the file's name: "is not a regular file".
    std::string fault;
};

// The file at path; a link in its place is followed, as the user named it.
UserFileText readUserFile(const std::string& path);
// The file name in folder; a link in its place is refused.
UserFileText readRecordFile(const std::string& folder, const std::string& name);
// Replaces name in folder (made, 0755, when missing) with a file of mode 0644 holding
// text, whole or not at all. The folder must not be a link, must belong to the caller and
// be writable by nobody else. Empty when done, else what went wrong ("FOLDER: why").
std::string writeRecordFile(const std::string& folder, const std::string& name,
                            const std::string& text);

} // namespace kelvkb
