#pragma once

#include "game/enemies/mines/LevelMine.h"
#include "game/objects/ClassResources.h"

#include <array>
#include <cstdint>

class CMVNAudioSource;

// Type 10: a mine that drifts until the living player's ship comes within 350 pixels,
// then homes on it, the faster the closer, trailing ten fading ghosts. Walls and neutral
// objects (gates) stop it short; it lets go when the ship dies or gets away. A touch
// costs the ship 100.
class CFollowerMine : public CLevelMine, public CClassResourceLoaders<CFollowerMine>
{
public:
    static constexpr int32_t kTouchDamage = 100;
    static constexpr float kRange = 350.0f;
    static constexpr size_t kTrailPoints = 10;

    CFollowerMine() = default;
    ~CFollowerMine() override;

    // The animation, the drift phase (one random value), the trail on the mine and the
    // engage sound.
    void Init() override;
    int32_t GetType() override;
    void Update() override;
    void Draw() override;

    bool IsEngaged() const { return m_engaged != 0; }

    static CClassResources& Resources();

    std::array<Vec2, kTrailPoints> m_trail{};
    uint8_t m_engaged = 0;
    CMVNAudioSource* m_pEngageSound = nullptr; // owned

protected:
    void OnTouchedByShip(CWorldObject& ship) override;

private:
    void Home(const CWorldObject& ship, float distance, double dt);
    bool IsBlockedAt(float x, float y);

    // The way to the ship as last measured, kept while the mine sits right on the ship.
    Vec2 m_heading{};
};
