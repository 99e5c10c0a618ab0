/*
 * Gives the base hummer this world's size, drop, type and resources through a constant look; the
 * movement and the impact are left to CHummer.
 */
#include "game/enemies/underground/UnHummer.h"

#include "game/objects/WorldObjectTypes.h"

namespace
{
constexpr const char* kSprites[] = {"Un_Hummer"};
constexpr const char* kSounds[] = {"HummerImpact.ogg"};
constexpr SHummerLook kLook{&CUnHummer::Resources, 160.0f, 80, 256};
} // namespace

CUnHummer::CUnHummer() : CHummer(kLook) {}

int32_t CUnHummer::GetType()
{
    return kTypeUnHummer;
}

CClassResources& CUnHummer::Resources()
{
    static CClassResources resources(kSprites, kSounds);
    return resources;
}
