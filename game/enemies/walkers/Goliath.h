#pragma once

#include "game/enemies/walkers/Walker.h"
#include "game/objects/ClassResources.h"

#include <cstdint>

class CMVNAudioSource;

// Type 17: a heavy two-legged walker that paces 5 s one way and 5 s back at 30 pixels a
// second, moving only while its feet are down (two stretches of its walk animation), and
// once the player's ship is within 300 pixels stops, plays its firing animation and
// sends off two heat-seeking rockets, then stands 2 s before it walks on.
class CGoliath : public CWalker, public CClassResourceLoaders<CGoliath>
{
public:
    static constexpr float kSpeed = 3.0f;
    static constexpr int32_t kRocketPower = 20;
    static constexpr float kRocketDrag = 4.0f;
    static constexpr float kRocketTurn = 0.001f;

    CGoliath() = default;
    ~CGoliath() override;

    // The base binding, the walk animation from its start, the step and fire sounds.
    void Init() override;
    int32_t GetType() override;
    void Update() override;
    // Upright over its feet, mirrored when it walks left.
    void Draw() override;

    // Whether the walk animation's frame f has a foot pushing: 0 < f < 7 or 14 < f < 21.
    static bool IsStepFrame(int32_t frame);

    // "GoilathWalk", "GoliathFire"; "MECH2SEL.WAV" (step), "MECHACK.WAV" (fire).
    static CClassResources& Resources();

    CMVNAudioSource* m_pStepSound = nullptr; // owned
    CMVNAudioSource* m_pFireSound = nullptr; // owned

private:
    void LaunchRockets();
};
