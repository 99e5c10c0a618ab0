/*
 * Sets up this world's gate and gate button from constant looks. Both looks point at
 * CUnGate::Resources, so the two classes share one set of sprites and sounds.
 */
#include "game/enemies/underground/UnGate.h"

#include "game/objects/WorldObjectTypes.h"

namespace
{
constexpr const char* kGateSprites[] = {"Un_GateButton"};
constexpr const char* kGateSounds[] = {"GatesOpen.ogg", "DoorClose.wav"};
// Buttons of this world press silently.
constexpr SGateLook kGateLook{&CUnGate::Resources, -198, 5};
constexpr SGateButtonLook kButtonLook{&CUnGate::Resources, nullptr};
} // namespace

CUnGate::CUnGate() : CGate(kGateLook) {}

int32_t CUnGate::GetType()
{
    return kTypeUnGate;
}

CClassResources& CUnGate::Resources()
{
    static CClassResources resources(kGateSprites, kGateSounds);
    return resources;
}

// The button has no resource function of its own and relies on its look to lead the base class to
// the gate's.
CUnGateButton::CUnGateButton() : CGateButton(kButtonLook) {}

int32_t CUnGateButton::GetType()
{
    return kTypeUnGateButton;
}
