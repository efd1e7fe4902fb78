/* Compiled as C99, C11 and C++17 by the header test: the public header alone, with every
 * record and function a client uses. */
#include "KELVKB_DLL.h"

int UseEveryRecord(LightingRequest* lighting, ZoneRequest* zones, WelcomeRequest* welcome,
                   const PictureItem* items, const ZoneColour* colours);

int UseEveryRecord(LightingRequest* lighting, ZoneRequest* zones, WelcomeRequest* welcome,
                   const PictureItem* items, const ZoneColour* colours) {
    return KELVDLL_CaptureCMDBuffer(lighting) + KELVDLL_Capture4ZONEBuffer(zones) +
           KELVDLL_iSetWelColor_14H(welcome) + KELVDLL_Set_User_Picture(0, 0, 1, 2, items) +
           KELVDLL_Set_Row_LED(1, 0x20, 0, colours, 1);
}
