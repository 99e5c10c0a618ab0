/*
 * Supplies the base swinger with this world's fixed look and resource tables; the constructor
 * passes the look on, and the look in turn points at the resource set that all instances share.
 */
#include "game/enemies/space/SpSwinger.h"

#include "game/objects/WorldObjectTypes.h"

namespace
{
constexpr const char* kSprites[] = {"Sp_Swinger"};
constexpr const char* kSounds[] = {"Swinger.wav", "CreakySwing.wav"};
constexpr SSwingerLook kLook{&CSpSwinger::Resources, {5, 91, 253, 106}, {2, 1, 255, 80}, 251.0f};
} // namespace

CSpSwinger::CSpSwinger() : CSwinger(kLook) {}

int32_t CSpSwinger::GetType()
{
    return kTypeSpSwinger;
}

CClassResources& CSpSwinger::Resources()
{
    static CClassResources resources(kSprites, kSounds);
    return resources;
}
