#pragma once

#include "engine/graphics/SpriteAnimation.h"
#include "game/enemies/walkers/GroundEnemy.h"
#include "game/objects/ClassResources.h"

#include <cstdint>

class CMVNAudioSource;

// What a fireball thrower is doing.
enum class ThrowerState : int32_t
{
    Watching = 0,  // waiting for the ship to come within range
    WindingUp = 1, // swinging its arm; the ball leaves at the seventh picture
    Reloading = 2, // until its gun is ready again
};

// Type 43: a catapult that lobs fireworks balls at a ship within 300 pixels, one swing of
// its arm a throw, slightly below its heading. Its record is the common one.
class CUnFireballThrower : public CGroundEnemy, public CClassResourceLoaders<CUnFireballThrower>
{
public:
    static constexpr float kTriggerDistanceSquared = 90000.0f;
    static constexpr float kReloadMs = 4000.0f;
    static constexpr int32_t kPower = 73;
    static constexpr float kMountX = -22.0f;
    static constexpr float kMountY = 23.0f;
    // The balls leave this much below the thrower's heading.
    static constexpr float kThrowTurn = -0.1f;
    // The picture of the swing after which the ball leaves.
    static constexpr int32_t kReleasePicture = 5;

    CUnFireballThrower();
    ~CUnFireballThrower() override;

    int32_t GetType() override;
    // The binding, its fireworks gun and its throw sound; watching, the arm at rest.
    void Init() override;
    void Update() override;
    void Draw() override;

    // "Un_FireballThrower" and "TribuchetThrow.wav".
    static CClassResources& Resources();

    CSpriteAnimation m_throwAnimation;
    float m_triggerDistanceSquared = kTriggerDistanceSquared;
    CMVNAudioSource* m_pThrowSound = nullptr; // owned
    int32_t m_state = static_cast<int32_t>(ThrowerState::Watching);
};
