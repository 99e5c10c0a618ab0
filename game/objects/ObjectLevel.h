#pragma once

#include <cstdint>
#include <memory>

class CLevelLeftovers;
class CWorldObject;
class ISmokeTrail;

// What a world object asks of the level that holds it: finding objects by name,
// spawning and adding objects, the level's leftovers holder and new smoke trails. The
// level implements it; objects keep a pointer to it, set when they join a list. Main
// thread only.
class IObjectLevel
{
public:
    virtual ~IObjectLevel() = default;

    // The first object of lists 0, 1, 2 (each from its head) whose name equals text,
    // ignoring case; null when there is none.
    virtual CWorldObject* FindObjectByName(const char* text) = 0;
    // Creates an object of type through the factory, places it at (x, y), puts it at the
    // front of its list and initialises it. The level owns it; null when the factory
    // makes nothing for the type.
    virtual CWorldObject* SpawnObject(int32_t type, float x, float y) = 0;
    // Puts object (owned from now on) into the list its GetList names, at the front or
    // the end, and makes this its level.
    virtual void AddObject(CWorldObject* object, bool prepend) = 0;
    // The holder that keeps weapons and trails of destroyed objects running.
    virtual CLevelLeftovers& GetLeftovers() = 0;
    // A new smoke trail drawn in this level, owned by the caller.
    virtual std::unique_ptr<ISmokeTrail> NewSmokeTrail() = 0;
};
