/* The mission generator library's one public header. Hosts load the library
   by file name and look its functions up by these plain names; nothing here
   needs linking against the library. Kept valid C so any host can use it. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define QUARLEN_CALL __stdcall
#else
#define QUARLEN_CALL
#endif

#if defined(QUARLEN_BUILDING)
#if defined(_WIN32)
#define QUARLEN_EXPORT __declspec(dllexport)
#else
#define QUARLEN_EXPORT __attribute__((visibility("default")))
#endif
#else
#define QUARLEN_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The build modes, the second argument of BuildMisFile. */
enum { bmAdvanced = 0, bmRandom = 1, bmCoop = 2 };

/* Crosses from the host by value. On 32-bit Windows this is exactly the
   84-byte record the editor passes; elsewhere the same fields in the same
   order with native pointers. Texts are owned by the caller. */
typedef struct TMisParams {
    const char* Allegiance[6]; /* "friendly", "enemy" or "inactive", airfield order */
    uint8_t PlayerKind;
    uint8_t IncludeAwacs;
    uint8_t Unused26;
    uint8_t FlyAsWingman;
    uint8_t SkillMax;
    uint8_t SkillMin;
    uint8_t IncludeFailures;
    uint8_t GroundEnemyShare;
    uint8_t AirEnemyShare;
    uint8_t StrikeShare;
    uint16_t ShipsMin;
    uint16_t ShipsMax;
    uint16_t GroupsMin;
    uint16_t GroupsMax;
    uint16_t FlightsMin;
    uint16_t FlightsMax;
    uint8_t Unused46[2];
    const char* HomeAirfield;
    uint8_t MixedNations;
    uint8_t PlayerSide;
    uint8_t EnemySide;
    uint8_t TimeOfDay;
    uint8_t Ignored56[3];
    uint8_t Unused59[3];
    uint8_t Ignored62;
    uint8_t Unused63;
    int32_t StartSpread;
    uint8_t Unused68[4];
    char* SpareBuffer; /* the caller's 40 bytes, never touched */
    uint8_t WingmanRepeat;
    uint8_t Multiplay;
    uint8_t FlyAsAwacs;
    uint8_t StartInAir;
    int32_t AirStartShare;
} TMisParams;

/* Shows two texts in a modal box with an OK button and returns when it is closed. */
typedef void(QUARLEN_CALL* TQuarlenInfoBox)(const char* first, const char* second);

/* Writes folder + name + ".pdl", ".udl", ".mdl", ".txt" (and ".kdl" in bmCoop).
   Seeds from the clock. Reports nothing; see QuarlenLastFailure. */
QUARLEN_EXPORT void QUARLEN_CALL BuildMisFile(TMisParams params, int32_t mode, const char* folder,
                                              const char* name);

/* The same generation with seed standing in for every clock reading. */
QUARLEN_EXPORT void QUARLEN_CALL BuildMisFileSeeded(TMisParams params, int32_t mode,
                                                    const char* folder, const char* name,
                                                    uint32_t seed);

/* Why the last call failed; empty after a success. Valid until the next call. */
QUARLEN_EXPORT const char* QUARLEN_CALL QuarlenLastFailure(void);

/* Registers the host's information box; null restores the default, which
   writes the texts to standard error. */
QUARLEN_EXPORT void QUARLEN_CALL QuarlenSetInfoBox(TQuarlenInfoBox show);

typedef void(QUARLEN_CALL* TBuildMisFile)(TMisParams, int32_t, const char*, const char*);
typedef void(QUARLEN_CALL* TBuildMisFileSeeded)(TMisParams, int32_t, const char*, const char*,
                                                uint32_t);
typedef const char*(QUARLEN_CALL* TQuarlenLastFailure)(void);
typedef void(QUARLEN_CALL* TQuarlenSetInfoBox)(TQuarlenInfoBox);

#ifdef __cplusplus
}

#if UINTPTR_MAX == 0xFFFFFFFFu
// The editor and the library must agree byte for byte on the record.
static_assert(sizeof(TMisParams) == 84);
static_assert(offsetof(TMisParams, PlayerKind) == 24);
static_assert(offsetof(TMisParams, ShipsMin) == 34);
static_assert(offsetof(TMisParams, FlightsMax) == 44);
static_assert(offsetof(TMisParams, HomeAirfield) == 48);
static_assert(offsetof(TMisParams, MixedNations) == 52);
static_assert(offsetof(TMisParams, TimeOfDay) == 55);
static_assert(offsetof(TMisParams, Ignored62) == 62);
static_assert(offsetof(TMisParams, StartSpread) == 64);
static_assert(offsetof(TMisParams, SpareBuffer) == 72);
static_assert(offsetof(TMisParams, WingmanRepeat) == 76);
static_assert(offsetof(TMisParams, FlyAsAwacs) == 78);
static_assert(offsetof(TMisParams, StartInAir) == 79);
static_assert(offsetof(TMisParams, AirStartShare) == 80);
#else
// Native pointers widen the record; the fields keep their order.
static_assert(sizeof(void*) == 8);
static_assert(sizeof(TMisParams) == 120);
static_assert(offsetof(TMisParams, PlayerKind) == 48);
static_assert(offsetof(TMisParams, ShipsMin) == 58);
static_assert(offsetof(TMisParams, FlightsMax) == 68);
static_assert(offsetof(TMisParams, HomeAirfield) == 72);
static_assert(offsetof(TMisParams, MixedNations) == 80);
static_assert(offsetof(TMisParams, TimeOfDay) == 83);
static_assert(offsetof(TMisParams, Ignored62) == 90);
static_assert(offsetof(TMisParams, StartSpread) == 92);
static_assert(offsetof(TMisParams, SpareBuffer) == 104);
static_assert(offsetof(TMisParams, WingmanRepeat) == 112);
static_assert(offsetof(TMisParams, FlyAsAwacs) == 114);
static_assert(offsetof(TMisParams, StartInAir) == 115);
static_assert(offsetof(TMisParams, AirStartShare) == 116);
#endif
#endif
