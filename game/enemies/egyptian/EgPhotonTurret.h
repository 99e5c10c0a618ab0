#pragma once

#include "game/enemies/walkers/GroundEnemy.h"
#include "game/objects/ClassResources.h"

#include <cstdint>

class CMVNAudioSource;

// Type 1: a closed turret that opens as the living player's ship comes within 300 pixels,
// keeps firing its photon gun while fully open, and closes once the ship is gone, but
// only while its gun is idle, so that a shot cycle that has begun finishes first. Its
// opening sound plays once each time it opens from closed. Its record is the common one.
class CEgPhotonTurret : public CGroundEnemy
{
public:
    static constexpr int32_t kRadius = 32;
    static constexpr int32_t kPhotonGunId = 19;
    static constexpr int32_t kPower = 33;
    static constexpr float kTriggerRangeSquared = 90000.0f;
    static constexpr float kOpen = 29.0f;
    static constexpr double kOpeningPerMs = 0.001 * 30.0;

    CEgPhotonTurret();
    ~CEgPhotonTurret() override;

    // The base binding, closed, the photon gun mounted and the opening sound placed.
    void Init() override;
    int32_t GetType() override;
    void Update() override;
    // The opening's picture, then the gun's shots.
    void Draw() override;

    bool HasPlayedSound() const { return m_soundPlayed; }
    CMVNAudioSource* GetOpeningSound() const { return m_pOpeningSound; }

    // "EG_PhotonC" (30 pictures from closed to open) and "MECH1SEL.WAV".
    static CClassResources& Resources();

    float m_opening = 0.0f; // 0 closed to 29 open

private:
    bool IsShipInRange() const;

    CMVNAudioSource* m_pOpeningSound = nullptr; // owned
    bool m_soundPlayed = false;
};
