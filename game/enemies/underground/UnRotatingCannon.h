#pragma once

#include "game/enemies/walkers/GroundEnemy.h"
#include "game/objects/ClassResources.h"

#include <cstdint>

class CMVNAudioSource;

// Type 42: a cannon on a fixed plate whose barrel turns up to a quarter turn either side
// of its placed heading after a ship within 400 pixels and fires fire balls once it
// points within 0.1 radians of it. It holds still while the gun cools down, and its
// barrel kicks back after a shot. Its record is the common one; a loaded cannon starts
// with a new random turn.
class CUnRotatingCannon : public CGroundEnemy, public CClassResourceLoaders<CUnRotatingCannon>
{
public:
    static constexpr float kTriggerDistanceSquared = 160000.0f;
    static constexpr float kCoolDownMs = 1500.0f;
    static constexpr int32_t kPower = 163;
    static constexpr float kMountX = 0.0f;
    static constexpr float kMountY = 45.0f;
    static constexpr float kTurnLimit = 1.57079f;
    // The random turn it starts with spans this many radians about the heading.
    static constexpr float kStartTurnSpan = 2.09438f;
    static constexpr int32_t kHeadFrames = 12;
    static constexpr float kRecoil = 15.0f; // pixels at the shot

    CUnRotatingCannon();
    ~CUnRotatingCannon() override;

    int32_t GetType() override;
    // The binding, its fire-balls gun, its looping turn sound and a random turn.
    void Init() override;
    void Update() override;
    void Draw() override;

    // The head picture for the turn: 0 at one limit to 11 at the other.
    static int32_t HeadFrameFor(float turn);
    // How far the barrel is kicked back now, pixels.
    float Recoil() const;

    // "Un_RotatCanAnim" (the head at 12 turns), "Un_RotatCanStill" (barrel and plate),
    // "CannonFlame" and "ROTATINGCANNON.WAV".
    static CClassResources& Resources();

    float m_triggerDistanceSquared = kTriggerDistanceSquared;
    CMVNAudioSource* m_pTurnSound = nullptr; // owned
    float m_turn = 0.0f;                     // radians from the placed heading
    uint8_t m_engaged = 0;
};
