#pragma once

#include "game/objects/ClassResources.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/WorldObject.h"

#include <cstdint>
#include <memory>

class CMVNAudioSource;
class CMVSprite;

// The point a laser-guided launcher marks and its rockets steer to. The launcher moves
// it; every rocket it launched shares it, so a rocket whose launcher is gone keeps
// steering to the last point marked.
struct SGuidePoint
{
    float x = 0.0f;
    float y = 0.0f;
};

// Type 48: the plain rocket, and the family's shared flight. A rocket accelerates along
// its heading (sin b, cos b) with b = angle + pi against a linear drag, leaves a glowing
// smoke trail, carries a looping engine sound and explodes on the first solid tile, or
// object of the opposing team or neutral one, that its centre touches, dealing its power
// to that object. It never hits the object that fired it, even after that object is
// gone. The launcher places it and sets its velocity, shooter, team and power.
//
// Indestructible, list 0; its record is the common one, so a rocket read back from a
// record starts from rest with no shooter and on the neutral team: it can still hit
// walls and neutral objects but harms nobody's side. Motion is in units of 100 pixels a
// second (k = dt x 0.01 per frame). Main thread only.
class CRocket : public CWorldObject
{
public:
    static constexpr int32_t kPower = 50;
    static constexpr float kHitForce = 0.7f;
    static constexpr int32_t kNeutralTeam = 2;

    CRocket();
    ~CRocket() override;

    // The base Init, a new trail for the level and the engine sound started at the rocket.
    void Init() override;
    int32_t GetType() override;
    int32_t GetTeam() override { return m_team; }
    // May remove the rocket from its level: nothing touches it after an impact.
    void Update() override;
    void Draw() override;
    // Never true for the shooter.
    bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override;

    void SetShooter(CWorldObject* shooter);
    CWorldObject* GetShooter() const { return m_shooter.Get(); }
    // Whether a launcher set a shooter (it may have died since).
    bool HasShooter() const { return m_hasShooter; }
    ISmokeTrail* GetTrail() const { return m_trail.get(); }
    CMVNAudioSource* GetEngineSound() const { return m_pEngineSound; }

    // "Rocket", the flames' "ShipFlame" and "Glow" (copies of its own), "ROCKET1.ogg".
    static CClassResources& Resources();

    float m_velocityX = 0.0f; // pixels per motion unit
    float m_velocityY = 0.0f;
    float m_speed = 0.0f; // thrust
    int32_t m_power = kPower;
    int32_t m_team = kNeutralTeam;

protected:
    // What the classes of the family change.
    virtual CClassResources& ClassResources() { return Resources(); }
    virtual float EnginePitch() const { return 1.2f; }
    virtual uint32_t TrailColour() const { return 0xFFE983u; }
    virtual uint32_t TrailPhaseMs() const { return 70; }
    // First in every frame (the ages).
    virtual void BeginFrame(double /*dt*/) {}
    // Speed growth and drag of one frame.
    virtual void Accelerate(double dt, double k);
    // Turns the rocket before the thrust.
    virtual void Steer(double /*dt*/) {}
    // Runs after the thrust, before the move.
    virtual void AfterThrust(double /*dt*/) {}
    // After the move, before the trail emits.
    virtual void EndFrame() {}
    // The direction drawn, as an angle of the rocket's convention.
    virtual float DisplayAngle() const { return m_angle; }
    // Whether the rocket's centre is tested against objects this frame.
    virtual bool TestsObjects() const { return true; }
    // The object the rocket flew into (null for a tile): the damage it deals.
    virtual void Strike(CWorldObject* hit);
    // The explosion left behind (a type id).
    virtual int32_t ExplosionType() const;
    virtual void SetUpTrail(ISmokeTrail& trail);
    // Creates, sets up and plays the engine sound.
    void StartEngineSound();
    // The medium explosion, the trail to the leftovers holder, removal.
    void Impact();
    // The rocket's picture, then its flame and glow added behind it.
    void DrawBody(CMVSprite& sprite, float angle, float flameBack, float glowBack, uint32_t flameColour,
                  uint32_t glowColour);
    // The blinking nose light: a red or green saw-tooth repeating every 510 ms.
    void DrawNoseLight(float angle, int32_t age, uint32_t rgb);
    void StopEngine();

