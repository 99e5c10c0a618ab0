#pragma once

#include "game/enemies/walkers/GridPathTracer.h"
#include "game/enemies/walkers/PathPointList.h"
#include "game/objects/ShipDamageFx.h"
#include "game/objects/WorldObject.h"

#include <cstdint>
#include <memory>

class CGameFile;
class CWeapon;
struct SBlockedGrid;

// What a path follower is doing.
enum PathFollowerState : int32_t
{
    kPathPatrol = 0, // flying its patrol route, looping
    kPathReturn = 1, // flying a planned route back to the first patrol point
    kPathChase = 2,  // flying routes planned to the player's ship, firing within range
    kPathDodge = 3,  // turning away from its target after too many hits
    kPathAttack = 4, // turning on its target at close range, firing
};

// The base of the flying enemy ships of every world. Each patrols a closed route of
// points from its level record, notices the player's ship (in its front cone, close by,
// or when hit), chases it along routes its grid tracer plans over the level's blocked
// cells, attacks at close range with its one weapon, turns away for a while once it has
// taken more than it tolerates, and flies back to its patrol when its target is gone
// (out of range or off screen). It flies like a small spaceship: thrust along its
// heading (0 down the screen), drag, a slow sink while coasting, bounces off the tile
// walls with splinters and smoke, and being pushed off whatever it overlaps.
//
// Record after the common one: the patrol route (CPathPointList). A reloaded ship gets
// back its position, angle, health and route; everything else starts again in Init.
//
// A world's ship derives from it and supplies: GetType (its type-table row answers
// name, team 1, list 0, health and score), the tuning numbers and radius in its
// constructor, Init (CPathFollower::Init, then Arm with its weapon and the weapon's
// set-up), Reset (CPathFollower::Reset, then the full health), Draw, and its class-wide
// resources. Its Update is CPathFollower::Update, with its animation around it.
// Main thread only.
class CPathFollower : public CWorldObject
{
public:
    static constexpr int32_t kRadius = 24;
    // Patrol points this close are reached; the first one this close ends a return.
    static constexpr float kPointReach = 64.0f;
    static constexpr float kHomeReach = 128.0f;
    // How often a chase is planned again, ms.
    static constexpr float kReplanMs = 250.0f;
    static constexpr int32_t kMaxGlow = 255;

    CPathFollower();
    ~CPathFollower() override;

    CPathPointList* GetPath() override { return &m_patrolRoute; }
    // The base damage, then a knock-back away from point by force: velocity components
    // heading towards the point are reversed first. The damage counts towards noticing
    // the player and dodging.
    bool Damage(int32_t amount, Vec2* point, float force) override;
    // The base destruction; the weapon goes to the level's leftovers holder, so that its
    // shots in flight live on.
    void OnDestroyed() override;
    // The base binding; motion, glow and the chase state cleared, Patrol, the first
    // patrol point current, and the tracer given the level's blocked cells. Patrol
    // points are brought inside the map. World ships then Arm their weapon.
    void Init() override;
    // One frame of steering and flight, then the weapon and the damage effects.
    void Update() override;
    // The base reset, the patrol route cleared, glow and route timer 0.
    void Reset() override;
    bool Save(CGameFile* file) override;
    bool Load(CGameFile* file) override;

    // Thrust up by dt ms (and the engine glow with it), or down.
    void Accelerate(double dt);
    void Brake(double dt);
    // Starts the weapon's fire cycle, when there is a weapon.
    void Fire();
    // Replaces the weapon with a new one of weaponId from the weapon factory, mounted at
    // (mountX, mountY) of the ship's frame; the new weapon for its set-up, or null when
    // the factory makes none (the ship then flies unarmed).
    CWeapon* Arm(int32_t weaponId, float mountX, float mountY);
    // Replaces the weapon with weapon (owned from now on; null for none), mounted at
    // (mountX, mountY) of the ship's frame.
    void SetWeapon(CWeapon* weapon, float mountX, float mountY);

    CWeapon* GetWeapon() const { return m_pWeapon.get(); }
    SPathPoint* GetCurrentPoint() const { return m_pCurrentPoint; }
    const CPathPointList& GetPlannedRoute() const { return m_plannedRoute; }
    const CShipDamageFx& GetDamageFx() const { return m_damageFx; }
    // The splinters and smoke of the ship's hits, for the world ship's Draw.
    void DrawDamageFx() { m_damageFx.Draw(); }
    CGridPathTracer& GetTracer() { return m_tracer; }

    CPathPointList m_patrolRoute;
    float m_thrust = 0.0f;
    float m_velocityX = 0.0f;
    float m_velocityY = 0.0f;
    int32_t m_glow = 0; // 0-255, drawn by the world ships
    int32_t m_state = kPathPatrol;
    uint32_t m_damageTaken = 0;   // since it was last cleared
    int32_t m_dodgeCountdown = 0; // ms
    float m_routeTimer = 0.0f;    // ms until the chase is planned again

    // Tuning, set by the world ships' constructors. Ranges are pixels, times ms.
    uint32_t m_sightRange = 300;      // target search while patrolling or returning
    uint32_t m_pursuitRange = 100000; // target search otherwise
    uint32_t m_nearRange = 150;       // noticed in any direction this close
    float m_frontCone = 1.2566370f;   // radians either side of the heading
    uint32_t m_firingRange = 300;     // fires while chasing this close
    uint32_t m_attackRange = 220;     // attacks instead of chasing this close
    uint32_t m_damageTolerance = 10;  // damage beyond it makes it dodge
    uint32_t m_dodgeSpan = 3000;      // random part of the dodge time
    uint32_t m_dodgeBase = 1000;      // fixed part of the dodge time
    float m_patrolAcceleration = 0.3333f;
    float m_engagedAcceleration = 1.3333f;
    // Radians between the distinct pictures of the world ship's sprite, by the graphics
    // detail.
    float m_rotationStep = 0.0f;

private:
    struct STarget
    {
        CWorldObject* object = nullptr;
        float distance = 0.0f;
        float bearing = 0.0f;
    };

    bool IsCruising() const { return m_state == kPathPatrol || m_state == kPathReturn; }
    STarget FindTarget();
    // atan2 bearing of (x, y) from the ship relative to its heading, wrapped once.
    float BearingTo(float x, float y) const;
    void Steer(double dt);
    // One frame's turn by a bearing: sense 1 towards it, -1 away.
    void Turn(double dt, float bearing, float sense);
    void FlyToCurrentPoint(double dt);
    void PlanRoute(float goalX, float goalY);
    void Fly(double k);
    void BounceOffWalls(double k);
    void KeepPatrolInsideMap(const SBlockedGrid& grid);

    std::unique_ptr<CWeapon> m_pWeapon;
    CShipDamageFx m_damageFx;
    // A point of the patrol route or of the planned route, or null.
    SPathPoint* m_pCurrentPoint = nullptr;
    CGridPathTracer m_tracer;
    CPathPointList m_plannedRoute;
};
