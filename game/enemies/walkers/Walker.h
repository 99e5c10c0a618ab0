#pragma once

#include "engine/graphics/SpriteAnimation.h"
#include "game/objects/WorldObject.h"

#include <cstdint>

class CGameFile;
class CMVSprite;

// What a walker is doing. The fourth state is the Archanoid's fall or the Goliath's
// return to its walk.
enum WalkerState : int32_t
{
    kWalkerPatrolling = 0,
    kWalkerAttacking = 1,
    kWalkerRecovering = 2,
    kWalkerFalling = 3,
    kWalkerRestarting = 3,
};

// The base of the ground enemies every world's levels hold: they patrol to and fro, stop
// to attack the player's ship once it comes within 300 pixels (at most every 10 s), and
// report their position 20 pixels ahead along their heading, where their body stands
// above the point they are placed at. Enemies of list 0 with a radius of 25.
//
// Record after the common one: state (i32), reload (f32), state timer (f32), facing
// right (u8), patrol timer (f32), dx (f32), dy (f32). A record with a state outside 0-3
// or a value that is not finite fails to load. Main thread only.
class CWalker : public CWorldObject
{
public:
    static constexpr int32_t kRadius = 25;
    static constexpr float kAttackRangeSquared = 90000.0f;
    static constexpr float kReloadMs = 10000.0f;
    static constexpr float kPatrolLegMs = 5000.0f;
    static constexpr float kRecoverMs = 2000.0f;
    static constexpr float kAhead = 20.0f;

    CWalker();

    Vec2 GetPosition() override;
    // The base reset, full health, patrolling to the right with every timer at 0.
    void Reset() override;
    bool Save(CGameFile* file) override;
    bool Load(CGameFile* file) override;

    CSpriteAnimation m_animation;
    float m_reload = 0.0f; // ms until it may attack again
    float m_attackRangeSquared = kAttackRangeSquared;
    int32_t m_state = kWalkerPatrolling;
    uint8_t m_facingRight = 1;
    float m_stateTimer = 0.0f;  // ms in the current state
    float m_patrolTimer = 0.0f; // ms into the current patrol leg
    float m_dx = 0.0f;
    float m_dy = 0.0f;

protected:
    // Whether the living player's ship is close enough to be attacked now. A level
    // without a ship offers nothing to attack.
    bool ShipInAttackRange() const;
    // The reload, the state timer and the animation move on by dt.
    void Tick(double dt);
    // The animation's frame at the screen position, turned by angle and scaled.
    void DrawFrame(float angle, float scaleX, float scaleY);
};
