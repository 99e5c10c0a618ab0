#pragma once

#include "game/objects/ClassResources.h"
#include "game/objects/Hummer.h"

#include <cstdint>

// The Egyptian world's hummer: an 80 x 256 head dropping 160 pixels.
class CEgHummer : public CHummer
{
public:
    CEgHummer();
    int32_t GetType() override;

    // "Eg_Hummer" and the impact sound.
    static CClassResources& Resources();
};
