#pragma once

#include "game/objects/ClassResources.h"
#include "game/objects/Hummer.h"

#include <cstdint>

// The Space world's hummer: an 80 x 256 head dropping 160 pixels.
class CSpHummer : public CHummer
{
public:
    CSpHummer();
    int32_t GetType() override;

    // "sp_Hummer" and the impact sound.
    static CClassResources& Resources();
};
