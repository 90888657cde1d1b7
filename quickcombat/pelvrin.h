/* The Quick Combat library's one public header. Hosts load the library by
   file name and look its functions up by these plain names; nothing here
   needs linking against the library. Kept valid C so any host can use it. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define PELVRIN_CALL __stdcall
#else
#define PELVRIN_CALL
#endif

#if defined(PELVRIN_BUILDING)
#if defined(_WIN32)
#define PELVRIN_EXPORT __declspec(dllexport)
#else
#define PELVRIN_EXPORT __attribute__((visibility("default")))
#endif
#else
#define PELVRIN_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The Combat Wizard's 20-byte record, passed by value as five words. It holds
   no pointers, so the layout is the same on every platform. */
typedef struct TQuickParams {
    int32_t Count;       /* A2AComplexity div 2 + 1: how many bandits, 2..50 */
    uint8_t RandomCount; /* 1: draw the count instead */
    uint8_t Unused5;
    uint16_t Difficulty; /* A2ADifficulty, 30..99: the bandits' aircraft */
    uint8_t RandomSkill; /* 1: draw the difficulty instead */
    uint8_t GunsOnly;    /* the three weapons choices, one of them set */
    uint8_t Missiles;
    uint8_t RandomLoadout;
    int32_t Proximity;       /* 1 (near) .. 9 (far): how far away the bandits start */
    uint8_t RandomProximity; /* 1: draw the proximity instead */
    uint8_t Ufo;             /* 1: a single intruder, very fast and very high */
    uint8_t Unused18[2];
} TQuickParams;

/* Writes folder + name + ".pdl", ".udl", ".mdl", ".txt": an air-to-air
   engagement around the player's flight. Seeds from the clock. Reports
   nothing; see PelvrinLastFailure. */
PELVRIN_EXPORT void PELVRIN_CALL GoPelvrin(TQuickParams params, const char* folder,
                                           const char* name);

/* The same with seed standing in for the clock: one seed, one mission. */
PELVRIN_EXPORT void PELVRIN_CALL GoPelvrinSeeded(TQuickParams params, const char* folder,
                                                 const char* name, uint32_t seed);

/* Why the last call failed; empty after a success. Valid until the next call. */
PELVRIN_EXPORT const char* PELVRIN_CALL PelvrinLastFailure(void);

typedef void(PELVRIN_CALL* TGoPelvrin)(TQuickParams, const char*, const char*);
typedef void(PELVRIN_CALL* TGoPelvrinSeeded)(TQuickParams, const char*, const char*, uint32_t);
typedef const char*(PELVRIN_CALL* TPelvrinLastFailure)(void);

#ifdef __cplusplus
}

static_assert(sizeof(TQuickParams) == 20);
static_assert(offsetof(TQuickParams, RandomCount) == 4);
static_assert(offsetof(TQuickParams, Difficulty) == 6);
static_assert(offsetof(TQuickParams, RandomSkill) == 8);
static_assert(offsetof(TQuickParams, GunsOnly) == 9);
static_assert(offsetof(TQuickParams, Missiles) == 10);
static_assert(offsetof(TQuickParams, RandomLoadout) == 11);
static_assert(offsetof(TQuickParams, Proximity) == 12);
static_assert(offsetof(TQuickParams, RandomProximity) == 16);
static_assert(offsetof(TQuickParams, Ufo) == 17);
#endif
