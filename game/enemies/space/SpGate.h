#pragma once

#include "game/objects/ClassResources.h"
#include "game/objects/Gate.h"
#include "game/objects/GateButton.h"

#include <cstdint>

// The Space world's gate (type 27): steel leaves with cyan light strips.
class CSpGate : public CGate
{
public:
    CSpGate();
    int32_t GetType() override;

    // "Sp_GateButton" (the leaves and the button) and the gates' moving and shut sounds.
    static CClassResources& Resources();
};

// The Space world's gate button, drawn from its gate's sprite.
class CSpGateButton : public CGateButton
{
public:
    CSpGateButton();
    int32_t GetType() override;
};
