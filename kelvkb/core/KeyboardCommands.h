// What the lighting commands do on the keyboard found: the run functions of the command
// table for info, brightness, mode, colour, key, effect, picture, welcome, off, on and
// recovery. Each returns the exit code (ExitCode.h).
#pragma once

#include "kelvkb/core/CommandRun.h"

namespace kelvkb {

int runInfo(const CommandRun& run);
int runBrightness(const CommandRun& run);
int runMode(const CommandRun& run);
int runColour(const CommandRun& run);
int runKey(const CommandRun& run);
int runEffect(const CommandRun& run);
int runPicture(const CommandRun& run);
int runWelcome(const CommandRun& run);
int runOff(const CommandRun& run);
int runOn(const CommandRun& run);
int runRecovery(const CommandRun& run);

} // namespace kelvkb
