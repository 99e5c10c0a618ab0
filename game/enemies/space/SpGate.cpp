/*
 * Fits the shared CGate and CGateButton to the Space world by passing each a constant look. Both
 * looks name the gate's Resources, so the button needs no resource table and the pair shares one
 * sprite.
 */
#include "game/enemies/space/SpGate.h"

#include "game/objects/WorldObjectTypes.h"

namespace
{
constexpr const char* kGateSprites[] = {"Sp_GateButton"};
constexpr const char* kGateSounds[] = {"GatesOpen.ogg", "DoorClose.wav"};
// Buttons of this world press silently.
constexpr SGateLook kGateLook{&CSpGate::Resources, -203, 10};
constexpr SGateButtonLook kButtonLook{&CSpGate::Resources, nullptr};
} // namespace

CSpGate::CSpGate() : CGate(kGateLook) {}

int32_t CSpGate::GetType()
{
    return kTypeSpGate;
}

CClassResources& CSpGate::Resources()
{
    static CClassResources resources(kGateSprites, kGateSounds);
    return resources;
}

CSpGateButton::CSpGateButton() : CGateButton(kButtonLook) {}

int32_t CSpGateButton::GetType()
{
    return kTypeSpGateButton;
}
