#pragma once

#include "game/enemies/walkers/RotatingFlyer.h"
#include "game/objects/ClassResources.h"

#include <cstdint>

// Type 41: the caves' fast laser fighter, drawn from a sheet of 72 headings with two
// yellow engine flames.
class CUnFighter : public CRotatingFlyer, public CClassResourceLoaders<CUnFighter>
{
public:
    CUnFighter();
    int32_t GetType() override;

    // "Un_Fighter", read at the graphics detail's frame sharing.
    static CClassResources& Resources();
};
