// Where kelvkb records the last profile applied: the folder systemd gives its service
// (/var/lib/kelvkb), the system-wide one when run by root, else the user's state folder
// as the XDG base directories have it.
#pragma once

#include <optional>
#include <string>

namespace kelvkb {

struct StateEnvironment {
    // A folder the system chose: $STATE_DIRECTORY of a service with StateDirectory=, or
    // the user's local application data on Windows.
    std::string given;
    bool root = false;
    std::string xdgStateHome; // $XDG_STATE_HOME
    std::string home;         // $HOME
};

struct StateDirectory {
    std::optional<std::string> path;
    std::string error; // when there is none
};

StateDirectory chooseStateDirectory(const StateEnvironment& environment);

} // namespace kelvkb
