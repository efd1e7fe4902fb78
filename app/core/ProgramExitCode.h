// NUV's exit codes, so that a script or the installer can tell why it ended.
#pragma once

namespace nuv {

enum class ProgramExitCode : int {
    // Closed normally, or a second instance that ended at once.
    Closed = 0,
    // The service answered "     No Support!     ".
    NoSupport = 1,
    // NUV cannot use its NUVAPI.dll and called nothing in it (the message names the reason).
    UnusableLibrary = 2,
    // A call into NUVAPI.dll faulted; NUV ended without returning into it.
    LibraryFault = 3,
};

} // namespace nuv
