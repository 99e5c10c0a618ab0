#pragma once

#include "game/enemies/walkers/GroundEnemy.h"
#include "game/objects/KeyframeTrack.h"

#include <cstdint>
#include <span>

class CClassResources;

// A point that glows after a salvo, in the launcher's frame: along its heading and across
// it.
struct SGlowPoint
{
    float along;
    float across;
};

// What tells one world's fixed rocket launcher from another's: its class-wide resources
// (sprite 0 is its body), the rockets of a salvo (a heat-seeking kind, each turned from
// the launcher's heading by one of turns, in order), their power (-1 keeps the rocket's
// own) and the launch points that glow after a salvo.
struct SLauncherLook
{
    CClassResources& (*resources)();
    int32_t rocketType;
    std::span<const float> turns;
    int32_t power;
    std::span<const SGlowPoint> glowPoints;
};

// The fixed rocket launchers of the worlds: a salvo of heat-seeking rockets from 39
// pixels ahead once a ship within 500 pixels is in view, then a 4.5-second reload; the
// launch points flare up and fade over the 2.5 seconds after each salvo. The rockets
// are on the launcher's team, never hit it, steer lazily and slow hard. Its record is
// the common one. Main thread only.
class CSalvoLauncher : public CGroundEnemy
{
public:
    static constexpr float kTriggerDistanceSquared = 250000.0f;
    static constexpr float kReloadMs = 4500.0f;
    static constexpr float kGlowMs = 2500.0f;
    static constexpr float kMuzzleReach = 39.0f;
    static constexpr float kRocketDrag = 4.0f;
    static constexpr float kRocketTurn = 0.001f;

    // The binding and the cosine and sine of the heading.
    void Init() override;
    void Update() override;
    void Draw() override;

    float m_triggerDistanceSquared = kTriggerDistanceSquared;
    float m_reloadCountdown = 0.0f; // ms
    float m_glowTimer = kGlowMs;    // ms since the last salvo, held at kGlowMs
    CKeyframeTrack m_glowTrack;
    float m_cos = 1.0f;
    float m_sin = 0.0f;

protected:
    CSalvoLauncher(const SLauncherLook& look, int32_t radius);

private:
    void LaunchSalvo();

    const SLauncherLook& m_look;
};
