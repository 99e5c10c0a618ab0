/*
 * Fits the shared CHummer to the Space world: the constructor passes a constant look, which also
 * tells the base where its sprite and sound are.
 */
#include "game/enemies/space/SpHummer.h"

#include "game/objects/WorldObjectTypes.h"

namespace
{
constexpr const char* kSprites[] = {"sp_Hummer"};
constexpr const char* kSounds[] = {"HummerImpact.ogg"};
constexpr SHummerLook kLook{&CSpHummer::Resources, 160.0f, 80, 256};
} // namespace

CSpHummer::CSpHummer() : CHummer(kLook) {}

int32_t CSpHummer::GetType()
{
    return kTypeSpHummer;
}

CClassResources& CSpHummer::Resources()
{
    static CClassResources resources(kSprites, kSounds);
    return resources;
}
