/*
 * Gives CHummer the Egyptian head's look, type number and resources; the resource set is built
 * once, on first use, and shared by all instances.
 */
#include "game/enemies/egyptian/EgHummer.h"

#include "game/objects/WorldObjectTypes.h"

namespace
{
constexpr const char* kSprites[] = {"Eg_Hummer"};
constexpr const char* kSounds[] = {"HummerImpact.ogg"};
constexpr SHummerLook kLook{&CEgHummer::Resources, 160.0f, 80, 256};
} // namespace

CEgHummer::CEgHummer() : CHummer(kLook) {}

int32_t CEgHummer::GetType()
{
    return kTypeEgHummer;
}

CClassResources& CEgHummer::Resources()
{
    static CClassResources resources(kSprites, kSounds);
    return resources;
}
