#pragma once

#include "game/objects/ClassResources.h"
#include "game/objects/Swinger.h"

#include <cstdint>

// The Egyptian world's swinger, its blade on an arm of 251 pixels.
class CEgSwinger : public CSwinger
{
public:
    CEgSwinger();
    int32_t GetType() override;

    // "EG_Swinger" and the swing and creak sounds.
    static CClassResources& Resources();
};