    std::unique_ptr<ISmokeTrail> m_trail;
    CMVNAudioSource* m_pEngineSound = nullptr; // owned

private:
    CObjectLink m_shooter;
    bool m_hasShooter = false;
};

// Type 49: turns towards the nearest opponent on screen within 800 pixels once it is
// 750 ms old, the faster the closer; power 40, no speed drag.
class CHeatSeekingRocket : public CRocket
{
public:
    static constexpr int32_t kPower = 40;
    static constexpr int32_t kLockDelayMs = 750;
    static constexpr float kRange = 800.0f;

    CHeatSeekingRocket();
    int32_t GetType() override;
    void Draw() override;

    static CClassResources& Resources();

    int32_t m_age = 0; // ms
    float m_displayAngle = 0.0f;
    float m_dragFactor = 1.0f;
    float m_turnFactor = 0.004f;

protected:
    CClassResources& ClassResources() override { return Resources(); }
    float EnginePitch() const override { return 1.05f; }
    uint32_t TrailPhaseMs() const override { return 150; }
    void BeginFrame(double dt) override;
    void Accelerate(double dt, double k) override;
    void Steer(double dt) override;
    // The angle for the first 750 ms, then the direction of flight.
    void EndFrame() override;
    float DisplayAngle() const override { return m_displayAngle; }
};

// Type 50: for 5 seconds heads straight for its guide's point; then its engine is off and
// it falls, still exploding on what it touches. Objects are tested only when a launcher
// gave it a shooter.
class CLaserGuidedRocket : public CRocket
{
public:
    static constexpr int32_t kBurnMs = 5000;
    static constexpr float kMaxVelocity = 35.0f;

    CLaserGuidedRocket();
    int32_t GetType() override;
    void Draw() override;

    void SetGuide(std::shared_ptr<const SGuidePoint> guide) { m_guide = std::move(guide); }
    const SGuidePoint* GetGuide() const { return m_guide.get(); }
    bool IsBurning() const { return m_age <= kBurnMs; }

    static CClassResources& Resources();

    int32_t m_age = 0; // ms
    float m_displayAngle = 0.0f;

protected:
    CClassResources& ClassResources() override { return Resources(); }
    float EnginePitch() const override { return 0.9f; }
    uint32_t TrailColour() const override { return 0xEB6F6Fu; }
    uint32_t TrailPhaseMs() const override { return 250; }
    void BeginFrame(double dt) override;
    // Burning: speed growth, no speed drag. Burnt out: no thrust, no trail, no sound, and
    // the rocket falls.
    void Accelerate(double dt, double k) override;
    void Steer(double dt) override;
    void AfterThrust(double dt) override;
    void EndFrame() override;
    float DisplayAngle() const override { return m_displayAngle; }
    bool TestsObjects() const override { return HasShooter(); }

private:
    std::shared_ptr<const SGuidePoint> m_guide;
};

// Type 51: homes like the heat-seeking rocket and ends in a nuke explosion whose blast
// deals 50 to every opponent within 95 pixels; no direct damage.
class CHeatSeekingNukes : public CHeatSeekingRocket
{
public:
    static constexpr int32_t kBlastDamage = 50;
    static constexpr float kBlastRadius = 95.0f;

    CHeatSeekingNukes();
    int32_t GetType() override;
    void Draw() override;

    static CClassResources& Resources();

protected:
    CClassResources& ClassResources() override { return Resources(); }
    float EnginePitch() const override { return 0.8f; }
    uint32_t TrailPhaseMs() const override { return 70; }
    void Strike(CWorldObject* hit) override;
    int32_t ExplosionType() const override;
};
