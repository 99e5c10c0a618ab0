#include "game/objects/EffectResources.h"

#include "game/objects/Debris.h"
#include "game/objects/Explosions.h"
#include "game/objects/NukeExplosion.h"
#include "game/objects/ShipDamageFx.h"
#include "game/objects/SmokeTrailEffect.h"

void LoadEffectSprites()
{
    CSmallExplosion::LoadSprites();
    CMediumExplosion::LoadSprites();
    CHeavyExplosion::LoadSprites();
    CNukeExplosion::LoadSprites();
    CDebris::LoadSprites();
    CSmokeTrail::LoadSprites();
    CShipDamageFx::LoadSprites();
}

void LoadEffectSounds()
{
    CSmallExplosion::LoadSounds();
    CMediumExplosion::LoadSounds();
    CHeavyExplosion::LoadSounds();
    CNukeExplosion::LoadSounds();
    CShipDamageFx::LoadSounds();
}

void UnloadEffectResources()
{
    CSmallExplosion::UnloadResources();
    CMediumExplosion::UnloadResources();
    CHeavyExplosion::UnloadResources();
    CNukeExplosion::UnloadResources();
    CDebris::UnloadResources();
    CSmokeTrail::UnloadResources();
    CShipDamageFx::UnloadResources();
}
