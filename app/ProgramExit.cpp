#include "app/ProgramExit.h"

namespace {

// Set and read on the GUI thread only.
nuv::ProgramExitCode g_exitCode = nuv::ProgramExitCode::Closed;

} // namespace

void SetProgramExitCode(nuv::ProgramExitCode code) {
    g_exitCode = code;
}

int ProgramExitCodeValue() {
    return static_cast<int>(g_exitCode);
}
