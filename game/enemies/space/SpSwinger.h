#pragma once

#include "game/objects/ClassResources.h"
#include "game/objects/Swinger.h"

#include <cstdint>

// The Space world's swinger, its blade on an arm of 251 pixels.
class CSpSwinger : public CSwinger
{
public:
    CSpSwinger();
    int32_t GetType() override;

    // "Sp_Swinger" and the swing and creak sounds.
    static CClassResources& Resources();
};
