/*
 * Sets the shared CFlamer up as one particular enemy: the constructor hands the base a constant
 * look, and that look names this class's Resources, from which the sprites and the sound come.
 */
#include "game/enemies/space/SpFlameThrower.h"

#include "game/objects/WorldObjectTypes.h"

#include <limits>

namespace
{
constexpr const char* kSprites[] = {"Sp_FlameThrower", "FlamerFire"};
constexpr const char* kSounds[] = {"Fire01.WAV"};
constexpr SFlamerLook kLook{
    &CSpFlameThrower::Resources,        0, 1, 0, 1, 45.0f, 0.8f, 3.0f, 0xFF2194FFu, false,
    std::numeric_limits<int32_t>::max()};
} // namespace

CSpFlameThrower::CSpFlameThrower() : CFlamer(kLook) {}

int32_t CSpFlameThrower::GetType()
{
    return kTypeSpFlameThrower;
}

CClassResources& CSpFlameThrower::Resources()
{
    static CClassResources resources(kSprites, kSounds);
    return resources;
}
