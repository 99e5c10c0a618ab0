#pragma once

class CWorldObject;

// What the level's leftovers holder asks of a weapon it adopts from a destroyed owner:
// the weapons implement it (they sit above the objects). Main thread only.
class ILeftoverWeapon
{
public:
    virtual ~ILeftoverWeapon() = default;

    // The holder becomes the owner; the weapon keeps its team and goes on from the
    // owner's last position and angle.
    virtual void HandOver(CWorldObject* holder) = 0;
    virtual void Update() = 0;
    virtual void Draw() = 0;
    // True once nothing the weapon fired is still alive.
    virtual bool IsSpent() = 0;
};
