#pragma once

#include "game/objects/VectorMath.h"

#include <cstdint>

class CWorldObject;
struct CObjectRect;

// One destructible piece of a boss (a head, a leg, a turret, a drill): not a world object
// and in no list, but a member of the boss that owns it. It sits at a fixed offset from
// the boss's centre that turns with the boss, has its own health, flashes when hit and
// bursts into explosions and debris when destroyed.
//
// The boss drives its parts: it attaches and initialises each in its own Init, resets
// them in its Reset, updates every part each frame, asks them in a fixed order whether a
// probe hits (the first that answers is marked) and hands a following Damage to the
// first marked part. A part's health is -1 when it cannot be destroyed: such a part is
// marked by hits like any other but never takes damage and never bursts. Main thread
// only.
class CBossPart
{
public:
    static constexpr float kHitFlashMs = 250.0f;

    CBossPart() = default;
    virtual ~CBossPart() = default;
    CBossPart(const CBossPart&) = delete;
    CBossPart& operator=(const CBossPart&) = delete;

    // The owner (the boss, not owned), the offset from its centre at angle 0 and the
    // part's own turn relative to the boss; clears the hit flash.
    virtual void Attach(CWorldObject* owner, float offsetX, float offsetY, float turnAngle);
    virtual void Draw();
    // Turns the offset and angle by the owner's angle, counts the hit flash down by the
    // previous pass's frame time, and bursts the part once when its health has run out.
    virtual void Update();
    // Per-part state and weapons; nothing here.
    virtual void Init();
    // Circle test of a circle of radius r at (x, y) against the part; out (may be null)
    // gets the part's centre. A hit marks the part. Never true once destroyed.
    virtual bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other);
    // Clears the mark; takes amount (at least 1) from a destructible part, never below 0,
    // and starts the hit flash.
    virtual void Damage(int32_t amount, Vec2* at, float force);
    // The burst at the part's centre through the owner's level.
    virtual void OnDestroyed();
    // Alive and unmarked again; the subclass then sets its health.
    virtual void Reset();

    // The box test subclasses use instead of the circle: whether the point (x, y) lies
    // in rect of the part's frame turned by t, where the caller passes c = sin t and
    // s = cos t (usually t = minus the part's world angle); the mirror flags negate the
    // frame's axes. A hit marks the part. Never true once destroyed.
    bool HitTestRect(const CObjectRect& rect, int32_t x, int32_t y, float c, float s, bool mirrorX,
                     bool mirrorY);
    // 0xFFFFFFFF without a hit flash, else a red tint fading to white over its 250 ms.
    uint32_t HitFlashColor() const;
    // The owner's position plus the turned offset.
    Vec2 GetCentre() const;

    bool IsAlive() const { return m_alive != 0; }
    bool IsMarked() const { return m_hit != 0; }
    CWorldObject* GetOwner() const { return m_pOwner; }

    float m_worldDx = 0.0f;
    float m_worldDy = 0.0f;
    float m_worldAngle = 0.0f;
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
    float m_turnAngle = 0.0f;
    int32_t m_health = -1; // -1 indestructible, 0 destroyed (below -1 counts as 0)
    uint8_t m_alive = 1;
    int32_t m_radius = 0;
    float m_hitFlash = 0.0f; // ms left
    uint8_t m_hit = 0;       // set by a hit test that hit, cleared by the damage after it

private:
    CWorldObject* m_pOwner = nullptr;
};
