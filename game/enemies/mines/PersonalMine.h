#pragma once

#include "game/objects/ClassResources.h"
#include "game/objects/WorldObject.h"

#include <cstdint>

// Type 62: the spinning mine the mine layer drops at its owner. It homes on the nearest
// opponent within 150 pixels, the faster the closer, and explodes on the first one it
// reaches, or by itself after 9 seconds; the other side's shots can destroy it first. It
// never reacts to the object that laid it. The layer sets its owner, team and damage;
// a mine read back from a record has no owner and fights for the enemies (team 1).
// Its record is the common one.
class CPersonalMine : public CWorldObject, public CClassResourceLoaders<CPersonalMine>
{
public:
    static constexpr int32_t kRadius = 8;
    static constexpr int32_t kHealth = 50;
    static constexpr int32_t kDamage = 52;
    static constexpr int32_t kTeam = 1;
    static constexpr float kRange = 150.0f;
    static constexpr float kLifetimeMs = 9000.0f;
    static constexpr float kHitForce = 0.7f;
    static constexpr float kTouchForce = 2.0f;
    static constexpr int32_t kTouchExplosionDelay = 100; // ms
    static constexpr uint32_t kExplosionTint = 0xFF28FF11u;

    CPersonalMine();

    // The base Init, health 50 and a random age (one random value).
    void Init() override;
    int32_t GetType() override;
    int32_t GetTeam() override;
    // May remove the mine from its level: nothing touches it after an explosion.
    void Update() override;
    void Draw() override;
    // False against its owner. A player ship that meets the circle takes the damage and
    // the mine is destroyed.
    bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override;

    static CClassResources& Resources();

    CWorldObject* m_pOwner = nullptr; // not owned; only compared, never reached
    int32_t m_damage = kDamage;
    int32_t m_team = kTeam;
    float m_age = 0.0f; // ms

private:
    // Leaves a green explosion and removes the mine from its level.
    void Explode();
    void SpawnExplosion(int32_t delay);

    // The way to the target as last measured, kept while the mine sits right on it.
    Vec2 m_heading{};
};
