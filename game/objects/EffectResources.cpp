/*
 * Passes each request on to the resource sets of the effect classes, which do the loading,
 * skipping and releasing themselves. An effect class takes part in the level's loading only by
 * being listed here, and one listed for loading belongs in the release too.
 */
#include "game/objects/EffectResources.h"

#include "game/objects/ClassResources.h"
#include "game/objects/Debris.h"
#include "game/objects/Explosions.h"
#include "game/objects/NukeExplosion.h"
#include "game/objects/ShipDamageFx.h"
#include "game/objects/SmokeTrailEffect.h"

void LoadEffectSprites()
{
    CSmallExplosion::Resources().LoadSprites();
    CMediumExplosion::Resources().LoadSprites();
    CHeavyExplosion::Resources().LoadSprites();
    CNukeExplosion::Resources().LoadSprites();
    CDebris::Resources().LoadSprites();
    CSmokeTrail::Resources().LoadSprites();
    CShipDamageFx::Resources().LoadSprites();
}

// Debris is left out because its resource set is built without a sound table.
void LoadEffectSounds()
{
    CSmallExplosion::Resources().LoadSounds();
    CMediumExplosion::Resources().LoadSounds();
    CHeavyExplosion::Resources().LoadSounds();
    CNukeExplosion::Resources().LoadSounds();
    CShipDamageFx::Resources().LoadSounds();
}

// Releases sprites and sounds together, so the classes without sounds are listed as well.
void UnloadEffectResources()
{
    CSmallExplosion::Resources().UnloadResources();
    CMediumExplosion::Resources().UnloadResources();
    CHeavyExplosion::Resources().UnloadResources();
    CNukeExplosion::Resources().UnloadResources();
    CDebris::Resources().UnloadResources();
    CSmokeTrail::Resources().UnloadResources();
    CShipDamageFx::Resources().UnloadResources();
}
