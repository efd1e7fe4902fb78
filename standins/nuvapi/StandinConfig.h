// The stand-in's state as a test or the demo configures it, under
// HKEY_CURRENT_USER\Software\VORN\NUVAPI-StandIn. Every read opens the key afresh, so
// values changed while the program runs take effect at the next call.
#pragma once

#include <string>

namespace nuvapi {

constexpr wchar_t kConfigKey[] = L"Software\\VORN\\NUVAPI-StandIn";

// A REG_DWORD value as a signed 32-bit number, or the fallback when it is missing or not a
// 4-byte REG_DWORD.
int ReadConfigNumber(const wchar_t* name, int fallback);

// A REG_SZ value, empty when missing.
std::wstring ReadConfigText(const wchar_t* name);

} // namespace nuvapi
