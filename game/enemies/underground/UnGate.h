#pragma once

#include "game/objects/ClassResources.h"
#include "game/objects/Gate.h"
#include "game/objects/GateButton.h"

#include <cstdint>

// The Underground world's gate (type 37): rock leaves bound in rusted iron.
class CUnGate : public CGate
{
public:
    CUnGate();
    int32_t GetType() override;

    // "Un_GateButton" (the leaves and the button) and the gates' moving and shut sounds.
    static CClassResources& Resources();
};

// The Underground world's gate button, drawn from its gate's sprite.
class CUnGateButton : public CGateButton
{
public:
    CUnGateButton();
    int32_t GetType() override;
};
