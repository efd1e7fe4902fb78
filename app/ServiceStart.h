// The start of the maker's service library: it is given the window it notifies and
// initialised, then the two status words that start-up shows are read
// (app/core/StartupIndicators.h).
#pragma once

#include <windows.h>

#include <optional>

class CNUVAPI;

struct StartupWords {
    unsigned int state = 0;
    unsigned int status = 0;
};

// Nothing when the first query fails: the service is unsupported.
std::optional<StartupWords> StartService(CNUVAPI& service, HWND window);
