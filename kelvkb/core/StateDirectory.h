// Where kelvkb records the last profile applied: the folder systemd gives its service
// (/var/lib/kelvkb), the system-wide one when run by root, else the user's state folder
// as the XDG base directories have it. A dry run (--emulate) records only in a folder
// named for it, never in any of these.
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
    // Run by systemd as a service ($INVOCATION_ID set): only then is root's given folder
    // the service's own rather than one that sudo -E passed on from a user.
    bool underSystemd = false;
    // $KELVKB_EMULATE_STATE_DIRECTORY: where --emulate records and restores, if anywhere.
    std::string emulated;
};

struct StateDirectory {
    std::optional<std::string> path;
    std::string error; // when there is none
};

StateDirectory chooseStateDirectory(const StateEnvironment& environment, bool emulate = false);

} // namespace kelvkb
