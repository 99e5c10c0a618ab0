#pragma once

#include "game/enemies/walkers/Flamer.h"
#include "game/objects/ClassResources.h"

#include <cstdint>

// Type 25: the blue-flamed flamer of the Space world, its flame thrown from 45 pixels
// ahead, narrow and long; it harms for as long as it burns.
class CSpFlameThrower : public CFlamer
{
public:
    CSpFlameThrower();
    int32_t GetType() override;

    // "Sp_FlameThrower" (its first picture the body), its own "FlamerFire" and
    // "Fire01.WAV".
    static CClassResources& Resources();
};
