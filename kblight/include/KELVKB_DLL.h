/* KELVKB_DLL: the keyboard lighting library.
 *
 * Flat C functions; every result is a plain int: 240 done, -1 no controller was found at
 * initialisation (or, for the backlight functions, the status could not be read), other
 * codes per function, each named by a KELVKB_ constant below. Numeric arguments are 32-bit values
 * of which the low 8 bits are used; output arguments point to single bytes unless told otherwise.
 *
 * Diagnostics on Windows: every function leaves the calling thread's last-error value set
 * as it returns. When a system call of the device exchange failed during the call (an
 * open, a HID report, a read or write, the interface enumeration), GetLastError() right
 * after the call gives that call's Windows error (ERROR_SHARING_VIOLATION when another
 * program holds the keyboard, ERROR_TIMEOUT when it did not answer a picture read or take
 * an output report within a second, ...);
 * otherwise it gives ERROR_SUCCESS, also after failures that are no system error (an
 * argument out of range, a reply that did not match). The result codes stay as listed.
 * Each failing system call is also named on the debugger output, for example
 * "KELVKB_DLL: HidD_SetFeature failed, error 31".
 *
 * The functions use the __stdcall convention of the Windows API (on x64 the one calling
 * convention there is); a client that binds them at run time declares its function
 * pointers with KELVKB_CALL. */
#ifndef KELVKB_DLL_H
#define KELVKB_DLL_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define KELVKB_CALL __stdcall
#else
#define KELVKB_CALL
#endif

/* Result codes. Plain macros, so that they are constants of every C and C++ language mode
 * and of the preprocessor; a value may carry several names, one for each function that
 * gives it its own meaning. */
#define KELVKB_DONE 240
#define KELVKB_NOT_READY (-1) /* no controller at initialisation; backlight: no status */

/* KELVDLL_InitialDLL */
#define KELVKB_CONTROLLER_FOUND 1
#define KELVKB_CONTROLLER_NOT_FOUND (-2)

/* The command could not be sent, a query failed, or an output argument is missing. */
#define KELVKB_SEND_FAILED 2

/* KELVDLL_SET_LED_Type's arguments out of range, in argument order; KELVDLL_Set_Row_LED
 * gives the speed's and the direction's (its variant) too. */
#define KELVKB_TARGET_OUT_OF_RANGE 10
#define KELVKB_MODE_OUT_OF_RANGE 11
#define KELVKB_SPEED_OUT_OF_RANGE 12
#define KELVKB_BRIGHTNESS_OUT_OF_RANGE 13
#define KELVKB_COLOUR_OUT_OF_RANGE 14
#define KELVKB_DIRECTION_OUT_OF_RANGE 15

/* No request: KELVDLL_CaptureCMDBuffer and KELVDLL_Capture4ZONEBuffer give 9; the
 * switches (to switch on) and KELVDLL_iSetWelColor_14H give -1. */
#define KELVKB_REQUEST_MISSING 9
#define KELVKB_SWITCH_REQUEST_MISSING (-1)

/* User pictures. */
#define KELVKB_PICTURE_NOT_WRITTEN 3  /* Set_User_Picture */
#define KELVKB_PICTURE_REPLY_UNREAD 3 /* Get_User_Picture */
#define KELVKB_PICTURE_REPLY_MISMATCH 4
#define KELVKB_PICTURE_NOT_READ 5
#define KELVKB_PICTURE_ARGUMENT_INVALID 20 /* target, slot, item list or out */
#define KELVKB_PICTURE_FLAG_OUT_OF_RANGE 21

/* Zone colours. */
#define KELVKB_ZONE_OUT_OF_RANGE 30
#define KELVKB_OUTPUT_MISSING 32
#define KELVKB_COLOUR_SEND_FAILED (-4)
#define KELVKB_COLOUR_REPLY_UNREAD (-5)
#define KELVKB_COLOUR_REPLY_MISMATCH (-6)

/* KELVDLL_Set_key_Color, KELVDLL_Welcome_LED_setup. */
#define KELVKB_ARGUMENT_OUT_OF_RANGE (-3)
#define KELVKB_COMMAND_NOT_SENT (-4)

