/*
 * Gives the shared swinger its look: kLook passes the address of Resources, not its result, so the
 * resources object is first built when something calls that function.
 */
#include "game/enemies/underground/UnSwinger.h"

#include "game/objects/WorldObjectTypes.h"

namespace
{
constexpr const char* kSprites[] = {"Un_Swinger"};
constexpr const char* kSounds[] = {"Swinger.wav", "CreakySwing.wav"};
constexpr SSwingerLook kLook{&CUnSwinger::Resources, {5, 72, 253, 87}, {4, 1, 253, 64}, 251.0f};
} // namespace

CUnSwinger::CUnSwinger() : CSwinger(kLook) {}

int32_t CUnSwinger::GetType()
{
    return kTypeUnSwinger;
}

CClassResources& CUnSwinger::Resources()
{
    static CClassResources resources(kSprites, kSounds);
    return resources;
}
