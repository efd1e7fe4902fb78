// The code the program ends with (app/core/ProgramExitCode.h) when it ends normally,
// through the application's exit: set where the reason is found.
#pragma once

#include "app/core/ProgramExitCode.h"

void SetProgramExitCode(nuv::ProgramExitCode code);
int ProgramExitCodeValue();
