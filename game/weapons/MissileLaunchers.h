#pragma once

#include "game/objects/ClassResources.h"
#include "game/weapons/Rockets.h"
#include "game/weapons/Weapon.h"

#include <cstdint>
#include <memory>

class CMVNAudioSource;
class CWorldObject;

// The weapons that put world objects into the level instead of carrying their shots: the
// four rocket pods (ids 8-11) and the three pack launchers (ids 14-16). Once launched, a
// rocket or pack flies, hits and explodes by itself; the launcher decides what is
// launched, from where, with which velocity, team, shooter and power. Fire-and-forget:
// nothing they launch refers back to them, so they are spent at once when their owner
// goes.
class CLauncher : public CWeapon
{
public:
    // Launches are ejected half a turn from the owner's heading.
    static constexpr float kHalfTurn = 3.1415925f;
    // The player's ship adds this many times its velocity to what it launches.
    static constexpr float kShipVelocityShare = 20.0f;

protected:
    // A new object of type at the owner-frame point (u, v), turned half a circle from the
    // owner, moving at the owner-frame velocity (velocityU, velocityV) plus the ship's
    // share; null when the weapon is in no level or the level makes nothing for type.
    CRocket* Launch(int32_t type, float u, float v, float velocityU, float velocityV);
    // A new object of type at the owner's position; null as for Launch.
    CWorldObject* Release(int32_t type);
};

// A salvo of two rockets of one type from pods 20 pixels either side and 40 behind the
// mount.
class CRocketPods : public CLauncher
{
public:
    static constexpr float kCoolDownMs = 1500.0f;

    void Shoot() override;

protected:
    CRocketPods(int32_t power, int32_t type, float velocityU, float velocityV);
    // Sets what the class gives each of its rockets.
    virtual void Arm(CRocket& rocket);

private:
    int32_t m_type;
    float m_velocityU; // of the right-hand pod; the left one's is mirrored
    float m_velocityV;
};

// Id 8: plain rockets carrying the weapon's power.
class CMissilePods : public CRocketPods, public CClassResourceLoaders<CMissilePods>
{
public:
    static constexpr int32_t kId = 8;
    static constexpr int32_t kPower = 40;

    CMissilePods();
    int32_t GetId() override { return kId; }
    static CClassResources& Resources();
};

// Id 9: heat-seeking rockets on the owner's current team; they keep their own power.
class CHeatSeekingMissilePods : public CRocketPods, public CClassResourceLoaders<CHeatSeekingMissilePods>
{
public:
    static constexpr int32_t kId = 9;

    CHeatSeekingMissilePods();
    int32_t GetId() override { return kId; }
    static CClassResources& Resources();

protected:
    void Arm(CRocket& rocket) override;
};

// Id 10: laser-guided rockets ejected straight sideways, steering to the point this weapon
// marks along the owner's heading: the first wall or opponent, at most 800 pixels ahead.
// Every fire request keeps the marker up for 10 seconds (fading over the last 2), with or
// without ammunition. The rockets always carry power 40.
class CLaserGuidedMissiles : public CRocketPods, public CClassResourceLoaders<CLaserGuidedMissiles>
{
public:
    static constexpr int32_t kId = 10;
    static constexpr int32_t kPower = 40;
    static constexpr int32_t kMarkerMs = 10000;
    static constexpr int32_t kMarkerFadeMs = 2000;
    static constexpr float kAimStep = 5.0f;
    static constexpr float kAimRange = 800.0f;

    CLaserGuidedMissiles();
    int32_t GetId() override { return kId; }
    bool Fire() override;
    // The marker, then the base update.
    void Update() override;
    void Draw() override;

    // "LaserGuidedRocketTarget".
    static CClassResources& Resources();

    float m_markerX = 0.0f; // level pixels
    float m_markerY = 0.0f;
    int32_t m_markerTime = 0; // ms left
    float m_aimLength = 0.0f;
    float m_markerSpin = 0.0f; // radians

protected:
    void Arm(CRocket& rocket) override;

private:
    void TraceMarker();

    // Shared with the rockets launched, which go on steering to its last point after
    // this weapon is gone.
    std::shared_ptr<SGuidePoint> m_guide = std::make_shared<SGuidePoint>();
};

// Id 11: heat-seeking nukes; the weapon's power goes with them, their blast is fixed.
class CHeatSeekingNukesPods : public CRocketPods, public CClassResourceLoaders<CHeatSeekingNukesPods>
{
public:
    static constexpr int32_t kId = 11;
    static constexpr int32_t kPower = 60;

    CHeatSeekingNukesPods();
    int32_t GetId() override { return kId; }
    static CClassResources& Resources();
};

// Id 14: seven rocket packs in a fan, starting with five rounds; the centre one carries
// the salvo's engine sound.
class CMissilesPackLauncher : public CLauncher, public CClassResourceLoaders<CMissilesPackLauncher>
{
public:
    static constexpr int32_t kId = 14;
    static constexpr int32_t kPackCount = 7;

    CMissilesPackLauncher();
    int32_t GetId() override { return kId; }
    void Shoot() override;
    static CClassResources& Resources();
};

// Id 15: three mines laid where the owner is, at the shot and about 200 and 400 ms later.
class CMinesPackLauncher : public CLauncher, public CClassResourceLoaders<CMinesPackLauncher>
{
public:
    static constexpr int32_t kId = 15;
    static constexpr int32_t kPackCount = 3;
    static constexpr float kReleaseMs = 200.0f;

    CMinesPackLauncher();
    ~CMinesPackLauncher() override;
    int32_t GetId() override { return kId; }
    void Shoot() override;
    // The base update, the sound to the owner and the salvo's next mine when it is due.
    void Update() override;

    // "ZR2072.WAV".
    static CClassResources& Resources();

    CMVNAudioSource* m_pSound = nullptr; // owned; made on the first shot
    float m_releaseCountdown = 0.0f;     // ms
    int32_t m_packsLeft = 0;
};

// Id 16: one nuke bomb dropped at the owner, its nose half a turn from the owner's
// heading.
class CNukeBombLauncher : public CLauncher, public CClassResourceLoaders<CNukeBombLauncher>
{
public:
    static constexpr int32_t kId = 16;

    CNukeBombLauncher();
    int32_t GetId() override { return kId; }
    void Shoot() override;
    static CClassResources& Resources();
};
