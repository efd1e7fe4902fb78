// The C interface of the stand-in's service (NUVAPI_StandIn.dll), through which the
// Microsoft-ABI NUVAPI.dll forwards each member of its class CNUVAPI. A service is an
// opaque pointer from NuvStandinCreate; every function answers 0 for a null service.
#pragma once

#include <windows.h>

extern "C" {
void* NuvStandinCreate();
void NuvStandinDestroy(void* service);
int NuvStandinSetMainHandle(void* service, HWND hwnd);
int NuvStandinInitAPI(void* service);
int NuvStandinInitAudio(void* service);
int NuvStandinInitWMI(void* service);
int NuvStandinExecMethod(void* service, unsigned long long selector, unsigned int* state);
int NuvStandinWriteMethod(void* service, unsigned long long value);
int NuvStandinStartNUVAPIEvent(void* service);
int NuvStandinStopNUVAPIEvent(void* service);
int NuvStandinGetVolume(void* service);
int NuvStandinGetBrightness(void* service);
int NuvStandinGetMute(void* service);
}
