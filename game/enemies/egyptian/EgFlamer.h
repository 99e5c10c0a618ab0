#pragma once

#include "game/enemies/walkers/Flamer.h"
#include "game/objects/ClassResources.h"

#include <cstdint>

// Type 8: the Egyptian world's flamer. Its body glows through five pictures as the flame
// size grows; the flame, white, harms only in its first 25 frames and is drawn on for the
// rest of the burning time.
class CEgFlamer : public CFlamer
{
public:
    CEgFlamer();
    int32_t GetType() override;

    // "EG_Flamer" (the body by flame size), "FlamerFire" and "Fire01.WAV".
    static CClassResources& Resources();
};
