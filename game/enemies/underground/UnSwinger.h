#pragma once

#include "game/objects/ClassResources.h"
#include "game/objects/Swinger.h"

#include <cstdint>

// The Underground world's swinger, its blade on an arm of 251 pixels.
class CUnSwinger : public CSwinger
{
public:
    CUnSwinger();
    int32_t GetType() override;

    // "Un_Swinger" and the swing and creak sounds.
    static CClassResources& Resources();
};
