/*
 * Sets up the Egyptian flamer: a fixed look passed to CFlamer, its type number, and a resource set
 * built on the first call and shared by all its instances.
 */
#include "game/enemies/egyptian/EgFlamer.h"

#include "game/objects/WorldObjectTypes.h"

namespace
{
constexpr const char* kSprites[] = {"EG_Flamer", "FlamerFire"};
constexpr const char* kSounds[] = {"Fire01.WAV"};
constexpr SFlamerLook kLook{&CEgFlamer::Resources, 0, 1, 0, 5, 24.0f, 1.5f, 3.0f, 0xFFFFFFFFu, false, 25};
} // namespace

CEgFlamer::CEgFlamer() : CFlamer(kLook) {}

int32_t CEgFlamer::GetType()
{
    return kTypeEgFlamer;
}

CClassResources& CEgFlamer::Resources()
{
    static CClassResources resources(kSprites, kSounds);
    return resources;
}
