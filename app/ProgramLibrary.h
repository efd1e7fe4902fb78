// Libraries NUV loads come from its own folder only. NUV runs elevated: a library of the
// same name in the current folder or on PATH must never be loaded in place of a missing
// one of ours.
#pragma once

#include "common/win/UniqueHandle.h"

#include <optional>
#include <string>

// Restricts the search for every library loaded from now on to the program's folder, the
// system folder and folders added on purpose. Called before anything else loads.
void RestrictLibrarySearch();

// The full path of a file in the program's folder; nothing when that folder could not be
// read, never the bare name (a search could find that anywhere).
std::optional<std::wstring> ProgramFile(const wchar_t* fileName);

// Loads that file of the program's folder by its full path; the libraries it needs are
// looked for beside it and in the restricted search. Null on failure (GetLastError says).
win::UniqueModule LoadProgramLibrary(const std::wstring& path);
