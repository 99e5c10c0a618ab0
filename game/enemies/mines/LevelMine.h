#pragma once

#include "engine/graphics/SpriteAnimation.h"
#include "game/objects/WorldObject.h"

#include <cstdint>

class CMVSprite;

// What the three mines a level places share: enemies of 30 hit points and radius 22
// that play their sprite as a loop, wander slowly on a random phase, hurt the player's
// ship that touches them and shake the screen when they go. Their level-file record is
// the common one. Main thread only.
class CLevelMine : public CWorldObject
{
public:
    static constexpr int32_t kHealth = 30;
    static constexpr int32_t kRadius = 22;
    static constexpr float kShake = 20.0f;
    static constexpr float kTouchForce = 2.0f;

    CLevelMine();

    // Full health again.
    void Reset() override;
    // The base destruction, then the shake.
    void OnDestroyed() override;
    // The circle test; a player ship that meets the circle is hurt (OnTouchedByShip).
    bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override;

    CSpriteAnimation m_animation;
    float m_driftPhase = 0.0f; // radians

protected:
    // The base Init, the animation on sprite from its start and a random drift phase
    // (one random value).
    void StartMine(CMVSprite& sprite);
    // Advances the drift phase by dt and answers where the wander takes the mine.
    Vec2 DriftTarget(double dt);
    // Moves the mine where the wander takes it.
    void Drift(double dt);
    // The frame of the animation at the screen position in colour.
    void DrawFrame(uint32_t colour);
    // The ship that touched the mine: the class deals its blow and decides its own fate.
    virtual void OnTouchedByShip(CWorldObject& ship) = 0;
};
