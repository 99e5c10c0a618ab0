#pragma once

#include "game/enemies/walkers/Walker.h"
#include "game/objects/ClassResources.h"

#include <cstdint>
#include <memory>

class CGameFile;
class CMVNAudioSource;
class CWeapon;

// Type 18: an insect-like walker with a laser cannon that scuttles to and fro along a
// 256-pixel line across its heading (5 s each way) from its home, and once the player's
// ship is within 300 pixels freezes for a second, fires once and rests 2 s. A boss
// throws them in their Falling state: they fly, bounce off walls and ceilings at half
// speed, patrol from where they land and perish a minute after landing, leaving nothing.
//
// Record: the walkers' fields, then home x and home y (f32). The age is not stored.
class CArchanoid : public CWalker, public CClassResourceLoaders<CArchanoid>
{
public:
    static constexpr int32_t kLaserPower = 33;
    static constexpr float kPatrolLength = 256.0f;
    static constexpr float kAimMs = 1000.0f;
    static constexpr float kLifeAfterLandingMs = 60000.0f;
    static constexpr float kMaxFallSpeed = 5.0f;
    static constexpr float kProbe = 5.0f;

    CArchanoid();
    ~CArchanoid() override;

    // The base binding, the walk animation, the laser cannon mounted 10 pixels ahead with
    // power 33, the home at the position when the record gave none, the sound.
    void Init() override;
    int32_t GetType() override;
    void Update() override;
    // The base reset, age 0 and the home at the position.
    void Reset() override;
    // The base destruction; the laser goes to the level's leftovers holder, so that a
    // beam in flight lives on.
    void OnDestroyed() override;
    void Draw() override;
    bool Save(CGameFile* file) override;
    bool Load(CGameFile* file) override;

    CWeapon* GetWeapon() const { return m_pWeapon.get(); }

    // "Harpoon"; "insects.wav".
    static CClassResources& Resources();

    float m_homeX = 0.0f;
    float m_homeY = 0.0f;
    float m_age = 0.0f;                  // 0 for walkers placed in the level; from 1 ms on after a landing
    CMVNAudioSource* m_pSound = nullptr; // owned

private:
    void Patrol(double dt);
    void Fall(double dt);
    void RestartWalk();

    std::unique_ptr<CWeapon> m_pWeapon;
    bool m_animationStopped = false;
};
