#pragma once

#include "game/enemies/walkers/GroundEnemy.h"
#include "platform/render/RenderTypes.h"

#include <cstdint>

class CClassResources;
class CMVNAudioSource;

// How one sweeping turret of the Space world is armed and drawn.
struct SSweeperLook
{
    // Sprite 0 is the sheet holding the head and the base, sound 0 the engage sound.
    CClassResources& (*resources)();
    int32_t radius;
    int32_t weaponId;
    float mountX;
    float mountY;
    // 0 keeps the weapon's own cycle; otherwise its cool-down and first countdown, ms.
    float coolDown;
    int32_t power;
    float triggerRangeSquared;
    double sweepPerMs; // radians
    // The head turns about the turret's centre, the sheet's rectangle drawn this far from
    // it; the base is drawn the same way, turned with the turret's angle.
    platform::RectI headRect;
    int32_t headX;
    int32_t headY;
    platform::RectI baseRect;
    int32_t baseX;
    int32_t baseY;
};

// A fixed turret that sweeps its gun blindly back and forth, up to 60 degrees either side
// of its placed angle, firing all the while the living player's ship is within its
// trigger range. It never aims: the sweep only runs, and its gun only fires, while the
// ship is near, and out of range it holds the sweep where it was. Its engage sound plays
// each time the ship comes into range. A new or reloaded turret starts its sweep at a
// random angle in a random direction. Its record is the common one.
class CSpSweeper : public CGroundEnemy
{
public:
    static constexpr float kSweepLimit = 1.04719f;

    ~CSpSweeper() override;

    // The base binding, the gun mounted and set up, the engage sound placed, and a random
    // start of the sweep.
    void Init() override;
    void Update() override;
    // The gun's shots or beam, the head turned by the sweep, then the base.
    void Draw() override;
    // Fails on a position or an angle that is no finite number.
    bool Load(CGameFile* file) override;

    CMVNAudioSource* GetEngageSound() const { return m_pEngageSound; }

    float m_sweepAngle = 0.0f; // radians from the placed angle
    uint8_t m_sweepingUp = 0;  // 1 while the sweep angle grows
    uint8_t m_engaged = 0;     // 1 while the ship is in range

protected:
    explicit CSpSweeper(const SSweeperLook& look);

private:
    bool IsShipInRange() const;
    void Sweep(double dt);

    const SSweeperLook& m_look;
    CMVNAudioSource* m_pEngageSound = nullptr; // owned
};