#ifdef __cplusplus
extern "C" {
#endif

/* One colour record: an enable flag (0 = off) and three components, passed to the
 * keyboard in this order. */
typedef struct ZoneColour {
    uint8_t enable;
    uint8_t first;
    uint8_t second;
    uint8_t third;
} ZoneColour;

/* The welcome colours: zones[j - 1] is welcome zone 8 + j, for j = 1 to 7. */
typedef struct WelcomeRequest {
    uint8_t unused[4];
    ZoneColour zones[7];
} WelcomeRequest;

/* One LED of a user picture: its LED index (1 to 128; 0 = ignore the item) and colour. */
typedef struct PictureItem {
    uint8_t led;
    uint8_t first;
    uint8_t second;
    uint8_t third;
} PictureItem;

/* A whole lighting setting for KELVDLL_CaptureCMDBuffer and KELVDLL_SwitchLight (600
 * bytes). The library keeps a reference to the request last captured and writes limited
 * values back into it: keep it alive while the lighting may be switched off through it. */
typedef struct LightingRequest {
    uint8_t target;     /* 0 the current lighting, non-zero the welcome lighting */
    uint8_t mode;       /* 0 none; 1-31 a hardware mode; 0x25 the user picture in items;
                           0x20 and above otherwise a software effect */
    uint8_t brightness; /* 0-50 */
    uint8_t speed;      /* 0-11 */
    uint8_t direction;  /* hardware modes: direction 0-4; software effects: variant 0-4 */
    uint8_t unused1[11];
    uint32_t ownColours;  /* hardware modes: non-zero selects colour 1, zero colour 8 */
    ZoneColour zones[16]; /* zone z at zones[z], 1-7 current, 9-15 welcome; zones 1-7 are
                             also the software effects' colours 0 to 6 */
    uint8_t itemCount;    /* items used, at most 127 (a larger count is limited to 127) */
    PictureItem items[127];
    uint8_t unused2[3];
    uint32_t flag; /* low byte: byte 7 of the mode command, and the picture flag */
} LightingRequest;

/* A zone setting for KELVDLL_Capture4ZONEBuffer and KELVDLL_SwitchLight_4Z (80 bytes);
 * limited values are written back into it. */
typedef struct ZoneRequest {
    uint8_t target; /* 0 the current zones 1-7, non-zero the welcome zones 9-15 */
    uint8_t unused1[3];
    uint8_t mode; /* 0: no mode command */
    uint8_t speed;
    uint8_t brightness;
    uint8_t colour; /* colour selector, sent as it is */
    uint8_t direction;
    uint8_t unused2[3];
    uint32_t flag;        /* low byte: byte 7 of the mode command */
    ZoneColour zones[16]; /* zone z at zones[z] */
} ZoneRequest;

/* Lifecycle. The library already initialises itself when it is loaded. */
int KELVKB_CALL KELVDLL_InitialDLL(void);  /* 1 controller found, -2 not found */
int KELVKB_CALL KELVDLL_DestroyDLL(void);  /* stops a running effect; returns 240 */
int KELVKB_CALL KELVDLL_GetMEKBTYPE(void); /* 0 none, 1 or 2: the keyboard type */

/* Brightness, 0 to 50 on the keyboard's scale; -1 when the status cannot be read. */
int KELVKB_CALL KELVDLL_GetBacklight(void);
int KELVKB_CALL KELVDLL_SetBacklight(uint32_t level);

/* 240, -1, or 2 when the query failed or an output is missing. */
int KELVKB_CALL KELVDLL_GET_Firmware_Version(uint8_t* first, uint8_t* second, uint8_t* third);

/* Lighting mode of a target. Results 240, -1, 2 (send failed) or 10 to 15: target (1-3),
 * mode (1-52), speed (0-11), brightness (0-50), colour (1-8), direction (0-4) out of range. */
int KELVKB_CALL KELVDLL_SET_LED_Type(uint32_t target, uint32_t mode, uint32_t speed,
                                     uint32_t brightness, uint32_t colour, uint32_t direction,
                                     uint32_t flag);
/* The current mode: 240, -1, or 2 when the query failed or an output is missing. */
int KELVKB_CALL KELVDLL_GET_LED_Type(uint8_t* target, uint8_t* mode, uint8_t* speed,
                                     uint8_t* brightness, uint8_t* colour, uint8_t* direction);

/* Zone colours (zones 1-7 current, 9-15 welcome). Set: 240, -1, 2, 30 (zone above 15).
 * Get (zones 0-6): 240, -1, 30, 32 (missing output), -4 send failed, -5 reply not read,
 * -6 reply for another command or zone. */
int KELVKB_CALL KELVDLL_Set_Color(uint32_t zone, uint32_t first, uint32_t second, uint32_t third,
                                  uint32_t flag);
int KELVKB_CALL KELVDLL_Get_Color(uint32_t zone, uint8_t* first, uint8_t* second, uint8_t* third);

/* One LED (0-126) on (0xFF) or off (0x00): 240, -1, -3 out of range, -4 send failed. */
int KELVKB_CALL KELVDLL_Set_key_Color(uint32_t led, uint32_t state);
/* Welcome setup (enable 0-1): 240, -1, -3 out of range, -4 send failed. */
int KELVKB_CALL KELVDLL_Welcome_LED_setup(uint32_t enable, uint32_t value);
/* 240, -1, 2 send failed. Stops a running effect. */
int KELVKB_CALL KELVDLL_Recovery_Data(void);

/* User pictures. Set: count items (low 8 bits) for target 0-4 and slot 0-4, flag 0-1;
 * items with an LED index above 128 are ignored. Results 240, -1, 2 command not sent,
 * 3 picture not written, 20 target, slot or item list invalid, 21 flag out of range.
 * Stops a running effect.
 * Get: fills exactly 192 bytes of out. Results 240, -1, 2 command not sent, 3 reply not
 * read, 4 reply not for this picture, 5 picture not read, 20 slot or out invalid. */
int KELVKB_CALL KELVDLL_Set_User_Picture(uint32_t slot, uint32_t flag, uint32_t count,
                                         uint32_t target, const PictureItem* items);
int KELVKB_CALL KELVDLL_Get_User_Picture(uint32_t slot, uint8_t* out);

/* Welcome colours; nothing is sent when the colours equal the last ones applied. On a
 * type-2 keyboard the second and third components of enabled zones are limited to 198 in
 * the caller's record. 240, or -1 when request is missing. */
int KELVKB_CALL KELVDLL_iSetWelColor_14H(WelcomeRequest* request);

/* Whole requests. Captures stop a running effect first; results 240, -1, or 9 when the
 * request is missing. Out-of-range fields of hardware modes are limited in the record.
 * The hardware modes 4, 6, 14 and 17 with a direction other than 0 also install the
 * reactive key hook on the calling thread, which must then pump messages. */
int KELVKB_CALL KELVDLL_CaptureCMDBuffer(LightingRequest* request);
int KELVKB_CALL KELVDLL_Capture4ZONEBuffer(ZoneRequest* request);
/* on non-zero: apply the request (240, or -1 when it is missing). on 0: switch the
 * lighting off with the flag of the request last captured (SwitchLight) or of this request
 * (SwitchLight_4Z), 0 when there is none; 240. */
int KELVKB_CALL KELVDLL_SwitchLight(uint32_t on, LightingRequest* request);
int KELVKB_CALL KELVDLL_SwitchLight_4Z(uint32_t on, ZoneRequest* request);

/* Software effects 0x20 to 0x27 streamed by the library: run 1 starts mode (after stopping
 * any running effect), run 0 stops it. colours: seven records (colour 0 to 6) or NULL to
 * keep the last ones; without any the effect paints black. Results 240, -1, 12 speed above
 * 11, 15 variant above 4. */
int KELVKB_CALL KELVDLL_Set_Row_LED(uint32_t run, uint32_t mode, uint32_t speed,
                                    const ZoneColour* colours, uint32_t variant);

#ifdef __cplusplus
}
#endif

