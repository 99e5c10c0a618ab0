#pragma once

#include "game/objects/LeftoverWeapon.h"
#include "game/objects/VectorMath.h"

#include <cstdint>

class CWorldObject;
class IObjectLevel;

// The difficulty (0 easy, 1 normal, 2 hard) of the running level, copied from the player
// settings when a level starts; weapons scale their power by it once. Main thread only.
extern int32_t g_levelDifficulty;

// Every gun, launcher and device, the player's and the enemies'. A weapon is owned by a
// world object (its owner) or, once the owner has been destroyed, by the level's
// leftovers holder, which updates and draws it until IsSpent; it is not a world object.
// It is mounted at a point of its owner's frame and runs a fire cycle: a fire request
// waits the pre-shot delay, shoots, then cools down before the next request is taken.
//
// Times are milliseconds (the application's frame time, read in Update), positions level
// pixels, angles radians facing (sin a, cos a). Upgrade levels 0-4 fall back one at a
// time on the level's player ship. Main thread only.
class CWeapon : public ILeftoverWeapon
{
public:
    // Fire states.
    static constexpr int32_t kReady = 0;
    static constexpr int32_t kWaiting = 1;
    static constexpr int32_t kShooting = 2;
    static constexpr int32_t kCoolingDown = 3;
    static constexpr uint32_t kMaxLevel = 4;
    static constexpr int32_t kUnlimited = -1;

    CWeapon() = default;
    CWeapon(const CWeapon&) = delete;
    CWeapon& operator=(const CWeapon&) = delete;

    // The virtual operations, in the order of their slots.
    // Stores owner (not owned) and the mount point (owner frame: x to the right, y
    // forward); the weapon takes the owner's team, except from the leftovers holder.
    virtual void Attach(CWorldObject* owner, float mountX, float mountY);
    ~CWeapon() override;
    virtual int32_t GetId() = 0; // 1-22
    // Starts a fire cycle: true when there is ammunition and no cycle runs.
    virtual bool Fire();
    // True once nothing the weapon fired is still alive.
    bool IsSpent() override;
    // Once per frame: difficulty once, muzzle, one step of the fire cycle, upgrade decay.
    void Update() override;
    void Draw() override;
    // Uses one round (not from unlimited ammunition); classes then release their shots.
    virtual void Shoot();
    // One level up (at most 4) and the new level's timer; one level down (at least 0).
    virtual void Upgrade();
    virtual void Downgrade();

    // Countdowns from the intervals, and the new state.
    void SetFireState(int32_t state);
    void SetPower(int32_t value) { m_power = value; }
    // The time before the level drops: 0, 480000, 240000, 120000, 30000 ms by level.
    void StartUpgradeTimer();
    // Scales the power once by the difficulty: divided for the player's side (weaker
    // opponents make a stronger player), multiplied for everyone else.
    void ApplyDifficulty();
    // The leftovers holder takes the weapon over from its destroyed owner: no Attach, so
    // the team stays, and the weapon goes on from the owner's last position and angle.
    void HandOver(CWorldObject* holder) override;

    CWorldObject* GetOwner() const { return m_pOwner; }
    // The owner's level; null without an owner or while the owner is in no level.
    IObjectLevel* GetLevel() const;
    // Where the owner is (its last place once the leftovers holder owns the weapon).
    float OwnerX() const { return m_ownerX; }
    float OwnerY() const { return m_ownerY; }
    float OwnerAngle() const { return m_ownerAngle; }
    // The level position of point (u to the right, v forward) of the owner's frame,
    // measured from the muzzle.
    Vec2 OwnerFramePoint(float u, float v) const;

    float m_muzzleX = 0.0f; // the mount point turned by the owner's angle, from the owner
    float m_muzzleY = 0.0f;
    int32_t m_team = 0;
    uint32_t m_level = 0;
    float m_coolDown = 0.0f;
    float m_preShotDelay = 0.0f;
    int32_t m_power = 0;
    float m_upgradeTimer = 0.0f;
    float m_mountX = 0.0f;
    float m_mountY = 0.0f;
    float m_coolDownCountdown = 0.0f;
    float m_delayCountdown = 0.0f;
    int32_t m_ammunition = kUnlimited;
    int32_t m_fireState = kReady;
    bool m_difficultyApplied = false;

protected:
    // The application's frame time, 0 without an application.
    static double FrameTime();
    // Takes the owner's position and angle while it is not the leftovers holder.
    void FollowOwner();
    bool IsOnPlayerShip() const;

private:
    CWorldObject* m_pOwner = nullptr;
    float m_ownerX = 0.0f;
    float m_ownerY = 0.0f;
    float m_ownerAngle = 0.0f;
};
