// Finding the Windows family the program runs on.
#pragma once

#include "app/core/OsFamily.h"

// The family from the reported version and the registry's product name.
nuv::OsFamily DetectOsFamily();
