/*
 * Pairs the Egyptian gate with its button through two constant looks given to the base classes.
 * The button's look names both resource functions, since its picture belongs to the gate.
 */
#include "game/enemies/egyptian/EgGate.h"

#include "game/objects/WorldObjectTypes.h"

namespace
{
constexpr const char* kGateSprites[] = {"EG_GateButton"};
constexpr const char* kGateSounds[] = {"GatesOpen.ogg", "DoorClose.wav"};
constexpr const char* kButtonSounds[] = {"BACKSPAC.WAV"};
constexpr SGateLook kGateLook{&CEgGate::Resources, -203, 10};
constexpr SGateButtonLook kButtonLook{&CEgGate::Resources, &CEgGateButton::Resources};
} // namespace

CEgGate::CEgGate() : CGate(kGateLook) {}

int32_t CEgGate::GetType()
{
    return kTypeEgGate;
}

CClassResources& CEgGate::Resources()
{
    static CClassResources resources(kGateSprites, kGateSounds);
    return resources;
}

CEgGateButton::CEgGateButton() : CGateButton(kButtonLook) {}

int32_t CEgGateButton::GetType()
{
    return kTypeEgGateButton;
}

CClassResources& CEgGateButton::Resources()
{
    // Asking for the gate's set here builds it first, so it also outlives the button's set at
    // program exit.
    static CClassResources resources({}, kButtonSounds, nullptr, &CEgGate::Resources());
    return resources;
}
