#pragma once

#include "game/enemies/mines/LevelMine.h"
#include "game/objects/ClassResources.h"

#include <cstdint>
#include <optional>

class CMVNAudioSource;

// Type 11: a mine that lies dormant until the player's ship comes within 200 pixels (or
// a boss that threw it lets its self-arming count run out), then throbs and reddens for
// 2499 ms and bursts into a ring of 20 bullets. A touch costs the ship 50 and makes it
// burst at its next update; shot down first, it bursts into nothing.
class CExploderMine : public CLevelMine, public CClassResourceLoaders<CExploderMine>
{
public:
    static constexpr int32_t kTouchDamage = 50;
    static constexpr float kDormant = 2500.0f;
    static constexpr float kArmed = 2499.0f;
    static constexpr float kRange = 200.0f;
    static constexpr float kGrowInMs = 1000.0f;
    static constexpr int32_t kBullets = 20;
    static constexpr int32_t kBulletPower = 15;

    CExploderMine() = default;
    ~CExploderMine() override;

    // The animation, the drift phase (one random value), dormant, the engage sound.
    void Init() override;
    int32_t GetType() override;
    // No self-arming count and grown in.
    void Reset() override;
    void Update() override;
    void Draw() override;

    bool IsDormant() const { return m_countdown == kDormant; }

    static CClassResources& Resources();

    std::optional<float> m_selfArming;         // updates left until it arms itself
    float m_countdown = kDormant;              // ms to the burst; kDormant while dormant
    CMVNAudioSource* m_pEngageSound = nullptr; // owned
    float m_growIn = kGrowInMs;                // ms; the mine grows to full size until kGrowInMs

protected:
    void OnTouchedByShip(CWorldObject& ship) override;

private:
    void Arm();
    void Burst();

    bool m_animationStopped = false;
};
