#pragma once

#include "game/objects/ObjectLevel.h"
#include "game/objects/VectorMath.h"

#include <cstdint>

class CWorldObject;

// What weapons ask of the level that holds their owner, beyond what every object asks:
// the wall test, the point and homing queries over list 0, the small explosions their
// shots leave, the camera and the player's ship. The level implements it; a weapon finds
// it through its owner's level pointer, so a weapon whose owner is in no such level (or
// has no owner) shoots without hitting anything. Main thread only.
class IWeaponLevel : public IObjectLevel
{
public:
    // The small explosion's own colour: a shot that passes it leaves the explosion as it is.
    static constexpr uint32_t kNoTint = 0xFFFFFFFF;

    // Whether level pixel (x, y) is solid; everything outside the map is.
    virtual bool IsWallAt(int32_t x, int32_t y) = 0;
    // The first list-0 object, in list order, whose point test at (x, y) is true among the
    // objects of team other than excluded and every neutral object; null when none.
    virtual CWorldObject* FindObjectAt(int32_t team, float x, float y, CWorldObject* excluded) = 0;
    // The nearest list-0 object of team, not excluded, not indestructible, optionally on
    // screen only, whose squared distance d from from satisfies minDistanceSquared < d <
    // range x range (ties keep the earlier); its d goes to distanceSquared when given.
    virtual CWorldObject* FindNearestTarget(int32_t team, const Vec2& from, float range,
                                            CWorldObject* excluded, float* distanceSquared,
                                            float minDistanceSquared, bool onScreenOnly) = 0;
    // Spawns a small explosion at (x, y) and gives it tint (0xAARRGGBB), unless kNoTint.
    virtual void SpawnSmallExplosion(float x, float y, uint32_t tint) = 0;
    // The level pixel at the top-left corner of the view.
    virtual int32_t GetCameraX() = 0;
    virtual int32_t GetCameraY() = 0;
    // The level's player ship, or null.
    virtual CWorldObject* GetPlayerShip() = 0;
};
