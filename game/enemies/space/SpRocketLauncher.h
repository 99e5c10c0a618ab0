#pragma once

#include "game/enemies/walkers/SalvoLauncher.h"
#include "game/objects/ClassResources.h"

#include <cstdint>

// Type 24: fires pairs of heat-seeking nukes out of two tubes that point to either side,
// never straight ahead; the nukes turn round onto the ship by themselves.
class CSpRocketLauncher : public CSalvoLauncher, public CClassResourceLoaders<CSpRocketLauncher>
{
public:
    CSpRocketLauncher();
    int32_t GetType() override;

    // "Sp_RocketLauncher"; the glow is the player ship's.
    static CClassResources& Resources();
};
