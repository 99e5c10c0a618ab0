#pragma once

#include "game/objects/ClassResources.h"
#include "game/objects/Gate.h"
#include "game/objects/GateButton.h"

#include <cstdint>

// The Egyptian world's gate (type 2): sandstone leaves with gold bands.
class CEgGate : public CGate
{
public:
    CEgGate();
    int32_t GetType() override;

    // "EG_GateButton" (the leaves and the button) and the gates' moving and shut sounds.
    static CClassResources& Resources();
};

// The Egyptian world's gate button, drawn from its gate's sprite.
class CEgGateButton : public CGateButton
{
public:
    CEgGateButton();
    int32_t GetType() override;

    // The click "BACKSPAC.WAV", with the gate's resources.
    static CClassResources& Resources();
};
