/*
 * Gives CSwinger the look, sounds and type number of this swinger and adds no behaviour of its
 * own.
 */
#include "game/enemies/egyptian/EgSwinger.h"

#include "game/objects/WorldObjectTypes.h"

namespace
{
constexpr const char* kSprites[] = {"EG_Swinger"};
constexpr const char* kSounds[] = {"Swinger.wav", "CreakySwing.wav"};
// Resources is passed as a function, so the resources are built at its first call.
constexpr SSwingerLook kLook{&CEgSwinger::Resources, {5, 72, 253, 87}, {4, 1, 253, 64}, 251.0f};
} // namespace

CEgSwinger::CEgSwinger() : CSwinger(kLook) {}

int32_t CEgSwinger::GetType()
{
    return kTypeEgSwinger;
}

CClassResources& CEgSwinger::Resources()
{
    static CClassResources resources(kSprites, kSounds);
    return resources;
}
