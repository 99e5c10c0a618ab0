#pragma once

#include "game/objects/VectorMath.h"

#include <cstdint>

class CVortexHatch;

// The player's ship as the things it tows, collects and fires reach it: the vortex hatch
// hangs on its tractor chain and drags it, the vortex hole takes the hatch off the chain,
// a pick-up item changes its weapons, repairs it, charges its shield, makes it
// invulnerable or adds to the player's record, and what its weapons release takes on
// its velocity or pushes it back. The ship's class implements it (it sits
// above the objects and the weapons); the objects find it as their level's player ship.
// Main thread only.
class IPlayerShipLink
{
public:
    // The ship's three weapon lists; an index is 0 to the list's size - 1.
    enum class WeaponList
    {
        Primary,
        Secondary,
        Item,
    };

    virtual ~IPlayerShipLink() = default;

    // The tractor chain.

    // The hatch on the chain, or null.
    virtual CVortexHatch* GetCarriedHatch() = 0;
    // Set by the hatch when it hooks on; null when it is dropped or leaves the level.
    virtual void SetCarriedHatch(CVortexHatch* hatch) = 0;
    // Adds (x, y) to the ship's velocity: a taut chain drags the ship towards the hatch.
    virtual void AddVelocity(float x, float y) = 0;
    // The ship's velocity (motion units): a gate it flies into puts it back on the side it
    // came from; launchers add it to what they release.
    virtual Vec2 GetVelocity() = 0;

    // The weapons.

    // The index of the first weapon of list whose id is id; -1 when there is none.
    virtual int32_t FindWeapon(WeaponList list, int32_t id) = 0;
    // The weapon id at index of list; 0 outside the list.
    virtual int32_t WeaponIdAt(WeaponList list, int32_t index) = 0;
    // The index of list's current weapon; -1 when the list is empty.
    virtual int32_t GetCurrentWeapon(WeaponList list) = 0;
    // Makes index (inside the list) list's current weapon.
    virtual void SetCurrentWeapon(WeaponList list, int32_t index) = 0;
    // Creates a weapon of id, mounts it 42 pixels ahead of the ship and appends it to
    // list; its index, or -1 when no weapon is made for the id. The current one stays.
    virtual int32_t AddWeapon(WeaponList list, int32_t id) = 0;
    // One upgrade level more (at most 4) for the weapon at index, restarting its timer.
    virtual void UpgradeWeapon(WeaponList list, int32_t index) = 0;
    // Rounds of the weapon at index (-1 unlimited; 0 outside the list), and setting them.
    virtual int32_t GetAmmunition(WeaponList list, int32_t index) = 0;
    virtual void SetAmmunition(WeaponList list, int32_t index, int32_t rounds) = 0;

    // Protection (health is the world object's own).

    // Shield points, 0 to 250.
    virtual int32_t GetShield() = 0;
    virtual void SetShield(int32_t points) = 0;
    // Milliseconds during which nothing harms the ship, and setting them.
    virtual float GetInvulnerability() = 0;
    virtual void SetInvulnerability(float ms) = 0;

    // The player's record carried between levels.

    virtual void AddLives(int32_t lives) = 0;
    // Adds points to the game's total score, never past the largest score.
    virtual void AddTotalScore(int32_t points) = 0;
};
