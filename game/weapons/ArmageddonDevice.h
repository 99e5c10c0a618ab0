#pragma once

#include "engine/sound/MVNAudioSource.h"
#include "game/objects/ClassResources.h"
#include "game/objects/KeyframeTrack.h"
#include "game/weapons/ProjectileGun.h"

#include <cstdint>
#include <memory>

// Weapon 18: the item that sets off a four-second shock wave round its owner. The first
// second charges (a glow and the wave shrink onto the owner), then the screen shakes, and
// for two and a half seconds a circle centred on the owner grows to about 780 pixels and
// strikes every opponent inside it with 250 in every frame, a boss with 125 at most once a
// wave (and only while nothing else has been struck), while the wave expands and fades.
// The damage depends neither on the difficulty nor on the power. A wave runs on at the
// owner's last place once the owner is destroyed.
class CArmageddonDevice : public CProjectileGun, public CClassResourceLoaders<CArmageddonDevice>
{
public:
    static constexpr int32_t kId = 18;
    static constexpr float kWaveTime = 4000.0f;   // ms
    static constexpr float kStrikeFrom = 3000.0f; // ms left when the shake starts the strikes
    static constexpr float kStrikeTo = 500.0f;    // ms left when the strikes end
    static constexpr float kGrowth = 0.3125f;     // px of radius a ms of striking
    static constexpr int32_t kDamage = 250;

    CArmageddonDevice();

    int32_t GetId() override { return kId; }
    bool IsSpent() override;
    void Update() override;
    void Draw() override;
    void Shoot() override;

    // The radius the wave strikes within now, 0 outside the striking phase.
    float StrikeRadius() const;

    static CClassResources& Resources();

    float m_waveTimer = 0.0f; // ms left, 0 when idle
    bool m_hit = false;       // something has been struck in this wave
    CKeyframeTrack m_waveTrack;
    CKeyframeTrack m_glowTrack;
    bool m_shaken = false;

private:
    void StrikeAround();

    std::unique_ptr<CMVNAudioSource> m_pSource;
};
