#pragma once

#include "game/enemies/walkers/SalvoLauncher.h"
#include "game/objects/ClassResources.h"

#include <cstdint>

// Type 40: fires fans of three heat-seeking rockets, one straight ahead and one 60
// degrees to either side, from a rock-hewn launcher with three glowing tubes.
class CUnRocketLauncher : public CSalvoLauncher, public CClassResourceLoaders<CUnRocketLauncher>
{
public:
    static constexpr int32_t kRocketPower = 49;

    CUnRocketLauncher();
    int32_t GetType() override;

    // "Un_RocketLauncher"; the glow is the player ship's.
    static CClassResources& Resources();
};