/* The records' layout is checked at compile time: with the language's static assertion
 * in C++ and C11, and in C99, which has none, by an array type whose size is negative
 * when the condition fails. */
#if defined(__cplusplus)
#define KELVKB_STATIC_ASSERT(condition, message) static_assert(condition, message)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define KELVKB_STATIC_ASSERT(condition, message) _Static_assert(condition, message)
#else
#define KELVKB_CHECK_NAME(line) KELVKB_CHECK_NAME_AT(line)
#define KELVKB_CHECK_NAME_AT(line) kelvkb_layout_check_##line
#define KELVKB_STATIC_ASSERT(condition, message)                                                   \
    typedef char KELVKB_CHECK_NAME(__LINE__)[(condition) ? 1 : -1]
#endif

KELVKB_STATIC_ASSERT(sizeof(ZoneColour) == 4, "ZoneColour is 4 bytes");
KELVKB_STATIC_ASSERT(offsetof(ZoneColour, enable) == 0, "ZoneColour.enable at 0");
KELVKB_STATIC_ASSERT(offsetof(ZoneColour, first) == 1, "ZoneColour.first at 1");
KELVKB_STATIC_ASSERT(offsetof(ZoneColour, second) == 2, "ZoneColour.second at 2");
KELVKB_STATIC_ASSERT(offsetof(ZoneColour, third) == 3, "ZoneColour.third at 3");
KELVKB_STATIC_ASSERT(sizeof(WelcomeRequest) == 32, "WelcomeRequest is 32 bytes");
KELVKB_STATIC_ASSERT(offsetof(WelcomeRequest, zones) == 4, "welcome zone 9 at 4");
KELVKB_STATIC_ASSERT(sizeof(PictureItem) == 4, "PictureItem is 4 bytes");
KELVKB_STATIC_ASSERT(offsetof(PictureItem, led) == 0, "PictureItem.led at 0");
KELVKB_STATIC_ASSERT(offsetof(PictureItem, first) == 1, "PictureItem.first at 1");
KELVKB_STATIC_ASSERT(offsetof(PictureItem, second) == 2, "PictureItem.second at 2");
KELVKB_STATIC_ASSERT(offsetof(PictureItem, third) == 3, "PictureItem.third at 3");
KELVKB_STATIC_ASSERT(sizeof(LightingRequest) == 600, "LightingRequest is 600 bytes");
KELVKB_STATIC_ASSERT(offsetof(LightingRequest, target) == 0, "LightingRequest.target at 0");
KELVKB_STATIC_ASSERT(offsetof(LightingRequest, mode) == 1, "LightingRequest.mode at 1");
KELVKB_STATIC_ASSERT(offsetof(LightingRequest, brightness) == 2, "LightingRequest.brightness at 2");
KELVKB_STATIC_ASSERT(offsetof(LightingRequest, speed) == 3, "LightingRequest.speed at 3");
KELVKB_STATIC_ASSERT(offsetof(LightingRequest, direction) == 4, "LightingRequest.direction at 4");
KELVKB_STATIC_ASSERT(offsetof(LightingRequest, ownColours) == 16,
                     "LightingRequest.ownColours at 16");
