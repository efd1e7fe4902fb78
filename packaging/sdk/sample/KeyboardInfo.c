/* KeyboardInfo: a KELVKB_DLL client. It asks the library for the keyboard's lighting
 * controller, and when there is one prints its type, brightness, firmware version and
 * lighting mode and sets the seven zone colours to a rainbow with the brightness kept.
 *
 * Build (from the SDK folder), then run with bin\<arch>\KELVKB_DLL.dll beside the program:
 *   MinGW-w64:  i686-w64-mingw32-gcc -std=c11 -Wall -Wextra -pedantic -Iinclude
 *                   sample/KeyboardInfo.c -Llib/x86 -lKELVKB_DLL -o KeyboardInfo.exe
 *               (x86_64-w64-mingw32-gcc ... -Llib/x64 for 64 bits)
 *   MSVC:       cl /W4 /Iinclude sample\KeyboardInfo.c lib\x64\KELVKB_DLL.lib
 *               (from the x64 Native Tools prompt; lib\x86 from the x86 one)
 *
 * Exit code 0 when the controller answered, 1 when there is no keyboard or a call failed. */
#include <stdio.h>
#include <string.h>

#include "KELVKB_DLL.h"

static const unsigned char kRainbow[7][3] = {
    {255, 0, 0}, {255, 127, 0}, {255, 255, 0}, {0, 255, 0},
    {0, 0, 255}, {75, 0, 130},  {148, 0, 211},
};

int main(void) {
    /* The library already looked for the controller when it was loaded; asking again
     * gives the answer: KELVKB_CONTROLLER_FOUND or KELVKB_CONTROLLER_NOT_FOUND. */
    const int found = KELVDLL_InitialDLL();
    printf("KELVDLL_InitialDLL: %d\n", found);
    if (found != KELVKB_CONTROLLER_FOUND) {
        printf("no keyboard lighting controller\n");
        return 1;
    }
    printf("keyboard type: %d\n", KELVDLL_GetMEKBTYPE());
    printf("brightness: %d of 50\n", KELVDLL_GetBacklight());

    uint8_t first = 0, second = 0, third = 0;
    if (KELVDLL_GET_Firmware_Version(&first, &second, &third) == KELVKB_DONE) {
        printf("firmware: %u.%u.%u\n", first, second, third);
    }

    uint8_t target, mode, speed, brightness, colour, direction;
    if (KELVDLL_GET_LED_Type(&target, &mode, &speed, &brightness, &colour, &direction) !=
        KELVKB_DONE) {
        printf("the lighting mode could not be read\n");
        return 1;
    }
    printf("mode %u, speed %u, colour %u, direction %u\n", mode, speed, colour, direction);

    /* The request record: the zone colours and no mode change (mode 0). The library keeps
     * a reference to the last request captured, so it lives as long as the program. */
    static LightingRequest request;
    memset(&request, 0, sizeof request);
    for (int zone = 1; zone <= 7; ++zone) {
        request.zones[zone].enable = 1;
        request.zones[zone].first = kRainbow[zone - 1][0];
        request.zones[zone].second = kRainbow[zone - 1][1];
        request.zones[zone].third = kRainbow[zone - 1][2];
    }
    const int applied = KELVDLL_CaptureCMDBuffer(&request);
    printf("KELVDLL_CaptureCMDBuffer: %d\n", applied);
    return applied == KELVKB_DONE ? 0 : 1;
}
