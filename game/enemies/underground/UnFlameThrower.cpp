#include "game/enemies/underground/UnFlameThrower.h"

#include "game/objects/WorldObjectTypes.h"

#include <limits>

namespace
{
constexpr const char* kSprites[] = {"Un_FlameThrower", "FlamerFire"};
constexpr const char* kSounds[] = {"Fire01.WAV"};
// Harmful in every frame of its flame (the growing flame box is empty in the first two).
constexpr SFlamerLook kLook{
    &CUnFlameThrower::Resources,        0, 1, 0, 1, 45.0f, 1.5f, 3.0f, 0xFFEE2A33u, true,
    std::numeric_limits<int32_t>::max()};
} // namespace

CUnFlameThrower::CUnFlameThrower() : CFlamer(kLook) {}

int32_t CUnFlameThrower::GetType()
{
    return kTypeUnFlameThrower;
}

CClassResources& CUnFlameThrower::Resources()
{
    static CClassResources resources(kSprites, kSounds);
    return resources;
}
