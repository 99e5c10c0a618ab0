#pragma once

#include "game/enemies/walkers/Flamer.h"
#include "game/objects/ClassResources.h"

#include <cstdint>

// Type 39: the caves' flamer, a rusted nozzle in the rock whose red flame runs at double
// speed while it burns.
class CUnFlameThrower : public CFlamer, public CClassResourceLoaders<CUnFlameThrower>
{
public:
    CUnFlameThrower();
    int32_t GetType() override;

    // "Un_FlameThrower" (its first picture is the body), "FlamerFire" and "Fire01.WAV".
    static CClassResources& Resources();
};