KELVKB_STATIC_ASSERT(offsetof(LightingRequest, zones) == 20, "LightingRequest zone 0 at 20");
KELVKB_STATIC_ASSERT(offsetof(LightingRequest, zones[8]) == 52, "LightingRequest zone 8 at 52");
KELVKB_STATIC_ASSERT(offsetof(LightingRequest, zones[15]) == 80, "LightingRequest zone 15 at 80");
KELVKB_STATIC_ASSERT(offsetof(LightingRequest, itemCount) == 84, "LightingRequest.itemCount at 84");
KELVKB_STATIC_ASSERT(offsetof(LightingRequest, items) == 85, "LightingRequest.items at 85");
KELVKB_STATIC_ASSERT(offsetof(LightingRequest, items[126]) == 589, "last picture item at 589");
KELVKB_STATIC_ASSERT(offsetof(LightingRequest, flag) == 596, "LightingRequest.flag at 596");
KELVKB_STATIC_ASSERT(sizeof(ZoneRequest) == 80, "ZoneRequest is 80 bytes");
KELVKB_STATIC_ASSERT(offsetof(ZoneRequest, target) == 0, "ZoneRequest.target at 0");
KELVKB_STATIC_ASSERT(offsetof(ZoneRequest, mode) == 4, "ZoneRequest.mode at 4");
KELVKB_STATIC_ASSERT(offsetof(ZoneRequest, speed) == 5, "ZoneRequest.speed at 5");
KELVKB_STATIC_ASSERT(offsetof(ZoneRequest, brightness) == 6, "ZoneRequest.brightness at 6");
KELVKB_STATIC_ASSERT(offsetof(ZoneRequest, colour) == 7, "ZoneRequest.colour at 7");
KELVKB_STATIC_ASSERT(offsetof(ZoneRequest, direction) == 8, "ZoneRequest.direction at 8");
KELVKB_STATIC_ASSERT(offsetof(ZoneRequest, flag) == 12, "ZoneRequest.flag at 12");
KELVKB_STATIC_ASSERT(offsetof(ZoneRequest, zones) == 16, "ZoneRequest zone 0 at 16");
KELVKB_STATIC_ASSERT(offsetof(ZoneRequest, zones[15]) == 76, "ZoneRequest zone 15 at 76");

#endif
