#pragma once

#include <cstdint>

class CWorldObject;
class IObjectLevel;

// What moving and drawing objects ask of their level besides IObjectLevel: the camera
// (the level pixel at the screen's top-left corner), the solidity of the tiles and the
// removal of an object that has finished. The level implements both interfaces; an
// object reaches this one from its level pointer through WorldOf. The camera and wall
// test have the signatures of IWeaponLevel's, so one function of the level serves
// both. Main thread only.
class ILevelWorld
{
public:
    virtual ~ILevelWorld() = default;

    virtual int32_t GetCameraX() = 0;
    virtual int32_t GetCameraY() = 0;
    // Whether level pixel (x, y) is solid; everything outside the map is.
    virtual bool IsWallAt(int32_t x, int32_t y) = 0;
    // Unlinks object from its list and deletes it: an object that removes itself must
    // not touch its members afterwards.
    virtual void RemoveObject(CWorldObject* object) = 0;
};

// The level's world side, or null for a level (or none) that has none.
ILevelWorld* WorldOf(IObjectLevel* level);
