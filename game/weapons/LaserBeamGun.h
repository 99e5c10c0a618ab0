#pragma once

#include "game/objects/ClassResources.h"
#include "game/weapons/ProjectileGun.h"

#include <cstdint>

// Weapon 21, an enemy's: every shot traces a blue beam at once along the owner's
// heading, up to 1200 pixels, to the first wall or the first opponent of the owner (or
// neutral object), which takes the weapon's power once; the beam then fades out over
// 500 ms. The beam's time adds up the frame times exactly, so it goes out after 500 ms
// of play however short the frames are.
class CLaserBeamGun : public CProjectileGun, public CClassResourceLoaders<CLaserBeamGun>
{
public:
    static constexpr int32_t kId = 21;
    static constexpr float kRange = 1200.0f;   // pixels
    static constexpr float kStep = 5.0f;       // pixels
    static constexpr float kShowTime = 500.0f; // ms
    static constexpr uint32_t kColour = 0x0000FF;

    CLaserBeamGun();

    int32_t GetId() override { return kId; }
    // True while no beam shows.
    bool IsSpent() override;
    void Update() override;
    void Draw() override;
    void Shoot() override;
    // At level 4 a shot every 250 ms, 50 ms after the request.
    void Upgrade() override;

    static CClassResources& Resources();

    float m_startX = 0.0f;
    float m_startY = 0.0f;
    float m_endX = 0.0f;
    float m_endY = 0.0f;
    float m_beamTime = 0.0f; // ms since the shot
    bool m_beamActive = false;
    float m_beamLength = 0.0f; // pixels
    float m_beamAngle = 0.0f;  // radians
};
