#pragma once

#include "game/objects/VectorMath.h"

#include <cstdint>
#include <memory>
#include <span>

class CHUD;
class CLevelLeftovers;
class CPlayerSettings;
class CSprite;
class CWorldObject;
class IPlayerShipLink;
class ISmokeTrail;

// The level's grid of blocked 64 x 64-pixel cells as route planners read it: one byte a
// foreground cell, row-major, width x height cells, non-zero where the cell's tile has any
// solid pixel. The bytes belong to the level and change when its map is loaded again or
// cleared: a planner copies them.
struct SBlockedGrid
{
    std::span<const uint8_t> cells;
    int32_t width = 0;
    int32_t height = 0;
};

// The level as the things in it see it: everything world objects, story triggers and
// weapons ask of the level that holds them. The level implements it; an object keeps a
// pointer to it, set when the object joins a list, and a weapon reaches it through its
// owner's. Positions are level pixels (y downwards). Main thread only.
class IObjectLevel
{
public:
    // The small explosion's own colour: a shot that passes it leaves the explosion as it is.
    static constexpr uint32_t kNoTint = 0xFFFFFFFF;

    virtual ~IObjectLevel() = default;

    // Objects and their lists.

    // The first object of lists 0, 1, 2 (each from its head) whose name equals text,
    // ignoring case; null when there is none.
    virtual CWorldObject* FindObjectByName(const char* text) = 0;
    // A new object of type from the level's factory, owned by the caller: in no list and
    // not initialised. Null when the factory makes nothing for the type.
    virtual CWorldObject* CreateObject(int32_t type) = 0;
    // Creates an object of type through the factory, places it at (x, y), puts it at the
    // front of its list and initialises it. The level owns it; null when the factory
    // makes nothing for the type.
    virtual CWorldObject* SpawnObject(int32_t type, float x, float y) = 0;
    // Puts object (owned from now on) into the list its GetList names, at the front or
    // the end, and makes this its level.
    virtual void AddObject(CWorldObject* object, bool prepend) = 0;
    // Unlinks object from its list and deletes it: an object that removes itself must
    // not touch its members afterwards.
    virtual void RemoveObject(CWorldObject* object) = 0;
    // The holder that keeps weapons and trails of destroyed objects running.
    virtual CLevelLeftovers& GetLeftovers() = 0;
    // A new smoke trail drawn in this level, owned by the caller.
    virtual std::unique_ptr<ISmokeTrail> NewSmokeTrail() = 0;
    // Spawns a small explosion at (x, y) and gives it tint (0xAARRGGBB), unless kNoTint.
    virtual void SpawnSmallExplosion(float x, float y, uint32_t tint) = 0;
    // The first object of list (0-2), the rest following through their next pointers;
    // null when the list is empty.
    virtual CWorldObject* GetListHead(int32_t list) const = 0;

    // Queries over list 0.

    // The first list-0 object, in list order, whose point test at (x, y) is true among the
    // objects of team other than excluded and every neutral object; null when none.
    virtual CWorldObject* FindObjectAt(int32_t team, float x, float y, CWorldObject* excluded) = 0;
    // The nearest list-0 object of team, not excluded, not indestructible, optionally on
    // screen only, whose squared distance d from from satisfies minDistanceSquared < d <
    // range x range (ties keep the earlier); its d goes to distanceSquared when given.
    virtual CWorldObject* FindNearestTarget(int32_t team, const Vec2& from, float range,
                                            CWorldObject* excluded, float* distanceSquared,
                                            float minDistanceSquared, bool onScreenOnly) = 0;
    // The level's player ship, or null.
    virtual CWorldObject* GetPlayerShip() = 0;
    // The same ship as the hatch, the hole and the items work with it (its carried hatch,
    // weapon lists, shield, lives); null without a ship or when the ship offers none.
    virtual IPlayerShipLink* GetPlayerShipLink() = 0;
    // Squared distance in level pixels from object to the player's ship; 0 without a ship.
    virtual float DistanceSquaredToPlayer(const CWorldObject* object) const = 0;
    // The same distance itself.
    virtual float DistanceToPlayer(const CWorldObject* object) const = 0;
    // Whether object's position lies strictly inside the view.
    virtual bool IsOnScreen(const CWorldObject* object) const = 0;
    // The first list-0 object other than excluded, of a team other than team, whose point
    // test at (x, y) is true; null when none.
    virtual CWorldObject* FindObjectNotOfTeam(int32_t team, float x, float y,
                                              CWorldObject* excluded) const = 0;
    // Pushes object off what it overlaps: for every other list-0 object whose contact test
    // meets object's circle, object's Damage is called with 0, the contact point that test
    // gave (where the other object is) and force 0.1, so that a class which reacts to the
    // point moves away from it, unharmed.
    virtual void PushApart(CWorldObject* object) = 0;
    // The level's vortex hatch (the last one added), or null; never a deleted one.
    virtual CWorldObject* GetHatch() const = 0;
    // The player's record the level plays with (lives, health, shield, loadout), not owned;
    // null when the level's owner has given it none.
    virtual CPlayerSettings* GetPlayerSettings() = 0;

    // The scenery and the view.

    // The level pixel at the top-left corner of the view.
    virtual int32_t GetCameraX() = 0;
    virtual int32_t GetCameraY() = 0;
    // Whether level pixel (x, y) is solid; everything outside the map is.
    virtual bool IsWallAt(int32_t x, int32_t y) = 0;
    // The blocked-cell grid of the level's map; empty, 0 x 0, without a map.
    virtual SBlockedGrid GetBlockedGrid() const = 0;
    // The first frame of the player ship's class sprite "Glow", which shots are lit with
    // too; null while it is not loaded.
    virtual CSprite* GetShipGlow() = 0;
    // The first frame of the player ship's class sprite "ShipFlame", which the lasers
    // flash at their muzzles and the enemies' beams flare with; null while it is not
    // loaded.
    virtual CSprite* GetShipFlame() = 0;

    // The running level.

    // A shake of the camera by up to magnitude pixels in a random direction, decaying;
    // replaces the running one.
    virtual void SetRandomShake(float magnitude) = 0;
    // A shake of the camera by up to x across and y down, decaying; replaces the running
    // one.
    virtual void SetShake(float x, float y) = 0;
    // The head-up display over this level, through which objects post their messages;
    // null when the level is shown without one.
    virtual CHUD* GetHud() = 0;

    // While paused the level's update is suspended (its draw is not) and the scene is
    // darkened by shade (0.0-1.0).
    virtual void SetPaused(bool paused, float shade) = 0;
    // Releases the music stream, opens name from the sound layer's audio pack on repeat
    // (a missing record is fatal) and plays it.
    virtual void SwitchMusic(const char* name) = 0;
    // The level is won: it fades out, and its owner ends it once the fade is over.
    virtual void SetCompleted() = 0;
};
