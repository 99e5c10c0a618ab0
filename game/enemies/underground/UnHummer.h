#pragma once

#include "game/objects/ClassResources.h"
#include "game/objects/Hummer.h"

#include <cstdint>

// The Underground world's hummer: an 80 x 256 head dropping 160 pixels.
class CUnHummer : public CHummer
{
public:
    CUnHummer();
    int32_t GetType() override;

    // "Un_Hummer" and the impact sound.
    static CClassResources& Resources();
};
